#pragma once
// A real zorvo-server in this process on a fresh data folder, with the
// client's secret and bootstrap address set to it.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>

#include "net/http/CGameHttpConfig.h"
#include "server/CGameServer.h"
#include "server/http/CRequestPipeline.h"
#include "server/support/TestServerSettings.h"
#include "support/TempFolder.h"

class InProcessGameServer {
 public:
  InProcessGameServer() = default;
  // The server's threads log until it stopped.
  ~InProcessGameServer() { Stop(); }
  InProcessGameServer(const InProcessGameServer&) = delete;
  InProcessGameServer& operator=(const InProcessGameServer&) = delete;

  // `content` holds the "server.json" to use; the game's own by default.
  // With `rooms` its room server listens on a free port too. Fails the
  // running test when the server does not start.
  void Start(const std::string& content = ZORVO_SERVER_CONTENT, bool rooms = false) {
    m_pServer = std::make_unique<CGameServer>([this](const std::string& line) {
      std::lock_guard<std::mutex> hold(m_LogLock);
      m_Log += line + "\n";
    });
    CGameServer::SSettings settings = TestServerSettings(m_Data / "data", content);
    if (rooms) settings.roomPort = 0;
    std::string error;
    ASSERT_TRUE(m_pServer->Start(settings, error)) << error;
    CGameHttpConfig& config = CGameHttpConfig::Shared();
    config.SetSecret(m_pServer->Config().secret);
    // Generous: the sanitizer builds run these beside the server's load and
    // kill tests, and a slow answer is not what they test.
    config.SetTotalTimeoutMs(30000);
    config.SetConnectTimeoutMs(30000);
    config.SetBootstrapUrl(BaseUrl());
  }
  void Stop() { m_pServer.reset(); }

  // "http://127.0.0.1:<port>": the bootstrap address.
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_pServer->HttpPort()); }
  // A zone's game-server base.
  std::string ZoneUrl(int zoneId) const {
    return BaseUrl() + CRequestPipeline::kZoneBase + std::to_string(zoneId);
  }
  std::string Log() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }
  // How many times `text` is in the log.
  size_t LogCount(const std::string& text) {
    const std::string log = Log();
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
  }
  CGameServer& Server() { return *m_pServer; }
  std::string DataFolder() const { return m_Data / "data"; }

 private:
  TempFolder m_Data{"net-requests"};
  std::mutex m_LogLock;
  std::string m_Log;
  std::unique_ptr<CGameServer> m_pServer;
};
