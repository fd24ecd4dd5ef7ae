/*
 * Reports the chosen kill text, kill sound and current bag straight from my record. CanSend
 * refuses while there is no record or its current key names no bag.
 */
#include "net/requests/player/CGameHttp_SavePlayerState.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/HttpLog.h"
#include "net/wire/CWireWriter.h"

bool CGameHttp_SavePlayerState::CanSend() {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr || mine->m_Bags.count(mine->m_nCurrentBagKey) == 0) {
    HttpLog("Warning: %s: no record or no bag in use", GetPath());
    return false;
  }
  return true;
}

void CGameHttp_SavePlayerState::FillFields(CWireWriter& fields) {
  const SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  auto bag = mine->m_Bags.find(mine->m_nCurrentBagKey);
  // The server gets the bag's id, not the map key; -1 stands in if the bag is not found.
  fields.SetInt(ApiNames::Player::kSpecificTextResId, mine->m_nSpecialText)
      .SetInt(ApiNames::Player::kSpecificSoundResId, mine->m_nSpecialSound)
      .SetInt(ApiNames::Record::kCurrBagId, bag != mine->m_Bags.end() ? bag->second.m_nBagId : -1);
}
