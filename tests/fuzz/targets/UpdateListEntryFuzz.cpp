// Update-list entries into the checked download plan: whatever a reply's
// two lists hold, every package the plan would fetch has a plain file name
// for the temporary folder, an http or https address, a checksum of 32
// hexadecimal digits and sizes that are plain non-negative decimals; every
// other entry is passed over or ends the run with a known code before any
// transfer.
#include <string>

#include "FuzzTarget.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/requests/CReplyValues.h"
#include "net/requests/CUpdatePlan.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"

namespace {

void CheckPlan(cocos2d::CCArray* list) {
  const CUpdatePlan plan = CUpdatePlan::FromList(list);
  fuzz::FuzzCheck(plan.Count() == static_cast<int32_t>(list != nullptr ? list->count() : 0),
                  "a plan that lost or added entries");
  for (const SUpdatePackagePlan& package : plan.Packages()) {
    if (package.skipped) continue;
    fuzz::FuzzCheck(package.refusal == 0 || package.refusal == 2 || package.refusal == 3 || package.refusal == 4,
                    "an unknown refusal");
    if (package.refusal != 0) continue;
    fuzz::FuzzCheck(CReplyValues::IsPlainFileName(package.name) && package.name.find('/') == std::string::npos &&
                        package.name != "..",
                    "a package fetched under a path");
    fuzz::FuzzCheck(CReplyValues::IsHttpAddress(package.url), "a package fetched from another scheme");
    fuzz::FuzzCheck(CUpdatePlan::IsMd5Text(package.md5), "a checksum of another form");
    fuzz::FuzzCheck(package.size > 0 && package.unzipSize >= 0, "a size out of range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int64_t parsedSize = CUpdatePlan::ParseSize(text);
  fuzz::FuzzCheck(parsedSize >= -1 && (parsedSize < 0 || text.size() <= CUpdatePlan::kMaxSizeDigits),
                  "a size read from more than plain digits");

  CWireReader::JsonPtr parsed = CWireReader::Parse(text);
  cocos2d::CCDictionary* reply = parsed ? CGameHttpBase::ToCCDictionary(parsed.get()) : nullptr;
  if (reply == nullptr) return 0;
  CheckPlan(CReplyValues::Array(reply, ApiNames::Bootstrap::kLvlUpdateList));
  CheckPlan(CReplyValues::Array(reply, ApiNames::Bootstrap::kResUpdateList));
  reply->release();
  return 0;
}
