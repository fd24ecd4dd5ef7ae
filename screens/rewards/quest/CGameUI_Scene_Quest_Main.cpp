/*
 * Builds and runs the quest screen: two tabs, a picker of quests, the chosen quest's texts, and
 * its rewards with a claim or go-to button. The quest records stay in the player's save data; the
 * screen keeps their ids in display order and the selected id, and finds the record again through
 * FindShown. Control runs from SwitchTab to RebuildList to SelectQuest, which fills the detail and
 * reward panels. The list refresh and the gift claim answer through notifications, observed from
 * onEnter to onExit. A successful claim gives out the goods and then rebuilds the list.
 */
#include "screens/rewards/quest/CGameUI_Scene_Quest_Main.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/core/CCDictionary.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/SvrGiftRecords.h"
#include "net/requests/task/CGameHttp_Task_GetGift.h"
#include "net/requests/task/CGameHttp_Task_RefreshList.h"
#include "net/room/functions/RoomFunctions.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/MerchandiseAmountText.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/rewards/quest/QuestListRules.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

// The guide steps in the order they run: 1002 is shown with the controls off, OnFreshGuide answers
// it by showing 1004, and answers 1004 by turning the controls on and setting 1006.
constexpr int32_t kQuestHoldGuideStep = 1002;
constexpr int32_t kQuestEnableGuideStep = 1004;
constexpr int32_t kQuestBackGuideStep = 1006;
constexpr float kQuestToastSeconds = 2.0f;
constexpr float kQuestErrorToastSeconds = 4.0f;
// Placements for the pop message. The upper one is used when a level-up popup opens together with
// the toast.
constexpr int kQuestToastUpper = -1;
constexpr int kQuestToastMiddle = 0;
constexpr cocos2d::ccColor3B kQuestNameColour = {255, 153, 0};
constexpr cocos2d::ccColor3B kQuestReceivedColour = {56, 191, 200};
const char* const kQuestErrorSound = "ui_error.ogg";
const char* const kQuestTipsTitle = "GAME_UI_RECHARGE_LAB_MSG_TIPS";

// Indexed by the kind of a reward, not by its row on screen, so the order has to match the kinds
// QuestRewardSlots returns.
const char* const kQuestRewardIcons[CGameUI_Scene_Quest_Main::kRewardSlots] = {
    "GameUI_icon_coin.png", "GameUI_icon_credit.png", "GameUI_icon_pop.png", "GameUI_icon_exp.png"};

// Takes the place of GLI_IsInRoom while it is set. It is shared by all instances of the screen and
// stays until SetRoomProbe is called again, with null to restore the normal check.
CGameUI_Scene_Quest_Main::RoomProbe g_QuestRoomProbe = nullptr;

bool QuestInRoom() { return g_QuestRoomProbe != nullptr ? g_QuestRoomProbe() : GLI_IsInRoom(); }

// Null while the bar has not been created, so callers test the result before using it.
GameUI_playerBar* QuestPlayerBar() {
  return GameUI_playerBar::IsCreated() ? GameUI_playerBar::sharedPlayerBar() : nullptr;
}

std::string QuestTextOfId(int32_t id) {
  // Zeroed, so the result is an empty string should GetUIText write nothing for the id.
  char text[CUITexts::kBufferSize] = {};
  GetUIText(text, sizeof text, id, 0);
  return text;
}

void SetQuestText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

// Coins, pops, experience or credits: what the claim's reply carries as
// balances and "attr_info".
bool IsQuestCurrencyGift(cocos2d::CCDictionary* gift) {
  // A missing type, or one that is not a string object, gives null here and counts as no currency;
  // GetTaskGiftCallback then handles the gift as goods.
  const cocos2d::CCString* type = dynamic_cast<const cocos2d::CCString*>(gift->objectForKey(ApiNames::Task::kGiftType));
  if (type == nullptr) return false;
  const int kind = type->intValue();
  return kind == ApiNames::Task::kGiftCoins || kind == ApiNames::Task::kGiftPops || kind == ApiNames::Task::kGiftExp ||
         kind == ApiNames::Task::kGiftCredits;
}

void ShowQuestToast(const char* key, float seconds, int placement) {
  // The box size follows the UI scale: 480 by 160 at scale 1, 720 by 240 at scale 1.5.
  const float s = GetUIScale();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey(key).c_str(), nullptr, 0, seconds, CCSize(480 * s, 160 * s),
                                     nullptr, nullptr, 0, 0, placement, 0);
}

}  // namespace

void CGameUI_Scene_Quest_Main::SetRoomProbe(RoomProbe probe) { g_QuestRoomProbe = probe; }

// The caller gets an autoreleased layer and must add it to a parent or retain it. A layer whose
// init fails is deleted directly, because it has not entered the autorelease pool yet.
CGameUI_Scene_Quest_Main* CGameUI_Scene_Quest_Main::create() {
  auto* layer = new CGameUI_Scene_Quest_Main();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// The argument is ignored. Null comes back when either the scene or its layer cannot be made, so
// the result needs a test before it is pushed.
cocos2d::CCScene* CGameUI_Scene_Quest_Main::scene(int) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  CGameUI_Scene_Quest_Main* layer = scene != nullptr ? create() : nullptr;
  if (layer == nullptr) return nullptr;
  scene->addChild(layer, 0, kNodeTag);
  return scene;
}

