// The start-up requests against the real server: game information, device
// registration and the update list under their bases, the account record
// they fill, the refusals of a client too old, and the tools-made update
// package fetched with resume, checked and unpacked as the game does.
#include <curl/curl.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameServerBed.h"
#include "TestClientInfo.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "net/http/IGameClientInfo.h"
#include "net/http/UpdatePackage.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/CGameHttp_Server_GameInfo.h"
#include "net/requests/CGameHttp_Update_List.h"
#include "net/requests/CGameServerRequests.h"
#include "net/wire/ApiNames.h"
#include "net/wire/CWireCodec.h"
#include "server/handlers/account/CCredentials.h"
#include "server/store/CAccountStore.h"
#include "server/store/CStore.h"
#include "GameSystem/src/system/queries/LevelDataVersion.h"
#include "VoEngine/src/core/VoStream.h"

// Named, not anonymous: the unity build joins this folder's files.
namespace boot_test {

namespace Boot = ApiNames::Bootstrap;
using cocos2d::CCArray;
using cocos2d::CCDictionary;

// The package that brings level data 2. The name is used for the file on disk, the end of its
// address and the name in the update list.
constexpr const char* kPackage = "lvl_2.zip";

// A resource file's bytes as the engine reads them (unscrambled).
std::string ReadResource(const std::string& path) {
  // A file that cannot be loaded gives an empty string, as an empty file would. The bytes are
  // copied with their length, so zero bytes inside survive.
  Engine::CStream stream;
  if (!stream.LoadFromFile(path.c_str())) return std::string();
  return std::string(reinterpret_cast<const char*>(stream.GetCurrentPointer()), stream.GetSize());
}

// The raw bytes on disk, with none of the engine's decoding. A missing file gives an empty string,
// so a caller that depends on the content must check the size.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string Text(CCDictionary* dictionary, const char* key) {
  auto* text = dynamic_cast<cocos2d::CCString*>(dictionary->objectForKey(key));
  return text ? text->getCString() : "<none>";
}

// One plain HTTP exchange for the file route.
struct SFetched {
  // Status 0 and length -1 remain when the transfer fails, so the expectations on them fail by
  // themselves.
  long status = 0;
  curl_off_t length = -1;
  std::string body;
};

// libcurl hands over the body in pieces that are not zero-terminated, so they are appended by
// length. It takes a return value other than the number of bytes passed in as an error and stops
// the transfer.
size_t KeepBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// With head set, curl sends a HEAD request and reads no body. A range such as "150-" asks for the
// bytes from offset 150 to the end; null asks for the whole file.
SFetched Fetch(const std::string& url, bool head, const char* range = nullptr) {
  SFetched fetched;
  CURL* curl = curl_easy_init();
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_NOBODY, head ? 1L : 0L);
  if (range) curl_easy_setopt(curl, CURLOPT_RANGE, range);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &KeepBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
  if (curl_easy_perform(curl) == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &fetched.length);
  }
  curl_easy_cleanup(curl);
  return fetched;
}

// The client side lives in globals and shared requests, so a test starts clean only because
// TearDown empties them.
class BootstrapTest : public GameServerBed {
 protected:
  // The built content: its "server.json" and the tools-made packages.
  void SetUp() override {
    StartServer(ZORVO_CONTENT_DIR);
    // The configuration keeps a pointer to m_Info, so a test can change the client's version or
    // level between two requests.
    CGameHttpConfig::Shared().SetClientInfo(&m_Info);
  }
  void TearDown() override {
    // The server goes down first, and then the pointer to m_Info is withdrawn before m_Info is
    // destroyed. The zones and invite values are global and would otherwise still be there in the
    // next test.
    GameServerBed::TearDown();
    CGameHttpConfig::Shared().SetClientInfo(nullptr);
    g_AccountInfo.m_pZoneList->removeAllObjects();
    g_AccountInfo.m_nInviteCodeOpen = 0;
    g_AccountInfo.m_nInviteRewardId = 0;
    ClearAllHttpRequestCaches();
  }

