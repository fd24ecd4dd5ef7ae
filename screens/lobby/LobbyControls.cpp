/*
 * Builds and drives the controls that several lobbies share, working on the lobby passed in and
 * keeping no state between calls. BuildLobbyModeIcons puts icons and selection frames into the
 * content layer under tags derived from the mode; GetLobbyModeIcon and GetLobbyModeFrame find them
 * by those tags, and ShowLobbyModeChosen uses both to switch the look, so it has nothing to change
 * until the icons are built. The tab, hint and shop functions work on the bottom layer and the
 * shop column in the same way.
 */
#include "screens/lobby/LobbyControls.h"

#include "UI/src/input/GamepadKeys.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/GameUI_normalScene.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/SelectFrameSprite.h"

using namespace cocos2d;

namespace {

struct STabLook {
  const char* normal;
  const char* pressed;
  const char* caption;
  CCPoint anchor;
  int z;
};

// The order must follow ELobbyTab, because BuildLobbyTabs compares the index with the current tab
// and uses it for the positions, actions and result fields as well. The anchors hold the outer
// tabs inside the ends of the row, and the arena tab has the highest z where tabs overlap.
const STabLook kTabLooks[3] = {
    {"GameUI_components_adventureBtn_0.png", "GameUI_components_adventureBtn_1.png", "GAME_UI_LOBBY_CAMPAIGN",
     CCPoint(0, 1), 1},
    {"GameUI_components_arenaBtn_0.png", "GameUI_components_arenaBtn_1.png", "GAME_UI_LOBBY_ARENA",
     CCPoint(0.5f, 1), 3},
    {"GameUI_components_battleBtn_0.png", "GameUI_components_battleBtn_1.png", "GAME_UI_LOBBY_MULTIPLAYER",
     CCPoint(1, 1), 2},
};

const ccColor3B kModeNameChosen = {255, 255, 100};
const ccColor3B kModeNamePlain = {255, 255, 255};

// The tag is what lets ShowLobbyModeChosen find the line later; a picture that cannot be placed is
// left out.
void AddModeSplitLine(CCNode* icon, const char* picture, int tag, const CCSize& size, const CCPoint& anchor,
                      const CCPoint& at, int z, bool shown) {
  CCSprite* line = PlaceUIPicture(icon, "frame", picture, size, anchor, at, z);
  if (line == nullptr) return;
  line->setTag(tag);
  line->setVisible(shown);
}

// Accepts null, so a line or frame that was not built needs no check by the caller.
void ShowModeNode(CCNode* node, bool shown) {
  if (node != nullptr && node->isVisible() != shown) node->setVisible(shown);
}

}  // namespace

SLobbyTabs BuildLobbyTabs(GameUI_normalScene* lobby, ELobbyTab current, extension::SEL_CCControlHandler campaignAction,
                          extension::SEL_CCControlHandler arenaAction,
                          extension::SEL_CCControlHandler realTimeAction) {
  SLobbyTabs tabs;
  CCLayer* bar = lobby->GetBottomLayer();
  if (bar == nullptr) return tabs;
  const float s = GetUIScale();
  const float ratio = GetWinAspectRatio();
  // Narrower windows get smaller tabs: 4:3 (1.33) gives 0.75, 3:2 (1.5) gives 0.8 and 16:9 (1.78)
  // gives 1.
  const float f = ratio < 1.4f ? 0.75f : (ratio < 1.6f ? 0.8f : 1.0f);
  const CCSize tab(150 * s * f, 72 * s * f);
  const CCSize barSize = bar->getContentSize();
  // The row shrinks with the tabs and stays at the left: a bar 1000 wide with f = 0.75 uses 750,
  // with the arena tab centred at 375.
  const float barWidth = barSize.width * f;
  const float xs[3] = {5 * s, barWidth / 2, barWidth - 5 * s};
  const extension::SEL_CCControlHandler actions[3] = {campaignAction, arenaAction, realTimeAction};
  // Lets the loop store a button in its named field by index; the current tab's field stays null
  // because a plain picture is placed instead.
  GameUI_imgBtn** buttons[3] = {&tabs.campaign, &tabs.arena, &tabs.realTime};
  for (int i = 0; i < 3; ++i) {
    const STabLook& look = kTabLooks[i];
    const CCPoint at(xs[i], barSize.height);
    CCNode* placed = nullptr;
    if (i == current) {
      // The current lobby's tab shows pressed and takes no touch.
      placed = PlaceUIPicture(bar, "components", look.pressed, tab, look.anchor, at, look.z);
    } else if (GameUI_imgBtn* button = GameUI_imgBtn::create(look.normal, look.pressed, lobby, actions[i], tab)) {
      button->setAnchorPoint(look.anchor);
      button->setPosition(at);
      bar->addChild(button, look.z);
      *buttons[i] = button;
      placed = button;
    }
    // A tab that could not be made gets no caption either.
    if (placed == nullptr) continue;
    // The tab's lower left corner, worked back from its anchor: an arena tab 150 wide placed at x
    // = 500 starts at 500 - 0.5 * 150 = 425. The anchors' y is 1, so the tab hangs down from the
    // bar's top edge.
    const CCPoint corner(at.x - look.anchor.x * tab.width, barSize.height - tab.height);
    if (CCLabelTTF* caption = CreateUILabel(GetUITextByKey(look.caption).c_str(), 1, GetUIFontSize(1))) {
      caption->setAnchorPoint(CCPoint(0, 0));
      caption->setPosition(CCPoint(corner.x + 10 * s * f, corner.y + 2 * s * f));
      // The caption is a child of the bar, not of the tab, so that a picture and a button are
      // labelled alike; z 100 keeps it above the tabs.
      bar->addChild(caption, 100);
    }
  }
  // Null in the real-time lobby itself, so the label appears only where the tab is a button.
  if (tabs.realTime != nullptr) {
    if (CCLabelTTF* wifi = CreateUILabel(GetUITextByKey("GAME_UI_GLOBAL_LAB_WIFI").c_str(), 0, GetUIFontSize(0))) {
      wifi->setColor(ccc3(0, 255, 0));
      wifi->setAnchorPoint(CCPoint(0.5f, 1));
      wifi->setPosition(CCPoint(tab.width / 2, tab.height - 4));
      tabs.realTime->addChild(wifi, 12);
    }
  }
  // The same x as the right edge of the real-time tab, with the bar's own position added because
  // the tab's x is counted inside the bar.
  lobby->SetChatButtonX(bar->getPositionX() + barWidth - 5 * s);
  return tabs;
}

