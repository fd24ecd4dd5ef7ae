// The exchange, privilege and ladder tabs' replies as the tabs take them:
// the same JSON fed to the requests of every such tab built so far (as the
// frame's dispatch delivers them; no player record, so nothing is applied),
// then checked against what each tab's own rules promise of it.
#include <string>

#include "ContentTables.h"
#include "ExchangeCodeFuzz.h"
#include "ExchangeLadderFuzz.h"
#include "ExchangePrivilegeFuzz.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/RecordServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  SetRecordTables(&fuzz::ContentTables());
  const std::string text(reinterpret_cast<const char*>(data), size);
  FuzzExchangeCode(text);
  FuzzExchangePrivilege(text);
  FuzzExchangeLadder(text);
  return 0;
}
