/*
 * Reports online time in whole beats and takes back what the server counted: FillFields turns
 * beats into seconds, ApplyResponse turns the counted seconds into confirmed beats again.
 */
#include "net/requests/server/CGameHttp_Server_Heart.h"

#include <algorithm>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

namespace Gift = ApiNames::Gift;

void CGameHttp_Server_Heart::FillFields(CWireWriter& fields) {
  // A report never passes 32 bits.
  const int64_t seconds = std::min<int64_t>(m_nBeats, INT32_MAX / Gift::kBeatSeconds) * Gift::kBeatSeconds;
  fields.SetInt(Gift::kOnlineSec, seconds);
}

void CGameHttp_Server_Heart::ApplyResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader top(reply, GetPath());
  int32_t counted = 0;
  if (top.Int32(Gift::kOnlineSec, &counted) && counted > 0) {
    // Part beats are dropped: 75 counted seconds at 30 a beat add 2.
    m_nConfirmedBeats = static_cast<int32_t>(
        std::min<int64_t>(INT32_MAX, static_cast<int64_t>(m_nConfirmedBeats) + counted / Gift::kBeatSeconds));
  }
  int32_t today = 0;
  SWebSavePlayerData* mine = MyRecord();
  // Unlike the counted seconds above, 0 is stored here.
  if (mine != nullptr && top.Int32(Gift::kDayOnlineSec, &today) && today >= 0) {
    mine->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds] = today;
  }
}
