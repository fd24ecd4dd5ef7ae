// The logo scene through the real director: the first-run copy of the
// packed archive (written by our package writer) into the save folder's
// resource folders, the bar read back from the frame, the logos and the
// cover after them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <zzip/zzip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/shell/CBundledResourceExtractor.h"
#include "screens/shell/CGameUI_Scene_Cover.h"
#include "screens/shell/CGameUI_Scene_Logo.h"
#include "tests/screens/support/ScreensTestBed.h"
#include "tools/lib/CPackageWriter.h"

using namespace cocos2d;

namespace logo_test {

// The two bar colours lie 160 apart in red, far beyond the tolerance of Is, so no pixel is counted
// for both.
constexpr unsigned char kTrack[3] = {90, 90, 90};
constexpr unsigned char kFill[3] = {250, 140, 0};

// The hook is a plain function pointer and carries no state of its own, so the count has to be a
// global that SetUp sets back to 0.
int g_pathHandoffs = 0;
void CountPathHandoff() { ++g_pathHandoffs; }

std::string ReadText(const std::string& path) {
  // A file that is not there reads as an empty string. Binary mode keeps the bytes as they are, so
  // sizes can be compared.
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The 480 x 320 bed (UI scale 0.5: the bar is 300 wide from x 90, its
// middle 50 above the bottom), a save folder and a bundle of its own.
class LogoSceneTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // The shared store is dropped before the save folder changes, so that its next use reads from
    // this test's folder and not from values held in memory.
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::setSaveFolder(m_save.path().c_str());
    CCFileUtils::setBundlePath(m_bundle.path().c_str());
    std::filesystem::create_directories(m_bundle / "GameRes.bundle");
    // The extraction is static and outlives the scene, so it is reset before and after each test.
    CGameUI_Scene_Logo::ResetExtractionState();
    // Each picture is one solid colour, which lets the bar's progress be read back by counting
    // pixels.
    WriteSolid("GameUI_components_update_process_0.png", kTrack);
    WriteSolid("GameUI_components_update_process_1.png", kFill);
    const unsigned char grey[3] = {120, 120, 120};
    const unsigned char blue[3] = {0, 0, 200};
    const unsigned char red[3] = {200, 0, 0};
    WriteSolid("GameUI_frame_mssagebox_portrait_hollow.png", grey);
    WriteSolid("GameUI_localizable_copyLabel_zh_CN.png", blue);
    WriteSolid("GameUI_localizable_copyLabel_error_zh_CN.png", red);
    WriteSolid("GameUI_bg_VarnokLogo_zh_CN.png", grey);
    WriteSolid("GameUI_bg_logo.png", blue);
    IDebugConsole::Install(&m_console);
    g_pathHandoffs = 0;
    SetLogoResourcePathsHook(&CountPathHandoff);
  }
  void TearDown() override {
    // The hook and the console are taken out first: the console is a member of the fixture and is
    // destroyed after this method.
    SetLogoResourcePathsHook(nullptr);
    IDebugConsole::Install(nullptr);
    ScreensTest::TearDown();
    CGameUI_Scene_Logo::ResetExtractionState();
    CCUserDefault::purgeSharedUserDefault();
    CCFileUtils::setSaveFolder("");
    CCFileUtils::setBundlePath("");
  }

  // 250 listed entries: a picture of upper-case extension in a folder, a
  // "version" two folders down, one base name twice, names that try to
  // leave the folders, and 243 plain ones; beside them entries of kinds
  // that are not copied.
  void WriteArchive() {
    tools::CPackageWriter writer;
    writer.SetScrambled(false);
    // Written to the very path the game asks for, so the scene finds it without being told.
    ASSERT_TRUE(writer.Open(GameResFile::getBarBundlePath()));
    auto add = [&writer](const std::string& name, const std::string& bytes) {
      // A failure here leaves the lambda only, so WriteArchive goes on with the next entry.
      ASSERT_TRUE(writer.AddData(name, bytes.data(), bytes.size())) << writer.GetError();
    };
    add("GameUI_res/sub/Button.PNG", "button");
    add("models/crate.mesh", "mesh");
    add("a/b/version", "1.2 471");
    add("one/Dup.xml", "first");
    add("../escape.png", "out");
    add("/abs/evil.txt", "out");
    add("win\\back.jpg", "back");
    add("notes.dat", "dat");
    // The six entries above that are copied, these 243 and the second Dup.xml make the 250;
    // crate.mesh and notes.dat are left out of that number.
    for (int i = 0; i < 243; ++i) {
      char name[32];
      // Even numbers become pictures and odd ones texts, so both folders fill up. Each file is 100
      // + i bytes long, so p000.png has 100 and t001.txt has 101.
      std::snprintf(name, sizeof name, i % 2 ? "data/t%03d.txt" : "pics/p%03d.png", i);
      add(name, std::string(100 + i, static_cast<char>('a' + i % 26)));
    }
    // Added last, so it is copied after the first Dup.xml and overwrites it.
    add("two/Dup.xml", "second");
    ASSERT_TRUE(writer.Close()) << writer.GetError();
  }

  CGameUI_Scene_Logo* StartLogo() {
    CCScene* scene = CGameUI_Scene_Logo::scene();
    EXPECT_NE(scene, nullptr);
    if (scene == nullptr) return nullptr;
    // The director changes scenes at its next frame, so the caller gets the layer before it has
    // run and sees its first step in the first Frame.
    CCDirector::sharedDirector()->replaceScene(scene);
    return static_cast<CGameUI_Scene_Logo*>(scene->getChildByTag(CGameUI_Scene_Logo::kNodeTag));
  }
  bool Is(const SPixel& pixel, const unsigned char* rgb) const {
    // A difference below 8 in each channel is allowed, so small rounding in the drawing does not
    // matter.
    return std::abs(pixel.r - rgb[0]) < 8 && std::abs(pixel.g - rgb[1]) < 8 && std::abs(pixel.b - rgb[2]) < 8;
  }
  // Columns of the row in the colour.
  int Count(int row, const unsigned char* rgb) const {
    int count = 0;
    for (int x = 0; x < m_wide; ++x) count += Is(Pixel(x, row), rgb) ? 1 : 0;
    return count;
  }
  bool Logged(const std::string& part) const {
    // The lines gather over the whole test, so a match may come from any earlier frame or start.
    for (const std::string& line : m_console.lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
  static bool RunningTagged(int tag) {
    CCScene* running = CCDirector::sharedDirector()->getRunningScene();
    return running != nullptr && running->getChildByTag(tag) != nullptr;
  }

  TempFolder m_save{"logo_save"};
  TempFolder m_bundle{"logo_bundle"};
  screens_test::LineConsole m_console;
};

// The copy takes five frames: one lists the entries, three copy them and one finishes. Checks are
// made after each, because the order of these steps is what the test holds.
TEST_F(LogoSceneTest, TwoHundredFiftyEntriesCopyInThreeFramesUnderTheBarThenTheLogosLeadToTheCover) {
  // The bar is measured from the pixels of the frame, so the frames have to be drawn in full.
  DrawWholeFrames();
  WriteArchive();
  CGameUI_Scene_Logo* logo = StartLogo();
  ASSERT_NE(logo, nullptr);
  CBundledResourceExtractor& extraction = CGameUI_Scene_Logo::Extraction();

  Frame(1.0 / 60);
  EXPECT_EQ(extraction.GetEntryCount(), 250u) << "listed, nothing copied yet";
  EXPECT_EQ(extraction.GetNextIndex(), 0u);
  ASSERT_NE(logo->GetCopyPicture(), nullptr);
  EXPECT_TRUE(logo->GetCopyPicture()->isVisible());
  EXPECT_FALSE(logo->GetCopyErrorPicture()->isVisible());
  EXPECT_TRUE(Logged("both land on")) << "the base name met twice";

  // Each frame shows the share it copied: 300 * 0.4, 0.8, 1.0.
  const size_t copied[3] = {100, 200, 250};
  const int filled[3] = {120, 240, 300};
  for (int frame = 0; frame < 3; ++frame) {
    Frame(1.0 / 60);
    // A frame copies at most 100 entries, so the last one has only 50 left.
    EXPECT_EQ(extraction.GetNextIndex(), copied[frame]);
    EXPECT_NEAR(Count(50, kFill), filled[frame], 2) << "frame " << frame;
    // Fill and track together must span the bar's 300 columns; 2 are allowed for its edges.
    EXPECT_NEAR(Count(50, kTrack), 300 - filled[frame], 2) << "frame " << frame;
  }
  // All 250 entries are copied by now, but the mark that a later start relies on is written only
  // in the next frame.
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("ResVersion471", 0), 0) << "not before the end";
  Frame(1.0 / 60);
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("ResVersion471", 0), 1);
  EXPECT_EQ(Count(50, kFill) + Count(50, kTrack), 0) << "the bar is hidden";
  EXPECT_FALSE(logo->GetCopyPicture()->isVisible());
  EXPECT_FALSE(logo->GetFramePicture()->isVisible());
  EXPECT_TRUE(logo->GetLogoSprite()->isVisible());

  const std::string ui = GameResFile::getUIResPath();
  const std::string engine = GameResFile::getEngineResPath();
  const std::string root = GameResFile::getRootResPath();
  // The kind decides the folder: pictures go to the UI folder, texts and xml to the engine folder,
  // version to the root.
  EXPECT_EQ(ReadText(ui + "/Button.PNG"), "button") << "folders dropped, the name kept";
  EXPECT_EQ(ReadText(root + "/version"), "1.2 471");
  EXPECT_EQ(ReadText(engine + "/Dup.xml"), "second") << "the later one wins";
  EXPECT_EQ(ReadText(ui + "/escape.png"), "out");
  EXPECT_EQ(ReadText(engine + "/evil.txt"), "out");
  EXPECT_EQ(ReadText(ui + "/back.jpg"), "back");
  EXPECT_EQ(ReadText(ui + "/p000.png").size(), 100u);
  EXPECT_EQ(ReadText(engine + "/t001.txt").size(), 101u);
  // The names that try to leave the folders must not have made files outside them; the checks
  // above found the same files under their base names inside.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_bundle.path()) / "escape.png"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(m_save.path()).parent_path() / "escape.png"));
  EXPECT_FALSE(std::filesystem::exists("/abs/evil.txt"));
  size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(m_save.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name != "crate.mesh" && name != "notes.dat") << entry.path();
    // UserDefault.xml is left out of the count, because the store writes it into the same save
    // folder.
    files += entry.is_regular_file() && name != "UserDefault.xml" ? 1 : 0;
  }
  EXPECT_EQ(files, 249u) << "250 entries, two of them one file";