void BuildLobbyKeyHints(GameUI_normalScene* lobby, const char* chooseLabel) {
  IUIKit* kit = GetUIKit();
  CCLayer* bottom = lobby->GetBottomLayer();
  if (lobby->GetShopColumn() == nullptr || kit == nullptr || bottom == nullptr) return;
  const float s = GetUIScale();
  const CCSize hint(25.6f * s, 25.6f * s);
  kit->CreateGamepadKeyIcon(9002, bottom, CCPoint(20 * s, 20 * s), CCPoint(0, 0), hint, 0, chooseLabel);
  // The second hint lies 35.2 * s above the first, 9.6 * s more than a hint's height, so the two
  // do not touch.
  kit->CreateGamepadKeyIcon(kLeftTriggerPollCode, bottom, CCPoint(20 * s, 55.2f * s), CCPoint(0, 0), hint, 0,
                            "GAMEU_GAMEPAD_LAB_PIN_CHOOSE_SHOP");
}

// Asks for the present key state instead of following events, so it can be called at any moment,
// as CModeLobbyScene does in each frame and on each key press.
bool IsLobbyTriggerOrShoulderHeld() {
  for (int code : {kLeftTriggerPollCode, 9042, 9050, 9040}) {
    if (IsGamepadKeyPressed(code) != 0) return true;
  }
  return false;
}

bool IsLobbyLeftTrigger(int code) { return code == 9042 || code == kLeftTriggerPollCode; }

// Calls the lobby's handler directly, with the button as sender and the touch-up event, so the
// handler receives the arguments of a real touch. A tag outside the four cases gives false even if
// a button has it.
bool PressLobbyShopButton(GameUI_normalScene* lobby, int tag) {
  extension::CCControl* button = lobby->GetShopButton(tag);
  if (button == nullptr || !button->isEnabled()) return false;
  const extension::CCControlEvent touch = extension::CCControlEventTouchUpInside;
  switch (tag) {
    case GameUI_normalScene::kUAVShopTag: lobby->OpenUAVShop(button, touch); return true;
    case GameUI_normalScene::kArmoryShopTag: lobby->OpenArmoryShop(button, touch); return true;
    case GameUI_normalScene::kItemShopTag: lobby->OpenItemShop(button, touch); return true;
    case GameUI_normalScene::kArmoryBarTag: lobby->OpenArmoryBar(button, touch); return true;
    default: return false;
  }
}

void ShowLobbyShopFocus(GameUI_normalScene* lobby, CCSprite* frame, GameUI_customBtn* enter, int tag, bool focused) {
  if (frame != nullptr) {
    // The button's position is copied unconverted, so frame and button must share a parent. If the
    // button is missing, the frame keeps its last place.
    if (extension::CCControl* button = lobby->GetShopButton(tag)) frame->setPosition(button->getPosition());
    frame->setVisible(focused);
  }
  if (enter == nullptr) return;
  // The title changes even when there is no frame, since the confirm key's meaning follows the
  // focus.
  const std::string title = GetUITextByKey(focused ? "GAME_UI_COMEINTO_SHOPBAR" : "GAME_UI_LOADING_CONTINUE");
  enter->setTitleForState(CCString::create(title), extension::CCControlStateNormal);
  if (focused) PlayUISound("ui_click.ogg");
}

