/*
 * Looks up texts in the current language's tables and hands them out either as the tables' own
 * wide strings or encoded as UTF-8. The look-ups go through a CLanguageText built afresh for the
 * call, so a change of language or tables takes effect at the next call. No text is kept here
 * between calls.
 */
#include "GameSystem/src/system/functions/LocalisedText.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/text/CLanguageText.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

constexpr size_t kMaxLanguageTextUtf8 = 1024;

// The active game system's tables in its current language (none loaded:
// every look-up is empty).
CLanguageText ActiveLanguageText() {
  // The pointer is used at once, so an active game system must exist before a text is asked for.
  CGameSystem* system = ActiveGameSystem();
  return CLanguageText(system->GetTableMng(), system->GetLanguageCode());
}

}  // namespace

std::string GetLabelText(const char* key) {
  const char32_t* wide = ActiveLanguageText().GetLabelWText(key);
  const int length = wide != nullptr ? Engine::WideStrLen(wide) : 0;
  if (length <= 0) return std::string();
  // A code point takes at most four bytes in UTF-8, and one more is for the terminator: three
  // characters get 13 bytes.
  std::vector<char> utf8(static_cast<size_t>(length) * 4 + 1);
  const int bytes = Engine::WideToUtf8(wide, length, utf8.data(), static_cast<int>(utf8.size()));
  return std::string(utf8.data(), bytes > 0 ? static_cast<size_t>(bytes) : 0u);
}

bool GetStringText(int id, int flag, std::string* out, size_t maxBytes) {
  out->clear();
  const char32_t* wide = nullptr;
  if (ActiveLanguageText().FillLanguageText(id, &wide, flag) != 0 || wide == nullptr) return false;
  const int length = Engine::WideStrLen(wide);
  if (length <= 0) return false;
  // Encoded in the caller's string, so one kept from call to call keeps its
  // room. A text too long for it leaves its terminated beginning.
  out->resize(maxBytes + 1);
  Engine::WideToUtf8(wide, length, &(*out)[0], static_cast<int>(out->size()));
  // The string was emptied first, so resize filled it with zeros; if nothing was encoded, the
  // length found here is 0 and the result is false.
  out->resize(std::min(std::strlen(out->c_str()), maxBytes));
  return !out->empty();
}

std::string FormatLabelText(const char* key, std::initializer_list<CFormatArg> values, size_t maxOutput) {
  const std::string format = GetLabelText(key);
  std::string text;
  CheckedFormat(&text, format.c_str(), values, maxOutput);
  return text;
}

const char32_t* GLI_GetLanguageText(int id, int variant) { return ActiveLanguageText().GetLanguageText(id, variant); }

void GLI_GetLanguageTextUtf8(char* out, size_t size, int id, int variant) {
  if (out == nullptr || size == 0) return;
  std::string text;
  // Size is at least 1 here, so the subtraction cannot wrap. A buffer of 16 bytes takes 15 of
  // text; a failed look-up leaves the text empty and copies just the terminator.
  GetStringText(id, variant, &text, std::min(size, kMaxLanguageTextUtf8) - 1);
  std::memcpy(out, text.c_str(), text.size() + 1);
}

const char32_t* GLI_GetLabelWText(const char* key) { return ActiveLanguageText().GetLabelWText(key); }

const char32_t* GLI_GetHttpText(int code) { return ActiveLanguageText().GetHttpWText(code); }
