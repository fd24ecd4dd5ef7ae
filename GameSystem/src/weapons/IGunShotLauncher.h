#pragma once
// Where a gun's shots go: the battle's bullets. The firing code installs it
// on each gun; a gun without one refuses to shoot.
#include <cstdint>

class CGun;
struct SGunShot;

class IGunShotLauncher {
 public:
  virtual ~IGunShotLauncher() = default;
  // The launch's result; negative ends the round (0x8007000E: no bullet).
  virtual int32_t LaunchShot(CGun* gun, const SGunShot& shot) = 0;
};
