/*
 * Reads and writes numbers, vectors and matrices as attribute text, and splits that text. The
 * getters fetch the text, cut lists at commas and pass each piece through leadingDecimal and
 * toNumber; the float setters join their numbers into one string before they store it. A missing
 * or malformed number ends as a default, and only getRequired throws for a missing attribute.
 * splitFirst and tokenize work on views of the caller's text and fill objects that the caller
 * supplies.
 */
#include "metagame/ixml.h"

#include "foundation/core.h"
#include "foundation/format.h"

#include <algorithm>
#include <cassert>
#include <locale>
#include <sstream>

namespace {

constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
constexpr std::string_view DIGITS = "0123456789";
constexpr std::string_view SIGNS = "+-";

/// The longest start of `text` that is white space, a sign, digits with a decimal point and an
/// exponent, each of them optional.
std::string_view leadingDecimal(std::string_view text)
{
    // Both helpers move `end` past what they accept and tell whether they moved, so the text
    // before `end` is what has been accepted so far.
    std::size_t end = 0;
    const auto takeOne = [&](std::string_view of) {
        const bool taken = end < text.size() && of.find(text[end]) != of.npos;
        end += taken;
        return taken;
    };
    const auto takeAll = [&](std::string_view of) {
        const std::size_t start = end;
        // If the rest of the text matches, the search gives npos, which min turns into the text's
        // size.
        end = std::min(text.find_first_not_of(of, end), text.size());
        return end > start;
    };

    takeAll(WHITE_SPACE);
    takeOne(SIGNS);
    takeAll(DIGITS);
    if (takeOne("."))
        takeAll(DIGITS);

    // An exponent counts only if digits follow it. "1.5e3" is kept whole, but "2e+" falls back to
    // "2", because a stream would take in all of "2e+", fail and give 0.
    const std::size_t mantissaEnd = end;
    if (!takeOne("eE"))
        return text.substr(0, mantissaEnd);
    takeOne(SIGNS);
    return text.substr(0, takeAll(DIGITS) ? end : mantissaEnd);
}

/// A stream gives 0 for what is no number, and the nearest value for what is out of range.
template <class Number>
Number toNumber(std::string_view text)
{
    std::istringstream stream{std::string(leadingDecimal(text))};
    // Under a global locale with a decimal comma, "1.5" would otherwise be read as 1.
    stream.imbue(std::locale::classic());
    Number number = 0;
    // An int stops at the decimal point, so "12.7" gives 12.
    stream >> number;
    return number;
}

/// The attribute's text. For a missing one: null, after `complaint` was logged with its name.
const char* findAttribute(TiXmlElement* element, const char* attributeName, const char* complaint)
{
    const char* text = element->Attribute(attributeName);
    // `complaint` is itself the format, so it needs exactly one %s for the name.
    if (!text)
        coreLog(getCore(), complaint, attributeName);
    return text;
}

/// Hands the first `count` of the numbers in `text` to `store`, each with its index.
void readFloats(const char* text, int count, auto store)
{
    std::vector<std::string> tokens;
    tokenize(text, ",", tokens);
    // An empty piece keeps its place: "1,,3" stores 1, 0 and 3. A short list leaves the other
    // indices alone, so the caller sets the defaults beforehand.
    for (int i = 0; i < count && i < std::ssize(tokens); ++i)
        store(i, toNumber<float>(tokens[i]));
}

void writeFloats(TiXmlElement* element, const char* attributeName, const char* format, int count,
                 auto valueAt)
{
    assert(attributeName);
    assert(format);
    std::string text;
    for (int i = 0; i < count; ++i)
        text.append(i > 0 ? "," : "").append(formatNumber(format, valueAt(i)));
    element->SetAttribute(attributeName, text.c_str());
}

} // namespace

