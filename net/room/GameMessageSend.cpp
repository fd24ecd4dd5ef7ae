#include "net/room/GameMessageSend.h"

#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/CSessionClient.h"
#include "net/room/GameMessageNames.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/SGameMsgHeader.h"

namespace {

// Ids from here on are the host's, the requests' and the room's: the rules
// state does not hold them back.
constexpr uint16_t kFirstHostMessageId = 100;
// Rules states in which players fight: count-down, playing, end.
constexpr int32_t kRulesCountDown = 2;
constexpr int32_t kRulesEnd = 4;
// The room server relays a message to all others of the battle by this
// filter.
constexpr uint32_t kBattleFilter = 16;

// A player's net id is its runtime id, the same on every device; -1
// without a local player.
int32_t LocalPlayerNetId() {
  const CActorPlayer* local = CActorPlayer::GetLocalPlayer();
  return local != nullptr ? local->GetObjectId() : -1;
}

// The frequent state messages (4, 5, 7) are never logged.
bool LogsSend(uint16_t id) { return id != 4 && id != 5 && id != 7 && ActiveGameSystem()->GetDebugMode() != 0; }

}  // namespace

bool CanSendGameMsg(bool roomFlag, uint16_t id) {
  if (roomFlag) return true;
  if (!IsRealTimeNetGameRunning()) return false;
  if (id >= kFirstHostMessageId) return true;
  IRoomServices* room = g_GameNeighbours.room;
  const int32_t state = room != nullptr ? room->GetRulesState() : -1;
  return state < 0 || (state >= kRulesCountDown && state <= kRulesEnd);
}

void SendTSMIMessage(uint16_t id, const void* body, uint32_t size, int32_t target, bool roomFlag) {
  if (!CanSendGameMsg(roomFlag, id) || (body == nullptr && size != 0)) return;
  SGameMsgHeader header;
  header.m_uMessageId = id;
  header.m_nTargetId = target;
  if (!roomFlag) {
    // Every sender checks for the local player first; nobody speaks for none.
    if (CActorPlayer::GetLocalPlayer() == nullptr) return;
    header.m_nSenderId = LocalPlayerNetId();
  }
  CSessionClient* client = GetProxyServerClient();
  if (client == nullptr) return;

  // Private to the call: header and body lie in one piece from the start.
  uint8_t storage[CSessionClient::kMaxRelayData];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  header.Serialize(out);
  if (size != 0) out.Write(body, size);
  out.EndWrite(false);
  if (out.IsFailed()) {
    // The relay's count field would cut it: better none than a broken one.
    GameLog("Error: game message %u of %u bytes is longer than a relay frame carries\n", unsigned{id}, size);
    return;
  }
  const auto length = static_cast<uint16_t>(ring.GetCount());

  if (target == -1) {
    if (LogsSend(id)) {
      ConsolePrintf(IDebugConsole::Get(), 1, "(本地psid=%u)向所有其他客户端发送消息：%s\n", GetLocalPSID(),
                    GetGameMessageName(id));
    }
    if (roomFlag) {
      client->SendToPlayerAll(storage, length);
    } else {
      client->SendToPlayerFilterAll(storage, length, kBattleFilter);
    }
    return;
  }
  const int32_t psid = roomFlag ? target : GetPlayerPSID(target);
  if (psid == -1) return;
  if (LogsSend(id)) {
    ConsolePrintf(IDebugConsole::Get(), 1, "(本地psid=%u)向客户端psid(%u)发送消息：%s\n", GetLocalPSID(),
                  static_cast<uint32_t>(psid), GetGameMessageName(id));
  }
  client->SendToPlayer(static_cast<uint32_t>(psid), storage, length);
}

int32_t GetPlayerPSID(int32_t netId) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  if (players == nullptr) return -1;
  const CActorPlayer* player = nullptr;
  if (netId != -1 && netId == LocalPlayerNetId()) player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) player = players->GetRemotePlayer(netId);
  if (player == nullptr) player = players->GetAIPlayer(netId);
  if (player == nullptr) return -1;
  // The session of the device that drives the player; this device's own
  // is not kept on its players.
  const int32_t session = player->GetOwnerSession();
  return session >= 0 ? session : static_cast<int32_t>(GetLocalPSID());
}

int32_t GetPlayerIdByPSID(uint32_t psid) {
  if (psid == GetLocalPSID()) return LocalPlayerNetId();
  CPlayerManager* players = CPlayerManager::GetSingleton();
  return players != nullptr ? players->GetRemotePlayerIdBySession(static_cast<int32_t>(psid)) : -1;
}
