#pragma once
// Deathmatch: every player for itself; the first to the score limit, or
// the leader when the time runs out, wins.
#include "ai/rules/CCompetitionRulesBase.h"

class CDMCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t Reset(const CTableMng* tables, int32_t levelId) override;
  int32_t GetType() const override { return kModeDM; }
  int32_t GetMaxRounds() const override;
  void CheckResult(float dt) override;
  bool IsLastRound() const override;
  void OnEnterCountDown() override;
  void UpdateObjectiveHud(float dt) override;
  // 1 when the winner is the local player, else 2.
  int32_t GetOutcome() const override;

  int32_t GetWinner() const { return m_nWinner; }

 private:
  int32_t m_nWinner = -1;
};
