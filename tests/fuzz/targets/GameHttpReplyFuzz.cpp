// A game-server reply as the request worker reads it: the raw body (maybe
// gzip) split at its "_", verified, inflated under the cap and parsed; and
// the same bytes signed with the right secret, so the JSON reading and the
// conversion into dictionaries are reached too. A reply that is accepted
// must carry its object and a code of 0 or more; a refused one nothing.
#include <json-c/json.h>

#include <string>

#include "FuzzTarget.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpWorker.h"
#include "net/wire/CWireCodec.h"

namespace {

const std::string kFuzzSecret = "fuzz-secret1";

void ReadOneReply(const std::string& body) {
  json_object* parsed = nullptr;
  const CGameHttpWorker::SOutcome outcome = CGameHttpWorker::ReadReply(200, body, kFuzzSecret, &parsed);
  if (outcome.code < 0) {
    fuzz::FuzzCheck(parsed == nullptr, "a refused reply with an object");
    return;
  }
  fuzz::FuzzCheck(parsed != nullptr && json_object_is_type(parsed, json_type_object),
                  "an accepted reply without its object");
  cocos2d::CCDictionary* dictionary = CGameHttpBase::ToCCDictionary(parsed);
  fuzz::FuzzCheck(dictionary != nullptr, "an object not converted");
  dictionary->release();
  json_object_put(parsed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Inflation stops at the body cap; the cap with its doubling is the most
  // one reply may take.
  fuzz::CAllocationLimit limit(16u << 20);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ReadOneReply(bytes);
  ReadOneReply(CWireCodec::Encode(bytes, kFuzzSecret));
  return 0;
}
