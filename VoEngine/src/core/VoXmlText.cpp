#include "VoEngine/src/core/VoXmlText.h"

#include <cstring>

namespace Engine {

std::vector<char> PadXmlText(const void* bytes, size_t length) {
  std::vector<char> text(length + kXmlTextPadding, '\0');
  if (length > 0 && bytes != nullptr) std::memcpy(text.data(), bytes, length);
  return text;
}

bool ParseXmlText(TiXmlDocument* document, const void* bytes, size_t length, TiXmlEncoding encoding) {
  if (document == nullptr) return false;
  const std::vector<char> text = PadXmlText(bytes, length);
  document->Parse(text.data(), nullptr, encoding);
  return !document->Error();
}

}  // namespace Engine
