/*
 * Sends one achievement's progress and settles the reply. SetAchievement or SetValues fixes the
 * three values that FillFields writes. ApplyResponse works from the id in the reply, not from
 * m_nId: it merges the progress, sets the experience and queues what the reward gave. The queue is
 * shared with the readers under the lock; GetPendingRewards copies it and ApplyPendingRewards
 * empties it.
 */
#include "net/requests/task/CGameHttp_UpdateAchievement.h"

#include <algorithm>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/wire/CWireWriter.h"

namespace {

constexpr int32_t kFillFailed = static_cast<int32_t>(0x80004005u);
// Each achievement rewards once: more than this many waiting is no
// server of ours.
constexpr size_t kMaxPendingRewards = 64;

}  // namespace

// On failure the values of the previous call stay in place, so a caller must check the result
// before sending.
int32_t CGameHttp_UpdateAchievement::SetAchievement(int32_t id) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return kFillFailed;
  auto found = mine->m_Achievements.m_Achievements.find(id);
  if (found == mine->m_Achievements.m_Achievements.end()) return kFillFailed;
  SetValues(id, found->second.GetProgress(), found->second.IsReached() ? 1 : 0);
  return 0;
}

void CGameHttp_UpdateAchievement::SetValues(int32_t id, int32_t value, int32_t alert) {
  m_nId = id;
  m_nValue = value;
  m_nAlert = alert;
}

void CGameHttp_UpdateAchievement::FillFields(CWireWriter& fields) {
  fields.SetInt(ApiNames::Task::kAchieveId, m_nId)
      .SetInt(ApiNames::Task::kAchieveVal, m_nValue)
      .SetInt(ApiNames::Task::kIsAlert, m_nAlert);
}

void CGameHttp_UpdateAchievement::ApplyResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader top(reply, GetPath());
  SReward reward;
  int32_t value = 0;
  int32_t alert = 0;
  // Without both the id and the progress the whole reply is passed over, experience and reward
  // included.
  if (!top.Int32(ApiNames::Task::kAchieveId, &reward.m_nId) || !top.Int32(ApiNames::Task::kAchieveVal, &value)) return;
  top.Int32(ApiNames::Task::kIsAlert, &alert);
  top.Int32(ApiNames::Task::kGetPoint, &reward.m_nCredits);
  top.Int32(ApiNames::Task::kGetPop, &reward.m_nPop);
  top.Int32(ApiNames::Task::kGetGold, &reward.m_nCoins);
  top.Int32(ApiNames::Task::kGetExp, &reward.m_nExp);
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  auto found = mine->m_Achievements.m_Achievements.find(reward.m_nId);
  // An achievement missing from my record skips only this merge; the experience and the reward
  // below are still handled.
  if (found != mine->m_Achievements.m_Achievements.end()) {
    SWebSaveAchievementInfo& achievement = found->second;
    // The server keeps the best progress, capped at the target; a reply sent
    // before later progress does not take it back. The count includes what
    // a battle holds pending.
    int64_t best = std::max(value, achievement.GetProgress());
    // With target 10, a reply of 12 and 3 pending, best is cut to 10 and stored becomes 7. A
    // target of 0 or less sets no cap.
    if (achievement.GetTarget() > 0 && best > achievement.GetTarget()) best = achievement.GetTarget();
    const int64_t stored = best - achievement.m_Pending.Get();
    achievement.m_Stored.Set(static_cast<int32_t>(stored > 0 ? stored : 0));
    // Taken from the reply's flag, not from the m_nAlert that was sent.
    achievement.m_nDone = alert != 0 ? 1 : 0;
  }
  const CReplyFieldReader attributes(top.Object(ApiNames::Task::kAttrInfo), std::string(GetPath()) + ".attr_info");
  int32_t exp = -1;
  // This replaces my experience with the reply's figure. The amount in reward.m_nExp is not added
  // to it and goes only into the pending list.
  if (attributes.Int32(ApiNames::Task::kExp, &exp) && exp >= 0) mine->m_Role.SetExp(exp);
  if (reward.m_nCredits > 0 || reward.m_nPop > 0 || reward.m_nCoins > 0 || reward.m_nExp > 0) {
    Lock();
    // Once 64 are waiting, a further reward is left out of the list, while the progress and
    // experience set above stay.
    if (m_Pending.size() < kMaxPendingRewards) m_Pending.push_back(reward);
    Unlock();
  }
}

int32_t CGameHttp_UpdateAchievement::ApplyPendingRewards() {
  Lock();
  // Counted and cleared under one lock, so a reward queued by a reply is either in this count or
  // still waiting for the next call.
  const auto count = static_cast<int32_t>(m_Pending.size());
  m_Pending.clear();
  Unlock();
  NotifyUI_RefreshPlayerBar();
  return count;
}

std::vector<CGameHttp_UpdateAchievement::SReward> CGameHttp_UpdateAchievement::GetPendingRewards() const {
  Lock();
  // The list itself is left as it is, so whoever wants the amounts must copy them before
  // ApplyPendingRewards clears them.
  std::vector<SReward> rewards = m_Pending;
  Unlock();
  return rewards;
}

void CGameHttp_UpdateAchievement::ClearCache() {
  Lock();
  // Only the waiting rewards go; the id, value and flag set for the next send stay.
  m_Pending.clear();
  Unlock();
}
