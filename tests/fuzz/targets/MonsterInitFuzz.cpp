// Monster init records as the create-monster message carries them: a body
// that is taken is 53 bytes of a valid record and writes back to itself.
#include <vector>

#include "FuzzTarget.h"
#include "ai/monster/SMonsterInit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  SMonsterInit init;
  if (ReadMonsterInit(data, length, &init)) {
    fuzz::FuzzCheck(init.IsValid(), "an invalid record was taken");
    fuzz::FuzzCheck(WriteMonsterInit(init) == std::vector<uint8_t>(data, data + size),
                    "a taken record does not write back to its bytes");
  }
  return 0;
}
