#pragma once
// One row of the ranking list: the place, the portrait (fetched only
// through CCSpriteUrl), clan name and nickname, and the ranked value over
// the row picture; the row of one's own place carries a highlight frame
// under it. A tap that ends inside raises touch up inside. Main thread only.
#include <cstdint>

#include "cocos2d/core/CCSize.h"
#include "screens/framework/widgets/CPushControl.h"

struct SRankListRow;

class CRankLayer : public CPushControl {
 public:
  // Child tags.
  static constexpr int kHighlightTag = 1;
  static constexpr int kRowPictureTag = 2;
  static constexpr int kPlaceTag = 3;
  static constexpr int kPortraitTag = 4;
  static constexpr int kClanTag = 5;
  static constexpr int kNickNameTag = 6;
  static constexpr int kValueTag = 7;

  // Autoreleased; null when it cannot be made. The action gets the row.
  static CRankLayer* create(const cocos2d::CCSize& size, int32_t place, int32_t ownPlace, const SRankListRow& row,
                            cocos2d::CCObject* target, cocos2d::extension::SEL_CCControlHandler action);

  int64_t GetUid() const { return m_nUid; }
  bool IsOwnPlace() { return getChildByTag(kHighlightTag) != nullptr; }

 private:
  CRankLayer() = default;
  bool InitRow(const cocos2d::CCSize& size, int32_t place, int32_t ownPlace, const SRankListRow& row);

  int64_t m_nUid = -1;
};
