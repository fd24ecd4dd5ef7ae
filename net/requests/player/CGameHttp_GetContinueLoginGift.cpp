#include "net/requests/player/CGameHttp_GetContinueLoginGift.h"

#include <algorithm>

#include "GameSystem/src/records/SWebSavePlayerData.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/prop/CShopGiftReader.h"

namespace Gift = ApiNames::Gift;

int64_t CGameHttp_GetContinueLoginGift::ExperienceOf(const cocos2d::CCDictionary* gift, int depth) {
  const CReplyFieldReader reader(gift, Gift::kGiftInfo);
  int32_t type = -1;
  int32_t count = 0;
  int64_t experience = 0;
  if (reader.Int32(Gift::kGiftType, &type) && type == Gift::kRecordExp && reader.Int32(Gift::kCnt, &count) &&
      count > 0) {
    experience = count;
  }
  const cocos2d::CCArray* members = depth > 0 ? reader.Array(Gift::kSubGiftList) : nullptr;
  const unsigned int listed = members != nullptr ? std::min(members->count(), Gift::kMaxLadderEntries) : 0;
  for (unsigned int i = 0; i < listed; ++i) {
    const auto* member = dynamic_cast<const cocos2d::CCDictionary*>(members->objectAtIndex(i));
    if (member != nullptr) experience += ExperienceOf(member, depth - 1);
  }
  return experience;
}

void CGameHttp_GetContinueLoginGift::ApplyResponse(cocos2d::CCDictionary*) {
  SWebSavePlayerData* mine = MyRecord();
  if (mine == nullptr) return;
  ApplyGift();
  const int64_t experience = ExperienceOf(GetGiftInfo(), CShopGiftReader::kDepth);
  if (experience > 0) mine->m_Role.SetExp(mine->m_Role.GetExp() + experience);
}
