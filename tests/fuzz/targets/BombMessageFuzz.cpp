// Bombs as peers announce them (game message 102): a body that is taken
// holds exactly the bomb's id and one init record with a usable launch and
// fuse, and writes back to the same bytes.
#include <cmath>
#include <vector>

#include "Actor/src/world/SBombObjInit.h"
#include "Actor/src/world/WorldMessages.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  int32_t crid = -1;
  SBombObjInit init;
  if (!ReadCreateBombBody(data, length, &crid, &init)) return 0;
  fuzz::FuzzCheck(size == 4 + SBombObjInit::kStreamSize, "a body of another size was taken");
  fuzz::FuzzCheck(init.IsValid(), "an invalid record was taken");
  fuzz::FuzzCheck(std::isfinite(init.m_fSpeed) && init.m_fSpeed >= 0.0f && std::isfinite(init.m_fLifeTime) &&
                      init.m_fLifeTime >= 0.0f,
                  "an unusable speed or fuse was taken");
  fuzz::FuzzCheck(init.m_nCamp >= 0 && init.m_nCamp <= 255, "the camp byte was widened wrongly");
  fuzz::FuzzCheck(init.m_fDamageScale == 1.0f, "a damage scale came from the wire");
  fuzz::FuzzCheck(WriteCreateBombBody(crid, init) == std::vector<uint8_t>(data, data + size),
                  "a taken record does not write back to its bytes");
  return 0;
}
