/*
 * Maps the filter number to its caption and to the next number in the cycle.
 */
#include "screens/framework/util/items/ShopFilter.h"

#include "cocos2d/core/CCString.h"
#include "screens/framework/util/kit/UIUtilities.h"

cocos2d::CCString* GetShopFilterTitle(int filter) {
  const char* key = "GAME_UI_SHOP_FILTER_ALL";
  if (filter == 1) key = "GAME_UI_SHOP_FILTER_HAVE";
  if (filter == 2) key = "GAME_UI_SHOP_FILTER_NO";
  // The text is the caption itself, never a format.
  return cocos2d::CCString::create(GetUITextByKey(key));
}

int NextShopFilter(int filter) {
  if (filter == 1) return 2;
  if (filter == 2) return 0;
  // Numbers other than 1 and 2 behave as 0 in both functions: the "all" caption, then 1.
  return 1;
}
