/*
 * Turns a competition mode id into a newly allocated rules object, and separately into the name
 * used in logs. Creation clears the output, turns away the refused mode and leaves the choice of
 * class to Make, whose null becomes status 1. Nothing here keeps the object, so releasing it falls
 * to the receiver. The two switches are independent: a new mode needs a case in Make, and another
 * in the name lookup if it is to be logged by name.
 */
#include "ai/rules/CompetitionRulesFactory.h"

#include "ai/rules/CArenaHeroCompetitionRules.h"
#include "ai/rules/CArenaMPCompetitionRules.h"
#include "ai/rules/CBossCompetitionRules.h"
#include "ai/rules/CDMCompetitionRules.h"
#include "ai/rules/CDefenseCompetitionRules.h"
#include "ai/rules/CEndLessCompetitionRules.h"
#include "ai/rules/CEscapeCompetitionRules.h"
#include "ai/rules/CKillCompetitionRules.h"
#include "ai/rules/CKillTargetCompetitionRules.h"
#include "ai/rules/CPassWaveCompetitionRules.h"
#include "ai/rules/CPickUpCompetitionRules.h"
#include "ai/rules/CSurviveCompetitionRules.h"
#include "ai/rules/CTDMCompetitionRules.h"
#include "ai/rules/CTKCompetitionRules.h"
#include "ai/rules/CTrainningCompetitionRules.h"
#include "ai/rules/CVIPCompetitionRules.h"

namespace {

CCompetitionRulesBase* Make(int32_t mode) {
  switch (mode) {
    case kModeTrainning:
      return new CTrainningCompetitionRules();
    case kModeSurvive:
      return new CSurviveCompetitionRules();
    case kModeKill:
      return new CKillCompetitionRules();
    case kModeBoss:
      return new CBossCompetitionRules();
    case kModeEscape:
      return new CEscapeCompetitionRules();
    case kModeDefense:
      return new CDefenseCompetitionRules();
    case kModeEndLess:
      return new CEndLessCompetitionRules();
    case kModePickUp:
      return new CPickUpCompetitionRules();
    case kModePassWave:
      return new CPassWaveCompetitionRules();
    case kModeArenaVS:
      return new CArenaMPCompetitionRules();
    case kModeArenaHero:
      return new CArenaHeroCompetitionRules();
    case kModeKillTarget:
      return new CKillTargetCompetitionRules();
    case kModeDM:
      return new CDMCompetitionRules();
    case kModeTDM:
      return new CTDMCompetitionRules();
    case kModeVIP:
      return new CVIPCompetitionRules();
    case kModeTeamKill:
      return new CTKCompetitionRules();
    // The ids have gaps, so 6, for instance, ends here.
    default:
      return nullptr;
  }
}

}  // namespace

int32_t CreateCompetitionRules(int32_t competitionMode, CCompetitionRulesBase** rules) {
  // This is the Windows E_INVALIDARG code. As a signed value it is negative, like the E_FAIL
  // below, so a sign test tells both from the statuses 0 and 1.
  if (rules == nullptr) return static_cast<int32_t>(0x80070057u);
  *rules = nullptr;
  // The output is already null here, so a caller that ignores the status does not pick up a stale
  // pointer.
  if (competitionMode == kModeRefused) return static_cast<int32_t>(0x80004005u);
  *rules = Make(competitionMode);
  return *rules != nullptr ? 0 : 1;
}

// Defense and EndLess have rules classes but no name here, so test for null before printing the
// result.
const char* GetCompetitionModeName(int32_t competitionMode) {
  switch (competitionMode) {
    case kModeTrainning:
      return "SP_Trainning";
    case kModeSurvive:
      return "SP_Survive";
    case kModeKill:
      return "SP_Kill";
    case kModeBoss:
      return "SP_Boss";
    case kModeEscape:
      return "SP_Escape";
    case kModePickUp:
      return "SP_Pickup";
    case kModePassWave:
      return "SP_PassWave";
    case kModeArenaVS:
      return "Arena_VS";
    case kModeArenaHero:
      return "Arena_Hero";
    case kModeKillTarget:
      return "SP_KillTarget";
    case kModeDM:
      return "PVP_DM";
    case kModeTDM:
      return "PVP_TDM";
    case kModeVIP:
      return "PVP_VIP";
    case kModeTeamKill:
      return "PVP_TeamKill";
    default:
      return nullptr;
  }
}
