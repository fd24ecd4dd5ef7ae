/*
 * Prints the differences between the manager's players and what the previous Look stored, so one
 * object must watch the room throughout.
 */
#include "ios/headless/CRoomWatch.h"

#include "GameSystem/src/system/CGameSystemBase.h"
#include "ios/headless/DriverLines.h"
#include "net/room/INetRoomManager.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/room/records/RoomValueSets.h"
#include "net/room/records/SPlayerRoomAttrib.h"

void CRoomWatch::Look(INetRoomManager& manager) {
  const SPlayerRoomAttrib* local = manager.GetLocalRoomPlayer();
  const int32_t state = local != nullptr ? local->m_eStateInRoom : -1;
  if (state != m_nState && local != nullptr) {
    SayLine("%sstate %s", m_StatePrefix.c_str(), PlayerStateInRoomName(state));
  }
  // A missing local record is stored as -1 without a line; its state is told again on return.
  m_nState = state;
  const uint32_t me = GetLocalPSID();
  std::set<uint32_t> now;
  for (const auto& entry : manager.GetRoomPlayers()) {
    if (entry.first == me) continue;
    now.insert(entry.first);
    if (m_Seen.insert(entry.first).second) {
      SayLine("player %u record %s", entry.first, entry.second.GetNickname());
    }
  }
  for (auto it = m_Seen.begin(); it != m_Seen.end();) {
    if (now.count(*it) == 0) {
      SayLine("player left %u", *it);
      // Forgetting the player makes a later return print a new record line.
      it = m_Seen.erase(it);
    } else {
      ++it;
    }
  }
}
