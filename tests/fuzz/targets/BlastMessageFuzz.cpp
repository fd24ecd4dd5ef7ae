// Blasts as peers send them (game message 110): a body that is taken holds
// exactly one record of finite values, none negative where it must not be,
// and writes back to the same bytes.
#include <cmath>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/WorldMessages.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  SBlastPara blast;
  if (!ReadBlastBody(data, length, &blast)) return 0;
  fuzz::FuzzCheck(size == SBlastPara::kStreamSize, "a body of another size was taken");
  fuzz::FuzzCheck(blast.IsValid(), "an invalid blast was taken");
  fuzz::FuzzCheck(std::isfinite(blast.m_fRadius) && blast.m_fRadius >= 0.0f && blast.m_nDamage >= 0 &&
                      float(blast.m_nDamage) <= SDamagePara::kMaxAmount,
                  "an unusable radius or damage was taken");
  fuzz::FuzzCheck(blast.m_nEffectType >= 0 && blast.m_nEffectType <= 255, "the effect byte was widened wrongly");
  fuzz::FuzzCheck(WriteBlastBody(blast) == std::vector<uint8_t>(data, data + size),
                  "a taken blast does not write back to its bytes");
  return 0;
}