  // Fade in and out, the game's logo in and out: 6 s, then the cover.
  Run(3.2);
  EXPECT_TRUE(RunningTagged(CGameUI_Scene_Logo::kNodeTag));
  EXPECT_EQ(g_pathHandoffs, 0);
  // Now 6.4 s have passed, just beyond the 6 s of fades, so the hook must have been called exactly
  // once.
  Run(3.2);
  EXPECT_EQ(g_pathHandoffs, 1) << "the folders go to the game before the cover";
  // Leaves time for the change of scene after the hook.
  Run(0.8);
  EXPECT_TRUE(RunningTagged(CGameUI_Scene_Cover::kNodeTag));
}

TEST_F(LogoSceneTest, ALaterStartOpensNoArchiveAndFadesTheLogoInAtOnce) {
  WriteArchive();
  StartLogo();
  // The five frames a full copy needs, as the mark checked next confirms.
  for (int frame = 0; frame < 5; ++frame) Frame(1.0 / 60);
  ASSERT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("ResVersion471", 0), 1);

  // A new process: the store read again, the archive gone.
  CCUserDefault::purgeSharedUserDefault();
  CGameUI_Scene_Logo::ResetExtractionState();
  // With the archive gone, any attempt to open it would leave a line in the console and an error
  // label, and the checks below look for both.
  std::filesystem::remove(GameResFile::getBarBundlePath());
  CGameUI_Scene_Logo* logo = StartLogo();
  Frame(1.0 / 60);
  EXPECT_FALSE(CGameUI_Scene_Logo::Extraction().IsOpen());
  EXPECT_EQ(logo->GetCopyPicture(), nullptr) << "no copy pictures";
  EXPECT_EQ(logo->GetErrorLabel(), nullptr);
  EXPECT_TRUE(logo->GetLogoSprite()->isVisible());
  EXPECT_FALSE(Logged("cannot open"));
}

