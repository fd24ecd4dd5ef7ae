#pragma once
// Where the analytics clients send their events on Linux: one line per event
// appended to a local log file, fields separated by tabs:
//
//   <unix seconds> TAB <client> TAB <event> [TAB <payload>]
//
// Fields are escaped (see CSaveFile::EscapeField), so one event is always
// one line. An event without a label has no payload field; an empty label
// gives an empty payload field. Application keys are never written.
#include <string>

namespace platform {

class CAnalyticsLog {
 public:
  explicit CAnalyticsLog(std::string path) : m_path(std::move(path)) {}

  const std::string& GetPath() const { return m_path; }

  // `payload` may be null (no payload field). False when the line could not
  // be written.
  bool Write(const char* client, const char* event, const char* payload) const;

  // A JSON object of one string member, {"name":"value"}, for clients that
  // take a parameter table.
  static std::string JsonObject(const char* name, const char* value);

 private:
  std::string m_path;
};

}  // namespace platform
