#pragma once
// The local player's operations that dropped items and level scripts call:
// pick-ups, the fire button, scripted view turns and the input capture.
// The player is built elsewhere: it is reached through
// IBattleNeighbours::GetLocalPlayerControl, null while there is no local
// player. Main thread only.
#include <cstdint>

class CActorDropItem;

class IPlayerControl {
 public:
  // Pick-up kinds of GetPickUpKind.
  enum EPickUpKind { kPickNone = 0, kPickItem = 1, kPickWeaponFree = 2, kPickWeaponSwap = 3, kPickAmmo = 4 };

  virtual ~IPlayerControl() = default;

  // In the middle of a jump: nothing is picked up.
  virtual bool IsJumping() = 0;
  // How the item would be taken (EPickUpKind); 0 for a null item or one
  // without a drop type.
  virtual int GetPickUpKind(CActorDropItem* item) = 0;
  // The pick-ups of kind 1, 2 and 3, and 4: non-zero when something was
  // taken. Taking a weapon may drop the one it replaces.
  virtual int PickUpItem(CActorDropItem* item) = 0;
  virtual int PickUpWeapon(CActorDropItem* item) = 0;
  virtual int PickUpAmmo(CActorDropItem* item) = 0;
  // The check a device that is not the host makes before asking the host.
  virtual bool CanPickUp(CActorDropItem* item) = 0;
  // One of the carried weapons came from that drop id.
  virtual bool HoldsDrop(int32_t dropId) = 0;

  // The fire button pressed and released.
  virtual void StartFire() = 0;
  virtual void StopFire() = 0;
  // Placed at the position.
  virtual void SetPosition(const float* position) = 0;
  // A scripted turn of the view by the yaw and pitch deltas (radians), and
  // its speed (radians per second).
  virtual void StartViewTurn(float yawDelta, float pitchDelta) = 0;
  virtual void SetViewTurnSpeed(float radiansPerSecond) = 0;
  // Adds to the view angles, the pitch clamped to the configured limit.
  virtual void AddViewAngles(float pitchDelta, float yawDelta) = 0;
  // The level's capture of the player's input.
  virtual void SetMoveCapture(bool on) = 0;
  virtual void SetRotateCapture(bool on) = 0;
  virtual void SetCaptureMode(int32_t mode) = 0;
};