  // An account of that uid with the token, as a login leaves it.
  void LogIn(int64_t uid, const std::string& token) {
    // The store gets only the digest of the token, while the client keeps the token itself. Both
    // have to come from the same text for the server to accept the client's signed requests.
    CAccountStore::SAccount account;
    account.uid = uid;
    account.userName = "guest_" + std::to_string(uid);
    account.deviceId = "device-1";
    account.tokenDigest = CCredentials::TokenDigest(token);
    CAccountStore(Server().Store().Connection()).Insert(account, 1);
    g_AccountInfo.m_nUid = uid;
    g_AccountInfo.m_strLoginToken = token;
  }

  // The API base from the game information, as every start begins.
  static void GetApiBase() {
    // The requests that follow are sent under the base this reply brings, so it must come first. A
    // failed ASSERT leaves only this helper; the test goes on.
    CGameHttp_Server_GameInfo* info = CGameHttp_Server_GameInfo::GetSharedInstance();
    info->SetGameType(1001);
    ASSERT_TRUE(SendAndDeliver(info));
    ASSERT_EQ(info->GetCode(), ApiNames::kCodeOk) << info->GetMsg();
  }

  // The game version is read from the client information at the time of the call, so a test that
  // wants another version must set m_Info before calling this.
  static CGameHttp_Device_Init* FilledDeviceInit() {
    CGameHttp_Device_Init* init = CGameHttp_Device_Init::GetSharedInstance();
    init->SetPlat("1");
    init->SetChannelId("channel-7");
    init->SetBid("org.zorvo.game");
    init->SetAppKey("app-key-3");
    init->SetDeviceUniqueId("device-1");
    init->SetDeviceType("pc");
    init->SetGameVersion(CGameHttpConfig::Shared().GetClientInfo()->GetGameVersion());
    init->SetGameLvl(1);
    init->SetAreaId(1);
    init->SetResVersion("1");
    return init;
  }

  // -1 means the query gave no row, which keeps it apart from a count of 0.
  int64_t Count(const std::string& sql) {
    CStatement& query = Server().Store().Connection().Query(sql);
    return query.Step() ? query.Int(0) : -1;
  }

  // Inside the same content folder the server was started with, so a test can compare the served
  // bytes with the file itself.
  std::string PackagePath() const { return std::string(ZORVO_CONTENT_DIR) + "/updates/" + kPackage; }

  // Tests change its version and level to play an older or an updated client.
  CTestClientInfo m_Info;
};

