#pragma once
// The device and build questions of the game (IGamePlatformBridge) answered
// by the shell's bridge functions. The shell reads no game controller yet,
// so none is ever connected.
#include "GameSystem/src/system/IGamePlatformBridge.h"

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
};
