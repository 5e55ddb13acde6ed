#include "metagame/shallowdocument.h"

#include <memory>
#include <string_view>

const char* ShallowDocument::Parse(const char* text, TiXmlParsingData* data, TiXmlEncoding)
{
    // Settled here for both readings. Left open, a declaration could change it halfway through.
    const bool hasByteOrderMark = std::string_view(text).starts_with("\xEF\xBB\xBF");
    _encoding = hasByteOrderMark ? TIXML_ENCODING_UTF8 : TIXML_ENCODING_LEGACY;

    _tooDeep = nestsTooDeeply(text);
    ClearError();
    return _tooDeep ? nullptr : TiXmlDocument::Parse(text, data, _encoding);
}

/// Goes through the text in a loop where the parser recurses. Each piece is read by the parser's
/// own code, so the two agree on where it ends, and on the first error, at which both stop.
bool ShallowDocument::nestsTooDeeply(const char* text)
{
    int openElements = 0;
    while ((text = SkipWhiteSpace(text, _encoding)) && *text) {
        const std::unique_ptr<TiXmlNode> piece(*text == '<' ? Identify(text, _encoding)
                                                            : new TiXmlText(""));
        if (!piece->ToElement()) {
            if (text[0] == '<' && text[1] == '/' && openElements > 0)
                --openElements;
            text = piece->Parse(text, nullptr, _encoding);
            continue;
        }

        TIXML_STRING name;
        text = skipAttributes(ReadName(SkipWhiteSpace(text + 1, _encoding), &name, _encoding));
        if (!text)
            break;
        const bool isEmpty = text[0] == '/' && text[1] == '>';
        if (openElements > MAX_NESTING && !(isEmpty && name == "action"))
            return true;
        if (!isEmpty)
            ++openElements;
        text += isEmpty ? 2 : 1;
    }
    return false;
}

/// Where the "/" or ">" after a tag's attributes is. Null after an error.
const char* ShallowDocument::skipAttributes(const char* text) const
{
    while ((text = SkipWhiteSpace(text, _encoding)) && *text) {
        if (*text == '/' || *text == '>')
            return text;
        text = TiXmlAttribute().Parse(text, nullptr, _encoding);
    }
    return nullptr;
}