namespace xml {

void setFloat(TiXmlElement* element, const char* attributeName, float value, const char* format)
{
    writeFloats(element, attributeName, format, 1, [&](int) { return value; });
}

float getFloat(TiXmlElement* element, const char* attributeName)
{
    const char* text = findAttribute(
        element, attributeName, "xml::getFloat() can't find floating-point value (%s), return 0.0");
    return text ? toNumber<float>(text) : 0;
}

void setInt(TiXmlElement* element, const char* attributeName, int value)
{
    assert(attributeName);
    element->SetAttribute(attributeName, value);
}

int getInt(TiXmlElement* element, const char* attributeName)
{
    const char* text =
        findAttribute(element, attributeName, "xml::getInt() can't find value (%s), return 0");
    return text ? toNumber<int>(text) : 0;
}

void setVector3f(TiXmlElement* element, const char* attributeName, Vector3f value,
                 const char* format)
{
    writeFloats(element, attributeName, format, 3, [&](int i) { return value[i]; });
}

Vector3f getVector3f(TiXmlElement* element, const char* attributeName)
{
    Vector3f vector(0, 0, 0);
    if (const char* text =
            findAttribute(element, attributeName,
                          "xml::getVector3f() can't find 3D-vector value (%s), return (0;0;0)"))
        readFloats(text, 3, [&](int i, float value) { vector[i] = value; });
    return vector;
}

void setMatrix4f(TiXmlElement* element, const char* attributeName, Matrix4f value,
                 const char* format)
{
    // Row by row, as getMatrix4f reads it: number 6 is row 1, column 2.
    writeFloats(element, attributeName, format, 16, [&](int i) { return value[i / 4][i % 4]; });
}

Matrix4f getMatrix4f(TiXmlElement* element, const char* attributeName)
{
    Matrix4f matrix = identity4f;
    if (const char* text = findAttribute(
            element, attributeName,
            "xml::getMatrix4f() can't find 4D-matrix value (%s), return I (identity)")) {
        readFloats(text, 16, [&](int i, float value) { matrix[i / 4][i % 4] = value; });
        // Rounded text leaves the axes slightly off unit length: 0.707, 0.707, 0 has length
        // 0.99985.
        normalizeRows(matrix);
    }
    return matrix;
}

// The text belongs to the element, so it must not be used after the element is gone.
const char* getRequired(TiXmlElement* element, const char* attributeName)
{
    if (const char* text = element->Attribute(attributeName))
        return text;
    throw ccor::Exception("%s lacks the attribute \"%s\"", describe(element).c_str(),
                          attributeName);
}

std::string describe(TiXmlElement* element)
{
    std::string tag = formatString("<%s", element->Value());
    // Missing attributes are left out, so an element that getRequired rejects can still be
    // described.
    for (const char* attributeName : {"class", "name"}) {
        if (const char* text = element->Attribute(attributeName))
            tag += formatString(" %s=\"%s\"", attributeName, text);
    }
    return tag + '>';
}

} // namespace xml

TextPair& splitFirst(std::string_view source, std::string_view delimiter, TextPair& parts)
{
    const std::size_t at = source.find(delimiter);
    // Both parts are views into the source's characters. `source` is a copy of the view, so it may
    // be `parts.second` itself, as in tokenize.
    parts = {source.substr(0, at), at == source.npos ? "" : source.substr(at + delimiter.size())};
    return parts;
}

std::vector<std::string>& tokenize(std::string_view source, std::string_view delimiter,
                                   std::vector<std::string>& tokens)
{
    tokens.clear();
    // "a,b," gives "a" and "b", and ",a" gives "" and "a". The delimiter must not be empty: it
    // would be found at 0 and the rest would never get shorter.
    for (TextPair parts{"", source}; !parts.second.empty();)
        tokens.emplace_back(splitFirst(parts.second, delimiter, parts).first);
    return tokens;
}

void normalizeRows(Matrix4f& m)
{
    m = Matrix4f::fromAxes(normalized(m.right()), normalized(m.up()), normalized(m.at()),
                           m.position());
}
