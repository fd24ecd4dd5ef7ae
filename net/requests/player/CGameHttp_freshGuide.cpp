/*
 * Sends the guide step set beforehand and reads the reply's step straight into the player's
 * record; without a record the reply changes nothing here.
 */
#include "net/requests/player/CGameHttp_freshGuide.h"

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

void CGameHttp_freshGuide::FillFields(CWireWriter& fields) { fields.SetInt(ApiNames::Record::kGuideStep, m_nStep); }

void CGameHttp_freshGuide::ApplyResponse(cocos2d::CCDictionary* reply) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine != nullptr) CReplyFieldReader(reply, GetPath()).Int32(ApiNames::Record::kGuideStep, &mine->m_Role.m_nGuideStep);
}
