/*
 * Lets the game reach device and shell services through one object, mostly by forwarding to global
 * functions of the same name; the :: keeps those calls from landing back in the method itself. The
 * class adds work where the two sides differ: null strings, 0/1 against bool, the choice of a
 * localized picture, the notification record and the screenshot. Web addresses for the site come
 * from CShellConfig, and partner login goes to the shared CPartnerPlatform. No state is held in
 * the methods here.
 */
#include "ios/CShellPlatformBridge.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "platform/app/CScreenshot.h"
#include "platform/image/CImageEncoder.h"
#include "platform/services/CPartnerPlatform.h"

#include "ios/AnalyticsBridge.h"
#include "ios/BuildValues.h"
#include "ios/CShellConfig.h"
#include "ios/GameEntryGlue.h"
#include "ios/IOSBridge.h"

int CShellPlatformBridge::IsSecondaryInputDevice() { return ::IsSecondaryInputDevice(); }

int CShellPlatformBridge::IsDeviceMotionAvailable() { return ::IsDeviceMotionAvailable() ? 1 : 0; }

// A null name becomes "", so a caller can build a std::string from the answer. The other channel
// and version getters below keep the same rule.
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

const char* CShellPlatformBridge::GetPartnerChannelName() {
  const char* channel = ::GetPartnerChannelName();
  return channel != nullptr ? channel : "";
}

const char* CShellPlatformBridge::GetStoreChannelName(EStoreChannel store) {
  const char* channel = ::GetStoreChannelName(store);
  return channel != nullptr ? channel : "";
}

int CShellPlatformBridge::GetClientType() { return ::GetClientType(); }

const char* CShellPlatformBridge::GetOSVersionString() {
  const char* version = ::GetOSVersionString();
  return version != nullptr ? version : "";
}

const char* CShellPlatformBridge::GetLoadingPicUrlFormat() { return GetLoadingShowImageUrlFormat(); }
const char* CShellPlatformBridge::GetMoreGamesImageUrlFormat() { return ::GetMoreGamesImageUrlFormat(); }

const char* CShellPlatformBridge::GetBundleVersion() {
  const char* version = ::GetBundleVersion();
  return version != nullptr ? version : "";
}

void CShellPlatformBridge::SendMail(const char* address, const char* subject, const char* body) {
  ::SendMail(address, subject, body);
}

void CShellPlatformBridge::SendTextMessage(const char* body) { ::SendSMS(body); }

bool CShellPlatformBridge::CopyToPasteboard(const char* text) { return ::CopyToPasteboard(text) != 0; }

// Does nothing while sharing is disabled. A negative type posts the given picture; zero or above
// names the network for a screenshot post, and the picture argument is then ignored. The last
// argument is unused.
void CShellPlatformBridge::PostToSocialNetwork(int type, const char* picture, const char* content, const char*) {
  if (!::IsSnsEnabled()) return;
  if (type < 0) {
    ::SnsPostWithImage(picture, content);
  } else {
    ::SnsShareScreenshot(type, content);
  }
}

std::string CShellPlatformBridge::GetLocalizedImageFile(const char* name, const char* extension) {
  if (name == nullptr || extension == nullptr) return std::string();
  const std::string folder = ::GetUIResPath() != nullptr ? ::GetUIResPath() : "";
  const char* language = ::GetPreferredLanguage();
  // For name "cover", extension "png" and language "fr" this tries "cover_fr.png", then
  // "cover.png", both in the UI folder. With neither there the result is an empty string, which
  // the caller must expect. A null language gives "cover_.png" as the first try.
  const std::string own = folder + "/" + name + "_" + (language != nullptr ? language : "") + "." + extension;
  if (::IsFileExists(own.c_str())) return own;
  const std::string fallback = folder + "/" + name + "." + extension;
  return ::IsFileExists(fallback.c_str()) ? fallback : std::string();
}

