#pragma once
// The battle's damage queue: every hit of a frame is collected here and
// applied once, first thing in the next battle update. Consecutive hits on
// one victim by the same attacker and owner merge into one record until it
// is committed; committed records wait in order for ApplyAll.
//
// One queue lives from battle entry to battle exit (GetSingleton is null
// outside a battle); it is the battle state's damage-queue subsystem, whose
// update is ApplyAll. Main thread only.
#include <cstdint>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/system/CSingleton.h"
#include "GameSystem/src/system/IBattleSubsystem.h"

class CLivingObj;

class CDamageQueue : public CSingleton<CDamageQueue>, public IBattleSubsystem {
 public:
  // Records one pass applies at most; the rest wait for the next frame.
  static constexpr size_t kMaxAppliedPerPass = 256;
  static constexpr size_t kReservedRecords = 100;

  struct SPendingDamage {
    SDamagePara record;
    int32_t m_VictimCRID;
  };

  CDamageQueue();
  // Clear.
  ~CDamageQueue() override;

  // Null victims are ignored. Another victim commits the current record
  // and starts a copy of this one; the same victim merges it.
  void AddDamage(const SDamagePara& record, CLivingObj* victim);
  // The current record, when there is a victim, joins the pending ones
  // under the victim's id; the current record starts afresh either way.
  void Commit();
  // The current record starts afresh; nothing joins the pending ones.
  void Discard();
  // Discard, and every pending record is dropped.
  void Clear();
  // Applies the records pending when the pass starts, in order, up to
  // kMaxAppliedPerPass: each to its victim when that is a living object not
  // dead. Records committed meanwhile wait for the next pass.
  void ApplyAll();

  const SDamagePara& GetCurrent() const { return m_Current; }
  CLivingObj* GetCurrentVictim() const { return m_pCurVictim; }
  const std::vector<SPendingDamage>& GetPending() const { return m_vPending; }

  // IBattleSubsystem.
  int32_t Initialise() override { return 0; }
  void Update(float) override { ApplyAll(); }
  void DrawOverlay(float, int) override {}
  void Release() override { Clear(); }

 private:
  SDamagePara m_Current;
  CLivingObj* m_pCurVictim = nullptr;
  std::vector<SPendingDamage> m_vPending;
};