TEST_F(LogoSceneTest, AnUnwritableDestinationShowsTheErrorAndThePathAndNeverReachesTheCover) {
  // Button.PNG is the first entry, so the copy fails before any other file is written.
  WriteArchive();
  // A folder where the picture belongs: no one can write the file there.
  std::filesystem::create_directories(GameResFile::getUIResPath() + "/Button.PNG");
  CGameUI_Scene_Logo* logo = StartLogo();
  Frame(1.0 / 60);
  // The first frame only lists the entries; this one tries to copy and fails.
  Frame(1.0 / 60);
  ASSERT_NE(logo->GetErrorLabel(), nullptr);
  EXPECT_EQ(std::string(static_cast<CCLabelTTF*>(logo->GetErrorLabel())->getString()),
            GameResFile::getUIResPath() + "/Button.PNG -5");
  EXPECT_TRUE(logo->GetCopyErrorPicture()->isVisible());
  EXPECT_FALSE(logo->GetCopyPicture()->isVisible());
  // The index stays on the entry that failed and does not pass over it.
  EXPECT_EQ(CGameUI_Scene_Logo::Extraction().GetNextIndex(), 0u);

  // Longer than the 7.2 s after which the successful copy was seen on the cover, so a scene that
  // still moved on would be caught.
  Run(8);
  EXPECT_TRUE(RunningTagged(CGameUI_Scene_Logo::kNodeTag));
  EXPECT_FALSE(logo->GetLogoSprite()->isVisible());
  EXPECT_EQ(g_pathHandoffs, 0);
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("ResVersion471", 0), 0) << "the next start copies";
}

