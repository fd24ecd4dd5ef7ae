// The update layer's runs through the real director: packages written by
// our package writer, served by zorvo-server in this process (or by the
// loopback fixture server where a transfer must stall or be watched), land
// in the resource root of a temporary save folder; the bar's label is read
// as drawn.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/shell/CGameUI_Layer_AutoUpdate.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "support/CHttpFixtureServer.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tests/screens/support/ShellDoubles.h"
#include "tests/screens/support/UpdatePackageFixtures.h"

using namespace cocos2d;

namespace auto_update_layer_test {

using namespace update_fixtures;
namespace fs = std::filesystem;

// Kept outside the fixture because the hook is a free function with no fixture object to reach.
// SetUp sets it back to zero, so each test counts from nothing.
int g_FilesChanged = 0;
void CountFilesChanged() { ++g_FilesChanged; }

// Each test builds list entries with Serve or EntryOf, starts a layer on them with Start, pumps
// frames until the run ends, then looks at the disk, the server log and the lvl_update flag. The
// members are public rather than protected because the fault table reaches them through an
// AutoUpdateLayerTest pointer, which a derived test class could not do with protected ones.
class AutoUpdateLayerTest : public screens_test::ScreensTest {
 public:
  // Order matters: the save folder is set before the root and download paths are read, since both
  // depend on it, and the server's content is written before the server starts on it.
  void SetUp() override {
    ScreensTest::SetUp();
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::setSaveFolder(m_save.path().c_str());
    // Fixed wording for the bar, so a test can compare the drawn label exactly; the resource test
    // waits for "Fetching res_2.zip, 2/3".
    m_kit->texts["GAMEUI_LAYER_UPDATELVL_PROCESS_DOWNLOAD"] = "Fetching %s";
    m_kit->texts["GAMEUI_COVER_UPDATE_PROCESS_DOWNLOAD"] = "Fetching";
    // The platform pointer is global while the double is a member of this fixture, so the old
    // pointer is kept and TearDown puts it back; otherwise it would dangle once the test object is
    // gone.
    m_pKeptPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_Platform;
    MakeServerContent(m_content.path(), ZORVO_SERVER_CONTENT);
    m_Server.Start(m_content.path());
    m_root = GameResFile::getRootResPath();
    m_tmp = GameResFile::getDownloadPath();
    fs::create_directories(m_root + "/Media");
    g_FilesChanged = 0;
    CGameUI_Layer_AutoUpdate::SetFilesChangedHook(&CountFilesChanged);
  }
  // The base goes first, so that whatever it takes down still finds the hook, the server and the
  // platform double in place.
  void TearDown() override {
    ScreensTest::TearDown();
    CGameUI_Layer_AutoUpdate::SetFilesChangedHook(nullptr);
    m_Server.Stop();
    g_GameNeighbours.platform = m_pKeptPlatform;
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::setSaveFolder("");
  }

  std::string FileUrl(const std::string& name) {
    return m_Server.BaseUrl() + CRequestPipeline::kApiBase + "/files/" + name;
  }
  // A package in the server's folder and its list entry.
  CCDictionary* Serve(const std::string& name, const SEntries& entries) {
    const std::string path = m_content / ("updates/" + name);
    WritePackage(path, entries);
    // Digest and sizes come from the bytes read back from disk, so an entry always matches its
    // package at this point. Tests that need a mismatch change the entry or the file afterwards.
    return EntryOf(name, FileUrl(name), ReadFile(path));
  }
  static CCDictionary* EntryOf(const std::string& name, const std::string& url, const std::string& bytes) {
    // A stored package unpacks to less than its own size.
    return ListEntry({{"url", url},
                      {"name", name},
                      {"md5", CWireCodec::Md5Hex(bytes)},
                      {"size", std::to_string(bytes.size())},
                      {"unzip_size", std::to_string(bytes.size())}});
  }
  // The array is autoreleased and retains its entries, so pass it to StartUpdate before pumping
  // further frames.
  static CCArray* List(const std::vector<CCDictionary*>& entries) {
    auto* list = CCArray::create();
    for (CCDictionary* entry : entries) list->addObject(entry);
    return list;
  }

