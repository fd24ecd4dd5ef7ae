#pragma once
// What the game asks of the device and the build, answered by the
// application shell, which installs its bridge in g_GameNeighbours.platform
// at start-up. Without one the game assumes a touch device with no
// controller, no motion sensor and no social networks.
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
};
