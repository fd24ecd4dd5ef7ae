#pragma once
// The player as its kill counter sees it: its living object, its battle
// statistics and purse, its passive skills and record. The players come
// with the fighter; each owns one CKillCounter.
#include <cstdint>
#include <string>

class CLivingObj;
class CSerializer;

class IKillCounterOwner {
 public:
  // Kinds of battle coins.
  enum { kCoinsKill = 1, kCoinsHeadshot = 2, kCoinsCombo = 3 };
  // Kind of battle experience.
  enum { kExpKill = 2 };

  virtual ~IKillCounterOwner() = default;
  virtual CLivingObj* GetLivingObj() = 0;
  virtual bool IsLocalPlayer() = 0;
  // The battle statistics: kills, credited kills, head shots, best combo
  // (raised to the value when larger).
  virtual void AddKillStat() = 0;
  virtual void AddCreditedKillStat() = 0;
  virtual void AddHeadshotStat() = 0;
  virtual void RaiseBestCombo(int combo) = 0;
  // The statistics record's stream form (the body of message 16).
  virtual void SerializeStatistics(CSerializer& serializer) = 0;
  // Coins and experience actually added (bonuses may change them).
  virtual int32_t AddBattleCoins(int32_t coins, int kind) = 0;
  virtual float AddBattleExp(float exp, int kind) = 0;
  virtual bool HasPassiveSkill(int skill) = 0;
  virtual bool HasPlayerRecord() = 0;
  virtual std::string GetTitle() = 0;
  virtual std::string GetNickname() = 0;
  // The item type of the weapon while the player is in its special
  // equipment state, else -2.
  virtual int GetSpecialEquipItemType(int32_t weaponId) = 0;
};
