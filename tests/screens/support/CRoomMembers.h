#pragma once
// This device's room client and one other member of a room on a real room
// server: the other member is reduced to its session and keeps the id and
// first field of every game message relayed to it. The caller pumps the
// frames; Join steps through them with the caller's `until`.
#include <cstdint>
#include <functional>
#include <vector>

#include "GameSystem/src/system/CGameSystemBase.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/CSessionClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SocketLog.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/RoomValueSets.h"
#include "server/room/CRoomServer.h"

namespace screens_test {

class CRoomPeerSession : public CSessionClient {
 public:
  ~CRoomPeerSession() override { StopWorkers(); }
  struct SHeard {
    uint16_t id;
    int32_t field;
  };
  bool Heard(uint16_t id) const {
    for (const SHeard& message : heard) {
      if (message.id == id) return true;
    }
    return false;
  }
  std::vector<SHeard> heard;

 protected:
  void OnRelayData(uint32_t bodySize) override {
    std::vector<uint8_t> data(bodySize);
    if (bodySize > 0) Read(data.data(), bodySize);
    // The header {i32 sender, u16 id, i32 target}, then the body.
    if (data.size() < 14) return;
    uint32_t field = 0;
    for (int i = 3; i >= 0; --i) field = (field << 8) | data[10 + i];
    heard.push_back({static_cast<uint16_t>(data[4] | (data[5] << 8)), static_cast<int32_t>(field)});
  }
};

class CRoomMembers {
 public:
  using Until = std::function<bool(const std::function<bool()>& done)>;

  // The local session id until the room server's login gives one.
  void Install(uint32_t localPsid) {
    SetSocketLogLevel(0);
    SetLocalPSID(localPsid);
    SetProxyServerClient(&client);
  }
  void Remove() {
    client.Disconnect();
    peer.Disconnect();
    SetProxyServerClient(nullptr);
    SetLocalPSID(0xFFFFFFFFu);
    SetSocketLogLevel(1);
  }
  void Pump() {
    client.Update(0.0f);
    peer.Update(0.0f);
  }
  // The other member's room of the real-time level (competition mode 100),
  // then this device in it; false when a step did not come.
  bool Join(uint16_t port, int32_t level, uint32_t peerPsid, const Until& until) {
    if (!peer.Connect(CRoomServer::kHost, port, 3)) return false;
    peer.Login(peerPsid);
    if (!until([this] { return peer.IsLoggedIn(); })) return false;
    peer.CreateSession("Peer", "", static_cast<uint16_t>(level), 100, 0, kRoomStatusPrepare, 0xFF, 8, 1);
    if (!until([this] { return peer.IsInSession(); })) return false;
    SRoomEnterParam param;
    param.m_nLevelId = level;
    param.m_nRoomId = static_cast<int32_t>(peer.GetSessionId());
    if (GLI_EnterRoom(CRoomServer::kHost, port, param, 0) != kRoomJoinSent) return false;
    return until([] { return GLI_IsInRoom(); });
  }

  CProxyServerClient client;
  CRoomPeerSession peer;
};

}  // namespace screens_test
