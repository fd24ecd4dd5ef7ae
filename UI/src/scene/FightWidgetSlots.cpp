/*
 * Keeps two tables indexed by EFightWidget: the fixed layout of the battle scene's widgets and the
 * factories that make them. The scene asks IsFightWidgetShown, calls the slot's factory and adds
 * the node with the layout given here. Factories must be set before the scene is built, as an
 * empty slot is skipped.
 */
#include "UI/src/scene/FightWidgetSlots.h"

namespace {

constexpr size_t kCount = static_cast<size_t>(EFightWidget::Count);

// Row order must match EFightWidget, since the enum value is the index.
const SFightWidgetSlot kSlots[kCount] = {
    {"GameUI_DeadMatchInfo", 1, false},
    {"GameUI_VXCoinInfo", 1, false},
    {"GameUI_Stance", 2, false},
    {"GamUI_ItemInfo", 2, false},
    {"GameUI_PickWeaponInfo", 2, false},
    {"GameUI_WeaponInfo", 2, false},
    {"GameUI_QuestInfo", 2, false},
    {"GameUI_GameInfo", 3, false},
    {"GameUI_CountDownInfo", 30, true},
    {"GameUI_RadarInfo", 3, false},
    {"GameUI_PlayerInfo", 4, false},
    {"GameUI_RightNowReviveInfo", 4, true},
    {"GameUI_KillerInfo", 5, false},
    {"GameUI_BossReduceBloodInfo", 6, false},
    {"GameUI_RollLabelFrameInfo", 1, false},
    {"GameUI_GodTimeInfo", 7, false},
    {"GameUI_ReloadInfo", 8, false},
    {"CGameUI_GunSight", 7, false},
};

FightWidgetFactory g_Factories[kCount] = {};

constexpr int kDeathMatchRules = 100;

bool IsQuestMode(int mode) {
  return mode == 101 || mode == 201 || mode == 202 || mode == 203 || mode == 301 || mode == 302;
}

// Out-of-range values fall back to slot 0, so the factory setter and getter test the range first;
// otherwise a bad value would reach the first widget's factory.
size_t Index(EFightWidget widget) {
  const size_t index = static_cast<size_t>(widget);
  return index < kCount ? index : 0;
}

}  // namespace

const SFightWidgetSlot& FightWidgetSlot(EFightWidget widget) { return kSlots[Index(widget)]; }

void SetFightWidgetFactory(EFightWidget widget, FightWidgetFactory factory) {
  if (static_cast<size_t>(widget) >= kCount) return;
  g_Factories[Index(widget)] = factory;
}

FightWidgetFactory GetFightWidgetFactory(EFightWidget widget) {
  if (static_cast<size_t>(widget) >= kCount) return nullptr;
  return g_Factories[Index(widget)];
}

void ClearFightWidgetFactories() {
  for (FightWidgetFactory& factory : g_Factories) factory = nullptr;
}

bool IsFightWidgetShown(EFightWidget widget, int gameMode, int rulesType, bool offline) {
  switch (widget) {
    case EFightWidget::DeadMatchInfo:
      return rulesType == kDeathMatchRules;
    case EFightWidget::VXCoinInfo:
      return !offline;
    case EFightWidget::QuestInfo:
      return IsQuestMode(gameMode);
    default:
      // A negative value turns into a huge size_t, so this one comparison rejects both ends.
      return static_cast<size_t>(widget) < kCount;
  }
}