// A panel that the frame does not provide just skips its builder, which is why later code tests
// the widget pointers. ShowDetail comes last because it hides what the builders have made.
bool CGameUI_Scene_Quest_Main::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  const float s = GetUIScale();
  if (CCNode* tabs = GetBottomLayer()) BuildTabs(tabs, s);
  if (CCNode* list = GetContentLayer()) BuildDetail(list, s);
  if (CCNode* rewards = GetRightPanel()) BuildRewards(rewards, s);
  ShowDetail(false);
  return true;
}

// The daily tab's centre at scale 1: a panel 600 wide gives max(300, 5 + 150 + 5 + 75) = 300, one
// 400 wide gives max(200, 235) = 235. In the second case its left edge is at 160, 5 units right of
// the main tab.
void CGameUI_Scene_Quest_Main::BuildTabs(CCNode* panel, float s) {
  const CCSize size = panel->getContentSize();
  const CCSize tab(150 * s, 72 * s);
  // The daily tab stands at the panel's centre unless the panel is too
  // narrow to hold both tabs apart.
  const float dailyX = std::max(size.width / 2, 5 + tab.width + 5 * s + tab.width / 2);
  // Both tabs are described as data and built by one loop; the double pointers name the members
  // that receive the finished button and highlight.
  struct STabLook {
    const char* normal;
    const char* pressed;
    const char* label;
    cocos2d::extension::SEL_CCControlHandler action;
    CCPoint anchor;
    CCPoint at;
    GameUI_imgBtn** button;
    CCSprite** highlight;
  } looks[] = {
      {"GameUI_components_MainQuest_0.png", "GameUI_components_MainQuest_1.png", "GAME_UI_QUEST_TAB_MAIN",
       cccontrol_selector(CGameUI_Scene_Quest_Main::OnMainTab), CCPoint(0, 1), CCPoint(5, size.height), &m_pMainTab,
       &m_pMainHighlight},
      {"GameUI_components_DailyQuest_0.png", "GameUI_components_DailyQuest_1.png", "GAME_UI_QUEST_TAB_DAILY",
       cccontrol_selector(CGameUI_Scene_Quest_Main::OnDailyTab), CCPoint(0.5f, 1), CCPoint(dailyX, size.height),
       &m_pDailyTab, &m_pDailyHighlight},
  };
  for (STabLook& look : looks) {
    GameUI_imgBtn* button = GameUI_imgBtn::create(look.normal, look.pressed, this, look.action, tab);
    if (button != nullptr) {
      button->setAnchorPoint(look.anchor);
      button->setPosition(look.at);
      panel->addChild(button, 2);
      AddUILabel(button, GetUITextByKey(look.label), CCPoint(tab.width / 2 + 10 * s, tab.height / 2 + 2.5f),
                 CCPoint(0.5f, 0.5f), 10, 0);
      *look.button = button;
    }
    // The highlight lies at the button's place but above it, order 5 against 2. SwitchTab shows it
    // for the current tab and deactivates the button underneath.
    if (CCSprite* highlight = PlaceUIPicture(panel, "components", look.pressed, tab, look.anchor, look.at, 5)) {
      // This is the picture's size before scaling. Children are placed in that space, so half of
      // it is the middle at any scale.
      const CCSize own = highlight->getContentSize();
      // A highlight scaled to 0.5 gives its label a scale of 2, which cancels out on screen. The
      // test for a scale above 0 avoids a division by zero.
      if (CCLabelTTF* label = AddUILabel(highlight, GetUITextByKey(look.label), CCPoint(own.width / 2, own.height / 2),
                                         CCPoint(0.5f, 0.5f), 10, 0)) {
        // The highlight is scaled to the tab; its label keeps the tab's size.
        label->setScale(highlight->getScaleX() > 0 ? 1.0f / highlight->getScaleX() : 1.0f);
      }
      highlight->setVisible(false);
      *look.highlight = highlight;
    }
  }
  // Tied to the daily tab's centre, so on a narrow panel, where the tab is pushed right, the chat
  // button moves with it. At scale 1 it stands 75 + 85 + 1 = 161 units from that centre.
  SetChatButtonX(dailyX + tab.width / 2 + 85 * s + 1);
  if (IsGamepadConnected() == 1) {
    // The hint codes 9000 and 9002 are among those OnKeyDown handles, for changing the tab and
    // moving through the list; a change there has to be repeated here.
    AddGamepadKeyHint(9000, panel, CCPoint(size.width - 100 * s, 20 * s), 0.8f * s,
                      "GAMEU_GAMEPAD_LAB_SWITCHOVER_TASK_CATEGORY");
    AddGamepadKeyHint(9002, panel, CCPoint(size.width - 100 * s, 20 * s + 0.9f * 40 * s), 0.8f * s,
                      "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_TASK");
  }
}

