// The kill-streak strike notice (111) and mark (113) of a peer: the first
// byte picks the message, the rest is its body. A body that reads holds a
// strike type or mark effect and a finite point, and writes back the same.
#include <algorithm>
#include <cmath>
#include <vector>

#include "FuzzTarget.h"
#include "ai/support/CMilitarySupportSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint32_t length = size - 1 > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size - 1);
  if (data[0] % 2 == 0) {
    int32_t id = 0;
    uint8_t type = 0;
    uint32_t sound = 0;
    if (!ReadStrikeNoticeBody(data + 1, length, &id, &type, &sound)) return 0;
    fuzz::FuzzCheck(CMilitarySupportMng::IsType(type), "a strike type out of range was taken");
    const std::vector<uint8_t> again = WriteStrikeNoticeBody(id, type, sound);
    fuzz::FuzzCheck(again.size() == length && std::equal(again.begin(), again.end(), data + 1),
                    "the notice does not write back alike");
    return 0;
  }
  int32_t effect = 0;
  float point[3] = {};
  if (!ReadStrikeMarkBody(data + 1, length, &effect, point)) return 0;
  fuzz::FuzzCheck(effect == CMilitarySupportMng::kEffectKineticMark || effect == CMilitarySupportMng::kEffectAirMark,
                  "a mark effect out of range was taken");
  fuzz::FuzzCheck(std::isfinite(point[0]) && std::isfinite(point[1]) && std::isfinite(point[2]),
                  "a point that is not finite was taken");
  const std::vector<uint8_t> again = WriteStrikeMarkBody(effect, point);
  fuzz::FuzzCheck(again.size() == length && std::equal(again.begin(), again.end(), data + 1),
                  "the mark does not write back alike");
  return 0;
}
