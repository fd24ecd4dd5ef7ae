// GameUI_normalScene: the frame, the top bar and its indicators.
#include "screens/framework/base/GameUI_normalScene.h"

#include <algorithm>
#include <ctime>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/actions/CCFadeTo.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/base/CMenuFriendPanel.h"
#include "screens/framework/base/CMenuToolsBar.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/util/actions/CNetworkStatusCache.h"
#include "screens/framework/util/actions/MailBoxes.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_RollFrame.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

// Builds the common frame of a menu screen and keeps its indicators current. BuildScene derives
// the measures from the window size and the UI scale, then adds the parts back to front in an
// order that matters: the notice control needs the assistant button, the tool bar needs the bottom
// layer. The finished entrance attaches the shared player bar and starts listening for new
// messages, and the exit undoes the listening. The mail and notice state is read anew from the
// player's record on each refresh, while m_bTopBarEnabled gates the notice indicator.
const char* const kNewMessageEvent = "GAME_EVENT_UI_LOGIC_NEW_MSG";
constexpr float kShopButtonSize = 80.0f;
constexpr float kShopColumnWidth = 100.0f;
constexpr float kShopButtonSpacing = 32.0f;
constexpr float kKeyHintSize = 32.0f;
constexpr float kTopButtonSize = 84.0f;
// Font slot 1 of the language is the kit's font 0; sizes 1 and 2 its 0 and 1.
constexpr int kFont = 0;

// Shared by all screens of this class: each BuildScene that gets past init overwrites it, even
// without network when no panel is built. It is 0 by 0 before the first build.
CCSize g_FriendPanelSize;

struct SShopEntry {
  int tag;
  const char* picture;  // "_0.png" and "_1.png" follow
  const char* captionKey;
  int keyCode;
  void (GameUI_normalScene::*action)(CCObject*, extension::CCControlEvent);
};

// The order is part of the contract: entry k carries tag 1000 + k and its hint lands in
// m_pKeyHints[k], so that GetKeyHint(2) belongs to kItemShopTag, 1002. A reordered or added entry
// needs the tags, the loop in BuildShopColumn and the size of m_pKeyHints to follow.
const SShopEntry kShopEntries[4] = {
    {GameUI_normalScene::kUAVShopTag, "GameUI_components_shopBtn_UAV", "GAME_UI_ITEM_UAV", 9021,
     &GameUI_normalScene::OpenUAVShop},
    {GameUI_normalScene::kArmoryShopTag, "GameUI_components_shopBtn_Armory", "GAME_UI_NORMAL_ARMORY", 9020,
     &GameUI_normalScene::OpenArmoryShop},
    {GameUI_normalScene::kItemShopTag, "GameUI_components_shopBtn_Item", "GAME_UI_NORMAL_ITEM", 9011,
     &GameUI_normalScene::OpenItemShop},
    {GameUI_normalScene::kArmoryBarTag, "GameUI_components_shopBtn_Package", "GAME_UI_NORMAL_BAG", 9010,
     &GameUI_normalScene::OpenArmoryBar},
};

// Only the answer 1 counts as a controller; any other code is treated as none.
bool IsControllerAttached() { return IsGamepadConnected() == 1; }

// The modes whose battles may open the menus' top-right buttons.
bool TopButtonsAllowedInMode(int mode) {
  // Asked only during a battle; outside one BuildScene allows the buttons in every mode.
  return mode == 101 || mode == 201 || mode == 202 || mode == 203 || mode == 301 || mode == 302;
}

// 0 stands for no active game as well as for a game that reports mode 0. BuildChatButton treats
// both alike and builds no button.
int CurrentGameMode() {
  CGameSystem* game = ActiveGameSystem();
  return game != nullptr ? game->GetGameMode() : 0;
}

