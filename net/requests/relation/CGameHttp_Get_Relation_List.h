#pragma once
// "relation/get_list": my relations of one type (1 friend, 2 enemy,
// 3 bodyguard, 4 hirer; anything else asks for friends). On code 0 the
// reply's rows become my record's relations of the type that was sent: the
// server's list replaces the type's entries, so one ended on the other side
// leaves mine too. The type can't change while a send waits for its
// dispatch.
#include <cstdint>
#include <vector>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Get_Relation_List : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_GET_RELATION_LIST";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_GET_RELATION_LIST_TIME_OUT";

  static CGameHttp_Get_Relation_List* GetSharedInstance() { return SharedInstance<CGameHttp_Get_Relation_List>(); }

  void SetRelationType(int32_t type);
  int32_t GetRelationType() const { return m_nType; }
  // The rows of the last reply with code 0 or 1000 and above; read between
  // Lock and Unlock.
  const std::vector<SWebSaveRelationInfo>& GetRelations() const { return m_Relations; }
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_Get_Relation_List() = default;
  const char* GetPath() const override { return ApiNames::Path::kRelationGetList; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;
  void OnDelivered() override { m_bWaiting = false; }

 private:
  int32_t m_nType = ApiNames::Relation::kFriend;
  int32_t m_nSentType = ApiNames::Relation::kFriend;
  bool m_bWaiting = false;
  std::vector<SWebSaveRelationInfo> m_Relations;
};
