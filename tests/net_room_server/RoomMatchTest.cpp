// Real-time matches across processes: zorvo-server in this process (the game
// server's requests and its room server on loopback ports) and one headless
// player program a device (zorvo_match_driver: the whole game with its
// loading and battle scenes, a guest account and a save folder of its own,
// a scripted duelist fighting the other team through the screen's touches).
// A creates the team level's room, the others enter it, A begins once all
// are in; everyone loads, counts down, plays and ends the match. The host
// decides the rules and the drops: a non-host's own rules change and its
// forged rules broadcast come to nothing, an item two ask for goes to one. A host killed mid-match hands the room to the
// earliest stayer, and the others play on to the end.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net_room_server/CDriverChild.h"
#include "net_room_server/RoomFrames.h"
#include "server/CGameServer.h"
#include "server/http/CRequestPipeline.h"
#include "server/room/CRelaySenderRules.h"
#include "server/room/CRoomServer.h"
#include "server/support/TestServerSettings.h"
#include "support/TempFolder.h"

namespace room_match_test {

using MatchClock = std::chrono::steady_clock;

constexpr const char* kMatchDriver = ZORVO_MATCH_DRIVER;
// The content's team-deathmatch level on the depot map.
constexpr const char* kTeamLevel = "302";
constexpr int kScoreLimit = 5;
// Sanitized builds play the same match several times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSlowdown = 3;
#else
constexpr int kSlowdown = 1;
#endif
constexpr auto kLoadPatience = std::chrono::seconds(40 * kSlowdown);
constexpr auto kMatchPatience = std::chrono::seconds(90 * kSlowdown);
constexpr auto kPoll = std::chrono::milliseconds(100);
constexpr auto kSettle = std::chrono::seconds(2);
constexpr uint16_t kMoveState = 7;
constexpr uint16_t kRoundTime = 108;
constexpr uint16_t kDropItemAnnounced = 104;
// The host's (A's) player: the first seat's runtime id.
constexpr int32_t kHostNetId = 0x1000000;
// "Drop.txt": the medical kit the team level lays between the teams.
constexpr int32_t kMedicalKit = 10;
constexpr uint8_t kDeltaFlag = 0x1;
constexpr uint16_t kDeltaTimeMask = 0x7FF;
// Milliseconds of the sender's clock: a pause this long in a stream is a
// dead player's.
constexpr int64_t kStreamGap = 1000;
constexpr int64_t kWholeStateEvery = 2100;

struct SPlayer {
  const char* name;
  uint32_t psid;
};
constexpr SPlayer kPlayers[] = {{"Kestrel", 11}, {"Osprey", 22}, {"Harrier", 33}, {"Merlin", 44}};

class RoomMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_THREAD__)
    // Four instrumented games drawing on the software renderer outrun any
    // patience; the threads they run are checked by the in-process tests.
    GTEST_SKIP() << "the four-process match does not run under ThreadSanitizer";
#endif
#if defined(__SANITIZE_ADDRESS__)
    // The players draw through Mesa, whose caches outlive the process as in
    // the GL tests: their leaks are not ours to report.
    const char* options = std::getenv("ASAN_OPTIONS");
    m_AsanOptions = options != nullptr ? options : "";
    setenv("ASAN_OPTIONS", (m_AsanOptions + " detect_leaks=0").c_str(), 1);
