/*
 * Runs the prize machine dialog: it asks the server for the price and the free-draw times, offers
 * either the free button or the three paid ones, sends a draw and shows its prizes as a row of
 * toasts. Replies arrive as notifications, observed from the end of the enter transition until
 * onExit. Control runs from the query reply through a delay to the main view, then to a draw, its
 * presentation and back to ChooseMode. The draw count, free mode, countdown and rolling sound are
 * static, so every instance shares them.
 */
#include "screens/rewards/CGameUI_Dialog_Gashapon.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/CReplyFieldReader.h"
#include "net/requests/event/CGameHttp_Gashapon_Open.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "net/room/IRoomFlowController.h"
#include "net/room/RoomFlowControllerSlot.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/util/CUITexts.h"
#include "screens/framework/util/FirstVisitHint.h"
#include "screens/framework/util/IUIKit.h"
#include "screens/framework/util/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/CLuckyHouseGiftText.h"
#include "screens/rewards/GashaponRules.h"
#include "screens/rewards/SLuckyHouseGift.h"

using namespace cocos2d;
using cocos2d::extension::CCNotificationCenter;

namespace {

namespace Event = ApiNames::Event;

const char* const kGashaponQueryDone = "GAME_EVENT_RESPONSE_GASHAPON_QUERY";
const char* const kGashaponQueryFailed = "GAME_EVENT_RESPONSE_GASHAPON_QUERY_TIMEOUT";
const char* const kGashaponOpenDone = "GAME_EVENT_RESPONSE_GASHAPON_OPEN";
const char* const kGashaponOpenFailed = "GAME_EVENT_RESPONSE_GASHAPON_OPEN_TIMEOUT";
const char* const kGashaponButtonNormal = "GameUI_components_primaryBtn_0.png";
const char* const kGashaponButtonPressed = "GameUI_components_primaryBtn_1.png";
const char* const kGashaponCreditIcon = "GameUI_icon_credit.png";
const char* const kGashaponMachinePicture = "GameUI_frame_gashapon_gashapon.png";
const char* const kGashaponWheelPictures[3] = {"GameUI_frame_gashapon_back_0.png", "GameUI_frame_gashapon_back_1.png",
                                               "GameUI_frame_gashapon_back_2.png"};
// The draw texts, counts, keys and offsets, the button handlers and the cost labels are parallel
// arrays: index 0 is one draw, 1 is ten and 2 is fifty. A change of order has to be made in all of
// them.
const char* const kGashaponDrawTexts[3] = {"GAME_UI_GASHAPON_ONE_TIME", "GAME_UI_GASHAPON_TEN_TIMES",
                                           "GAME_UI_GASHAPON_FIFTY_TIMES"};
constexpr int32_t kGashaponDrawCounts[3] = {1, 10, 50};
constexpr int kGashaponDrawKeys[3] = {CGameUI_Dialog_Gashapon::kOneKey, CGameUI_Dialog_Gashapon::kTenKey,
                                      CGameUI_Dialog_Gashapon::kFiftyKey};
constexpr float kGashaponDrawOffsets[3] = {-70, 0, 70};
const char* const kGashaponClick = "ui_click.ogg";
constexpr uint32_t kGashaponRollingHash = Engine::HashName("ui_number.ogg");
constexpr uint32_t kGashaponLevelUpHash = Engine::HashName("ui_levelup.ogg");
constexpr ccColor3B kGashaponCreditsColour = {255, 255, 100};
constexpr int kGashaponAnimationZ = 10;
constexpr int kGashaponLabelZ = 5;
constexpr int kGashaponMachineZ = 6;
constexpr int kGashaponInButtonZ = 10;
// A draw reply lists at most the 50 prizes of the largest draw.
constexpr size_t kGashaponMaxDrawn = 50;
// Toasts sit low on the screen.
constexpr int kGashaponToastPlacement = 1;

void LogGashaponEvent(const char* name, const char* label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label);
}

}  // namespace

// Static, so the values would outlive one dialog; the constructor puts the first three back to a
// single paid draw with no countdown, and onExit takes care of the sound.
int32_t CGameUI_Dialog_Gashapon::s_nDrawCount = 1;
int32_t CGameUI_Dialog_Gashapon::s_nFreeMode = 0;
float CGameUI_Dialog_Gashapon::s_fFreeCountdown = 0;
platform::SAudioChannel CGameUI_Dialog_Gashapon::s_RollingSound;

