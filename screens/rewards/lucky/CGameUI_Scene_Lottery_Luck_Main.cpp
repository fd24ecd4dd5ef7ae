/*
 * Builds the entry page of the lucky houses: a primary button, an advance button and three tips.
 * Each time the scene is entered it asks the server for the junior house's state. The reply either
 * announces free draws or starts a countdown that keeps the primary button disabled until it runs
 * out. Input is locked on entering and given back after the transition, or later if the new-player
 * guide shows its message first. Taps, keys and the guide all end in PushDrawScreen, with the
 * house as the only argument.
 */
#include "screens/rewards/lucky/CGameUI_Scene_Lottery_Luck_Main.h"

#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

namespace Event = ApiNames::Event;

// The same picture serves as normal and pressed state; the primary button alone also gets a
// disabled one, shown while its countdown runs.
const char* const kLuckMainPrimaryPicture = "GameUI_components_primaryButton_0.png";
const char* const kLuckMainPrimaryDisabled = "GameUI_components_primaryButton_2.png";
const char* const kLuckMainAdvancePicture = "GameUI_components_advanceButton_0.png";
const char* const kLuckMainClick = "ui_click.ogg";
// One text for each third of the right panel; BuildTips loops over exactly three.
const char* const kLuckMainTips[] = {"GAME_UI_LUCK_MAIN_ACTIVE_TIP0", "GAME_UI_LUCK_MAIN_ACTIVE_TIP1",
                                     "GAME_UI_LUCK_MAIN_ACTIVE_TIP2"};
constexpr ccColor3B kLuckMainRed = {255, 0, 0};
constexpr float kLuckMainFade = 0.5f;
constexpr int kLuckMainButtonZ = 3;
constexpr int kLuckMainLabelZ = 2;
constexpr int kLuckMainTipZ = 2;

// Does nothing when no reporting is installed. init passes a null label for the page itself,
// onEnterTransitionDidFinish passes "enter".
void LogLuckMainEvent(const char* label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_luck", label);
}

}  // namespace

CCScene* CGameUI_Scene_Lottery_Luck_Main::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // If the layer cannot be made, the scene is still returned, only empty.
  if (CGameUI_Scene_Lottery_Luck_Main* layer = create()) scene->addChild(layer);
  return scene;
}

CGameUI_Scene_Lottery_Luck_Main* CGameUI_Scene_Lottery_Luck_Main::create() {
  auto* layer = new CGameUI_Scene_Lottery_Luck_Main();
  // The layer is deleted directly on failure because it joins the autorelease pool only after init
  // has succeeded.
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

CGameUI_Scene_Lottery_Luck_Main::CGameUI_Scene_Lottery_Luck_Main() { setTag(kNodeTag); }

bool CGameUI_Scene_Lottery_Luck_Main::init() {
  // Must run before the builders: the content layer and right panel come from it. The check on the
  // next line is what lets the two button builders use the content layer without testing it.
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  if (GetContentLayer() == nullptr) return false;
  LogLuckMainEvent(nullptr);
  const float s = GetUIScale();
  BuildPrimaryButton(s);
  BuildAdvanceButton(s);
  BuildTips(s);
  return true;
}

void CGameUI_Scene_Lottery_Luck_Main::BuildPrimaryButton(float s) {
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  // Each button is 0.44 of the width. Centred at 0.26 and 0.74 they span 0.04 to 0.48 and 0.52 to
  // 0.96, which leaves equal margins of 0.04 outside and between them.
  const CCSize size(0.44f * area.width, 0.8f * area.height);
  // The button's own title is a blank. The visible title is a separate label, kept in
  // m_pPrimaryTitle so that HouseInfoCallback can colour it.
  m_pPrimaryButton = GameUI_customBtn::create(
      " ", kLuckMainPrimaryPicture, kLuckMainPrimaryPicture, this,
      cccontrol_selector(CGameUI_Scene_Lottery_Luck_Main::OnBtnPrimary), size, nullptr, 0, kLuckMainPrimaryDisabled);
  if (m_pPrimaryButton == nullptr) return;
  m_pPrimaryButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pPrimaryButton->setPosition(CCPoint(0.26f * area.width, area.height / 2));
  content->addChild(m_pPrimaryButton, kLuckMainButtonZ);
  m_pPrimaryTitle = AddUILabel(m_pPrimaryButton, GetUITextByKey("GAME_UI_LUCK_MAIN_ENTER_PRIMARY"),
                               CCPoint(size.width / 2, 0.8f * size.height), CCPoint(0.5f, 0.5f), kLuckMainLabelZ, 4);
  // This label and the next stay empty until HouseInfoCallback has figures for them.
  m_pFreeLabel = AddUILabel(m_pPrimaryButton, "", CCPoint(size.width / 2, 0.3f * size.height), CCPoint(0.5f, 0.5f),
                            kLuckMainLabelZ, 1);
  m_pLoginLabel = AddUILabel(m_pPrimaryButton, "", CCPoint(size.width / 2, 0.15f * size.height), CCPoint(0.5f, 0.5f),
                             kLuckMainLabelZ, 1);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kPrimaryKey, m_pPrimaryButton, CCPoint(size.width - 20 * s, size.height - 20 * s),
                              CCPoint(0.5f, 0.5f), CCSize(32 * s, 32 * s), 0, nullptr);
  }
}

