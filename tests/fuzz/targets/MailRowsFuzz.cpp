// A mail list's reply as the boxes take it: the JSON read by the list
// request as the frame's dispatch does, then its rows read into the boxes'
// records under either sender key, and each record's row texts made (the
// shortened name and subject, the send time). Whatever the reply: at most
// the server's 256 rows, each with a mail id above 0; names and subjects
// whole UTF-8 within their bounds; a shortened text a whole-character
// prefix of at most nine characters followed by "....."; a time text empty
// or of the form "Y-M-D h:m". The raw bytes cleaned as a body are whole
// UTF-8 within the body's bound, and cleaning them again changes nothing.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "net/requests/mail/CGameHttp_Mail_ListGet.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "screens/framework/util/labels/PlayerTexts.h"
#include "screens/social/mail/MailRows.h"
#include "screens/social/mail/MailTexts.h"

namespace {

constexpr const char kMailFuzzTail[] = ".....";
constexpr size_t kMailFuzzTailBytes = sizeof kMailFuzzTail - 1;

// The characters of a text that is whole UTF-8 (shortest forms, no
// surrogates, nothing past U+10FFFF, no zero byte); -1 for any other.
long MailFuzzCharacters(const std::string& text) {
  static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  long characters = 0;
  for (size_t at = 0; at < text.size(); ++characters) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t more = 0;
    if (lead == 0 || (lead >= 0x80 && lead < 0xC0) || lead >= 0xF8) return -1;
    if (lead >= 0xF0) {
      more = 3;
    } else if (lead >= 0xE0) {
      more = 2;
    } else if (lead >= 0xC0) {
      more = 1;
    }
    if (at + more >= text.size()) return -1;
    uint32_t code = more == 0 ? lead : lead & (0x3Fu >> more);
    for (size_t i = 1; i <= more; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) return -1;
      code = (code << 6) | (next & 0x3Fu);
    }
    if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
    at += more + 1;
  }
  return characters;
}

void CheckMailShortened(const std::string& text) {
  std::string shortened = text;
  ShortenLabelText(&shortened);
  fuzz::FuzzCheck(shortened.size() >= kMailFuzzTailBytes &&
                      shortened.compare(shortened.size() - kMailFuzzTailBytes, kMailFuzzTailBytes, kMailFuzzTail) == 0,
                  "a shortened text without its tail");
  const std::string kept = shortened.substr(0, shortened.size() - kMailFuzzTailBytes);
  fuzz::FuzzCheck(text.compare(0, kept.size(), kept) == 0, "a shortened text that is no prefix");
  const long characters = MailFuzzCharacters(kept);
  fuzz::FuzzCheck(characters >= 0 && characters <= 9, "a shortened text cut inside a character or past nine");
}

// Empty, or five numbers (the year may be negative) between "-", "-",
// " " and ":".
void CheckMailTime(const std::string& text) {
  if (text.empty()) return;
  static const char kSeparators[] = "-- :";
  size_t field = 0;
  size_t digits = 0;
  for (size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++digits;
      continue;
    }
    fuzz::FuzzCheck(digits > 0 && field < 4 && text[i] == kSeparators[field], "a time text out of its form");
    ++field;
    digits = 0;
  }
  fuzz::FuzzCheck(digits > 0 && field == 4, "a time text out of its form");
}

void CheckMailText(const std::string& text, size_t maxBytes) {
  fuzz::FuzzCheck(text.size() <= maxBytes, "a text past its bound");
  fuzz::FuzzCheck(MailFuzzCharacters(text) >= 0, "a text that is not whole UTF-8");
  fuzz::FuzzCheck(CleanPlayerText(text, maxBytes) == text, "cleaning a clean text changed it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  const std::string text(reinterpret_cast<const char*>(data), size);
  CGameHttp_Mail_ListGet* list = CGameHttp_Mail_ListGet::GetSharedInstance();
  if (CWireReader::JsonPtr reply = CWireReader::Parse(text)) {
    list->StoreReply(0, "", std::move(reply), "");
    list->Dispatch();
  }
  for (const char* senderKey : {ApiNames::Mail::kSenderNickname, ApiNames::Mail::kSenderName}) {
    const std::vector<SMailApplication> rows = ReadMailRows(list->GetMailList(), senderKey);
    fuzz::FuzzCheck(rows.size() <= ApiNames::Mail::kMaxMails, "more rows than the server's cap");
    for (const SMailApplication& row : rows) {
      fuzz::FuzzCheck(row.m_nMailId > 0, "a row without a mail id");
      CheckMailText(row.m_strSenderNickname, kMaxMailNameBytes);
      CheckMailText(row.m_strSubject, kMaxMailSubjectBytes);
      CheckMailShortened(row.m_strSenderNickname);
      CheckMailShortened(row.m_strSubject);
      CheckMailTime(FormatMailTime(row.m_nSendTime));
    }
  }
  // The bytes as a body, and shortened raw: never read past their end.
  CheckMailText(CleanPlayerText(text, kMaxMailBodyBytes), kMaxMailBodyBytes);
  std::string raw = text;
  ShortenLabelText(&raw);
  fuzz::FuzzCheck(raw.size() <= text.size() + kMailFuzzTailBytes, "a shortened text longer than its source");
  list->ClearCache();
  return 0;
}
