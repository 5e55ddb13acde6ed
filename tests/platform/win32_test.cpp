/*
 * Checks that MoveFileExA overwrites a file only with MOVEFILE_REPLACE_EXISTING, keeps the
 * target's bytes when the move fails, and on success leaves nothing under the source's name.
 */
#include <windows.h>

#include "tests/support/folder.h"

#include <gtest/gtest.h>

TEST(Win32, MoveReplacesOnlyWhenAskedAndHarmsNothingWhenItFails)
{
    const DWORD durably = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    const ScratchFolder folder;
    writeFile("new", "new bytes");
    writeFile("old", "old bytes");

    EXPECT_FALSE(MoveFileExA("new", "old", 0));
    EXPECT_FALSE(MoveFileExA("missing", "old", durably));
    EXPECT_EQ(readFile("old"), "old bytes");

    EXPECT_TRUE(MoveFileExA("new", "old", durably));
    EXPECT_EQ(readFile("old"), "new bytes");
    EXPECT_FALSE(std::filesystem::exists("new"));
}
