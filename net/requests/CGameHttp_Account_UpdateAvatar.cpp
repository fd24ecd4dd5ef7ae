/*
 * Sends a portrait id and address, then puts the address the server answers with into my record
 * and notifies the portraits.
 */
#include "net/requests/CGameHttp_Account_UpdateAvatar.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "net/http/HttpLog.h"
#include "net/wire/CWireWriter.h"
#include "platform/url/CUrlDownloader.h"

// The instance is shared, so values of an earlier request would otherwise go out with the next
// one.
void CGameHttp_Account_UpdateAvatar::Reset() {
  m_nAvatarId = 0;
  m_strAvatarUrl.clear();
}

void CGameHttp_Account_UpdateAvatar::FillAccountFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Account::kAvatarId, m_nAvatarId).Set(ApiNames::Account::kAvatarUrl, m_strAvatarUrl);
}

void CGameHttp_Account_UpdateAvatar::ApplyResponse(cocos2d::CCDictionary* reply) {
  const auto* url = dynamic_cast<const cocos2d::CCString*>(reply->objectForKey(ApiNames::Account::kNewAvatarUrl));
  // Without a new address the record stays as it is and no notification is posted.
  if (url == nullptr) return;
  // The portrait is downloaded from it: only a web address, and one the
  // record holds whole.
  if (url->length() > ApiNames::Account::kMaxAvatarUrl || !platform::CUrlDownloader::IsAllowedUrl(url->getCString())) {
    HttpLog("Warning: %s: \"new_avatar_url\" is not an http or https address: ignored", GetPath());
    return;
  }
  SWebSavePlayerData* mine = CGameHttpBase::MyRecord();
  // With no record loaded the address is not stored, but the notification still goes out.
  if (mine != nullptr) mine->m_Role.SetAvatarUrl(url->getCString());
  cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->postNotification(kPortraitNotification, this);
}
