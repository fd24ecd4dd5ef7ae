#pragma once
// The device and build questions of the game (IGamePlatformBridge) answered
// by the shell's bridge functions. The shell reads no game controller yet,
// so none is ever connected. Mail, messages, pictures, reminders and
// Game Center land on the platform services through the bridge functions.
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"

class CShellPlatformBridge : public IGamePlatformBridge {
 public:
  int IsGamepadConnected() override { return 0; }
  int IsSecondaryInputDevice() override;
  int IsDeviceMotionAvailable() override;
  const char* GetChannelName() override;
  int IsGoreDefaultOn() override;
  int IsSnsBound(int type) override;
  // The glue's low-memory switch.
  int IsLowMemoryDevice() override;
  // To both analytics clients.
  void LogAnalyticsEvent(const char* event, const char* label) override;
  const char* GetBundleShortVersion() override;

  const char* GetPartnerChannelName() override;
  const char* GetStoreChannelName(EStoreChannel store) override;
  int GetClientType() override;
  const char* GetOSVersionString() override;
  const char* GetBundleVersion() override;
  const char* GetLoadingPicUrlFormat() override;
  const char* GetMoreGamesImageUrlFormat() override;
  void SendMail(const char* address, const char* subject, const char* body) override;
  void SendTextMessage(const char* body) override;
  bool CopyToPasteboard(const char* text) override;
  // Social networks are switched off in this build: nothing is posted.
  void PostToSocialNetwork(int type, const char* picture, const char* content, const char* title) override;
  // The language's own picture in the UI folder, else the default one.
  std::string GetLocalizedImageFile(const char* name, const char* extension) override;
  // Until the UI framework brings its capture: the current context's
  // viewport read back, written as a JPEG in the save folder and
  // copied into the photo album.
  bool CaptureScreen(const char* fileName, std::string* path) override;
  void CancelLocalNotifications() override;
  void ScheduleLocalNotification(const char* text, int32_t delay) override;
  void ReportAchievement(const char* identifier, double percent) override;
  void ReportScore(const char* leaderboard, int32_t score) override;

  int GetNetworkStatus() override;
  void OpenURL(const char* url) override;
  void ExitApplication() override;
  int64_t GetFreeDiskSpace() override;
  // The partner platform's login view; it answers on a later frame (even
  // when no partner service is configured: a login that did not succeed).
  bool OpenPartnerLoginView(const char* channel) override;
  // No partner view exists here: the partner client records the call.
  void OpenPartnerUserCenter() override;
  const char* GetPaymentChannelName() override;
  const char* GetSiteUrl() override;
  const char* GetCoverPageUrl() override;
};
