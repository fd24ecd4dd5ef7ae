/*
 * Keeps two analytics clients and one shared log, and writes each event to that log under the name
 * of the client it was sent to. The state sits in a single object reached through Analytics(). Its
 * log pointer doubles as the started flag: until StartAnalytics sets it, the send functions return
 * early and the path reads as empty.
 */
#include "ios/AnalyticsBridge.h"

#include <memory>

#include "cocos2d/platform/CCFileUtils.h"
#include "ios/BuildValues.h"
#include "ios/CShellConfig.h"
#include "platform/services/CAnalyticsLog.h"

namespace {

struct SAnalyticsClient {
  std::string key;  // never written anywhere
  int reportPolicy = 0;
  std::string channelId;
};

struct SAnalytics {
  std::unique_ptr<platform::CAnalyticsLog> log;
  SAnalyticsClient first;
  SAnalyticsClient second;
};

// Built on the first call, so it does not depend on the order in which other files' statics are
// initialised.
SAnalytics& Analytics() {
  static SAnalytics analytics;
  return analytics;
}

}  // namespace

void StartAnalytics() {
  SAnalytics& analytics = Analytics();
  const CShellConfig& config = CShellConfig::Shared();
  analytics.first = SAnalyticsClient{config.GetFirstAnalyticsKey(), 0, ""};
  analytics.second = SAnalyticsClient{config.GetSecondAnalyticsKey(), 1, GetChannelName()};
  // Replaces an earlier log, so after a second start the events go to the newly opened one.
  analytics.log.reset(new platform::CAnalyticsLog(cocos2d::CCFileUtils::getSaveFolder() + "/analytics.log"));
}

void LogAnalyticsEventToFirstClient(const char* event, const char* label) {
  SAnalytics& analytics = Analytics();
  if (!analytics.log || event == nullptr) return;
  // JsonObject is reached only with a real label; without one the event is written with a null
  // parameter.
  if (label == nullptr) {
    analytics.log->Write("first", event, nullptr);
  } else {
    analytics.log->Write("first", event, platform::CAnalyticsLog::JsonObject("parameter", label).c_str());
  }
}

void LogAnalyticsEventToSecondClient(const char* event, const char* label) {
  SAnalytics& analytics = Analytics();
  if (!analytics.log || event == nullptr) return;
  analytics.log->Write("second", event, label);
}

void LogAnalyticsEventToBoth(const char* event, const char* label) {
  LogAnalyticsEventToFirstClient(event, label);
  LogAnalyticsEventToSecondClient(event, label);
}

std::string GetAnalyticsLogPath() {
  SAnalytics& analytics = Analytics();
  return analytics.log ? analytics.log->GetPath() : std::string();
}
