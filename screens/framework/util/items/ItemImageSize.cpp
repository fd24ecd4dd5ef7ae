/*
 * Chooses a fixed box from the picture's name or the reward's kind alone, without loading a
 * picture.
 */
#include "screens/framework/util/items/ItemImageSize.h"

#include <cstring>

cocos2d::CCSize GetItemImageSize(const char* picture) {
  // The match may stand anywhere in the name; a null name gets the 360 x 160 box.
  const bool armor = picture != nullptr && std::strstr(picture, "armor") != nullptr;
  return armor ? cocos2d::CCSize(240, 180) : cocos2d::CCSize(360, 160);
}

cocos2d::CCSize GetRewardIconSize(uint32_t kind) {
  switch (kind) {
    case 0:
    case 4:
      return cocos2d::CCSize(256, 256);
    case 1:
    case 3:
      return cocos2d::CCSize(88, 88);
    default:
      return cocos2d::CCSize(50, 50);
  }
}