void CGameUI_Scene_Lottery_Luck_Main::BuildAdvanceButton(float s) {
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  const CCSize size(0.44f * area.width, 0.8f * area.height);
  // Has no countdown and no house state of its own, so its labels are fixed here and no pointers
  // to them are kept.
  m_pAdvanceButton = GameUI_imgBtn::create(kLuckMainAdvancePicture, kLuckMainAdvancePicture, this,
                                           cccontrol_selector(CGameUI_Scene_Lottery_Luck_Main::OnBtnAdvance), size);
  if (m_pAdvanceButton == nullptr) return;
  m_pAdvanceButton->setAnchorPoint(CCPoint(0.5f, 0.5f));
  m_pAdvanceButton->setPosition(CCPoint(0.74f * area.width, area.height / 2));
  content->addChild(m_pAdvanceButton, kLuckMainButtonZ);
  AddUILabel(m_pAdvanceButton, GetUITextByKey("GAME_UI_LUCK_MAIN_ENTER_ADVANCE"),
             CCPoint(size.width / 2, 0.8f * size.height), CCPoint(0.5f, 0.5f), kLuckMainLabelZ, 4);
  AddUILabel(m_pAdvanceButton, GetUITextByKey("GAME_UI_LUCK_MAIN_ADVANCE_WAIT"),
             CCPoint(size.width / 2, 0.3f * size.height), CCPoint(0.5f, 0.5f), kLuckMainLabelZ, 1);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kAdvanceKey, m_pAdvanceButton, CCPoint(size.width - 20 * s, size.height - 20 * s),
                              CCPoint(0.5f, 0.5f), CCSize(32 * s, 32 * s), 0, nullptr);
  }
}

void CGameUI_Scene_Lottery_Luck_Main::BuildTips(float s) {
  CCLayer* panel = GetRightPanel();
  // The tips are optional: without a right panel the page still works.
  if (panel == nullptr) return;
  const CCSize area = panel->getContentSize();
  const float font = GetUIFontSize(1);
  // The 8 taken off the height returns as spacing, so each tip moves down by exactly a third of
  // the panel. At scale 1 and height 300 the boxes are 92 high with their tops at 292, 192 and 92,
  // the last one ending at 0.
  const CCSize box(area.width - 16 * s, area.height / 3 - 8 * s);
  for (int i = 0; i < 3; ++i) {
    CCLabelTTF* tip =
        CCLabelTTF::create(GetUITextByKey(kLuckMainTips[i]).c_str(), box, 0, GetUIFontName(1), font);
    if (tip == nullptr) continue;
    tip->setAnchorPoint(CCPoint(0.5f, 1));
    tip->setPosition(CCPoint(area.width / 2, area.height - 8 * s - i * (box.height + 8 * s)));
    panel->addChild(tip, kLuckMainTipZ);
  }
}

void CGameUI_Scene_Lottery_Luck_Main::onEnter() {
  GameUI_normalScene::onEnter();
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  // Both observers must be in place before RequestHouseInfo sends, or a quick answer would find no
  // listener.
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Lottery_Luck_Main::HouseInfoCallback),
                      CGameHttp_Event_LuckyHouseInfo::kSuccessNotification, nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Scene_Lottery_Luck_Main::HouseInfoTimeout),
                      CGameHttp_Event_LuckyHouseInfo::kFailNotification, nullptr);
  m_bObserving = true;
  // Asked on every entering, so the counts are also renewed when the player comes back from a draw
  // screen pushed over this one.
  RequestHouseInfo();
  RoomFlowController().StopRTMPAgent(1);
  // Locks the page's buttons as well as the bars for the length of the transition;
  // onEnterTransitionDidFinish decides when they come back.
  SetTopBarEnabled(false);
}

void CGameUI_Scene_Lottery_Luck_Main::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  LogLuckMainEvent("enter");
  // When the guide shows its message, input stays locked and OnFreshGuide unlocks it. When it has
  // nothing to show, input returns at once.
  const bool guideShown =
      GameUI_freshGuide::GetSharedInstance()->ShowGuideMessage(kGuideMessageStep, this, getParent());
  SetTopBarEnabled(!guideShown);
}