  // A layer on the test scene running the list; its worker running.
  CGameUI_Layer_AutoUpdate* Start(int kind, CCArray* list, long lowSpeedSeconds = 30) {
    // The low speed limit is set before StartUpdate so that it holds for the run from its first
    // transfer. The check is an EXPECT because a gtest ASSERT cannot be used in a function that
    // returns a value.
    CGameUI_Layer_AutoUpdate* layer = CGameUI_Layer_AutoUpdate::create();
    layer->Build(m_menu);
    layer->SetLowSpeedSeconds(lowSpeedSeconds);
    EXPECT_TRUE(layer->StartUpdate(kind, list));
    return layer;
  }
  // Frames until `done` or 30 s.
  bool PumpUntil(const std::function<bool()>& done) {
    // The deadline is in real time while each frame advances the scene by a sixtieth of a second.
    // The short sleep leaves the worker thread time to run. A timeout only returns false, so
    // callers have to check the result.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  int RunToEnd(int kind, CCArray* list) {
    CGameUI_Layer_AutoUpdate* layer = Start(kind, list);
    EXPECT_TRUE(PumpUntil([layer] { return !layer->IsRunning(); }));
    return layer->GetResult();
  }
  // The default of -1 tells a flag that was never written from the 1 of a run under way and the 0
  // of a finished one.
  int LvlUpdate() { return CCUserDefault::sharedUserDefault()->getIntegerForKey("lvl_update", -1); }
  // Since the mark.
  bool ServerSawFiles() { return m_Server.Log().find("/files/", m_nLogMark) != std::string::npos; }