// Reads back the drawn frame, turns it into a JPEG in the save folder and then offers that file to
// the photo album. It must run with the view's GL context current. On failure it returns false and
// leaves *path untouched.
bool CShellPlatformBridge::CaptureScreen(const char* fileName, std::string* path) {
  if (fileName == nullptr || path == nullptr) return false;
  // The frame the view draws: the viewport of the current context.
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = viewport[2];
  const int height = viewport[3];
  std::vector<uint8_t> rgba;
  if (!platform::CScreenshot::ReadFramebuffer(width, height, &rgba)) return false;
  // Top row first, without alpha.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // The source rows run bottom to top, so row y is taken from height - 1 - y. At 2 by 3 pixels,
    // target row 0 reads from byte 2 * 2 * 4 = 16, the last source row.
    const uint8_t* source = &rgba[static_cast<size_t>(height - 1 - y) * width * 4];
    uint8_t* target = &rgb[static_cast<size_t>(y) * width * 3];
    for (int x = 0; x < width; ++x) {
      // Four bytes are read per pixel but three written; the skipped fourth is alpha.
      target[x * 3 + 0] = source[x * 4 + 0];
      target[x * 3 + 1] = source[x * 4 + 1];
      target[x * 3 + 2] = source[x * 4 + 2];
    }
  }
  const std::string full = cocos2d::CCFileUtils::getSaveFolder() + "/" + fileName;
  std::string error;
  // The album call and *path follow only once the file is written, since both use its full path.
  if (!platform::CImageEncoder::WriteJpeg(full, width, height, rgb.data(), 90, &error)) {
    cocos2d::CCLog("Screenshot %s not written: %s", full.c_str(), error.c_str());
    return false;
  }
  ::SaveImageToPhotoAlbum(full.c_str());
  *path = full;
  return true;
}

void CShellPlatformBridge::CancelLocalNotifications() {
  ::CancelLocalNotifications();
}

void CShellPlatformBridge::ScheduleLocalNotification(const char* text, int32_t delay) {
  if (text == nullptr) return;
  // The braces zero the whole record, and the copy stops one byte short of the field. Text that is
  // too long is therefore cut but still ends in a zero, which strncpy alone would not ensure.
  SLocalNotificationRecord record{};
  std::strncpy(record.text, text, sizeof(record.text) - 1);
  record.delay = delay;
  ::ScheduleLocalNotification(&record);
}

void CShellPlatformBridge::ReportAchievement(const char* identifier, double percent) {
  ::ReportAchievement(identifier, percent);
}

void CShellPlatformBridge::ReportScore(const char* leaderboard, int32_t score) { ::ReportScore(leaderboard, score); }

int CShellPlatformBridge::GetNetworkStatus() { return ::GetNetworkStatus(); }

void CShellPlatformBridge::OpenURL(const char* url) { ::OpenURL(url); }

void CShellPlatformBridge::ExitApplication() { ::ExitApplication(); }

// True means only that the request was handed on; it says nothing about whether the player logs
// in. A null channel is passed as "".
bool CShellPlatformBridge::OpenPartnerLoginView(const char* channel) {
  platform::CPartnerPlatform::Shared().OpenLoginView(channel != nullptr ? channel : "");
  return true;
}

void CShellPlatformBridge::OpenPartnerUserCenter() { platform::CPartnerPlatform::Shared().OpenUserCenter(); }

const char* CShellPlatformBridge::GetPaymentChannelName() {
  const char* channel = ::GetPaymentChannelName();
  return channel != nullptr ? channel : "";
}

// The pointer belongs to the shared configuration's string and must not be kept across
// CShellConfig::Reload.
const char* CShellPlatformBridge::GetSiteUrl() { return CShellConfig::Shared().GetSiteUrl().c_str(); }

const char* CShellPlatformBridge::GetCoverPageUrl() { return ::GetCoverPageUrl(); }

int64_t CShellPlatformBridge::GetFreeDiskSpace() { return ::GetFreeDiskSpace(); }
