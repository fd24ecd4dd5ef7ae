/*
 * Applies the gift and then marks it taken in my record; with no record it does neither.
 */
#include "net/requests/player/CGameHttp_Player_lvlDownGift.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"

void CGameHttp_Player_lvlDownGift::ApplyResponse(cocos2d::CCDictionary*) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  ApplyGift();
  mine->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState] = 1;
}
