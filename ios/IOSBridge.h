#pragma once
// The flat functions through which the game reaches the device: quitting,
// web addresses, mail and messages, the clipboard, the photo album, local
// notifications and the badge, device motion, achievements and
// leaderboards, device and application information, the network status, the
// game's folders and the build's fixed values, and the device start-up that
// picks the quality tier. Each lands on a platform service (see DESIGN.md);
// files of the services live in the save folder.
//
// Strings returned are constants or stay valid until the same function is
// called again; callers copy them. Main thread only.
#include <cstdint>
#include <string>

#include "ios/BuildValues.h"

// Process, links and sharing.
[[noreturn]] void ExitApplication();
// Only http and https addresses are opened; nothing for null or "".
void OpenURL(const char* url);
void SendMail(const char* address, const char* title, const char* body);
void SendSMS(const char* body);
// 1 when the text is on the clipboard, 0 when it could not be put there.
int CopyToPasteboard(const char* text);
void SaveImageToPhotoAlbum(const char* picturePath);

// Local notifications. A record is 256 bytes of UTF-8 text (zero-terminated
// when shorter) and the delay in seconds.
struct SLocalNotificationRecord {
  char text[256];
  int32_t delay;
};
void CancelLocalNotifications();
// Schedules each record whose delay is above 0, in order.
void ScheduleLocalNotifications(const SLocalNotificationRecord* records, int count);
// Nothing when the text is not valid UTF-8.
void ScheduleLocalNotification(const SLocalNotificationRecord* record);
// The application's badge number.
int GetApplicationBadgeNumber();

// Device motion, through the root view controller's motion manager.
void StartDeviceMotion();
bool IsDeviceMotionAvailable();
// Hands the latest roll, yaw and pitch to the game (every battle frame).
void UpdateDeviceMotion();

// Achievements and leaderboards of the local player.
bool IsGameCenterAvailable();
// The local player of this machine signs in; reports before this do nothing.
void AuthenticateLocalPlayer();
void ReportAchievement(const char* identifier, double percentComplete);
void ReportScore(const char* leaderboard, int score);

// Device and application information.
const char* GetOSVersionString();
const char* GetPlatformId();
const char* GetDeviceModel();
const char* GetPreferredLanguage();
const char* GetCountryCode();
const char* GetBundleIdentifier();
const char* GetBundleShortVersionString();
const char* GetBundleVersion();
const char* GetAdvertisingId();
const char* GetDeviceIdentifier();
// There is no "en0" on Linux and the game needs no hardware address: null.
const char* GetMacAddress();
// 1 local network, 2 mobile network, 0 none.
int GetNetworkStatus();
// Free bytes where updates are written: the smaller of the download folder
// and the resource root; -1 when unknown.
int64_t GetFreeDiskSpace();
const char* GetGpuVendor();
int IsTouchScreenDevice();
int IsSecondaryInputDevice();
int IsImeConflictDevice();

// Folders.
const char* GetRootResPath();
const char* GetUIResPath();
const char* GetEngineResPath();
const char* GetBarBundlePath();
const char* GetDownloadPath();
const char* GetTempFolderPath();
int IsFileExists(const char* path);
void InitEngineResPaths();

// Build constants and switches.
int GetClientType();
void SetClientType(int clientType);
const char* GetGameInfoUrl();
const char* GetCoverPageUrl();
const char* GetMoreGamesImageUrlFormat();
const char* GetLoadingShowImageUrlFormat();
int IsGoreDefaultOn();
int IsSnsEnabled();

// Empty hooks of the game.
void PlatformFrameHook(void* data);
void PlatformTextInputHook(void* data);

// Social sharing: switched off in this build, so each returns at once.
int SnsInitialize();
int SnsBind(int snsType, void* context);
int SnsUnbind(int snsType, void* context);
int IsSnsBound(int snsType);
const char* GetSnsUserInfo();
const char* GetSnsUserName();
int SnsShareScreenshot(int snsType, const char* text);
int SnsPostWithImage(const char* picturePath, const char* text);

// The quality tier for a device model.
struct SQualityPreset {
  const char* tierName;
  int level;
  int firstBudget;
  int secondBudget;
  std::string deviceModel;  // "" for a model not in the lists
};
SQualityPreset ChooseQualityPreset(const std::string& deviceModel, int clientType);

// The device start-up: initialises the game system for the GL view's size,
// applies the quality preset, sets the version-file path, resumes the game
// system and switches the frame statistics on.
void InitGameForDevice();
