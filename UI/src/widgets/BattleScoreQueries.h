#pragma once
// What the battle's score widgets read of the room: the rules of the
// running battle as the room logic holds them. Null without a room or
// rules. Main thread only.
class CCompetitionRulesBase;

CCompetitionRulesBase* GetBattleScoreRules();
