#pragma once
// What the panels that show one gun or armour piece of mine beside a list
// share: its picture, its name in its quality's colour, description, time
// left, rank, skills and two upgrade-count lines. Each screen lays the
// widgets out as it likes (any may be null) or takes the pickers' layout;
// filling them from the record and its merchandise row is one code. Main
// thread only.
#include <cstdint>

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCSprite;
}  // namespace cocos2d
struct SWebSaveEquipBaseInfo;

struct SEquipInfoPanel {
  // Shows the root and fills every shared widget; false, with nothing
  // changed, when the record's merchandise row cannot be read.
  bool FillShared(const SWebSaveEquipBaseInfo& item);
  // The time line of the record's expiry: owned for good, expired, or days,
  // hours, minutes and seconds left. Returns the expiry shown.
  int32_t ShowTimeLeft(const SWebSaveEquipBaseInfo& item);
  // An upgrade-count line: shown only for a count of `shown`, with the
  // language text of `key` filled with the count.
  static void ShowUpgradeCount(cocos2d::CCLabelTTF* label, bool shown, const char* key, int32_t count);

  // The pickers' layout: a hidden root over the whole of `parent`, the
  // picture (`placeholder` until a record is shown) at the top left of the
  // column starting at `x`, rank and skills beside it, then name, time, the
  // two upgrade lines (created into `first` and `second`) and the
  // description below. Returns the height below the description.
  float LayOutBesideList(cocos2d::CCNode* parent, float x, const char* placeholder, cocos2d::CCLabelTTF** first,
                         cocos2d::CCLabelTTF** second);

  cocos2d::CCNode* root = nullptr;
  cocos2d::CCSprite* icon = nullptr;
  cocos2d::CCLabelTTF* name = nullptr;
  cocos2d::CCLabelTTF* description = nullptr;
  cocos2d::CCLabelTTF* time = nullptr;
  cocos2d::CCSprite* rankIcon = nullptr;
  cocos2d::CCLabelTTF* rank = nullptr;
  cocos2d::CCLabelTTF* skills = nullptr;
};