  // Members are destroyed in reverse order, so both folders outlive the server that reads from the
  // second.
  TempFolder m_save{"auto-update"};
  TempFolder m_content{"auto-update-content"};
  InProcessGameServer m_Server;
  shell_test::CShellPlatform m_Platform;
  IGamePlatformBridge* m_pKeptPlatform = nullptr;
  std::string m_root;
  std::string m_tmp;
  // Length of the server log when the current table row began. The log keeps growing across rows,
  // so without the mark a download by an earlier row would count against a later one.
  size_t m_nLogMark = 0;
};

TEST_F(AutoUpdateLayerTest, LevelDataLandsInTheRootAndTheRunEndsWithOne) {
  // The order of writing the packages is free; the order in the list decides. The level 3 package
  // is listed last, so its version file overwrites the other and the root ends at "3 r7".
  CCDictionary* second = Serve("lvl_3.zip", {{"version", "3 r7"}, {"Media/b.txt", std::string(90000, 'b')}});
  CCDictionary* first = Serve("lvl_2.zip", {{"version", "2 r7"}, {"Media/a.txt", "alpha"}});
  // A part of the second from an earlier run.
  WriteFile(m_tmp + "/lvl_3.zip", ReadFile(m_content / "updates/lvl_3.zip").substr(0, 1000));
  CGameUI_Layer_AutoUpdate* layer = Start(1, List({first, second}));
  // Read before any frame is pumped, so StartUpdate itself must have written the flag.
  EXPECT_EQ(LvlUpdate(), 1) << "set as the run starts";
  ASSERT_TRUE(PumpUntil([layer] { return !layer->IsRunning(); }));
  EXPECT_EQ(layer->GetResult(), 1);
  EXPECT_EQ(LvlUpdate(), 0);
  EXPECT_EQ(ReadFile(m_root + "/version"), "3 r7");
  EXPECT_EQ(ReadFile(m_root + "/Media/a.txt"), "alpha");
  EXPECT_EQ(ReadFile(m_root + "/Media/b.txt"), std::string(90000, 'b'));
  EXPECT_FALSE(fs::exists(m_tmp + "/lvl_2.zip"));
  EXPECT_FALSE(fs::exists(m_tmp + "/lvl_3.zip"));
  // Status 206 is a partial answer: the 1000 bytes already on disk were kept and only the rest was
  // sent. A fetch from the start would show 200.
  EXPECT_NE(m_Server.Log().find("/files/lvl_3.zip uid=0 status=206"), std::string::npos) << m_Server.Log();
  // Two packages but one call: the hook fires once for the run, not once per package.
  EXPECT_EQ(g_FilesChanged, 1);
  // PumpUntil stops as soon as the layer reports the end, so the bar is given one more frame
  // before it is checked.
  Frame(1.0 / 60);
  EXPECT_FALSE(layer->GetBarFill()->isVisible()) << "hidden at the end";
}

TEST_F(AutoUpdateLayerTest, APartialPackageIsAskedForFromItsSize) {
  CHttpFixtureServer files;
  const std::string path = m_save / "lvl_4.zip";
  WritePackage(path, {{"Media/c.txt", std::string(5000, 'c')}});
  CHttpFixtureServer::SAnswer answer;
  answer.body = ReadFile(path);
  answer.honourRange = true;
  files.Answer("/lvl_4.zip", answer);
  // The first 777 bytes are offsets 0 to 776, so the request must continue at 777. The entry's md5
  // covers the whole body, so the run succeeds only if the old part and the new one join exactly.
  WriteFile(m_tmp + "/lvl_4.zip", answer.body.substr(0, 777));
  EXPECT_EQ(RunToEnd(1, List({EntryOf("lvl_4.zip", files.Url("/lvl_4.zip"), answer.body)})), 1);
  // The HEAD request comes first and carries no range, hence the empty first element in the list
  // of ranges.
  EXPECT_EQ(files.Requests(), (std::vector<std::string>{"HEAD /lvl_4.zip", "GET /lvl_4.zip"}));
  EXPECT_EQ(files.Ranges(), (std::vector<std::string>{"", "bytes=777-"}));
  EXPECT_EQ(ReadFile(m_root + "/Media/c.txt"), std::string(5000, 'c'));
}

// One package that ends the run, and what must hold after it.
struct SFailingPackage {
  const char* what;
  int result;
  std::function<CCDictionary*(AutoUpdateLayerTest*)> make;
  std::function<void(AutoUpdateLayerTest*)> check;
};

TEST_F(AutoUpdateLayerTest, EachFaultEndsTheRunWithItsCodeAndWritesNothingOutside) {
  const std::string outside = fs::path(m_root).parent_path() / "escape.txt";
  const std::string absolute = m_save / "absolute.txt";
  // A served package listed under another name.
  auto servedAs = [](const char* name) {
    // The file and its address are good and only the listed name is changed, so the name alone can
    // cause the refusal. The name is captured as a pointer, so pass string literals.
    return [name](AutoUpdateLayerTest* t) {
      CCDictionary* entry = t->Serve("lvl_2.zip", {{"Media/a.txt", "a"}});
      entry->setObject(CCString::create(name), "name");
      return entry;
    };
  };
  auto nothingFetched = [](AutoUpdateLayerTest* t) {
    EXPECT_FALSE(t->ServerSawFiles()) << "refused before downloading";
  };
  // Results as the rows use them: 1 for a completed run, 2 for a refused name, 3 for a digest that
  // does not match, 4 for a package that cannot be unpacked. A stalled transfer also gives 2.
  const SFailingPackage cases[] = {
      {"an upper-case md5", 3,
       [](AutoUpdateLayerTest* t) {
         // The digest is right except for its letter case, so result 3 shows that the comparison
         // is case-sensitive.
         CCDictionary* entry = t->Serve("lvl_2.zip", {{"Media/a.txt", "alpha"}});
         std::string md5 = static_cast<CCString*>(entry->objectForKey("md5"))->getCString();
         for (char& c : md5) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
         entry->setObject(CCString::create(md5), "md5");
         return entry;
       },
       [](AutoUpdateLayerTest* t) {
         EXPECT_FALSE(fs::exists(t->m_tmp + "/lvl_2.zip")) << "deleted";
         EXPECT_FALSE(fs::exists(t->m_root + "/Media/a.txt"));
       }},
      {"an entry climbing out", 4,
       [](AutoUpdateLayerTest* t) { return t->Serve("lvl_2.zip", {{"Media/a.txt", "a"}, {"../escape.txt", "x"}}); },
       [outside](AutoUpdateLayerTest* t) {
         EXPECT_FALSE(fs::exists(outside));
         // The good entry comes first in the package and still must not be there: a bad name
         // rejects the package as a whole, unlike the damaged entry below, where the first file
         // stays.
         EXPECT_FALSE(fs::exists(t->m_root + "/Media/a.txt"));
       }},
      {"an absolute entry", 4,
       [absolute](AutoUpdateLayerTest* t) { return t->Serve("lvl_2.zip", {{absolute, "x"}}); },
       [absolute](AutoUpdateLayerTest*) { EXPECT_FALSE(fs::exists(absolute)); }},
      {"a package that is not a zip", 4,
       [](AutoUpdateLayerTest* t) {
         // The md5 is taken from this same text, so the file passes the digest check and fails
         // only on unpacking, with 4 instead of 3.
         WriteFile(t->m_content / "updates/lvl_2.zip", "plain text, not a package");
         return EntryOf("lvl_2.zip", t->FileUrl("lvl_2.zip"), "plain text, not a package");
       },
       [](AutoUpdateLayerTest* t) { EXPECT_FALSE(fs::exists(t->m_tmp + "/lvl_2.zip")); }},
      {"more bytes than unzip_size", 4,
       [](AutoUpdateLayerTest* t) {
         CCDictionary* entry = t->Serve("lvl_2.zip", {{"Media/a.txt", std::string(4000, 'a')}});
         // The content is 4000 bytes, so this limit is too small by exactly one.
         entry->setObject(CCString::create("3999"), "unzip_size");
         return entry;
       },
       [](AutoUpdateLayerTest* t) {
         EXPECT_FALSE(fs::exists(t->m_root + "/Media/a.txt"));
         EXPECT_TRUE(fs::exists(t->m_tmp + "/lvl_2.zip")) << "kept for the next run";
       }},
      {"a damaged second entry", 4,
       [](AutoUpdateLayerTest* t) {
         CCDictionary* entry =
             t->Serve("lvl_2.zip", {{"Media/a.txt", "first entry"}, {"Media/b.txt", std::string(3000, 'z')}});
         const std::string path = t->m_content / "updates/lvl_2.zip";
         DamageEntry(path, std::string(3000, 'z'));
         // The damage changes the file after Serve took its digest. Without a new md5 the run
         // would end with 3 and never reach the unpacking.
         entry->setObject(CCString::create(Md5Of(path)), "md5");
         return entry;
       },
       [](AutoUpdateLayerTest* t) {
         EXPECT_EQ(ReadFile(t->m_root + "/Media/a.txt"), "first entry") << "written before the fault, stays";
         EXPECT_FALSE(fs::exists(t->m_root + "/Media/b.txt"));
       }},
      {"a name with a folder", 2, servedAs("../lvl_2.zip"), nothingFetched},
      {"a name of dots", 2, servedAs(".."), nothingFetched},
      {"an empty object only", 1, [](AutoUpdateLayerTest*) { return CCDictionary::create(); },
       [](AutoUpdateLayerTest* t) { EXPECT_FALSE(t->ServerSawFiles()); }},
  };
  for (const SFailingPackage& row : cases) {
    SCOPED_TRACE(row.what);
    m_nLogMark = m_Server.Log().size();
    CCDictionary* entry = row.make(this);
    EXPECT_EQ(RunToEnd(1, List({entry})), row.result);
    EXPECT_EQ(LvlUpdate(), 0) << "whatever the result";
    row.check(this);
    // The rows share one package name, so files must not carry over: a download kept by one row
    // could be taken for a part of the next row's package. Removing a file that is not there is no
    // error, which suits the rows that leave none.
    fs::remove_all(m_root + "/Media");
    fs::create_directories(m_root + "/Media");
    fs::remove(m_tmp + "/lvl_2.zip");
    fs::remove(m_content / "updates/lvl_2.zip");
  }
}

TEST_F(AutoUpdateLayerTest, AStalledTransferEndsWithTwoWithinTheLowSpeedLimit) {
  CHttpFixtureServer files;
  CHttpFixtureServer::SAnswer answer;
  // Plain filler is enough here, because the transfer never completes and the body is never
  // unpacked.
  answer.body = std::string(200000, 's');
  answer.stallBody = true;
  files.Answer("/lvl_5.zip", answer);
  CGameUI_Layer_AutoUpdate* layer = Start(1, List({EntryOf("lvl_5.zip", files.Url("/lvl_5.zip"), answer.body)}), 1);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil([layer] { return !layer->IsRunning(); }));
  EXPECT_EQ(layer->GetResult(), 2);
  // Twenty seconds is under the 30 second default of Start, so passing shows that the limit of 1
  // given above was the one applied.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // Half of the 200000 byte body arrived before the stall and is still on disk.
  EXPECT_EQ(ReadFile(m_tmp + "/lvl_5.zip").size(), 100000u) << "the part stays for the next run";
}

