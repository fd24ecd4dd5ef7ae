// The start-up requests against scripted replies: the fields each sends,
// and what each keeps of a hostile reply (addresses that are not http or
// https, update entries that name paths, sizes that do not add up).
#include "cocos2d/core/CCArray.h"
#include "net/http/IGameClientInfo.h"
#include "net/requests/CGameHttp_Device_Init.h"
#include "net/requests/CGameHttp_Server_GameInfo.h"
#include "net/requests/CGameHttp_Update_List.h"
#include "net/requests/CGameServerRequests.h"
#include "tests/net_http/HttpTestBed.h"

namespace http_test {
namespace {

// Scripted client details, each value different, so that a field filled from the wrong getter
// shows up in the sent JSON.
class CScriptedClientInfo : public IGameClientInfo {
 public:
  std::string GetPlatformId() override { return "1"; }
  std::string GetChannelId() override { return "chan"; }
  std::string GetAppKey() override { return "key"; }
  std::string GetGameVersion() override { return "1.2.3"; }
  std::string GetGameBuild() override { return "77"; }
  int32_t GetLevelDataVersion() override { return 4; }
  std::string GetResourceVersion() override { return "r9"; }
};

class BootstrapRepliesTest : public HttpTest {
 protected:
  // The base set-up points the shared config at the fixture server first. The config outlives the
  // test while m_Info is a member of it, so TearDown has to take the pointer back.
  void SetUp() override {
    HttpTest::SetUp();
    CGameHttpConfig::Shared().SetClientInfo(&m_Info);
  }
  // The base tear-down comes first: it waits for open transfers, delivers their replies and stops
  // the worker. Emptying the zone list and the caches before that would let a late reply fill them
  // again. The requests are shared instances, so what they keep would otherwise reach the next
  // test.
  void TearDown() override {
    HttpTest::TearDown();
    CGameHttpConfig::Shared().SetClientInfo(nullptr);
    g_AccountInfo.m_pZoneList->removeAllObjects();
    ClearAllHttpRequestCaches();
  }
  // Sends and delivers; the JSON the request sent.
  std::string Exchange(CGameHttpBase* request, const std::string& path, int code,
                       const std::function<void(CWireWriter&)>& extra) {
    // The answer is scripted before the send, because the worker may ask for it at once.
    m_Server.Answer(path, Signed(code, extra));
    // Counting the bodies first tells this request's body from older ones: when nothing new
    // arrived, the result is an empty text and not the body of the exchange before.
    const size_t before = m_Server.Bodies().size();
    EXPECT_TRUE(request->Send());
    EXPECT_TRUE(WaitDone(request));
    DispatchAllHttpResponses();
    const std::vector<std::string> bodies = m_Server.Bodies();
    return bodies.size() > before ? OpenRequest(bodies.back()) : std::string();
  }
  static std::string Field(const std::string& json, const char* key) {
    CWireReader::JsonPtr parsed = CWireReader::Parse(json);
    json_object* value = nullptr;
    if (!parsed || !json_object_object_get_ex(parsed.get(), key, &value)) return "<none>";
    return json_object_get_string(value);
  }

