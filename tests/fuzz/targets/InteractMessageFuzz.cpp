// The bodies of the interaction-point messages as peers send them (305
// requests, 208 answers, 114 users): a body that is taken held at least the
// two values, and they write back to its first eight bytes.
#include <vector>

#include "FuzzTarget.h"
#include "GameSystem/src/player/remote/InteractMessages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  int32_t first = -1;
  int32_t second = -1;
  if (!ReadInteractBody(data, length, &first, &second)) {
    fuzz::FuzzCheck(first == -1 && second == -1, "a refused body changed the values");
    return 0;
  }
  fuzz::FuzzCheck(size >= 8, "a short body was taken");
  fuzz::FuzzCheck(WriteInteractBody(first, second) == std::vector<uint8_t>(data, data + 8),
                  "a taken body does not write back to its bytes");
  return 0;
}
