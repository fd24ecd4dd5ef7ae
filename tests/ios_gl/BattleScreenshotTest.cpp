// The built program headless on the depot campaign battle, read back from
// its screenshot: the battle map in the middle of the frame, and the HUD's
// controls where the layout puts them on a screen of the window's size, as
// the HUD places them (the device record of the size gives the layout file
// and its scales). Where the HUD draws is told by a second run over a copy
// of the content without the HUD layouts, which draws the same battle
// without those controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "CHudLayoutPlaces.h"
#include "platform/image/CImageDecoder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The window's default size, and enough frames for the fighter to pick up
// the rifle at the entrance and for the HUD to be up.
constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kScreenshotFrames = 150;

using SRect = SHudRect;

class CShot {
 public:
  // Runs the program on the level over the resource folder; false when the
  // picture could not be read. The exit status and output are kept.
  bool Run(const std::string& resources, const TempFolder& folder, const std::string& name) {
    const std::string png = folder / (name + ".png");
    const std::string output = folder / (name + ".log");
    const std::string command = std::string("SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '") + ZORVO_PROGRAM +
                                "' --level 1007 --seed 7 --frames " + std::to_string(kScreenshotFrames) + " --screenshot '" + png +
                                "' --resources '" + resources + "' --save-folder '" + folder / (name + "-save") +
                                "' > '" + output + "' 2>&1";
    status = std::system(command.c_str());
    std::ifstream log(output);
    this->output.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    std::ifstream file(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string error;
    return platform::CImageDecoder::Decode(bytes.data(), bytes.size(), false, &image, &error);
  }
  const uint8_t* At(int x, int y) const { return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4]; }
  // Distinct colours in the rectangle.
  size_t Colours(const SRect& r) const {
    std::set<uint32_t> colours;
    for (int y = r.y; y < r.y + r.height; ++y) {
      for (int x = r.x; x < r.x + r.width; ++x) {
        const uint8_t* p = At(x, y);
        colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
      }
    }
    return colours.size();
  }

  int status = -1;
  std::string output;
  platform::CImageDecoder::SImage image;
};

// The share of the rectangle's pixels (clipped to the screen) where the two
// pictures differ clearly.
double Changed(const CShot& a, const CShot& b, SRect r) {
  const int right = std::min(r.x + r.width, kWidth);
  const int bottom = std::min(r.y + r.height, kHeight);
  int changed = 0;
  int all = 0;
  for (int y = std::max(r.y, 0); y < bottom; ++y) {
    for (int x = std::max(r.x, 0); x < right; ++x) {
      const uint8_t* p = a.At(x, y);
      const uint8_t* q = b.At(x, y);
      int most = 0;
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(p[c] - q[c]));
      changed += most > 48 ? 1 : 0;
      ++all;
    }
  }
  return all > 0 ? static_cast<double>(changed) / all : 0.0;
}

class BattleScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(m_folder.path().empty());
    ASSERT_TRUE(m_places.Load(kWidth, kHeight));
  }
  // The element's rectangle in the HUD of the window's size.
  SRect Place(const char* scene) { return m_places.Place(scene); }

  TempFolder m_folder{"shot"};
  CHudLayoutPlaces m_places;
};

TEST_F(BattleScreenshotTest, ShowsTheBattleMapWithTheHudWhereTheLayoutPutsIt) {
  CShot battle;
  ASSERT_TRUE(battle.Run(ZORVO_CONTENT_DIR, m_folder, "battle")) << battle.output;
  EXPECT_EQ(battle.status, 0) << battle.output;
  ASSERT_EQ(battle.image.width, kWidth);
  ASSERT_EQ(battle.image.height, kHeight);
  EXPECT_GT(battle.Colours({0, 0, kWidth, kHeight}), 256u);

  // The same battle over the content without the HUD layouts.
  const std::string bare = m_folder / "bare";
  fs::create_directory(bare);
  for (const fs::directory_entry& entry : fs::directory_iterator(ZORVO_CONTENT_DIR)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.rfind("HUDLayout", 0) != 0) fs::copy_file(entry.path(), fs::path(bare) / name);
  }
  CShot withoutHud;
  ASSERT_TRUE(withoutHud.Run(bare, m_folder, "bare")) << withoutHud.output;
  EXPECT_EQ(withoutHud.status, 0) << withoutHud.output;
  ASSERT_EQ(withoutHud.image.width, kWidth);
  ASSERT_EQ(withoutHud.image.height, kHeight);

  // The map's textured rooms fill the middle third: many colours, and the
  // same in both runs but for what moves in the battle.
  const SRect middle{kWidth / 3, kHeight / 3, kWidth / 3, kHeight / 3};
  EXPECT_GT(battle.Colours(middle), 64u);
  EXPECT_GT(withoutHud.Colours(middle), 64u);
  EXPECT_LT(Changed(battle, withoutHud, middle), 0.1);

  // The radar, the weapon panel, the pause, sprint and bullet-time buttons
  // cover much of their places in the layout. (The move stick appears only
  // under a finger, and the fire button is off under automatic fire.)
  for (const char* scene : {"RadMapUI", "WeaponInfoUI", "GamePauseUI", "SprintUI", "RageUI"}) {
    const SRect r = Place(scene);
    EXPECT_GT(Changed(battle, withoutHud, r), 0.2)
        << scene << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

}  // namespace