void CGameUI_Scene_Quest_Main::BuildDetail(CCNode* panel, float s) {
  const CCSize size = panel->getContentSize();
  const CCSize view(185 * s, size.height);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Quest_Main::BuildQuestCell);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Quest_Main::OnQuestChosen);
  callbacks.touched = picker_index_selector(CGameUI_Scene_Quest_Main::OnQuestTouched);
  // The requested cell height is a sixth of the panel, six rows to a view. BuildQuestCell asks the
  // picker for the size it really uses.
  m_pList = GameUI_picker::create(false, view, CCSize(180 * s, size.height / 6), 1, 0, 0, 0, false,
                                  GameUI_picker::kMenuListPriority, callbacks);
  if (m_pList != nullptr) {
    m_pList->setAnchorPoint(CCPoint(0, 0));
    m_pList->setPosition(CCPoint(0, 0));
    panel->addChild(m_pList, 2);
  }
  const float font = GetUIFontSize(2);
  const float line = 10 * s + font;
  // The text column starts 140 units left of the panel's centre, but at least 10 units right of
  // the list. At scale 1 a panel 900 wide gives max(195, 310) = 310, one 600 wide max(195, 160) =
  // 195.
  const float x = std::max(view.width + 10 * s, size.width / 2 - 140 * s);
  float y = size.height - 2 * font;
  const char* captions[] = {"GAME_UI_QUEST_LAB_NAME", "GAME_UI_QUEST_LAB_TARGET", "GAME_UI_QUEST_LAB_INFO"};
  CCLabelTTF** values[] = {&m_pNameValue, &m_pTargetValue, &m_pInfoValue};
  for (int i = 0; i < 3; ++i) {
    CCLabelTTF* caption = AddUILabel(panel, GetUITextByKey(captions[i]), CCPoint(x, y), CCPoint(0, 0), 100 + 2 * i, 2);
    m_DetailNodes.push_back(caption);
    y -= line;
    // The info text is a wrapped block 240 units high, unlike the two single labels. Its anchor
    // height of 0.85 lets 204 of those units hang below its line and 36 rise above it.
    const bool info = i == 2;
    *values[i] = AddUILabel(panel, "", CCPoint(x + 2 * font, y), info ? CCPoint(0, 0.85f) : CCPoint(0, 0),
                            101 + 2 * i, info ? 0 : 2);
    if (info && m_pInfoValue != nullptr) m_pInfoValue->setDimensions(CCSize(435 * s, 240 * s));
    m_DetailNodes.push_back(*values[i]);
    y -= 50 * s;
  }
}

// The slot vectors and m_DetailNodes are appended to, so this must run once per screen; a second
// call would add another set of rows.
void CGameUI_Scene_Quest_Main::BuildRewards(CCNode* panel, float s) {
  const CCSize size = panel->getContentSize();
  const float font = GetUIFontSize(2);
  float y = size.height - 40 * s;
  m_pStateLabel = AddUILabel(panel, "", CCPoint(7 * s, y), CCPoint(0, 0.5f), 1, 5);
  if (m_pStateLabel != nullptr) m_pStateLabel->setFontSize(font);
  y -= 10 * s + font;
  m_pProgressLabel = AddUILabel(panel, "", CCPoint(2 * font, y), CCPoint(0, 0.5f), 2, 2);
  y -= 50 * s;
  // m_DetailNodes takes the nodes that any shown quest uses. Reward icons, amounts and the item
  // widgets stay out, because they depend on what the quest gives.
  m_DetailNodes.push_back(m_pStateLabel);
  m_DetailNodes.push_back(m_pProgressLabel);
  m_DetailNodes.push_back(AddUILabel(panel, GetUITextByKey("GAME_UI_QUEST_LAB_REWARDS"), CCPoint(7 * s, y),
                                     CCPoint(0, 0.5f), 3, 2));
  for (int slot = 0; slot < kRewardSlots; ++slot) {
    y -= 30 * s;
    // Positions are stored by row, while the widgets below are stored by reward kind. Keeping them
    // apart lets ShowQuestRewards move the kinds a quest has into the first rows. At scale 1 an
    // icon starts at x 7 and its amount at 34.
    m_RewardIconSlots.emplace_back(7 * s, y);
    m_RewardLabelSlots.emplace_back(7 * s + 22 * s + 5 * s, y);
    m_apRewardIcons[slot] = PlaceUIPicture(panel, "icon", kQuestRewardIcons[slot], CCSize(22 * s, 22 * s),
                                           CCPoint(0, 0.5f), m_RewardIconSlots.back(), 4 + 2 * slot);
    m_apRewardValues[slot] = AddUILabel(panel, "0", m_RewardLabelSlots.back(), CCPoint(0, 0.5f), 5 + 2 * slot, 0);
  }
  y -= 50 * s;
  m_pItemFrame = PlaceUIPicture(panel, "frame", "GameUI_frame_weapon_background.png", CCSize(size.width - 10, 60 * s),
                                CCPoint(0.5f, 0.5f), CCPoint(size.width / 2, y), 11);
  m_pItemPicture = PlaceUIPicture(panel, "icon", "GameUI_icon_weapon_0.png", CCSize(120 * s, 54 * s),
                                  CCPoint(0.5f, 0.5f), CCPoint(size.width / 2, y), 12);
  m_pItemLabel = AddUILabel(panel, "", CCPoint(size.width / 2, y - 36 * s), CCPoint(0.5f, 0.5f), 13, 0);

  const CCSize button(180 * s, 70 * s);
  // Both buttons are placed on the same spot, which works because ShowQuestButtons leaves at most
  // one of them active.
  GameUI_customBtn** buttons[] = {&m_pClaimButton, &m_pGoToButton};
  const char* titles[] = {"GAME_UI_QUEST_BTN_RECEIVED_REWARDS", "GAME_UI_QUEST_BTN_GOTO"};
  const cocos2d::extension::SEL_CCControlHandler actions[] = {
      cccontrol_selector(CGameUI_Scene_Quest_Main::OnClaimButton),
      cccontrol_selector(CGameUI_Scene_Quest_Main::OnGoToButton)};
  for (int i = 0; i < 2; ++i) {
    // The go-to title is a format: its own text is never shown as one.
    const std::string title = i == 0 ? GetUITextByKey(titles[i]) : FormatUIText(titles[i], {std::string()});
    GameUI_customBtn* made = GameUI_customBtn::create(title.c_str(), "GameUI_components_primaryBtn_0.png",
                                                      "GameUI_components_primaryBtn_1.png", this, actions[i], button);
    if (made == nullptr) continue;
    made->setAnchorPoint(CCPoint(0.5f, 0));
    made->setPosition(CCPoint(size.width / 2, 5));
    panel->addChild(made, 14 + i);
    // Both buttons carry the same key hint, since OnKeyDown sends 9010 to whichever of the two is
    // usable.
    AddGamepadKeyHint(9010, made, CCPoint(0, button.height / 2), s);
    made->SetActive(false);
    *buttons[i] = made;
  }
}

