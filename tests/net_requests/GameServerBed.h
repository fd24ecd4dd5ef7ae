#pragma once
// The game client against a real zorvo-server in this process: a fresh data
// folder, the server's own settings, the client's bootstrap address at the
// server and its secret the server's. Requests go out through the client's
// worker and come back through the frame's dispatch, as in the game.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "net/http/CGameHttpBase.h"
#include "net/http/CGameHttpConfig.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "InProcessGameServer.h"

class GameServerBed : public ::testing::Test {
 public:
  // Sends and runs the frame's dispatch until the reply was delivered;
  // false when Send refused or nothing came within 45 s. Beds of other
  // layers that talk to the server use them too.
  static bool SendAndDeliver(CGameHttpBase* request) {
    if (!request->Send()) return false;
    return Deliver(request);
  }
  static bool Deliver(CGameHttpBase* request) {
    if (!OffTheWire(request)) return false;
    DispatchAllHttpResponses();
    return true;
  }
  // Waits until the reply came off the wire, for a frame's dispatch to
  // deliver; false when nothing came within 45 s.
  static bool OffTheWire(CGameHttpBase* request) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    while (request->IsInFlight()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

 protected:
  void SetUp() override { StartServer(m_strServerContent); }
  void TearDown() override {
    Settle();
    CGameHttpWorker::Shared().Stop();
    ForgetAccount();
    m_Server.Stop();
  }

  // `content` holds the "server.json" to use; the game's own by default.
  void StartServer(const std::string& content = ZORVO_SERVER_CONTENT) { m_Server.Start(content); }
  // Set before SetUp: the content the fixture's server starts from.
  std::string m_strServerContent = ZORVO_SERVER_CONTENT;

  std::string BaseUrl() const { return m_Server.BaseUrl(); }
  std::string ZoneUrl(int zoneId) const { return m_Server.ZoneUrl(zoneId); }


  std::string Log() { return m_Server.Log(); }
  CGameServer& Server() { return m_Server.Server(); }
  std::string DataFolder() const { return m_Server.DataFolder(); }

 public:
  // Every request's reply delivered; the logged-in account forgotten.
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

 private:
  InProcessGameServer m_Server;
};