CCScene* CGameUI_Dialog_Gashapon::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_Gashapon* dialog = create()) scene->addChild(dialog);
  return scene;
}

// init() runs outside the constructor because it can fail, and a failed dialog is deleted here. A
// good one is autoreleased, so the caller has to add it to a parent, as scene() does, to keep it
// alive.
CGameUI_Dialog_Gashapon* CGameUI_Dialog_Gashapon::create() {
  auto* dialog = new CGameUI_Dialog_Gashapon();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

CCScene* CGameUI_Dialog_Gashapon::BuildFromScreenArgs(const SScreenArgs&) { return scene(); }

CGameUI_Dialog_Gashapon::CGameUI_Dialog_Gashapon() {
  setTag(kNodeTag);
  s_nDrawCount = 1;
  s_nFreeMode = 0;
  s_fFreeCountdown = 0;
}

CGameUI_Dialog_Gashapon::~CGameUI_Dialog_Gashapon() = default;

bool CGameUI_Dialog_Gashapon::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_MAINMENU_BTN_GASHAPON").c_str());
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  // A missing animation layer or label does not fail init(), so the later methods test these
  // pointers before they use them.
  m_pAnimationLayer = CCLayer::create();
  if (m_pAnimationLayer != nullptr) {
    m_pAnimationLayer->setContentSize(GetLandscapeWinSize());
    content->addChild(m_pAnimationLayer, kGashaponAnimationZ);
  }
  m_pPresentCaption = AddUILabel(content, GetUITextByKey("GAME_UI_GASHAPON_PRESENT"),
                                 CCPoint(30 * s, area.height - 30 * s), CCPoint(0, 1), kGashaponLabelZ, 0);
  BuildMachine(s);
  m_pCountdownLabel = AddUILabel(content, "", CCPoint(30 * s, 10 * s), CCPoint(0, 0), kGashaponLabelZ, 2);
  if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setVisible(false);
  BuildButtons(s);
  m_pCreditsLabel = AddUILabel(content, "", CCPoint(area.width - 10 * s, area.height - 60 * s), CCPoint(1, 0), 0, 2);
  if (m_pCreditsLabel != nullptr) m_pCreditsLabel->setColor(kGashaponCreditsColour);
  m_pCreditIcon = PlaceUIPicture(content, "icon", kGashaponCreditIcon, CCSize(22 * s, 22 * s), CCPoint(0, 0),
                                 CCPoint(area.width - 10 * s + 2, area.height - 60 * s), 0);
  RefreshCredits();
  setTouchEnabled(true);
  // Comes last because it hides labels and an icon created above. The view appears once the first
  // good query reply has come and its delay has passed.
  ShowMainView(false);
  return true;
}

void CGameUI_Dialog_Gashapon::BuildMachine(float s) {
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  const CCPoint middle(area.width / 2, area.height / 2);
  m_pMachine = CreateUIPicture("frame", kGashaponMachinePicture);
  // The machine takes slot 0 and the wheels slots 1 to 3, so one loop can centre and scale all
  // four. Slot 0 alone gets the higher z order, which puts the machine in front of its wheels. A
  // picture that could not be created is skipped.
  CCSprite* pictures[4] = {m_pMachine, nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i) pictures[i + 1] = m_pWheels[i] = CreateUIPicture("frame", kGashaponWheelPictures[i]);
  for (int i = 0; i < 4; ++i) {
    if (pictures[i] == nullptr) continue;
    pictures[i]->setAnchorPoint(CCPoint(0.5f, 0.5f));
    pictures[i]->setPosition(middle);
    pictures[i]->setScale(s);
    content->addChild(pictures[i], i == 0 ? kGashaponMachineZ : 0);
  }
}

