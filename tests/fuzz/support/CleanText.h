#pragma once
// What the screens show of other players' texts: valid UTF-8 only (a lone
// byte that starts no character would have been replaced).
#include <string>

#include "screens/framework/util/labels/PlayerTexts.h"

namespace fuzz {

inline bool IsCleanUtf8(const std::string& text) {
  size_t at = 0;
  while (at < text.size()) {
    const size_t length = Utf8CharLength(text, at);
    if (length == 0) return false;
    if (length == 1 && static_cast<unsigned char>(text[at]) >= 0x80) return false;
    at += length;
  }
  return true;
}

}  // namespace fuzz
