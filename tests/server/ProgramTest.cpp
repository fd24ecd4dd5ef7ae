// zorvo-server as a program: its ready line, loopback only, stopping on
// SIGTERM with the request in progress answered, one server per folder.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/TempFolder.h"
#include "net/wire/CWireCodec.h"
#include "server/support/ApiPaths.h"
#include "server/support/CServerChild.h"

namespace {

// Runs the server executable as a child process and judges it from outside: by its ready line, its
// exit status, its log, the files it makes and the sockets the kernel lists. Each test makes its
// own temporary folder, starts a CServerChild with a log in it, and takes the exit status from
// Wait. ServerArgs passes port 0, so the real port has to be read from the ready line before a
// test can connect. The log is searched after Wait, when the child can write no more.
constexpr const char* kSecret = "zorvo-secret";

// Reads to the end of the stream instead of asking for the size, because files under /proc report
// a size of 0. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> ServerArgs(const std::string& data) {
  return {"--data", data, "--http-port", "0", "--content", ZORVO_SERVER_CONTENT};
}

// The local addresses of listening sockets on `port` from /proc.
std::string ListeningAddresses(int port) {
  // The kernel's tables write ports as four upper-case hex digits, so port 8080 is looked for as
  // "1F90".
  char portHex[8];
  snprintf(portHex, sizeof portHex, "%04X", port);
  std::string found;
  // IPv6 sockets are listed only in the second table, so reading the first alone would miss a
  // server that also listens there.
  for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
    std::istringstream lines(ReadFile(table));
    std::string line;
    while (std::getline(lines, line)) {
      std::istringstream fields(line);
      std::string slot, local, remote, state;
      fields >> slot >> local >> remote >> state;
      // State 0A is a listening socket; connections on the same port have other states and are
      // passed over, as is the heading line. The length check keeps size() - 4 from wrapping
      // around on a short or empty field.
      if (state == "0A" && local.size() > 5 && local.substr(local.size() - 4) == portHex) found += local + " ";
    }
  }
  return found;
}

// One child serves the whole test, so the checks that need it listening come before the signal
// that ends it.
TEST(ProgramTest, ReadyLineThenAnswersOnLoopbackOnlyAndStopsOnSigterm) {
  TempFolder folder("program");
  CServerChild child;
  std::string ready = child.Start(ZORVO_SERVER_PROGRAM, ServerArgs(folder / "data"), folder / "log");
  // The pattern must cover the whole line, so an added field or trailing text fails too.
  ASSERT_TRUE(std::regex_match(ready, std::regex(R"(\{"ready":1,"http_port":[0-9]+,"room_port":null\})"))) << ready;
  int port = CServerChild::PortOf(ready);
  {
    CServerClient client(port, kSecret);
    EXPECT_EQ(client.Call(BootPath("server/game_info"), R"({"game_type":"1001"})").code, 0);
  }
  char portHex[8];
  snprintf(portHex, sizeof portHex, "%04X", port);
  EXPECT_EQ(ListeningAddresses(port), std::string("0100007F:") + portHex + " ");
  struct stat info {};
  ASSERT_EQ(stat((folder / "data").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds. Only the owner may enter the folder
  // or, below, read the database.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((folder / "data/zorvo.db").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A request whose body is half sent when SIGTERM comes is still answered.
  int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::string body = CWireCodec::Encode(R"({"game_type":"1001"})", kSecret);
  // Content-Length counts the whole body although ten bytes of it go out at first, so the server
  // has to wait for the rest. "Connection: close" ends the connection after the answer, which is
  // what ends the recv loop.
  std::string head = "POST /api/v1/server/game_info HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " +
                     std::to_string(body.size()) + "\r\n\r\n";
  std::string first = head + body.substr(0, 10);
  ASSERT_EQ(send(sock, first.data(), first.size(), 0), static_cast<ssize_t>(first.size()));
  // Gives the server time to read the first part, so that the request is in progress when the
  // signal comes.
  usleep(200 * 1000);
  child.Signal(SIGTERM);
  // Lets the signal take effect before the body is completed; otherwise the request could finish
  // ahead of the shutdown.
  usleep(200 * 1000);
  std::string rest = body.substr(10);
  ASSERT_EQ(send(sock, rest.data(), rest.size(), 0), static_cast<ssize_t>(rest.size()));
  std::string answer;
  char buffer[4096];
  ssize_t count = 0;
  while ((count = recv(sock, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<size_t>(count));
  close(sock);
  EXPECT_EQ(answer.compare(0, 15, "HTTP/1.1 200 OK"), 0) << answer;
  EXPECT_EQ(child.Wait(), 0);
}

TEST(ProgramTest, SecondServerOnTheFolderRefusesToStart) {
  TempFolder folder("program");
  CServerChild first;
  // A port above 0 means the first server is up and holds the folder before the second one tries.
  ASSERT_GT(CServerChild::PortOf(first.Start(ZORVO_SERVER_PROGRAM, ServerArgs(folder / "data"), folder / "log1")), 0);
  CServerChild second;
  // The second child ends without a ready line, which Start reports as an empty string.
  EXPECT_EQ(second.Start(ZORVO_SERVER_PROGRAM, ServerArgs(folder / "data"), folder / "log2"), "");
  EXPECT_NE(second.Wait(), 0);
  EXPECT_NE(ReadFile(folder / "log2").find("is in use by another zorvo-server"), std::string::npos);
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
}

TEST(ProgramTest, BadCommandLinesAreRefused) {
  TempFolder folder("program");
  // Status 2 goes with a missing, unknown or out-of-range option, status 1 with well-formed
  // options whose content folder cannot be read.
  struct SCase {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"--help"}, 0, ""},
      {{"--data", folder / "d"}, 2, "--http-port N is required"},
      {{"--data", folder / "d", "--http-port", "70000"}, 2, "bad value for --http-port: \"70000\""},
      {{"--data", folder / "d", "--http-port", "0", "--what"}, 2, "unknown option \"--what\""},
      {{"--data", folder / "d", "--http-port", "0", "--room-max", "0"}, 2, "bad value for --room-max: \"0\""},
      {{"--data", folder / "d", "--http-port", "0", "--content", folder / "none"}, 1, "cannot read"},
  };
  for (const SCase& c : cases) {
    CServerChild child;
    child.Start(ZORVO_SERVER_PROGRAM, c.args, folder / "log");
    EXPECT_EQ(child.Wait(), c.status);
    EXPECT_NE(ReadFile(folder / "log").find(c.says), std::string::npos) << c.says;
  }
}

}  // namespace