GameUI_customBtn* CGameUI_Dialog_Gashapon::BuildDrawButton(int index, float s) {
  static const extension::SEL_CCControlHandler kHandlers[3] = {
      cccontrol_selector(CGameUI_Dialog_Gashapon::OnBtnOne), cccontrol_selector(CGameUI_Dialog_Gashapon::OnBtnTen),
      cccontrol_selector(CGameUI_Dialog_Gashapon::OnBtnFifty)};
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  const CCSize size(180 * s, 60 * s);
  GameUI_customBtn* button = GameUI_customBtn::create(" ", kGashaponButtonNormal, kGashaponButtonPressed, this,
                                                      kHandlers[index], size);
  if (button == nullptr) return nullptr;
  button->setAnchorPoint(CCPoint(1, 0.5f));
  // The offsets are read backwards: index 0 takes kGashaponDrawOffsets[2], which is 70, and index
  // 2 takes -70. As y grows upwards, the single draw is on top, ten draws in the middle and fifty
  // at the bottom.
  button->setPosition(CCPoint(area.width - 10 * s, area.height / 2 + kGashaponDrawOffsets[2 - index] * s));
  content->addChild(button, kGashaponLabelZ);
  const float f = GetUIFontSize(0);
  AddUILabel(button, GetUITextByKey(kGashaponDrawTexts[index]), CCPoint(30 * s, 30 * s), CCPoint(0, 0.5f),
             kGashaponInButtonZ, 0);
  PlaceUIPicture(button, "icon", kGashaponCreditIcon, CCSize(22 * s, 22 * s), CCPoint(0, 0.5f),
                 CCPoint((180 - 30) * s - f / 3, 30 * s), kGashaponInButtonZ);
  const float costX = index == 2 ? (180 - 10) * s : (180 - 30) * s - f / 3 - 2;
  m_apCostLabels[index] = AddUILabel(button, "", CCPoint(costX, 30 * s), CCPoint(1, 0.5f), kGashaponInButtonZ, 0);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kGashaponDrawKeys[index], button, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f),
                              CCSize(32 * s, 32 * s), 0, nullptr);
  }
  // Buttons start inactive and are switched on when a mode is entered, which first happens after a
  // query reply has brought the price.
  button->SetActive(false);
  return button;
}

void CGameUI_Dialog_Gashapon::BuildButtons(float s) {
  for (int i = 0; i < 3; ++i) m_apDrawButtons[i] = BuildDrawButton(i, s);
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  m_pFreeButton = GameUI_customBtn::create(GetUITextByKey("GAME_UI_GASHAPON_FREE_ONCE").c_str(),
                                           kGashaponButtonNormal, kGashaponButtonPressed, this,
                                           cccontrol_selector(CGameUI_Dialog_Gashapon::OnBtnFree),
                                           CCSize(180 * s, 60 * s), GetUIFontName(1), GetUIFontSize(1));
  if (m_pFreeButton == nullptr) return;
  m_pFreeButton->setAnchorPoint(CCPoint(1, 0));
  m_pFreeButton->setPosition(CCPoint(area.width - 10 * s, 60 * s));
  content->addChild(m_pFreeButton, kGashaponLabelZ);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kFreeKey, m_pFreeButton, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f),
                              CCSize(32 * s, 32 * s), 0, nullptr);
  }
  m_pFreeButton->SetActive(false);
}

void CGameUI_Dialog_Gashapon::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  RoomFlowController().StopRTMPAgent(1);
}

void CGameUI_Dialog_Gashapon::onEnterTransitionDidFinish() {
  CGameUI_Dialog_normalDialog::onEnterTransitionDidFinish();
  LogGashaponEvent("ui_gashapon", nullptr);
  // The observers are added before the query is sent, so that its answer finds them in place.
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::QueryCallback), kGashaponQueryDone, nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::QueryTimeoutCallback), kGashaponQueryFailed,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::OpenCallback), kGashaponOpenDone, nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::OpenTimeoutCallback), kGashaponOpenFailed,
                      nullptr);
  m_bObserving = true;
  SendGashaponRequest(false);
  ShowFirstVisitHintOnce(SGameOption::kUI1stHint_Gashapon, "UI1stHint_Gashapon", this);
}

void CGameUI_Dialog_Gashapon::onExit() {
  CGameUI_Dialog_normalDialog::onExit();
  // The dialog can leave before its transition has finished, in which case no observer was added.
  // The flag also keeps a second onExit from removing them again.
  if (m_bObserving) {
    CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
    for (const char* name : {kGashaponQueryDone, kGashaponQueryFailed, kGashaponOpenDone, kGashaponOpenFailed}) {
      center->removeObserver(this, name);
    }
    m_bObserving = false;
  }
  // The looping draw sound would outlive the dialog.
  StopRollingSound();
}