#endif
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
                                     "--seconds",   std::to_string(110 * kSlowdown)};
    args.insert(args.end(), more.begin(), more.end());
    const std::string errors = m_Data / (std::string(player.name) + ".log");
    return std::make_unique<CDriverChild>(kMatchDriver, args, m_Data.path(), base, errors);
  }

  // A creates the room for `count` players; the others enter it in turn.
  std::vector<std::unique_ptr<CDriverChild>> StartMatch(int count) {
    std::vector<std::unique_ptr<CDriverChild>> players;
    players.push_back(Player(0, {"--role", "create", "--players", std::to_string(count)}));
    const std::string created = players[0]->WaitFor("room created ");
    EXPECT_FALSE(created.empty()) << "A:\n" << players[0]->Transcript() << ServerLog();
    if (created.empty()) return {};
    const std::string room = created.substr(std::strlen("room created "));
    // One after another, so that the order they entered in is known.
    for (int i = 1; i < count; ++i) {
      players.push_back(Player(i, {"--role", "enter", "--room", room}));
      EXPECT_FALSE(players.back()->WaitFor("room entered ").empty()) << All(players) << ServerLog();
    }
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
  std::vector<IRoomTestHooks::SFrame> Log() { return m_Server.RoomServer()->TestHooks().FrameLog(); }
  uint64_t Dropped() { return m_Server.RoomServer()->TestHooks().Dropped(CRelaySenderRules::NOT_HOST); }
  // The room server's clock now, as its frame log tells it.
  int64_t ServerMicroseconds() {
    const std::vector<IRoomTestHooks::SFrame> log = Log();
    return log.empty() ? 0 : log.back().microseconds;
  }

  // The runtime id of the item of the drop id the host (A) announced (104:
  // i32 runtime id, then the item's record, its drop id first); -1 if none.
  int32_t AnnouncedItem(int32_t dropId) {
    for (const room_frames::SRelayed& message : room_frames::RelayedToAll(Log(), kPlayers[0].psid)) {
      if (message.id == kDropItemAnnounced && message.body.size() >= 8 &&
          static_cast<int32_t>(room_frames::U32(message.body, 4)) == dropId) {
        return static_cast<int32_t>(room_frames::U32(message.body, 0));
      }
    }
    return -1;
  }

  // All end with the same scores, one team at the score limit, and the same
  // kills for each player.
  void ExpectTheSameEnd(const std::vector<std::unique_ptr<CDriverChild>>& players) {
    // The host's last word (its final rules broadcast) reaches everyone.
    players[0]->WaitFor("never", kSettle);
    for (const auto& player : players) player->Poll();
    const std::string score = players[0]->Last("score ");
    int red = -1;
    int blue = -1;
    ASSERT_EQ(std::sscanf(score.c_str(), "score red %d blue %d", &red, &blue), 2) << score;
    // The host ends the match once a team reaches the limit (a kill of the
    // same moment may still count).
    EXPECT_TRUE((red >= kScoreLimit) != (blue >= kScoreLimit)) << score;
    EXPECT_LT(std::max(red, blue), kScoreLimit + 3) << score;
    const std::map<int, int> kills = Kills(*players[0]);
    int total = 0;
    for (const auto& entry : kills) total += entry.second;
    // Every kill the host counted is in the score. A remote fighter's kill
    // made before the host's end reached him, and heard by the host after
    // it, is credited to him everywhere but no longer scored: at most one
    // such kill for each remote player.
    EXPECT_GE(total, red + blue);
    EXPECT_LE(total, red + blue + static_cast<int>(players.size()) - 1);
    for (const auto& player : players) {
      const int countDown = player->IndexOf("state CountDown");
      const int playing = player->IndexOf("state Playing");
      const int end = player->IndexOf("state End");
      EXPECT_TRUE(countDown >= 0 && countDown < playing && playing < end) << player->Transcript();
      EXPECT_EQ(player->Last("score "), score);
      EXPECT_EQ(Kills(*player), kills);
    }
  }
  // Each player's last kill count by net id.
  static std::map<int, int> Kills(const CDriverChild& player) {
    std::map<int, int> kills;
    for (const std::string& line : player.Lines()) {
      int id = 0;
      int count = 0;
      if (std::sscanf(line.c_str(), "kills %d %d", &id, &count) == 2) kills[id] = count;
    }
    return kills;
  }

  // Each player's move states, timed by the sender's own clock (a whole
  // state carries its time, a delta the time since the one before): at most
  // 8 in any second, and while it streams (alive) a whole state at least
  // every 2.1 s.
  void ExpectStatesStreamedInMeasure(int count) {
    const std::vector<IRoomTestHooks::SFrame> log = Log();
    for (int i = 0; i < count; ++i) {
      std::vector<int64_t> times;
      std::vector<int64_t> whole;
      int64_t time = 0;
      for (const room_frames::SRelayed& message : room_frames::RelayedToAll(log, kPlayers[i].psid)) {
        if (message.id != kMoveState || message.body.size() < 3) continue;
        const bool delta = (static_cast<uint8_t>(message.body[0]) & kDeltaFlag) != 0;
        if (!delta && message.body.size() < 5) continue;
        time = delta ? time + (room_frames::U16(message.body, 1) & kDeltaTimeMask)
                     : static_cast<int32_t>(room_frames::U32(message.body, 1));
        times.push_back(time);
        if (!delta) whole.push_back(time);
      }
      ASSERT_GT(times.size(), 20u) << kPlayers[i].name;
      size_t first = 0;
      for (size_t last = 0; last < times.size(); ++last) {
        while (times[last] - times[first] >= 1000) ++first;
        EXPECT_LE(last - first + 1, 8u) << kPlayers[i].name << " at " << times[last] << " ms";
      }
      int64_t longest = 0;
      for (size_t k = 1; k < whole.size(); ++k) {
        // A dead player streams nothing; its stream starts whole again.
        bool streaming = true;
        int64_t before = whole[k - 1];
        for (int64_t t : times) {
          if (t <= whole[k - 1] || t > whole[k]) continue;
          streaming = streaming && t - before < kStreamGap;
          before = t;
        }
        if (streaming) longest = std::max(longest, whole[k] - whole[k - 1]);
      }
      std::printf("%s: %zu move states, %zu whole, longest between whole states %lld ms\n", kPlayers[i].name,
                  times.size(), whole.size(), static_cast<long long>(longest));
      EXPECT_LE(longest, kWholeStateEvery) << kPlayers[i].name;
    }
  }
  // The bytes each player sent a second while playing, into the test log.
  void ReportBytesPerSecond(const std::vector<std::unique_ptr<CDriverChild>>& players) {
    for (size_t i = 0; i < players.size(); ++i) {
      long sum = 0;
      int seconds = 0;
      for (const std::string& line : players[i]->Lines()) {
        int bytes = 0;
        if (std::sscanf(line.c_str(), "bytes/s %d", &bytes) == 1) {
          sum += bytes;
          ++seconds;
        }
      }
      const double average = seconds > 0 ? static_cast<double>(sum) / seconds : 0.0;
      std::printf("%s sent %.0f bytes a second over %d s of battle\n", kPlayers[i].name, average, seconds);
      RecordProperty(std::string(kPlayers[i].name) + "_bytes_per_second", static_cast<int>(average));
    }
  }

  std::string ServerLog() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }
  // The transcripts, the players named from `first` on.
  std::string All(const std::vector<std::unique_ptr<CDriverChild>>& players, size_t first = 0) {
    std::string all;
    for (size_t i = 0; i < players.size(); ++i) {
      players[i]->Poll();
      all += std::string(kPlayers[first + i].name) + ":\n" + players[i]->Transcript() + LogTail(first + i);
    }
    return all;
  }

  void TearDown() override {
#if defined(__SANITIZE_ADDRESS__)
    setenv("ASAN_OPTIONS", m_AsanOptions.c_str(), 1);
#endif
  }

  TempFolder m_Data{"room-match"};
  std::string m_AsanOptions;
  std::mutex m_LogLock;
  std::string m_Log;
  CGameServer m_Server{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LogLock);
    m_Log += line + "\n";
  }};
};