// Even with shown true, the rewards, the item and both buttons are hidden. Only the common labels
// come back here; SelectQuest brings back the rest according to the quest.
void CGameUI_Scene_Quest_Main::ShowDetail(bool shown) {
  for (CCNode* node : m_DetailNodes) ShowNode(node, shown);
  for (int slot = 0; slot < kRewardSlots; ++slot) {
    ShowNode(m_apRewardIcons[slot], false);
    ShowNode(m_apRewardValues[slot], false);
  }
  for (CCNode* node : {static_cast<CCNode*>(m_pItemFrame), static_cast<CCNode*>(m_pItemPicture),
                       static_cast<CCNode*>(m_pItemLabel)}) {
    ShowNode(node, false);
  }
  if (m_pClaimButton != nullptr) m_pClaimButton->SetActive(false);
  if (m_pGoToButton != nullptr) m_pGoToButton->SetActive(false);
}

void CGameUI_Scene_Quest_Main::onEnter() {
  GameUI_normalScene::onEnter();
  cocos2d::extension::CCNotificationCenter* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The observers are added before the request is sent, so a reply cannot come in while nobody
  // listens.
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Quest_Main::RefreshTaskListCallback),
                      CGameHttp_Task_RefreshList::kSuccessNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Quest_Main::GetTaskGiftCallback),
                      CGameHttp_Task_GetGift::kSuccessNotification, nullptr);
  // The two fail events are names of this screen. They arrive here because the same names are set
  // on the requests before sending, below and in ClaimReward.
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Quest_Main::RefreshTaskListFailed), kRefreshFailEvent,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Quest_Main::GetTaskGiftFailed), kClaimFailEvent, nullptr);
  // Lets StopObserving do its work once, however often it is called.
  m_bObserving = true;
  CGameHttp_Task_RefreshList* refresh = CGameHttp_Task_RefreshList::GetSharedInstance();
  // A send under way keeps its own notifications; its reply reaches the
  // record all the same.
  if (refresh->IsPending()) {
    GameLog("Warning: CGameUI_Scene_Quest_Main: task/refresh_list still pending, not sent again");
  } else {
    // The request object is shared, so both names are set again before each send from here; it may
    // still hold those of an earlier sender.
    refresh->SetSuccessNotification(CGameHttp_Task_RefreshList::kSuccessNotification);
    refresh->SetFailNotification(kRefreshFailEvent);
    refresh->Send();
  }
  // The controls stay off during the transition; onEnterTransitionDidFinish turns them on unless
  // guide step 1002 is showing.
  SetTopBarEnabled(false);
}

void CGameUI_Scene_Quest_Main::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (GameUI_playerBar* bar = GameUI_playerBar::sharedPlayerBar()) {
    bar->AttachToScene(this, this, callfunc_selector(CGameUI_SceneBase::OnBack));
  }
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  // The two guide steps are tried in order and either one opens the daily tab. After 1002 this
  // returns with the controls still off, and OnFreshGuide turns them on later.
  if (guide->ShowGuideMessage(kQuestHoldGuideStep, this, nullptr)) {
    SwitchTab(kDailyTab);
    return;
  }
  if (guide->ShowGuideMessage(kQuestEnableGuideStep, this, nullptr)) {
    SwitchTab(kDailyTab);
    // The list is already filled here. SetTopBarEnabled selects the first quest again, so its
    // button picks up the new flag.
    SetTopBarEnabled(true);
    return;
  }
  // Comes before SwitchTab, because ShowQuestButtons reads this flag when the first quest is
  // selected and would otherwise leave its button disabled.
  SetTopBarEnabled(true);
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  // Without save data the main tab is opened, and RebuildList then leaves the detail hidden.
  SwitchTab(mine != nullptr ? QuestOpeningTab(mine->m_Quests) : kMainTab);
  ShowFirstVisitHintOnce(SGameOption::kUI1stHint_Quest, "UI1stHint_Quest", this);
}

