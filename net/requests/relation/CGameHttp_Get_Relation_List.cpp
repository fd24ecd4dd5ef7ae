/*
 * Fetches the relations of one type and puts them in place of that type's entries in the player's
 * save. FillFields fixes the type for the send, ParseResponse builds the rows and swaps them in
 * under the lock, and ApplyResponse writes them to the save, so it needs the parsed rows first.
 * OnDelivered lets the type change again.
 */
#include "net/requests/relation/CGameHttp_Get_Relation_List.h"

#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

namespace Relation = ApiNames::Relation;
namespace Record = ApiNames::Record;

void CGameHttp_Get_Relation_List::SetRelationType(int32_t type) {
  // A call during a send is ignored without a sign; GetRelationType still gives the old type.
  if (m_bWaiting) return;
  m_nType = type >= Relation::kFriend && type <= Relation::kHirer ? type : Relation::kFriend;
}

void CGameHttp_Get_Relation_List::ClearCache() {
  Lock();
  m_Relations.clear();
  Unlock();
}

void CGameHttp_Get_Relation_List::FillFields(CWireWriter& fields) {
  m_nSentType = m_nType;
  m_bWaiting = true;
  fields.SetInt(Relation::kRelationType, m_nSentType);
}

void CGameHttp_Get_Relation_List::ParseResponse(cocos2d::CCDictionary* reply) {
  std::vector<SWebSaveRelationInfo> relations;
  const CReplyFieldReader top(reply, GetPath());
  const int32_t type = m_nSentType;
  CReplyFieldReader::ForEachEntry(
      top.Array(Relation::kRelationList), Relation::kRelationList, Relation::kMaxRelations,
      [&relations, type](const CReplyFieldReader& entry) {
        SWebSaveRelationInfo relation;
        relation.m_nType = type;
        // A row without a readable uid is dropped.
        if (!entry.Int64(ApiNames::kUid, &relation.m_nUid)) return;
        entry.Text(Record::kNickname, CPlayerRecordReader::kMaxNameBytes, &relation.m_sNickname);
        entry.Text(Record::kUserTitle, CPlayerRecordReader::kMaxNameBytes, &relation.m_sTitle);
        entry.Text(Record::kAvatarUrl, CPlayerRecordReader::kMaxAddressBytes, &relation.m_sAvatarUrl);
        entry.Int32(Record::kLevel, &relation.m_nLevel);
        relations.push_back(relation);
      });
  Lock();
  // The old rows end up in `relations` and are freed after the lock is given back.
  m_Relations.swap(relations);
  Unlock();
}

void CGameHttp_Get_Relation_List::ApplyResponse(cocos2d::CCDictionary* reply) {
  (void)reply;
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  // Copied out first, so that RemoveRelation doesn't change the list being walked.
  std::vector<SWebSaveRelationInfo> stale;
  mine->GetRelations(m_nSentType, &stale);
  for (const SWebSaveRelationInfo& relation : stale) mine->RemoveRelation(relation.m_nUid, relation.m_nType);
  Lock();
  for (const SWebSaveRelationInfo& relation : m_Relations) mine->AddRelation(relation);
  Unlock();
}