// Returns null when the label can't be made, and then adds nothing to the parent. Callers that use
// the result must check it. The parent owns the label, so the returned pointer is good only while
// the parent keeps it.
CCLabelTTF* AddLabel(CCNode* parent, const char* text, int size, const CCPoint& anchor, const CCPoint& position,
                     int z) {
  CCLabelTTF* label = CreateUILabel(text, kFont, GetUIFontSize(size - 1));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

// A layer of the size placed by its anchor.
CCLayer* AddLayer(CCNode* parent, const CCSize& size, const CCPoint& anchor, const CCPoint& position, int z) {
  CCLayer* layer = CCLayer::create();
  if (layer == nullptr) return nullptr;
  layer->setContentSize(size);
  // A CCLayer ignores its anchor by default, and its position would then set the lower-left
  // corner. Without this line the right panel, anchored at (1, 0), would start at the right edge
  // instead of ending there.
  layer->ignoreAnchorPointForPosition(false);
  layer->setAnchorPoint(anchor);
  layer->setPosition(position);
  parent->addChild(layer, z);
  return layer;
}

// The base name gives both pictures: "GameUI_components_assistant" becomes
// "GameUI_components_assistant_0.png" for the normal state and "GameUI_components_assistant_1.png"
// for the pressed one.
GameUI_imgBtn* MakeButton(const char* base, CCObject* target, extension::SEL_CCControlHandler action,
                          const CCSize& size) {
  const std::string normal = std::string(base) + "_0.png";
  const std::string pressed = std::string(base) + "_1.png";
  return GameUI_imgBtn::create(normal.c_str(), pressed.c_str(), target, action, size);
}

// Picture buttons have a SetEnabled of their own, spelled with a capital, beside the control's
// setEnabled. The cast picks the right one, so callers can pass whatever control they hold, null
// included.
void SetButtonEnabled(extension::CCControl* button, bool enabled) {
  if (button == nullptr) return;
  if (auto* picture = dynamic_cast<CPictureButton*>(button)) {
    picture->SetEnabled(enabled);
  } else {
    button->setEnabled(enabled);
  }
}

// Visibility and the enabled state move together here, so a hidden control is also a disabled one.
void SetControlShown(extension::CCControl* control, bool shown) {
  if (control == nullptr) return;
  control->setVisible(shown);
  SetButtonEnabled(control, shown);
}

}  // namespace

// The source belongs to the shared cache, not to one screen, so setting it changes the answer for
// every menu screen.
void GameUI_normalScene::SetNetworkStatusSource(NetworkStatusSource source) {
  CNetworkStatusCache::SetSource(source);
}
CCSize GameUI_normalScene::GetFriendPanelSize() { return g_FriendPanelSize; }

int GameUI_normalScene::GetNetworkStatus() { return CNetworkStatusCache::Get(); }

bool GameUI_normalScene::IsNetworkReachable() { return CNetworkStatusCache::IsReachable(); }

GameUI_normalScene::GameUI_normalScene() = default;
GameUI_normalScene::~GameUI_normalScene() = default;