void CGameUI_Scene_Quest_Main::StopObserving() {
  if (!m_bObserving) return;
  m_bObserving = false;
  cocos2d::extension::CCNotificationCenter* center = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The same four names as in onEnter. A name added there has to be added here too, or the centre
  // would go on calling a screen that has left.
  for (const char* name : {CGameHttp_Task_RefreshList::kSuccessNotification,
                           CGameHttp_Task_GetGift::kSuccessNotification, kRefreshFailEvent, kClaimFailEvent}) {
    center->removeObserver(this, name);
  }
}

void CGameUI_Scene_Quest_Main::onExit() {
  StopObserving();
  // The shared guide was given this screen as its delegate, so it is told to drop the pointer
  // before the layer can be destroyed.
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_Quest_Main::OnBack() { cocos2d::CCDirector::sharedDirector()->popScene(); }

void CGameUI_Scene_Quest_Main::SetTopBarEnabled(bool enabled) {
  SetNodeControlsEnabled(this, enabled);
  if (m_pList != nullptr) m_pList->setTouchEnabled(enabled);
  // The base keeps the flag the buttons of the row read.
  GameUI_normalScene::SetTopBarEnabled(enabled);
  // Runs after the flag is stored because the claim and go-to buttons take their enabled state
  // from it. As a side effect the selection goes back to the first quest, whatever was chosen
  // before.
  SelectQuest(0);
  if (GameUI_playerBar* bar = QuestPlayerBar()) bar->SetEnabled(enabled);
}

void CGameUI_Scene_Quest_Main::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  if (step == kQuestHoldGuideStep) {
    guide->ShowGuideMessage(kQuestEnableGuideStep, this, nullptr);
  } else if (step == kQuestEnableGuideStep) {
    if (GameUI_playerBar* bar = QuestPlayerBar()) {
      bar->SetEnabled(true);
      bar->ShowBackButton();
    }
    // No message belongs to step 1006 here; it is just set and sent. It is set before
    // SetTopBarEnabled, because that call selects a quest again and ShowQuestButtons asks the
    // guide for its current step.
    guide->SetGuideStep(kQuestBackGuideStep);
    guide->SendGuideStep(kQuestBackGuideStep);
    SetTopBarEnabled(true);
  }
}

void CGameUI_Scene_Quest_Main::SwitchTab(int tab) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent("ui_quest", tab == kMainTab ? "main" : "daily");
  }
  // The current tab's button is deactivated and the other's activated, so a tab that is already
  // open cannot be pressed again.
  GameUI_imgBtn* own = GetTabButton(tab);
  GameUI_imgBtn* other = GetTabButton(tab == kMainTab ? kDailyTab : kMainTab);
  if (other != nullptr) other->SetActive(true);
  if (own != nullptr) own->SetActive(false);
  ShowNode(GetTabHighlight(tab), true);
  ShowNode(GetTabHighlight(tab == kMainTab ? kDailyTab : kMainTab), false);
  // Set before RebuildList, because FindShown chooses between the main and daily quests by m_nTab.
  // With the old value the new ids would be looked up in the wrong tab.
  m_nTab = tab;
  RebuildList(tab);
}

void CGameUI_Scene_Quest_Main::RebuildList(int tab) {
  ShowDetail(false);
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) return;
  // Holds ids, not records. An id can outlive its record in the save data, and FindShown then
  // returns null for it.
  m_Shown = QuestDisplayOrder(tab == kMainTab ? mine->m_Quests.m_Main : mine->m_Quests.m_Daily);
  if (!m_Shown.empty()) ShowDetail(true);
  if (m_pList == nullptr) return;
  // The count is given to the picker after m_Shown is replaced, since BuildQuestCell reads m_Shown
  // by the index it is passed.
  m_pList->SetCellCount(static_cast<int>(m_Shown.size()));
  m_pList->ScrollToIndex(0, false);
  // In an empty tab there is no row 0, so this just clears the selection to -1, and ClaimReward
  // and JumpToTarget then do nothing.
  SelectQuest(0);
}

// The pointer leads into the save data and holds only while the record stays there, so callers
// keep the id and ask again. A negative id stands for no selection.
SWebSaveQuestInfo* CGameUI_Scene_Quest_Main::FindShown(int32_t questId) {
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (mine == nullptr || questId < 0) return nullptr;
  auto& quests = m_nTab == kMainTab ? mine->m_Quests.m_Main : mine->m_Quests.m_Daily;
  const auto found = quests.find(questId);
  return found != quests.end() ? &found->second : nullptr;
}

