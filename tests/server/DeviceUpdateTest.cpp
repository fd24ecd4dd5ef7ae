// Device registration and the update list on the server side: version
// order, the settings they read, the package folder, the refusals' kept
// fields and the device rows.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "net/wire/CWireCodec.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/account/CClientVersion.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/startup/CUpdatePackages.h"
#include "server/http/CReply.h"
#include "server/http/CRequestPipeline.h"
#include "server/support/ApiPaths.h"
#include "server/support/ServerFixture.h"
#include "support/TempFolder.h"

// Named, not anonymous: the unity build joins this folder's files.
namespace device_update_test {

TEST(ClientVersionTest, ComparesPartByPartAsNumbers) {
  // Missing parts count as zero, so "1" is not below "1.0.0", and parts compare as numbers, so
  // "1.10" is above "1.9". A version that does not read ("1.x", "1..0", an empty one, or a part as
  // large as 99999999999) is below the minimum. An empty minimum refuses nobody, not even an empty
  // version.
  struct {
    const char* version;
    const char* minimum;
    bool below;
  } const cases[] = {
      {"1.0", "1.0", false},     {"0.9.9", "1.0", true},  {"1.0.1", "1.0", false}, {"1", "1.0.0", false},
      {"1.0", "1.0.1", true},    {"1.10", "1.9", false},  {"1.9", "1.10", true},   {"", "1.0", true},
      {"1.x", "1.0", true},      {"1..0", "1.0", true},   {"9.9", "", false},      {"", "", false},
      {"99999999999", "1", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CClientVersion::IsBelow(c.version, c.minimum), c.below) << c.version << " against " << c.minimum;
  }
}

TEST(BootstrapSettingsTest, ReadsTheStartUpSettingsAndRefusesUnsafeOnes) {
  // The object is left open on purpose: each use adds its own keys and the closing brace.
  const std::string head = R"({"secret":"zorvo-secret","zones":[{"zone_id":1,"zone_name":"one","status":2,"new":1}])";
  CServerConfig config;
  std::string error;
  ASSERT_TRUE(config.Parse(head + R"(,"min_game_version":"1.2","client_down_url":"https://d.example/c",)"
                                  R"("room_server_url":"127.0.0.1:9000","update_folder":"updates/"})",
                           error))
      << error;
  EXPECT_EQ(config.bootstrap.minGameVersion, "1.2");
  EXPECT_EQ(config.bootstrap.clientDownUrl, "https://d.example/c");
  EXPECT_EQ(config.bootstrap.roomServerUrl, "127.0.0.1:9000");
  EXPECT_EQ(config.bootstrap.updateFolder, "updates/");
  EXPECT_EQ(config.zones[0].status, 2);
  EXPECT_EQ(config.zones[0].isNew, 1);
  // The same config is parsed a second time, so this also shows that a folder read earlier does
  // not outlive settings that no longer name one.
  ASSERT_TRUE(config.Parse(head + "}", error)) << error;
  EXPECT_EQ(config.bootstrap.updateFolder, "");

  // Web addresses are refused for another scheme, a missing host or a blank inside. Folders are
  // refused when they are absolute or climb with "..", also in the middle of the path. The minimum
  // version must be text made of numbers.
  const char* refused[] = {
      R"(,"client_down_url":"file:///etc/passwd"})", R"(,"client_down_url":"ftp://d.example/c"})",
      R"(,"client_down_url":"https://"})",          R"(,"client_down_url":"https://d.example/a b"})",
      R"(,"update_folder":"../elsewhere"})",        R"(,"update_folder":"/etc"})",
      R"(,"update_folder":"a/../../b"})",           R"(,"min_game_version":"1.x"})",
      R"(,"min_game_version":3})",
  };
  for (const char* tail : refused) {
    EXPECT_FALSE(config.Parse(head + tail, error)) << tail;
  }
  // Status 2 was accepted above; 3 is already out of range.
  EXPECT_FALSE(config.Parse(R"({"secret":"zorvo-secret","zones":[{"zone_id":1,"zone_name":"one","status":3}]})", error));
}

std::string FileText(const std::string& path) {
  // Opened as binary so that the md5 and the size are taken over the very bytes of the package.
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A zip package of the entries (name, bytes).
void MakeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  int error = 0;
  // ZIP_TRUNCATE drops what an existing file held, which lets a test replace a package under the
  // same name.
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  // A failed ASSERT leaves this function but not the test that called it; the test is marked as
  // failed and runs on.
  ASSERT_NE(archive, nullptr);
  for (const auto& entry : entries) {
    // The last argument 0 leaves the bytes with the caller. libzip reads them when the archive is
    // closed, so the entries must live until zip_close returns.
    zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
    ASSERT_GE(zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
  }
  // The file is written here, not when the entries are added, so a write error shows up as a
  // failed close.
  ASSERT_EQ(zip_close(archive), 0);
}

TEST(UpdatePackagesTest, ListsNewerPackagesFromTheFilesThemselves) {
  TempFolder folder("packages");
  MakeZip(folder / "lvl_3.zip", {{"version", "3 1"}, {"a.txt", std::string(700, 'a')}});
  MakeZip(folder / "lvl_2.zip", {{"version", "2 1"}});
  MakeZip(folder / "res_5.zip", {{"r.txt", "r"}});
  std::ofstream(folder / "lvl_9.zip") << "not a zip";
  std::ofstream(folder / "notes.txt") << "notes";
  // The link points to a good package, so if lvl_7.zip is left out below, it is for being a link
  // and not for its content.
  ASSERT_EQ(symlink((folder / "lvl_2.zip").c_str(), (folder / "lvl_7.zip").c_str()), 0);
  std::string log;
  // The sink writes into the string by reference, so the string is declared first and outlives it.
  CServerLog sink([&log](const std::string& line) { log += line + "\n"; });
  CUpdatePackages packages(folder.path(), sink);

  // Of the four level names on disk, lvl_9.zip is no archive and lvl_7.zip is a link. That leaves
  // versions 2 and 3, in rising order.
  std::vector<CUpdatePackages::SPackage> level = packages.Newer(CUpdatePackages::LEVEL_DATA, 1);
  ASSERT_EQ(level.size(), 2u);
  EXPECT_EQ(level[0].name, "lvl_2.zip");
  EXPECT_EQ(level[1].name, "lvl_3.zip");
  EXPECT_EQ(level[1].version, 3);
  EXPECT_EQ(level[1].md5, CWireCodec::Md5Hex(FileText(folder / "lvl_3.zip")));
  EXPECT_EQ(level[1].size, static_cast<int64_t>(FileText(folder / "lvl_3.zip").size()));
  // The unpacked size is the sum of the entries: 3 bytes of "3 1" and 700 of a.txt.
  EXPECT_EQ(level[1].unzipSize, 703);
  EXPECT_NE(log.find("lvl_9.zip left out"), std::string::npos) << log;
  // The version given is the one the client has, so version 2 itself is not listed again.
  EXPECT_EQ(packages.Newer(CUpdatePackages::LEVEL_DATA, 2).size(), 1u);
  ASSERT_EQ(packages.Newer(CUpdatePackages::RESOURCES, 4).size(), 1u);
  EXPECT_EQ(packages.Newer(CUpdatePackages::RESOURCES, 5).size(), 0u);
  // A broken package is named in the log once, not at every listing.
  EXPECT_EQ(log.find("lvl_9.zip left out"), log.rfind("lvl_9.zip left out")) << log;

  // A package replaced in place is read again.
  MakeZip(folder / "lvl_3.zip", {{"version", "3 2"}});
  // What was remembered of the old lvl_3.zip must not be used: the md5 has to match the new bytes,
  // and the unpacked size falls from 703 to the 3 bytes of "3 2".
  level = packages.Newer(CUpdatePackages::LEVEL_DATA, 2);
  ASSERT_EQ(level.size(), 1u);
  EXPECT_EQ(level[0].md5, CWireCodec::Md5Hex(FileText(folder / "lvl_3.zip")));
  EXPECT_EQ(level[0].unzipSize, 3);

  // A name is served when it has exactly the form of a package name and stands for a regular
  // package. Another case, a path in front, a slash behind, no digits or ten digits are refused,
  // and so are the link and a file of another kind, although both are in the folder.
  struct {
    const char* name;
    bool served;
  } const names[] = {{"lvl_2.zip", true},  {"res_5.zip", true},        {"lvl_7.zip", false},
                     {"notes.txt", false}, {"../lvl_2.zip", false},    {"lvl_2.zip/", false},
                     {"LVL_2.zip", false}, {"lvl_1234567890.zip", false}, {"lvl_.zip", false}, {"", false}};
  for (const auto& c : names) {
    EXPECT_EQ(!packages.PathOf(c.name).empty(), c.served) << c.name;
  }
  // Without a folder the list is empty, even for a client at version 0.
  EXPECT_TRUE(CUpdatePackages("", sink).Newer(CUpdatePackages::LEVEL_DATA, 0).empty());
}

// Refusals keep what their handler set; errors carry nothing.
class RefusalFieldsTest : public ServerFixture {};

TEST_F(RefusalFieldsTest, RefusalsKeepTheirFieldsAndErrorsDropThem) {
  CHandlerTable table;
  // Both sides of the border at 1000: 2001, 1002 and 5008 are refusals, 3 and 1 are errors.
  for (int code : {2001, 1002, 5008, 3, 1}) {
    CHandlerTable::SEntry entry;
    // The requests below carry an empty object without uid or token, so the handler must be
    // reachable without an account.
    entry.needsAccount = false;
    // The code is captured by value, because the handler runs long after this loop has ended.
    entry.handler = [code](SRequestContext& request) {
      request.reply.Set("client_down_url", "https://d.example/c");
      return code;
    };
    table.Add("test/code" + std::to_string(code), entry);
  }
  CServerLog log([](const std::string&) {});
  // The pipeline is called directly with a table of its own, and borrows just the settings and the
  // store of the running server.
  CRequestPipeline pipeline(Server().Config(), table, Server().Store(), log);
  for (int code : {2001, 1002, 5008, 3, 1}) {
    SCOPED_TRACE(code);
    SHttpRequest request;
    request.method = "POST";
    request.path = ZonePath("test/code" + std::to_string(code));
    request.body = CWireCodec::Encode("{}", Server().Config().secret);
    SHttpAnswer answer = pipeline.Handle(request);
    ASSERT_EQ(answer.code, code);
    std::string json;
    ASSERT_EQ(CWireCodec::Decode(answer.body, Server().Config().secret, json), CWireCodec::OK);
    // The handler set the address for every code, so its absence below 1000 shows that the
    // pipeline dropped it.
    EXPECT_EQ(json.find("https://d.example/c") != std::string::npos, code >= 1000) << json;
  }
}

class DeviceInitTest : public ServerFixture {};

TEST_F(DeviceInitTest, ADeviceIsRememberedOnceAndBadOnesStoreNothing) {
  const std::string path = ApiPath("device/init");
  CServerClient::SReply first = Client().Call(path, R"({"device_unique_id":"d1","game_version":"1.0","plat":"1"})");
  ASSERT_EQ(first.code, 0) << first.json;
  const std::string once = Rows();
  EXPECT_NE(once.find("d1|1|"), std::string::npos) << once;
  EXPECT_EQ(Client().Call(path, R"({"device_unique_id":"d1","game_version":"1.0","plat":"1"})").code, 0);
  // The two long values have 129 and 65 characters. A request without a version is answered like
  // one from a client that is too old, with 2001.
  struct {
    const char* name;
    std::string json;
    int code;
  } const cases[] = {
      {"no device", R"({"game_version":"1.0"})", 5008},
      {"long device", R"({"game_version":"1.0","device_unique_id":")" + std::string(129, 'd') + "\"}", 5008},
      {"long channel", R"({"game_version":"1.0","device_unique_id":"d2","channel_id":")" + std::string(65, 'c') + "\"}",
       5008},
      {"old client", R"({"game_version":"0.9","device_unique_id":"d3"})", 2001},
      {"no version", R"({"device_unique_id":"d4"})", 2001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken anew for each case, so a row stored by one bad request is blamed on that request.
    const std::string before = Rows();
    CServerClient::SReply reply = Client().Call(path, c.json);
    EXPECT_EQ(reply.code, c.code);
    // The download address goes with the refusal for an old client and with none of the others.
    EXPECT_EQ(reply.fields.count("client_down_url"), c.code == 2001 ? 1u : 0u);
    EXPECT_EQ(Rows(), before);
  }
}

}  // namespace device_update_test
