// Damage records as peers send them (game messages 201 and 505): a body is
// read as both; a record that is taken is valid, names its victim only in
// 505, and writes back to the same bytes but for its ignored tag.
#include <cstring>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "FuzzTarget.h"

namespace {

void CheckRoundTrip(const uint8_t* data, size_t size, const SDamagePara& record, const int32_t* victim) {
  fuzz::FuzzCheck(record.IsValid(), "an invalid record was taken");
  std::vector<uint8_t> expected(data, data + size);
  expected[0] = 0;
  fuzz::FuzzCheck(WriteDamageRequestBody(record, victim) == expected,
                  "a taken record does not write back to its bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t length = size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(size);
  SDamagePara record;
  if (ReadPlayerDamageRequest(data, length, &record)) CheckRoundTrip(data, size, record, nullptr);
  SDamagePara forAI;
  int32_t victim = -1;
  if (ReadAIDamageRequest(data, length, &forAI, &victim)) CheckRoundTrip(data, size, forAI, &victim);
  return 0;
}