  CScriptedClientInfo m_Info;
};

// Sends the three requests first and compares afterwards, from one table. The setters fill what
// belongs to a request; the rest comes from the client info and the account.
TEST_F(BootstrapRepliesTest, EachRequestSendsItsOwnAndTheCommonFields) {
  CGameHttp_Server_GameInfo* info = CGameHttp_Server_GameInfo::GetSharedInstance();
  info->SetGameType(1001);
  const std::string gameInfo = Exchange(info, "/boot/api/v1/server/game_info", 0, nullptr);
  CGameHttp_Device_Init* device = CGameHttp_Device_Init::GetSharedInstance();
  device->SetDeviceUniqueId("dev-9");
  device->SetGameLvl(4);
  device->SetAreaId(1);
  // Set to an empty text on purpose: the table expects the field to be sent as "", not left out.
  device->SetResVersion("");
  const std::string deviceInit = Exchange(device, "/api-base/api/v1/device/init", 0, nullptr);
  CGameHttp_Update_List* list = CGameHttp_Update_List::GetSharedInstance();
  list->SetDeviceUniqueId("dev-9");
  const std::string update = Exchange(list, "/api-base/api/v1/update/list", 0, nullptr);

  struct {
    const std::string* json;
    const char* key;
    const char* value;
  } const cases[] = {
      {&gameInfo, "game_type", "1001"},      {&gameInfo, "plat", "1"},          {&gameInfo, "channel_id", "chan"},
      {&gameInfo, "app_key", "key"},         {&gameInfo, "game_version", "1.2.3"}, {&gameInfo, "game_lvl", "4"},
      {&gameInfo, "game_build", "77"},       {&gameInfo, "res_version", "r9"},  {&deviceInit, "device_unique_id", "dev-9"},
      {&deviceInit, "game_lvl", "4"},        {&deviceInit, "area_id", "1"},     {&deviceInit, "res_version", ""},
      {&deviceInit, "plat", "<none>"},       {&update, "device_unique_id", "dev-9"}, {&update, "plat", "1"},
      {&update, "game_version", "1.2.3"},    {&update, "game_lvl", "4"},        {&update, "game_build", "77"},
      {&update, "res_version", "r9"},        {&update, "app_key", "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(Field(*c.json, c.key), c.value) << c.key << " in " << *c.json;
  // The uid and the token are those PointClientAt put in the account. The time changes from run to
  // run, so just its presence is checked.
  for (const std::string* json : {&gameInfo, &deviceInit, &update}) {
    EXPECT_EQ(Field(*json, "uid"), "9000000001");
    EXPECT_EQ(Field(*json, "login_token"), kToken);
    EXPECT_NE(Field(*json, "client_time"), "<none>");
  }

  // Without the shell's client info: empty texts and level-data version 1.
  CGameHttpConfig::Shared().SetClientInfo(nullptr);
  // The same shared request as above now sends "1" where it sent "4", so the client info is asked
  // at each send and not remembered.
  const std::string bare = Exchange(info, "/boot/api/v1/server/game_info", 0, nullptr);
  EXPECT_EQ(Field(bare, "game_lvl"), "1");
  EXPECT_EQ(Field(bare, "game_version"), "");
}

TEST_F(BootstrapRepliesTest, AddressesThatAreNotHttpAreRefused) {
  // Kept because an accepted "http_api_adr" replaces this global, and the device and update
  // requests below are routed by it. Unless it is put back, they would go to api.example and not
  // to the fixture server. The game info request itself goes by the bootstrap address and is not
  // affected.
  const std::string base = g_AccountInfo.m_strApiBaseUrl;
  CGameHttp_Server_GameInfo* info = CGameHttp_Server_GameInfo::GetSharedInstance();
  Exchange(info, "/boot/api/v1/server/game_info", 0, [](CWireWriter& reply) { reply.Set("http_api_adr", "file:///etc"); });
  EXPECT_EQ(g_AccountInfo.m_strApiBaseUrl, base);
  Exchange(info, "/boot/api/v1/server/game_info", 0,
           [](CWireWriter& reply) { reply.Set("http_api_adr", "https://api.example/a"); });
  EXPECT_EQ(g_AccountInfo.m_strApiBaseUrl, "https://api.example/a");
  g_AccountInfo.m_strApiBaseUrl = base;

  CGameHttp_Device_Init* device = CGameHttp_Device_Init::GetSharedInstance();
  CGameServerRequests requests;
  std::string url;
  // Two foreign schemes, an address with a space in it and one without a host. They run before the
  // good address, so that no accepted one is there yet to be returned.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/x y", "http://"}) {
    SCOPED_TRACE(refused);
    Exchange(device, "/api-base/api/v1/device/init", 2001,
             [refused](CWireWriter& reply) { reply.Set("client_down_url", refused); });
    // Refusing the address does not refuse the reply: the code stays 2001 and does not turn into
    // the -1 of a failed request.
    EXPECT_EQ(device->GetCode(), 2001);
    EXPECT_FALSE(requests.GetClientDownloadUrl(&url));
  }
  Exchange(device, "/api-base/api/v1/device/init", 2001,
           [](CWireWriter& reply) { reply.Set("client_down_url", "https://a.example/new"); });
  ASSERT_TRUE(requests.GetClientDownloadUrl(&url));
  EXPECT_EQ(url, "https://a.example/new");

  CGameHttp_Update_List* list = CGameHttp_Update_List::GetSharedInstance();
  // The same rule for the update list: the code is kept and the address reads as an empty text.
  Exchange(list, "/api-base/api/v1/update/list", 1002,
           [](CWireWriter& reply) { reply.Set("client_down_url", "file:///etc/passwd"); });
  EXPECT_EQ(list->GetCode(), 1002);
  EXPECT_EQ(list->GetClientDownUrl(), "");
}

// Seven elements go in and three are counted. The sums show that a refused entry adds no size and
// that odd sizes in accepted entries do no harm to the total.
TEST_F(BootstrapRepliesTest, UpdateEntriesThatNamePathsAreLeftOutOfTheListsAndSums) {
  // Builds one entry with a fixed, well-formed md5, so that the address, the name and the sizes
  // alone decide what happens to it.
  auto entry = [](const char* url, const char* name, const char* size, const char* unzip) {
    CWireWriter item;
    item.Set("url", url).Set("name", name).Set("md5", "0123456789abcdef0123456789abcdef").Set("size", size);
    item.Set("unzip_size", unzip);
    return item;
  };
  CGameHttp_Update_List* list = CGameHttp_Update_List::GetSharedInstance();
  // Null means that no reply has been read yet; after a reply, a list that was missing from it is
  // an empty array instead. This relies on the caches having been cleared by the test before.
  EXPECT_EQ(list->GetLvlUpdateList(), nullptr);
  Exchange(list, "/api-base/api/v1/update/list", 0, [&entry](CWireWriter& reply) {
    CWireWriter level = CWireWriter::Array();
    level.AppendValue(entry("http://h/lvl_2.zip", "lvl_2.zip", "100", "300"));
    // Refused for its name, like the next one; the third is refused for its address. Each carries
    // 1000, so one that slipped through would raise the count and turn the download sum of 100
    // into at least 1100.
    level.AppendValue(entry("http://h/x", "../../evil.zip", "1000", "1000"));
    level.AppendValue(entry("http://h/x", "dir/evil.zip", "1000", "1000"));
    level.AppendValue(entry("file:///etc/passwd", "ok.zip", "1000", "1000"));
    // Accepted, but with sizes at the edges. The -50 counts as nothing, so the download sum stays
    // 100 and does not drop to 50. The unzip sum would be 300 plus the largest 64-bit value, and
    // it stops at INT64_MAX where plain addition would overflow.
    level.AppendValue(entry("https://h/lvl_3.zip", "lvl_3.zip", "-50", "9223372036854775807"));
    level.Append("not an entry");
    // An empty object is kept in the list, unlike the text before it, which is no object at all.
    level.AppendValue(CWireWriter());
    reply.SetValue("lvl_update_list", std::move(level));
  });
  ASSERT_EQ(list->GetCode(), 0);
  ASSERT_NE(list->GetLvlUpdateList(), nullptr);
  EXPECT_EQ(list->GetLvlUpdateList()->count(), 3u);  // two packages and the empty entry
  EXPECT_EQ(list->GetLvlDownloadSize(), 100);
  EXPECT_EQ(list->GetLvlUnzipSize(), INT64_MAX);
  // A missing list reads as empty.
  ASSERT_NE(list->GetResUpdateList(), nullptr);
  EXPECT_EQ(list->GetResUpdateList()->count(), 0u);
  EXPECT_EQ(list->GetResDownloadSize(), 0);
}

}  // namespace
}  // namespace http_test