bool GameUI_normalScene::BuildScene(int kind, bool shopColumn, bool toolsBar) {
  m_nKind = kind;
  m_bShopColumnWanted = shopColumn;
  // The base init must come first, as everything below adds children to this layer. On failure
  // only the kind and the shop column wish have been stored.
  if (!CGameUI_SceneBase::init()) return false;
  const float s = GetUIScale();
  const CCSize win = GetLandscapeWinSize();
  const float w = win.width;
  const float h = win.height;
  const float b = GetTopBarHeight();
  // The upper limit of the content, 10 scaled units under the player bar's height. On a 1000 by
  // 600 window with scale 1 and a bar height of 50, top is 600 - 10 - 50 = 540. With the right
  // frame, bottomWidth is 1000 - 10 - 10 - 230 = 750.
  const float top = h - 10 * s - b * s;
  const float right = kind != kNoRightFrame ? 230 * s : 0.0f;
  const float bottomWidth = w - 10 * s - 10 - right;
  const float column = shopColumn ? kShopColumnWidth * s : 0.0f;
  IMenuNeighbours* neighbours = GetMenuNeighbours();
  const bool reachable = IsNetworkReachable();

  m_pRollFrame = GameUI_RollFrame::create(CCSize(w, 20 * s), 100, 60, 0);
  if (m_pRollFrame != nullptr) {
    m_pRollFrame->ignoreAnchorPointForPosition(false);
    m_pRollFrame->setAnchorPoint(CCPoint(0.5f, 0));
    m_pRollFrame->setPosition(CCPoint(w / 2, 0));
    addChild(m_pRollFrame, 10);
    ScaleNodeToSize(m_pRollFrame, CCSize(w, 20 * s));
  }
  if (CCSprite* background = CreateUIPicture("bg", "GameUI_bg_normalBg.png")) {
    ScaleNodeToFit(background, CCSize(w, h), 1);
    background->setAnchorPoint(CCPoint(0.5f, 0.5f));
    background->setPosition(CCPoint(w / 2, h / 2));
    addChild(background, 0);
  }
  PlaceUIPicture(this, "frame", "GameUI_frame_normal_2.png", CCSize(w, 20 * s), CCPoint(0, 0), CCPoint(0, 0), 0);
  // Must be set before CreateFriendPanel below, which receives it as the panel's size. In the same
  // example it is 240 by 600 - 50 - 20 = 530.
  g_FriendPanelSize = CCSize(240 * s, h - b * s - 20 * s);

  if (kind != kNoRightFrame) {
    m_pRightFrame = PlaceUIPicture(this, "frame", "GameUI_frame_normal_1.png", CCSize(230 * s, top - 30 * s),
                               CCPoint(1, 0), CCPoint(w - 10 * s, 30 * s), 1);
    // The panel stops short of the frame to leave room for the top buttons. With top at 540 the
    // frame covers y 30 to 540, the panel is 540 - 84 - 10 - 30 = 416 high and ends at 446, and
    // the 84-unit buttons start at 456. kFrameWithoutTopButtons keeps the same panel height.
    m_pRightPanel = AddLayer(this, CCSize(230 * s, top - 84 * s - 10 * s - 30 * s), CCPoint(1, 0),
                             CCPoint(w - 10 * s, 30 * s), 5);
  }
  const bool battleAllows = !IsInBattle() || TopButtonsAllowedInMode(CurrentGameMode());
  if (m_pRightPanel != nullptr && kind == kFullFrame && reachable && battleAllows) BuildTopRightButtons(s, w, top);
  // The assistant button exists only if BuildTopRightButtons ran and made it, so this test also
  // covers the network and right panel conditions. The notice control copies that button's anchor
  // and position, and its order of 102 puts it above the button's 100. It starts hidden;
  // RefreshNoticeIndicator decides which of the two can be used.
  if (m_pAssistantButton != nullptr && kind == kFullFrame && !IsInBattle() && !IsControllerAttached()) {
    m_pNoticeControl = GameUI_control::create(CCSize(kTopButtonSize * s, kTopButtonSize * s));
    if (m_pNoticeControl != nullptr) {
      m_pNoticeControl->ignoreAnchorPointForPosition(false);
      m_pNoticeControl->setAnchorPoint(m_pAssistantButton->getAnchorPoint());
      m_pNoticeControl->setPosition(m_pAssistantButton->getPosition());
      m_pNoticeControl->addTargetWithActionForControlEvents(this, cccontrol_selector(GameUI_normalScene::ShowNoticeBox),
                                                            extension::CCControlEventTouchUpInside);
      SetControlShown(m_pNoticeControl, false);
      addChild(m_pNoticeControl, 102);
      m_pNoticeIcon = PlaceUIPicture(m_pNoticeControl, "components", "GameUI_components_assistant_3.png",
                                 CCSize(42 * s, 42 * s), CCPoint(0.5f, 0.5f), CCPoint(42 * s, 42 * s), 2);
    }
  }

  PlaceUIPicture(this, "frame", "GameUI_frame_normal_0.png", CCSize(bottomWidth, 85 * s), CCPoint(0, 0),
             CCPoint(0, 20 * s), 0);
  m_pBottomRightLayer =
      AddLayer(this, CCSize(180 * s, 85 * s), CCPoint(0, 0), CCPoint(bottomWidth - 180 * s, 20 * s), 5);
  // The width is capped so that it stays 10 units clear of the bottom right layer. With
  // bottomWidth 750 and scale 1 that layer starts at 570, the room is 560, and the cap of 420
  // wins; on a narrow window the room wins.
  m_pBottomLayer = AddLayer(this, CCSize(std::min(420 * s, bottomWidth - 180 * s - 10), 85 * s), CCPoint(0, 0),
                            CCPoint(0, 20 * s), 20);

  // Leaves a 5-unit margin at scale 1. With top 540, bottomWidth 750 and a 100-unit shop column
  // the area is 640 by 425 at (105, 110), so it ends at x 745 and y 535. Without the column it
  // starts at x 5 and is 740 wide, with the same right edge.
  const CCSize contentSize(bottomWidth - 10 - column, top - 20 * s - 85 * s - 10);
  const CCPoint contentAt(5 * s + column, 5 * s + 20 * s + 85 * s);
  m_pContentLayer = AddLayer(this, contentSize, CCPoint(0, 0), contentAt, 2);
  if (m_pContentLayer != nullptr) {
    if (CCLayerColor* backdrop = CCLayerColor::create(ccc4(0, 0, 0, 100), contentSize.width, contentSize.height)) {
      backdrop->setPosition(CCPoint(0, 0));
      m_pContentLayer->addChild(backdrop, 0, kBackdropTag);
    }
  }

  if (toolsBar && m_pBottomLayer != nullptr) {
    if (neighbours == nullptr) {
      GameLog("Waring: the menu tool bar is not available yet");
    } else if ((m_pToolsBar = neighbours->CreateToolsBar(CCSize(contentAt.x + contentSize.width, 85 * s), -1))) {
      m_pToolsBar->ignoreAnchorPointForPosition(false);
      m_pToolsBar->setAnchorPoint(CCPoint(0, 0));
      m_pToolsBar->setPosition(CCPoint(0, 0));
      m_pToolsBar->SetDelegate(this);
      m_pBottomLayer->addChild(m_pToolsBar, 40);
    }
  }
  if (reachable && neighbours != nullptr) {
    m_pFriendPanel = neighbours->CreateFriendPanel(this, 0, g_FriendPanelSize);
    if (m_pFriendPanel != nullptr) {
      m_pFriendPanel->ignoreAnchorPointForPosition(false);
      m_pFriendPanel->setAnchorPoint(CCPoint(1, 0));
      m_pFriendPanel->SetPanelPosition(CCPoint(getContentSize().width - 10 * s, 20 * s));
      // Hidden until an owner calls CMenuFriendPanel::Toggle, which makes it visible before
      // opening it.
      m_pFriendPanel->setVisible(false);
    }
  }
  if (shopColumn) BuildShopColumn(s, h - b * s - 85 * s - 20 * s);
  BuildChatButton(s, w);

  PlaceUIPicture(this, "frame", "GameUI_frame_time.png", CCSize(90 * s, 20 * s), CCPoint(1, 1), CCPoint(w - 10 * s, 36 * s),
             3);
  m_pClockLabel = AddLabel(this, "", 1, CCPoint(0, 0.5f), CCPoint(w - 75 * s, 26 * s), 3);
  // Fills the label at once, since it was made with an empty text.
  UpdateClock();
  return true;
}

