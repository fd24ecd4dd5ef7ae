// The request layer's safety: verified https, and logs without secrets or
// bodies.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/TempFolder.h"
#include "tests/net_http/HttpTestBed.h"

namespace http_test {
namespace {

// `openssl s_server` with a fresh self-signed certificate on a free
// loopback port; stopped (its own pid) when the object goes.
class SelfSignedServer {
 public:
  // Makes the certificate, picks a port, starts the server as a child process and waits until it
  // accepts. If the certificate cannot be made, m_Pid stays -1 and IsRunning() is false.
  SelfSignedServer() {
    const std::string key = m_Folder / "key.pem";
    const std::string cert = m_Folder / "cert.pem";
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout '" + key +
                             "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) return;
    // Chosen before the fork, so that parent and child both know it.
    m_nPort = FreePort();
    m_Pid = fork();
    if (m_Pid == 0) {
      const std::string accept = "127.0.0.1:" + std::to_string(m_nPort);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execlp("openssl", "openssl", "s_server", "-accept", accept.c_str(), "-cert", cert.c_str(), "-key", key.c_str(),
             "-www", "-quiet", static_cast<char*>(nullptr));
      // Reached when execlp fails. _exit skips the exit handlers and stream buffers the child
      // copied from the test process.
      _exit(127);
    }
    // The child needs a moment to listen: at most 200 tries 20 ms apart, about 4 s.
    for (int i = 0; i < 200 && !Accepts(); ++i) usleep(20000);
  }
  ~SelfSignedServer() {
    // The check matters, since kill with -1 would signal every process this user may signal. The
    // wait reaps the child before m_Folder, with the key and certificate, is destroyed.
    if (m_Pid > 0) {
      kill(m_Pid, SIGTERM);
      waitpid(m_Pid, nullptr, 0);
    }
  }
  bool IsRunning() const { return m_Pid > 0 && Accepts(); }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_nPort); }

 private:
  // Binding to port 0 lets the system choose; getsockname reads the choice, and closing the socket
  // frees the port for openssl.
  static int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
  }
  bool Accepts() const {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(m_nPort));
    const bool ok = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return ok;
  }

  TempFolder m_Folder{"tls"};
  int m_nPort = 0;
  pid_t m_Pid = -1;
};

using SafetyTest = HttpTest;

TEST_F(SafetyTest, SelfSignedHttpsFails) {
  SelfSignedServer tls;
  ASSERT_TRUE(tls.IsRunning()) << "openssl s_server did not start";
  g_AccountInfo.m_strGameServerUrl = tls.Url();
  Exchange();
  // A refused connection would also give -1, so the reason must name the certificate.
  EXPECT_EQ(m_pProbe->GetCode(), -1);
  EXPECT_EQ(m_Receiver.failures, 1);
  EXPECT_NE(m_pProbe->GetFailReason().find("certificate"), std::string::npos) << m_pProbe->GetFailReason();
}

TEST_F(SafetyTest, LogHoldsNoTokenPasswordSecretOrBody) {
  const std::string password = "pw-correct-horse";
  std::string requestBody;
  CHttpFixtureServer::SAnswer echo;
  // Keeps the request body of the first exchange; the answers scripted later have fixed bodies and
  // leave it alone.
  echo.reply = [&requestBody](const std::string& body) {
    requestBody = body;
    return SignedReply(0);
  };
  testing::internal::CaptureStdout();
  m_pProbe->password = password;
  m_Server.Answer("/api/v1/player/probe", echo);
  Exchange();
  CHttpFixtureServer::SAnswer forged = Signed(0);
  // Well-formed but signed with the other secret, which brings out the "signature mismatch" line.
  forged.body = SignedReply(0, nullptr, kOtherSecret);
  m_Server.Answer("/api/v1/player/probe", forged);
  Exchange();
  // Background: no callback, no name, no overlay.
  m_Server.Answer("/api/v1/player/probe", Signed(4));
  ASSERT_TRUE(m_pProbe->Send());
  ASSERT_TRUE(WaitDone(m_pProbe));
  DispatchAllHttpResponses();
  const std::string log = testing::internal::GetCapturedStdout();

  // An empty text is found in any log, so without a body the loop below would fail with a
  // misleading message.
  ASSERT_FALSE(requestBody.empty());
  // These two lines prove that the log was written, so the missing secrets are not down to an
  // empty log.
  EXPECT_NE(log.find("signature mismatch"), std::string::npos) << log;
  EXPECT_NE(log.find("code=4"), std::string::npos) << log;
  // The first 24 characters of a body are enough to catch a log that prints it cut short.
  for (const std::string& secret : {kToken, kSecret, password, requestBody.substr(0, 24), forged.body.substr(0, 24)}) {
    EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in:\n" << log;
  }
}

}  // namespace
}  // namespace http_test
