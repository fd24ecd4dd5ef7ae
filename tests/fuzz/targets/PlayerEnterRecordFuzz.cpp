// A player's introduction from another device: a first byte picks the
// entering player's record (6) or the newcomer answer (202). A taken record
// writes a body that reads back to the same bytes, and fills a mirror's
// init record with the fields it carries.
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"

namespace {

template <class Msg>
void Check(const uint8_t* body, uint32_t length) {
  Msg read;
  if (!ReadSyncMsgBody(read, body, length)) return;
  const std::vector<uint8_t> written = WriteSyncMsgBody(read);
  Msg again;
  fuzz::FuzzCheck(ReadSyncMsgBody(again, written.data(), static_cast<uint32_t>(written.size())) &&
                      WriteSyncMsgBody(again) == written,
                  "a taken record does not read back");
  SPlayerInit init;
  FillPlayerInit(read, 7, &init);
  fuzz::FuzzCheck(init.m_nSessionId == 7 && init.m_nUid == static_cast<int64_t>(read.m_uUid),
                  "the mirror's init record lost the sender");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t* body = data + 1;
  const uint32_t length = size - 1 > 0xFFFFu ? 0xFFFFu : static_cast<uint32_t>(size - 1);
  if (data[0] % 2 == 0) {
    Check<SSyncPlayerEnterGameMsg>(body, length);
  } else {
    Check<SRequirePlayerAddPlayerMsg>(body, length);
  }
  return 0;
}