void BuildLobbyModeIcons(GameUI_normalScene* lobby, const SLobbyMode* modes, int count) {
  CCLayer* content = lobby->GetContentLayer();
  if (content == nullptr) return;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  const CCSize iconSize(180 * s, 80 * s);
  const CCSize lineSize(180 * s, 25 * s);
  for (int mode = 0; mode < count; ++mode) {
    // With s = 1, an area of 1000 by 600 and a place of (0.5, 0.5), the icon is centred at (500,
    // 300).
    const CCPoint at(modes[mode].place.x * area.width, modes[mode].place.y * area.height);
    GameUI_imgBtn* icon = GameUI_imgBtn::create(modes[mode].picture, lobby, modes[mode].action, iconSize, "icon");
    if (icon != nullptr) {
      icon->SetClickSound(nullptr);
      icon->setAnchorPoint(CCPoint(0.5f, 0.5f));
      icon->setPosition(at);
      content->addChild(icon, 10, kLobbyModeIconTag + mode);
      if (CCLabelTTF* name = CreateUILabel(GetUITextByKey(modes[mode].nameKey).c_str(), 0, GetUIFontSize(0))) {
        name->setAnchorPoint(CCPoint(0, 0));
        name->setPosition(CCPoint(0, iconSize.height + 2 * s));
        icon->addChild(name, 10, kLobbyModeNameTag);
      }
      // The top lines stand on the icon's upper edge and the bottom lines hang from its lower one.
      // Both looks are built at once with the chosen one hidden, so a later selection only
      // switches visibility.
      const CCPoint top(0, iconSize.height);
      AddModeSplitLine(icon, "GameUI_frame_level_icon_split_line_4.png", kLobbyTopLineTag, lineSize, CCPoint(0, 0),
                       top, 5, true);
      AddModeSplitLine(icon, "GameUI_frame_level_icon_split_line.png", kLobbyTopLineSelectedTag, lineSize,
                       CCPoint(0, 0), top, 6, false);
      AddModeSplitLine(icon, "GameUI_frame_level_icon_split_line_3.png", kLobbyBottomLineTag, lineSize, CCPoint(0, 1),
                       CCPoint(0, 0), 7, true);
      AddModeSplitLine(icon, "GameUI_frame_level_icon_split_line_2.png", kLobbyBottomLineSelectedTag, lineSize,
                       CCPoint(0, 1), CCPoint(0, 0), 8, false);
    }
    if (CCSprite* frame = CreateSelectFrameSprite()) {
      // The icon's lower left corner, lowered by one split line: an icon centred at (500, 300)
      // with s = 1 puts the frame at (410, 235).
      frame->setPosition(CCPoint(at.x - iconSize.width / 2, at.y - iconSize.height / 2 - lineSize.height));
      frame->setScale(0.8f * s);
      frame->setVisible(false);
      // A child of the content layer at z 5, behind the icons at z 10, which is why it has its own
      // tag range and is switched separately from the icon's children.
      content->addChild(frame, 5, kLobbyModeFrameTag + mode);
    }
  }
}

// Goes through the whole row each time, so the earlier choice needs no remembering: whatever does
// not match turns plain, and -1 matches nothing.
void ShowLobbyModeChosen(GameUI_normalScene* lobby, int count, int mode) {
  for (int i = 0; i < count; ++i) {
    const bool chosen = i == mode;
    if (CCNode* icon = GetLobbyModeIcon(lobby, i)) {
      ShowModeNode(icon->getChildByTag(kLobbyTopLineSelectedTag), chosen);
      ShowModeNode(icon->getChildByTag(kLobbyBottomLineSelectedTag), chosen);
      ShowModeNode(icon->getChildByTag(kLobbyTopLineTag), !chosen);
      ShowModeNode(icon->getChildByTag(kLobbyBottomLineTag), !chosen);
      if (auto* name = dynamic_cast<CCLabelTTF*>(icon->getChildByTag(kLobbyModeNameTag))) {
        name->setColor(chosen ? kModeNameChosen : kModeNamePlain);
      }
    }
    ShowModeNode(GetLobbyModeFrame(lobby, i), chosen);
  }
}

extension::CCControl* GetLobbyModeIcon(GameUI_normalScene* lobby, int mode) {
  CCLayer* content = lobby->GetContentLayer();
  // The cast also gives null when no child has the tag or the child is not a control.
  return content != nullptr ? dynamic_cast<extension::CCControl*>(content->getChildByTag(kLobbyModeIconTag + mode))
                            : nullptr;
}

CCNode* GetLobbyModeFrame(GameUI_normalScene* lobby, int mode) {
  CCLayer* content = lobby->GetContentLayer();
  return content != nullptr ? content->getChildByTag(kLobbyModeFrameTag + mode) : nullptr;
}
