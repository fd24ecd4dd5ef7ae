#include "ios/CShellPlatformBridge.h"

#include "ios/AnalyticsBridge.h"
#include "ios/BuildValues.h"
#include "ios/GameEntryGlue.h"
#include "ios/IOSBridge.h"

int CShellPlatformBridge::IsSecondaryInputDevice() { return ::IsSecondaryInputDevice(); }

int CShellPlatformBridge::IsDeviceMotionAvailable() { return ::IsDeviceMotionAvailable() ? 1 : 0; }

const char* CShellPlatformBridge::GetChannelName() {
  const char* channel = ::GetChannelName();
  return channel != nullptr ? channel : "";
}

int CShellPlatformBridge::IsGoreDefaultOn() { return ::IsGoreDefaultOn(); }

int CShellPlatformBridge::IsSnsBound(int type) { return ::IsSnsBound(type); }

int CShellPlatformBridge::IsLowMemoryDevice() { return ::IsLowMemoryDevice(); }

void CShellPlatformBridge::LogAnalyticsEvent(const char* event, const char* label) {
  LogAnalyticsEventToBoth(event, label);
}

const char* CShellPlatformBridge::GetBundleShortVersion() {
  const char* version = ::GetBundleShortVersionString();
  return version != nullptr ? version : "";
}
