#include "ios/CShellConfig.h"

#include <cstdlib>

#include "cocos2d/core/CCCommon.h"
#include "platform/COpenURL.h"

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

const CShellConfig& CShellConfig::Shared() { return SharedConfig(); }

void CShellConfig::Reload() { SharedConfig() = FromEnvironment(); }

CShellConfig CShellConfig::FromEnvironment() {
  CShellConfig config;
  config.m_appKey = Setting("ZORVO_APP_KEY", config.m_appKey, IsValidKey);
  config.m_firstAnalyticsKey = Setting("ZORVO_ANALYTICS_KEY_FIRST", config.m_firstAnalyticsKey, IsValidKey);
  config.m_secondAnalyticsKey = Setting("ZORVO_ANALYTICS_KEY_SECOND", config.m_secondAnalyticsKey, IsValidKey);
  config.m_gameServerUrl = Setting("ZORVO_GAME_SERVER_URL", config.m_gameServerUrl, IsValidBaseUrl);
  config.m_resourceHostUrl = Setting("ZORVO_RESOURCE_HOST_URL", config.m_resourceHostUrl, IsValidBaseUrl);
  return config;
}

bool CShellConfig::IsValidKey(const std::string& key) {
  if (key.empty() || key.size() > 256) return false;
  for (unsigned char c : key) {
    if (c <= 0x20 || c >= 0x7F) return false;
  }
  return true;
}

bool CShellConfig::IsValidBaseUrl(const std::string& url) {
  // The addresses are used inside printf formats: no '%' either.
  return platform::COpenURL::IsAllowed(url.c_str()) && url.find_first_of("?#%") == std::string::npos;
}