void CGameUI_Scene_Lottery_Luck_Main::onExit() {
  // Removes only what onEnter registered, so a second onExit does no harm.
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, CGameHttp_Event_LuckyHouseInfo::kSuccessNotification);
    center->removeObserver(this, CGameHttp_Event_LuckyHouseInfo::kFailNotification);
    m_bObserving = false;
  }
  // The guide is shared and was given this scene as its delegate; it must not call back into a
  // scene that has left.
  GameUI_freshGuide::GetSharedInstance()->ForgetDelegate(this);
  GameUI_normalScene::onExit();
}

// Covers more than the top bar: the player bar and both entry buttons follow the same switch. The
// player bar is touched only if it already exists, so that locking the page does not create one.
void CGameUI_Scene_Lottery_Luck_Main::SetTopBarEnabled(bool enabled) {
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(enabled);
  if (m_pPrimaryButton != nullptr) m_pPrimaryButton->SetEnabled(enabled);
  if (m_pAdvanceButton != nullptr) m_pAdvanceButton->SetEnabled(enabled);
}

void CGameUI_Scene_Lottery_Luck_Main::RequestHouseInfo() {
  CGameHttp_Event_LuckyHouseInfo* info = CGameHttp_Event_LuckyHouseInfo::GetSharedInstance();
  // The request object is shared, so the house and both notification names are set before each
  // send. Only the junior house is asked for, since the advance button shows no state.
  info->SetGiftLevel(Event::kJunior);
  info->SetSuccessNotification(CGameHttp_Event_LuckyHouseInfo::kSuccessNotification);
  info->SetFailNotification(CGameHttp_Event_LuckyHouseInfo::kFailNotification);
  if (!info->Send()) GameLog("Warning: CGameUI_Scene_Lottery_Luck_Main::RequestHouseInfo() a send is in flight");
}

void CGameUI_Scene_Lottery_Luck_Main::ShowInfoError(int32_t code) {
  // Starts zero-filled, so the message is a valid string even if nothing is written for the code.
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  const std::string title = GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE");
  CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text, 0);
}

void CGameUI_Scene_Lottery_Luck_Main::HouseInfoCallback(CCObject* request) {
  auto* info = dynamic_cast<CGameHttp_Event_LuckyHouseInfo*>(request);
  if (info == nullptr) return;
  // A refusal keeps the last good reply in the request: showing it again
  // would pass old counts off as today's.
  if (info->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Scene_Lottery_Luck_Main::HouseInfoCallback() code=%d, msg='%s'", info->GetCode(),
            info->GetMsg().c_str());
    ShowInfoError(info->GetCode());
    return;
  }
  int32_t freeCount = 0;
  int32_t usedCount = 0;
  int32_t loginDays = 0;
  int64_t lastTime = 0;
  // The reply is owned by the request, so the four values are copied out under its lock and the
  // labels are changed after it is released.
  info->Lock();
  const CReplyFieldReader junior(info->Kept().m_pJuniorInfo, Event::kJuniorInfo);
  junior.Int32(Event::kTodayFreeCnt, &freeCount);
  junior.Int32(Event::kTodayUseCnt, &usedCount);
  junior.Int32(Event::kFollowingDay, &loginDays);
  junior.Int64(Event::kLastTime, &lastTime);
  info->Unlock();

  // Free draws remain only while the allowance is above the number used: 1 allowed and 0 used
  // offers a draw, 1 and 1 starts the countdown.
  if (freeCount > usedCount) {
    if (m_pFreeLabel != nullptr) {
      m_pFreeLabel->setString(FormatUIText("GAME_UI_LUCK_MAIN_PRIMARY_FREE", freeCount).c_str());
    }
    if (m_pPrimaryButton != nullptr) m_pPrimaryButton->SetEnabled(true);
  } else {
    // Seconds until the next free draw, measured against server time so that the device's clock
    // does not matter. If lastTime plus the wait lies 3725 seconds ahead, the countdown starts at
    // 3725.
    m_dCountdown = static_cast<double>(lastTime + kFreeDrawWait - GetServerTime());
    m_bCountingDown = true;
    // A later reply does not stack a second timer: cocos2d only updates the interval of a selector
    // that is already scheduled.
    schedule(schedule_selector(CGameUI_Scene_Lottery_Luck_Main::UpdateFreeTime), kCountdownTick);
    if (m_pPrimaryButton != nullptr) m_pPrimaryButton->SetEnabled(false);
    if (m_pFreeLabel != nullptr) m_pFreeLabel->setColor(kLuckMainRed);
    if (m_pPrimaryTitle != nullptr) m_pPrimaryTitle->setColor(kLuckMainRed);
  }
  // The login line needs at least two days in a row of data; with 0 or 1 the label is left as it
  // is.
  if (loginDays >= 2 && m_pLoginLabel != nullptr) {
    m_pLoginLabel->setString(FormatUIText("GAME_UI_LUCKY_PLAY_LOGIN", loginDays).c_str());
  }
}

