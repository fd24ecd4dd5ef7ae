#pragma once
// Hands a document's bytes to TinyXML. TinyXML wants terminated text, and on
// a UTF-8 lead byte it steps over the whole character without looking at the
// bytes it skips: a document that ends inside a character would make it step
// over a single terminator and read past the buffer. The text it gets is
// therefore followed by enough zeros for the longest character, whatever the
// bytes hold. TinyXML also recurses per element, so a text nested deeper than
// any of our formats is refused before it parses. Every TinyXML call site
// parses through here.
#include <tinyxml.h>

#include <cstddef>
#include <vector>

namespace Engine {

// Zeros after the text: more than the longest UTF-8 sequence TinyXML steps
// over, and its look-ahead of a byte-order mark.
constexpr size_t kXmlTextPadding = 8;

// The bytes followed by kXmlTextPadding zeros.
std::vector<char> PadXmlText(const void* bytes, size_t length);

// Parses `length` bytes (not terminated; a zero among them ends the text for
// TinyXML) into the document. Returns false, with the document in error,
// when TinyXML reports an error or the text nests deeper than kMaxXmlNesting.
bool ParseXmlText(TiXmlDocument* document, const void* bytes, size_t length,
                  TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);

}  // namespace Engine
