/*
 * Formats send times and shortens texts for the mail rows, keeping no state between calls.
 */
#include "screens/social/mail/MailTexts.h"

#include <ctime>

#include "screens/framework/util/labels/PlayerTexts.h"

namespace {

constexpr int kMailShortenChars = 9;
constexpr const char* kMailShortenTail = ".....";

}  // namespace

std::string FormatMailTime(int64_t seconds) {
  const time_t at = static_cast<time_t>(seconds);
  struct tm local = {};
  // A time whose year does not fit struct tm gives an empty text.
  if (localtime_r(&at, &local) == nullptr) return std::string();
  // tm_year counts from 1900 and tm_mon from 0, so 113 and 4 read 2013-5.
  return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
         std::to_string(local.tm_mday) + " " + std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min);
}

void ShortenLabelText(std::string* text) {
  if (text == nullptr) return;
  size_t end = 0;
  for (int chars = 0; chars < kMailShortenChars; ++chars) {
    const size_t length = Utf8CharLength(*text, end);
    if (length == 0) break;
    end += length;
  }
  text->resize(end);
  // The tail goes onto short texts too: "Bob" becomes "Bob.....".
  text->append(kMailShortenTail);
}
