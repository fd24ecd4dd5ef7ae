#pragma once
// The local fighter as dropped items and level scripts reach it: pick-ups
// from the drops' descriptions, the fire button, placing and turning the
// view. The fighter has no scripted view turns or input capture yet: those
// calls leave a line on the console and change nothing. Main thread only.
#include "GameSystem/src/system/hooks/IPlayerControl.h"

class CActorPlayer;

class CPlayerControl : public IPlayerControl {
 public:
  // The fighter it drives; may be null (every call then does nothing).
  void Bind(CActorPlayer* player) { m_pPlayer = player; }
  CActorPlayer* GetPlayer() const { return m_pPlayer; }

  bool IsJumping() override;
  int GetPickUpKind(CActorDropItem* item) override;
  int PickUpItem(CActorDropItem* item) override;
  int PickUpWeapon(CActorDropItem* item) override;
  int PickUpAmmo(CActorDropItem* item) override;
  bool CanPickUp(CActorDropItem* item) override;
  // A weapon drop whose gun the fighter carries in his pack.
  bool HoldsDrop(int32_t dropId) override;
  void StartFire() override;
  void StopFire() override;
  // Keeps the look.
  void SetPosition(const float* position) override;
  void StartViewTurn(float yawDelta, float pitchDelta) override;
  void SetViewTurnSpeed(float radiansPerSecond) override;
  void AddViewAngles(float pitchDelta, float yawDelta) override;
  void SetMoveCapture(bool on) override;
  void SetRotateCapture(bool on) override;
  void SetCaptureMode(int32_t mode) override;

 private:
  CActorPlayer* m_pPlayer = nullptr;
};