void CGameUI_Dialog_Gashapon::StopRollingSound() {
  if (!s_RollingSound.IsNull()) StopSound(s_RollingSound);
  // Clearing the handle makes a repeated call harmless: the channel is not stopped twice, and the
  // next StartPresentation begins with no sound held.
  s_RollingSound = platform::SAudioChannel();
}

void CGameUI_Dialog_Gashapon::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  RefreshCredits();
}

void CGameUI_Dialog_Gashapon::RefreshCredits() {
  // The request sets the reply's balances after its notification: the
  // label follows the record instead of guessing.
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || m_pCreditsLabel == nullptr) return;
  const int32_t credits = mine->m_Role.GetCredits();
  // This runs each frame, so the text is rebuilt only when the balance differs from the one last
  // shown.
  if (credits == m_nShownCredits) return;
  m_nShownCredits = credits;
  m_pCreditsLabel->setString(FormatUIText("GAME_UI_RECHARGE_LAB_CURRENT_CREDITS_NUM", credits).c_str());
}

// Sends the draw or the query through its shared request object, naming the notifications that
// lead back to this dialog's callbacks. The draw reads its kind and count from the static state,
// so s_nFreeMode and s_nDrawCount have to be set before the call.
void CGameUI_Dialog_Gashapon::SendGashaponRequest(bool open) {
  CGameHttpBase* request = nullptr;
  if (open) {
    CGameHttp_Gashapon_Open* draw = CGameHttp_Gashapon_Open::GetSharedInstance();
    // A free draw is always a single one, even when s_nDrawCount still holds 50 from an earlier
    // press.
    draw->SetDrawCount(s_nFreeMode != 0 ? 1 : s_nDrawCount);
    draw->SetFreeDraw(s_nFreeMode != 0 ? 1 : 0);
    draw->SetSuccessNotification(kGashaponOpenDone);
    draw->SetFailNotification(kGashaponOpenFailed);
    request = draw;
  } else {
    CGameHttp_Gashapon_Query* query = CGameHttp_Gashapon_Query::GetSharedInstance();
    query->SetSuccessNotification(kGashaponQueryDone);
    query->SetFailNotification(kGashaponQueryFailed);
    request = query;
  }
  ShowHttpWaiting(1);
  // When the send is refused, the waiting display raised just above is taken down here instead of
  // in a callback. For a draw, ChooseMode also brings back the buttons that the caller switched
  // off.
  if (!request->Send()) {
    ShowHttpWaiting(0);
    GameLog("Warning: CGameUI_Dialog_Gashapon::SendGashaponRequest(%d) a send is in flight", open ? 1 : 0);
    if (open) ChooseMode(s_nFreeMode != 0);
  }
}

void CGameUI_Dialog_Gashapon::ShowCodeBox(const char* titleKey, int32_t code) {
  char text[CUITexts::kBufferSize] = {};
  GetUITextById(text, sizeof text, code);
  const std::string title = GetUITextByKey(titleKey);
  CGameUI_messagebox::MessageBox(this, 0, this, title.c_str(), text, 0);
}

void CGameUI_Dialog_Gashapon::ShowCostLabels() {
  for (int i = 0; i < 3; ++i) {
    if (m_apCostLabels[i] == nullptr) continue;
    // Widened before the multiplication, so that a high price times 50 cannot overflow 32 bits. A
    // price of 30 gives the labels 30, 300 and 1500.
    const int64_t cost = static_cast<int64_t>(m_nPrice) * kGashaponDrawCounts[i];
    m_apCostLabels[i]->setString(std::to_string(cost).c_str());
  }
}

