#pragma once
// Reads the members of one object of a game-server reply (as the request
// layer hands it over: every scalar a text) with the checks outside data
// needs: integers in decimal that fit their type, finite decimal numbers,
// texts cut to a byte bound at a character boundary, objects and arrays of
// their own type. A member that is absent reads as absent without a word;
// one of the wrong type or out of range is refused with a log line naming
// the object and the key, and the caller's value is left alone. Main thread.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"

class CReplyFieldReader {
 public:
  // `where` names the object in log lines ("gun_list[2]"). A null object
  // has no members.
  CReplyFieldReader(const cocos2d::CCDictionary* object, std::string where);

  bool Has(const char* key) const;
  // True when the member was read into `value`.
  bool Int32(const char* key, int32_t* value) const;
  bool Int64(const char* key, int64_t* value) const;
  bool Float(const char* key, float* value) const;
  // The text cut to at most maxBytes bytes (and before any zero byte).
  bool Text(const char* key, size_t maxBytes, std::string* value) const;
  // Null when absent or not of that kind (the latter logged).
  const cocos2d::CCDictionary* Object(const char* key) const;
  const cocos2d::CCArray* Array(const char* key) const;

  // Calls read(CReplyFieldReader) with each entry of the list that is an
  // object, the first maxEntries of them; other entries, and those past
  // the cap, are refused with a log line. `name` names the list.
  template <class TRead>
  static void ForEachEntry(const cocos2d::CCArray* list, const char* name, unsigned int maxEntries, TRead read) {
    if (list == nullptr) return;
    unsigned int count = list->count();
    if (count > maxEntries) {
      LogCapped(name, count, maxEntries);
      count = maxEntries;
    }
    for (unsigned int i = 0; i < count; ++i) {
      const std::string where = std::string(name) + "[" + std::to_string(i) + "]";
      const auto* entry = dynamic_cast<const cocos2d::CCDictionary*>(list->objectAtIndex(i));
      if (entry == nullptr) {
        CReplyFieldReader(nullptr, where).Refuse("", "not an object");
        continue;
      }
      read(CReplyFieldReader(entry, where));
    }
  }

  // Logs a refusal of the member: "<where>.<key>: <why>".
  void Refuse(const char* key, const char* why) const;
  const std::string& Where() const { return m_Where; }

  // The text's first bytes, at most maxBytes, never splitting a UTF-8
  // character; a zero byte ends it.
  static std::string CutText(const std::string& text, size_t maxBytes);
  // Whole decimal integers with an optional minus sign, nothing else.
  static bool ParseInt64(const std::string& text, int64_t* value);

 private:
  static void LogCapped(const char* name, unsigned int count, unsigned int maxEntries);
  cocos2d::CCObject* Member(const char* key) const;
  // The member's text; false (logged) when it is no scalar.
  bool Scalar(const char* key, std::string* text) const;

  const cocos2d::CCDictionary* m_pObject;
  std::string m_Where;
};
