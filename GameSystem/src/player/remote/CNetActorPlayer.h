#pragma once
// The fighter of another player in a real-time match, shown on this
// device. Its movement, look, stance, jumps, weapon actions, health outcome
// and statistics are not made here: they follow the player messages its own
// device sends (ids 1 to 16), which the player manager hands to the remote
// player of the sending net id only. Received move states are queued and
// replayed smoothly between their time stamps each body update.
//
// Damage takes the plain living-object entry (the victim's own device
// applies armour and skills and confirms the outcome with message 2); no
// death camera, revive countdown or revive-point request runs for it.
// Main thread only.
#include <cstdint>
#include <memory>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CPlayerMoveStateSyncManager.h"
#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"
#include "platform/physics/math/PxExtendedVec3.h"

struct SPlayerMessage;

class CNetActorPlayer : public CActorPlayer {
 public:
  CNetActorPlayer();
  ~CNetActorPlayer() override;

  // The player's build; the move-state queue is made only when it succeeds
  // (a failure code is returned unchanged).
  int32_t Build(const SGameObjInit* init) override;
  int32_t Build(const SGameObjInit* init, CRID) override { return Build(init); }
  void Release() override;
  uint8_t GetType() override { return GAMEOBJ_TYPE_NET_PLAYER; }
  bool IsRemotePlayer() const override { return true; }

  // Reads the body of that id and applies it: 1 handled, 0 not (an unknown
  // id, a body refused by its checks, or a message that reports 0: 12
  // without a local player or room, 13 always).
  int OnPlayerMessage(uint16_t id, const uint8_t* body, uint32_t size);
  // A parsed message applied; as OnPlayerMessage.
  int ApplyPlayerMessage(const SPlayerMessage& message);
  // A delta state is added onto the newest queued one, a full one appended.
  void QueueMoveState(const SSyncPlayerStateMsg& state);
  // The body-update step: the next received state taken, speeds and
  // turning rates toward it set, the frame's move and turn made.
  void ApplyMoveStates(float dt);
  // Move speed and, from it, movement class and move state.
  void SetMoveSpeed(float speed);
  void ComputeVelocity(float dt, float* out);

  // The frame, in the player manager's order. The body update replays the
  // states over the step of the last update (frames are of one length).
  void UpdateBody() override;
  void UpdateLifeState(float dt) override;
  void Update(float dt) override;
  void UpdateCombat(float dt) override;
  void UpdateDead(float dt) override;
  int Damage(const SDamagePara& record) override;
  // With a capsule controller it moves (minimum distance 0.0001); without
  // one the position grows by the displacement.
  void Move(const float* displacement, float dt) override;

  // The body answers the dummy, bounds and physics-box queries it can.
  CActor* GetThirdPersonBody() const override { return m_pBody.get(); }
  // The third-person body of the held weapon, made anew (none when it
  // cannot be built: the player goes on without one).
  void BuildBody();
  CThirdViewPlayerActor* GetBody() const { return m_pBody.get(); }

  bool IsFreeJumping() const { return m_bJump != 0; }
  int GetScanVisibility() const { return m_nScanVisibility; }
  const CPlayerMoveStateSyncManager* GetMoveStates() const { return m_pMoveStates.get(); }
  int32_t GetLastStateTime() const { return m_nLastStateTime; }
  float GetYawRate() const { return m_fYawRate; }

  // IWeaponHolder: remote guns never run dry here.
  int HasUnlimitedClip() const override { return 1; }

 private:
  void ApplyWeaponAction(const SPlayerMessage& message);
  // On the arms and, shown from outside, on the body.
  void PlayUpperAction(const char* action);
  void ApplyDamageAffirm(const SPlayerMessage& message);
  void ApplyReset(const SPlayerMessage& message);
  int ApplySatelliteScan(int32_t camp);
  // A passive item the player bought: its skill enters this player's
  // table when the local player lacks it; true when it did.
  bool ApplyMerchandise(int32_t merchandiseId, int32_t count);
  // Whether the controller stays where the last move left it standing on
  // the ground.
  bool IsResting() const;
  // The player's gravity: the jump's while a free jump runs.
  float Gravity() const;

  std::unique_ptr<CPlayerMoveStateSyncManager> m_pMoveStates;
  std::unique_ptr<CThirdViewPlayerActor> m_pBody;
  int32_t m_nLastStateTime = -1;
  float m_fSpeedRate = 0.0f;
  float m_fStateSpeed = 0.0f;
  float m_fPitchTarget = 0.0f;
  float m_fYawTarget = 0.0f;
  float m_fPitchRate = 0.0f;
  float m_fYawRate = 0.0f;
  // Standing where its last move touched the ground, and the controller
  // still there: placed anywhere else (a far state, a revive), it may be in
  // the air.
  bool m_bResting = false;
  physx::PxExtendedVec3 m_vRestingAt;
  int32_t m_bPrevJump = 0;
  int32_t m_bJump = 0;
  int32_t m_nScanVisibility = 1;
  float m_fFrameStep = 1.0f / 30.0f;
};
