// The monster's AI messages from a peer (a first byte picks one): the move
// state (503), the damage affirmation (506) and the kill (507). A body
// that is taken writes back to its bytes (a kill: to bytes that read back
// the same); move states fill a mirror's queue without passing its limit.
#include <vector>

#include "FuzzTarget.h"
#include "ai/monster/CAIMonsterMoveStateSyncManager.h"
#include "ai/monster/MonsterMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t pick = data[0] % 3;
  const uint8_t* body = data + 1;
  const size_t rest = size - 1;
  const uint32_t length = rest > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(rest);
  const std::vector<uint8_t> bytes(body, body + rest);
  if (pick == 0) {
    CAIMonsterMoveStateSyncManager queue;
    queue.Init(-1);
    // The body read whole, then every 25-byte piece of it as a state.
    SSyncAIMonsterMoveStateMsg state;
    if (ReadMonsterMoveStateBody(body, length, &state)) {
      // A delta's presence bits are chosen again on writing (a code within a
      // step of 0 is left out): what it writes reads back to the same.
      const std::vector<uint8_t> written = WriteMonsterMoveStateBody(state);
      if (state.m_bDelta == 0) fuzz::FuzzCheck(written == bytes, "a taken full move state does not write back");
      SSyncAIMonsterMoveStateMsg again;
      fuzz::FuzzCheck(ReadMonsterMoveStateBody(written.data(), static_cast<uint32_t>(written.size()), &again) &&
                          WriteMonsterMoveStateBody(again) == written,
                      "a taken move state does not read back");
    }
    for (uint32_t at = 0; at + SSyncAIMonsterMoveStateMsg::kStreamSize <= length;
         at += SSyncAIMonsterMoveStateMsg::kStreamSize) {
      if (ReadMonsterMoveStateBody(body + at, SSyncAIMonsterMoveStateMsg::kStreamSize, &state)) queue.Add(state);
      fuzz::FuzzCheck(queue.GetCount() <= CAIMonsterMoveStateSyncManager::kCapacity, "the queue passed its limit");
    }
    queue.FindAfter(0);
  } else if (pick == 1) {
    SSyncAIDamageAffirmMsg affirm;
    if (ReadMonsterDamageAffirmBody(body, length, &affirm)) {
      fuzz::FuzzCheck(affirm.m_fHP >= 0.0f, "negative hit points were taken");
      fuzz::FuzzCheck(WriteMonsterDamageAffirmBody(affirm) == bytes, "a taken affirmation does not write back");
    }
  } else {
    SDamagePara record;
    int32_t id = -1;
    if (ReadMonsterKilledBody(body, length, &record, &id)) {
      fuzz::FuzzCheck(record.IsValid(), "an invalid damage record was taken");
      // The record's tag byte is read over and written as 0: what a taken
      // kill writes reads back to the same.
      const std::vector<uint8_t> written = WriteMonsterKilledBody(record, id);
      SDamagePara again;
      int32_t againId = -1;
      fuzz::FuzzCheck(ReadMonsterKilledBody(written.data(), static_cast<uint32_t>(written.size()), &again, &againId) &&
                          againId == id && WriteMonsterKilledBody(again, againId) == written,
                      "a taken kill does not read back");
    }
  }
  return 0;
}