TEST_F(AutoUpdateLayerTest, ResourceStepTextsCountThePackages) {
  CHttpFixtureServer files;
  std::vector<CCDictionary*> entries;
  for (int i = 1; i <= 3; ++i) {
    const std::string name = "res_" + std::to_string(i) + ".zip";
    WritePackage(m_save / name, {{"Media/r" + std::to_string(i) + ".txt", "r"}});
    CHttpFixtureServer::SAnswer answer;
    answer.body = ReadFile(m_save / name);
    // The second waits, so its download text is drawn.
    if (i == 2) answer.delayMs = 800;
    files.Answer("/" + name, answer);
    entries.push_back(EntryOf(name, files.Url("/" + name), answer.body));
  }
  CGameUI_Layer_AutoUpdate* layer = Start(2, List(entries));
  CCLabelTTF* label = layer->GetBarLabel();
  // Packages are counted from one, so the second of three reads 2/3.
  ASSERT_TRUE(PumpUntil([label] { return std::string(label->getString()) == "Fetching res_2.zip, 2/3"; }))
      << label->getString();
  ASSERT_TRUE(PumpUntil([layer] { return !layer->IsRunning(); }));
  EXPECT_EQ(layer->GetResult(), 1);
  EXPECT_TRUE(fs::exists(m_root + "/Media/r3.txt"));
  // The -1 is the default from LvlUpdate, so the key was never written in this test.
  EXPECT_EQ(LvlUpdate(), -1) << "resource runs leave it alone";
}