// Takes the price and free-draw times from the reply and works out whether a free draw is due. The
// waiting display goes first, so that every early return leaves it closed.
void CGameUI_Dialog_Gashapon::QueryCallback(CCObject* request) {
  ShowHttpWaiting(0);
  auto* query = dynamic_cast<CGameHttp_Gashapon_Query*>(request);
  if (query == nullptr) return;
  if (query->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Dialog_Gashapon::QueryCallback() code=%d, msg='%s'", query->GetCode(),
            query->GetMsg().c_str());
    ShowCodeBox("GAMEHTTP_COMMON_SYS_ERR", query->GetCode());
    return;
  }
  // The price and both times are copied under one lock, so they belong to the same state of the
  // shared request. It is released before any label or timer is touched.
  query->Lock();
  m_nPrice = query->GetPayPoint();
  const int64_t lastFree = query->GetFreeUseTime();
  const int64_t interval = query->GetFreeInterval();
  query->Unlock();
  ShowCostLabels();
  const SGashaponFreeState state = GashaponFreeStateAt(GetServerTime(), lastFree, interval);
  m_bCountdownRunning = state.countdownRunning;
  m_bFreeAvailable = !state.countdownRunning;
  if (state.countdownRunning) s_fFreeCountdown = state.countdown;
  // The first good reply starts the delay before the main view. Until that view is shown, a
  // further reply would update just the fields, which ShowMainView reads when the delay ends.
  // During a presentation the mode is left alone too, since EndPresentation chooses it.
  if (!m_bCarouselStarted) {
    m_bCarouselStarted = true;
    schedule(schedule_selector(CGameUI_Dialog_Gashapon::OnAllGiftShown), kMainViewDelay);
  } else if (m_bMainViewShown && !m_bPresenting) {
    // Asked again after a refused draw: the server's times choose the mode.
    ChooseMode(m_bFreeAvailable);
  }
}

// Chooses no mode, so the buttons stay as they were before the query. The box shows code -1 when
// the notification carries no query request.
void CGameUI_Dialog_Gashapon::QueryTimeoutCallback(CCObject* request) {
  ShowHttpWaiting(0);
  auto* query = dynamic_cast<CGameHttp_Gashapon_Query*>(request);
  ShowCodeBox("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", query != nullptr ? query->GetCode() : -1);
}

void CGameUI_Dialog_Gashapon::OnAllGiftShown(float) {
  // schedule() repeats, so the callback removes itself to run just once.
  unschedule(schedule_selector(CGameUI_Dialog_Gashapon::OnAllGiftShown));
  ShowMainView(true);
}

// Shows or hides the labels and the credit icon together. When showing, it then picks the mode
// from the last reply; free mode hides the countdown again, so the mode has to be chosen after the
// loop.
void CGameUI_Dialog_Gashapon::ShowMainView(bool visible) {
  for (CCNode* node : {static_cast<CCNode*>(m_pCountdownLabel), static_cast<CCNode*>(m_pPresentCaption),
                       static_cast<CCNode*>(m_pCreditsLabel), static_cast<CCNode*>(m_pCreditIcon)}) {
    if (node != nullptr) node->setVisible(visible);
  }
  m_bMainViewShown = visible;
  if (!visible) return;
  if (m_bCountdownRunning) {
    ChooseMode(false);
  } else if (m_bFreeAvailable) {
    EnterFreeMode();
  }
}

// Brings buttons, countdown label and timer into agreement. Used after a refused or failed draw,
// after a repeated query and at the end of a presentation, because each of these may find the
// buttons switched off.
void CGameUI_Dialog_Gashapon::ChooseMode(bool freeDue) {
  if (freeDue) {
    EnterFreeMode();
    return;
  }
  EnterPaidMode();
  if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setVisible(true);
  ScheduleCountdown();
}

void CGameUI_Dialog_Gashapon::ScheduleCountdown() {
  // Calling this while the countdown already runs is fine: cocos2d keeps one timer per selector
  // and only updates its interval, so the time is not counted down twice.
  schedule(schedule_selector(CGameUI_Dialog_Gashapon::UpdateFreeCountdown), kCountdownTick);
}

void CGameUI_Dialog_Gashapon::SetDrawButtonsActive(bool active) {
  for (GameUI_customBtn* button : m_apDrawButtons) {
    if (button != nullptr) button->SetActive(active);
  }
}

// Free and paid buttons exclude each other. s_nFreeMode is what SendGashaponRequest later reads to
// ask for a free draw, so it has to change together with the buttons. The countdown has nothing
// left to count and is stopped.
void CGameUI_Dialog_Gashapon::EnterFreeMode() {
  if (m_pFreeButton != nullptr) m_pFreeButton->SetActive(true);
  SetDrawButtonsActive(false);
  if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setVisible(false);
  s_nFreeMode = 1;
  unschedule(schedule_selector(CGameUI_Dialog_Gashapon::UpdateFreeCountdown));
}

