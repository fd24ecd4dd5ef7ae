/*
 * Answers the game's calls to the device: messages, notifications, motion, score reports, device
 * facts, resource paths, web addresses and sharing, and the device start-up that brings the game
 * system up. The functions are free functions that mostly forward to a platform service, the root
 * view controller or GameResFile, building short-lived service objects over the save folder. Two
 * values persist here between calls, the client type and the Game Center sign-in. Text answers sit
 * in a static slot per function, so a caller that needs one beyond the next call of that function
 * must copy it. InitGameForDevice ties the parts together and needs the director's GL view to
 * exist first.
 */
#include "ios/IOSBridge.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "cocos2d/core/CCCommon.h"
#include "cocos2d/platform/CCEGLViewProtocol.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCDirector.h"
#include "ios/CShellConfig.h"
#include "ios/GameEntryGlue.h"
#include "ios/PlatformStubs.h"
#include "ios/RootViewController.h"
#include "platform/app/IClock.h"
#include "platform/services/CClipboard.h"
#include "platform/services/CDeviceIdentity.h"
#include "platform/services/CDeviceInfo.h"
#include "platform/services/CGameCenterStore.h"
#include "platform/services/CLocalNotifications.h"
#include "platform/services/CNetworkStatus.h"
#include "platform/services/COpenURL.h"
#include "platform/services/CPhotoAlbum.h"
#include "screens/rooms/SnsSwitch.h"

namespace {

// Decides between the "High" and "Medium" tier names for the strongest devices in
// ChooseQualityPreset; 0 gives "Medium".
int g_clientType = 0;
// Carries the sign-in from one call to the next, because the store objects themselves live no
// longer than a single call.
bool g_gameCenterSignedIn = false;

std::string SaveFolder() { return cocos2d::CCFileUtils::getSaveFolder(); }

// Keeps a returned string alive until the same function answers again.
const char* Keep(std::string* slot, std::string value) {
  *slot = std::move(value);
  return slot->c_str();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const char* text, size_t length) {
  // Read as unsigned, since plain char may be signed and bytes from 0x80 up would then compare as
  // negative and pass for ASCII.
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  size_t i = 0;
  while (i < length) {
    unsigned char c = p[i];
    size_t extra = 0;
    uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      // The lead byte fixes how many continuation bytes follow and how many payload bits it holds
      // itself: five here, then four and three in the longer forms.
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      // Reached by a continuation byte with no lead before it, and by lead bytes from 0xF8 up.
      return false;
    }
    // The sequence's last byte is at i + extra, so a text that stops mid-character is refused
    // before anything past its end is read.
    if (i + extra >= length) return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits. For E2 82 AC the code goes from 2 to 130 to 8364,
      // which is U+20AC.
      code = (code << 6) | (p[i + k] & 0x3F);
    }
    // Smallest code that needs this many continuation bytes, indexed by extra. C0 80 decodes to 0,
    // below 0x80, so it is refused as overlong. Entry 0 is a filler, as single bytes never get
    // this far.
    static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Builds a fresh store over the save folder and signs it in again if AuthenticateLocalPlayer
// succeeded earlier, so the report functions can test the store alone.
platform::CGameCenterStore GameCenter() {
  platform::CGameCenterStore store(SaveFolder() + "/gamecenter");
  if (g_gameCenterSignedIn) store.AuthenticateLocalPlayer();
  return store;
}

std::string ResourceHost() { return CShellConfig::Shared().GetResourceHostUrl(); }

}  // namespace

// std::exit runs static destructors and atexit handlers but does not unwind the callers' local
// objects.
void ExitApplication() { std::exit(0); }

void OpenURL(const char* url) {
  if (url == nullptr || url[0] == '\0') return;
  platform::COpenURL::Open(url);
}

void SendMail(const char* address, const char* title, const char* body) {
  // Without a root controller the request is dropped silently.
  if (RootViewController* root = RootViewController::baseRoot()) root->sendMailWithAdress(address, title, body);
}

void SendSMS(const char* body) {
  if (RootViewController* root = RootViewController::baseRoot()) root->showMessageView(body);
}

int CopyToPasteboard(const char* text) { return platform::CClipboard::SetText(text) ? 1 : 0; }

void SaveImageToPhotoAlbum(const char* picturePath) {
  if (picturePath == nullptr || picturePath[0] == '\0') return;
  platform::CPhotoAlbum album(SaveFolder() + "/Pictures");
  std::string saved;
  if (album.Save(picturePath, &saved)) cocos2d::CCLog("Picture saved to %s", saved.c_str());
}

void CancelLocalNotifications() { platform::CLocalNotifications(SaveFolder()).CancelAll(); }

