#pragma once
// A lasting damage area on the ground (type 51), such as the fire an
// incendiary grenade leaves: an actor with a "Trap.txt" row that sets off a
// small silent blast around itself every "f_TrapAttackInterval" seconds
// until its lifetime runs out. Hits never lower its hit points. Main thread
// only.
#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/tables/levels/STrapDesc.h"

struct SBlastPara;

class CTrapObj : public CLivingObj {
 public:
  CTrapObj() = default;

  uint8_t GetType() override { return GAMEOBJ_TYPE_TRAP; }
  int GetDamageMode() override { return kDamageModeNone; }
  // Its "play_effect" stops; then the living object's death.
  void Die(float delay, int kind) override;
  using CLivingObj::Build;
  // The living object's build, then the trap of an STrapObjInit: its row,
  // lifetime, actor and "play_effect" at the position. The row read's
  // status; 0x80070057 for another record.
  int32_t Build(const SGameObjInit* init, CRID crid) override;
  // The lifetime (dies once at its end), then a tick of damage each time
  // the timer passes the interval, also after death until the trap goes.
  void UpdateLifeState(float dt) override;

  // The blast of one tick.
  void MakeTickBlast(SBlastPara* blast) const;

  float GetLifeLeft() const { return m_fLifeLeft; }
  float GetTickTimer() const { return m_fTickTimer; }
  const STrapDesc& GetDesc() const { return m_Desc; }
  int32_t GetOwnerID() const { return m_nOwnerID; }

 private:
  int32_t m_nOwnerID = -1;
  int32_t m_nEquipID = -1;
  int32_t m_nAttackerLevel = 0;
  int32_t m_nTrapID = -1;
  STrapDesc m_Desc;
  float m_fLifeLeft = -1.0f;
  float m_fDamageScale = 1.0f;
  float m_fTickTimer = 0.0f;
};
