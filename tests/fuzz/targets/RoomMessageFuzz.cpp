// The room messages as peers send them, into the room flow of a room with
// this device (PSID 5) and two other players: the input's first byte picks
// the message (its low three bits: 401 to 408) and whether this device owns
// the room (bit 3); the rest is the body. Whatever the body, the flow keeps
// its promises: the answer is 0 or 1, no list grows past the room's twelve
// players, no team change leaves its value set, the local record and the room's
// settings change only as their own, and no single allocation is large.
#include <cstring>

#include "FuzzTarget.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/room/CRoomFlow.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"

namespace {

constexpr uint32_t kLocal = 5;

SPlayerRoomAttrib Player(uint32_t psid, int32_t team, int32_t state) {
  SPlayerRoomAttrib record;
  record.m_nPSID = static_cast<int32_t>(psid);
  record.SetUid(1000 + psid);
  record.SetNickname("Peer");
  record.m_eTeam = team;
  record.m_eStateInRoom = state;
  return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  static CNetRoomManager* manager = [] {
    SetLocalPSID(kLocal);
    return new CNetRoomManager();
  }();
  static CRoomFlow* flow = new CRoomFlow(*manager);

  g_RoomInfo.Reset();
  g_RoomInfo.SetName("Depot");
  g_RoomInfo.m_nLevelId = 3;
  g_RoomInfo.m_eStatus = kRoomStatusPrepare;
  g_RoomInfo.m_nOwner = (data[0] & 8u) != 0 ? static_cast<int32_t>(kLocal) : 8;
  manager->ResetRoomPlayers();
  SPlayerRoomAttrib* local = manager->GetLocalRoomPlayer();
  fuzz::FuzzCheck(local != nullptr, "no local room record");
  local->SetNickname("Local");
  local->m_eTeam = kTeamColorRed;
  local->m_nLevel = 4;
  manager->SetRoomPlayer(Player(8, kTeamColorBlue, kInRoomReady));
  manager->SetRoomPlayer(Player(11, kTeamColorRed, kInRoomPrepare));
  flow->ClearPlayersEntering();

  const auto id = static_cast<uint16_t>(401 + (data[0] & 7u));
  int handled = -1;
  {
    fuzz::CAllocationLimit limit(1u << 20);
    handled = flow->OnRoomMessage(id, data + 1, static_cast<uint32_t>(size - 1));
  }
  fuzz::FuzzCheck(handled == 0 || handled == 1, "a room message answered other than 0 or 1");
  fuzz::FuzzCheck(flow->GetPlayersEnteringWithMaster().size() <= 12, "more than twelve players entering");
  fuzz::FuzzCheck(std::strcmp(g_RoomInfo.m_szName, "Depot") == 0 && g_RoomInfo.m_nLevelId == 3,
                  "a peer's message changed the room's settings");
  local = manager->GetLocalRoomPlayer();
  fuzz::FuzzCheck(local != nullptr && std::strcmp(local->GetNickname(), "Local") == 0 && local->m_nLevel == 4,
                  "a peer's message rewrote the local record");
  fuzz::FuzzCheck(manager->GetRoomPlayers().size() <= 4, "a message added more than one room player");
  for (const auto& entry : manager->GetRoomPlayers()) {
    const int32_t team = entry.second.m_eTeam;
    fuzz::FuzzCheck(team >= kTeamColorEvil && team <= 255, "a team outside its byte");
    if (id == 405) fuzz::FuzzCheck(team <= kTeamColorNeutral, "a team change outside the value set");
  }
  return 0;
}