void ScheduleLocalNotifications(const SLocalNotificationRecord* records, int count) {
  if (records == nullptr) return;
  for (int i = 0; i < count; ++i) {
    // Records with a delay of zero or less are passed over here; the single-record function does
    // not test the delay itself.
    if (records[i].delay > 0) ScheduleLocalNotification(&records[i]);
  }
}

void ScheduleLocalNotification(const SLocalNotificationRecord* record) {
  if (record == nullptr) return;
  // The text ends at its terminator or at the end of its 256 bytes.
  const size_t length = strnlen(record->text, sizeof(record->text));
  // A character cut in half by the 256-byte limit fails this test too, so the whole notification
  // is dropped rather than shown with a broken end.
  if (!IsValidUtf8(record->text, length)) return;
  platform::STimeValue now;
  if (!platform::GetClock()->Now(&now)) return;
  // The service takes a point in time, not a delay: at clock second 1000, a delay of 60 schedules
  // for 1060.
  platform::CLocalNotifications(SaveFolder()).Schedule(now.seconds + record->delay, std::string(record->text, length));
}

int GetApplicationBadgeNumber() { return platform::CLocalNotifications(SaveFolder()).GetBadgeNumber(); }

void StartDeviceMotion() {
  RootViewController* root = RootViewController::baseRoot();
  if (root == nullptr) return;
  std::unique_ptr<platform::CDeviceMotion> manager(new platform::CDeviceMotion());
  if (manager->IsDeviceMotionAvailable()) {
    manager->SetDeviceMotionUpdateInterval(0.05);
    manager->StartDeviceMotionUpdates();
  }
  // The root controller takes ownership, even of a manager that reports no motion. That is why
  // IsDeviceMotionAvailable asks the manager as well as checking that it exists.
  root->setMotionManager(std::move(manager));
}

bool IsDeviceMotionAvailable() {
  RootViewController* root = RootViewController::baseRoot();
  return root && root->motionManager() && root->motionManager()->IsDeviceMotionAvailable();
}

void UpdateDeviceMotion() {
  // This also covers a missing root controller or manager, which the code below uses without
  // testing again.
  if (!IsDeviceMotionAvailable()) return;
  platform::CDeviceMotion::SAttitude attitude;
  if (RootViewController::baseRoot()->motionManager()->ReadAttitude(&attitude)) {
    GameSystem_OnDeviceMotion(attitude.roll, attitude.yaw, attitude.pitch);
  }
}

bool IsGameCenterAvailable() { return GameCenter().IsAvailable(); }

void AuthenticateLocalPlayer() {
  // Made directly and not through GameCenter(), whose sign-in depends on the flag that this
  // function sets.
  platform::CGameCenterStore store(SaveFolder() + "/gamecenter");
  store.AuthenticateLocalPlayer();
  // Takes the store's own answer, so a failed attempt also clears an earlier sign-in.
  g_gameCenterSignedIn = store.IsAuthenticated();
}

void ReportAchievement(const char* identifier, double percentComplete) {
  platform::CGameCenterStore store = GameCenter();
  if (!store.IsAuthenticated() || identifier == nullptr) return;
  std::string error;
  if (!store.ReportAchievement(identifier, percentComplete, &error)) {
    // A failure is only logged; the caller gets no result.
    cocos2d::CCLog("报告成就进度失败 ,错误信息为: %s", error.c_str());
  }
}

void ReportScore(const char* leaderboard, int score) {
  platform::CGameCenterStore store = GameCenter();
  if (!store.IsAuthenticated() || leaderboard == nullptr) return;
  std::string error;
  if (!store.ReportScore(leaderboard, static_cast<int64_t>(score), &error)) {
    cocos2d::CCLog("报告排行失败，错误信息为: %s", error.c_str());
  }
}

const char* GetOSVersionString() {
  static std::string slot;
  return Keep(&slot, platform::CDeviceInfo::GetSystemName() + " " + platform::CDeviceInfo::GetSystemVersion());
}

const char* GetPlatformId() { return "1"; }

const char* GetDeviceModel() {
  static std::string slot;
  return Keep(&slot, platform::CDeviceInfo::GetModelName());
}

const char* GetPreferredLanguage() {
  static std::string slot;
  return Keep(&slot, platform::CDeviceInfo::GetPreferredLanguage());
}

const char* GetCountryCode() {
  static std::string slot;
  return Keep(&slot, platform::CDeviceInfo::GetCountryCode());
}

const char* GetBundleIdentifier() { return "org.zorvo.Zorvo"; }
const char* GetBundleShortVersionString() { return "1.0"; }
const char* GetBundleVersion() { return "1"; }

