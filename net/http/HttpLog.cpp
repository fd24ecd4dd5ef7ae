/*
 * Formats a log line, masks secrets in it and passes it to GameLog. The masking takes two passes:
 * registered secret texts are replaced wherever they stand, then the values after known field
 * names. The set of secrets is shared by threads and used under its lock.
 */
#include "net/http/HttpLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>

#include "GameSystem/src/system/functions/GameLog.h"

namespace {

const char kMask[] = "***";
const char* const kSecretFields[] = {"login_token", "password", "old_password", "new_password", "partner_session",
                                     "secret"};

std::mutex& LogSecretsLock() {
  static std::mutex lock;
  return lock;
}

std::set<std::string>& LogSecrets() {
  static std::set<std::string> secrets;
  return secrets;
}

void ReplaceAll(std::string& line, const std::string& text) {
  for (size_t at = line.find(text); at != std::string::npos; at = line.find(text, at + sizeof kMask - 1)) {
    line.replace(at, text.size(), kMask);
  }
}

// Masks what follows `opener` up to the first byte of `stops`.
void MaskAfter(std::string& line, const std::string& opener, const char* stops) {
  for (size_t at = line.find(opener); at != std::string::npos; at = line.find(opener, at + 1)) {
    const size_t start = at + opener.size();
    size_t end = line.find_first_of(stops, start);
    // With no stop byte the rest of the line is masked, so a field value cut off by the end of
    // HttpLog's buffer is covered too.
    if (end == std::string::npos) end = line.size();
    line.replace(start, end - start, kMask);
  }
}

}  // namespace

std::string RedactForLog(const std::string& line) {
  std::string out = line;
  {
    std::lock_guard<std::mutex> hold(LogSecretsLock());
    for (const std::string& secret : LogSecrets()) ReplaceAll(out, secret);
  }
  for (const char* field : kSecretFields) {
    const std::string name(field);
    MaskAfter(out, "\"" + name + "\":\"", "\"");
    MaskAfter(out, "\"" + name + "\": \"", "\"");
    // Turns "login_token=abc&uid=7" into "login_token=***&uid=7".
    MaskAfter(out, name + "=", "& \"\r\n");
  }
  return out;
}

void RegisterLogSecret(const std::string& secret) {
  // Shorter texts could turn up inside ordinary words and numbers and would mask them all over the
  // log.
  if (secret.size() < 4) return;
  std::lock_guard<std::mutex> hold(LogSecretsLock());
  LogSecrets().insert(secret);
}

void HttpLog(const char* format, ...) {
  char buffer[2048];
  va_list args;
  va_start(args, format);
  vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  GameLog("%s", RedactForLog(buffer).c_str());
}
