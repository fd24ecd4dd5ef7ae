/*
 * Turns one player of the arena requests into an AI room record and stores it with the room
 * manager. A uid already seated starts from a copy of its record; a new one gets a free slot, a
 * free session id and a team chosen from the local player's.
 */
#include "ai/room/CAIRoomPlayerSeats.h"

#include "ai/room/CNetRoomManager.h"
#include "net/room/records/RoomValueSets.h"

namespace {

bool SlotTaken(const INetRoomManager::RoomPlayerMap& players, int32_t slot) {
  for (const auto& entry : players) {
    if (entry.second.m_nSlotIndex == slot) return true;
  }
  return false;
}

}  // namespace

void CAIRoomPlayerSeats::AddAIRoomPlayer(const SAIRoomPlayer& player) {
  if (m_pRoom == nullptr || player.uid <= 0) return;
  SPlayerRoomAttrib record;
  const SPlayerRoomAttrib* seated = m_pRoom->FindRoomPlayerByUid(static_cast<uint64_t>(player.uid));
  if (seated != nullptr && !seated->IsAI()) return;  // a person of the room is no AI player
  if (seated != nullptr) {
    record = *seated;
  } else {
    // The local record takes its slot first.
    const SPlayerRoomAttrib* local = m_pRoom->GetLocalRoomPlayer();
    // Takes the lowest free slot: with the local player on 0 and others on 1 and 3, the new one
    // gets 2.
    int32_t slot = 0;
    while ((local != nullptr && local->m_nSlotIndex == slot) || SlotTaken(m_pRoom->GetRoomPlayers(), slot) ||
           SlotTaken(m_pRoom->GetAIRoomPlayers(), slot)) {
      ++slot;
    }
    int32_t session = kFirstAISession;
    while (m_pRoom->FindRoomPlayerByPSID(static_cast<uint32_t>(session)) != nullptr) ++session;
    record.SetUid(static_cast<uint64_t>(player.uid));
    record.SetSlotIndex(slot);
    record.m_nPSID = session;
    // Without a local record my side counts as blue, so an opponent becomes red.
    const int32_t localTeam = local != nullptr ? local->m_eTeam : kTeamColorBlue;
    record.m_eTeam = player.ownSide ? localTeam : (localTeam == kTeamColorRed ? kTeamColorBlue : kTeamColorRed);
  }
  record.SetUserTitle(player.title.c_str());
  record.SetNickname(player.nickname.c_str());
  record.SetAvatarUrl(player.avatarUrl.c_str());
  record.m_nLevel = player.level;
  record.SetAIKind(true, player.ownSide);
  m_pRoom->SetAIRoomPlayer(record);
}