const char* GetAdvertisingId() {
  static std::string slot;
  return Keep(&slot, platform::CDeviceIdentity(SaveFolder()).Get("advertising_id"));
}

const char* GetDeviceIdentifier() {
  static std::string slot;
  return Keep(&slot, platform::CDeviceIdentity(SaveFolder()).Get("device_id"));
}

// Null, not an empty string, so callers must test before using it.
const char* GetMacAddress() { return nullptr; }

int GetNetworkStatus() {
  const int status = platform::CNetworkStatus::Get();
  // A game server on this machine is reached without any network up.
  if (status == platform::CNetworkStatus::kNotReachable && CShellConfig::Shared().IsGameServerLocal()) {
    return platform::CNetworkStatus::kLocalNetwork;
  }
  return status;
}

int64_t GetFreeDiskSpace() {
  // Downloads land in the temporary folder and unpack into the resource
  // root: the smaller of the two decides.
  const char* folders[] = {GetDownloadPath(), GetRootResPath()};
  // Stays -1 when neither folder gives an answer, which keeps "unknown" apart from a full disk's
  // 0.
  int64_t least = -1;
  for (const char* folder : folders) {
    if (folder == nullptr || folder[0] == '\0') continue;
    int64_t free = platform::CDeviceInfo::GetFreeDiskSpace(folder);
    // A negative answer is a failed query and is ignored. With 500 and 300 the result is 300; with
    // -1 and 300 it is also 300.
    if (free >= 0 && (least < 0 || free < least)) least = free;
  }
  return least;
}

const char* GetGpuVendor() { return "Apple"; }
int IsTouchScreenDevice() { return 1; }
int IsSecondaryInputDevice() { return 0; }
int IsImeConflictDevice() { return 0; }

const char* GetRootResPath() {
  static std::string slot;
  return Keep(&slot, GameResFile::getRootResPath());
}

const char* GetUIResPath() {
  static std::string slot;
  return Keep(&slot, GameResFile::getUIResPath());
}

const char* GetEngineResPath() {
  static std::string slot;
  return Keep(&slot, GameResFile::getEngineResPath());
}

const char* GetBarBundlePath() {
  static std::string slot;
  return Keep(&slot, GameResFile::getBarBundlePath());
}

const char* GetDownloadPath() {
  static std::string slot;
  return Keep(&slot, GameResFile::getDownloadPath());
}

const char* GetTempFolderPath() {
  static std::string slot;
  return Keep(&slot, GameResFile::getDownloadPath());
}

// A null path counts as a missing file.
int IsFileExists(const char* path) { return path && GameResFile::isFileExists(path) ? 1 : 0; }

// Both calls go through the game entry layer, which skips them until a game is installed.
void InitEngineResPaths() {
  GameSystem_LoadResourceFromPath(GetEngineResPath());
  GameSystem_LoadResourceFromPackage(GetBarBundlePath());
}

int GetClientType() { return g_clientType; }
void SetClientType(int clientType) { g_clientType = clientType; }


const char* GetGameInfoUrl() {
  static std::string slot;
  return Keep(&slot, CShellConfig::Shared().GetGameServerUrl() + "/api/v1/server/game_info");
}

const char* GetCoverPageUrl() {
  static std::string slot;
  return Keep(&slot, CShellConfig::Shared().GetGameServerUrl() + "/cover.php?appid=zorvo&channelid=" +
                         GetChannelName() + "&clienttype=0");
}

const char* GetMoreGamesImageUrlFormat() {
  static std::string slot;
  // The %d stays in the returned text as a printf-style place for the caller to put the image
  // number.
  return Keep(&slot, ResourceHost() + "/down/moregame/moregame%d.jpg");
}

const char* GetLoadingShowImageUrlFormat() {
  static std::string slot;
  return Keep(&slot, ResourceHost() + "/down/loadingshow/loadingshow%d.jpg");
}

int IsGoreDefaultOn() { return 1; }
int IsSnsEnabled() { return IsSnsDisabled() ? 0 : 1; }

void PlatformFrameHook(void*) {}
void PlatformTextInputHook(void*) {}

// Each wrapper would reach the sharing layer (PlatformStubs.h) only with
// sharing switched on.
int SnsInitialize() {
  // The answer is 1 with sharing on or off, so it does not tell the caller whether the sharing
  // layer was reached.
  if (IsSnsDisabled()) return 1;
  SnsPlatform_Init();
  return 1;
}

int SnsBind(int snsType, void* context) {
  if (IsSnsDisabled()) return 1;
  SnsPlatform_Authorize(snsType, context);
  return 1;
}

int SnsUnbind(int snsType, void* context) {
  if (IsSnsDisabled()) return 1;
  SnsPlatform_CancelAuthorize(snsType, context);
  return 1;
}

