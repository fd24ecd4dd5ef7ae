#pragma once
// The game client against a real zorvo-server in this process: a fresh data
// folder, the server's own settings, the client's bootstrap address at the
// server and its secret the server's. Requests go out through the client's
// worker and come back through the frame's dispatch, as in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "server/CGameServer.h"
#include "server/http/CRequestPipeline.h"
#include "support/TempFolder.h"

class GameServerBed : public ::testing::Test {
 protected:
  static constexpr int kTestPasswordIterations = 1000;

  void SetUp() override { StartServer(); }
  void TearDown() override {
    Settle();
    CGameHttpWorker::Shared().Stop();
    ForgetAccount();
    m_pServer.reset();
  }

  // `content` holds the "server.json" to use; the game's own by default.
  void StartServer(const std::string& content = ZORVO_SERVER_CONTENT) {
    m_pServer = std::make_unique<CGameServer>([this](const std::string& line) {
      std::lock_guard<std::mutex> hold(m_LogLock);
      m_Log += line + "\n";
    });
    CGameServer::SSettings settings;
    settings.dataFolder = m_Data / "data";
    settings.contentFolder = content;
    settings.keepAliveSeconds = 1;
    settings.passwordIterations = kTestPasswordIterations;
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

  // "http://127.0.0.1:<port>": the bootstrap address.
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_pServer->HttpPort()); }
  // A zone's game-server base.
  std::string ZoneUrl(int zoneId) const {
    return BaseUrl() + CRequestPipeline::kZoneBase + std::to_string(zoneId);
  }

  // Sends and runs the frame's dispatch until the reply was delivered;
  // false when Send refused or nothing came within 45 s.
  static bool SendAndDeliver(CGameHttpBase* request) {
    if (!request->Send()) return false;
    return Deliver(request);
  }
  static bool Deliver(CGameHttpBase* request) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    while (request->IsInFlight()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DispatchAllHttpResponses();
    return true;
  }

  std::string Log() {
    std::lock_guard<std::mutex> hold(m_LogLock);
    return m_Log;
  }
  CGameServer& Server() { return *m_pServer; }
  std::string DataFolder() const { return m_Data / "data"; }

 private:
  static void Settle() {
    for (CGameHttpBase* request : CGameHttpBase::Registered()) Deliver(request);
  }
  static void ForgetAccount() {
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_strRoomServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_AccountInfo.m_strPartnerUid.clear();
    g_AccountInfo.m_nInfoLevel = 0;
    g_bServerEntered = 0;
  }

  TempFolder m_Data{"net-requests"};
  std::unique_ptr<CGameServer> m_pServer;
  std::mutex m_LogLock;
  std::string m_Log;
};
