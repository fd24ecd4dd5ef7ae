// A room across two processes: zorvo-server in this process (the game
// server's requests and its room server on loopback ports), two headless
// room-client programs (zorvo_room_driver: the real game system, each
// logged in as a guest account of its own that names itself) as children.
// A creates a room, B enters; each keeps the other's record; B turns Ready
// by its countdown, A begins the game; B is told who enters with the master
// and to load, both go Loading; B leaves and A hears it and drops B.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net_room_server/CDriverChild.h"
#include "net_room_server/RoomFrames.h"
#include "server/CGameServer.h"
#include "server/http/CRequestPipeline.h"
#include "server/room/CRoomServer.h"
#include "server/support/TestServerSettings.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kDriver = ZORVO_ROOM_DRIVER;
constexpr uint32_t kPsidA = 11;
constexpr uint32_t kPsidB = 22;

class RoomTwoProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CGameServer::SSettings settings = TestServerSettings(m_Data / "data", ZORVO_SERVER_CONTENT);
    settings.roomPort = 0;
    settings.roomFrameLogBytes = 1 << 20;
    std::string error;
    ASSERT_TRUE(m_Server.Start(settings, error)) << error;
    ASSERT_NE(m_Server.RoomServer(), nullptr);
  }

  std::unique_ptr<CDriverChild> Driver(const char* name, uint32_t psid, const std::vector<std::string>& more) {
    const std::string base = "http://127.0.0.1:" + std::to_string(m_Server.HttpPort());
    std::vector<std::string> args = {"--api-url",   base + CRequestPipeline::kApiBase,
                                     "--game-url",  base + CRequestPipeline::kZoneBase + "1",
                                     "--room-port", std::to_string(m_Server.RoomServer()->Port()),
                                     "--device",    std::string("two-process-") + name,
                                     "--nickname",  name,
                                     "--psid",      std::to_string(psid),
                                     "--resources", ZORVO_CONTENT_DIR,
                                     "--timer",     "0.5",
                                     "--seconds",   "90"};
    args.insert(args.end(), more.begin(), more.end());
    return std::make_unique<CDriverChild>(kDriver, args, m_Data.path(), base);
  }

  // The room server told the connection that logged in as `psid` that
  // `leaver` left.
  bool ToldOfExit(uint32_t psid, uint32_t leaver) {
    for (const room_frames::SExitTold& exit :
         room_frames::ExitsTold(m_Server.RoomServer()->TestHooks().FrameLog(), psid)) {
      if (exit.leaver == leaver) return true;
    }
    return false;
  }
  // The game messages `psid` sent to the whole room, oldest first.
  std::vector<uint16_t> SentToAll(uint32_t psid) {
    std::vector<uint16_t> ids;
    for (const room_frames::SRelayed& message :
         room_frames::RelayedToAll(m_Server.RoomServer()->TestHooks().FrameLog(), psid)) {
      ids.push_back(message.id);
    }
    return ids;
  }
  std::string ServerLog() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }

  TempFolder m_Data{"room-two-process"};
  std::mutex m_LogLock;
  std::string m_Log;
  CGameServer m_Server{[this](const std::string& line) {
    std::lock_guard<std::mutex> hold(m_LogLock);
    m_Log += line + "\n";
  }};
};

TEST_F(RoomTwoProcessTest, TwoDevicesMeetInARoomLoadTogetherAndOneLeaves) {
  std::unique_ptr<CDriverChild> a = Driver("Kestrel", kPsidA, {"--role", "create"});
  ASSERT_TRUE(a->Started());
  // A child's start-up (content, GL, login) takes long under a sanitizer on a busy machine.
  const std::string created = a->WaitFor("room created ", std::chrono::seconds(60));
  ASSERT_FALSE(created.empty()) << "A:\n" << a->Transcript() << ServerLog();
  EXPECT_TRUE(a->Heard("logged in "));
  const std::string room = created.substr(std::strlen("room created "));

  std::unique_ptr<CDriverChild> b = Driver("Osprey", kPsidB, {"--role", "enter", "--room", room});
  ASSERT_TRUE(b->Started());
  ASSERT_FALSE(b->WaitFor("room entered " + room, std::chrono::seconds(60)).empty())
      << "B:\n" << b->Transcript() << ServerLog();
  // Each keeps the other's record: the newcomer's 402 and the answer 407.
  EXPECT_FALSE(a->WaitFor("player 22 record Osprey").empty()) << "A:\n" << a->Transcript();
  EXPECT_FALSE(b->WaitFor("player 11 record Kestrel").empty()) << "B:\n" << b->Transcript();
  EXPECT_FALSE(a->WaitFor("got 407 from -1").empty()) << "A:\n" << a->Transcript();
  EXPECT_FALSE(b->WaitFor("got 402 from -1").empty()) << "B:\n" << b->Transcript();

  // B's ready countdown, then A begins: who enters with the master, load.
  EXPECT_FALSE(b->WaitFor("state Ready").empty()) << "B:\n" << b->Transcript();
  EXPECT_FALSE(b->WaitFor("got 403 from -1").empty()) << "B:\n" << b->Transcript();
  EXPECT_FALSE(b->WaitFor("got 406 from -1").empty()) << "B:\n" << b->Transcript();
  EXPECT_FALSE(a->WaitFor("state Loading").empty()) << "A:\n" << a->Transcript() << ServerLog();
  EXPECT_FALSE(b->WaitFor("state Loading").empty()) << "B:\n" << b->Transcript() << ServerLog();

  // A told the room once who enters with it, then to load.
  EXPECT_EQ(SentToAll(kPsidA), (std::vector<uint16_t>{403, 406}));
  EXPECT_EQ(b->Count("got 403 "), 1) << "B:\n" << b->Transcript();
  EXPECT_EQ(b->Count("got 406 "), 1) << "B:\n" << b->Transcript();

  // B leaves the room; A is told and drops its record.
  b->Command("exit");
  EXPECT_FALSE(b->WaitFor("exited").empty()) << "B:\n" << b->Transcript();
  EXPECT_FALSE(a->WaitFor("player left 22").empty()) << "A:\n" << a->Transcript();
  EXPECT_TRUE(ToldOfExit(kPsidA, kPsidB));
  b->Command("quit");
  a->Command("quit");
}

}  // namespace
