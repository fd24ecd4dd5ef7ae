/*
 * Holds the current room's settings in g_RoomInfo and keeps the values derived from the level in
 * step with its id. SetLevel fills player limit and modes from the level table. SetStatus works in
 * one direction per role: the host sets and sends, other devices accept what the server reports.
 * Serialize sends name, password, level and flags, and the reader derives the rest again through
 * SetLevel.
 */
#include "net/room/records/SRoomInfo.h"

#include <algorithm>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "net/CSerializer.h"
#include "net/room/CSessionClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/records/RoomTexts.h"
#include "net/room/records/RoomValueSets.h"

SRoomInfo g_RoomInfo;

namespace {

// The room and host manager exists and this device hosts the room.
bool IsRoomHost() {
  IRoomServices* room = g_GameNeighbours.room;
  // The null and HasRoomManager tests come first, so IsHost is asked only when a manager exists.
  return room != nullptr && room->HasRoomManager() && room->IsHost();
}

}  // namespace

SRoomInfo::SRoomInfo() { Reset(); }

void SRoomInfo::Reset() {
  m_nOwner = -1;
  // Ending each text at its first character is enough to empty it; the bytes behind stay.
  m_szName[0] = '\0';
  m_wszName[0] = U'\0';
  m_szPassword[0] = '\0';
  m_nLevelId = -1;
  m_eGameMode = -1;
  m_eCompetitionMode = -1;
  m_uFlags = kRoomFlagsDefault;
  m_uCurPlayers = 0;
  m_uMaxPlayers = kMaxPlayers;
  m_bDirectEntry = 0;
  m_eStatus = kRoomStatusInvalid;
}

void SRoomInfo::SetName(const char* name) {
  if (name == nullptr) return;
  CopyRoomText(m_szName, kNameSize, name);
  MakeWideRoomText(m_szName, m_wszName, kWideNameSize);
}

bool SRoomInfo::SetPassword(const char* password) {
  // The password flag must be set in m_uFlags beforehand; otherwise the stored password stays as
  // it was and the caller gets false.
  if (password == nullptr || (m_uFlags & kRoomFlagPassword) == 0) return false;
  CopyRoomText(m_szPassword, kPasswordSize, password);
  return true;
}

void SRoomInfo::SetLevel(int32_t levelId) {
  m_nLevelId = levelId;
  SLevelInfoDesc level;
  // With no usable row the new id is kept, while player limit and modes stay those of the previous
  // level.
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return;
  // Clamped before narrowing: a limit of 300 cast straight to uint8_t would become 44.
  m_uMaxPlayers = static_cast<uint8_t>(std::clamp<int32_t>(level.m_nPlayerLimit, 0, kMaxPlayers));
  m_eGameMode = level.m_eGameMode;
  m_eCompetitionMode = level.m_nCompetitionMode;
}

void SRoomInfo::SetLevelAndPrepare(int32_t levelId) {
  // Set directly, so the server is not told and the host test in SetStatus does not apply.
  m_eStatus = kRoomStatusPrepare;
  SetLevel(levelId);
}

void SRoomInfo::SetStatus(int32_t status, bool fromServer) {
  if (fromServer) {
    // The host is the source of the status, so a report from the server must not overwrite its own
    // value.
    if (IsRoomHost()) return;
    m_eStatus = status;
    GameLog("我不是主机，房间状态同步更新为%s\n", RoomStatusName(status));
    return;
  }
  CSessionClient* client = GetProxyServerClient();
  // Without a client, or on a device that is not the host, the request is dropped and the local
  // status stays unchanged.
  if (client == nullptr || !IsRoomHost()) return;
  m_eStatus = status;
  client->ModifySessionStatus(static_cast<uint16_t>(status));
  GameLog("我是主机，设置房间状态为%s\n", RoomStatusName(status));
}

bool SRoomInfo::IsLocalOwner() const { return m_nOwner == static_cast<int32_t>(GetLocalPSID()); }

void SRoomInfo::Serialize(CSerializer& serializer) {
  if (serializer.IsWriting()) {
    serializer.WriteString(m_szName);
    serializer.WriteString(m_szPassword);
    // A level id of -1 travels as 0xFFFFFFFF and the reader's cast turns it back into -1.
    uint32_t levelId = static_cast<uint32_t>(m_nLevelId);
    serializer.U32(levelId);
    serializer.U16(m_uFlags);
    return;
  }
  if (!serializer.IsReading()) return;
  char name[kNameSize];
  char password[kPasswordSize];
  uint32_t levelId = 0;
  uint16_t flags = 0;
  serializer.ReadString(name, kNameSize);
  serializer.ReadString(password, kPasswordSize);
  serializer.U32(levelId);
  serializer.U16(flags);
  // Fields are read into locals first, so a short body leaves the room untouched and the
  // uninitialised text buffers unused.
  if (serializer.IsFailed()) return;
  SetName(name);
  // Still the flags from before this read.
  SetPassword(password);
  SetLevel(static_cast<int32_t>(levelId));
  m_uFlags = flags;
}
