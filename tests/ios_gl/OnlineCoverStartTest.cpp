// The built program started online, headless, beside the real game server:
// its first scene is the logo, which copies the packed resources into the
// save folder and fades into the cover, read back from its screenshot
// against the cover's own background picture of the built content.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "net_requests/InProcessGameServer.h"
#include "platform/image/CImageDecoder.h"
#include "support/PictureFile.h"
#include "support/TempFolder.h"

namespace {

using test_images::DecodePictureFile;

// The mean difference per channel of the two pictures over the rectangle
// (top-left origin), every fourth pixel.
double MeanDifference(const platform::CImageDecoder::SImage& a, const platform::CImageDecoder::SImage& b, int left,
                      int top, int right, int bottom) {
  int64_t difference = 0;
  int64_t samples = 0;
  for (int y = top; y < bottom; y += 4) {
    for (int x = left; x < right; x += 4) {
      const uint8_t* p = &a.rgba[(static_cast<size_t>(y) * a.width + x) * 4];
      const uint8_t* q = &b.rgba[(static_cast<size_t>(y) * b.width + x) * 4];
      for (int c = 0; c < 3; ++c) difference += std::abs(p[c] - q[c]);
      ++samples;
    }
  }
  return samples > 0 ? static_cast<double>(difference) / static_cast<double>(samples * 3) : 0;
}

TEST(OnlineCoverStartTest, TheOnlineStartCopiesThePackedResourcesAndShowsTheCoverAfterTheLogos) {
  InProcessGameServer server;
  server.Start();
  TempFolder folder("online_cover");
  const std::string png = folder / "online.png";
  const std::string output = folder / "online.log";
  const std::string command = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ZORVO_GAME_SERVER_URL='" +
                              server.BaseUrl() + "' ZORVO_SIGNING_SECRET='" + server.Server().Config().secret +
                              "' '" + ZORVO_PROGRAM + "' --online --frames 480 --screenshot '" + png +
                              "' --resources '" + ZORVO_CONTENT_DIR + "' --save-folder '" + (folder / "save") +
                              "' > '" + output + "' 2>&1";
  const int status = std::system(command.c_str());
  std::ifstream log(output);
  const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  ASSERT_EQ(status, 0) << logged;
  EXPECT_EQ(logged.find("is not available"), std::string::npos) << logged;

  // The first start copied the archive into the save folder's resource
  // folders and marked it done.
  const std::string resources = (folder / "save") + "/Caches";
  EXPECT_TRUE(std::ifstream(resources + "/GameUI_res/GameUI_bg_cover_1136x640.jpg").good());
  EXPECT_TRUE(std::ifstream(resources + "/Media/LevelTable.txt").good());
  EXPECT_TRUE(std::ifstream(resources + "/version").good());
  std::ifstream store((folder / "save") + "/UserDefault.xml");
  const std::string stored((std::istreambuf_iterator<char>(store)), std::istreambuf_iterator<char>());
  EXPECT_NE(stored.find("ResVersion471"), std::string::npos) << stored;

  platform::CImageDecoder::SImage shot;
  platform::CImageDecoder::SImage cover;
  ASSERT_TRUE(DecodePictureFile(png, &shot));
  ASSERT_TRUE(DecodePictureFile(std::string(ZORVO_CONTENT_DIR) + "/GameUI_bg_cover_1136x640.jpg", &cover));
  ASSERT_EQ(shot.width, 960);
  ASSERT_EQ(shot.height, 640);
  // The picture fills the 960 x 640 window at its own size from the top
  // left; the labels and logos keep off the band compared here.
  ASSERT_GE(cover.width, 960);
  ASSERT_GE(cover.height, 640);
  EXPECT_LT(MeanDifference(shot, cover, 40, 120, 400, 260), 12.0) << "the screenshot is not the cover";
  // The version line ends 25 points from the right edge: its text, not its
  // key, keeps left of it clear (the cover was built after the texts
  // loaded).
  EXPECT_LT(MeanDifference(shot, cover, 560, 4, 780, 26), 6.0) << "the version line shows its key";
}

}  // namespace
