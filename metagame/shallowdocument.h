#pragma once

#include <tinyxml.h>

/// A document that is not parsed if it nests too deeply: the parser and the node tree both take
/// stack for every level.
class ShallowDocument final : public TiXmlDocument {
public:
    /// Levels below the outermost element. An empty "action" element is no level, because saving
    /// adds one to a node that was loaded without.
    static constexpr int MAX_NESTING = 1000;

    /// `LoadFile` calls this with the file's text. A text that is too deep is no `Error`, and
    /// leaves the document empty.
    const char* Parse(const char* text, TiXmlParsingData* data, TiXmlEncoding) override;

    bool wasTooDeep() const { return _tooDeep; }

private:
    bool nestsTooDeeply(const char* text);
    const char* skipAttributes(const char* text) const;

    TiXmlEncoding _encoding = TIXML_ENCODING_LEGACY;
    bool _tooDeep = false;
};
