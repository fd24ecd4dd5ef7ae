#include "net/requests/player/CGameHttp_Player_GetOnlineGift.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/HttpLog.h"
#include "net/requests/CReplyFieldReader.h"

void CGameHttp_Player_GetOnlineGift::ApplyResponse(cocos2d::CCDictionary*) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  // Without the gift there is no step taken either: today's count is kept
  // for the claim to be asked again.
  if (GetGiftInfo() == nullptr) {
    HttpLog("Warning: %s: a reply without \"%s\", nothing applied", GetPath(), ApiNames::Gift::kGiftInfo);
    return;
  }
  ApplyGift();
  int32_t step = 0;
  if (CReplyFieldReader(GetGiftInfo(), ApiNames::Gift::kGiftInfo).Int32(ApiNames::Gift::kGiftSign, &step) && step > 0) {
    mine->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineLastGiftSeconds] = step;
  }
  mine->m_Role.m_anDaily[SWebSaveRoleInfo::kOnlineSeconds] = 0;
}