int IsSnsBound(int) {
  if (IsSnsDisabled()) return 0;
  return SnsPlatform_IsBound();
}

// Null while sharing is off, as with the user name below.
const char* GetSnsUserInfo() { return IsSnsDisabled() ? nullptr : SnsPlatform_GetUserInfo(); }
const char* GetSnsUserName() { return IsSnsDisabled() ? nullptr : SnsPlatform_GetUserName(); }

int SnsShareScreenshot(int snsType, const char*) {
  if (IsSnsDisabled()) return 1;
  return SnsPlatform_PostScreenshot(snsType);
}

int SnsPostWithImage(const char* picturePath, const char* text) {
  if (IsSnsDisabled()) return 1;
  SnsPlatform_PostImage(picturePath, text);
  return 1;
}

// Matches the model name exactly against three lists. The client type matters only for the last:
// "iPhone 5S" gives "Medium" with type 0 and "High" with any other, yet level 2 and budgets of
// 1000 both times.
SQualityPreset ChooseQualityPreset(const std::string& deviceModel, int clientType) {
  static const char* const kLow[] = {"iPad Simulator", "iPad 1G",       "iPad 2G",       "iPhone 1G",
                                     "iPhone 3G",      "iPhone 3GS",    "iPhone 4",      "Unknown iPod",
                                     "iPod touch 1G",  "iPod touch 2G", "iPod touch 3G", "iPod touch 4G"};
  static const char* const kMedium[] = {"Unknown iPad", "iPad 3G", "iPhone 4S", "iPod touch 5G"};
  static const char* const kHigh[] = {"iPad 4G",       "iPad 5G",       "iPad 6G",       "iPad 7G",
                                      "iPad 8G",       "iPad 9G",       "iPad 10G",      "iPhone 5",
                                      "iPhone 5S",     "iPhone 6",      "iPhone 7",      "iPhone 8",
                                      "iPhone 9",      "iPhone 10",     "iPod touch 6G", "iPod touch 7G",
                                      "iPod touch 8G", "iPod touch 9G", "iPod touch 10G"};
  for (const char* name : kLow) {
    if (deviceModel == name) return SQualityPreset{"Low", 1, 250, 256, deviceModel};
  }
  for (const char* name : kMedium) {
    if (deviceModel == name) return SQualityPreset{"Medium", 1, 500, 500, deviceModel};
  }
  for (const char* name : kHigh) {
    if (deviceModel == name) return SQualityPreset{clientType != 0 ? "High" : "Medium", 2, 1000, 1000, deviceModel};
  }
  // A name in none of the lists gets the middle values and an empty model name, so the caller
  // cannot read the unmatched name back from the preset.
  return SQualityPreset{"Medium", 1, 500, 500, ""};
}

void InitGameForDevice() {
  if (GetClientType() == 1 && std::strcmp(GetGpuVendor(), "nVidia") == 0) SetClientType(2);

  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  cocos2d::CCEGLViewProtocol* view = director->getOpenGLView();
  if (view == nullptr) {
    cocos2d::CCLog("The device start-up needs the GL view; the game is not initialised");
    return;
  }
  // Copied into a string, because the returned pointer lasts only until GetDeviceModel is called
  // again.
  const std::string model = GetDeviceModel();
  const std::string saveFolder = GameResFile::getSavePath();
  float screenScale = view->getMainScreenScale();
  // Written as a negation so that NaN falls back to 1 along with zero and negative scales.
  if (!(screenScale > 0.0f)) screenScale = 1.0f;

  const cocos2d::CCSize size = view->getSize();
  // The game is always given a landscape screen: a view of 640 x 960 becomes long side 960 and
  // short side 640.
  const int longSide = static_cast<int>(size.width > size.height ? size.width : size.height);
  const int shortSide = static_cast<int>(size.width > size.height ? size.height : size.width);

  // The rectangle is inclusive, hence the minus one: 960 x 640 is passed as 0, 0, 959, 639. The
  // game system is initialised before the preset below is applied to it.
  InitGameSystem(-1, 0, 0, longSide - 1, shortSide - 1, 0, 0, saveFolder.c_str());
  const SQualityPreset preset = ChooseQualityPreset(model, GetClientType());
  ApplyQualityPreset(preset.tierName, preset.level, preset.firstBudget, preset.secondBudget,
                     preset.deviceModel.c_str(), 0, 0, longSide - 1, shortSide - 1, screenScale);

  // ReadVersionFileInt and ReadVersionFileString take their values from this file in the resource
  // root.
  SetVersionFilePath((GameResFile::getRootResPath() + "/version").c_str());
  ResumeGameSystemIfPaused();
  director->setDisplayStats(true);
}
