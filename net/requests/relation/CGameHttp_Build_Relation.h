#pragma once
// "relation/add": asks another player (64-bit "target_uid") for a relation
// of a type, with the application's text; an enemy is made at once, the
// others when he agrees in his mail. A code-0 reply changes nothing of my
// record: the lists follow from "relation/get_list".
#include <cstdint>
#include <string>

#include "net/http/CGameHttpBase.h"
#include "net/wire/ApiNames.h"

class CGameHttp_Build_Relation : public CGameHttpBase {
 public:
  static constexpr const char* kSuccessNotification = "GAME_EVENT_RESPONSE_BUILD_RELATION";
  static constexpr const char* kFailNotification = "GAME_EVENT_RESPONSE_BUILD_RELATION_TIME_OUT";

  static CGameHttp_Build_Relation* GetSharedInstance() { return SharedInstance<CGameHttp_Build_Relation>(); }

  void SetRelationType(int32_t type) { m_nType = type; }
  void SetTargetUid(int64_t uid) { m_nTargetUid = uid; }
  void SetMailBody(const std::string& body) { m_MailBody = body; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_Build_Relation() = default;
  const char* GetPath() const override { return ApiNames::Path::kRelationAdd; }
  void FillFields(CWireWriter& fields) override;

 private:
  int32_t m_nType = ApiNames::Relation::kFriend;
  int64_t m_nTargetUid = 0;
  std::string m_MailBody;
};
