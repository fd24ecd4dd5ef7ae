#pragma once
// This device's room client and other members of a room on a real room
// server: each other member is reduced to its session, keeps the id and
// first field of every game message relayed to it and sends game messages
// as another device writes them. The caller pumps the frames; Join and
// JoinOther step through them with the caller's `until`.
#include <cstddef>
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
  bool Heard(uint16_t id) const { return Count(id) > 0; }
  size_t Count(uint16_t id) const {
    size_t count = 0;
    for (const SHeard& message : heard) count += message.id == id ? 1 : 0;
    return count;
  }
  // A game message to one session: the header {i32 sender, u16 id, i32
  // target}, little-endian, then the body.
  int SendGame(uint32_t psid, int32_t sender, uint16_t id, int32_t target, const std::vector<uint8_t>& body) {
    std::vector<uint8_t> data;
    const auto put = [&data](uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) data.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put(static_cast<uint32_t>(sender), 4);
    put(id, 2);
    put(static_cast<uint32_t>(target), 4);
    data.insert(data.end(), body.begin(), body.end());
    return SendToPlayer(psid, data.data(), static_cast<uint16_t>(data.size()));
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
    other.Disconnect();
    SetProxyServerClient(nullptr);
    SetLocalPSID(0xFFFFFFFFu);
    SetSocketLogLevel(1);
  }
  void Pump() {
    client.Update(0.0f);
    peer.Update(0.0f);
    other.Update(0.0f);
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
  // A third member into the other member's room.
  bool JoinOther(uint16_t port, uint32_t otherPsid, const Until& until) {
    if (!other.Connect(CRoomServer::kHost, port, 3)) return false;
    other.Login(otherPsid);
    if (!until([this] { return other.IsLoggedIn(); })) return false;
    other.EnterSession(peer.GetSessionId(), "");
    return until([this] { return other.IsInSession(); });
  }

  CProxyServerClient client;
  CRoomPeerSession peer;
  // Unused unless JoinOther is called.
  CRoomPeerSession other;
};

}  // namespace screens_test