TEST_F(LogoSceneTest, AMissingArchiveIsAFailedCopyNotADoneOne) {
  CGameUI_Scene_Logo* logo = StartLogo();
  Run(2);
  ASSERT_NE(logo->GetErrorLabel(), nullptr);
  // The label carries the path of the archive itself and -1, the code ExtractZipEntry also gives
  // when it has no open archive.
  EXPECT_EQ(std::string(static_cast<CCLabelTTF*>(logo->GetErrorLabel())->getString()),
            GameResFile::getBarBundlePath() + " -1");
  EXPECT_TRUE(logo->GetCopyErrorPicture()->isVisible());
  // Without the mark the next start tries the copy again.
  EXPECT_EQ(CCUserDefault::sharedUserDefault()->getIntegerForKey("ResVersion471", 0), 0);
  EXPECT_FALSE(logo->GetLogoSprite()->isVisible());
}

// The destination rule alone, and the codes of one entry's copy.
TEST(BundledResourceExtractorTest, EntriesLandByKindUnderTheirBaseNamesOnly) {
  const CBundledResourceExtractor::SFolders folders{"/ui", "/media", "/root"};
  // An empty destination means that the entry is not copied. Extensions match in any letter case,
  // while version must match exactly and as the whole name. A backslash separates folders just
  // like a slash, and a name with nothing before its extension is refused.
  const struct {
    const char* entry;
    const char* destination;
  } cases[] = {
      {"a/b/Button.PNG", "/ui/Button.PNG"}, {"x.JPG", "/ui/x.JPG"},          {"t/Level.txt", "/media/Level.txt"},
      {"c.cfg", "/media/c.cfg"},             {"h.Actor", "/media/h.Actor"},   {"m.bmap3d", "/media/m.bmap3d"},
      {"d.bdesign", "/media/d.bdesign"},     {"deep/er/version", "/root/version"}, {"p.level", "/media/p.level"},
      {"../../x.png", "/ui/x.png"},          {"/etc/x.xml", "/media/x.xml"},   {"a\\..\\y.png", "/ui/y.png"},
      {"version.dat", ""},                   {"Version", ""},                  {"crate.mesh", ""},
      {"folder/", ""},                       {".png", ""},                     {"..", ""},
      {"noext", ""},                         {"", ""},
  };
  for (const auto& c : cases) {
    // Only strings are worked out here, so the paths need not exist and nothing is written.
    EXPECT_EQ(CBundledResourceExtractor::GetDestination(c.entry, folders), c.destination) << c.entry;
  }
  EXPECT_EQ(CBundledResourceExtractor::GetDestination(nullptr, folders), "");
}

TEST(BundledResourceExtractorTest, OneEntryCopiesByCaseFreeNameAndReportsEachFailure) {
  TempFolder folder("bundle_entry");
  const std::string archive = folder / "a.zip";
  tools::CPackageWriter writer;
  // Unscrambled, because zzip_dir_open below reads the archive as a plain zip.
  writer.SetScrambled(false);
  ASSERT_TRUE(writer.Open(archive));
  ASSERT_TRUE(writer.AddData("Pics/Shot.png", "12345", 5));
  ASSERT_TRUE(writer.AddData("empty.txt", "", 0));
  ASSERT_TRUE(writer.Close());
  zzip_error_t error = ZZIP_NO_ERROR;
  ZZIP_DIR* dir = zzip_dir_open(archive.c_str(), &error);
  ASSERT_NE(dir, nullptr);
  const std::string out = folder / "shot.png";
  {
    // The old text has 24 bytes and the entry 5, so a copy that did not cut the file first would
    // leave a tail. The block closes the stream, so the text is on disk before the copy.
    std::ofstream old(out);
    old << "an older and longer file";
  }
  // The entry is stored as Pics/Shot.png; both the folder and the extension are asked for in
  // another case.
  EXPECT_EQ(CBundledResourceExtractor::ExtractZipEntry(dir, "pics/shot.PNG", out.c_str()), 0);
  EXPECT_EQ(ReadText(out), "12345") << "replaced whole";
  // An entry of no bytes is a success and still has to make its file.
  EXPECT_EQ(CBundledResourceExtractor::ExtractZipEntry(dir, "empty.txt", (folder / "e.txt").c_str()), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "e.txt"));
  EXPECT_EQ(CBundledResourceExtractor::ExtractZipEntry(nullptr, "empty.txt", out.c_str()), -1);
  EXPECT_EQ(CBundledResourceExtractor::ExtractZipEntry(dir, "missing.png", out.c_str()), -2);
  // The folder in the path does not exist and is not made by the copy, so opening the destination
  // fails with -5, the code the logo scene showed for a folder in the file's place.
  EXPECT_EQ(CBundledResourceExtractor::ExtractZipEntry(dir, "Pics/Shot.png", (folder / "no/such.png").c_str()), -5);
  zzip_dir_close(dir);
}

}  // namespace logo_test
