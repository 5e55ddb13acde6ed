// Numbers, vectors and matrices as attributes of the world file.
//
// A number is written with the caller's `printf` format and always with a full stop. It is read as
// the longest decimal number at the start of its text, or as 0 if there is none; one beyond the
// range of its type is read as the nearest that fits. Vectors and matrices (row by row) are numbers
// joined by commas. A missing attribute is logged and read as zero, or as the identity.
#pragma once

#include "foundation/math.h"

#include <tinyxml.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace xml {

// The formats of the world file.
inline constexpr const char* TWO_DECIMALS = "%3.2f";
inline constexpr const char* THREE_DECIMALS = "%4.3f";

void setFloat(TiXmlElement* element, const char* attributeName, float value, const char* format);
float getFloat(TiXmlElement* element, const char* attributeName);

void setInt(TiXmlElement* element, const char* attributeName, int value);
int getInt(TiXmlElement* element, const char* attributeName);

void setVector3f(TiXmlElement* element, const char* attributeName, Vector3f value,
                 const char* format);
/// Missing components are 0, surplus ones are ignored.
Vector3f getVector3f(TiXmlElement* element, const char* attributeName);

void setMatrix4f(TiXmlElement* element, const char* attributeName, Matrix4f value,
                 const char* format);
/// Missing elements are the identity's, surplus ones are ignored. Ends with `normalizeRows`.
Matrix4f getMatrix4f(TiXmlElement* element, const char* attributeName);

/// The text of an attribute that has no default. Throws `ccor::Exception` if it is missing.
const char* getRequired(TiXmlElement* element, const char* attributeName);

/// The element's tag with its class and name, for messages: `<node class="Plot" name="intro">`.
std::string describe(TiXmlElement* element);

} // namespace xml

using TextPair = std::pair<std::string_view, std::string_view>;

/// What stands before and after the first delimiter; without one, all of it stands before.
TextPair& splitFirst(std::string_view source, std::string_view delimiter, TextPair& parts);

/// The pieces between delimiters, empty ones too, but none after a delimiter at the very end.
std::vector<std::string>& tokenize(std::string_view source, std::string_view delimiter,
                                   std::vector<std::string>& tokens);

/// Makes the three axes unit length and the fourth column 0, 0, 0, 1.
void normalizeRows(Matrix4f& m);
