/*
 * Asks for the full records of a list of uids and files the ones that come back. FillFields sends
 * m_vecUids and ApplyResponse accepts records by the same list, so it must not change between the
 * two. An accepted record is stored, passed to the virtual AddAIRoomPlayer, and its employed uids
 * are gathered in m_vecBodyguards. Both lists grow until Reset empties them.
 */
#include "net/requests/arena/CGameHttp_AIPlayerData.h"

#include <algorithm>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/http/HttpLog.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/CReplyValues.h"
#include "net/requests/arena/ProfileLists.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_AIPlayerData::Reset() {
  SetSuccessNotification("");
  SetFailNotification("");
  m_vecUids.clear();
  m_vecBodyguards.clear();
}

void CGameHttp_AIPlayerData::FillFields(CWireWriter& fields) {
  fields.Set(ApiNames::Arena::kGetUids, ProfileLists::JoinUids(m_vecUids));
}

void CGameHttp_AIPlayerData::ApplyResponse(cocos2d::CCDictionary* reply) {
  CWebSaveSystem* store = GetWebSaveSystem();
  cocos2d::CCArray* files = CReplyValues::Array(reply, ApiNames::Arena::kFileList);
  if (store == nullptr || files == nullptr) return;
  const int64_t myUid = store->GetMyUid();
  // Entries beyond kMaxListCount are ignored.
  const unsigned int count = std::min<unsigned int>(files->count(), ApiNames::Arena::kMaxListCount);
  for (unsigned int i = 0; i < count; ++i) {
    const auto* file = dynamic_cast<const cocos2d::CCDictionary*>(files->objectAtIndex(i));
    const CReplyFieldReader top(file, ApiNames::Arena::kFileList);
    int64_t uid = 0;
    CReplyFieldReader(top.Object(ApiNames::Record::kRoleInfo), ApiNames::Record::kRoleInfo).Int64(ApiNames::kUid, &uid);
    // Only the players asked for, and never over my own record.
    if (uid <= 0 || uid == myUid || std::find(m_vecUids.begin(), m_vecUids.end(), uid) == m_vecUids.end()) {
      HttpLog("Warning: %s: a record of uid %lld was not asked for: ignored", GetPath(), static_cast<long long>(uid));
      continue;
    }
    // The add comes before the lookup so that a uid new to the store can be found; if the lookup
    // still gives null, the entry is passed over.
    store->AddPlayerData(uid, false);
    SWebSavePlayerData* record = store->GetPlayerDataPtr(uid);
    if (record == nullptr) continue;
    CPlayerRecordReader::Read(file, record);
    // Set after the read, so the record carries the uid it is stored under whatever the read
    // wrote, and before AddAIRoomPlayer, which takes the player's uid from this field.
    record->m_Role.m_nUid = uid;
    AddAIRoomPlayer(*record);
    // Duplicates are kept: a uid employed by two players appears twice.
    m_vecBodyguards.insert(m_vecBodyguards.end(), record->m_EmployUids.begin(), record->m_EmployUids.end());
  }
}

// Subclasses override this step to change the player between RoomPlayerOf and SendToRoom; here
// both side flags stay false.
void CGameHttp_AIPlayerData::AddAIRoomPlayer(const SWebSavePlayerData& record) {
  SAIRoomPlayer player = RoomPlayerOf(record);
  SendToRoom(player);
}

SAIRoomPlayer CGameHttp_AIPlayerData::RoomPlayerOf(const SWebSavePlayerData& record) {
  SAIRoomPlayer player;
  player.uid = record.m_Role.m_nUid;
  player.title = record.m_Role.m_sTitle;
  player.nickname = record.m_Role.m_sNickname;
  player.level = record.m_Role.GetLevel();
  player.avatarUrl = record.m_Role.m_sAvatarUrl;
  return player;
}

void CGameHttp_AIPlayerData::SendToRoom(const SAIRoomPlayer& player) {
  // With no room installed the player is dropped, but the stored record remains.
  if (IAIRoomPlayers* room = IAIRoomPlayers::Get()) room->AddAIRoomPlayer(player);
}