TEST_F(RoomMatchTest, FourPlayersPlayTheMatchTheHostDecidesAndAllAgree) {
  std::vector<std::unique_ptr<CDriverChild>> players = StartMatch(4);
  ASSERT_EQ(players.size(), 4u);
  for (auto& player : players) {
    ASSERT_FALSE(player->WaitFor("state Playing", kLoadPatience).empty()) << All(players) << ServerLog();
  }
  EXPECT_FALSE(players[0]->WaitFor("host 11").empty());

  // A rules state a non-host sets itself is refused, with its log line.
  players[1]->Command("rules 4");
  EXPECT_FALSE(players[1]->WaitFor("refused 4").empty()) << All(players);
  EXPECT_NE(players[1]->Transcript().find("本地不是主机，不能设置比赛规则状态为(End)状态"), std::string::npos);
  // A rules broadcast forged by a non-host is dropped by the room server.
  const uint64_t dropped = Dropped();
  players[2]->Command("forge 103");
  EXPECT_FALSE(players[2]->WaitFor("forged 103").empty()) << All(players);
  const MatchClock::time_point patience = MatchClock::now() + std::chrono::seconds(5);
  while (Dropped() == dropped && MatchClock::now() < patience) players[0]->WaitFor("never", kPoll);
  EXPECT_GT(Dropped(), dropped);

  // The medical kit between the teams, asked for by two at once, goes to one.
  const int32_t kit = AnnouncedItem(kMedicalKit);
  ASSERT_GE(kit, 0);
  players[1]->Poll();
  players[2]->Poll();
  const std::string grant = "got 203 from " + std::to_string(kHostNetId) + " " + std::to_string(kit);
  ASSERT_EQ(players[1]->Count(grant) + players[2]->Count(grant), 0);
  players[1]->Command("pick " + std::to_string(kit));
  players[2]->Command("pick " + std::to_string(kit));
  EXPECT_FALSE(players[1]->WaitFor("asked ").empty());
  EXPECT_FALSE(players[2]->WaitFor("asked ").empty());
  players[0]->WaitFor("never", kSettle);
  players[1]->Poll();
  players[2]->Poll();
  EXPECT_EQ(players[1]->Count(grant) + players[2]->Count(grant), 1) << All(players);

  for (auto& player : players) {
    ASSERT_FALSE(player->WaitFor("state End", kMatchPatience).empty()) << All(players);
  }
  ExpectTheSameEnd(players);
  if (HasFailure()) std::printf("%s", All(players).c_str());
  ExpectStatesStreamedInMeasure(4);
  ReportBytesPerSecond(players);
  for (auto& player : players) player->Command("quit");
}

