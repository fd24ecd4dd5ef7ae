#pragma once
// "relation/remove": ends an entry of my lists (its type and the other's
// 64-bit uid) on both sides. The card takes the entry out of my record when
// it sends; the server's lists are the truth.
#include <cstdint>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Delete_Relation : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_DELETE_RELATION";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_DELETE_RELATION_TIME_OUT";

  static CGameHttp_Delete_Relation* GetSharedInstance() { return SharedInstance<CGameHttp_Delete_Relation>(); }

  void SetRelationType(int32_t type) { m_nType = type; }
  void SetTargetUid(int64_t uid) { m_nTargetUid = uid; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Delete_Relation() = default;
  const char* GetPath() const override { return ApiNames::Path::kRelationRemove; }
  void FillFields(CWireWriter& fields) override;

 private:
  int32_t m_nType = ApiNames::Relation::kFriend;
  int64_t m_nTargetUid = 0;
};