// Leaves the countdown label and timer alone; ChooseMode adds them, so call that one for a
// complete switch to paid draws.
void CGameUI_Dialog_Gashapon::EnterPaidMode() {
  if (m_pFreeButton != nullptr) m_pFreeButton->SetActive(false);
  SetDrawButtonsActive(true);
  s_nFreeMode = 0;
}

void CGameUI_Dialog_Gashapon::UpdateFreeCountdown(float dt) {
  s_fFreeCountdown -= dt;
  // Free mode starts as soon as less than one tick is left, so the remaining time is not carried
  // below zero and split into clock parts.
  if (s_fFreeCountdown < kCountdownTick) {
    EnterFreeMode();
    return;
  }
  const SGashaponClockParts parts = SplitGashaponCountdown(s_fFreeCountdown);
  if (m_pCountdownLabel != nullptr) {
    m_pCountdownLabel->setString(
        FormatUIText("GAME_UI_GASHAPON_FREE_NEXT_TIME", {parts.hours, parts.minutes, parts.seconds}).c_str());
  }
}

void CGameUI_Dialog_Gashapon::OnBtnOne(CCObject*, extension::CCControlEvent) {
  // The count is stored before TryDraw, which uses it for the cost, and SendGashaponRequest, which
  // puts it into the request. The two handlers below follow the same order.
  s_nDrawCount = 1;
  TryDraw();
}

void CGameUI_Dialog_Gashapon::OnBtnTen(CCObject*, extension::CCControlEvent) {
  s_nDrawCount = 10;
  TryDraw();
}

void CGameUI_Dialog_Gashapon::OnBtnFifty(CCObject*, extension::CCControlEvent) {
  s_nDrawCount = 50;
  TryDraw();
}

void CGameUI_Dialog_Gashapon::OnBtnFree(CCObject*, extension::CCControlEvent) { DrawFree(); }

// Starts a paid draw of s_nDrawCount when the local record shows enough credits. At a price of 30,
// fifty draws need 1500: with 1499 the tip box appears, and the buttons stay active because
// nothing has been switched off yet. Without a player record nothing happens.
void CGameUI_Dialog_Gashapon::TryDraw() {
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  const int64_t cost = static_cast<int64_t>(m_nPrice) * s_nDrawCount;
  if (mine->m_Role.GetCredits() < cost) {
    const std::string title = GetUITextByKey("GAME_UI_RECHARGE_LAB_MSG_TIPS");
    const std::string text = GetUITextByKey("GAME_UI_ITEM_REPLY_FAILED_CREDITS");
    CGameUI_messagebox::MessageBox(this, 1, this, title.c_str(), text.c_str(), 0);
    return;
  }
  LogGashaponEvent("action_expend_credits", ("Gashapon=" + std::to_string(cost)).c_str());
  // Has to come before the send: if that is refused, ChooseMode switches the buttons on again, and
  // turning them off afterwards would leave the dialog without a usable one. DrawFree keeps the
  // same order.
  SetDrawButtonsActive(false);
  SendGashaponRequest(true);
}

// Sets no free flag itself. It relies on EnterFreeMode having set s_nFreeMode when it switched the
// free button on; otherwise the request would go out as a paid draw.
void CGameUI_Dialog_Gashapon::DrawFree() {
  if (m_pFreeButton != nullptr) m_pFreeButton->SetActive(false);
  SendGashaponRequest(true);
}

