// The bodies of the revive-point request (303) and answer (206) as peers
// send them: a body is taken only when it is exactly one id, which writes
// back to its bytes; without a battle the host refuses every request.
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  int32_t id = -1;
  const bool taken = ReadRevivePointAnswer(data, length, &id);
  fuzz::FuzzCheck(taken == (size == 4), "a body of another size than one id was taken, or one id refused");
  if (taken) {
    fuzz::FuzzCheck(WriteRevivePointBody(id) == std::vector<uint8_t>(data, data + 4),
                    "a taken body does not write back to its bytes");
  }
  int reserved = 0;
  const int answered = OnRequireHostRevivePoint(1, data, length, [&](int32_t) {
    ++reserved;
    return 0;
  });
  fuzz::FuzzCheck(answered == 0 && reserved == 0, "a request was answered without a battle");
  return 0;
}