void CGameUI_Scene_Quest_Main::SelectQuest(int index) {
  // Cleared first, so each early return below leaves no quest selected rather than the previous
  // one.
  m_nSelectedQuest = -1;
  if (index < 0 || index >= static_cast<int>(m_Shown.size())) return;
  SWebSaveQuestInfo* quest = FindShown(m_Shown[static_cast<size_t>(index)]);
  if (quest == nullptr) return;
  m_nSelectedQuest = quest->m_nQuestId;
  // When the picker itself reported the row, it already stands there and is not scrolled again;
  // the scroll serves selections made by key or by code.
  if (m_pList != nullptr && m_pList->GetChosenIndex() != index) m_pList->ScrollToIndex(index, true);
  SetQuestText(m_pNameValue, QuestTextOfId(QuestNameTextId(*quest)));
  SetQuestText(m_pTargetValue, QuestTextOfId(QuestTargetTextId(*quest)));
  SetQuestText(m_pInfoValue, QuestTextOfId(QuestInfoTextId(*quest)));
  const bool finished = quest->IsFinished();
  SetQuestText(m_pStateLabel,
               GetUITextByKey(finished ? "GAME_UI_QUEST_LAB_STATE_DONE" : "GAME_UI_QUEST_LAB_STATE_GOING"));
  // A quest with target 0 has no countable progress and gets an empty label. Progress 3 with
  // target 10 reads "3 / 10".
  const int32_t target = quest->GetTarget();
  SetQuestText(m_pProgressLabel, target != 0 ? std::to_string(quest->GetProgress()) + " / " + std::to_string(target)
                                             : std::string());
  ShowQuestRewards(*quest);
  ShowQuestItem(*quest);
  ShowQuestButtons(*quest);
}

void CGameUI_Scene_Quest_Main::ShowQuestRewards(const SWebSaveQuestInfo& quest) {
  for (int kind = 0; kind < kRewardSlots; ++kind) {
    ShowNode(m_apRewardIcons[kind], false);
    ShowNode(m_apRewardValues[kind], false);
  }
  // Counts rows, while reward.kind picks the widget. If QuestRewardSlots returns kinds 1 and 3,
  // the credit icon goes to row 0 and the experience icon to row 1, with no gap between them.
  size_t slot = 0;
  for (const SQuestRewardSlot& reward : QuestRewardSlots(quest)) {
    if (slot >= m_RewardLabelSlots.size()) break;
    // The kind is used directly as an index, so it has to lie from 0 to kRewardSlots - 1.
    CCLabelTTF* value = m_apRewardValues[reward.kind];
    CCSprite* icon = m_apRewardIcons[reward.kind];
    if (value != nullptr) {
      value->setString(std::to_string(reward.amount).c_str());
      value->setPosition(m_RewardLabelSlots[slot]);
      value->setVisible(true);
    }
    if (icon != nullptr) {
      icon->setPosition(m_RewardIconSlots[slot]);
      icon->setVisible(true);
    }
    ++slot;
  }
}

void CGameUI_Scene_Quest_Main::ShowQuestItem(const SWebSaveQuestInfo& quest) {
  for (CCNode* node : {static_cast<CCNode*>(m_pItemFrame), static_cast<CCNode*>(m_pItemPicture),
                       static_cast<CCNode*>(m_pItemLabel)}) {
    ShowNode(node, false);
  }
  const int32_t item = QuestRewardItem(quest);
  SMerchandiseDesc row;
  // An id below 1 means no item. In that case, or when the row cannot be read, the frame, picture
  // and label stay hidden as set above.
  if (item < 1 || FillMerchandiseDesc(RecordTables(), item, &row) != kTableOk) return;
  const std::string icon = GetItemIconPicture(row.m_nIconId);
  // The picture is shown only after a successful swap; otherwise it would still show an earlier
  // item. The label and frame appear either way.
  if (m_pItemPicture != nullptr && !icon.empty() && SwapUIPicture(m_pItemPicture, "icon", icon.c_str())) {
    ShowNode(m_pItemPicture, true);
  }
  if (m_pItemLabel != nullptr) {
    m_pItemLabel->setString(MerchandiseAmountText(row, MerchandiseUnits(row, 1)).c_str());
    m_pItemLabel->setColor(GetItemQualityColor(row.m_nQuality));
    m_pItemLabel->setVisible(true);
  }
  ShowNode(m_pItemFrame, true);
}

void CGameUI_Scene_Quest_Main::ShowQuestButtons(const SWebSaveQuestInfo& quest) {
  if (m_pClaimButton != nullptr) m_pClaimButton->SetActive(false);
  if (m_pGoToButton != nullptr) m_pGoToButton->SetActive(false);
  if (quest.IsFinished()) {
    if (m_pClaimButton != nullptr) {
      m_pClaimButton->SetActive(true);
      // While the controls are held the button is visible but disabled, and SetTopBarEnabled comes
      // back here through SelectQuest to enable it.
      m_pClaimButton->SetEnabled(IsTopBarEnabled());
    }
    // A finished quest offers the claim and no go-to, so the jump mark is not even read.
    return;
  }
  const int32_t mark = QuestJumpMark(quest);
  // Only marks the jump table opens; -1 (leave the game) never from here.
  const char* targetKey = GetJumpTargetTextKey(mark);
  if (targetKey == nullptr || m_pGoToButton == nullptr || QuestInRoom()) return;
  // Some jumps wait for the guide to reach a certain step; until then the quest shows neither
  // button.
  if (QuestJumpWaitsForGuide(mark, GameUI_freshGuide::GetSharedInstance()->GetGuideStep())) return;
  const std::string title = FormatUIText("GAME_UI_QUEST_BTN_GOTO", {GetUITextByKey(targetKey)});
  // The title is set for both states, so that pressing the button does not bring up an older
  // target's name.
  m_pGoToButton->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateNormal);
  m_pGoToButton->setTitleForState(cocos2d::CCString::create(title), cocos2d::extension::CCControlStateHighlighted);
  m_pGoToButton->SetActive(true);
  m_pGoToButton->SetEnabled(IsTopBarEnabled());
}