void GameUI_normalScene::BuildTopRightButtons(float s, float w, float top) {
  const CCSize size(kTopButtonSize * s, kTopButtonSize * s);
  m_pAssistantButton = MakeButton("GameUI_components_assistant", this,
                                  cccontrol_selector(GameUI_normalScene::OpenAssistantDialog), size);
  if (m_pAssistantButton != nullptr) {
    AddLabel(m_pAssistantButton, GetUITextByKey("GAME_UI_NORMAL_ASSISATNT").c_str(), 2, CCPoint(1, 0),
             CCPoint(size.width - 5, 5), 10);
    m_pAssistantButton->setAnchorPoint(CCPoint(1, 1));
    m_pAssistantButton->setPosition(CCPoint(w - 10 * s, top));
    addChild(m_pAssistantButton, 100);
    if (IsControllerAttached()) m_pAssistantButton->SetActive(false);
  }
  // The call also loads the three unread counters. Without a player's record it returns -1, which
  // fails the test just as 0 does, and no mark is made.
  if (RefreshUnreadMail() >= 1 && !IsControllerAttached()) {
    m_pUnreadMailMark = PlaceUIPicture(this, "icon", "GameUI_superscript_exclamation.png", CCSize(22 * s, 22 * s),
                                   CCPoint(0.5f, 0.5f), CCPoint(w - 10 * s - 2, top - 2), 9);
    m_bMarkShown = m_pUnreadMailMark != nullptr;
  }
  m_pMailButton = MakeButton("GameUI_components_email_tips", this,
                             cccontrol_selector(GameUI_normalScene::OpenMailScene), size);
  if (m_pMailButton != nullptr) {
    // Both captions start empty and get their text from UpdateMailIndicator. The shadow has the
    // same order as the caption and is added first, so it is drawn beneath, one unit to the right
    // and one lower.
    m_pMailCaptionShadow = AddLabel(m_pMailButton, "", 2, CCPoint(1, 0), CCPoint(size.width - 4, 4), 10);
    if (m_pMailCaptionShadow != nullptr) m_pMailCaptionShadow->setColor(ccc3(0, 0, 0));
    m_pMailCaption = AddLabel(m_pMailButton, "", 2, CCPoint(1, 0), CCPoint(size.width - 5, 5), 10);
    m_pMailButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
    // This point is the button's middle, not its corner. With w 1000, scale 1 and top 540 the x is
    // 1000 - 10 - 126 - 10 = 854, so the button spans 812 to 896, 10 units left of the assistant
    // button that starts at 906. Their upper edges line up at 540.
    m_pMailButton->setPosition(CCPoint(w - 10 * s - 1.5f * size.width - 10, top - 0.5f * size.height));
    addChild(m_pMailButton, 100);
  }
}

