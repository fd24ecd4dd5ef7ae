#pragma once
// A fighter driven by an AI brain instead of touch input: the opponents and
// team mates of arena fights and the AI players of real-time rooms. A
// player in every respect (weapons, record, hit points, death and revive,
// statistics), it builds a robot brain from the bot row of "Monsters.txt"
// that the current bot IQ picks, turns the brain's orders into player
// movement states, firing and knife strikes, never runs out of reserve
// ammunition and calls its kill-streak supports and UAVs by itself while it
// is not attacking (its brain's combat layer asks). Its third-person body
// is its model: the dummy queries, the weapon hand and the aim follow it.
// Main thread only.
#include <cstdint>
#include <memory>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"
#include "ai/support/CBotSupports.h"

class CAIActorPlayer : public CActorPlayer {
 public:
  CAIActorPlayer();
  ~CAIActorPlayer() override;

  uint8_t GetType() override { return GAMEOBJ_TYPE_AI_PLAYER; }
  bool IsAIPlayer() const override { return true; }
  // "n_AIPlayer_BaseMonsterID" + the current bot IQ within the IQ limits.
  static int32_t GetBotMonsterId();
  // The player's build, then the brain for the init record's AI owner and
  // the UAV counts of the bot's record. The brain's error fails the build.
  int32_t Build(const SGameObjInit* init) override;
  int32_t Build(const SGameObjInit* init, CRID) override { return Build(init); }
  void Release() override;

  // --- the third-person body ---
  // The body of the held weapon, made anew (none when it cannot be built:
  // the bot goes on with its own dummies).
  void BuildBody();
  CThirdViewPlayerActor* GetBody() const { return m_pBody.get(); }
  // The body answers the dummy, bounds and physics-box queries it can.
  CActor* GetThirdPersonBody() const override { return m_pBody.get(); }
  // The actor's pitch is the look pitch.
  float GetPitch() override { return GetLookPitch(); }

  // --- the frame ---
  // Follows the controller, runs the brain, then places the body.
  void Update(float dt) override;
  // The brain turns the actor: the look follows (no input moves a bot).
  void UpdateBody() override;
  // On the ground under the point, within the altitude limits.
  void SetPosition(const float* position) override;
  // With a controller under gravity; without one along the ground.
  void Move(const float* displacement, float dt) override;
  // The player's reset, then a new brain for the same controlling device.
  void ResetForRespawn() override;

  // --- what the brain drives ---
  // Shots leave from the weapon hand: the body's position until the
  // third-person body brings its "Weaponhand" point.
  void GetMuzzlePoint(float* out) override;
  const float* GetWeaponHandPoint() const { return m_afWeaponHand; }
  // The stand point raised to the body's "Weaponhand" (armed) or
  // "Target_Body" height; the stand point itself without them.
  void UpdateAimPoint(float* out, const float* standPoint, bool armed) override;
  // The look pitch toward the point from the body's weapon hand.
  void AimAt(const float* point) override;
  // The pitch from a direction: straight up or down when it is vertical.
  static float PitchToward(const float* direction);
  // The held weapon's, 0.1 s with none.
  float GetFireInterval() override;
  // Stands still.
  void BeginAction(float) override;
  // Melee strikes with the knife, shots fire the held weapon.
  void StartAttack(bool melee) override;
  void StopAttack(bool melee) override;
  void OnStartMove() override;
  void OnStopMove() override;
  void OnRunChanged() override;
  void OnPauseChanged() override;
  // The player's combat step with the weapon in the body's hand.
  void UpdateCombat(float dt) override;

  // --- kill-streak strikes (Strike) and UAVs (Support) for the brain ---
  int GetStrikeCount(int type) override { return m_Supports.GetComboStrikeCount(type); }
  bool TryStrike(int type) override { return m_Supports.ShouldCallComboStrike(type); }
  int32_t UseStrike(int type) override { return m_Supports.CallComboStrike(type); }
  int GetSupportCount(int type) override { return m_Supports.GetUAVCount(type); }
  bool TrySupport(int type) override { return m_Supports.ShouldCallUAV(type); }
  int32_t UseSupport(int type) override { return m_Supports.CallUAV(type); }

  // --- IWeaponHolder ---
  int IsLocallyControlled() const override { return 0; }
  int HasUnlimitedReserve() const override { return 1; }

  CBotSupports& GetSupports() { return m_Supports; }
  // The bot dies, waits and revives as a player.
  bool RevivesLikeAPlayer() const { return m_bReviveLikePlayer != 0; }

 private:
  // The brain's run flag picks running (2) or walking (1).
  void ApplyRunState();
  void RefreshWeaponHand();
  int64_t HeldEquip() const;
  void PlaceWeaponInHand();
  // The local player with the be-aimed alarm hears it while the bot's gun
  // points at its hit boxes with nothing of the scene between.
  void WarnAimedAt();
  // Ground height between the top and bottom heights; fallback without.
  float GroundBetween(const float* point, float top, float bottom, float fallback);
  static float ClampAltitude(float y);

  std::unique_ptr<CThirdViewPlayerActor> m_pBody;
  // The gun the body was made for (-1 the knife): a switch makes it anew.
  int64_t m_nBodyEquip = -2;

  float m_afWeaponHand[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_bReviveLikePlayer = 1;
  CBotSupports m_Supports;
};
