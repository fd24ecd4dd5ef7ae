// The rules' host broadcasts (103, 107, 108, 109, 116): the first byte picks
// the message, the rest is its body. A body that is applied leaves the rules
// in a valid state, and what the rules would send then applies to fresh
// rules with the same state, round and scores.
#include <memory>
#include <vector>

#include "FuzzTarget.h"
#include "ai/rules/CDMCompetitionRules.h"
#include "ai/rules/CompetitionMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const uint16_t kIds[] = {kMsgHostTDMRules, kMsgHostRoundResult, kMsgHostRoundPassTime, kMsgHostDMRules,
                                  kMsgHostTKRules};
  const uint16_t id = kIds[data[0] % 5];
  const uint32_t length = size - 1 > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size - 1);
  CDMCompetitionRules rules;
  if (ApplyHostRulesBody(&rules, id, data + 1, length) != 1) return 0;
  fuzz::FuzzCheck(rules.GetState() >= kCompetitionInvalid && rules.GetState() <= kCompetitionReport,
                  "a state out of range was taken");
  fuzz::FuzzCheck(rules.GetRoundResult() >= kRoundContinue && rules.GetRoundResult() <= kRoundDraw,
                  "a round result out of range was taken");
  const std::vector<uint8_t> again = WriteHostRulesBody(id, rules);
  CDMCompetitionRules copy;
  fuzz::FuzzCheck(ApplyHostRulesBody(&copy, id, again.data(), static_cast<uint32_t>(again.size())) == 1,
                  "what the rules send is refused");
  fuzz::FuzzCheck(copy.GetState() == rules.GetState() && copy.GetRound() == rules.GetRound() &&
                      copy.GetRedScore() == rules.GetRedScore() && copy.GetDMScores() == rules.GetDMScores(),
                  "the rules sent do not read back alike");
  return 0;
}
