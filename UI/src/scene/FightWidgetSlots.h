#pragma once
// The information widgets of the battle scene, each made through one
// factory slot that the widget's own room fills at start-up. An empty slot
// adds nothing: the scene keeps a null member and skips every step that
// needs the widget. Slots are listed in the order the scene adds them.
// Main thread only.
#include <cstddef>

namespace cocos2d {
class CCNode;
}

enum class EFightWidget : int {
  DeadMatchInfo,      // death-match rules only
  VXCoinInfo,         // outside offline mode only
  Stance,
  ItemInfo,
  PickWeaponInfo,
  WeaponInfo,
  QuestInfo,          // campaign, arena and real-time modes only
  GameInfo,
  CountDown,          // created hidden
  RadarInfo,
  PlayerInfo,
  ReviveNow,          // created hidden
  KillerInfo,
  BossReduceBlood,
  RollLabelFrame,
  GodTime,
  ReloadInfo,
  GunSight,           // centred on the scene
  Count
};

// Autoreleased node, or null when it cannot be made.
using FightWidgetFactory = cocos2d::CCNode* (*)();

struct SFightWidgetSlot {
  const char* name;
  int zOrder;
  // Hidden right after adding, whatever the HUD-hidden flag says.
  bool alwaysHidden;
};

// The fixed layout of a slot (name, z-order, hidden state).
const SFightWidgetSlot& FightWidgetSlot(EFightWidget widget);
// A null factory empties the slot.
void SetFightWidgetFactory(EFightWidget widget, FightWidgetFactory factory);
FightWidgetFactory GetFightWidgetFactory(EFightWidget widget);
void ClearFightWidgetFactories();
// Whether the battle of this game mode and rules type shows the widget.
bool IsFightWidgetShown(EFightWidget widget, int gameMode, int rulesType, bool offline);

// What the scene asks of widgets it steers; a widget's class implements the
// ones that apply to it.
class IFightReloadProgress {
 public:
  virtual ~IFightReloadProgress() = default;
  // 0 when no reload runs, up to 1.
  virtual float GetReloadProgress() const = 0;
};
