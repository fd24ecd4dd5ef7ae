/*
 * Reads the gold and pop of a rank gift, keeps them for the getters and adds them to my record if
 * there is one.
 */
#include "net/requests/arena/CGameHttp_herorank_rewards.h"

#include <algorithm>
#include <cstdint>

#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"

namespace {

// A sum that stays in 32 bits whatever the reply says.
int32_t AddClamped(int32_t value, int32_t amount) {
  // Widened before adding: 2147483647 + 1 becomes 2147483648 and is clamped back to 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + amount, INT32_MIN, INT32_MAX));
}

}  // namespace

void CGameHttp_herorank_rewards::ApplyResponse(cocos2d::CCDictionary* reply) {
  const CReplyFieldReader values(reply, GetPath());
  // Zeroed first so that an earlier gift's amounts are not added again.
  m_nGold = 0;
  m_nPop = 0;
  values.Int32(ApiNames::Arena::kGetGold, &m_nGold);
  values.Int32(ApiNames::Arena::kGetPop, &m_nPop);
  SWebSavePlayerData* mine = CGameHttpBase::MyRecord();
  if (mine == nullptr) return;
  mine->m_Role.SetCoins(AddClamped(mine->m_Role.GetCoins(), m_nGold));
  mine->m_Role.SetPop(AddClamped(mine->m_Role.GetPop(), m_nPop));
}
