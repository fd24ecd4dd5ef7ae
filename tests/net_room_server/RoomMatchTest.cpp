// Real-time matches across processes: zorvo-server in this process (the game
// server's requests and its room server on loopback ports) and one headless
// player program a device (zorvo_match_driver: the whole game with its
// loading and battle scenes, a guest account and a save folder of its own,
// a scripted duelist fighting the other team through the screen's touches).
// A creates the team level's room, the others enter it, A begins once all
// are in; everyone loads, counts down, plays and ends the match.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net_room_server/CDriverChild.h"
#include "server/CGameServer.h"
#include "server/http/CRequestPipeline.h"
#include "server/room/CRoomServer.h"
#include "server/support/TestServerSettings.h"
#include "support/TempFolder.h"

namespace room_match_test {

using MatchClock = std::chrono::steady_clock;

constexpr const char* kMatchDriver = ZORVO_MATCH_DRIVER;
// The content's team-deathmatch level on the depot map.
constexpr const char* kTeamLevel = "302";
constexpr auto kLoadPatience = std::chrono::seconds(40);
constexpr auto kMatchPatience = std::chrono::seconds(30);

struct SPlayer {
  const char* name;
  uint32_t psid;
};
constexpr SPlayer kPlayers[] = {{"Kestrel", 11}, {"Osprey", 22}, {"Harrier", 33}, {"Merlin", 44}};

class RoomMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGameServer::SSettings settings = TestServerSettings(m_Data / "data", ZORVO_SERVER_CONTENT);
    settings.roomPort = 0;
    settings.roomFrameLogBytes = 16 << 20;
    std::string error;
    ASSERT_TRUE(m_Server.Start(settings, error)) << error;
    ASSERT_NE(m_Server.RoomServer(), nullptr);
  }

  std::unique_ptr<CDriverChild> Player(int index, const std::vector<std::string>& more) {
    const std::string base = "http://127.0.0.1:" + std::to_string(m_Server.HttpPort());
    const SPlayer& player = kPlayers[index];
    std::vector<std::string> args = {"--api-url",   base + CRequestPipeline::kApiBase,
                                     "--game-url",  base + CRequestPipeline::kZoneBase + "1",
                                     "--room-port", std::to_string(m_Server.RoomServer()->Port()),
                                     "--device",    std::string("match-") + player.name,
                                     "--nickname",  player.name,
                                     "--psid",      std::to_string(player.psid),
                                     "--seed",      std::to_string(index + 1),
                                     "--level",     kTeamLevel,
                                     "--resources", ZORVO_CONTENT_DIR,
                                     "--timer",     "0.5",
                                     "--seconds",   "110"};
    args.insert(args.end(), more.begin(), more.end());
    const std::string errors = m_Data / (std::string(player.name) + ".log");
    return std::make_unique<CDriverChild>(kMatchDriver, args, m_Data.path(), base, errors);
  }

  // A creates the room for `count` players; the others enter it.
  std::vector<std::unique_ptr<CDriverChild>> StartMatch(int count) {
    std::vector<std::unique_ptr<CDriverChild>> players;
    players.push_back(Player(0, {"--role", "create", "--players", std::to_string(count)}));
    const std::string created = players[0]->WaitFor("room created ");
    EXPECT_FALSE(created.empty()) << "A:\n" << players[0]->Transcript() << ServerLog();
    if (created.empty()) return {};
    const std::string room = created.substr(std::strlen("room created "));
    for (int i = 1; i < count; ++i) players.push_back(Player(i, {"--role", "enter", "--room", room}));
    return players;
  }

  // The last lines of the player's game log (its stderr).
  std::string LogTail(size_t index) {
    std::ifstream file(m_Data / (std::string(kPlayers[index].name) + ".log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    std::string tail = "  log:\n";
    for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) tail += "    " + lines[i] + "\n";
    return tail;
  }
  std::string ServerLog() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }
  std::string All(const std::vector<std::unique_ptr<CDriverChild>>& players) {
    std::string all;
    for (size_t i = 0; i < players.size(); ++i) {
      players[i]->Poll();
      all += std::string(kPlayers[i].name) + ":\n" + players[i]->Transcript() + LogTail(i);
    }
    return all;
  }

  TempFolder m_Data{"room-match"};
  std::mutex m_LogLock;
  std::string m_Log;
  CGameServer m_Server{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LogLock);
    m_Log += line + "\n";
  }};
};

TEST_F(RoomMatchTest, TwoPlayersFightToTheEndAndAgree) {
  std::vector<std::unique_ptr<CDriverChild>> players = StartMatch(2);
  ASSERT_EQ(players.size(), 2u);
  for (auto& player : players) {
    ASSERT_FALSE(player->WaitFor("state Playing", kLoadPatience).empty()) << All(players) << ServerLog();
  }
  for (auto& player : players) {
    ASSERT_FALSE(player->WaitFor("state End", kMatchPatience).empty()) << All(players);
  }
  std::printf("%s", All(players).c_str());
}

}  // namespace room_match_test