void GameUI_normalScene::BuildShopColumn(float s, float columnHeight) {
  m_pShopColumn = AddLayer(this, CCSize(kShopColumnWidth * s, columnHeight), CCPoint(0, 0),
                           CCPoint(0, 85 * s + 20 * s), 30);
  if (m_pShopColumn == nullptr) return;
  PlaceUIPicture(m_pShopColumn, "frame", "GameUI_frame_ShopBG.png", m_pShopColumn->getContentSize(), CCPoint(0, 0),
             CCPoint(0, 0), 0);
  IUIKit* kit = GetUIKit();
  for (int k = 0; k < 4; ++k) {
    const SShopEntry& entry = kShopEntries[k];
    GameUI_imgBtn* button =
        MakeButton(entry.picture, this, static_cast<extension::SEL_CCControlHandler>(entry.action),
                   CCSize(kShopButtonSize * s, kShopButtonSize * s));
    if (button == nullptr) continue;
    // The upper edge of button k, counted from the column's lower edge. Each step down is 80 + 32
    // = 112 units at scale 1: a column 445 high puts the first three at 413, 301 and 189.
    const float y = columnHeight - kShopButtonSpacing * s - k * (kShopButtonSize + kShopButtonSpacing) * s;
    button->setAnchorPoint(CCPoint(0.5f, 1));
    button->setPosition(CCPoint(50 * s, y));
    // The tag is how GetShopButton finds the button again; no pointer to it is kept.
    m_pShopColumn->addChild(button, 3, entry.tag);
    AddLabel(m_pShopColumn, GetUITextByKey(entry.captionKey).c_str(), 1, CCPoint(0.5f, 1),
             CCPoint(40 * s, y - kShopButtonSize * s + 5 * s), k == 0 ? 30 : 31);
    if (kit != nullptr) {
      m_pKeyHints[k] = kit->CreateGamepadKeyIcon(entry.keyCode, button, CCPoint(40 * s, 80 * s), CCPoint(0.5f, 1),
                                                 CCSize(kKeyHintSize * s, kKeyHintSize * s), 0, nullptr);
      // The hint hangs on its button and starts hidden. Without a kit, or when the icon can't be
      // made, the slot stays null, so users of m_pKeyHints must check it.
      if (m_pKeyHints[k] != nullptr) m_pKeyHints[k]->setVisible(false);
    }
  }
}

void GameUI_normalScene::BuildChatButton(float s, float w) {
  if (IsNetworkReachable() && CurrentGameMode() != 0) {
    m_pChatButton = MakeButton("GameUI_components_Main_Chat", this,
                               cccontrol_selector(GameUI_normalScene::OpenChatDialog), CCSize(60 * s, 40 * s));
    if (m_pChatButton == nullptr) return;
    m_pChatButton->setAnchorPoint(CCPoint(0, 0));
    m_pChatButton->setPosition(CCPoint(0.3f * w, 0));
    m_pChatButton->SetEnabled(true);
    addChild(m_pChatButton, 10);
    if (CCLabelTTF* title =
            AddLabel(m_pChatButton, GetUITextByKey("GAME_UI_CHAR_TITLE").c_str(), 1, CCPoint(0.5f, 1),
                     CCPoint(30 * s, 22 * s), 10)) {
      title->setVisible(false);
    }
  } else if (m_pChatButton != nullptr) {
    m_pChatButton->SetEnabled(false);
  }
}

