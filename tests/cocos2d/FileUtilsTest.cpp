/*
 * Exercises file lookup, reading and folder copying against real files in a temporary folder. The
 * fixture points the resource root, the bundle and the save folder at separate sub-folders of it,
 * so a returned path shows which of them a name was resolved in. Those folders, the tablet flag
 * and the director's content scale are global state: tests set what they need, and TearDown resets
 * them for the next test. The save folder default is tested without the fixture, because it
 * depends on environment variables.
 */
#include <ftw.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cocos2d/core/CCAutoreleasePool.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/GameResFile.h"
#include "cocos2d/scene/CCDirector.h"
#include "tests/support/TempFolder.h"

using namespace cocos2d;

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = m_temp.path();
    ASSERT_FALSE(m_folder.empty());
    // Only this folder is created here. The save and bundle folders are merely named, so a test
    // that needs them must create them or check that the code under test does.
    m_root = m_folder + "/ui_res";
    CCFileUtils::setSaveFolder((m_folder + "/save").c_str());
    CCFileUtils::setBundlePath((m_folder + "/bundle").c_str());
    ASSERT_TRUE(CCFileUtils::createFolder(m_root));
    m_files = CCFileUtils::sharedFileUtils();
    m_files->setResourceRoot(m_root.c_str());
  }

  void TearDown() override {
    // The shared instance and the settings below outlive the fixture; a tablet flag or scale left
    // behind would change the suffix that later lookups try.
    CCFileUtils::purgeFileUtils();
    CCFileUtils::setTabletDevice(false);
    CCDirector::sharedDirector()->setContentScaleFactor(1.0f);
    CCFileUtils::setSaveFolder("");
    CCFileUtils::setBundlePath("");
    CCPoolManager::sharedPoolManager()->pop();
  }

  // The path must contain a slash, since everything before the last one becomes the folder to
  // create. The stream is a temporary that closes at the end of its statement, so the data is on
  // disk when the function returns. A failed ASSERT leaves only this helper, not the calling test.
  void Write(const std::string& path, const std::string& text) {
    const size_t slash = path.rfind('/');
    ASSERT_TRUE(CCFileUtils::createFolder(path.substr(0, slash)));
    std::ofstream(path, std::ios::binary) << text;
  }

  // A file that cannot be opened reads as an empty string, so comparing the result with non-empty
  // text also proves that the file exists.
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string m_folder;
  TempFolder m_temp{"files"};
  std::string m_root;
  CCFileUtils* m_files = nullptr;
};

}  // namespace

