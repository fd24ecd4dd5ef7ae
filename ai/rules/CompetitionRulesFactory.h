#pragma once
// The rules object of a competition mode: the sixteen modes each give
// their class (status 0); mode 13 is refused (0x80004005) and every other
// mode gives no rules (status 1). *rules is null unless status is 0.
#include <cstdint>

class CCompetitionRulesBase;

int32_t CreateCompetitionRules(int32_t competitionMode, CCompetitionRulesBase** rules);
// The name the room logic logs for a mode; null for modes without one.
const char* GetCompetitionModeName(int32_t competitionMode);