void GameUI_normalScene::SetTopBarEnabled(bool enabled) {
  // Stored before anything else because RefreshNoticeIndicator, called just below, returns early
  // while the flag is false.
  m_bTopBarEnabled = enabled;
  if (m_pNoticeControl != nullptr) {
    if (enabled) {
      RefreshNoticeIndicator();
    } else {
      if (m_pNoticeIcon != nullptr) m_pNoticeIcon->stopAllActions();
      SetControlShown(m_pNoticeControl, false);
    }
  }
  for (GameUI_imgBtn* button : {m_pAssistantButton, m_pChatButton}) {
    if (button != nullptr && button->isVisible()) button->SetEnabled(enabled);
  }
  // Screens without a shop column need no test here: GetShopButton then returns null, which
  // SetButtonEnabled accepts.
  for (const SShopEntry& entry : kShopEntries) SetButtonEnabled(GetShopButton(entry.tag), enabled);
  if (m_pToolsBar != nullptr) m_pToolsBar->SetButtonsEnabled(enabled);
}

// With width 1000, scale 1 and the button at its built x of 300, x = -1 becomes 500 and moves it
// to 500 - 85 = 415. A positive x that isn't beyond the button's current place, such as 200,
// changes nothing, and 0 sends it to the left edge.
void GameUI_normalScene::SetChatButtonX(float x) {
  if (m_pChatButton == nullptr) return;
  if (x < 0) x = getContentSize().width / 2;
  const CCPoint at = m_pChatButton->getPosition();
  if (x > at.x) {
    m_pChatButton->setPosition(CCPoint(x - 85 * GetUIScale(), at.y));
  } else if (x == 0) {
    m_pChatButton->setPosition(CCPoint(0, at.y));
  }
}

void GameUI_normalScene::SetChatButtonEnabled(bool enabled) {
  if (m_pChatButton != nullptr) m_pChatButton->SetEnabled(enabled);
}

extension::CCControl* GameUI_normalScene::GetShopButton(int tag) {
  if (m_pShopColumn == nullptr) return nullptr;
  return dynamic_cast<extension::CCControl*>(m_pShopColumn->getChildByTag(tag));
}

int GameUI_normalScene::RefreshUnreadMail() {
  const SUnreadMail* unread = GetUnreadMail();
  // Without a record the counters keep their last values, and UpdateMailIndicator goes on working
  // with those.
  if (unread == nullptr) return -1;
  m_nUnreadSystem = unread->m_nSystem;
  m_nUnreadPlayer = unread->m_nUser;
  m_nUnreadRequests = unread->m_nRequest;
  return GetUnreadMailTotal();
}

void GameUI_normalScene::UpdateMailIndicator() {
  RefreshUnreadMail();
  if (m_pMailButton == nullptr || m_pMailCaption == nullptr || m_pMailCaptionShadow == nullptr) return;
  // Kept to notice a change of kind. m_nMailKind is stored even when the system branch below
  // returns early, so going from player mail to system mail and back counts as a change and sets
  // the caption again.
  const int32_t previousKind = m_nMailKind;
  SUnreadMail counts;
  counts.m_nSystem = m_nUnreadSystem;
  counts.m_nUser = m_nUnreadPlayer;
  counts.m_nRequest = m_nUnreadRequests;
  m_nMailKind = GetMailBoxKind(counts);
  const char* captionKey =
      m_nMailKind == kMailBoxRequests ? "GAME_UI_INFOLAYER_EMAIL_APPLY" : "GAME_UI_INFOLAYER_EMAIL_PLAYER";
  if (m_nMailKind == kMailBoxSystem) {
    // Unread system mail alone does not call for the button.
    if (m_pMailButton->getActionByTag(kMailPulseTag) != nullptr) m_pMailButton->stopActionByTag(kMailPulseTag);
    m_pMailButton->SetActive(false);
    return;
  }
  m_pMailButton->SetActive(true);
  // Runs every frame: the caption is looked up when the kind of mail changes.
  if (m_nMailKind != previousKind) {
    const std::string caption = GetUITextByKey(captionKey);
    m_pMailCaption->setString(caption.c_str());
    m_pMailCaptionShadow->setString(caption.c_str());
  }
  // The tag shows whether the pulse is already running. Without this test each frame would add
  // another one to the button.
  if (m_pMailButton->getActionByTag(kMailPulseTag) == nullptr) {
    if (CCAction* pulse = PulseActionLarge()) {
      pulse->setTag(kMailPulseTag);
      m_pMailButton->runAction(pulse);
    }
  }
}

