#pragma once
// What the game asks of the device and the build, answered by the
// application shell, which installs its bridge in g_GameNeighbours.platform
// at start-up. Without one the game assumes a touch device with no
// controller, no motion sensor and no social networks.
#include <cstdint>
#include <string>

#include "GameSystem/src/system/hooks/EStoreChannel.h"

class IGamePlatformBridge {
 public:
  virtual ~IGamePlatformBridge() = default;

  // 1 when a game controller with the extended profile is attached.
  virtual int IsGamepadConnected() = 0;
  // 1 when the input is the secondary device (a television remote).
  virtual int IsSecondaryInputDevice() = 0;
  virtual int IsDeviceMotionAvailable() = 0;
  // The build's distribution channel, never null.
  virtual const char* GetChannelName() = 0;
  // The platform's default of the gore switch.
  virtual int IsGoreDefaultOn() = 0;
  // Whether the social network of type 1, 2 or 3 is bound.
  virtual int IsSnsBound(int type) = 0;
  // Devices of the lowest quality preset load actor files one by one
  // instead of keeping templates.
  virtual int IsLowMemoryDevice() = 0;
  // An analytics event, with its label or none (null).
  virtual void LogAnalyticsEvent(const char* event, const char* label) = 0;
  // The bundle's short version ("1.25.3"), never null.
  virtual const char* GetBundleShortVersion() = 0;

  // Product texts, sharing, screenshots, reminders and Game Center. A shell
  // that does not offer one leaves it undone (and a capture fails).
  // The channel of the partner platform whose accounts a partner build
  // uses, never null ("" for none).
  virtual const char* GetPartnerChannelName() { return ""; }
  // A partner store's channel from the build settings, never null ("" for
  // none).
  virtual const char* GetStoreChannelName(EStoreChannel /*store*/) { return ""; }
  // The TV box's channel name, never null ("" for none: no build of ours).
  virtual const char* GetTVBoxChannelName() { return ""; }
  // 1 or 2 tablet, 3 or 4 television, anything else a phone.
  virtual int GetClientType() { return 0; }
  // "iOS " and the system version, and the bundle's build version; never
  // null.
  virtual const char* GetOSVersionString() { return ""; }
  virtual const char* GetBundleVersion() { return ""; }
  virtual void SendMail(const char* /*address*/, const char* /*subject*/, const char* /*body*/) {}
  virtual void SendTextMessage(const char* /*body*/) {}
  // Puts text on the general pasteboard; false when it could not.
  virtual bool CopyToPasteboard(const char* /*text*/) { return false; }
  // A post with a picture (null: none) to the social network of the type
  // (-1: the default network).
  virtual void PostToSocialNetwork(int /*type*/, const char* /*picture*/, const char* /*content*/,
                                   const char* /*title*/) {}
  // The localised picture of the name and extension: the language's own
  // file, or the default picture; empty when there is none.
  virtual std::string GetLocalizedImageFile(const char* /*name*/, const char* /*extension*/) { return std::string(); }
  // The loading pictures' address on the resource host, with one "%d" for
  // the picture's number; empty when there is no host.
  virtual const char* GetLoadingPicUrlFormat() { return ""; }
  // The more-games pictures' address on the resource host, with one "%d"
  // for the picture's index; empty when there is no host.
  virtual const char* GetMoreGamesImageUrlFormat() { return ""; }
  // The current frame as a JPEG of that name in the writable folder, copied
  // to the photo album; false when it could not be written.
  virtual bool CaptureScreen(const char* /*fileName*/, std::string* /*path*/) { return false; }
  // Local notifications: every scheduled one cancelled and the badge 0; one
  // scheduled delay seconds from now.
  virtual void CancelLocalNotifications() {}
  virtual void ScheduleLocalNotification(const char* /*text*/, int32_t /*delay*/) {}
  // Game Center: an achievement's completion (0..100) and a score.
  virtual void ReportAchievement(const char* /*identifier*/, double /*percent*/) {}
  virtual void ReportScore(const char* /*leaderboard*/, int32_t /*score*/) {}

  // The shell's start-up: 1 local network, 2 mobile network, 0 none.
  virtual int GetNetworkStatus() { return 0; }
  // Only http and https addresses are opened, never through a shell.
  virtual void OpenURL(const char* /*url*/) {}
  // Ends the process (the cover's exit keys, a forced client update).
  virtual void ExitApplication() {}
  // Free bytes for downloads: the smaller of the temporary folder's and the
  // resource root's; -1 when unknown.
  virtual int64_t GetFreeDiskSpace() { return -1; }
  // Opens the partner platform's login for the channel; its result comes
  // back through the shell's partner notifications. False when there is no
  // partner platform to open (nothing will come back).
  virtual bool OpenPartnerLoginView(const char* /*channel*/) { return false; }
  // The partner platform's own user-centre view; nothing without one.
  virtual void OpenPartnerUserCenter() {}
  // The channel payments are booked to, never null; "" when the shell does
  // not say (the game's own accounts are assumed then).
  virtual const char* GetPaymentChannelName() { return ""; }
  // The social networks (1 Sina Weibo, 2 Tencent Weibo, 3 WeChat), beside
  // IsSnsBound: authorising one (option 1: take its portrait as the avatar;
  // the outcome comes back as "GAME_EVENT_UI_SNS_AUTHORIZE_SUCCESS"), revoking
  // it, the bound account's nickname and portrait address (null: none), and
  // whether the WeChat client can be used. Inert while the build's switch is
  // off.
  virtual void SnsAuthorize(int /*type*/, int /*option*/) {}
  virtual void SnsCancelAuthorize(int /*type*/) {}
  virtual const char* GetSnsNickname(int /*type*/) { return nullptr; }
  virtual const char* GetSnsPortraitUrl(int /*type*/) { return nullptr; }
  virtual bool IsWeChatAvailable() { return false; }
  // The base address of the maker's web pages (forgotten password, terms),
  // without a trailing "/"; "" when there is none.
  virtual const char* GetSiteUrl() { return ""; }
  // The build's cover and notice web page with the application and channel
  // in its query; "" when there is none.
  virtual const char* GetCoverPageUrl() { return ""; }
};
