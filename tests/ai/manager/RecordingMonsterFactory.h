#pragma once
// A monster factory of the tests' own: monsters are living objects with a
// recording brain, remote when another device is their AI owner; the
// monster's hooks note their calls and a move state places the mirror
// where it says. Description id kBrokenMonster fails its build.
#include <string>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "ai/manager/AIMessages.h"
#include "ai/manager/IMonsterFactory.h"
#include "ai/monster/MonsterMessages.h"
#include "ai/monster/SMonsterInit.h"

constexpr int32_t kBrokenMonster = 666;

class CRecordingMonsterFactory : public IMonsterFactory {
 public:
  explicit CRecordingMonsterFactory(CallList* calls) : m_pCalls(calls) {}
  CLivingObj* CreateMonster(const SMonsterInit& init, CRID crid, int32_t* status) override {
    if (init.m_nMonsterId == kBrokenMonster) {
      *status = static_cast<int32_t>(0x80004005u);
      return nullptr;
    }
    auto* monster = new CTestLiving(GAMEOBJ_TYPE_MONSTER, m_nMonsterType);
    *status = monster->Build(&init, crid);
    if (*status < 0) {
      monster->Release();
      delete monster;
      return nullptr;
    }
    monster->SetAI(new CRecordingBrain(m_pCalls, static_cast<uint32_t>(init.GetAIOwner()) != GetLocalPSID()));
    return monster;
  }
  void RemoteLogicFrame(CLivingObj*, float) override { m_pCalls->push_back("monster RemoteLogicFrame"); }
  void OnMoveStateReceived(CLivingObj* monster, const SSyncAIMonsterMoveStateMsg& state) override {
    m_pCalls->push_back("monster OnMoveStateReceived");
    monster->SetPosition(state.m_vPosition);
  }
  void OnActionEvent(CLivingObj*, int event, bool melee, int32_t target) override {
    m_pCalls->push_back("monster OnActionEvent " + std::to_string(event) + " " + std::to_string(melee) + " " +
                        std::to_string(target));
  }
  void StopWeaponEffects(CLivingObj*) override { m_pCalls->push_back("monster StopWeaponEffects"); }
  void ResetBrain(CLivingObj*) override { m_pCalls->push_back("monster ResetBrain"); }

  int m_nMonsterType = 100;

 private:
  CallList* m_pCalls;
};