TEST_F(AutoUpdateLayerTest, ANewCoverInTheOldOnesPlaceEndsTheRunWithoutTellingIt) {
  CHttpFixtureServer files;
  CHttpFixtureServer::SAnswer answer;
  answer.body = std::string(200000, 's');
  // The body never completes, so the run cannot end by itself before the scene is replaced.
  answer.stallBody = true;
  files.Answer("/lvl_6.zip", answer);
  CCScene* scene = CGameUI_Scene_Cover::scene();
  CCDirector::sharedDirector()->replaceScene(scene);
  // The director swaps scenes on a later frame, so frames must run before the cover is in place.
  Run(0.1);
  auto* cover = dynamic_cast<CGameUI_Scene_Cover*>(scene->getChildByTag(CGameUI_Scene_Cover::kNodeTag));
  ASSERT_NE(cover, nullptr);
  // Replacing the scene drops its hold on the cover. This reference keeps the object alive so its
  // state can be read at the end, and the release there balances it.
  cover->retain();
  CGameUI_Layer_AutoUpdate* layer = CGameUI_Layer_AutoUpdate::create();
  layer->ShowIn(cover);
  ASSERT_TRUE(layer->StartUpdate(1, List({EntryOf("lvl_6.zip", files.Url("/lvl_6.zip"), answer.body)})));
  // Waits until the server has seen a request, so the scene change interrupts a transfer that is
  // really under way.
  ASSERT_TRUE(PumpUntil([&files] { return !files.Requests().empty(); }));
  const auto start = std::chrono::steady_clock::now();
  CCDirector::sharedDirector()->replaceScene(CGameUI_Scene_Cover::scene());
  // From here on the layer pointer is not used, since the layer may have gone with the old scene.
  Run(0.1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "cancelled, not stalled out";
  EXPECT_NE(cover->GetCoverState(), ENUM_COVER_STATE_LVL_DOWNLOADED) << "nobody told";
  // A run that ends by itself puts this flag back to 0, even on a fault; one cut off by the scene
  // change leaves it at 1.
  EXPECT_EQ(LvlUpdate(), 1) << "the level data may be half applied";
  cover->release();
}

}  // namespace auto_update_layer_test