TEST_F(BootstrapTest, StartUpRequestsReachTheServerInOrderAndFillTheAccountRecord) {
  // Both uids break when cut to 32 bits: 4294967297 is 2^32 + 1 and would become 1, and 2147483649
  // is 2^31 + 1 and would turn negative.
  for (int64_t uid : {4294967297LL, 2147483649LL}) {
    SCOPED_TRACE(uid);
    // The second round must begin like a fresh start, without the first round's account and API
    // base. The log lines expected below carry uid=0 for the requests made before the login.
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_AccountInfo.m_strApiBaseUrl.clear();
    GetApiBase();
    EXPECT_EQ(g_AccountInfo.m_strApiBaseUrl, BaseUrl() + CRequestPipeline::kApiBase);

    CGameHttp_Device_Init* init = FilledDeviceInit();
    ASSERT_TRUE(SendAndDeliver(init));
    ASSERT_EQ(init->GetCode(), ApiNames::kCodeOk) << init->GetMsg();
    // Still two in the second round, although nothing empties the list between rounds: a new reply
    // replaces the zones and does not add to them.
    ASSERT_EQ(g_AccountInfo.m_pZoneList->count(), 2u);
    // The zone fields are compared as text, because they arrive in the dictionary as strings,
    // flags included.
    struct {
      int id;
      const char* name;
      const char* top;
      const char* status;
      const char* fresh;
    } const zones[] = {{1, "Zorvo 1", "1", "1", "0"}, {2, "Zorvo 2", "0", "0", "1"}};
    for (unsigned int i = 0; i < 2; ++i) {
      auto* zone = dynamic_cast<CCDictionary*>(g_AccountInfo.m_pZoneList->objectAtIndex(i));
      ASSERT_NE(zone, nullptr);
      EXPECT_EQ(Text(zone, Boot::kZoneId), std::to_string(zones[i].id));
      EXPECT_EQ(Text(zone, Boot::kZoneName), zones[i].name);
      EXPECT_EQ(Text(zone, Boot::kGameServerUrl), ZoneUrl(zones[i].id));
      EXPECT_EQ(Text(zone, Boot::kRoomServerUrl), "");
      EXPECT_EQ(Text(zone, Boot::kTop), zones[i].top);
      EXPECT_EQ(Text(zone, Boot::kStatus), zones[i].status);
      EXPECT_EQ(Text(zone, Boot::kNew), zones[i].fresh);
    }
    EXPECT_EQ(g_AccountInfo.m_nInviteCodeOpen, 1);
    EXPECT_EQ(g_AccountInfo.m_nInviteRewardId, 100070);
    std::string url;
    EXPECT_TRUE(CGameServerRequests().GetClientDownloadUrl(&url));
    EXPECT_EQ(url, Server().Config().bootstrap.clientDownUrl);
    // Both rounds register the same device, so a count of 1 in the second round shows that the row
    // is reused and not added again.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM device WHERE device_id = 'device-1' AND channel_id = 'channel-7' "
                    "AND game_version = '1.0.2'"),
              1);

    LogIn(uid, "token-" + std::to_string(uid));
    CGameHttp_Update_List* list = CGameHttp_Update_List::GetSharedInstance();
    list->SetDeviceUniqueId("device-1");
    ASSERT_TRUE(SendAndDeliver(list));
    ASSERT_EQ(list->GetCode(), ApiNames::kCodeOk) << list->GetMsg();
    ASSERT_NE(list->GetLvlUpdateList(), nullptr);
    EXPECT_EQ(list->GetLvlUpdateList()->count(), 1u);
    // No resource update is offered, yet the list exists and is empty. A refused request leaves a
    // null list instead.
    ASSERT_NE(list->GetResUpdateList(), nullptr);
    EXPECT_EQ(list->GetResUpdateList()->count(), 0u);

    // Each under its base, in order; the update list signed for the account.
    const std::string log = Log();
    // Each search starts where the one before it matched, so the three lines must stand in this
    // order. If one is missing, its npos makes the later searches fail as well. In the second
    // round the first two may match lines of the first; the last names this round's uid.
    const size_t gameInfo = log.find("/api/v1/server/game_info uid=0 code=0");
    const size_t device = log.find("/a/api/v1/device/init uid=0 code=0", gameInfo);
    const size_t update = log.find("/a/api/v1/update/list uid=" + std::to_string(uid) + " code=0", device);
    EXPECT_NE(gameInfo, std::string::npos) << log;
    EXPECT_NE(device, std::string::npos) << log;
    EXPECT_NE(update, std::string::npos) << log;
  }
}

