// A room across two processes: zorvo-server in this process (the game
// server's requests and its room server on loopback ports), two headless
// room-client programs (zorvo_room_driver: the real game system, each
// logged in as a guest account of its own that names itself) as children.
// A creates a room, B enters; each keeps the other's record; B turns Ready
// by its countdown, A begins the game; B is told who enters with the master
// and to load, both go Loading; B leaves and A hears it and drops B.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/CGameServer.h"
#include "server/http/CRequestPipeline.h"
#include "server/room/CRoomServer.h"
#include "server/support/TestServerSettings.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kDriver = ZORVO_ROOM_DRIVER;
constexpr uint32_t kPsidA = 11;
constexpr uint32_t kPsidB = 22;
constexpr size_t kFrameHeadBytes = 6;
constexpr uint16_t kExited = 207;
constexpr uint16_t kSendToAll = 113;
// Generous: the sanitizer builds start the game system many times slower.
constexpr auto kPatience = std::chrono::seconds(20);

uint16_t FrameU16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}
uint32_t FrameU32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(FrameU16(bytes, at)) | static_cast<uint32_t>(FrameU16(bytes, at + 2)) << 16;
}

// One driver program as a child: its arguments, its stdin to write commands
// to, its stdout read line by line.
class CDriverChild {
 public:
  CDriverChild(const std::vector<std::string>& args, const std::string& folder, const std::string& serverUrl) {
    // The environment the shell reads its server address from.
    std::vector<std::string> environment = {"ZORVO_GAME_SERVER_URL=" + serverUrl};
    for (char** entry = environ; *entry != nullptr; ++entry) {
      if (std::strncmp(*entry, "ZORVO_GAME_SERVER_URL=", 22) != 0) environment.push_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(kDriver));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return;
    m_Pid = fork();
    if (m_Pid == 0) {
      dup2(in[0], STDIN_FILENO);
      dup2(out[1], STDOUT_FILENO);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      if (chdir(folder.c_str()) != 0) _exit(126);
      execve(kDriver, argv.data(), envp.data());
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    m_In = in[1];
    m_Out = out[0];
  }
  ~CDriverChild() {
    if (m_In >= 0) close(m_In);
    if (m_Pid > 0) {
      // It ends on its stdin's end; a stuck one is stopped.
      const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
      int status = 0;
      while (waitpid(m_Pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
          kill(m_Pid, SIGKILL);
          waitpid(m_Pid, &status, 0);
          break;
        }
        usleep(10000);
      }
    }
    if (m_Out >= 0) close(m_Out);
  }
  CDriverChild(const CDriverChild&) = delete;
  CDriverChild& operator=(const CDriverChild&) = delete;

  bool Started() const { return m_Pid > 0 && m_In >= 0 && m_Out >= 0; }
  void Command(const std::string& line) {
    const std::string text = line + "\n";
    EXPECT_EQ(write(m_In, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  }
  // Waits for a line starting with `prefix` (any line so far counts); the
  // line, or empty when the program ended or the patience ran out.
  std::string WaitFor(const std::string& prefix) {
    const Clock::time_point end = Clock::now() + kPatience;
    for (;;) {
      for (const std::string& line : m_Lines) {
        if (line.rfind(prefix, 0) == 0) return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0 || !ReadMore(static_cast<int>(left))) return "";
    }
  }
  int Count(const std::string& prefix) const {
    int count = 0;
    for (const std::string& line : m_Lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }
  bool Heard(const std::string& prefix) const {
    for (const std::string& line : m_Lines) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
  std::string Transcript() const {
    std::string all;
    for (const std::string& line : m_Lines) all += "  " + line + "\n";
    return all;
  }

 private:
  bool ReadMore(int milliseconds) {
    pollfd out{m_Out, POLLIN, 0};
    if (poll(&out, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(m_Out, buffer, sizeof buffer);
    if (got <= 0) return false;
    m_Pending.append(buffer, static_cast<size_t>(got));
    for (size_t end = m_Pending.find('\n'); end != std::string::npos; end = m_Pending.find('\n')) {
      m_Lines.push_back(m_Pending.substr(0, end));
      m_Pending.erase(0, end + 1);
    }
    return true;
  }

  pid_t m_Pid = -1;
  int m_In = -1;
  int m_Out = -1;
  std::string m_Pending;
  std::vector<std::string> m_Lines;
};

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
                                     "--seconds",   "30"};
    args.insert(args.end(), more.begin(), more.end());
    return std::make_unique<CDriverChild>(args, m_Data.path(), base);
  }

  // The port of the connection that logged in as `psid` (0: none).
  static uint16_t PortOf(const std::vector<IRoomTestHooks::SFrame>& log, uint32_t psid) {
    uint16_t port = 0;
    for (const IRoomTestHooks::SFrame& frame : log) {
      if (frame.incoming && frame.id == 101 && frame.bytes.size() >= kFrameHeadBytes + 4 &&
          FrameU32(frame.bytes, kFrameHeadBytes) == psid) {
        port = frame.peerPort;
      }
    }
    return port;
  }
  // The room server told the connection that logged in as `psid` that
  // `leaver` left.
  bool ToldOfExit(uint32_t psid, uint32_t leaver) {
    const std::vector<IRoomTestHooks::SFrame> log = m_Server.RoomServer()->TestHooks().FrameLog();
    const uint16_t port = PortOf(log, psid);
    for (const IRoomTestHooks::SFrame& frame : log) {
      if (port != 0 && !frame.incoming && frame.peerPort == port && frame.id == kExited &&
          frame.bytes.size() >= kFrameHeadBytes + 4 && FrameU32(frame.bytes, kFrameHeadBytes) == leaver) {
        return true;
      }
    }
    return false;
  }
  // The game messages `psid` sent to the whole room, oldest first.
  std::vector<uint16_t> SentToAll(uint32_t psid) {
    const std::vector<IRoomTestHooks::SFrame> log = m_Server.RoomServer()->TestHooks().FrameLog();
    const uint16_t port = PortOf(log, psid);
    // The data's length, then the game header: sender, id, target.
    const size_t idAt = kFrameHeadBytes + 2 + 4;
    std::vector<uint16_t> ids;
    for (const IRoomTestHooks::SFrame& frame : log) {
      if (port != 0 && frame.incoming && frame.peerPort == port && frame.id == kSendToAll &&
          frame.bytes.size() >= idAt + 2) {
        ids.push_back(FrameU16(frame.bytes, idAt));
      }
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
  const std::string created = a->WaitFor("room created ");
  ASSERT_FALSE(created.empty()) << "A:\n" << a->Transcript() << ServerLog();
  EXPECT_TRUE(a->Heard("logged in "));
  const std::string room = created.substr(std::strlen("room created "));

  std::unique_ptr<CDriverChild> b = Driver("Osprey", kPsidB, {"--role", "enter", "--room", room});
  ASSERT_TRUE(b->Started());
  ASSERT_FALSE(b->WaitFor("room entered " + room).empty()) << "B:\n" << b->Transcript() << ServerLog();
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
