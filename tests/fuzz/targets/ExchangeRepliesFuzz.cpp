// The exchange and reward tabs' replies as the tabs take them: the same
// JSON fed to the requests of every such tab built so far (as the frame's
// dispatch delivers them; no player record, so nothing is applied), then
// checked against what each tab's own rules promise of it.
#include <string>

#include "ContentTables.h"
#include "ExchangeLadderFuzz.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/RecordServices.h"
#if __has_include("ExchangePrivilegeFuzz.h")
#include "ExchangePrivilegeFuzz.h"
#define ZORVO_EXCHANGE_PRIVILEGE_FUZZ 1
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  SetRecordTables(&fuzz::ContentTables());
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzExchangeLadder(text);
#ifdef ZORVO_EXCHANGE_PRIVILEGE_FUZZ
  FuzzExchangePrivilege(text);
#endif
  return 0;
}
