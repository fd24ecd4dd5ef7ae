#pragma once
// The panel that shows one gun of mine beside a list: its picture, its name
// in its quality's colour, description, upgrade counts, time left, rank,
// part slots and skills. Each screen lays the widgets out as it likes (any
// may be null); filling them from the gun's record and merchandise row is
// shared. Main thread only.
#include <cstdint>

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCSprite;
}  // namespace cocos2d
class GameUI_weaponPartBar;
struct SWebSaveGunInfo;

struct SGunInfoPanel {
  static constexpr int kPartBars = 3;

  // Shows the root and fills every widget; false, with nothing changed,
  // when the gun's merchandise row cannot be read.
  bool Fill(const SWebSaveGunInfo& gun);
  // The time line of the gun's expiry: owned for good, expired, or days,
  // hours, minutes and seconds left. Returns the expiry shown.
  int32_t ShowTimeLeft(const SWebSaveGunInfo& gun);

  cocos2d::CCNode* root = nullptr;
  cocos2d::CCSprite* icon = nullptr;
  cocos2d::CCLabelTTF* name = nullptr;
  cocos2d::CCLabelTTF* description = nullptr;
  cocos2d::CCLabelTTF* damageLevel = nullptr;
  cocos2d::CCLabelTTF* rofLevel = nullptr;
  cocos2d::CCLabelTTF* time = nullptr;
  cocos2d::CCSprite* rankIcon = nullptr;
  cocos2d::CCLabelTTF* rank = nullptr;
  cocos2d::CCLabelTTF* skills = nullptr;
  GameUI_weaponPartBar* parts[kPartBars] = {};
};
