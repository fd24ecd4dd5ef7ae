#pragma once
// The panel that shows one gun of mine beside a list: the shared panel
// (picture, name, description, time left, rank, skills) with the gun's
// damage and rate-of-fire upgrade counts and its part slots. Main thread
// only.
#include <cstdint>

#include "screens/armory/SEquipInfoPanel.h"

class GameUI_weaponPartBar;
struct SWebSaveGunInfo;

struct SGunInfoPanel : SEquipInfoPanel {
  static constexpr int kPartBars = 3;

  // Shows the root and fills every widget; false, with nothing changed,
  // when the gun's merchandise row cannot be read.
  bool Fill(const SWebSaveGunInfo& gun);

  cocos2d::CCLabelTTF* damageLevel = nullptr;
  cocos2d::CCLabelTTF* rofLevel = nullptr;
  GameUI_weaponPartBar* parts[kPartBars] = {};
};
