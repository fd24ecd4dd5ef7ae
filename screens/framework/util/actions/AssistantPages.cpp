/*
 * Holds the shortcut table and the controller logic for the assistant's pages. The held keys
 * choose a page, a face key gives a slot within it, and the hints are then shown for the chosen
 * page alone. Nothing is remembered between calls, so a caller asks again when the held keys may
 * have changed.
 */
#include "screens/framework/util/actions/AssistantPages.h"

#include "UI/src/input/GamepadKeys.h"
#include "cocos2d/actions/CCAction.h"
#include "cocos2d/scene/CCNode.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"

// The position is the slot number that AssistantSlotOfKey returns: 9020 gives 2.
const int kAssistantFaceKeys[kAssistantSlotCount] = {9010, 9011, 9020, 9021};

const SAssistantShortcut kAssistantShortcuts[2 * kAssistantSlotCount] = {
    {"GameUI_components_jumpBtn_Lottery_0.png", "GameUI_components_jumpBtn_Lottery_1.png",
     "GAME_UI_GLOBAL_LAB_LOTTERY"},
    {"GameUI_components_jumpBtn_WeaponModify_0.png", "GameUI_components_jumpBtn_WeaponModify_1.png",
     "GAME_UI_GLOBAL_LAB_GUN_MODIFY"},
    {"GameUI_components_jumpBtn_WeaponUpgrade_0.png", "GameUI_components_jumpBtn_WeaponUpgrade_1.png",
     "GAME_UI_GLOBAL_LAB_GUN_UPGRADE"},
    {"GameUI_components_jumpBtn_ArmorUpgrade_0.png", "GameUI_components_jumpBtn_ArmorUpgrade_1.png",
     "GAME_UI_GLOBAL_LAB_ARMOR_UPGRADE"},
    {"GameUI_components_jumpBtn_gashapon_0.png", "GameUI_components_jumpBtn_gashapon_1.png",
     "GAME_UI_MAINMENU_BTN_GASHAPON"},
    {"GameUI_components_jumpBtn_Option_0.png", "GameUI_components_jumpBtn_Option_1.png", "GAME_UI_GLOBAL_LAB_OPTIONS"},
    {"GameUI_components_jumpBtn_EMail_0.png", "GameUI_components_jumpBtn_EMail_1.png", "GAME_UI_ASSISTANT_BTN_EMAIL"},
    {"GameUI_components_jumpBtn_Help_0.png", "GameUI_components_jumpBtn_Help_1.png", "GAME_UI_GLOBAL_LAB_HELP"},
};

// The shoulder keys are tested first, so they win when a trigger is held as well.
int ChooseAssistantPage() {
  if (IsGamepadKeyPressed(9050) != 0 || IsGamepadKeyPressed(9040) != 0) return kAssistantShoulderPage;
  if (IsGamepadKeyPressed(9052) != 0 || IsGamepadKeyPressed(9042) != 0) return kAssistantTriggerPage;
  return kAssistantPlainPage;
}

int AssistantSlotOfKey(int keyCode) {
  for (int slot = 0; slot < kAssistantSlotCount; ++slot) {
    if (kAssistantFaceKeys[slot] == keyCode) return slot;
  }
  return -1;
}

void ShowAssistantPageHints(const std::vector<cocos2d::CCNode*> (&hints)[kAssistantPageCount], int chosen) {
  // Every page is visited so that the hints of the page left behind are switched off; a chosen
  // value outside 0 to 2 hides them all.
  for (int page = 0; page < kAssistantPageCount; ++page) {
    for (cocos2d::CCNode* hint : hints[page]) ShowPulsingKeyHint(hint, page == chosen);
  }
}