void CGameUI_Dialog_Gashapon::OpenCallback(CCObject* request) {
  ShowHttpWaiting(0);
  auto* draw = dynamic_cast<CGameHttp_Gashapon_Open*>(request);
  if (draw == nullptr) return;
  if (draw->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Dialog_Gashapon::OpenCallback() code=%d, msg='%s'", draw->GetCode(),
            draw->GetMsg().c_str());
    ShowCodeBox("GAMEHTTP_COMMON_SYS_ERR", draw->GetCode());
    // The buttons the draw took away come back; the server's times decide
    // which, since it may have refused a free draw the dialog thought due.
    ChooseMode(s_nFreeMode != 0);
    SendGashaponRequest(false);
    return;
  }
  // From here until EndPresentation, query replies leave the mode alone and the closing of the
  // last toast is acted upon.
  m_bPresenting = true;
  CCLayer* content = GetContentLayer();
  // The tag keeps this box to one at a time and lets EndPresentation find and remove it. The
  // reference from `new` goes to autorelease, so the content layer is what keeps the box alive.
  if (content != nullptr && content->getChildByTag(kBlockerTag) == nullptr) {
    auto* blocker = new CGameUI_messagebox();
    blocker->init();
    blocker->autorelease();
    content->addChild(blocker, 0, kBlockerTag);
  }
  if (m_pAnimationLayer != nullptr) {
    m_pAnimationLayer->setVisible(false);
    m_pAnimationLayer->removeAllChildrenWithCleanup(true);
  }
  // The old countdown stops here and starts again below with the new times, unless the next free
  // draw is already due.
  unschedule(schedule_selector(CGameUI_Dialog_Gashapon::UpdateFreeCountdown));

  m_vecDrawnPrizes.clear();
  draw->Lock();
  CReplyFieldReader::ForEachEntry(draw->GetDrawGiftList(), Event::kDrawGiftList, kGashaponMaxDrawn,
                                  [this](const CReplyFieldReader& gift) {
                                    SDrawnPrize prize;
                                    // An entry without a readable merchandise id is dropped, as
                                    // there would be nothing to describe. The count and the user
                                    // prop id may be missing; the prize is still kept.
                                    if (!gift.Int32(Event::kResId, &prize.resId)) return;
                                    gift.Int32(Event::kCnt, &prize.cnt);
                                    gift.Int32(Event::kUserPropId, &prize.userPropId);
                                    m_vecDrawnPrizes.push_back(prize);
                                  });
  m_nPrice = draw->GetPayPoint();
  const int64_t lastFree = draw->GetFreeUseTime();
  const int64_t interval = draw->GetFreeInterval();
  draw->Unlock();
  // Remembered apart from the list because the toasts empty it one by one, while the choice of
  // their sound depends on how many prizes there were at first.
  m_nDrawnCount = static_cast<int32_t>(m_vecDrawnPrizes.size());

  // Kept in a member because the mode is not chosen until the presentation ends.
  m_bFreeAfterDraw = GashaponFreeDueAfterDraw(GetServerTime(), lastFree, interval);
  if (!m_bFreeAfterDraw) {
    ShowCostLabels();
    // The difference is taken before the cast, since a float has 24 significant bits and would
    // lose whole seconds on a time in the billions. With a last free draw at 1000, an interval of
    // 86400 and a server time of 1010, the countdown starts at 86388.
    s_fFreeCountdown = static_cast<float>(lastFree + interval - GetServerTime() - 2);
    m_bCountdownRunning = true;
    m_bFreeAvailable = false;
    if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setVisible(true);
    ScheduleCountdown();
  }
  StartPresentation();
  if (m_pFreeButton != nullptr) m_pFreeButton->SetActive(false);
}

// No presentation starts. s_nFreeMode has not changed since the draw was sent, so ChooseMode
// brings back the same kind of button that was pressed.
void CGameUI_Dialog_Gashapon::OpenTimeoutCallback(CCObject* request) {
  ShowHttpWaiting(0);
  auto* draw = dynamic_cast<CGameHttp_Gashapon_Open*>(request);
  ShowCodeBox("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", draw != nullptr ? draw->GetCode() : -1);
  ChooseMode(s_nFreeMode != 0);
}

