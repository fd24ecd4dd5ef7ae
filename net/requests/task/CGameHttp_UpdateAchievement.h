#pragma once
// "player/update_achieve": one achievement's progress ("achieve_id",
// "achieve_val", "is_alert" 1 once it met its target). The server keeps its
// best progress, capped, and gives the reward once; its reply's balances
// and "attr_info" experience are applied when the reply is delivered, and
// my achievement takes the server's progress and reported flag. What each
// reward gave ("get_point", "get_pop", "get_gold", "get_exp") waits in the
// pending list for the toasts; taking the list refreshes the player bar.
#include <cstdint>
#include <vector>

#include "net/requests/task/CGameHttpTaskRequest.h"
#include "net/wire/ApiNames.h"

class CGameHttp_UpdateAchievement : public CGameHttpTaskRequest {
 public:
  struct SReward {
    int32_t m_nId = 0;
    int32_t m_nCredits = 0;
    int32_t m_nPop = 0;
    int32_t m_nCoins = 0;
    int32_t m_nExp = 0;
  };

  static CGameHttp_UpdateAchievement* GetSharedInstance() { return SharedInstance<CGameHttp_UpdateAchievement>(); }
  // Takes the achievement's id, progress and whether it met its target from
  // my record: 0, or 0x80004005 (nothing to send) without my record or that
  // achievement.
  int32_t SetAchievement(int32_t id);
  void SetValues(int32_t id, int32_t value, int32_t alert);
  bool IsCompleted() const { return m_nAlert != 0; }
  int32_t GetAchievementId() const { return m_nId; }

  // Empties the pending rewards (under the reply lock) and refreshes the
  // player bar; how many there were. Their amounts are in my record since
  // their replies: the replies' balances hold them, so nothing is added
  // twice.
  int32_t ApplyPendingRewards();
  std::vector<SReward> GetPendingRewards() const;
  void ClearCache() override;

 protected:
  friend class CGameHttpBase;
  CGameHttp_UpdateAchievement() = default;
  const char* GetPath() const override { return ApiNames::Path::kPlayerUpdateAchieve; }
  void FillFields(CWireWriter& fields) override;
  void ApplyResponse(cocos2d::CCDictionary* reply) override;

 private:
  int32_t m_nId = 0;
  int32_t m_nValue = 0;
  int32_t m_nAlert = 0;
  std::vector<SReward> m_Pending;
};
