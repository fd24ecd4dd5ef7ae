#pragma once
// What the configuration readers need from the game system and the room
// socket: the screen size, the kind of device, the socket log level and the
// game mode a test configuration forces. The
// game system installs its host at start-up; until then the readers assume
// the 960x640 design screen on a phone and set no socket log level.

class IGameConfigHost {
 public:
  virtual ~IGameConfigHost() = default;

  // Pixels in the current orientation.
  virtual int GetScreenWidth() const = 0;
  virtual int GetScreenHeight() const = 0;
  // Non-zero for a phone; a device the device settings do not list counts as one.
  virtual int IsPhoneDevice() const = 0;
  // The level the room-socket log reads.
  virtual void SetSocketLogLevel(int level) = 0;
  // The game-mode code; a negative code stores -1.
  virtual void SetGameMode(int mode) = 0;

  // The process-wide host of the file readers; null uninstalls it.
  static void Install(IGameConfigHost* host);
  static IGameConfigHost* Get();
};