TEST_F(BootstrapTest, AClientTooOldIsRefusedWithTheDownloadAddressKept) {
  // Set before the first request, because the version is read when a request is filled or sent.
  m_Info.version = "0.9.9";
  const std::string download = Server().Config().bootstrap.clientDownUrl;
  // A match at position 0 means the address starts with that text.
  ASSERT_EQ(download.rfind("https://", 0), 0u);
  GetApiBase();

  CGameHttp_Device_Init* init = FilledDeviceInit();
  ASSERT_TRUE(SendAndDeliver(init));
  // The refusal still carries the download address, and the client must keep it while taking
  // nothing else from the reply.
  EXPECT_EQ(init->GetCode(), ApiNames::kCodeRefused2001);
  std::string url;
  EXPECT_TRUE(CGameServerRequests().GetClientDownloadUrl(&url));
  EXPECT_EQ(url, download);
  // Refused: no zones taken, no device remembered.
  EXPECT_EQ(g_AccountInfo.m_pZoneList->count(), 0u);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM device"), 0);

  // The account is put in place so that the update list is refused for the client's version and
  // not for a missing login.
  LogIn(4294967297LL, "token-old");
  CGameHttp_Update_List* list = CGameHttp_Update_List::GetSharedInstance();
  list->SetDeviceUniqueId("device-1");
  ASSERT_TRUE(SendAndDeliver(list));
  EXPECT_EQ(list->GetCode(), ApiNames::kCodeClientOutdated);
  EXPECT_EQ(list->GetClientDownUrl(), download);
  EXPECT_EQ(list->GetLvlUpdateList(), nullptr);

  // A new client's list forgets the address.
  m_Info.version = "1.0";
  // The same request object is sent again, so its download address still holds the value of the
  // refusal until the good reply clears it.
  ASSERT_TRUE(SendAndDeliver(list));
  EXPECT_EQ(list->GetCode(), ApiNames::kCodeOk);
  EXPECT_EQ(list->GetClientDownUrl(), "");
}

TEST_F(BootstrapTest, TheToolsMadePackageIsListedFetchedWithResumeCheckedAndUnpacked) {
  const std::string served = ReadFile(PackagePath());
  // A missing file would read as empty and fail here. The lower limit also makes sure that the 100
  // bytes kept below are only a part of the package.
  ASSERT_GT(served.size(), 200u) << PackagePath();
  GetApiBase();
  LogIn(4294967297LL, "token-package");
  CGameHttp_Update_List* list = CGameHttp_Update_List::GetSharedInstance();
  list->SetDeviceUniqueId("device-1");
  ASSERT_TRUE(SendAndDeliver(list));
  ASSERT_EQ(list->GetCode(), ApiNames::kCodeOk);
  ASSERT_EQ(list->GetLvlUpdateList()->count(), 1u);
  auto* entry = dynamic_cast<CCDictionary*>(list->GetLvlUpdateList()->objectAtIndex(0));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(Text(entry, Boot::kName), kPackage);
  EXPECT_EQ(Text(entry, Boot::kUrl), BaseUrl() + "/a/files/" + kPackage);
  // Digest and size are computed from the file on disk, so the listed values must describe exactly
  // the bytes that are served.
  EXPECT_EQ(Text(entry, Boot::kMd5), CWireCodec::Md5Hex(served));
  EXPECT_EQ(Text(entry, Boot::kSize), std::to_string(served.size()));
  EXPECT_EQ(list->GetLvlDownloadSize(), static_cast<int64_t>(served.size()));
  // The unzip size is the sum of the two source files in the package, not the size of the zip.
  EXPECT_EQ(list->GetLvlUnzipSize(), static_cast<int64_t>(ReadFile(ZORVO_CONTENT_SOURCE_DIR "/updates/lvl_2/version").size() +
                                                          ReadFile(ZORVO_CONTENT_SOURCE_DIR "/updates/lvl_2/LevelUpdate.txt").size()));

  // A client at that level is offered nothing more.
  m_Info.level = 2;
  // The offer depends on the level the client reports: at 2 the list is empty, and back at 1 the
  // package is offered again.
  ASSERT_TRUE(SendAndDeliver(list));
  EXPECT_EQ(list->GetLvlUpdateList()->count(), 0u);
  m_Info.level = 1;
  ASSERT_TRUE(SendAndDeliver(list));
  // Fetched anew, since the later replies replaced the list that the earlier entry belonged to.
  entry = dynamic_cast<CCDictionary*>(list->GetLvlUpdateList()->objectAtIndex(0));
  ASSERT_NE(entry, nullptr);

  // An earlier run left the first 100 bytes.
  TempFolder folder("boot-update");
  const std::string partial = folder / kPackage;
  // The temporary stream closes at the end of this statement, so the 100 bytes are on disk before
  // the download opens the file.
  std::ofstream(partial, std::ios::binary) << served.substr(0, 100);
  struct SProgress {
    // -1 marks that no progress has been reported yet, so the first report can be told from the
    // later ones.
    int64_t firstDone = -1;
    int64_t lastDone = 0;
    int64_t total = 0;
  } progress;
  // It captures nothing, so it can be passed as a plain function pointer; its state comes in
  // through the context.
  auto record = [](void* context, int64_t total, int64_t done) {
    auto* seen = static_cast<SProgress*>(context);
    if (seen->firstDone < 0) seen->firstDone = done;
    seen->lastDone = done;
    seen->total = total;
  };
  // Returns 1 on success. Progress is counted from the start of the file, so the first report is
  // already above 100 and the last is the full size, not the size less 100.
  ASSERT_EQ(DownloadFile(&progress, Text(entry, Boot::kUrl).c_str(), partial.c_str(), record), 1);
  EXPECT_GT(progress.firstDone, 100);
  EXPECT_EQ(progress.lastDone, static_cast<int64_t>(served.size()));
  // Comparing all bytes shows that the rest was joined to the existing part at the right place.
  EXPECT_EQ(ReadFile(partial), served);
  // The check must come before unpacking, because UnzipAll removes the package once it has
  // succeeded.
  EXPECT_EQ(ComputeFileMD5(nullptr, partial.c_str(), Text(entry, Boot::kMd5).c_str(), 61440, nullptr), 1);
  const std::string root = folder / "root";
  std::filesystem::create_directories(root);
  ASSERT_EQ(UnzipAll(nullptr, partial.c_str(), root.c_str(), 20, nullptr), 1);
  EXPECT_FALSE(std::filesystem::exists(partial));
  // The unpacked files are resource files: the game reads them as it reads
  // its own, and the new level-data version with them.
  EXPECT_EQ(ReadResource(root + "/version"), ReadFile(ZORVO_CONTENT_SOURCE_DIR "/updates/lvl_2/version"));
  EXPECT_EQ(ReadResource(root + "/LevelUpdate.txt"), ReadFile(ZORVO_CONTENT_SOURCE_DIR "/updates/lvl_2/LevelUpdate.txt"));
  // The unpacked version file reads as 2, the level at which the server above offered nothing
  // more.
  EXPECT_EQ(ReadVersionFileInt((root + "/version").c_str()), 2);
}

