#pragma once
// A versus room this device made and owns on a real room server in this
// process, with the room client's neighbours installed while it stands. The
// caller loads the demo tables for its suite, sets up the player's record
// before Open, calls Open in SetUp (then checks HasFatalFailure) and Close
// in TearDown.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/SRoomInfo.h"
#include "server/CServerLog.h"
#include "server/room/CRoomServer.h"
#include "support/DemoTables.h"

namespace screens_test {

class CHostedVersusRoom {
 public:
  static constexpr int32_t kVersusLevel = 1011;

  // Fails fatally when the server does not start or the room does not come.
  void Open(uint32_t localPsid) {
    SetSocketLogLevel(0);
    SetRecordTables(CDemoTables::Get());
    m_SavedConstants = g_FormulaConstants;
    m_SavedSettings = g_GameSettings;
    g_FormulaConstants.n_MultPlayerTimeOut = 3;
    g_FormulaConstants.n_LoginProxyServerTimeOut = 3;
    g_GameSettings.b_MP_CompetitionMode_DM_Open = 1;
    g_GameNeighbours.room = &m_RoomManager;
    SetLocalPSID(localPsid);
    g_RoomInfo.Reset();
    SetProxyServerClient(&m_Client);
    std::string error;
    ASSERT_TRUE(m_RoomServer.Start(CRoomServer::SSettings(), error)) << error;
    SRoomCreateParam param;
    param.m_nLevelId = kVersusLevel;
    ASSERT_EQ(GLI_CreateRoom(CRoomServer::kHost, static_cast<uint16_t>(m_RoomServer.Port()), param, 0),
              kRoomJoinSent);
    ASSERT_TRUE(PumpUntil([this] { return m_Client.IsInSession(); }));
    ASSERT_TRUE(g_RoomInfo.IsLocalOwner());
    ASSERT_EQ(g_RoomInfo.m_eGameMode, 301);
  }
  void Close() {
    m_Client.Disconnect();
    SetProxyServerClient(nullptr);
    m_RoomServer.Stop();
    g_GameNeighbours.room = nullptr;
    g_RoomInfo.Reset();
    g_FormulaConstants = m_SavedConstants;
    g_GameSettings = m_SavedSettings;
    SetLocalPSID(0xFFFFFFFFu);
    SetRecordTables(nullptr);
    SetSocketLogLevel(1);
  }
  // Pumps the room client until `done`, at most 5 s.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      m_Client.Update(0.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  CProxyServerClient& Client() { return m_Client; }

 private:
  SFormulaConstants m_SavedConstants;
  SGameSettings m_SavedSettings;
  CServerLog m_Log{[](const std::string&) {}};
  CRoomServer m_RoomServer{m_Log};
  CNetRoomManager m_RoomManager;
  CProxyServerClient m_Client;
};

}  // namespace screens_test
