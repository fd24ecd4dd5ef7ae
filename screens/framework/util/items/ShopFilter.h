#pragma once
// The owned-filter of the shop lists: 0 every item, 1 the ones I own, 2 the
// ones I do not.
namespace cocos2d {
class CCString;
}

// The filter's caption in the current language (autoreleased).
cocos2d::CCString* GetShopFilterTitle(int filter);
// The filter a tap on the filter button moves to: 0, 1, 2, 0 ...
int NextShopFilter(int filter);