TEST_F(BootstrapTest, TheFileRouteAnswersHeadRangesAndUnknownNames) {
  const std::string served = ReadFile(PackagePath());
  const std::string files = BaseUrl() + "/a/files/";
  // HEAD must announce the full length and send no body.
  SFetched head = Fetch(files + kPackage, true);
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.length, static_cast<curl_off_t>(served.size()));
  EXPECT_TRUE(head.body.empty());
  SFetched whole = Fetch(files + kPackage, false);
  EXPECT_EQ(whole.status, 200);
  EXPECT_EQ(whole.body, served);
  // The reply to a range is 206 with the bytes from offset 150 on, the kind of answer a resumed
  // download builds on.
  SFetched rest = Fetch(files + kPackage, false, "150-");
  EXPECT_EQ(rest.status, 206);
  EXPECT_EQ(rest.body, served.substr(150));
  // Names that must not lead to a file: one that does not exist, the server's own settings, and
  // paths out of or back into the updates folder. %2F is a slash, %2E a dot and %00 a zero byte.
  // The empty name asks for the folder itself.
  for (const char* name : {"lvl_9.zip", "server.json", "..%2Fserver.json", "%2E%2E/server.json", "lvl_2.zip%00",
                           "updates/lvl_2.zip", ""}) {
    SCOPED_TRACE(name);
    // GET and HEAD must agree, so that HEAD does not reveal a file that GET denies.
    EXPECT_EQ(Fetch(files + name, false).status, 404);
    EXPECT_EQ(Fetch(files + name, true).status, 404);
  }
  // File requests are logged with their HTTP status, where the API lines carry a reply code, and
  // with uid=0.
  EXPECT_NE(Log().find("/a/files/lvl_2.zip uid=0 status=206"), std::string::npos) << Log();
}

}  // namespace boot_test