TEST_F(RoomMatchTest, TheStayersPlayOnWhenTheHostIsKilled) {
  std::vector<std::unique_ptr<CDriverChild>> players = StartMatch(4);
  ASSERT_EQ(players.size(), 4u);
  for (auto& player : players) {
    ASSERT_FALSE(player->WaitFor("state Playing", kLoadPatience).empty()) << All(players) << ServerLog();
  }
  // Mid-match: a few seconds of fighting, then the host's process dies.
  players[0]->WaitFor("never", std::chrono::seconds(5));
  const int64_t killedAt = ServerMicroseconds();
  players[0]->Kill();

  for (int i = 1; i < 4; ++i) {
    const uint32_t psid = kPlayers[i].psid;
    // The room server tells the stayers at once: the earliest stayer hosts
    // and owns the room now.
    std::vector<room_frames::SExitTold> exits;
    const MatchClock::time_point patience = MatchClock::now() + std::chrono::seconds(5);
    while ((exits = room_frames::ExitsTold(Log(), psid)).empty() && MatchClock::now() < patience) {
      players[i]->WaitFor("never", kPoll);
    }
    ASSERT_EQ(exits.size(), 1u) << kPlayers[i].name;
    EXPECT_EQ(exits[0].leaver, kPlayers[0].psid);
    EXPECT_EQ(exits[0].reason, 1);
    EXPECT_EQ(exits[0].host, kPlayers[1].psid);
    EXPECT_EQ(exits[0].owner, kPlayers[1].psid);
    EXPECT_LE(exits[0].microseconds - killedAt, 3000000);
    const std::string notice = players[i]->WaitFor("notice 39006 ");
    EXPECT_NE(notice.find(kPlayers[0].name), std::string::npos) << notice;
    EXPECT_NE(notice.find(kPlayers[1].name), std::string::npos) << notice;
    EXPECT_FALSE(players[i]->WaitFor("host 22").empty()) << All(players);
  }
  // The new host takes the rules on: its round time goes out within 5 s.
  bool timed = false;
  const MatchClock::time_point patience = MatchClock::now() + std::chrono::seconds(6);
  while (!timed && MatchClock::now() < patience) {
    for (const room_frames::SRelayed& message : room_frames::RelayedToAll(Log(), kPlayers[1].psid)) {
      timed = timed || (message.id == kRoundTime && message.microseconds - killedAt <= 5000000);
    }
    players[1]->WaitFor("never", kPoll);
  }
  EXPECT_TRUE(timed);

  players.erase(players.begin());
  for (auto& player : players) {
    ASSERT_FALSE(player->WaitFor("state End", kMatchPatience).empty()) << All(players, 1);
  }
  ExpectTheSameEnd(players);
  if (HasFailure()) std::printf("%s", All(players, 1).c_str());
  for (size_t i = 0; i < players.size(); ++i) {
    players[i]->Command("quit");
    const int status = players[i]->WaitExit(std::chrono::seconds(10));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n" << LogTail(i + 1);
  }
}

}  // namespace room_match_test
