#pragma once
// A player's kill accounting: it counts the player's kills, head shots and
// credited kills, keeps the kill combo with its time window, pays coins and
// experience, moves quest and achievement progress, shows the reward hints
// and, in versus modes, grants kill-streak supports; the local player's
// statistics then go to the other devices (message 16). Every player owns
// one; without an owner every operation does nothing. Main thread only.
#include <cstdint>

#include "Actor/src/object/CRID.h"

class IKillCounterOwner;
struct SDamagePara;

class CKillCounter {
 public:
  explicit CKillCounter(IKillCounterOwner* owner) : m_pOwner(owner) {}
  // A player hands itself over once it is built.
  void SetOwner(IKillCounterOwner* owner) { m_pOwner = owner; }

  // One kill by the owner. victimCode is -1 for a player and the monster
  // code (monster id × 10 + a digit) for a monster; (x, y, z) is where the
  // reward hint shows; a credited kill comes from another device and has
  // no record.
  void OnKill(int32_t victimCode, float x, float y, float z, bool headshot, bool credited, const SDamagePara* record,
              CRID victim);
  void AddCombo(CRID victim, bool credited);
  // The combo window runs down (outside versus modes) and, once it is out,
  // EndCombo.
  void UpdateComboTimer(float dt);
  // Pays a combo of 2 or more, then the combo is 0; also when the owner dies.
  void EndCombo();
  // Coins added for the kill; experience added.
  int32_t KillCoins(int32_t victimCode, bool credited);
  float KillExp();
  void OnHeadshot();

  void ShowKillReward(int32_t coins, float exp, float x, float y, float z, CRID victim);
  void ShowHeadshotHint(int32_t coins);
  void ShowComboHint(int32_t coins);

  int32_t GetCombo() const { return m_nCombo; }
  float GetComboTimer() const { return m_fComboTimer; }

 private:
  // The owner's supports heard of the combo: a grant is shown and
  // announced for the local player.
  void TellSupports(int combo, bool ended);
  void AdvanceProgress(int32_t victimCode, bool headshot, const SDamagePara* record, CRID victim);

  IKillCounterOwner* m_pOwner;
  int32_t m_nCombo = 0;
  float m_fComboTimer = -1.0f;
};
