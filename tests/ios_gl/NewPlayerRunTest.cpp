// The run script without arguments and without a display, as a newcomer
// first runs it: zorvo-server starts on free loopback ports with its data in
// an empty save folder, and the game plays a new player's taps from the
// cover to the main menu (whose news dialog's frame and whose own frame it
// saves, the welcome gifts' notices answered), on through the campaign
// lobby's depot level and the loading screen into the depot battle, saves
// that frame under its HUD and ends; then the server ends. The server spent
// the level's stamina and started the fight. A second run on that folder
// goes on as the same guest.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CHudLayoutPlaces.h"
#include "platform/image/CImageDecoder.h"
#include "support/PictureFile.h"
#include "support/TempFolder.h"

namespace new_player_run_test {

// The road's window: 16:9, where the main menu's Next opens the campaign lobby.
constexpr int kWidth = 1136;
constexpr int kHeight = 640;

std::string ReadWhole(const std::string& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The build folder: the program's own.
std::string BuildFolder() {
  const std::string program = ZORVO_PROGRAM;
  return program.substr(0, program.rfind('/'));
}

struct SColour {
  int r, g, b;
};

// The pixel at (x, y), origin top left.
SColour ColourAt(const platform::CImageDecoder::SImage& image, int x, int y) {
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

::testing::AssertionResult IsNear(const SColour& seen, const SColour& wanted, int tolerance) {
  if (std::abs(seen.r - wanted.r) <= tolerance && std::abs(seen.g - wanted.g) <= tolerance &&
      std::abs(seen.b - wanted.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "saw " << seen.r << "," << seen.g << "," << seen.b << " for " << wanted.r
                                       << "," << wanted.g << "," << wanted.b;
}

// Pixels of the colour within the rectangle.
int CountNear(const platform::CImageDecoder::SImage& image, const SHudRect& r, const SColour& wanted, int tolerance) {
  int count = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.y + r.height, image.height); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.x + r.width, image.width); ++x) {
      if (IsNear(ColourAt(image, x, y), wanted, tolerance)) ++count;
    }
  }
  return count;
}

// The server's log holds the lines in this order from `at` on; the place
// after the last.
::testing::AssertionResult InOrder(const std::string& log, const std::vector<const char*>& lines, size_t* at) {
  for (const char* line : lines) {
    *at = log.find(line, *at);
    if (*at == std::string::npos) return ::testing::AssertionFailure() << line << " not in order in\n" << log;
  }
  return ::testing::AssertionSuccess();
}

TEST(NewPlayerRunTest, ANewGuestPlaysFromTheCoverIntoTheDepotBattleAndBothProcessesEnd) {
#ifndef ZORVO_SERVER_CONTENT
  GTEST_SKIP() << "built without zorvo-server";
#endif
  TempFolder folder("new-player-run");
  const std::string data = folder / "data";
  const std::string out = folder / "out";
  const std::string output = folder / "run.log";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null "
                              "ZORVO_SKIP_BUILD=1 ZORVO_BUILD_DIR='" + BuildFolder() + "' XDG_DATA_HOME='" + data +
                              "' ZORVO_OUT_DIR='" + out + "' bash '" + ZORVO_SOURCE_DIR + "/scripts/run.sh' > '" +
                              output + "' 2>&1";
  int status = std::system(command.c_str());
  std::string logged = ReadWhole(output);
  ASSERT_EQ(status, 0) << logged;
  size_t step = 0;
  for (const char* line :
       {"new player: the news dialog's tabs",
        // The welcome gifts of the first entry, announced last first.
        "new player: the gift notice \"Recruit kit", "new player: the gift notice \"Recruit fame",
        "new player: the gift notice \"Welcome pay", "new player: the gift notice \"Welcome pay",
        "new player: the main menu's entry passed", "new player: the campaign lobby's depot level passed",
        "new player: the loading screen's continue passed", "new player: the depot battle passed"}) {
    step = logged.find(line, step);
    ASSERT_NE(step, std::string::npos) << line << " not in order in\n" << logged;
  }

  // The road in the server's log, in order: the entry, then the depot's
  // stamina spent by the lobby and the fight started by the battle.
  const std::string server = ReadWhole(data + "/zorvo/server.log");
  size_t at = 0;
  ASSERT_TRUE(InOrder(server, {"server/game_info", "device/init", "account/register", "account/update_info",
                               "server/enter", "player/use_fatigue", "stage/fight_start"},
                      &at));
  // The news dialog the menu opened asked for its lists after the entry.
  const size_t entered = server.find("server/enter");
  for (const char* path : {"player/login_gift_list", "player/get_sign_list", "prop/shop_list"}) {
    EXPECT_NE(server.find(path, entered), std::string::npos) << path << " not after the entry in\n" << server;
  }
  // The server let its data folder go: it ended with the game.
  const int lock = open((data + "/zorvo/server/zorvo.lock").c_str(), O_RDWR);
  ASSERT_GE(lock, 0);
  EXPECT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0) << "zorvo-server still holds its data folder";
  close(lock);

