// Dropped items' game messages as peers send them (104, 105, 106, 203, 301,
// 302): every reader tries the body; a body that is taken holds exactly one
// whole, valid record and writes back to the same bytes.
#include <cmath>
#include <vector>

#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "FuzzTarget.h"

// Offers one body to four readers in turn, each independent of whether the others took it. A
// refusal is no failure; a taken body is written out again and compared with the input, which also
// catches ignored trailing bytes, since vectors of different lengths are unequal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Capped before the cast, which would otherwise wrap: 0x100000005 bytes would be announced as 5.
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  const std::vector<uint8_t> bytes(data, data + size);
  int32_t crid = -1;
  SActorDropItemInit init;
  if (ReadDropItemInitBody(data, length, &crid, &init)) {
    fuzz::FuzzCheck(init.IsValid(), "an invalid record was taken");
    fuzz::FuzzCheck(init.m_bReSpawn <= 1 && init.m_bWaveBound <= 1, "a flag byte was widened wrongly");
    // A pointer has meaning only inside one process, so a body must never set it.
    fuzz::FuzzCheck(init.m_pOwner == nullptr, "an owner came from the wire");
    fuzz::FuzzCheck(WriteDropItemInitBody(crid, init) == bytes, "a taken record does not write back to its bytes");
  }
  if (ReadDropItemRecordBody(data, length, &init)) {
    fuzz::FuzzCheck(WriteDropItemRecordBody(init) == bytes, "a taken record does not write back to its bytes");
  }
  int32_t state = -1;
  float stateTimer = 0.0f;
  float appearTimer = 0.0f;
  if (ReadDropItemStateBody(data, length, &crid, &state, &stateTimer, &appearTimer)) {
    fuzz::FuzzCheck(state >= 0 && state <= 4, "an unknown state was taken");
    // Needs its own check, as a NaN or infinity copied bit for bit would pass the byte comparison
    // below.
    fuzz::FuzzCheck(std::isfinite(stateTimer) && std::isfinite(appearTimer), "a timer that is not a number");
    fuzz::FuzzCheck(WriteDropItemStateBody(crid, state, stateTimer, appearTimer) == bytes,
                    "a taken state does not write back to its bytes");
  }
  if (ReadDropItemIdBody(data, length, &crid)) {
    fuzz::FuzzCheck(WriteDropItemIdBody(crid) == bytes, "a taken id does not write back to its bytes");
  }
  return 0;
}
