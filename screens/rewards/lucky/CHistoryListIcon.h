#pragma once
// One row of the lucky house's winners' list: the player's portrait
// (fetched from its web address, plain http or https only), title over
// nickname, the place won, and the prize's picture and text. Its parts are
// children found by their tags. Main thread only.
#include <string>

#include "cocos2d/core/CCSize.h"
#include "cocos2d/scene/CCLayer.h"

namespace cocos2d {
class CCLabelTTF;
class CCSprite;
class CCSpriteUrl;
}  // namespace cocos2d
struct SLuckyHouseHistory;

class CHistoryListIcon : public cocos2d::CCLayer {
 public:
  enum ETag {
    kBackgroundTag = 1,
    kPortraitTag,
    kTitleTag,
    kNicknameTag,
    kWonTag,
    kPrizePictureTag,
    kPrizeTextTag,
  };

  // A row of the size; autoreleased, null when it cannot be built.
  static CHistoryListIcon* create(const cocos2d::CCSize& size, const SLuckyHouseHistory& row);
  bool InitWithHistory(const cocos2d::CCSize& size, const SLuckyHouseHistory& row);

  cocos2d::CCSpriteUrl* GetPortrait();
  cocos2d::CCLabelTTF* GetLabel(ETag tag);
  // Null when the prize shows no picture.
  cocos2d::CCSprite* GetPrizePicture();

 private:
  void AddPrize(const cocos2d::CCSize& size, const SLuckyHouseHistory& row, std::string* wonText);
};
