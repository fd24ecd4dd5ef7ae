#pragma once
// The AI manager's monsters are CMonster actors: built from the init
// record, their mirror steps and received events handed to the monster's
// own code. Every monster it makes tells the AI manager of its death (the
// manager passes it on to the generator that spawned it). Main thread only.
#include "ai/manager/IMonsterFactory.h"

class CMonster;

class CMonsterFactory : public IMonsterFactory {
 public:
  // A failed build is released and deleted here; null then.
  CLivingObj* CreateMonster(const SMonsterInit& init, CRID crid, int32_t* status) override;
  void RemoteLogicFrame(CLivingObj* monster, float dt) override;
  void OnMoveStateReceived(CLivingObj* monster, const SSyncAIMonsterMoveStateMsg& state) override;
  // The brain's mirrored attack first, then the body starts or stops it.
  void OnActionEvent(CLivingObj* monster, int event, bool melee, int32_t target) override;
  void StopWeaponEffects(CLivingObj* monster) override;
  void ResetBrain(CLivingObj* monster) override;

 private:
  // The monster behind a living object this factory made; null otherwise.
  static CMonster* AsMonster(CLivingObj* monster);
};