void CGameUI_Dialog_Gashapon::StartPresentation() {
  StopRollingSound();
  // With no readable prize there would be no toast whose closing ends the presentation, so it is
  // ended at once.
  if (m_vecDrawnPrizes.empty()) {
    EndPresentation();
    return;
  }
  s_RollingSound = PlaySound(kGashaponRollingHash, 0, 1, kUseEffectsVolume, 0, 0);
  // A single prize gets two one-time timers: ShowGotGift ends the rolling sound and plays the
  // level-up sound, and the other shows the toast.
  if (m_vecDrawnPrizes.size() == 1) {
    scheduleOnce(schedule_selector(CGameUI_Dialog_Gashapon::ShowGotGift), kOnePrizeViewDelay);
    scheduleOnce(schedule_selector(CGameUI_Dialog_Gashapon::ShowNextGiftToast), kOnePrizeToastDelay);
    return;
  }
  StopRollingSound();
  // cocos2d counts repeats after the first run, hence the size less one: ten prizes give nine
  // repeats and ten toasts. The last argument delays the first toast by one interval.
  schedule(schedule_selector(CGameUI_Dialog_Gashapon::ShowNextGiftToast), kToastInterval,
           static_cast<unsigned int>(m_vecDrawnPrizes.size() - 1), kToastInterval);
}

void CGameUI_Dialog_Gashapon::ShowGotGift(float) {
  StopRollingSound();
  PlaySound(kGashaponLevelUpHash, 0, 0, kUseEffectsVolume, 0, 0);
}

// Takes the first prize off the list and shows it. The number of prizes left becomes the toast's
// tag, so the prize has to be erased before the size is read: three prizes give the tags 2, 1 and
// 0, and 0 marks the last toast.
void CGameUI_Dialog_Gashapon::ShowNextGiftToast(float) {
  if (m_vecDrawnPrizes.empty()) return;
  const SDrawnPrize prize = m_vecDrawnPrizes.front();
  m_vecDrawnPrizes.erase(m_vecDrawnPrizes.begin());
  std::string text = CLuckyHouseGiftText::Describe(SLuckyHouseGift::kMerchandise, prize.resId, prize.cnt, 0);
  // A prize that has no description still gets a toast, with its count alone, such as "x3".
  // Skipping it could lose the toast with tag 0 that ends the presentation.
  if (text.empty()) text = "x" + std::to_string(prize.cnt);
  const std::string message = GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE") + "   " + text;
  const float s = GetUIScale();
  // A single prize has its level-up sound from ShowGotGift, so its toast is silent; with two or
  // more, each toast plays the sound itself.
  const uint32_t sound = m_nDrawnCount >= 2 ? kGashaponLevelUpHash : 0;
  CGameUI_popMessage::ShowPopMessage(message.c_str(), this, 0, kToastSeconds, CCSize(360 * s, 60 * s), nullptr, this,
                                     static_cast<int>(m_vecDrawnPrizes.size()), sound, kGashaponToastPlacement, 0);
}

void CGameUI_Dialog_Gashapon::OnPopMsgBoxFinished(CGameUI_popMessage*, int tag) {
  // Toasts with prizes still to come carry a tag above 0 and are ignored. The flag keeps a toast
  // that closes outside a presentation from ending one.
  if (tag != 0 || !m_bPresenting) return;
  EndPresentation();
}

// Puts the machine upright, removes the blocking box and chooses the mode that OpenCallback worked
// out from the draw's reply. The flag is cleared first, so later query replies may choose the mode
// again.
void CGameUI_Dialog_Gashapon::EndPresentation() {
  m_bPresenting = false;
  if (m_pMachine != nullptr) {
    m_pMachine->stopAllActions();
    m_pMachine->setRotation(0);
  }
  if (CCLayer* content = GetContentLayer()) content->removeChildByTag(kBlockerTag, true);
  ChooseMode(m_bFreeAfterDraw);
}

bool CGameUI_Dialog_Gashapon::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int key = event->GetKeyCode();
  // A key works only while its button is usable, so keys follow the same free or paid mode as
  // touches. If it is not, the key goes on to the base dialog.
  if ((key == kFreeKey || key == kFreeKeyAlt) && IsControlUsable(m_pFreeButton)) {
    PlayUISound(kGashaponClick);
    DrawFree();
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    if (key != kGashaponDrawKeys[i] || !IsControlUsable(m_apDrawButtons[i])) continue;
    PlayUISound(kGashaponClick);
    // Sets the count as the button handlers do, so the draw goes through the same credit check in
    // TryDraw.
    s_nDrawCount = kGashaponDrawCounts[i];
    TryDraw();
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

// The boxes opened here only inform, so closing one changes nothing in the dialog.
void CGameUI_Dialog_Gashapon::OnMsgBoxResult(CGameUI_messagebox*, int, int, int) {}
