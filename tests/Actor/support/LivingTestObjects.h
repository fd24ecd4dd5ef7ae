#pragma once
// Living objects of the tests' own, a brain that records what it is told,
// and a fixture with the runtime-id table built, the battle's damage queue
// and dead-object list, and the neighbour doubles installed.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "Actor/src/living/IAIBrain.h"
#include "Actor/src/living/SAICommand.h"
#include "Actor/src/living/SLivingObjInit.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/CDeadObjMng.h"
#include "GameSystem/system/GameSystemFixture.h"
#include "support/Quietly.h"

// A living object of a chosen type that takes hit-point damage and notes
// its kills and hit reactions.
class CTestLiving : public CLivingObj {
 public:
  explicit CTestLiving(uint8_t type = GAMEOBJ_TYPE_OTHER, int monsterType = -1)
      : m_nType(type), m_nMonsterType(monsterType) {
    Alive().insert(this);
  }
  ~CTestLiving() override { Alive().erase(this); }
  // The instances not yet deleted.
  static std::set<CTestLiving*>& Alive() {
    static std::set<CTestLiving*> alive;
    return alive;
  }
  uint8_t GetType() override { return m_nType; }
  int GetMonsterType() override { return m_nMonsterType; }
  int GetDamageMode() override { return m_nDamageMode; }
  int GetDefence(int) override { return m_nDefence; }
  void OnKill(const SDamagePara& record, CLivingObj* victim) override {
    m_Kills.push_back(victim);
    m_fLastKillDamage = record.m_fDamage;
  }
  void OnBeHit(const SDamagePara&) override { ++m_nReactions; }
  void OnDie(float) override { ++m_nDeathHooks; }

  uint8_t m_nType;
  int m_nMonsterType;
  int m_nDamageMode = kDamageModeHitPoints;
  int m_nDefence = 0;
  int m_nReactions = 0;
  int m_nDeathHooks = 0;
  float m_fLastKillDamage = 0.0f;
  std::vector<CLivingObj*> m_Kills;
};

// A brain that records its calls; remote when m_bRemote.
class CRecordingBrain : public IAIBrain {
 public:
  explicit CRecordingBrain(CallList* calls, bool remote = false) : m_pCalls(calls), m_bRemote(remote) {}
  int32_t Build(int32_t a, CLivingObj*, int32_t b) override {
    Note("Build " + std::to_string(a) + " " + std::to_string(b));
    return m_nBuildStatus;
  }
  void Release() override { Note("Release"); }
  void Update(float) override { Note("Update"); }
  void SecondStep(float) override { Note("SecondStep"); }
  void RemoteStep(float) override { Note("RemoteStep"); }
  void OnHit(const SDamagePara& record) override { Note("OnHit " + Num(record.m_fDamage)); }
  void OnDeath(const SDamagePara&) override { Note("OnDeath"); }
  void Command(const SAICommand& command, int32_t flag) override {
    std::string line = "Command";
    for (int32_t value : command.m_anValues) line += " " + std::to_string(value);
    Note(line + " flag " + std::to_string(flag));
  }
  int32_t GetCurrentAction() override { return 7; }
  int32_t GetStateValue() override { return m_nState; }
  bool IsRemote() override { return m_bRemote; }
  uint32_t GetOwnerPSID() override { return 5; }
  const SMonsterDesc* GetMonsterDesc() override { return m_pDesc; }
  uint32_t GetLocomotion() override { return m_uLocomotion; }
  float GetMoveSpeed() override { return m_fMoveSpeed; }
  void SetPaused(bool paused) override {
    Note(paused ? "Pause" : "Resume");
    m_uLocomotion = paused ? (m_uLocomotion | kPaused) : (m_uLocomotion & ~uint32_t{kPaused});
  }
  void SetMirroredLocomotion(uint32_t bits) override {
    m_uLocomotion = (m_uLocomotion & ~uint32_t{kMoving | kTurning}) | (bits & (kMoving | kTurning));
  }
  bool IsAttacking() override { return m_bAttacking; }

  int32_t m_nBuildStatus = 0;
  const SMonsterDesc* m_pDesc = nullptr;
  uint32_t m_uLocomotion = 0;
  float m_fMoveSpeed = 0.0f;
  bool m_bAttacking = false;
  int32_t m_nState = 0;

 private:
  void Note(const std::string& what) { m_pCalls->push_back("brain " + what); }
  CallList* m_pCalls;
  bool m_bRemote;
};

// A game system of the test's own (GameSystemTest) with the battle's queue
// and dead-object list over a built runtime-id table;
// objects made by Make are built in the host's area (players under the id
// they are given) and deleted by the dead-object list or at the end.
class LivingTest : public GameSystemTest {
 protected:
  void SetUp() override {
    GameSystemTest::SetUp();
    Quietly([] { GetCRIDTable()->Build(); });
    m_queue = std::make_unique<CDamageQueue>();
    m_dead = std::make_unique<CDeadObjMng>();
  }
  void TearDown() override {
    m_dead.reset();
    m_queue.reset();
    const std::set<CTestLiving*> left = CTestLiving::Alive();
    for (CTestLiving* object : left) delete object;
    Quietly([] { GetCRIDTable()->Clear(); });
    GameSystemTest::TearDown();
  }

  // A built object with the hit points (kept until buried, then the
  // dead-object list owns it).
  CTestLiving* Make(uint8_t type = GAMEOBJ_TYPE_OTHER, float hp = 100.0f, int team = 0, int monsterType = -1) {
    auto* object = new CTestLiving(type, monsterType);
    SLivingObjInit init;
    init.m_fHP = hp;
    init.m_fMaxHP = 100.0f;
    const CRID id = IsPersonPlayerType(type) ? CRID(kCRIDHostBase + 1 + m_objects.size()) : kNoCRID;
    EXPECT_EQ(object->Build(&init, id), 0);
    object->SetTeam(team);
    m_objects.push_back(object);
    return object;
  }

 public:
  // A hit of the amount by the attacker (none: null) on the victim,
  // applied here.
  static SDamagePara Hit(float amount, CLivingObj* attacker = nullptr, CLivingObj* owner = nullptr) {
    SDamagePara record;
    record.m_fDamage = amount;
    record.m_dwFlags = 0;
    record.m_AttackerCRID = attacker != nullptr ? int32_t(attacker->GetCRID()) : -1;
    record.m_OwnerCRID = owner != nullptr ? int32_t(owner->GetCRID()) : -1;
    return record;
  }

 protected:
  std::unique_ptr<CDamageQueue> m_queue;
  std::unique_ptr<CDeadObjMng> m_dead;
  std::vector<CTestLiving*> m_objects;
};
