#pragma once
// Where a gun's shots go: the bullets of the gun's round from a muzzle
// point in the world. The firing code installs it on each gun; a gun
// without one refuses to shoot.
#include <cstdint>

class CGun;

class IGunShotLauncher {
 public:
  virtual ~IGunShotLauncher() = default;
  // Negative ends the round.
  virtual int32_t LaunchShot(CGun* gun, const float* muzzlePoint) = 0;
};
