// The player messages a remote player reads from its own device (a first
// byte picks the id, 1 to 16; 10 is the death notice the player manager
// reads). A taken body has every value in range; a taken move state or
// death notice writes back to the same body, and states fill a remote
// player's queue without passing its limit.
#include <cmath>
#include <memory>
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/remote/CPlayerMoveStateSyncManager.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/system/functions/GameMessages.h"

namespace {

// Each state read and write below gets this same value, so the bodies being compared were all made
// with one sprint speed.
constexpr float kSprint = 7.0f;

// Runs on a message of any id that was read, so the fields that id does not carry must also hold
// values within these ranges.
void CheckTaken(const SPlayerMessage& m) {
  // 255 is let through beside 0 to 5; a pack of 6 or 254 fails.
  fuzz::FuzzCheck(m.m_nPack == 255 || (m.m_nPack >= 0 && m.m_nPack <= 5), "a pack out of range was taken");
  fuzz::FuzzCheck(m.m_nPosition >= -2 && m.m_nPosition <= 1, "a position out of range was taken");
  fuzz::FuzzCheck(m.m_nCount >= 0 && m.m_nCount <= SPlayerMessage::kMaxCount, "a count out of range was taken");
  fuzz::FuzzCheck(std::isfinite(m.m_fHealth) && m.m_fHealth >= 0.0f && m.m_fHealth <= SPlayerMessage::kMaxHealth,
                  "a health out of range was taken");
  fuzz::FuzzCheck(m.m_State.IsValid(), "an invalid move state was taken");
}

void CheckDeathNotice(const uint8_t* body, uint32_t length) {
  SPlayerKillReport report;
  if (!ReadDeadBroadcast(body, length, &report)) return;
  const auto isFlag = [](int32_t value) { return value == 0 || value == 1; };
  fuzz::FuzzCheck(isFlag(report.m_nKind) && isFlag(report.m_bHeadShot) && isFlag(report.m_bMelee) &&
                      report.m_nVictimId >= 0,
                  "a death notice out of range was taken");
  // The comparison spans all of the body's length, so a notice taken with bytes left over at its
  // end would fail as well.
  const std::vector<uint8_t> written =
      WriteGameMessageBodyBytes(kDeadBroadcastSize, [&](CSerializer& out) { SerializeDeadBroadcast(out, &report); });
  fuzz::FuzzCheck(written == std::vector<uint8_t>(body, body + length), "a taken death notice does not write back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The remainder wraps: bytes 0 and 16 both give id 1, and bytes 9 and 25 give 10, the death
  // notice.
  const uint16_t id = static_cast<uint16_t>(data[0] % 16 + 1);
  const uint8_t* body = data + 1;
  // The size is at least 1 here, so the subtraction cannot wrap. Bytes past the first 65535 of the
  // body are ignored.
  const uint32_t length = size - 1 > 0xFFFFu ? 0xFFFFu : static_cast<uint32_t>(size - 1);
  if (id == kMsgPlayerDeadBroadcast) {
    CheckDeathNotice(body, length);
    return 0;
  }
  auto message = std::make_unique<SPlayerMessage>();
  if (!ReadPlayerMessage(id, body, length, kSprint, nullptr, message.get())) return 0;
  fuzz::FuzzCheck(IsRemotePlayerMessage(id) && message->m_uId == id, "a message of another id was taken");
  CheckTaken(*message);
  if (id == kMsgPlayerState) {
    // The second writing is compared with the first, not with the input, so a body may be taken in
    // a form the writer would not choose itself.
    const std::vector<uint8_t> written = WritePlayerStateBody(message->m_State, kSprint);
    SSyncPlayerStateMsg again;
    fuzz::FuzzCheck(ReadPlayerStateBody(written.data(), static_cast<uint32_t>(written.size()), kSprint, &again) &&
                        WritePlayerStateBody(again, kSprint) == written,
                    "a taken move state does not read back");
    CPlayerMoveStateSyncManager queue;
    // One state goes in thirty times, so the queue meets repeats. Its count is checked once, after
    // the last push.
    for (int i = 0; i < 30; ++i) {
      if (message->m_State.IsDelta()) {
        queue.PushDelta(message->m_State);
      } else {
        queue.Push(message->m_State);
      }
    }
    fuzz::FuzzCheck(queue.GetCount() <= CPlayerMoveStateSyncManager::kCapacity, "the queue passed its limit");
    // The answer is dropped: the search only has to run to its end on the filled queue.
    queue.FindAfter(-1);
  }
  return 0;
}
