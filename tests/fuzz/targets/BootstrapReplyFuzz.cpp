// The start-up replies as the client keeps them: any JSON object given to
// game information, device registration and the update list under the
// codes they answer (0, 1002, 2001). What is kept must hold what the
// request promises: an API base and download addresses that are http or
// https, update entries with plain file names, sums that are not negative.
// The same text as a client version and a package name, as the server reads
// them.
#include <string>

#include "FuzzTarget.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/CGameHttp_Server_GameInfo.h"
#include "net/requests/CGameHttp_Update_List.h"
#include "net/requests/CReplyValues.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireReader.h"
#include "server/handlers/account/CClientVersion.h"
#include "server/handlers/startup/CUpdatePackages.h"

namespace {

// The protected reply steps, reached as the dispatch reaches them.
template <class TRequest>
struct SOpen : TRequest {
  void Deliver(int32_t code, cocos2d::CCDictionary* reply) {
    this->StoreReply(code, "", nullptr, "");
    this->ParseResponse(reply);
    if (code == ApiNames::kCodeOk) this->ApplyResponse(reply);
  }
};

void CheckList(cocos2d::CCArray* list) {
  const unsigned int count = list ? list->count() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    auto* entry = dynamic_cast<cocos2d::CCDictionary*>(list->objectAtIndex(i));
    fuzz::FuzzCheck(entry != nullptr, "an update entry that is not an object");
    const std::string name = CReplyValues::Text(entry, ApiNames::Bootstrap::kName);
    fuzz::FuzzCheck(entry->objectForKey(ApiNames::Bootstrap::kName) == nullptr || CReplyValues::IsPlainFileName(name),
                    "an update entry with a path for a name");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CAllocationLimit limit(16u << 20);
  const std::string text(reinterpret_cast<const char*>(data), size);
  CClientVersion::IsBelow(text, "1.0.2");
  CClientVersion::IsBelow("1.0", text);
  CUpdatePackages::EKind kind;
  int32_t version = -1;
  if (CUpdatePackages::ParseName(text, &kind, &version)) {
    fuzz::FuzzCheck(version >= 0 && text.find('/') == std::string::npos && text.size() <= 17,
                    "a package name that is not plain");
  }

  CWireReader::JsonPtr parsed = CWireReader::Parse(text);
  cocos2d::CCDictionary* reply = parsed ? CGameHttpBase::ToCCDictionary(parsed.get()) : nullptr;
  if (reply == nullptr) return 0;
  static auto* info = new SOpen<CGameHttp_Server_GameInfo>();
  static auto* device = new SOpen<CGameHttp_Device_Init>();
  static auto* list = new SOpen<CGameHttp_Update_List>();
  g_AccountInfo.m_strApiBaseUrl = "http://127.0.0.1:1/a";
  info->Deliver(ApiNames::kCodeOk, reply);
  fuzz::FuzzCheck(CReplyValues::IsHttpAddress(g_AccountInfo.m_strApiBaseUrl), "an API base that is not http");
  for (int32_t code : {ApiNames::kCodeOk, ApiNames::kCodeRefused2001}) {
    device->Deliver(code, reply);
    const std::string url = device->GetClientDownUrl();
    fuzz::FuzzCheck(url.empty() || CReplyValues::IsHttpAddress(url), "a download address that is not http");
  }
  for (int32_t code : {ApiNames::kCodeOk, ApiNames::kCodeClientOutdated}) {
    list->Deliver(code, reply);
    const std::string url = list->GetClientDownUrl();
    fuzz::FuzzCheck(url.empty() || CReplyValues::IsHttpAddress(url), "a download address that is not http");
    CheckList(list->GetLvlUpdateList());
    CheckList(list->GetResUpdateList());
    fuzz::FuzzCheck(list->GetLvlDownloadSize() >= 0 && list->GetResUnzipSize() >= 0, "a negative size sum");
  }
  reply->release();
  return 0;
}
