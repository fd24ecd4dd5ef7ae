#pragma once
// What the campaign, arena and real-time lobbies share: the three tabs
// along the bottom of the frame that lead to one another (the current
// lobby's a plain picture, the others buttons), the controller hints beside
// them, the left trigger or shoulder held or pressed, and the controller's
// focus on the shop column. Main thread only.
#include "cocos2d/core/CCPoint.h"
#include "cocos2d/extensions/CCControl.h"

namespace cocos2d {
class CCNode;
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

// The mode icons of the arena and real-time lobbies on the frame's main
// area: icon 100 + mode with its name (tag 40) and the split lines of either
// state inside (20/10 plain, 21/11 chosen), the animated selection frame
// 200 + mode beside it. Touches on an icon only reach its action: the click
// belongs to the action.
constexpr int kLobbyModeIconTag = 100;
constexpr int kLobbyModeFrameTag = 200;
constexpr int kLobbyModeNameTag = 40;
constexpr int kLobbyTopLineTag = 20;
constexpr int kLobbyTopLineSelectedTag = 21;
constexpr int kLobbyBottomLineTag = 10;
constexpr int kLobbyBottomLineSelectedTag = 11;

struct SLobbyMode {
  // As fractions of the main area (x of its width, y of its height).
  cocos2d::CCPoint place;
  const char* picture;  // folder "icon"
  const char* nameKey;
  cocos2d::extension::SEL_CCControlHandler action;
};

void BuildLobbyModeIcons(GameUI_normalScene* lobby, const SLobbyMode* modes, int count);
// The icon of the mode (any other value: none) looks chosen, the others plain.
void ShowLobbyModeChosen(GameUI_normalScene* lobby, int count, int mode);
cocos2d::extension::CCControl* GetLobbyModeIcon(GameUI_normalScene* lobby, int mode);
cocos2d::CCNode* GetLobbyModeFrame(GameUI_normalScene* lobby, int mode);
