#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"

namespace {

// The global engine has no systems installed here, so Init only switches the
// log on. (That the log is silent before Init is shown by ExitReportTest.)
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }
};

TEST_F(LogTest, FormatsALoaderMessageAndShowsIt) {
  testing::internal::CaptureStdout();
  int length = Engine::LogMessage("CResource::LoadFromFile Error: %s %s %d\n", "Load file fail.", "VoResource.cpp", 42);
  std::string shown = testing::internal::GetCapturedStdout();
  const std::string expected = "CResource::LoadFromFile Error: Load file fail. VoResource.cpp 42\n";
  EXPECT_EQ(length, static_cast<int>(expected.size()));
  EXPECT_EQ(std::string(Engine::GetLogText()), expected);
  EXPECT_EQ(shown, expected);
}

TEST_F(LogTest, AMessageLongerThanTheBufferIsCut) {
  std::string longText(Engine::kLogBufferSize + 100, 'x');
  testing::internal::CaptureStdout();
  int length = Engine::LogMessage("%s!", longText.c_str());
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(length, Engine::kLogBufferSize - 1);
  EXPECT_EQ(std::strlen(Engine::GetLogText()), static_cast<size_t>(Engine::kLogBufferSize - 1));
}

}  // namespace