void GameUI_normalScene::RefreshNoticeIndicator() {
  // Stopped before the gate and before a new blink, so that repeated refreshes never stack blinks
  // and a disabled top bar has none running.
  if (m_pNoticeIcon != nullptr) m_pNoticeIcon->stopAllActions();
  if (!m_bTopBarEnabled) return;
  SPendingNotice notice;
  // Nonzero means that a notice waits. Only that answer matters here; the content of the notice is
  // not used. The control and the assistant button share one place, so one is switched on as the
  // other goes off, except that with a controller attached the assistant button stays off as well.
  if (GLI_GetFirstNotice(&notice) != 0) {
    if (m_pNoticeIcon != nullptr && m_pNoticeControl != nullptr) {
      SetControlShown(m_pNoticeControl, true);
      // One second a cycle: half a second down to opacity 80, half a second back to 255.
      CCActionInterval* blink = CCSequence::createWithTwoActions(CCFadeTo::create(0.5f, 80), CCFadeTo::create(0.5f, 255));
      if (blink != nullptr) m_pNoticeIcon->runAction(CCRepeatForever::create(blink));
    }
    if (m_pAssistantButton != nullptr) m_pAssistantButton->SetEnabled(false);
  } else {
    SetControlShown(m_pNoticeControl, false);
    if (m_pAssistantButton != nullptr) m_pAssistantButton->SetEnabled(!IsControllerAttached());
  }
}

void GameUI_normalScene::UpdateClock() {
  if (m_pClockLabel == nullptr) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return;
  char text[128];
  // strftime returns 0 when it writes no text; the label then keeps the time it shows.
  if (std::strftime(text, sizeof text, "%H:%M", &local) == 0) return;
  m_pClockLabel->setString(text);
}

void GameUI_normalScene::onEnterTransitionDidFinish() {
  CGameUI_SceneBase::onEnterTransitionDidFinish();
  const bool reachable = IsNetworkReachable();
  IMenuNeighbours* neighbours = GetMenuNeighbours();
  if (neighbours != nullptr) {
    if (reachable) neighbours->AttachPlayerBar(this);
    // The player bar is shared between screens, so each one hands it its own friend panel on
    // entering. Without network this passes null.
    neighbours->SetPlayerBarFriendPanel(m_pFriendPanel);
  }
  RefreshNoticeIndicator();
  // Pairs with the removal in onExit. The center doesn't retain its observers, so a screen left
  // registered after its deletion would be called through a dead pointer. A screen that comes back
  // after another was pushed over it passes here again and is registered anew.
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      this, callfuncO_selector(GameUI_normalScene::OnNewMessage), kNewMessageEvent, nullptr);
  if (neighbours != nullptr) {
    if (reachable) neighbours->RefreshPlayerInfo();
    if (g_RecordServerConfig.m_nShowNavAdBar != 0) neighbours->ShowAdBar(1, 1);
  }
}

void GameUI_normalScene::onExit() {
  // The blink isn't lost for a screen that returns: the refresh at the end of its next entrance
  // starts it again if a notice still waits.
  if (m_pNoticeIcon != nullptr) m_pNoticeIcon->stopAllActions();
  if (m_pToolsBar != nullptr) m_pToolsBar->OnSceneExit();
  CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kNewMessageEvent);
  CGameUI_SceneBase::onExit();
}

void GameUI_normalScene::OnNewMessage(CCObject*) { RefreshNoticeIndicator(); }
