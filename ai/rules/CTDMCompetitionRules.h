#pragma once
// Team deathmatch: kills score for the killer's team; a round ends when a
// team has no player left, a team reaches the score limit, or the time runs
// out; the base of the arena, VIP and team-kill modes.
#include "ai/rules/CCompetitionRulesBase.h"

class CTDMCompetitionRules : public CCompetitionRulesBase {
 public:
  int32_t GetType() const override { return kModeTDM; }
  int32_t GetMaxRounds() const override;
  void CheckResult(float dt) override;
  bool IsLastRound() const override;
  void OnEnterCountDown() override;
  void UpdateObjectiveHud(float dt) override;

 protected:
  // A team without players loses (counts of all players, or of the living
  // ones), and a round counter beyond the rounds stops the test: true when
  // either decided.
  bool DecideByEmptyTeam(int32_t red, int32_t blue);
  // Time up: the higher count wins, equal counts draw.
  void DecideByCounts(int32_t red, int32_t blue);
  // The host's VIP choice of both teams, after the entry step of Playing.
  void SelectVIPs();
};
