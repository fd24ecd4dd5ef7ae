// The room server's stream as the game's room client takes it: the input,
// cut at FF FF FF FF into chunks, is written chunk by chunk into the
// client's receive ring with an Update after each, the handlers changing the
// room record and a room and host manager that checks what it is handed.
// Whatever arrives, each Update leaves the ring empty, every relayed body
// reaches the manager whole and within a relay's bound, the room record's
// texts stay terminated and its counts within their fields.
#include <cstring>
#include <map>

#include "FuzzTarget.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "net/CCacheBuffer.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/INetRoomManager.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/NetRoomManagerSlot.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/room/SGameMsgHeader.h"
#include "net/room/SocketLog.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"

namespace {

constexpr uint32_t kLocal = 7;

// Keeps the room players; checks every relayed body it is handed.
class CCheckingManager : public INetRoomManager {
 public:
  bool IsHost() override { return m_nHost == -1 || m_nHost == static_cast<int32_t>(kLocal); }
  void SetHostPSID(int32_t psid) override { m_nHost = psid; }
  int32_t GetHostPSID() const override { return m_nHost; }
  int ResetOnce() override { return 0; }
  void Reset() override { m_Players.clear(); }
  void ResetAfterBattle() override {}
  void ClearBattleState() override {}
  void SetAutoReadyMode(bool) override {}
  void ResetRoomPlayers() override { m_Players.clear(); }
  SPlayerRoomAttrib* GetLocalRoomPlayer() override {
    SPlayerRoomAttrib& local = m_Players[kLocal];
    local.m_nPSID = static_cast<int32_t>(kLocal);
    return &local;
  }
  void SetLocalPlayerState(int32_t state) override { GetLocalRoomPlayer()->m_eStateInRoom = state; }
  void SetRoomPlayer(const SPlayerRoomAttrib& record) override {
    m_Players[static_cast<uint32_t>(record.m_nPSID)] = record;
  }
  void RemoveRoomPlayer(uint32_t psid) override { m_Players.erase(psid); }
  bool HasRoomPlayer(uint32_t psid) override { return m_Players.count(psid) != 0; }
  SPlayerRoomAttrib* FindRoomPlayerByPSID(uint32_t psid) override {
    auto found = m_Players.find(psid);
    return found != m_Players.end() ? &found->second : nullptr;
  }
  int CountTeamPlayers(int32_t) override { return static_cast<int>(m_Players.size()); }
  const RoomPlayerMap& GetRoomPlayers() const override { return m_Players; }
  void SetCountdown(float) override {}
  void StartBeginGameCountdown() override {}
  bool CanBeginGame() override { return false; }
  void SendPlayersWithMasterEnterGame() override {}
  void OnPlayerLoadLevelFinish(uint32_t) override {}
  void AddSystemMessage(int, std::initializer_list<const char*> args) override {
    for (const char* arg : args) fuzz::FuzzCheck(arg != nullptr, "a notice with a null name");
  }
  CActorPlayer* SelectVIP(int32_t, int32_t) override { return nullptr; }
  int OnGameMessage(int32_t, uint16_t, const uint8_t* body, uint32_t size) override {
    fuzz::FuzzCheck(size <= CSessionClient::kMaxRelayData - SGameMsgHeader::kSize, "a body past a relay's bound");
    fuzz::FuzzCheck(size == 0 || body != nullptr, "a body without its bytes");
    // Every byte handed over is readable.
    uint32_t sum = 0;
    for (uint32_t i = 0; i < size; ++i) sum += body[i];
    m_uSum += sum;
    return 1;
  }

  RoomPlayerMap m_Players;
  int32_t m_nHost = -1;
  uint32_t m_uSum = 0;
};

// Takes the calls without a word: the fuzzer's output stays quiet.
class CQuietFlow : public IRoomFlowController {
 public:
  void createRoomCallBack(int) override {}
  void joinRoomCallBack(int) override {}
  void socketDisconnect(int) override {}
  void NotifyAgentRoomJoined() override {}
  void StopRTMPAgent(int) override {}
  bool TryStartRTMPJoinAgent() override { return false; }
  void ClearAgentJoinedFlag() override {}
};

// One client for every input: its three workers start once.
CProxyServerClient& Client() {
  static CProxyServerClient client;
  return client;
}

bool Terminated(const char* text, size_t capacity) { return std::memchr(text, '\0', capacity) != nullptr; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetSocketLogLevel(0);
  Client();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  SetSocketLogLevel(0);
  SetLocalPSID(kLocal);
  CCheckingManager manager;
  CQuietFlow flow;
  CProxyServerClient& client = Client();
  SetProxyServerClient(&client);
  SetNetRoomManager(&manager);
  SetRoomFlowController(&flow);
  g_RoomInfo.Reset();
  client.Disconnect();
  for (const std::string& chunk : fuzz::SplitParts(data, size, 64)) {
    CCacheBuffer* ring = client.GetRecvBuffer();
    ring->Lock();
    ring->Write(chunk.data(), static_cast<uint32_t>(chunk.size()));
    ring->Unlock();
    client.Update(0.25f);
    fuzz::FuzzCheck(client.GetRecvBuffer()->GetCount() == 0, "an Update left bytes in the receive ring");
    fuzz::FuzzCheck(Terminated(g_RoomInfo.m_szName, SRoomInfo::kNameSize), "a room name without its end");
    fuzz::FuzzCheck(Terminated(g_RoomInfo.m_szPassword, SRoomInfo::kPasswordSize), "a password without its end");
    for (const auto& entry : manager.GetRoomPlayers()) {
      fuzz::FuzzCheck(entry.first == static_cast<uint32_t>(entry.second.m_nPSID), "a room player under another PSID");
    }
  }
  // What the handlers queued is not sent anywhere: the ring is emptied.
  client.Disconnect();
  SetRoomFlowController(nullptr);
  SetNetRoomManager(nullptr);
  SetProxyServerClient(nullptr);
  g_RoomInfo.Reset();
  return 0;
}