void CGameUI_Scene_Quest_Main::BuildQuestCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                              int index) {
  if (cell == nullptr) return;
  // Table cells are reused for other rows, so the old content goes before any of the checks below
  // can return. An index without a quest thus leaves an empty cell.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_Shown.size())) return;
  const SWebSaveQuestInfo* quest = FindShown(m_Shown[static_cast<size_t>(index)]);
  if (quest == nullptr) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  cocos2d::CCLayer* row = cocos2d::CCLayer::create();
  if (row == nullptr) return;
  row->setContentSize(size);
  cell->addChild(row);
  if (CCLabelTTF* name = AddUILabel(row, QuestTextOfId(QuestNameTextId(*quest)),
                                    CCPoint(size.width / 2, size.height / 2), CCPoint(0.5f, 0.5f), 1, 1)) {
    name->setColor(kQuestNameColour);
  }
  if (!quest->IsFinished()) return;
  if (CCLabelTTF* done = AddUILabel(row, GetUITextByKey("GAME_UI_QUEST_BTN_RECEIVED_REWARDS"),
                                    CCPoint(2, size.height - 2), CCPoint(0, 1), 2, 1)) {
    done->setColor(kQuestReceivedColour);
    done->runAction(PulseForever(0.3f, 1.02f, 0.3f, 0.95f));
  }
}

void CGameUI_Scene_Quest_Main::OnQuestChosen(int index) { SelectQuest(index); }

// A touch only scrolls the list. The selection changes when the picker reports the row through
// OnQuestChosen.
void CGameUI_Scene_Quest_Main::OnQuestTouched(int index) {
  if (m_pList != nullptr) m_pList->ScrollToIndex(index, true);
}

void CGameUI_Scene_Quest_Main::OnMainTab(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  SwitchTab(kMainTab);
}

void CGameUI_Scene_Quest_Main::OnDailyTab(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  SwitchTab(kDailyTab);
}

void CGameUI_Scene_Quest_Main::OnClaimButton(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  ClaimReward();
}

void CGameUI_Scene_Quest_Main::OnGoToButton(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  JumpToTarget();
}

void CGameUI_Scene_Quest_Main::ClaimReward() {
  // Looked up and tested again instead of relying on the button, because the record may have
  // changed since it was drawn.
  SWebSaveQuestInfo* quest = FindShown(m_nSelectedQuest);
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (quest == nullptr || mine == nullptr || !quest->IsFinished()) return;
  CGameHttp_Task_GetGift* claim = CGameHttp_Task_GetGift::GetSharedInstance();
  // Returns before anything is changed, so m_nLevelBeforeClaim keeps the level that belongs to the
  // claim under way.
  if (claim->IsPending()) return;
  // Lowered again in GetTaskGiftCallback, in GetTaskGiftFailed, or below when Send returns false.
  // Any new way for a claim to end has to lower it as well.
  ShowHttpWaiting(1);
  // Taken before sending, because the request applies the reply's experience before
  // GetTaskGiftCallback runs and the old level could not be read there any more.
  m_nLevelBeforeClaim = mine->m_Role.GetLevel();
  claim->SetSuccessNotification(CGameHttp_Task_GetGift::kSuccessNotification);
  claim->SetFailNotification(kClaimFailEvent);
  claim->SetTaskId(quest->m_nQuestId);
  // One claim at a time: the overlay holds the touches, the pending send
  // the keys, whatever the reply (codes 1 to 999 reach only the request's
  // own box).
  if (!claim->Send()) ShowHttpWaiting(0);
}

void CGameUI_Scene_Quest_Main::JumpToTarget() {
  SWebSaveQuestInfo* quest = FindShown(m_nSelectedQuest);
  if (quest == nullptr) return;
  const int32_t mark = QuestJumpMark(*quest);
  // The same condition that ShowQuestButtons puts on the go-to button: a mark without a target
  // text is not jumped to.
  if (GetJumpTargetTextKey(mark) == nullptr) return;
  Com_JumpToUI(mark, QuestJumpParameter(mark, *quest));
}

void CGameUI_Scene_Quest_Main::ShowReplyBox(int32_t code) {
  CGameUI_messagebox::MessageBoxOfCode(this, kReplyBoxTag, this, kQuestTipsTitle, code);
}

void CGameUI_Scene_Quest_Main::RefreshTaskListCallback(cocos2d::CCObject*) {
  CGameHttp_Task_RefreshList* refresh = CGameHttp_Task_RefreshList::GetSharedInstance();
  const int32_t code = refresh->GetCode();
  if (code == 0) return;
  ShowReplyBox(code);
  GameLog("Warning: CGameUI_Scene_Quest_Main::RefreshTaskListCallback() code=%d, msg='%s'", code,
          refresh->GetMsg().c_str());
}

void CGameUI_Scene_Quest_Main::RefreshTaskListFailed(cocos2d::CCObject*) {
  GameLog("Warning: CGameUI_Scene_Quest_Main: task/refresh_list not answered: %s",
          CGameHttp_Task_RefreshList::GetSharedInstance()->GetFailReason().c_str());
  // Without an answer there is no server code to show, so the box gets the fixed no-reply code and
  // the reason goes to the log alone.
  ShowReplyBox(ApiNames::kCodeNoReply);
}

