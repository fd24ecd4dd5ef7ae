// What the start-up requests say about this client: the build's values and
// the version file, read again after an update replaced it.
#include <gtest/gtest.h>

#include <string>

#include "ios/BuildValues.h"
#include "ios/CShellClientInfo.h"
#include "ios/GameEntryGlue.h"
#include "ios/IOSBridge.h"
#include "tests/ios/ShellTestDoubles.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

// As the content build and the update packages write it.
void WriteVersion(const std::string& path, const std::string& text) {
  ASSERT_TRUE(tools::CResourceScrambler::WriteScrambledFile(path, text.data(), text.size()));
}

TEST(ShellClientInfoTest, GivesTheBuildsValuesAndTheVersionFileAsItIsNow) {
  ScopedSaveFolder folder("client-info");
  const std::string path = folder.path() + "/version";
  SetVersionFilePath(path.c_str());
  CShellClientInfo info;
  EXPECT_EQ(info.GetPlatformId(), "1");
  EXPECT_EQ(info.GetChannelId(), GetChannelName());
  EXPECT_EQ(info.GetGameVersion(), GetBundleShortVersionString());
  EXPECT_EQ(info.GetGameBuild(), GetBundleVersion());
  EXPECT_EQ(info.GetLevelDataVersion(), 1);
  EXPECT_EQ(info.GetResourceVersion(), "");
  WriteVersion(path, "3 res-a\n");
  EXPECT_EQ(info.GetLevelDataVersion(), 3);
  EXPECT_EQ(info.GetResourceVersion(), "res-a");
  WriteVersion(path, "4 res-b\n");
  EXPECT_EQ(info.GetLevelDataVersion(), 4);
  EXPECT_EQ(info.GetResourceVersion(), "res-b");
  SetVersionFilePath(nullptr);
}

}  // namespace
