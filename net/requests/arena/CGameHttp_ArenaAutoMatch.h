#pragma once
// "arena/auto_match": opponents for a versus fight. Sends the number asked
// for ("num_oppo") and the level-data version; keeps the matched profiles
// ("oppo_list") in reply order.
#include <cstdint>
#include <vector>

#include "net/http/CGameHttpBase.h"
#include "net/requests/arena/SUserRoleInfo.h"
#include "net/wire/ApiNames.h"

class CGameHttp_ArenaAutoMatch : public CGameHttpBase {
 public:
  static CGameHttp_ArenaAutoMatch* GetSharedInstance() { return SharedInstance<CGameHttp_ArenaAutoMatch>(); }

  void SetOpponentCount(int32_t count) { m_nOpponentCount = count; }
  void ClearCache() override { m_vecOpponents.clear(); }
  const std::vector<SUserRoleInfo>& GetOpponents() const { return m_vecOpponents; }

 protected:
  friend class CGameHttpBase;
  CGameHttp_ArenaAutoMatch() = default;
  const char* GetPath() const override { return ApiNames::Path::kArenaAutoMatch; }
  void FillFields(CWireWriter& fields) override;
  void ParseResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nOpponentCount = 1;
  std::vector<SUserRoleInfo> m_vecOpponents;
};
