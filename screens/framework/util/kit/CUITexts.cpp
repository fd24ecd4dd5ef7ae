/*
 * Looks up interface texts in one language's tables, turns them from wide characters into UTF-8
 * and copies them into the caller's buffer. A look-up passes its text, or a fallback when there is
 * none, through Bounded, which cuts it between characters, and then Terminate, which writes it
 * with its closing zero. The free functions build a new CUITexts from the active game system at
 * every call, so they keep no state between calls.
 */
#include "screens/framework/util/kit/CUITexts.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/core/VoPlatform.h"

namespace {

// The UTF-8 of the wide text; empty for null.
std::string Utf8(const char32_t* wide) {
  const int length = wide != nullptr ? Engine::WideStrLen(wide) : 0;
  if (length <= 0) return std::string();
  std::vector<char> utf8(static_cast<size_t>(length) * 4 + 1, '\0');
  // Four bytes per wide character is the most UTF-8 needs, and the one extra zero byte lets strlen
  // find the end.
  const int bytes = Engine::WideToUtf8(wide, length, utf8.data(), static_cast<int>(utf8.size()));
  return std::string(utf8.data(), bytes > 0 ? std::strlen(utf8.data()) : 0u);
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text, character by character, while each fits in `room` bytes; with
// `returns` a line feed after the first byte and without a carriage return
// before it goes in as one pair with it.
std::string Bounded(const char* text, size_t room, bool returns) {
  std::string out;
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  size_t i = 0;
  while (i < length) {
    size_t end = i + 1;
    while (end < length && IsContinuation(text[end])) ++end;
    const bool pair = returns && text[i] == '\n' && i > 0 && text[i - 1] != '\r';
    const size_t bytes = (end - i) + (pair ? 1 : 0);
    // Stops at the first character that does not fit. With room 3, "a\nb" becomes a, carriage
    // return, line feed, and b is dropped; with room 2 only a is kept, since the pair is not
    // split.
    if (out.size() + bytes > room) break;
    if (pair) out += '\r';
    out.append(text + i, end - i);
    i = end;
  }
  return out;
}

void Terminate(char* buffer, size_t size, const std::string& text) {
  if (buffer == nullptr || size == 0) return;
  const size_t length = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

}  // namespace

CUITexts::CUITexts(const CTableMng* tables, const char* languageCode) : m_Text(tables, languageCode) {}

CUITexts CUITexts::Current() {
  CGameSystem* system = ActiveGameSystem();
  return CUITexts(system != nullptr ? system->GetTableMng() : nullptr,
                  system != nullptr ? system->GetLanguageCode() : nullptr);
}

void CUITexts::CopyWhole(char* buffer, size_t size, const char* text) {
  if (buffer != nullptr && size > 0) Terminate(buffer, size, Bounded(text, size - 1, false));
}

void CUITexts::CopyWithCarriageReturns(char* buffer, size_t size, const char* text) {
  if (buffer != nullptr && size > 0) Terminate(buffer, size, Bounded(text, size - 1, true));
}

void CUITexts::GetUIText(char* buffer, size_t size, int id, int variant) const {
  // Only a null result counts as unknown here; an empty row writes an empty text.
  const char32_t* wide = m_Text.GetLanguageText(id, variant);
  CopyWhole(buffer, size, wide != nullptr ? Utf8(wide).c_str() : "UnknownText");
}

void CUITexts::GetUITextByKey(char* buffer, size_t size, const char* key) const {
  const std::string text = key != nullptr ? Utf8(m_Text.GetLabelWText(key)) : std::string();
  // Utf8 gives an empty string for a null result too, so a missing row and an empty one both fall
  // back to the key, copied without added carriage returns.
  if (!text.empty()) {
    CopyWithCarriageReturns(buffer, size, text.c_str());
  } else {
    CopyWhole(buffer, size, key != nullptr ? key : "");
  }
}

void CUITexts::GetUITextById(char* buffer, size_t size, int code) const {
  const std::string text = Utf8(m_Text.GetHttpWText(code));
  if (!text.empty()) {
    CopyWithCarriageReturns(buffer, size, text.c_str());
    return;
  }
  // The longest 32-bit number, -2147483648, takes 12 bytes with its zero.
  char number[16];
  std::snprintf(number, sizeof number, "%d", code);
  CopyWhole(buffer, size, number);
}

void GetUIText(char* buffer, size_t size, int id, int variant) {
  CUITexts::Current().GetUIText(buffer, size, id, variant);
}

void GetUITextByKey(char* buffer, size_t size, const char* key) {
  CUITexts::Current().GetUITextByKey(buffer, size, key);
}

void GetUITextById(char* buffer, size_t size, int code) { CUITexts::Current().GetUITextById(buffer, size, code); }
