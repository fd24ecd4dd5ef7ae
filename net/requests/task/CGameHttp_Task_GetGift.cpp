/*
 * Claims one quest's reward in two steps. ParseReply keeps the gift array, experience and level
 * under the lock for the screen, and ApplyResponse then changes my record. The second step reads
 * the m_nExp kept by the first, so parsing has to come before it.
 */
#include "net/requests/task/CGameHttp_Task_GetGift.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"
#include "screens/framework/boxes/GameUI_waitting.h"

CGameHttp_Task_GetGift::~CGameHttp_Task_GetGift() { ClearCache(); }

void CGameHttp_Task_GetGift::ClearCache() {
  Lock();
  if (m_pGiftList != nullptr) m_pGiftList->release();
  m_pGiftList = nullptr;
  m_nExp = -1;
  m_nLevel = 0;
  Unlock();
}

void CGameHttp_Task_GetGift::FillFields(CWireWriter& fields) { fields.SetInt(ApiNames::Task::kTaskId, m_nTaskId); }

void CGameHttp_Task_GetGift::ParseReply(cocos2d::CCDictionary* reply) {
  ShowHttpWaiting(0);
  // Called before Lock because it locks for itself; its reset to -1 keeps an earlier reply's
  // experience from being applied again.
  ClearCache();
  const CReplyFieldReader top(reply, GetPath());
  Lock();
  if (const cocos2d::CCArray* gifts = top.Array(ApiNames::Task::kGiftList)) {
    m_pGiftList = const_cast<cocos2d::CCArray*>(gifts);
    // The array belongs to the reply, so this reference keeps it alive until ClearCache releases
    // it.
    m_pGiftList->retain();
  }
  const CReplyFieldReader attributes(top.Object(ApiNames::Task::kAttrInfo), std::string(GetPath()) + ".attr_info");
  int32_t exp = -1;
  // The experience travels as 32 bits and is kept widened.
  if (attributes.Int32(ApiNames::Task::kExp, &exp) && exp >= 0) m_nExp = exp;
  attributes.Int32(ApiNames::Task::kLevel, &m_nLevel);
  Unlock();
}

void CGameHttp_Task_GetGift::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  mine->m_Quests.RemoveQuest(m_nTaskId);
  if (m_nExp >= 0) mine->m_Role.SetExp(m_nExp);
  SyncAddedQuests(AddListedQuests(reply, GetPath()));
}
