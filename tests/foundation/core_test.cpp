/*
 * Checks that a lookup returns and stores the same result, and that formatted text is cut at its
 * limit.
 */
#include "foundation/core.h"
#include "foundation/format.h"

#include "tests/support/fakecore.h"

#include <gtest/gtest.h>

TEST(Core, LooksUpByNameAndIdAndStoresNullToo)
{
    FakeCore core;
    FakeMainWnd window;
    core.offer<mainwnd::IMainWnd>("MainWnd", &window);

    mainwnd::IMainWnd* found = nullptr;
    EXPECT_EQ(lookupInterface("MainWnd", found), &window);
    EXPECT_EQ(found, &window);
    // `found` still holds the window here, so the null below shows that a miss overwrites it.
    EXPECT_EQ(lookupInterface("Nobody", found), nullptr);
    EXPECT_EQ(found, nullptr);
}

TEST(Format, KeepsWhatFitsAndCutsTheRestOff)
{
    // The lengths lie on both sides of the limits of 511 and 1023 characters.
    for (const std::size_t length : {0, 511, 512, 1023, 1024, 5000}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'x');
        const std::wstring wide(length, L'x');
        EXPECT_EQ(ccor::Exception("%s", text.c_str()).message, text.substr(0, 511));
        EXPECT_EQ(formatString("%s", text.c_str()), text.substr(0, 1023));
        EXPECT_EQ(formatString(L"%ls", wide.c_str()), wide.substr(0, 1023));
    }
}
