/*
 * Sends one part change for a gun and, once the server agrees, writes the fitted part into the
 * matching slot of the player's gun. The request's own fields carry gun, tab and part from
 * SetPartChange to the reply, and each outcome clears them.
 */
#include "net/requests/prop/CGameHttp_EquipWeaponModifyPart.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/wire/CWireWriter.h"
#include "screens/framework/boxes/GameUI_waitting.h"

void CGameHttp_EquipWeaponModifyPart::SetPartChange(int64_t gunId, int32_t tab, int32_t fitId, int32_t takeOffId) {
  m_nGunId = gunId;
  m_nTab = tab;
  m_nFitId = fitId < 0 ? 0 : fitId;
  m_nTakeOffId = takeOffId < 0 ? 0 : takeOffId;
}

bool CGameHttp_EquipWeaponModifyPart::Request() {
  ShowHttpWaiting(1);
  SetSuccessNotification(kSuccessNotification);
  return Send();
}

void CGameHttp_EquipWeaponModifyPart::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Shop::kGunId, m_nGunId)
      .SetInt(ApiNames::Shop::kEquipResId, m_nFitId)
      .SetInt(ApiNames::Shop::kUnloadResId, m_nTakeOffId);
}

void CGameHttp_EquipWeaponModifyPart::ApplyResponse(cocos2d::CCDictionary*) {
  ShowHttpWaiting(0);
  SWebSavePlayerData* mine = CGameHttpBase::MyRecord();
  // The id is 64 bits wide here but FindGun takes 32, so the range is checked before the cast.
  const bool known = mine != nullptr && m_nGunId >= 1 && m_nGunId <= INT32_MAX;
  SWebSaveGunInfo* gun = known ? mine->FindGun(static_cast<int32_t>(m_nGunId)) : nullptr;
  // Tabs and slots are ordered differently: the magazine sits before the muzzle.
  const int slot = m_nTab == kTabSight ? 0 : m_nTab == kTabMagazine ? 1 : m_nTab == kTabMuzzle ? 2 : -1;
  if (gun == nullptr || slot < 0) return;
  // The record marks an empty slot with -1 where the request uses 0. Fitting part 35 on the
  // magazine tab (2) puts 35 in slot 1; only taking one off puts -1 there.
  gun->m_aSlots[slot].m_nCurrentPart = m_nFitId > 0 ? m_nFitId : -1;
}

void CGameHttp_EquipWeaponModifyPart::Forget() {
  // Gun id 0 and tab -1 both fail the checks in ApplyResponse.
  m_nGunId = 0;
  m_nTab = -1;
  m_nFitId = 0;
  m_nTakeOffId = 0;
}

void CGameHttp_EquipWeaponModifyPart::OnSuccess() {
  ShowHttpWaiting(0);
  Forget();
  CGameHttpBase::OnSuccess();
}

void CGameHttp_EquipWeaponModifyPart::OnFail() {
  Forget();
  CGameHttpBase::OnFail();
}

void CGameHttp_EquipWeaponModifyPart::ShowErrorMessage() {
  Forget();
  CGameHttpBase::ShowErrorMessage();
}
