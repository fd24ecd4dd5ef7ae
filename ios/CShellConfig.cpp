/*
 * Builds the shell's settings by laying checked environment values over the defaults in the class.
 * Setting does this for one variable, using the matching IsValid function, and FromEnvironment
 * runs it for each field. The result lives in one object, made on first use, which Shared lends
 * out and Reload overwrites.
 */
#include "ios/CShellConfig.h"

#include <cstdlib>

#include "cocos2d/core/CCCommon.h"
#include "platform/services/COpenURL.h"

namespace {

CShellConfig& SharedConfig() {
  static CShellConfig config = CShellConfig::FromEnvironment();
  return config;
}

// The variable's value when it is set and valid; otherwise the default. An
// invalid value is reported by name only: it may be a secret.
std::string Setting(const char* variable, const std::string& fallback, bool (*valid)(const std::string&)) {
  const char* value = std::getenv(variable);
  if (value == nullptr || value[0] == '\0') return fallback;
  std::string text(value);
  if (valid == &CShellConfig::IsValidBaseUrl) {
    while (text.size() > 1 && text.back() == '/') text.pop_back();
  }
  if (!valid(text)) {
    cocos2d::CCLog("%s is not valid; using the default", variable);
    return fallback;
  }
  return text;
}

}  // namespace

// Built in from content/net/signing_secret, the text the server reads too.
const char* const CShellConfig::kDefaultSigningSecret = ZORVO_DEFAULT_SIGNING_SECRET;

const CShellConfig& CShellConfig::Shared() { return SharedConfig(); }

// Assigns into the same object: references from Shared stay valid and show the new values, but
// c_str() pointers taken earlier must not be kept.
void CShellConfig::Reload() { SharedConfig() = FromEnvironment(); }

CShellConfig CShellConfig::FromEnvironment() {
  CShellConfig config;
  config.m_appKey = Setting("ZORVO_APP_KEY", config.m_appKey, IsValidKey);
  config.m_firstAnalyticsKey = Setting("ZORVO_ANALYTICS_KEY_FIRST", config.m_firstAnalyticsKey, IsValidKey);
  config.m_secondAnalyticsKey = Setting("ZORVO_ANALYTICS_KEY_SECOND", config.m_secondAnalyticsKey, IsValidKey);
  // The empty fallback tells a given address from a missing or refused one, so the flag is set
  // only for an accepted value.
  const std::string serverUrl = Setting("ZORVO_GAME_SERVER_URL", "", IsValidBaseUrl);
  if (!serverUrl.empty()) {
    config.m_gameServerUrl = serverUrl;
    config.m_bGameServerUrlGiven = true;
  }
  config.m_resourceHostUrl = Setting("ZORVO_RESOURCE_HOST_URL", config.m_resourceHostUrl, IsValidBaseUrl);
  config.m_siteUrl = Setting("ZORVO_SITE_URL", config.m_siteUrl, IsValidBaseUrl);
  config.m_signingSecret = Setting("ZORVO_SIGNING_SECRET", config.m_signingSecret, IsValidSecret);
  // The fallback "0" is not validated, so 0 can stand for "not set" although IsValidTimeout
  // refuses it as a value.
  config.m_httpTimeoutMs = std::atol(Setting("ZORVO_HTTP_TIMEOUT_MS", "0", IsValidTimeout).c_str());
  config.m_httpConnectTimeoutMs = std::atol(Setting("ZORVO_HTTP_CONNECT_TIMEOUT_MS", "0", IsValidTimeout).c_str());
  return config;
}

bool CShellConfig::IsLoopbackUrl(const std::string& url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const size_t start = scheme + 3;
  std::string host;
  if (url.compare(start, 1, "[") == 0) {
    const size_t close = url.find(']', start);
    if (close == std::string::npos) return false;
    host = url.substr(start, close - start + 1);
  } else {
    host = url.substr(start, url.find_first_of(":/", start) - start);
  }
  // Only digits and dots may count as a 127 address, so a name such as "127.example.com" is not
  // loopback.
  const bool dotted = host.find_first_not_of("0123456789.") == std::string::npos;
  return host == "localhost" || host == "[::1]" || (dotted && host.rfind("127.", 0) == 0);
}

bool CShellConfig::IsValidKey(const std::string& key) {
  if (key.empty() || key.size() > 256) return false;
  for (unsigned char c : key) {
    // Leaves 0x21 to 0x7E: the space is refused too.
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

bool CShellConfig::IsValidBaseUrl(const std::string& url) {
  // The addresses are used inside printf formats: no '%' either.
  return platform::COpenURL::IsAllowed(url.c_str()) && url.find_first_of("?#%") == std::string::npos;
}

bool CShellConfig::IsValidSecret(const std::string& secret) { return secret.size() == 12 && IsValidKey(secret); }

bool CShellConfig::IsValidTimeout(const std::string& ms) {
  // The six-digit limit keeps atol from overflowing; signs and spaces are refused by the digit
  // check.
  if (ms.empty() || ms.size() > 6 || ms.find_first_not_of("0123456789") != std::string::npos) return false;
  const long value = std::atol(ms.c_str());
  return value >= 1 && value <= 600000;
}
