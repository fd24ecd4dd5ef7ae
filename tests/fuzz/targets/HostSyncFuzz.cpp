// The host's broadcasts as peers send them (101 to 117): the first byte
// picks the id, the rest is its body for that id's reader. A taken body
// writes back to a body that reads alike; rules keep their state in range.
// The same message then reaches the room manager's handler on the host and
// on a device that follows the sender as its host: it is taken or refused,
// and the battle's players stay.
#include <vector>

#include "FuzzRoomBattle.h"
#include "FuzzTarget.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/messages/SSyncHostAddPlayerAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostNoUseInteractMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostSelectVIPPlayerMsg.h"
#include "HostMessageFuzz.h"
#include "ai/rules/CDMCompetitionRules.h"
#include "ai/rules/CompetitionMessages.h"

namespace {

void CheckReaders(uint16_t id, const uint8_t* body, uint32_t length) {
  switch (id) {
    case 101:
      fuzz::CheckSyncRecord<SSyncHostAddPlayerAffirmMsg>(body, length);
      return;
    case 112:
      fuzz::CheckSyncRecord<SSyncHostSelectVIPPlayerMsg>(body, length);
      return;
    case 114: {
      int32_t point = -1;
      int32_t user = -1;
      if (ReadInteractBody(body, length, &point, &user)) {
        fuzz::FuzzCheck(WriteInteractBody(point, user) == std::vector<uint8_t>(body, body + 8),
                        "a taken user does not write back");
      }
      return;
    }
    case 115:
      fuzz::CheckSyncRecord<SSyncHostNoUseInteractMsg>(body, length);
      return;
    case 117:
      fuzz::CheckSyncRecord<SSyncHostPlayersTopMsg>(body, length);
      return;
    default:
      break;
  }
  CDMCompetitionRules rules;
  if (ApplyHostRulesBody(&rules, id, body, length) != 1) return;
  fuzz::FuzzCheck(rules.GetState() >= kCompetitionInvalid && rules.GetState() <= kCompetitionReport,
                  "a state out of range was taken");
  const std::vector<uint8_t> again = WriteHostRulesBody(id, rules);
  CDMCompetitionRules copy;
  fuzz::FuzzCheck(ApplyHostRulesBody(&copy, id, again.data(), static_cast<uint32_t>(again.size())) == 1 &&
                      WriteHostRulesBody(id, copy) == again,
                  "the rules sent do not read back alike");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > (1u << 16)) return 0;
  constexpr size_t kCount = sizeof fuzz::kHostSyncIds / sizeof fuzz::kHostSyncIds[0];
  const uint16_t id = fuzz::kHostSyncIds[data[0] % kCount];
  const uint8_t* body = data + 1;
  const auto length = static_cast<uint32_t>(size - 1);
  CheckReaders(id, body, length);
  fuzz::FeedHostAndFollower([&](CNetRoomManager& room, bool) {
    const int taken = room.OnHostSyncMessage(fuzz::SRoomBattle::kMirrorNetId, id, body, length);
    fuzz::FuzzCheck(taken == 0 || taken == 1, "a broadcast answered neither taken nor refused");
    for (int32_t team = 0; team <= 3; ++team) {
      fuzz::FuzzCheck(CPlayerManager::GetSingleton()->CountVIPs(team) <= 1, "a team has more than one VIP");
    }
  });
  return 0;
}
