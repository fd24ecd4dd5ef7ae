// A game-server reply as a record request applies it: the first byte picks
// the request class, the rest is its reply's JSON, stored as the worker
// stores it and dispatched as the frame does, onto a fresh record of mine
// (the full record of the tests' fixtures, entered against the content's
// tables). Whatever the reply: my record stays mine, its lists within the
// cap, its balances within 0 and 2^31 - 1.
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ContentTables.h"
#include "FuzzTarget.h"
#include "RequestReplyNames.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/CGameHttp_Account_UpdateAvatar.h"
#include "net/requests/CGameHttp_Server_Enter.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/wire/CWireReader.h"

namespace {

constexpr int64_t kFuzzUid = 4294967297LL;

struct SReplyCase {
  const char* name;
  // The shared request, set up as a send of it would be.
  std::function<CGameHttpBase*()> request;
};

const std::vector<SReplyCase>& Cases() {
  static const std::vector<SReplyCase> cases = {
      {"update_avatar",
       [] {
         auto* request = CGameHttp_Account_UpdateAvatar::GetSharedInstance();
         request->SetAvatarUrl("https://avatars.zorvo.test/a.png");
         return request;
       }},
  };
  return cases;
}

std::string FixtureRecord() {
  std::ifstream in(std::string(ZORVO_RECORD_FIXTURES) + "/server_enter_record.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Deliver(CGameHttpBase* request, CWireReader::JsonPtr reply) {
  request->StoreReply(0, "", std::move(reply), "");
  request->Dispatch();
  request->ClearCache();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::FuzzCheck(Cases().size() == fuzz::kRequestReplyCount, "the cases and their names differ");
  for (size_t i = 0; i < Cases().size(); ++i) {
    fuzz::FuzzCheck(std::string(Cases()[i].name) == fuzz::kRequestReplyNames[i], "the cases and their names differ");
  }
  SetRecordTables(&fuzz::ContentTables());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::CAllocationLimit limit(16u << 20);
  static const std::string record = FixtureRecord();
  CWireReader::JsonPtr reply = CWireReader::Parse(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (!reply) return 0;
  CWebSaveSystem store;
  store.Init();
  g_AccountInfo.m_nUid = kFuzzUid;
  CGameHttp_Server_Enter* enter = CGameHttp_Server_Enter::GetSharedInstance();
  enter->SetUid(kFuzzUid);
  Deliver(enter, CWireReader::Parse(record));
  SWebSavePlayerData* mine = store.GetMyOnlinePlayerDataPtr();
  fuzz::FuzzCheck(mine != nullptr, "the fixture's record did not enter");

  const SReplyCase& picked = Cases()[data[0] % Cases().size()];
  Deliver(picked.request(), std::move(reply));

  mine = store.GetMyOnlinePlayerDataPtr();
  fuzz::FuzzCheck(mine != nullptr && mine->m_Role.m_nUid == kFuzzUid, "my record is gone or another's");
  const size_t cap = CPlayerRecordReader::kMaxListEntries;
  fuzz::FuzzCheck(mine->m_Guns.size() <= cap && mine->m_Armor.size() <= cap && mine->m_Props.size() <= cap &&
                      mine->m_Units.size() <= cap,
                  "a list past the cap");
  fuzz::FuzzCheck(mine->m_Role.GetCoins() >= 0 && mine->m_Role.GetCredits() >= 0 && mine->m_Role.GetPop() >= 0,
                  "a balance below 0");
  return 0;
}