  // Run again on that save folder: the same guest goes on, back to the menu.
  status = std::system(command.c_str());
  logged = ReadWhole(output);
  ASSERT_EQ(status, 0) << logged;
  const std::string again = ReadWhole(data + "/zorvo/server.log").substr(server.size());
  const size_t login = again.find("account/front_login uid=");
  ASSERT_NE(login, std::string::npos) << again;
  size_t from = login;
  EXPECT_TRUE(InOrder(again, {"server/enter", "player/use_fatigue", "stage/fight_start"}, &from));
  EXPECT_EQ(again.find("account/register"), std::string::npos) << again;
  EXPECT_EQ(logged.find("new player: the gift notice"), std::string::npos) << "the welcome gifts came once";

  // The news dialog's frame: its tab titles stand in their orange in the
  // list down the left side, and nowhere in the page right of it.
  platform::CImageDecoder::SImage news;
  ASSERT_TRUE(test_images::DecodePictureFile(out + "/zorvo-news.png", &news));
  ASSERT_EQ(news.width, kWidth);
  ASSERT_EQ(news.height, kHeight);
  const SColour title = {255, 153, 0};
  EXPECT_GE(CountNear(news, {0, 70, 240, 490}, title, 24), 120) << "the tab titles in the list";
  EXPECT_LT(CountNear(news, {500, 560, 490, 80}, title, 24), 20) << "under the page";

  platform::CImageDecoder::SImage shot;
  ASSERT_TRUE(test_images::DecodePictureFile(out + "/zorvo-menu.png", &shot));
  ASSERT_EQ(shot.width, kWidth);
  ASSERT_EQ(shot.height, kHeight);
  // At 1136 x 640 a design point is a pixel. The player bar spans the top 66
  // points: the user-centre plate (violet) stands from 150 to 450 on it.
  EXPECT_TRUE(IsNear(ColourAt(shot, 300, 12), {84, 38, 130}, 16)) << "the bar's user-centre plate";
  EXPECT_TRUE(IsNear(ColourAt(shot, 440, 50), {84, 38, 130}, 16)) << "the bar's user-centre plate";
  // The statistics panel below it, left of the right column (from 897): the
  // level box at its top and the unlock box under it span the panel's width
  // (about 445 points beside the preview at 16:9), their face broken only by
  // their texts.
  const SColour face = {34, 52, 67};
  int panelLeft = shot.width;
  for (const auto& row : {std::make_pair("the level box", 115), std::make_pair("the unlock box", 280)}) {
    int count = 0;
    int first = -1;
    int last = -1;
    for (int x = 0; x < shot.width; ++x) {
      if (!IsNear(ColourAt(shot, x, row.second), face, 6)) continue;
      ++count;
      if (first < 0) first = x;
      last = x;
    }
    EXPECT_GE(count, 400) << row.first;
    EXPECT_GE(first, 200) << row.first << ": the preview shows left of the panel";
    EXPECT_LT(last, 897) << row.first;
    panelLeft = std::min(panelLeft, first < 0 ? shot.width : first);
  }
  // The 3D preview behind the menu: the guest's fighter in the blue look
  // stands in the room left of the panel, across its chest, waist and legs.
  // The room's walls and floor are warm or pale; the fighter's blue is deep
  // (the right column's icons may be blue too).
  for (int y : {300, 384, 450}) {
    int count = 0;
    int last = -1;
    for (int x = 0; x < 897; ++x) {
      const SColour seen = ColourAt(shot, x, y);
      if (seen.r >= 70 || seen.b < seen.r + 45) continue;
      ++count;
      last = x;
    }
    EXPECT_GE(count, 40) << "the fighter's blue along row " << y;
    EXPECT_LT(last, panelLeft) << "the fighter's blue along row " << y << " stays left of the panel";
  }

  // The road's own picture: the depot battle. Its textured rooms fill the
  // middle third with many colours, and the HUD's radar (green ring), rage
  // meter (orange ring) and sprint button (light blue ring) stand where the
  // layout puts them on this screen.
  platform::CImageDecoder::SImage battle;
  ASSERT_TRUE(test_images::DecodePictureFile(out + "/zorvo.png", &battle));
  ASSERT_EQ(battle.width, kWidth);
  ASSERT_EQ(battle.height, kHeight);
  std::set<int> colours;
  for (int y = kHeight / 3; y < 2 * kHeight / 3; ++y) {
    for (int x = kWidth / 3; x < 2 * kWidth / 3; ++x) {
      const SColour c = ColourAt(battle, x, y);
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  }
  EXPECT_GT(colours.size(), 64u) << "the battle map in the middle";
  CHudLayoutPlaces places;
  ASSERT_TRUE(places.Load(kWidth, kHeight));
  const struct {
    const char* scene;
    SColour ring;
  } rings[] = {{"RadMapUI", {80, 255, 120}}, {"RageUI", {255, 140, 0}}, {"SprintUI", {90, 190, 255}}};
  for (const auto& ring : rings) {
    const SHudRect r = places.Place(ring.scene);
    EXPECT_GE(CountNear(battle, r, ring.ring, 40), 200)
        << ring.scene << " at " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
}

}  // namespace new_player_run_test
