// The rules of every competition mode meeting what peers send: the first
// byte picks the mode, the second the message, the rest is its body. The
// rules of the mode read the body through their serializer, take it as a
// host broadcast (what they would send then applies alike to fresh rules
// of the same mode), and the room hands it on as a received game message.
#include <memory>
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/rules/CompetitionRulesFactory.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/room/CNetRoomManager.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

std::unique_ptr<CCompetitionRulesBase> RulesOf(int32_t mode) {
  CCompetitionRulesBase* made = nullptr;
  if (CreateCompetitionRules(mode, &made) != 0) return nullptr;
  return std::unique_ptr<CCompetitionRulesBase>(made);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > (1u << 16)) return 0;
  static const uint16_t kIds[] = {kMsgHostTDMRules, kMsgHostRoundResult, kMsgHostRoundPassTime, kMsgHostDMRules,
                                  kMsgHostTKRules,  kMsgPlayerDeadBroadcast, kMsgAICreateMonster, kMsgAISuicide,
                                  1,                16,                   111,                 113};
  const int32_t mode = data[0] % 20;
  const uint16_t id = kIds[data[1] % (sizeof kIds / sizeof kIds[0])];
  const uint8_t* body = data + 2;
  const auto length = static_cast<uint32_t>(size - 2);

  if (std::unique_ptr<CCompetitionRulesBase> rules = RulesOf(mode)) {
    std::vector<uint8_t> storage(length + 1);
    CCacheBuffer ring(static_cast<uint32_t>(storage.size()), storage.data());
    ring.Write(body, length);
    CSerializer reader;
    reader.BeginRead(&ring, true);
    fuzz::FuzzCheck(rules->Serialize(reader) == !reader.IsFailed(), "the rules' read disagrees with the serializer");
    reader.EndRead(true);

    if (ApplyHostRulesBody(rules.get(), id, body, length) == 1) {
      fuzz::FuzzCheck(rules->GetState() >= kCompetitionInvalid && rules->GetState() <= kCompetitionReport,
                      "a state out of range was taken");
      const std::vector<uint8_t> again = WriteHostRulesBody(id, *rules);
      std::unique_ptr<CCompetitionRulesBase> copy = RulesOf(mode);
      fuzz::FuzzCheck(ApplyHostRulesBody(copy.get(), id, again.data(), static_cast<uint32_t>(again.size())) == 1,
                      "what the rules send is refused");
      fuzz::FuzzCheck(copy->GetState() == rules->GetState() && copy->GetRound() == rules->GetRound() &&
                          copy->GetRedScore() == rules->GetRedScore() && copy->GetDMScores() == rules->GetDMScores(),
                      "the rules sent do not read back alike");
    }
  }

  CNetRoomManager room;
  const int taken = room.OnGameMessage(static_cast<int32_t>(data[0]), id, body, length);
  fuzz::FuzzCheck(taken == 0 || taken == 1, "a message answered neither taken nor refused");
  return 0;
}
