#pragma once
// Reading values out of a reply (the dictionary the request base made of
// it) the way the request classes keep them: integers from their texts,
// addresses only when they are http or https and bounded, file names only
// when they are plain base names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "net/wire/CHttpAddress.h"

namespace cocos2d {
class CCArray;
class CCDictionary;
}

class CReplyValues {
 public:
  static constexpr size_t kMaxAddressBytes = CHttpAddress::kMaxBytes;
  static constexpr size_t kMaxFileNameBytes = 255;

  // The text under the key, "" when absent or not a text.
  static std::string Text(cocos2d::CCDictionary* reply, const char* key);
  // The leading integer of the text ("%d"), `fallback` when there is none;
  // clamped to 32 bits.
  static int32_t Int32(cocos2d::CCDictionary* reply, const char* key, int32_t fallback = 0);
  static int64_t Int64(cocos2d::CCDictionary* reply, const char* key, int64_t fallback = 0);
  // The address under the key when it is http or https; "" otherwise, with
  // a log line naming `what` when one was there but refused.
  static std::string HttpAddress(cocos2d::CCDictionary* reply, const char* key, const char* what);
  // The array under the key, null when absent or not an array.
  static cocos2d::CCArray* Array(cocos2d::CCDictionary* reply, const char* key);

  // CHttpAddress::IsHttp.
  static bool IsHttpAddress(const std::string& text);
  // A name without folders: printable, no "/", "\", ":" or leading ".", at
  // most kMaxFileNameBytes.
  static bool IsPlainFileName(const std::string& text);
};
