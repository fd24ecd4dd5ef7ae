/*
 * Fills the killer's and victim's sides of a kill notice through one shared helper. Names and team
 * are copied at the time of the call, so later changes to the player do not reach the notice. When
 * no player is found, only the id changes.
 */
#include "ai/room/SKillNotice.h"

#include <string>

#include "Actor/src/living/LivingObjLookup.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "net/room/records/RoomTexts.h"

namespace {

// A text cut to the field on a whole UTF-8 character.
template <size_t N>
void CopyCut(char (&to)[N], const char* from) {
  CopyRoomText(to, N, from);
}

// Names and team of the player with the net id; nothing for another id.
void FillPlayer(int32_t netId, char (&title)[32], char (&nickname)[32], char (&name)[SKillNotice::kNameSize],
                char32_t (&wide)[SKillNotice::kNameSize], int32_t* team) {
  // The cast also gives null for a living object that is not a player.
  auto* player = dynamic_cast<CActorPlayer*>(LivingObj_GetPtr(static_cast<CRID>(netId)));
  if (player == nullptr) return;
  const std::string playerTitle = player->GetTitle();
  const std::string playerNickname = player->GetNickname();
  CopyCut(title, playerTitle.c_str());
  CopyCut(nickname, playerNickname.c_str());
  std::string joined;
  // Joined from the full title and nickname, not from the 32-byte fields, whose cut would
  // otherwise shorten this longer name too.
  CheckedFormat(&joined, "%s %s", {playerTitle, playerNickname}, SKillNotice::kNameSize - 1);
  CopyCut(name, joined.c_str());
  MakeWideRoomText(name, wide, SKillNotice::kNameSize);
  *team = player->GetTeam();
}

}  // namespace

void SKillNotice::SetKiller(int32_t netId) {
  m_nKillerId = netId;
  FillPlayer(netId, m_szKillerTitle, m_szKillerNickname, m_szKillerName, m_wszKillerName, &m_nKillerTeam);
}

void SKillNotice::SetVictim(int32_t netId) {
  m_nVictimId = netId;
  FillPlayer(netId, m_szVictimTitle, m_szVictimNickname, m_szVictimName, m_wszVictimName, &m_nVictimTeam);
}
