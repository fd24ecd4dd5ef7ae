#pragma once
// A fighter driven by an AI brain instead of touch input: the opponents and
// team mates of arena fights and the AI players of real-time rooms. A
// player in every respect (weapons, record, hit points, death and revive,
// statistics), it builds a robot brain from the bot row of "Monsters.txt"
// that the current bot IQ picks, turns the brain's orders into player
// movement states, firing and knife strikes, never runs out of reserve
// ammunition and calls its kill-streak supports and UAVs by itself while it
// is not attacking. Its third-person body comes with the body models.
// Main thread only.
#include <cstdint>

#include "GameSystem/src/player/CActorPlayer.h"
#include "ai/support/CBotSupports.h"

class CAIActorPlayer : public CActorPlayer {
 public:
  CAIActorPlayer();

  uint8_t GetType() override { return GAMEOBJ_TYPE_AI_PLAYER; }
  // "n_AIPlayer_BaseMonsterID" + the current bot IQ within the IQ limits.
  static int32_t GetBotMonsterId();
  // The player's build, then the brain for the init record's AI owner and
  // the UAV counts of the bot's record. The brain's error fails the build.
  int32_t Build(const SGameObjInit* init) override;
  using CActorPlayer::Build;

  // --- what the brain drives ---
  // Shots leave from the weapon hand: the body's position until the
  // third-person body brings its "Weaponhand" point.
  void GetMuzzlePoint(float* out) override;
  const float* GetWeaponHandPoint() const { return m_afWeaponHand; }
  // Without the third-person body's dummies an attack starts at the stand
  // point itself.
  void UpdateAimPoint(float* out, const float* standPoint, bool) override;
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
  // The player's combat step, then one support call while not attacking.
  void UpdateCombat(float dt) override;

  // --- IWeaponHolder ---
  int IsLocallyControlled() const override { return 0; }
  int HasUnlimitedReserve() const override { return 1; }

  CBotSupports& GetSupports() { return m_Supports; }
  // The bot dies, waits and revives as a player.
  bool RevivesLikeAPlayer() const { return m_bReviveLikePlayer != 0; }

 private:
  // The brain's run flag picks running (2) or walking (1).
  void ApplyRunState();

  float m_afWeaponHand[3] = {0.0f, 0.0f, 0.0f};
  int32_t m_bReviveLikePlayer = 1;
  CBotSupports m_Supports;
};