void CGameUI_Scene_Quest_Main::GetTaskGiftFailed(cocos2d::CCObject*) {
  GameLog("Warning: CGameUI_Scene_Quest_Main: task/get_gift not answered: %s",
          CGameHttp_Task_GetGift::GetSharedInstance()->GetFailReason().c_str());
  ShowHttpWaiting(0);
  ShowReplyBox(ApiNames::kCodeNoReply);
}

void CGameUI_Scene_Quest_Main::GetTaskGiftCallback(cocos2d::CCObject*) {
  CGameHttp_Task_GetGift* claim = CGameHttp_Task_GetGift::GetSharedInstance();
  const int32_t code = claim->GetCode();
  // Done before any of the returns below, so that no outcome leaves the overlay holding the
  // touches.
  ShowHttpWaiting(0);
  if (code != 0) {
    ShowReplyBox(code);
    GameLog("Warning: CGameUI_Scene_Quest_Main::GetTaskGiftCallback() code=%d, msg='%s'", code,
            claim->GetMsg().c_str());
    return;
  }
  SWebSavePlayerData* mine = GetWebSaveSystem()->GetMyOnlinePlayerDataPtr();
  if (mine == nullptr) {
    GameLog("Error! CGameUI_Scene_Quest_Main::GetTaskGiftCallback, GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() "
            "return NULL");
    ShowQuestToast("GAMEUI_SHELL_SYS_ERR", kQuestErrorToastSeconds, kQuestToastMiddle);
    PlayUISound(kQuestErrorSound);
    return;
  }
  if (cocos2d::CCArray* gifts = claim->GetGiftList()) {
    for (unsigned int i = 0; i < gifts->count(); ++i) {
      auto* gift = dynamic_cast<cocos2d::CCDictionary*>(gifts->objectAtIndex(i));
      // A malformed entry is logged and passed over, so the gifts after it are still given.
      if (gift == nullptr) {
        GameLog("Warning: CGameUI_Scene_Quest_Main: task/get_gift gift %u is not a record; skipped", i);
        continue;
      }
      // The request already set the reply's balances and experience: only
      // goods are still to be given.
      if (IsQuestCurrencyGift(gift)) continue;
      FillSvrGiftInfoToLocalPlayerSave(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, gift, 1,
                                       kGiftRecordDepth);
    }
  }
  // A negative experience value skips the check.
  if (claim->GetExp() >= 0) CheckServerRankExp(claim->GetExp(), claim->GetLevel());
  // Read after the goods and the experience check, so a level gained through them counts. With
  // level 7 before the claim and 8 now, the popup opens and the toast uses the upper placement.
  const int32_t level = mine->m_Role.GetLevel();
  if (level > m_nLevelBeforeClaim) {
    ShowQuestToast("GAME_UI_RECHARGE_LAB_GET_DONE", kQuestToastSeconds, kQuestToastUpper);
    ShowLevelUpPopup(level, nullptr);
  } else {
    ShowQuestToast("GAME_UI_RECHARGE_LAB_GET_DONE", kQuestToastSeconds, kQuestToastMiddle);
  }
  if (GameUI_playerBar* bar = QuestPlayerBar()) bar->RefreshPlayerInfo();
  // The claim can change which quests there are and their order, so the ids are collected anew;
  // the selection returns to the first row.
  RebuildList(m_nTab);
}

bool CGameUI_Scene_Quest_Main::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  const int rows = static_cast<int>(m_Shown.size());
  const int current = m_pList != nullptr ? m_pList->GetChosenIndex() : 0;
  // A key that finds nothing to do breaks out of the switch and goes on to the base scene; true is
  // returned only when it was used here.
  switch (code) {
    case 9000: case 9004: case 9042: case 9052: {
      const int other = m_nTab == kMainTab ? kDailyTab : kMainTab;
      // The other tab's button decides whether the key may act, so the key is refused while the
      // controls are disabled, just as a touch is.
      if (!IsControlUsable(GetTabButton(other))) break;
      PlayUISound(kUIClickSound);
      SwitchTab(other);
      return true;
    }
    case 9002: case 9006: {
      // With no rows or one there is nowhere to move. This also keeps the upper bound of the clamp
      // from falling below 0, which std::clamp does not allow.
      if (rows < 2) break;
      PlayUISound(kUIClickSound);
      // 9002 goes one row up, 9006 one down, and the ends hold: from row 0 up gives -1 and becomes
      // 0, and with 5 rows 4 + 1 becomes 4.
      SelectQuest(std::clamp(current + (code == 9002 ? -1 : 1), 0, rows - 1));
      return true;
    }
    case 9010: case 9060:
      // The key acts only through a usable button, so it obeys the same conditions as a touch: a
      // finished quest for the claim, a permitted jump for the go-to.
      if (IsControlUsable(m_pClaimButton)) {
        PlayUISound(kUIClickSound);
        ClaimReward();
        return true;
      }
      if (IsControlUsable(m_pGoToButton)) {
        PlayUISound(kUIClickSound);
        JumpToTarget();
        return true;
      }
      break;
    default: break;
  }
  return GameUI_normalScene::OnKeyDown(event);
}
