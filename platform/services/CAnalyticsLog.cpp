/*
 * Builds one tab-separated record per event and hands it to CSaveFile to append. Escaping is done
 * field by field before joining, so the tabs between fields stay real separators. JsonObject is a
 * separate helper whose result can serve as a payload.
 */
#include "platform/services/CAnalyticsLog.h"

#include "platform/app/IClock.h"
#include "platform/services/CSaveFile.h"

namespace platform {

namespace {

std::string JsonString(const char* text) {
  std::string out = "\"";
  // Read as unsigned so that UTF-8 bytes of 0x80 and up are not negative, which would pass the
  // control-character test below.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    switch (*p) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (*p < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[*p >> 4];
          out += kHex[*p & 0xF];
        } else {
          out += static_cast<char>(*p);
        }
    }
  }
  return out + "\"";
}

}  // namespace

bool CAnalyticsLog::Write(const char* client, const char* event, const char* payload) const {
  if (client == nullptr || event == nullptr) return false;
  STimeValue now;
  // An event is still logged when the clock fails, with a default time.
  if (!GetClock()->Now(&now)) now = STimeValue();
  std::string line = std::to_string(now.seconds);
  line += '\t';
  line += CSaveFile::EscapeField(client);
  line += '\t';
  line += CSaveFile::EscapeField(event);
  if (payload != nullptr) {
    line += '\t';
    line += CSaveFile::EscapeField(payload);
  }
  return CSaveFile::AppendLine(m_path, line);
}

std::string CAnalyticsLog::JsonObject(const char* name, const char* value) {
  return "{" + JsonString(name ? name : "") + ":" + JsonString(value ? value : "") + "}";
}

}  // namespace platform
