/*
 * Checks how numbers, vectors and matrices are read from XML attributes and written back, and how
 * a string is cut at a delimiter. The attribute tests put a text into one element of their
 * fixture, or leave the attribute out, and read it through the xml functions. Log lines go to the
 * fake core, which shows that malformed text is read in silence while a missing attribute is
 * reported.
 */
#include "metagame/ixml.h"

#include "tests/support/commalocale.h"
#include "tests/support/fakecore.h"
#include "tests/support/matchers.h"

#include <cfloat>
#include <climits>

namespace {

class Attributes : public testing::Test {
protected:
    TiXmlElement* holding(const std::string& text)
    {
        element.SetAttribute("a", text.c_str());
        return &element;
    }

    FakeCore core;
    TiXmlElement element{"node"};
};

} // namespace

TEST_F(Attributes, ANumberIsTheLongestDecimalStartOfItsText)
{
    struct Case {
        const char* text;
        float asFloat;
        int asInt;
    };
    // The float reader takes an exponent and the integer reader does not: "2e3" is 2000 for one
    // and 2 for the other. A bare "2e" falls back to the 2 before it, and values beyond the range
    // stop at its limit.
    const Case cases[] = {
        {"-3", -3, -3},
        {" \t+7.9 m", 7.9f, 7},
        {".5", 0.5f, 0},
        {"5.", 5, 5},
        {"2e3", 2000, 2},
        {"2E-1", 0.2f, 2},
        {"2e", 2, 2},
        {"2e+x", 2, 2},
        {"1,5", 1, 1},
        {"", 0, 0},
        {"-", 0, 0},
        {".", 0, 0},
        {"e5", 0, 0},
        {"+-1", 0, 0},
        {"- 1", 0, 0},
        {"0x10", 0, 0},
        {"010", 10, 10},
        {"nan", 0, 0},
        {"-inf", 0, 0},
        {"1e999", FLT_MAX, 1},
        {"-1e39", -FLT_MAX, -1},
        {"1e-999", 0, 1},
        {"9999999999", 1e10f, INT_MAX},
    };
    for (const auto& [text, asFloat, asInt] : cases) {
        EXPECT_EQ(xml::getFloat(holding(text), "a"), asFloat) << text;
        EXPECT_EQ(xml::getInt(holding(text), "a"), asInt) << text;
    }
    EXPECT_EQ(core.takeLog(), Lines{});
}

TEST_F(Attributes, VectorsAndMatricesTakeAsManyValuesAsTheyHaveRoomFor)
{
    EXPECT_THAT(xml::getVector3f(holding(""), "a"), IsAt(0, 0, 0));
    EXPECT_THAT(xml::getVector3f(holding("1, 2"), "a"), IsAt(1, 2, 0));
    EXPECT_THAT(xml::getVector3f(holding(",2,3,4,5"), "a"), IsAt(0, 2, 3));

    // Values that the text lacks stay as in the identity matrix, and rows are normalized. The
    // fourth number, 9, is dropped, so the up row is (3, 1, 0), which divided by its length of
    // 3.162 gives (0.949, 0.316, 0).
    EXPECT_THAT(xml::getMatrix4f(holding("0,2,0,9,3"), "a").up(), IsAt(0.949, 0.316, 0));

    // The zero row must stay zero and not be divided by its length, while (0, 3, 4) becomes (0,
    // 0.6, 0.8). The fourth column is written as 0, 0, 0, 1 whatever the text said.
    const Matrix4f full = xml::getMatrix4f(
        holding("2,0,0,9,0,0,0,9,0,3,4,9,5,6,7,9" + std::string(100'000, ',')), "a");
    xml::setMatrix4f(&element, "a", full, "%g");
    EXPECT_STREQ(element.Attribute("a"), "1,0,0,0,0,0,0,0,0,0.6,0.8,0,5,6,7,1");
}

TEST_F(Attributes, AMissingOneIsLoggedAndReadAsItsDefault)
{
    EXPECT_EQ(xml::getFloat(&element, "f"), 0);
    EXPECT_EQ(xml::getInt(&element, "i"), 0);
    EXPECT_THAT(xml::getVector3f(&element, "v"), IsAt(0, 0, 0));
    EXPECT_THAT(xml::getMatrix4f(&element, "m").up(), IsAt(0, 1, 0));
    EXPECT_EQ(core.takeLog(),
              (Lines{"xml::getFloat() can't find floating-point value (f), return 0.0",
                     "xml::getInt() can't find value (i), return 0",
                     "xml::getVector3f() can't find 3D-vector value (v), return (0;0;0)",
                     "xml::getMatrix4f() can't find 4D-matrix value (m), return I (identity)"}));
}

TEST_F(Attributes, TheDecimalPointIsAFullStopInEveryLocale)
{
    const CommaLocaleAtHand locale;
    // Without a decimal comma really in force, the checks below would prove nothing.
    ASSERT_NE(std::setlocale(LC_ALL, COMMA_LOCALE), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    xml::setVector3f(&element, "a", {1, 2.5f, -3.25f}, "%3.2f");
    EXPECT_STREQ(element.Attribute("a"), "1.00,2.50,-3.25");
    EXPECT_THAT(xml::getVector3f(&element, "a"), IsAt(1, 2.5, -3.25));
}

TEST(Tokenize, KeepsEmptyPiecesButNoneAfterTheLastDelimiter)
{
    const std::pair<const char*, Lines> cases[] = {
        {"", {}}, {",", {""}}, {"1,2,", {"1", "2"}}, {",1", {"", "1"}}, {"1,,2", {"1", "", "2"}}};
    // The old entry must vanish even when the text is empty and gives no pieces.
    Lines tokens{"left over"};
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(tokenize(text, ",", tokens), pieces) << text;
}
