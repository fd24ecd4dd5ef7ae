#pragma once
// The user interface's three text look-ups in one language's tables: by
// text id (string table), by text key (label table) and by server result
// code (HTTP table), each written as terminated UTF-8 into the caller's
// buffer, never past its size and never ending inside a character.
//
// A missing key writes the key, a missing code its number, the id -1 the
// empty text. The key and code look-ups put a carriage return before every
// line feed that is not the first byte and has none already.
//
// Main thread only.
#include <cstddef>

#include "GameSystem/src/text/CLanguageText.h"

class CTableMng;

class CUITexts {
 public:
  // What callers pass.
  static constexpr size_t kBufferSize = 1024;

  CUITexts(const CTableMng* tables, const char* languageCode);
  // The active game system's tables in its current language.
  static CUITexts Current();

  void GetUIText(char* buffer, size_t size, int id, int variant) const;
  void GetUITextByKey(char* buffer, size_t size, const char* key) const;
  void GetUITextById(char* buffer, size_t size, int code) const;

  // The text into the buffer with the carriage returns put in, cut at a
  // character boundary when it does not fit.
  static void CopyWithCarriageReturns(char* buffer, size_t size, const char* text);
  // The text into the buffer, cut at a character boundary.
  static void CopyWhole(char* buffer, size_t size, const char* text);

 private:
  CLanguageText m_Text;
};

// The look-ups of the current language into a buffer of `size` bytes.
void GetUIText(char* buffer, size_t size, int id, int variant);
void GetUITextByKey(char* buffer, size_t size, const char* key);
void GetUITextById(char* buffer, size_t size, int code);
