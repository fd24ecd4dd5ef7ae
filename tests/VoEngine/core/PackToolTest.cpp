/*
 * Runs the packing program as a separate process and reads its output back with the engine's
 * CStream, so the tool's format is checked against the code that loads it. Each test starts from a
 * fresh content folder with one shader in a subfolder and one XML file. Packages are read through
 * LoadFromZip and scrambled files through LoadFromFile, while an unscrambled file is read raw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "VoEngine/src/core/VoStream.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

using Engine::CStream;
typedef std::vector<uint8_t> Bytes;

// Zero means the program ran and exited with 0. The arguments reach the shell unquoted, so paths
// in them must hold no spaces or shell characters.
int RunPack(const std::string& arguments) {
  return std::system((std::string(ZORVO_PACK_PROGRAM) + " " + arguments + " 2>/dev/null").c_str());
}

// Reads from the current position without seeking, so call it once, right after a load.
Bytes Contents(CStream& stream) {
  Bytes bytes(stream.GetSize());
  stream.Read(bytes.data(), 1, stream.GetSize());
  return bytes;
}

class PackToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder / "content/Shaders");
    ASSERT_TRUE(tools::CResourceScrambler::WriteFile(folder / "content/Shaders/Font.shader", "<Shader/>", 9));
    ASSERT_TRUE(tools::CResourceScrambler::WriteFile(folder / "content/Game.xml", "<Game/>", 7));
  }

  TempFolder folder;
};

TEST_F(PackToolTest, PackagesAFolderAndAFileUnderTheirNames) {
  std::string package = folder / "Engine.zip";
  // The output comes first, then the inputs. Files of a folder are named relative to that folder,
  // so the entry is Font.shader and not Shaders/Font.shader.
  ASSERT_EQ(RunPack("package --store " + package + " " + (folder / "content/Shaders") + " " +
                    (folder / "content/Game.xml")),
            0);
  CStream stream;
  ASSERT_EQ(stream.LoadFromZip(package.c_str(), "Font.shader"), 1);
  EXPECT_EQ(Contents(stream), (Bytes{'<', 'S', 'h', 'a', 'd', 'e', 'r', '/', '>'}));
  ASSERT_EQ(stream.LoadFromZip(package.c_str(), "Game.xml"), 1);
  EXPECT_EQ(Contents(stream), (Bytes{'<', 'G', 'a', 'm', 'e', '/', '>'}));
}

TEST_F(PackToolTest, ScramblesAFolderTreeAndUnscramblesAFile) {
  // The tree below the source folder is repeated under the target, here as out/Shaders.
  ASSERT_EQ(RunPack("scramble " + (folder / "content") + " " + (folder / "out")), 0);
  CStream stream;
  ASSERT_EQ(stream.LoadFromFile((folder / "out/Shaders/Font.shader").c_str()), 1);
  EXPECT_EQ(Contents(stream), (Bytes{'<', 'S', 'h', 'a', 'd', 'e', 'r', '/', '>'}));

  ASSERT_EQ(RunPack("unscramble " + (folder / "out/Game.xml") + " " + (folder / "plain.xml")), 0);
  Bytes plain;
  // ReadFile gives the bytes as they are on disk, so a match means the tool wrote plain text.
  ASSERT_TRUE(tools::CResourceScrambler::ReadFile(folder / "plain.xml", &plain));
  EXPECT_EQ(plain, (Bytes{'<', 'G', 'a', 'm', 'e', '/', '>'}));
}

TEST_F(PackToolTest, BadArgumentsAndMissingInputsFail) {
  EXPECT_NE(RunPack(""), 0);
  EXPECT_NE(RunPack("package " + (folder / "x.zip")), 0);
  EXPECT_NE(RunPack("package " + (folder / "x.zip") + " " + (folder / "missing")), 0);
  EXPECT_NE(RunPack("scramble " + (folder / "missing") + " " + (folder / "y")), 0);
}

}  // namespace
