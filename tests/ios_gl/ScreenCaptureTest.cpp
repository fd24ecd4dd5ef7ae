// The shell's screen capture behind the game's screenshots: the drawn frame
// as a JPEG named after the server time, copied into the photo album.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GameSystem/src/config/IFormulaAccessHost.h"
#include "GameSystem/src/system/functions/ProductTexts.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "ios/CShellPlatformBridge.h"
#include "platform/image/CImageDecoder.h"
#include "support/TempFolder.h"
#include "tests/support/CHeadlessGL.h"

namespace {

// Clears a small headless frame to solid blue, takes a screenshot of it and checks the file's
// name, format, size and colour and the album copy. The capture is called without arguments, so
// the save folder, the server clock and the platform bridge are set up globally before it runs.
class CFixedServerClock : public IFormulaAccessHost {
 public:
  int64_t GetServerTime() const override { return m_nNow; }
  int IsVIPSureUpgrade() const override { return 0; }
  int64_t m_nNow = 0;
};

TEST(ScreenCaptureTest, AScreenshotIsAJpegOfTheFrameNamedAfterTheServerTime) {
  auto gl = CHeadlessGL::Create(48, 32);
  ASSERT_NE(gl, nullptr);
  glViewport(0, 0, 48, 32);
  glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  TempFolder save("save");
  cocos2d::CCFileUtils::setSaveFolder(save.path().c_str());
  // tm_year counts from 1900 and tm_mon from 0, so month 2 is March and shows as 3 in the name.
  std::tm calendar{};
  calendar.tm_year = 2026 - 1900;
  calendar.tm_mon = 2;
  calendar.tm_mday = 4;
  calendar.tm_hour = 5;
  calendar.tm_min = 6;
  calendar.tm_sec = 7;
  // With -1, mktime works out itself whether daylight saving applies on that date, so the local
  // hour stays 5.
  calendar.tm_isdst = -1;
  CFixedServerClock clock;
  clock.m_nNow = static_cast<int64_t>(std::mktime(&calendar));
  IFormulaAccessHost::Install(&clock);
  CShellPlatformBridge bridge;
  g_GameNeighbours = SGameNeighbours();
  g_GameNeighbours.platform = &bridge;

  const std::string path = TakeScreenshot();
  // The date and time fields carry no leading zeros.
  EXPECT_EQ(path, save.path() + "/ZorvoOnlineScreenShot-2026-3-4-5-6-7.jpg");
  std::ifstream file(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_EQ(platform::CImageDecoder::DetectFormat(bytes.data(), bytes.size()), platform::CImageDecoder::EFormat::kJpeg);
  platform::CImageDecoder::SImage image;
  std::string error;
  ASSERT_TRUE(platform::CImageDecoder::Decode(bytes.data(), bytes.size(), false, &image, &error)) << error;
  EXPECT_EQ(image.width, 48);
  EXPECT_EQ(image.height, 32);
  // Row 16, column 24, at four bytes a pixel: (16 * 48 + 24) * 4 = byte 3168.
  const uint8_t* middle = &image.rgba[(16 * 48 + 24) * 4];
  // JPEG is lossy, so the blue is checked by bounds rather than as exactly 0 and 255; swapped red
  // and blue channels would fail both checks.
  EXPECT_LT(middle[0], 30);
  EXPECT_GT(middle[2], 220);
  // A copy went to the photo album.
  EXPECT_TRUE(cocos2d::CCFileUtils::isFileExists(save.path() + "/Pictures"));

  // The bridge and the clock are locals of this test, so the global pointers to them are dropped
  // before they go out of scope.
  g_GameNeighbours = SGameNeighbours();
  IFormulaAccessHost::Install(nullptr);
  cocos2d::CCFileUtils::setSaveFolder("");
}

}  // namespace
