#pragma once
// What the campaign, arena and real-time lobbies share: the three tabs
// along the bottom of the frame that lead to one another (the current
// lobby's a plain picture, the others buttons), the controller hints beside
// them, the left trigger or shoulder held or pressed, and the controller's
// focus on the shop column. Main thread only.
#include "cocos2d/extensions/CCControl.h"

namespace cocos2d {
class CCSprite;
}
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_normalScene;

struct SLobbyTabs {
  // Null for the current lobby's tab and for a button that cannot be made.
  GameUI_imgBtn* campaign = nullptr;
  GameUI_imgBtn* arena = nullptr;
  GameUI_imgBtn* realTime = nullptr;
};

// The lobby's tabs in its bottom layer, sized to the window's shape; the
// actions go to the lobby, the one of the current tab unused. The chat
// button moves to the right of the tabs.
enum ELobbyTab { kLobbyTabCampaign = 0, kLobbyTabArena = 1, kLobbyTabRealTime = 2 };
SLobbyTabs BuildLobbyTabs(GameUI_normalScene* lobby, ELobbyTab current,
                          cocos2d::extension::SEL_CCControlHandler campaignAction,
                          cocos2d::extension::SEL_CCControlHandler arenaAction,
                          cocos2d::extension::SEL_CCControlHandler realTimeAction);

// The frame's controller hints, when it has its shop column: up with the
// lobby's choosing text, the left trigger with the shop text.
void BuildLobbyKeyHints(GameUI_normalScene* lobby, const char* chooseLabel);

// Any of the left trigger and shoulder keys (9052, 9042, 9050, 9040) held.
bool IsLobbyTriggerOrShoulderHeld();
// The key is the left trigger (9042 or 9052).
bool IsLobbyLeftTrigger(int code);

// The shop column's button of the tag (1000 UAV shop, 1001 armory shop,
// 1002 item shop, 1003 equipment bar) pressed as a touch would; false when
// it is missing or disabled.
bool PressLobbyShopButton(GameUI_normalScene* lobby, int tag);
// The focus frame onto the shop button of the tag, shown or hidden, and the
// enter button's title to match (the click when focusing). Either may be null.
void ShowLobbyShopFocus(GameUI_normalScene* lobby, cocos2d::CCSprite* frame, GameUI_customBtn* enter, int tag,
                        bool focused);
