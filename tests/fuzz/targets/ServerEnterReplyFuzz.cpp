// A server-entry reply as the client applies it: the JSON read as the
// worker reads it, handed to the entry request as its reply and dispatched,
// so the player-record reader fills my record against the content's tables
// and the entry sets the clocks, settings, prices, notices and schedules.
// Whatever the reply, my record is the entering account's, its lists stay
// within the cap and its texts within their bounds.
#include <string>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/wire/CWireReader.h"

namespace {

constexpr int64_t kFuzzUid = 4294967297LL;

void CheckRecord(const SWebSavePlayerData& record) {
  const size_t cap = CPlayerRecordReader::kMaxListEntries;
  fuzz::FuzzCheck(record.m_Role.m_nUid == kFuzzUid, "my record names another account");
  fuzz::FuzzCheck(record.m_Guns.size() <= cap && record.m_Armor.size() <= cap && record.m_Props.size() <= cap &&
                      record.m_Relations.size() <= cap && record.m_OnlineGifts.size() <= cap &&
                      record.m_EmployUids.size() <= cap && record.m_Units.size() <= cap,
                  "a list past the cap");
  fuzz::FuzzCheck(record.m_Role.m_sNickname.size() <= CPlayerRecordReader::kMaxNameBytes &&
                      record.m_Role.m_sTitle.size() <= CPlayerRecordReader::kMaxNameBytes &&
                      record.m_Role.m_sAvatarUrl.size() <= CPlayerRecordReader::kMaxAddressBytes,
                  "a text past its bound");
  for (const SWebSaveRelationInfo& relation : record.m_Relations) {
    fuzz::FuzzCheck(relation.m_sNickname.size() <= CPlayerRecordReader::kMaxNameBytes &&
                        relation.m_sAvatarUrl.size() <= CPlayerRecordReader::kMaxAddressBytes,
                    "a relation's text past its bound");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetRecordTables(&fuzz::ContentTables());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The worker's body cap bounds a reply; one reply's record takes at most
  // a list of capped entries at a time.
  fuzz::CAllocationLimit limit(16u << 20);
  CWireReader::JsonPtr reply = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!reply) return 0;
  CWebSaveSystem store;
  store.Init();
  g_AccountInfo.m_nUid = kFuzzUid;
  CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
  enter->SetUid(kFuzzUid);
  // As the request would have sent it.
  enter->StoreReply(0, "", std::move(reply), "");
  enter->Dispatch();
  const SWebSavePlayerData* mine = store.GetMyOnlinePlayerDataPtr();
  fuzz::FuzzCheck(mine != nullptr && mine == store.GetPlayerDataPtr(kFuzzUid), "the entry left no record of mine");
  CheckRecord(*mine);
  enter->ClearCache();
  return 0;
}
