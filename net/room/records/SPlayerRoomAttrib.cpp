/*
 * Keeps one player's room data, its log lines and its wire form. Text setters store the UTF-8
 * field first and, for title and nickname, derive the wide copy from it. IsLocal compares the
 * record's PSID with this device's and decides whether a team change is sent and which state
 * message is logged, so the PSID must be set before those calls.
 */
#include "net/room/records/SPlayerRoomAttrib.h"

#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "net/CSerializer.h"
#include "net/room/CSessionClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/records/RoomTexts.h"
#include "net/room/records/RoomValueSets.h"

SPlayerRoomAttrib::SPlayerRoomAttrib()
    : m_uUid(0),
      m_szUserTitle{},
      m_wszUserTitle{},
      m_szNickname{},
      m_wszNickname{},
      m_nLevel(1),
      m_szAvatarUrl{},
      m_nSlotIndex(0),
      m_eTeam(kTeamColorBlue),
      m_nPSID(-1),
      m_eStateInRoom(kInRoomInvalid),
      m_bAIFirstKind(0),
      m_bAISecondKind(0) {}

void SPlayerRoomAttrib::SetUserTitle(const char* title) {
  if (title == nullptr) return;
  CopyRoomText(m_szUserTitle, kTitleSize, title);
  // Converts the stored field, not the argument, so both copies share the same cut. At most 255
  // bytes hold at most 255 characters, which fit the 260 wide places with the terminator.
  MakeWideRoomText(m_szUserTitle, m_wszUserTitle, kWideTextSize);
}

void SPlayerRoomAttrib::SetNickname(const char* nickname) {
  if (nickname == nullptr) return;
  CopyRoomText(m_szNickname, kNicknameSize, nickname);
  MakeWideRoomText(m_szNickname, m_wszNickname, kWideTextSize);
}

void SPlayerRoomAttrib::SetAvatarUrl(const char* url) {
  if (url == nullptr) return;
  CopyRoomText(m_szAvatarUrl, kAvatarUrlSize, url);
}

const char* SPlayerRoomAttrib::GetNickname() const { return m_szNickname[0] != '\0' ? m_szNickname : "LocalPlayer"; }

void SPlayerRoomAttrib::SetTeamColor(int32_t team, bool tellServer) {
  // A remote player's record never sends, even with tellServer set, because the request carries a
  // team but no player id.
  if (tellServer && IsLocal()) {
    if (CSessionClient* client = GetProxyServerClient()) {
      client->ModifyPlayerTeamColor(static_cast<uint8_t>(team));
      GameLog("我是%s队的！！\n", TeamColorName(team));
    }
  }
  m_eTeam = team;
}

void SPlayerRoomAttrib::SetStateInRoom(int32_t state) {
  m_eStateInRoom = state;
  if (IsLocal()) {
    GameLog("我在房间中的状态为%s！！\n", PlayerStateInRoomName(state));
  } else {
    // Printed as unsigned, so a PSID still at -1 shows as 4294967295.
    GameLog("PSID = %u在房间中的状态为%s！！\n", static_cast<unsigned>(m_nPSID), PlayerStateInRoomName(state));
  }
}

bool SPlayerRoomAttrib::IsLocal() const { return m_nPSID == static_cast<int32_t>(GetLocalPSID()); }

void SPlayerRoomAttrib::SetAIKind(bool isAI, bool firstKind) {
  // (true, true) gives 1 and 0, (true, false) gives 0 and 1, and isAI false gives 0 and 0 whatever
  // firstKind is.
  m_bAIFirstKind = isAI && firstKind ? 1 : 0;
  m_bAISecondKind = isAI && !firstKind ? 1 : 0;
}

// Writing and reading are separate branches whose field order must match, since the bytes carry no
// field names. A serializer in neither mode changes nothing.
void SPlayerRoomAttrib::Serialize(CSerializer& serializer) {
  if (serializer.IsWriting()) {
    serializer.U64(m_uUid);
    serializer.WriteString(m_szUserTitle);
    serializer.WriteString(m_szNickname);
    serializer.WriteString(m_szAvatarUrl);
    serializer.Byte(m_nSlotIndex);
    serializer.Byte(m_eTeam);
    serializer.I32(m_nPSID);
    serializer.Byte(m_eStateInRoom);
    serializer.Byte(m_nLevel);
    return;
  }
  if (!serializer.IsReading()) return;
  // A short read leaves its field and fails every read after it: the uid,
  // slot and PSID keep their values, the texts stay empty and the team,
  // state and level keep the values they start with here.
  char title[kTitleSize] = {};
  char nickname[kNicknameSize] = {};
  char avatarUrl[kAvatarUrlSize] = {};
  int32_t team = kTeamColorEvil;
  int32_t state = kInRoomInvalid;
  int32_t level = 1;
  serializer.U64(m_uUid);
  serializer.ReadString(title, kTitleSize);
  serializer.ReadString(nickname, kNicknameSize);
  serializer.ReadString(avatarUrl, kAvatarUrlSize);
  serializer.Byte(m_nSlotIndex);
  serializer.Byte(team);
  serializer.I32(m_nPSID);
  serializer.Byte(state);
  serializer.Byte(level);
  // The setters rebuild the wide copies, which are not sent. They run after a short read too, so
  // an empty local text clears the old one.
  SetUserTitle(title);
  SetNickname(nickname);
  SetAvatarUrl(avatarUrl);
  // Assigned directly: SetTeamColor and SetStateInRoom would add log lines, and the values came
  // from the wire already.
  m_eTeam = team;
  m_eStateInRoom = state;
  m_nLevel = level;
}