void CGameUI_Scene_Lottery_Luck_Main::HouseInfoTimeout(CCObject* request) {
  auto* info = dynamic_cast<CGameHttp_Event_LuckyHouseInfo*>(request);
  // The code -1 stands for a notification that did not carry the house request.
  ShowInfoError(info != nullptr ? info->GetCode() : -1);
}

void CGameUI_Scene_Lottery_Luck_Main::UpdateFreeTime(float dt) {
  m_dCountdown -= dt;
  // Less than one tick left counts as over: the button opens, and returning here keeps negative
  // times out of the label.
  if (m_dCountdown < kCountdownTick) {
    if (m_pPrimaryButton != nullptr) m_pPrimaryButton->SetEnabled(true);
    return;
  }
  // Each cast cuts off the fraction and the next line works on what remains. For 3725.5 seconds,
  // hours is 1, the remaining 125.5 gives 2 minutes, and 5.5 gives 5 seconds, so the label gets 1,
  // 2 and 5.
  const int hours = static_cast<int>(m_dCountdown / 3600);
  const int minutes = static_cast<int>((m_dCountdown - hours * 3600) / 60);
  const int seconds = static_cast<int>(m_dCountdown - hours * 3600 - minutes * 60);
  if (m_pFreeLabel != nullptr) {
    m_pFreeLabel->setString(FormatUIText("GAME_UI_GASHAPON_FREE_NEXT_TIME", {hours, minutes, seconds}).c_str());
  }
  // Repeated at every tick because SetTopBarEnabled(true) switches the button on without looking
  // at the countdown.
  if (m_pPrimaryButton != nullptr) m_pPrimaryButton->SetEnabled(false);
}

void CGameUI_Scene_Lottery_Luck_Main::PushDrawScreen(int house) {
  SScreenArgs args;
  // The draw screen serves both houses and learns which one from this first value.
  args.values[0] = house;
  PushScreen(kScreenLuckyHousePlay, args, kLuckMainFade);
}

void CGameUI_Scene_Lottery_Luck_Main::OnBtnPrimary(CCObject*, extension::CCControlEvent) {
  // The guide's pointer on this button takes the tap and pushes the screen.
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kGuidePointerStep, this)) return;
  PushDrawScreen(Event::kJunior);
}

void CGameUI_Scene_Lottery_Luck_Main::OnBtnAdvance(CCObject*, extension::CCControlEvent) {
  PushDrawScreen(Event::kSenior);
}

// Called by the guide as a step is finished. The message step leads to a pointer on the primary
// button; tapping that pointer completes the guide and opens the junior house.
void CGameUI_Scene_Lottery_Luck_Main::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  GameUI_freshGuide* guide = GameUI_freshGuide::GetSharedInstance();
  if (step == kGuideMessageStep) {
    // The message is gone: input comes back for the pointed entry.
    SetTopBarEnabled(true);
    if (m_pPrimaryButton == nullptr) return;
    // The pointer is placed from the button's current size, at 0.8 across and 0.2 up, near its
    // lower right corner.
    const CCSize size = m_pPrimaryButton->boundingBox().size;
    guide->ShowGuidePointer(kGuidePointerStep, m_pPrimaryButton, CCPoint(0.8f * size.width, 0.2f * size.height), 0);
  } else if (step == kGuidePointerStep) {
    // The finished step is set and sent before the draw screen is pushed over this one.
    guide->SetGuideStep(kGuideDoneStep);
    guide->SendGuideStep(kGuideDoneStep);
    PushDrawScreen(Event::kJunior);
  }
}

bool CGameUI_Scene_Lottery_Luck_Main::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int key = event->GetKeyCode();
  // The two buttons have different classes, so both are cast to CCNode for the choice. Any other
  // key gives null, which the cast below passes on as null.
  CCNode* button = key == kPrimaryKey ? static_cast<CCNode*>(m_pPrimaryButton)
                   : key == kAdvanceKey ? static_cast<CCNode*>(m_pAdvanceButton)
                                        : nullptr;
  auto* control = dynamic_cast<extension::CCControl*>(button);
  // A key works only when a tap would: during the countdown or while the guide's message locks the
  // page, the button is disabled and the key goes to the base scene instead.
  if (control == nullptr || !control->isVisible() || !control->isEnabled()) {
    return GameUI_normalScene::OnKeyDown(event);
  }
  PlayUISound(kLuckMainClick);
  if (key == kPrimaryKey) {
    OnBtnPrimary();
  } else {
    OnBtnAdvance();
  }
  return true;
}