TEST_F(FileUtilsTest, DeviceSuffixFindsTheVariantOrFallsBackToThePlainFile) {
  Write(m_root + "/ui/a.png", "plain");
  Write(m_root + "/ui/a-hd.png", "hd");
  Write(m_root + "/ui/a-ipad.png", "ipad");
  Write(m_root + "/ui/a-ipadhd.png", "ipadhd");
  Write(m_root + "/ui/b.png", "plain only");
  Write(m_root + "/t.pvr.ccz", "plain");
  Write(m_root + "/t-hd.pvr.ccz", "hd");
  // The suffix follows from both settings: a phone at scale 2 looks for -hd, a tablet at scale 1
  // for -ipad and a tablet at scale 2 for -ipadhd. It goes before the first dot of the file name,
  // so t.pvr.ccz becomes t-hd.pvr.ccz, and a name that already carries it does not get a second
  // one.
  struct Case {
    bool tablet;
    float scale;
    std::string name;
    std::string expected;
  } cases[] = {
      {false, 2, "ui/a.png", m_root + "/ui/a-hd.png"},
      {false, 2, "ui/b.png", m_root + "/ui/b.png"},
      {false, 1, "ui/a.png", m_root + "/ui/a.png"},
      {true, 1, "ui/a.png", m_root + "/ui/a-ipad.png"},
      {true, 2, "ui/a.png", m_root + "/ui/a-ipadhd.png"},
      {false, 2, "ui/a-hd.png", m_root + "/ui/a-hd.png"},
      {false, 2, "t.pvr.ccz", m_root + "/t-hd.pvr.ccz"},
      // A full path handed out earlier comes back unchanged.
      {false, 1, m_root + "/ui/b.png", m_root + "/ui/b.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CCFileUtils::setTabletDevice(c.tablet);
    CCDirector::sharedDirector()->setContentScaleFactor(c.scale);
    EXPECT_EQ(m_files->fullPathFromRelativePath(c.name.c_str()), c.expected);
  }
}

TEST_F(FileUtilsTest, RemoveSuffixTouchesOnlyTheFileNameAtTheDeviceScale) {
  // At scale 1 a phone has no suffix, so a-hd.png is left alone. A folder called x-hd is never
  // touched, while a suffix repeated in the file name is removed completely.
  struct Case {
    bool tablet;
    float scale;
    const char* path;
    const char* expected;
  } cases[] = {
      {false, 2, "x/a-hd.png", "x/a.png"},
      {false, 1, "x/a-hd.png", "x/a-hd.png"},
      {false, 2, "x-hd/a.png", "x-hd/a.png"},
      {false, 2, "a-hd-hd.png", "a.png"},
      {true, 2, "x/a-ipadhd.png", "x/a.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    CCFileUtils::setTabletDevice(c.tablet);
    CCDirector::sharedDirector()->setContentScaleFactor(c.scale);
    std::string path = c.path;
    m_files->removeSuffixFromFile(path);
    EXPECT_EQ(path, c.expected);
  }
}

TEST_F(FileUtilsTest, NamesFromDataCannotLeaveTheResourceFolders) {
  // Two dots are refused only as a whole path component, so a..b.png passes. Absolute paths pass
  // only inside the resource root, the bundle or the save folder. The root ends in ui_res, so
  // ui_resx/evil.png would slip through a bare prefix comparison; the match has to end at a folder
  // boundary.
  struct Case {
    std::string name;
    bool accepted;
  } cases[] = {
      {"ui/a.png", true},
      {"a..b.png", true},
      {m_root + "/ui/a.png", true},
      {m_folder + "/bundle/x.png", true},
      {m_folder + "/save/x.png", true},
      {"../secret", false},
      {"ui/../../secret", false},
      {"ui/..", false},
      {"/etc/passwd", false},
      {m_root + "/../secret", false},
      {m_root + "x/evil.png", false},  // a sibling folder sharing the prefix
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(m_files->isSafeResourceName(c.name.c_str()), c.accepted);
    const std::string full = m_files->fullPathFromRelativePath(c.name.c_str());
    // A refused name gives an empty path. The test writes no files, so an accepted name gets a
    // path even though nothing exists there.
    EXPECT_EQ(full.empty(), !c.accepted);
    // Stricter than the check above: a name looked up beside another file must be relative, so
    // absolute paths are refused here even when they lie inside an allowed folder.
    EXPECT_EQ(std::string(m_files->fullPathFromRelativeFile(c.name.c_str(), "fonts/f.fnt")).empty(),
              !c.accepted || c.name[0] == '/');
  }
  EXPECT_FALSE(m_files->isSafeResourceName(nullptr));
  // Paths the program built itself go through their own call.
  EXPECT_STREQ(m_files->fullPathFromSystemPath("/etc/passwd"), "/etc/passwd");
}

TEST_F(FileUtilsTest, RelativeFileResolvesInTheFolderOfItsFullPath) {
  // The reference file is first resolved to a full path, then its last component is replaced:
  // fonts/f.fnt gives the root's fonts folder, which becomes fonts/page.png.
  EXPECT_EQ(std::string(m_files->fullPathFromRelativeFile("page.png", "fonts/f.fnt")), m_root + "/fonts/page.png");
  EXPECT_EQ(std::string(m_files->fullPathFromRelativeFile("page.png", "f.fnt")), m_root + "/page.png");
}

TEST_F(FileUtilsTest, WithoutARootTheBundleIsTriedThenTheNameItself) {
  m_files->setResourceRoot(nullptr);
  Write(m_folder + "/bundle/ui/in.png", "x");
  // The file exists in the bundle, so its full path comes back. The name below is in neither place
  // and is returned unchanged, not as an empty string.
  EXPECT_EQ(std::string(m_files->fullPathFromRelativePath("ui/in.png")), m_folder + "/bundle/ui/in.png");
  EXPECT_STREQ(m_files->fullPathFromRelativePath("ui/out.png"), "ui/out.png");
}

TEST_F(FileUtilsTest, GetFileDataReadsWholeRegularFilesOnly) {
  // The explicit length is needed because the first byte is zero; without it the string would be
  // empty.
  const std::string binary("\x00\x01\xFFzz\x00", 6);
  Write(m_root + "/bin.dat", binary);
  Write(m_root + "/empty.dat", "");
  // Starts at a value no file here has, so a call that forgot to write the size would show.
  unsigned long size = 99;
  unsigned char* data = m_files->getFileData((m_root + "/bin.dat").c_str(), "rb", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), binary);
  delete[] data;

  data = m_files->getFileData((m_root + "/empty.dat").c_str(), "rb", &size);
  // An empty file is a success: a non-null buffer with size 0, which the caller must still free
  // with delete[].
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(size, 0u);
  delete[] data;

  // Missing files, folders, FIFOs (which would block a plain open) and
  // write modes fail without a dialog: logged, null, size 0.
  ASSERT_EQ(mkfifo((m_root + "/pipe").c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* mode;
  } failures[] = {
      {m_root + "/missing.dat", "rb"}, {m_root, "rb"}, {m_root + "/pipe", "rb"},
      {m_root + "/bin.dat", "wb"},     {m_root + "/bin.dat", "r+b"}, {"", "rb"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.path + " " + f.mode);
    size = 99;
    EXPECT_EQ(m_files->getFileData(f.path.c_str(), f.mode, &size), nullptr);
    EXPECT_EQ(size, 0u);
  }
  // Opening with wb would have truncated the file, so unchanged contents prove that write modes
  // are refused before anything is opened.
  EXPECT_EQ(Read(m_root + "/bin.dat"), binary);
}

TEST_F(FileUtilsTest, WriteablePathIsTheSaveFolderCreatedOnDemand) {
  const std::string path = m_files->getWriteablePath();
  EXPECT_EQ(path, m_folder + "/save/");
  struct stat info;
  // SetUp did not create this folder, so finding it shows that getWriteablePath() did.
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
}

TEST(SaveFolderTest, DefaultFollowsXdgDataHomeThenHome) {
  CCFileUtils::setSaveFolder("");
  const char* oldXdg = getenv("XDG_DATA_HOME");
  const char* oldHome = getenv("HOME");
  // Copied into strings because the pointers from getenv may not survive the setenv calls below.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = oldHome ? oldHome : "";
  struct Case {
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/data/xdg", "/data/xdg/zorvo"},
      {"relative/xdg", "/home/someone/.local/share/zorvo"},  // must be absolute
      {nullptr, "/home/someone/.local/share/zorvo"},
  };
  setenv("HOME", "/home/someone", 1);
  // Each case sets or removes the variable, so no value carries over from the case before. HOME
  // stays fixed, which makes the fallback path predictable.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    if (c.xdg) {
      setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(CCFileUtils::getSaveFolder(), c.expected);
  }
  CCFileUtils::setSaveFolder("/explicit/save");
  EXPECT_EQ(CCFileUtils::getSaveFolder(), "/explicit/save");
  CCFileUtils::setSaveFolder("");
  // Unset and empty are different states, so a variable that was missing at the start is removed
  // again and not set to an empty value.
  if (oldXdg) {
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
  if (oldHome) {
    setenv("HOME", savedHome.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
}

// The copy used to delete each destination entry first and copy sub-folders
// twice; now every file is written once, under a temporary name, then
// renamed, and destination files the source does not have are kept.
TEST_F(FileUtilsTest, FolderCopyReplacesEachFileOnceInPlace) {
  // Covers a file at the top, one two folders deep and a binary one. The destination starts with
  // older versions of the first two plus downloaded.txt, which the source lacks.
  const std::string source = m_folder + "/bundle/GameRes.bundle";
  Write(source + "/top.txt", "new top");
  Write(source + "/GameUI_res/sub/deep.txt", "new deep");
  Write(source + "/Media/m.bin", std::string("\x00\x01", 2));
  const std::string destination = GameResFile::getRootResPath();
  EXPECT_EQ(destination, m_folder + "/save/Caches");
  Write(destination + "/top.txt", "old top");
  Write(destination + "/GameUI_res/sub/deep.txt", "old deep");
  Write(destination + "/GameUI_res/sub/downloaded.txt", "keep me");

  EXPECT_TRUE(GameResFile::copyGameRes());
  EXPECT_EQ(Read(destination + "/top.txt"), "new top");
  EXPECT_EQ(Read(destination + "/GameUI_res/sub/deep.txt"), "new deep");
  EXPECT_EQ(Read(destination + "/Media/m.bin"), std::string("\x00\x01", 2));
  EXPECT_EQ(Read(destination + "/GameUI_res/sub/downloaded.txt"), "keep me");
  EXPECT_EQ(GameResFile::getUIResPath(), destination + "/GameUI_res");

  // No temporary file is left behind.
  nftw(
      destination.c_str(),
      [](const char* path, const struct stat*, int, struct FTW*) {
        // Looks for a path component that starts with a dot, the form in which a leftover
        // temporary file would show up.
        EXPECT_EQ(std::string(path).find("/."), std::string::npos) << path;
        // Zero keeps the walk going; any other value would end it at the first entry. FTW_PHYS
        // below stops it from following symbolic links.
        return 0;
      },
      16, FTW_PHYS);
  EXPECT_FALSE(GameResFile::copyFileAtPath(m_folder + "/missing", destination));
}
