/*
 * Copies a document's bytes into zero-padded text, measures its nesting and lets TinyXML parse it
 * only when that is shallow enough.
 */
#include "VoEngine/src/core/VoXmlText.h"

#include <cstring>

#include "VoEngine/src/core/VoXmlNesting.h"

namespace Engine {

std::vector<char> PadXmlText(const void* bytes, size_t length) {
  std::vector<char> text(length + kXmlTextPadding, '\0');
  if (length > 0 && bytes != nullptr) std::memcpy(text.data(), bytes, length);
  return text;
}

bool ParseXmlText(TiXmlDocument* document, const void* bytes, size_t length, TiXmlEncoding encoding) {
  if (document == nullptr) return false;
  const std::vector<char> text = PadXmlText(bytes, length);
  // The measuring needs the padding as well, because XmlNestingDepth stops only at a zero.
  if (XmlNestingDepth(text.data()) > kMaxXmlNesting) {
    document->SetError(TiXmlBase::TIXML_ERROR, nullptr, nullptr, encoding);
    return false;
  }
  document->Parse(text.data(), nullptr, encoding);
  return !document->Error();
}

}  // namespace Engine
