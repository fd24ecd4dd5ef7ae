/*
 * Runs a capsule-draw dialog from its first price query to the show of the prizes won. init()
 * builds the nodes hidden, and the first query reply starts a paged carousel of prizes; after its
 * last page the main view appears in free or paid mode. A button or key sends an open request,
 * whose reply fills the list of drawn prizes and starts the presentation, and EndPresentation
 * returns to a mode. Timers all hang on the dialog's own scheduler, which is wiped at both ends of
 * a presentation, so anything still needed must be scheduled after the wipe. The draw count, the
 * mode and the countdown are static and shared by all instances.
 */
#include "screens/rewards/capsule/CGameUI_Dialog_Gashapon.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCCallFuncN.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCEaseIn.h"
#include "cocos2d/actions/CCEaseOut.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCMoveTo.h"
#include "cocos2d/actions/CCRepeatForever.h"
#include "cocos2d/actions/CCRotateBy.h"
#include "cocos2d/actions/CCRotateTo.h"
#include "cocos2d/actions/CCScaleTo.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/actions/CCSpawn.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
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
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/rewards/capsule/GashaponRules.h"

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
constexpr int kGashaponFrameZ = 1;
constexpr int kGashaponFeaturedZ = 4;
constexpr int kGashaponCaptionZ = 6;
constexpr int kGashaponCarouselZ = 5;
const char* const kGashaponFeaturedFrame = "GameUI_frame_weapon_background.png";
const char* const kGashaponPlaceholder = "GameUI_frame_Lucky_quest.png";
const char* const kGashaponOpenPictures[3] = {"GameUI_frame_gashapon_open_0.png", "GameUI_frame_gashapon_open_1.png",
                                              "GameUI_frame_gashapon_open_2.png"};
// The featured column: picture sizes, the frames' tops and the captions'.
constexpr float kGashaponFeaturedWide[3] = {240, 192, 144};
constexpr float kGashaponFeaturedHigh[3] = {100, 80, 60};
constexpr float kGashaponFeaturedCaptionWide[3] = {240, 192, 216};
constexpr float kGashaponFeaturedTop[3] = {60, 190, 300};
constexpr float kGashaponFeaturedCaptionTop[3] = {160, 270, 360};
// The machine's wobble: absolute angles 0.05 s apart.
constexpr float kGashaponShakeAngles[13] = {5, -10, 15, -20, 20, -20, 25, -20, 20, -15, 10, -5, 0};
constexpr float kGashaponShakeStep = 0.05f;
// Idle wheels: degrees every 0.1 s.
constexpr float kGashaponWheelTurns[2] = {2, -5};
// A draw reply lists at most the 50 prizes of the largest draw.
constexpr size_t kGashaponMaxDrawn = 50;
// Toasts sit low on the screen.
constexpr int kGashaponToastPlacement = 1;

void LogGashaponEvent(const char* name, const char* label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(name, label);
}

// The turn is given per 0.1 s, so 2 means 20 degrees a second, one full turn in 18 s. The action
// has no end: stop the node's actions before giving it another, or the turns add up.
CCAction* TurnForever(float degrees) { return CCRepeatForever::create(CCRotateBy::create(0.1f, degrees)); }

// The prize's picture as a sprite; the quest card when even the icon's
// fallback cannot be loaded is null.
CCSprite* CreateGashaponPicture(int32_t resId) {
  const SGashaponPicture picture = GashaponPrizePicture(resId);
  return CreateUIPicture(picture.folder, picture.file.c_str());
}

}  // namespace

int32_t CGameUI_Dialog_Gashapon::s_nDrawCount = 1;
int32_t CGameUI_Dialog_Gashapon::s_nFreeMode = 0;
float CGameUI_Dialog_Gashapon::s_fFreeCountdown = 0;
platform::SAudioChannel CGameUI_Dialog_Gashapon::s_RollingSound;

CCScene* CGameUI_Dialog_Gashapon::scene() {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  // A dialog that fails to initialise leaves an empty scene rather than a null one; null means
  // that the scene itself could not be made.
  if (CGameUI_Dialog_Gashapon* dialog = create()) scene->addChild(dialog);
  return scene;
}

CGameUI_Dialog_Gashapon* CGameUI_Dialog_Gashapon::create() {
  auto* dialog = new CGameUI_Dialog_Gashapon();
  if (!dialog->init()) {
    // Deleted directly because the object has not been handed to the autorelease pool yet.
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

CCScene* CGameUI_Dialog_Gashapon::BuildFromScreenArgs(const SScreenArgs&) { return scene(); }

CGameUI_Dialog_Gashapon::CGameUI_Dialog_Gashapon() {
  setTag(kNodeTag);
  // These statics outlive a dialog, so a new one has to put them back: one draw, paid mode, no
  // time left. The rolling sound is not reset here, as onExit() stops it.
  s_nDrawCount = 1;
  s_nFreeMode = 0;
  s_fFreeCountdown = 0;
}

CGameUI_Dialog_Gashapon::~CGameUI_Dialog_Gashapon() {
  if (m_pCarouselPictures != nullptr) m_pCarouselPictures->release();
}

bool CGameUI_Dialog_Gashapon::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_MAINMENU_BTN_GASHAPON").c_str());
  // The build methods below, and the carousel later, use the content layer without testing it.
  // Refusing to initialise without one is what allows that.
  CCLayer* content = GetContentLayer();
  if (content == nullptr) return false;
  m_pCarouselPictures = CCArray::create();
  // create() returns an autoreleased array, which would be gone once the pool drains; the
  // destructor gives this reference back.
  if (m_pCarouselPictures != nullptr) m_pCarouselPictures->retain();
  const float s = GetUIScale();
  const CCSize area = content->getContentSize();
  m_pAnimationLayer = CCLayer::create();
  if (m_pAnimationLayer != nullptr) {
    m_pAnimationLayer->setContentSize(GetLandscapeWinSize());
    content->addChild(m_pAnimationLayer, kGashaponAnimationZ);
  }
  m_pPresentCaption = AddUILabel(content, GetUITextByKey("GAME_UI_GASHAPON_PRESENT"),
                                 CCPoint(30 * s, area.height - 30 * s), CCPoint(0, 1), kGashaponLabelZ, 0);
  BuildFeatured(s);
  BuildMachine(s);
  m_pCountdownLabel = AddUILabel(content, "", CCPoint(30 * s, 10 * s), CCPoint(0, 0), kGashaponLabelZ, 2);
  if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setVisible(false);
  BuildButtons(s);
  m_pCreditsLabel = AddUILabel(content, "", CCPoint(area.width - 10 * s, area.height - 60 * s), CCPoint(1, 0), 0, 2);
  if (m_pCreditsLabel != nullptr) m_pCreditsLabel->setColor(kGashaponCreditsColour);
  m_pCreditIcon = PlaceUIPicture(content, "icon", kGashaponCreditIcon, CCSize(22 * s, 22 * s), CCPoint(0, 0),
                                 CCPoint(area.width - 10 * s + 2, area.height - 60 * s), 0);
  RefreshCredits();
  schedule(schedule_selector(CGameUI_Dialog_Gashapon::ShakeMachine), kShakeInterval);
  setTouchEnabled(true);
  // Hides the main view while the carousel runs. No mode is chosen on this path, so the four
  // buttons stay inactive as they were built.
  ShowMainView(false);
  return true;
}

void CGameUI_Dialog_Gashapon::BuildFeatured(float s) {
  CCLayer* content = GetContentLayer();
  const float H = content->getContentSize().height;
  const float f = GetUIFontSize(0);
  for (int i = 0; i < 3; ++i) {
    const float top = H - kGashaponFeaturedTop[i] * s;
    // The frame is 10 units wider than its picture and starts 5 units further left. For the first
    // one that is 30 to 280 around a picture from 35 to 275, a border of 5 on both sides. The
    // extra 1.5 font sizes of height leave room for the caption.
    m_apTopFrames[i] =
        PlaceUIPicture(content, "frame", kGashaponFeaturedFrame,
                       CCSize((kGashaponFeaturedWide[i] + 10) * s, kGashaponFeaturedHigh[i] * s + 1.5f * f),
                       CCPoint(0, 1), CCPoint(30 * s, top), kGashaponFrameZ);
    m_apTopPictures[i] = PlaceUIPicture(content, "frame", kGashaponPlaceholder,
                                        CCSize(kGashaponFeaturedWide[i] * s, kGashaponFeaturedHigh[i] * s),
                                        CCPoint(0, 1), CCPoint(35 * s, top), kGashaponFeaturedZ);
    m_apTopCaptions[i] = CCLabelTTF::create("", CCSize(kGashaponFeaturedCaptionWide[i] * s, 1.5f * f),
                                            kCCTextAlignmentLeft, kCCVerticalTextAlignmentBottom, GetUIFontName(0), f);
    // The slot keeps its null, which the later users of the captions test for.
    if (m_apTopCaptions[i] == nullptr) continue;
    m_apTopCaptions[i]->setAnchorPoint(CCPoint(0, 1));
    m_apTopCaptions[i]->setPosition(CCPoint(30 * s + 4, H - kGashaponFeaturedCaptionTop[i] * s));
    content->addChild(m_apTopCaptions[i], kGashaponCaptionZ);
  }
}

void CGameUI_Dialog_Gashapon::BuildMachine(float s) {
  CCLayer* content = GetContentLayer();
  const CCSize area = content->getContentSize();
  const CCPoint middle(area.width / 2, area.height / 2);
  m_pMachine = CreateUIPicture("frame", kGashaponMachinePicture);
  CCSprite* pictures[4] = {m_pMachine, nullptr, nullptr, nullptr};
  // The machine goes into slot 0 and the wheels into 1 to 3, so that one loop can centre and scale
  // them all; just the machine is lifted above the rest.
  for (int i = 0; i < 3; ++i) pictures[i + 1] = m_pWheels[i] = CreateUIPicture("frame", kGashaponWheelPictures[i]);
  for (int i = 0; i < 4; ++i) {
    if (pictures[i] == nullptr) continue;
    pictures[i]->setAnchorPoint(CCPoint(0.5f, 0.5f));
    pictures[i]->setPosition(middle);
    pictures[i]->setScale(s);
    content->addChild(pictures[i], i == 0 ? kGashaponMachineZ : 0);
  }
  TurnWheelsIdly();
}

void CGameUI_Dialog_Gashapon::TurnWheelsIdly() {
  // Wheel 0 is left still. The other two turn against each other, at 20 and -50 degrees a second.
  for (int i = 0; i < 2; ++i) {
    if (m_pWheels[i + 1] == nullptr) continue;
    // Without the stop, a wheel coming back from a draw would keep its fast spin and add the idle
    // turn to it.
    m_pWheels[i + 1]->stopAllActions();
    m_pWheels[i + 1]->runAction(TurnForever(kGashaponWheelTurns[i]));
  }
}

GameUI_customBtn* CGameUI_Dialog_Gashapon::BuildDrawButton(int index, float s) {
  // The order has to match the draw counts, texts, keys and cost labels, which are all indexed by
  // the same number.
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
  // The offsets are read backwards because y grows upwards: index 0 gets +70 and sits on top,
  // index 1 gets 0, index 2 gets -70.
  button->setPosition(CCPoint(area.width - 10 * s, area.height / 2 + kGashaponDrawOffsets[2 - index] * s));
  content->addChild(button, kGashaponLabelZ);
  const float f = GetUIFontSize(0);
  AddUILabel(button, GetUITextByKey(kGashaponDrawTexts[index]), CCPoint(30 * s, 30 * s), CCPoint(0, 0.5f),
             kGashaponInButtonZ, 0);
  PlaceUIPicture(button, "icon", kGashaponCreditIcon, CCSize(22 * s, 22 * s), CCPoint(0, 0.5f),
                 CCPoint((180 - 30) * s - f / 3, 30 * s), kGashaponInButtonZ);
  // For the one and ten draw buttons the price is right-aligned 2 units left of the credit icon,
  // whose left edge is at 150 * s - f / 3.
  const float costX = index == 2 ? (180 - 10) * s : (180 - 30) * s - f / 3 - 2;
  m_apCostLabels[index] = AddUILabel(button, "", CCPoint(costX, 30 * s), CCPoint(1, 0.5f), kGashaponInButtonZ, 0);
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(kGashaponDrawKeys[index], button, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f),
                              CCSize(32 * s, 32 * s), 0, nullptr);
  }
  // Pressable only once EnterPaidMode() turns it on, which happens after a query has supplied the
  // price.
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
  // A missing button is tolerated: the methods that switch modes test the pointer.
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
  CCNotificationCenter* center = CCNotificationCenter::sharedNotificationCenter();
  // The observers have to be in place before the query is sent below, as its reply reaches the
  // dialog through these notifications alone.
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::QueryCallback), kGashaponQueryDone, nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::QueryTimeoutCallback), kGashaponQueryFailed,
                      nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::OpenCallback), kGashaponOpenDone, nullptr);
  center->addObserver(this, callfuncO_selector(CGameUI_Dialog_Gashapon::OpenTimeoutCallback), kGashaponOpenFailed,
                      nullptr);
  // The dialog can leave before its transition has finished, and then nothing was registered;
  // onExit() removes the observers only when this is set.
  m_bObserving = true;
  SendGashaponRequest(false);
  ShowFirstVisitHintOnce(SGameOption::kUI1stHint_Gashapon, "UI1stHint_Gashapon", this);
}

void CGameUI_Dialog_Gashapon::onExit() {
  CGameUI_Dialog_normalDialog::onExit();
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
  // Replacing the handle keeps a second call from stopping the old channel again, so callers need
  // not know whether a sound is running.
  s_RollingSound = platform::SAudioChannel();
}

void CGameUI_Dialog_Gashapon::UpdateFrame(float dt) {
  CGameUI_Dialog_normalDialog::UpdateFrame(dt);
  RefreshCredits();
  ResendQueryWhenFree();
}

void CGameUI_Dialog_Gashapon::visit() {
  CGameUI_Dialog_normalDialog::visit();
  // A start equal to the size is still let through. With pages of eight and 16 prizes, the pages
  // at 0 and 8 are full and do not schedule the main view; the empty page at 16 does, and moves
  // the next start to 24, which ends the paging. With a greater-or-equal test the dialog would
  // stay in the carousel.
  if (!m_bCarouselPaging || m_nNextPageStart > static_cast<int>(m_aAllGift.size())) return;
  const int64_t now = GetServerTime();
  if (now - m_nLastPageTime < kPageSeconds) return;
  createAllGiftSprite(m_nNextPageStart);
  m_nLastPageTime = now;
}

void CGameUI_Dialog_Gashapon::RefreshCredits() {
  // The request sets the reply's balances after its notification: the
  // label follows the record instead of guessing.
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr || m_pCreditsLabel == nullptr) return;
  const int32_t credits = mine->m_Role.GetCredits();
  // Runs with each UpdateFrame(), so the text is formatted again just when the number has changed.
  if (credits == m_nShownCredits) return;
  m_nShownCredits = credits;
  m_pCreditsLabel->setString(FormatUIText("GAME_UI_RECHARGE_LAB_CURRENT_CREDITS_NUM", credits).c_str());
}

void CGameUI_Dialog_Gashapon::SendGashaponRequest(bool open) {
  CGameHttpBase* request = nullptr;
  if (open) {
    CGameHttp_Gashapon_Open* draw = CGameHttp_Gashapon_Open::GetSharedInstance();
    // A free draw is sent as one draw whatever s_nDrawCount holds, since that may still be 50 from
    // an earlier paid press.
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
  // Once the request is out, the waiting overlay stays up until one of the four reply callbacks
  // takes it down.
  if (request->Send()) return;
  GameLog("Warning: CGameUI_Dialog_Gashapon::SendGashaponRequest(%d) a send is in flight", open ? 1 : 0);
  if (open) {
    ShowHttpWaiting(0);
    // No reply will come for a draw that was not sent, so the button that TryDraw() or DrawFree()
    // switched off is given back here.
    ChooseMode(s_nFreeMode != 0);
    return;
  }
  // Someone else's query (the tool bar's) answers under its own names: ours
  // goes out once it has landed, the waiting overlay up meanwhile.
  m_bQueryWaiting = true;
}

void CGameUI_Dialog_Gashapon::ResendQueryWhenFree() {
  if (!m_bQueryWaiting || CGameHttp_Gashapon_Query::GetSharedInstance()->IsPending()) return;
  // Cleared before the resend, because a send that is refused again sets it again.
  m_bQueryWaiting = false;
  SendGashaponRequest(false);
}

void CGameUI_Dialog_Gashapon::ShowCodeBox(const char* titleKey, int32_t code) {
  CGameUI_messagebox::MessageBoxOfCode(this, 0, this, titleKey, code);
}

void CGameUI_Dialog_Gashapon::ShowCostLabels() {
  for (int i = 0; i < 3; ++i) {
    if (m_apCostLabels[i] == nullptr) continue;
    // Widened before multiplying: a price of 50,000,000 times 50 is 2,500,000,000, more than an
    // int32_t holds.
    const int64_t cost = static_cast<int64_t>(m_nPrice) * kGashaponDrawCounts[i];
    m_apCostLabels[i]->setString(std::to_string(cost).c_str());
  }
}

void CGameUI_Dialog_Gashapon::QueryCallback(CCObject* request) {
  // Done first so that the early returns below cannot leave the overlay up.
  ShowHttpWaiting(0);
  auto* query = dynamic_cast<CGameHttp_Gashapon_Query*>(request);
  if (query == nullptr) return;
  if (query->GetCode() != ApiNames::kCodeOk) {
    GameLog("Warning: CGameUI_Dialog_Gashapon::QueryCallback() code=%d, msg='%s'", query->GetCode(),
            query->GetMsg().c_str());
    ShowCodeBox("GAMEHTTP_COMMON_SYS_ERR", query->GetCode());
    return;
  }
  // The reply's fields are copied out between Lock() and Unlock(); the interface work waits until
  // the lock is released.
  query->Lock();
  m_nPrice = query->GetPayPoint();
  const int64_t lastFree = query->GetFreeUseTime();
  const int64_t interval = query->GetFreeInterval();
  const std::vector<SGashaponGift> gifts = ReadGashaponGifts(query->GetTopGiftList(), Event::kTopGiftList);
  query->Unlock();
  ShowCostLabels();
  // Has to be read before RefreshTopGifts(), which sets the flag it looks at.
  const bool first = !m_bCarouselStarted;
  RefreshTopGifts(gifts);
  const SGashaponFreeState state = GashaponFreeStateAt(GetServerTime(), lastFree, interval);
  m_bCountdownRunning = state.countdownRunning;
  m_bFreeAvailable = !state.countdownRunning;
  // The time left is replaced only while a wait is running; when a free draw is due, the old value
  // has no use because free mode stops the countdown.
  if (state.countdownRunning) s_fFreeCountdown = state.countdown;
  // The first reply just starts the carousel. ShowMainView(true) chooses the mode from the two
  // flags above when the carousel is over.
  if (first) return;
  // During a presentation the buttons must stay off; EndPresentation() chooses the mode then.
  if (m_bMainViewShown && !m_bPresenting) {
    // Asked again after a refused draw: the server's times choose the mode.
    ChooseMode(m_bFreeAvailable);
  }
}

void CGameUI_Dialog_Gashapon::QueryTimeoutCallback(CCObject* request) {
  ShowHttpWaiting(0);
  auto* query = dynamic_cast<CGameHttp_Gashapon_Query*>(request);
  // The code falls back to -1 when the notification does not carry a query object.
  ShowCodeBox("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", query != nullptr ? query->GetCode() : -1);
}

void CGameUI_Dialog_Gashapon::RefreshTopGifts(const std::vector<SGashaponGift>& topGiftList) {
  m_aAllGift = topGiftList;
  const std::vector<SGashaponGift> featured = PickGashaponFeatured(m_aAllGift);
  if (!m_bCarouselStarted) {
    m_bCarouselStarted = true;
    // The captions have to exist before the first page is laid out, since createAllGiftSprite()
    // writes into them by index. The page time is set as well, so that the second page waits its
    // full interval.
    CreateAllGiftLabels();
    m_nLastPageTime = GetServerTime();
    createAllGiftSprite(0);
    m_bCarouselPaging = true;
  }
  const float s = GetUIScale();
  for (size_t i = 0; i < featured.size() && i < kGashaponFeaturedCount; ++i) {
    // An id of 0 marks a slot without a prize; it keeps the picture and caption it already shows.
    if (featured[i].nResId == 0 || m_apTopPictures[i] == nullptr) continue;
    const std::string icon = GashaponPrizeIconName(featured[i].nResId);
    if (icon.find("armor") != std::string::npos) {
      // Shrinks by a fifth of the first size per slot: 133 x 100, then 106.4 x 80, then 79.8 x 60.
      // The heights are those of the featured pictures, while the width differs from theirs.
      const float shrink = 1.0f - 0.2f * static_cast<float>(i);
      ScaleNodeToSize(m_apTopPictures[i], CCSize(133 * s * shrink, 100 * s * shrink));
    }
    // Shown at the placeholder's size; a missing file shows the quest card.
    SwapUIPicture(m_apTopPictures[i], "icon", icon.c_str());
    if (m_apTopCaptions[i] != nullptr) {
      m_apTopCaptions[i]->setString(GashaponPrizeText(featured[i].nResId, featured[i].cnt).c_str());
    }
  }
}

// Works out a prize's look once per pair of id and count and then serves it from the map. The
// count belongs to the key because the caption text depends on it, so the same prize in two
// amounts has two entries.
const SGashaponPrizeLook& CGameUI_Dialog_Gashapon::PrizeLook(const SGashaponGift& gift) {
  const std::pair<int32_t, int32_t> key(gift.nResId, gift.cnt);
  auto found = m_PrizeLooks.find(key);
  if (found == m_PrizeLooks.end()) found = m_PrizeLooks.emplace(key, GashaponPrizeLookOf(gift.nResId, gift.cnt)).first;
  return found->second;
}

void CGameUI_Dialog_Gashapon::CreateAllGiftLabels() {
  CCLayer* content = GetContentLayer();
  m_vecCarouselCaptions.clear();
  for (size_t i = 0; i < m_aAllGift.size(); ++i) {
    CCLabelTTF* caption = CreateUILabel("", 0, GetUIFontSize(0));
    if (caption != nullptr) content->addChild(caption, kGashaponCaptionZ);
    // A label that could not be made is pushed as null, which keeps caption i belonging to gift i.
    m_vecCarouselCaptions.push_back(caption);
  }
}

// Lays out the prizes from start up to one page further and sends each picture flying into the
// machine. The page that runs past the end of the list, even an empty one, also starts the timer
// for the main view.
void CGameUI_Dialog_Gashapon::createAllGiftSprite(int start) {
  CCLayer* content = GetContentLayer();
  const int size = static_cast<int>(m_aAllGift.size());
  m_nNextPageStart = start + kPageSize;
  int end = start + kPageSize;
  // Strictly less: a page that ends exactly at the last prize does not count as the final one.
  // With no prizes at all, the first page is already final and the main view still comes.
  if (size < end) {
    end = size;
    schedule(schedule_selector(CGameUI_Dialog_Gashapon::OnAllGiftShown), kMainViewDelay);
  }
  // The tag is the base plus the prize's index, so a page first clears the pictures left under its
  // own indices.
  for (int i = start; i < end; ++i) content->removeChildByTag(kCarouselTagBase + i, true);
  const float s = GetUIScale();
  const CCPoint machine = m_pMachine != nullptr ? m_pMachine->getPosition() : CCPoint();
  for (int i = start; i < end; ++i) {
    const SGashaponPrizeLook& look = PrizeLook(m_aAllGift[i]);
    if (!look.hasRow) {
      if (CCSprite* unseen = CreateUIPicture("frame", kGashaponPlaceholder)) m_pCarouselPictures->addObject(unseen);
      GameLog(
          "Warning: CGameUI_Dialog_Gashapon::createAllGiftSprite():"
          "FillMerchandiseDesc(m_aAllGift[idx].nResId,merchandiseDesc) failed!");
      continue;
    }
    // The file was checked once, with the look.
    CCSprite* picture = CCSprite::create(look.picture.file.c_str());
    if (picture == nullptr) continue;
    // A later query may list more prizes than captions were made for.
    CCLabelTTF* caption = static_cast<size_t>(i) < m_vecCarouselCaptions.size() ? m_vecCarouselCaptions[i] : nullptr;
    if (look.picture.named && caption != nullptr) caption->setString(look.text.c_str());
    m_pCarouselPictures->addObject(picture);
    ScaleNodeToFit(picture, CCSize(180 * s, 80 * s), 1);
    content->addChild(picture, kGashaponCarouselZ, kCarouselTagBase + i);
    // The place comes from the index and not from a count of pictures shown, so a skipped prize
    // leaves a gap and the others do not move up.
    PlaceCarouselPicture(picture, caption, i % kPageSize);
    // Tells HideAllGiftLabels() how far to go: up to the last prize placed so far.
    m_nLastCaption = i;
    CCFiniteTimeAction* fly = CCSpawn::create(CCRotateTo::create(1.5f, 1440), CCMoveTo::create(1.5f, machine),
                                              CCScaleTo::create(1.5f, 0, 0), nullptr);
    // The picture stands still for 1 s, the captions are hidden, then it turns, moves and shrinks
    // to nothing in 1.5 s, 2.5 s in all. Each picture of the page makes the same call; the first
    // one hides the captions and the rest change nothing.
    picture->runAction(CCSequence::create(
        CCDelayTime::create(1.0f),
        CCCallFunc::create(this, callfunc_selector(CGameUI_Dialog_Gashapon::HideAllGiftLabels)), fly, nullptr));
  }
}

// Spreads a page around the machine: down the left side, along the bottom, up the right side, and
// last the top middle. The place has to be below kPageSize, which the caller's modulo ensures.
void CGameUI_Dialog_Gashapon::PlaceCarouselPicture(CCSprite* picture, CCLabelTTF* caption, int place) {
  const CCSize area = GetContentLayer()->getContentSize();
  const float s = GetUIScale();
  const float f = GetUIFontSize(0);
  const CCPoint M = m_pMachine != nullptr ? m_pMachine->getPosition() : CCPoint(area.width / 2, area.height / 2);
  const float pw = picture->getContentSize().width;
  // Wider pictures are set nearer the edge. A width of 200 gives (290 - 50) * s = 240 * s from the
  // left, and the right column mirrors it.
  const float left = (290 - pw / 4) * s;
  const float right = area.width - (290 - pw / 4) * s;
  const float top = area.height - 40 * s;
  const float bottom = f + 50 * s;
  const float below = 50 * s;
  // The top row's centre is 40 * s below the edge, so this puts the caption 50 * s under the
  // centre, as in the middle row.
  const float under = area.height - 90 * s;
  struct SPlace {
    CCPoint centre;
    CCPoint anchor;
    CCPoint caption;
  };
  const SPlace places[kPageSize] = {
      {CCPoint(left, top), CCPoint(0.5f, 1), CCPoint(left, under)},
      {CCPoint(left, M.y), CCPoint(0.5f, 1), CCPoint(left, M.y - below)},
      {CCPoint(left, bottom), CCPoint(0.5f, 0), CCPoint(left, 0)},
      {CCPoint(M.x, bottom), CCPoint(0.5f, 0), CCPoint(M.x, 0)},
      {CCPoint(right, bottom), CCPoint(0.5f, 0), CCPoint(right, 0)},
      {CCPoint(right, M.y), CCPoint(0.5f, 1), CCPoint(right, M.y - below)},
      {CCPoint(right, top), CCPoint(0.5f, 1), CCPoint(right, under)},
      {CCPoint(M.x, top), CCPoint(0.5f, 1), CCPoint(M.x, under)},
  };
  const SPlace& at = places[place];
  picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
  picture->setPosition(at.centre);
  if (caption == nullptr) return;
  caption->setAnchorPoint(at.anchor);
  caption->setPosition(at.caption);
}

void CGameUI_Dialog_Gashapon::HideAllGiftLabels() {
  // Stops at the last caption used because nothing makes a hidden caption visible again: hiding
  // those of later pages would lose their texts.
  for (int i = 0; i <= m_nLastCaption && i < static_cast<int>(m_vecCarouselCaptions.size()); ++i) {
    if (m_vecCarouselCaptions[i] != nullptr) m_vecCarouselCaptions[i]->setVisible(false);
  }
}

void CGameUI_Dialog_Gashapon::ShakeMachine(float) {
  if (m_pMachine == nullptr) return;
  CCFiniteTimeAction* wobble = nullptr;
  // Chains the angles into one action by wrapping the steps so far with the next. The 13 steps
  // take 0.65 s, and the closing 0 leaves the machine upright.
  for (float angle : kGashaponShakeAngles) {
    CCFiniteTimeAction* step = CCRotateTo::create(kGashaponShakeStep, angle);
    wobble = wobble == nullptr ? step : CCSequence::createWithTwoActions(wobble, step);
  }
  m_pMachine->runAction(wobble);
}

void CGameUI_Dialog_Gashapon::OnAllGiftShown(float) {
  // The timer would repeat otherwise; removing it here makes it fire once.
  unschedule(schedule_selector(CGameUI_Dialog_Gashapon::OnAllGiftShown));
  ShowMainView(true);
}

void CGameUI_Dialog_Gashapon::ShowMainView(bool visible) {
  for (CCNode* node : {static_cast<CCNode*>(m_pCountdownLabel), static_cast<CCNode*>(m_pPresentCaption),
                       static_cast<CCNode*>(m_pCreditsLabel), static_cast<CCNode*>(m_pCreditIcon)}) {
    if (node != nullptr) node->setVisible(visible);
  }
  for (int i = 0; i < 3; ++i) {
    for (CCNode* node : {static_cast<CCNode*>(m_apTopFrames[i]), static_cast<CCNode*>(m_apTopPictures[i]),
                         static_cast<CCNode*>(m_apTopCaptions[i])}) {
      if (node != nullptr) node->setVisible(visible);
    }
  }
  m_bMainViewShown = visible;
  if (!visible) return;
  // The mode comes last because the loop above has just shown the countdown label, which free mode
  // hides again.
  if (m_bCountdownRunning) {
    ChooseMode(false);
  } else if (m_bFreeAvailable) {
    EnterFreeMode();
  }
}

// Sets the buttons, the label and the countdown together for one of the two modes. The paid branch
// counts on from whatever s_fFreeCountdown holds; if that is already used up, the next tick
// switches to free mode.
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
  // Scheduling a selector that is already running just updates its interval in cocos2d, so
  // repeated calls do not make the countdown run twice as fast.
  schedule(schedule_selector(CGameUI_Dialog_Gashapon::UpdateFreeCountdown), kCountdownTick);
}

void CGameUI_Dialog_Gashapon::SetDrawButtonsActive(bool active) {
  for (GameUI_customBtn* button : m_apDrawButtons) {
    if (button != nullptr) button->SetActive(active);
  }
}

void CGameUI_Dialog_Gashapon::EnterFreeMode() {
  if (m_pFreeButton != nullptr) m_pFreeButton->SetActive(true);
  SetDrawButtonsActive(false);
  if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setVisible(false);
  // SendGashaponRequest() reads this to decide what kind of draw it asks for, so it has to change
  // together with the buttons.
  s_nFreeMode = 1;
  unschedule(schedule_selector(CGameUI_Dialog_Gashapon::UpdateFreeCountdown));
}

void CGameUI_Dialog_Gashapon::EnterPaidMode() {
  if (m_pFreeButton != nullptr) m_pFreeButton->SetActive(false);
  SetDrawButtonsActive(true);
  s_nFreeMode = 0;
}

void CGameUI_Dialog_Gashapon::UpdateFreeCountdown(float dt) {
  // Subtracts the time that really passed instead of a fixed tick, so late ticks do not stretch
  // the wait.
  s_fFreeCountdown -= dt;
  // Less than one tick left counts as due. Free mode also unschedules this method, so it does not
  // run on below zero.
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

// Checks the price against the player's credits before asking the server. At a price of 20, ten
// draws cost 200: 200 credits are enough, 199 bring up the message box and nothing is sent. The
// callers set s_nDrawCount first.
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
  // Switched off before the send so that a second press cannot start another draw. They come back
  // through ChooseMode(), after a failure or at the end of the presentation.
  SetDrawButtonsActive(false);
  SendGashaponRequest(true);
}

// Needs no look at the credits. It relies on free mode being set, which holds while its button is
// active, since EnterFreeMode() is what activates it.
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
  // Set before anything is shown: it keeps a query reply from switching the buttons on, and lets
  // the last toast end the show.
  m_bPresenting = true;
  CCLayer* content = GetContentLayer();
  // Looked up by tag so that there is at most one blocker in the content; EndPresentation()
  // removes it by the same tag.
  if (content != nullptr && content->getChildByTag(kBlockerTag) == nullptr) {
    auto* blocker = new CGameUI_messagebox();
    blocker->init();
    blocker->autorelease();
    content->addChild(blocker, 0, kBlockerTag);
  }
  if (m_pAnimationLayer != nullptr) {
    m_pAnimationLayer->setVisible(false);
    // The previous show's sprites were merely faded out, so they are still children here and are
    // dropped before new ones come.
    m_pAnimationLayer->removeAllChildrenWithCleanup(true);
    // Has to run before the countdown and the toasts are scheduled below, because it clears all of
    // the dialog's timers.
    PlayOpenAnimation();
  }

  m_vecDrawnPrizes.clear();
  draw->Lock();
  CReplyFieldReader::ForEachEntry(draw->GetDrawGiftList(), Event::kDrawGiftList, kGashaponMaxDrawn,
                                  [this](const CReplyFieldReader& gift) {
                                    SDrawnPrize prize;
                                    // An entry without a prize id is left out. A missing count or
                                    // property id does not drop the prize; the field then keeps
                                    // its default.
                                    if (!gift.Int32(Event::kResId, &prize.resId)) return;
                                    gift.Int32(Event::kCnt, &prize.cnt);
                                    gift.Int32(Event::kUserPropId, &prize.userPropId);
                                    m_vecDrawnPrizes.push_back(prize);
                                  });
  m_nPrice = draw->GetPayPoint();
  const int64_t lastFree = draw->GetFreeUseTime();
  const int64_t interval = draw->GetFreeInterval();
  draw->Unlock();
  // Kept apart because the toasts empty the list one by one, and the choice of their sound needs
  // the original number.
  m_nDrawnCount = static_cast<int32_t>(m_vecDrawnPrizes.size());

  m_bFreeAfterDraw = GashaponFreeDueAfterDraw(GetServerTime(), lastFree, interval);
  if (!m_bFreeAfterDraw) {
    ShowCostLabels();
    // With the last free draw at 1000, an interval of 86400 and the server at 1010, this gives
    // 1000 + 86400 - 1010 - 2 = 86388 seconds.
    s_fFreeCountdown = static_cast<float>(lastFree + interval - GetServerTime() - 2);
    m_bCountdownRunning = true;
    m_bFreeAvailable = false;
    if (m_pCountdownLabel != nullptr) m_pCountdownLabel->setVisible(true);
    ScheduleCountdown();
  }
  StartPresentation();
  if (m_pFreeButton != nullptr) m_pFreeButton->SetActive(false);
}

void CGameUI_Dialog_Gashapon::OpenTimeoutCallback(CCObject* request) {
  ShowHttpWaiting(0);
  auto* draw = dynamic_cast<CGameHttp_Gashapon_Open*>(request);
  ShowCodeBox("GAMEUI_SHELL_NORMALLOGIN_LOGIN_ERR_TITLE", draw != nullptr ? draw->GetCode() : -1);
  // The draw had switched the buttons off, so the mode it was started in is set again.
  ChooseMode(s_nFreeMode != 0);
}

void CGameUI_Dialog_Gashapon::PlayOpenAnimation() {
  // Stops the machine's regular wobble and any running countdown for the length of the show. The
  // caller has made sure that the animation layer exists.
  unscheduleAllSelectors();
  m_pAnimationLayer->setVisible(true);
  const float s = GetUIScale();
  const float spins[2][2] = {{1200, 20}, {-3000, -50}};
  for (int i = 0; i < 2; ++i) {
    CCSprite* wheel = m_pWheels[i + 1];
    if (wheel == nullptr) continue;
    wheel->stopAllActions();
    // Both spins last 6 s: 1200 degrees make 200 a second and -3000 make -500. An ease rate of 1
    // is linear, so the endless turns that follow, 20 and -50 degrees per 0.1 s, carry on at the
    // same speeds without a jump.
    wheel->runAction(CCSequence::createWithTwoActions(
        CCEaseIn::create(CCRotateBy::create(6.0f, spins[i][0]), 1.0f),
        CCCallFuncN::create(this, i == 0 ? callfuncN_selector(CGameUI_Dialog_Gashapon::SpinWheelOne)
                                         : callfuncN_selector(CGameUI_Dialog_Gashapon::SpinWheelTwo))));
  }
  if (m_pMachine == nullptr) return;
  m_pMachine->stopAllActions();
  // Swings 25 degrees to both sides without end; EndPresentation() stops it and sets the rotation
  // back to 0.
  m_pMachine->runAction(CCRepeatForever::create(
      CCSequence::createWithTwoActions(CCRotateTo::create(0.03f, -25), CCRotateTo::create(0.03f, 25))));
  const CCPoint machine = m_pMachine->getPosition();
  for (int i = 0; i < 3; ++i) {
    CCSprite* picture = CreateUIPicture("frame", kGashaponOpenPictures[i]);
    if (picture == nullptr) continue;
    picture->setPosition(machine);
    picture->setOpacity(0);
    m_pAnimationLayer->addChild(picture, i == 0 ? kGashaponAnimationZ : 0);
    if (i == 0) {
      picture->setScale(0.1f * s);
      // In sequence, not together: it fades in for 2 s at a tenth of its size and then grows to
      // full size in 1 s.
      picture->runAction(CCSequence::createWithTwoActions(CCFadeIn::create(2.0f),
                                                          CCEaseOut::create(CCScaleTo::create(1.0f, s), 4.0f)));
      continue;
    }
    picture->setScale(s);
    // The two actions run side by side, so these pictures already turn, at 20 and -30 degrees a
    // second, while they fade in.
    picture->runAction(CCFadeIn::create(5.0f));
    picture->runAction(TurnForever(i == 1 ? 2 : -3));
  }
}

void CGameUI_Dialog_Gashapon::SpinWheelOne(CCNode* wheel) { wheel->runAction(TurnForever(20)); }

void CGameUI_Dialog_Gashapon::SpinWheelTwo(CCNode* wheel) { wheel->runAction(TurnForever(-50)); }

// Picks one of three shows by the number of prizes read: none ends by a timer, one gets the large
// picture and then a toast, several get a row of toasts.
void CGameUI_Dialog_Gashapon::StartPresentation() {
  StopRollingSound();
  if (m_vecDrawnPrizes.empty()) {
    // No toast will end this show: it ends once the opening has run.
    scheduleOnce(schedule_selector(CGameUI_Dialog_Gashapon::EndEmptyPresentation), kOpenAnimationSeconds);
    return;
  }
  s_RollingSound = PlaySound(kGashaponRollingHash, 0, 1, kUseEffectsVolume, 0, 0);
  if (m_vecDrawnPrizes.size() == 1) {
    scheduleOnce(schedule_selector(CGameUI_Dialog_Gashapon::ShowGotGift), kOnePrizeViewDelay);
    scheduleOnce(schedule_selector(CGameUI_Dialog_Gashapon::ShowNextGiftToast), kOnePrizeToastDelay);
    return;
  }
  // With several prizes the rolling sound is not kept; the toasts bring their own.
  StopRollingSound();
  // The third argument counts repeats after the first call, so ten prizes give nine repeats and
  // ten toasts.
  schedule(schedule_selector(CGameUI_Dialog_Gashapon::ShowNextGiftToast), kToastInterval,
           static_cast<unsigned int>(m_vecDrawnPrizes.size() - 1), kToastInterval);
}

void CGameUI_Dialog_Gashapon::EndEmptyPresentation(float) { EndPresentation(); }

// Shows the single prize over the machine. It reads the front of the list without removing it, so
// it has to fire before the toast, which takes the prize out.
void CGameUI_Dialog_Gashapon::ShowGotGift(float) {
  if (!m_vecDrawnPrizes.empty() && m_pAnimationLayer != nullptr && m_pMachine != nullptr) {
    const float c = CCDirector::sharedDirector()->getContentScaleFactor() * GetUIScale();
    const int32_t resId = m_vecDrawnPrizes.front().resId;
    // The prize itself, then two echoes that grow and fade from it.
    const float echoes[2] = {1.5f, 0.8f};
    for (int i = 0; i < 3; ++i) {
      CCSprite* sprite = CreateGashaponPicture(resId);
      if (sprite == nullptr) continue;
      sprite->setPosition(m_pMachine->getPosition());
      sprite->setScale(0.01f);
      CCFiniteTimeAction* spin =
          CCSpawn::createWithTwoActions(CCScaleTo::create(1.0f, c), CCRotateBy::create(1.0f, 1440));
      if (i == 0) {
        m_pAnimationLayer->addChild(sprite, 11);
        sprite->runAction(spin);
        continue;
      }
      // The tags let EndPresentation() find the echoes again.
      m_pAnimationLayer->addChild(sprite, i == 1 ? 11 : 12, kEchoTags[i - 1]);
      CCFiniteTimeAction* fade =
          CCSpawn::createWithTwoActions(CCScaleTo::create(0.3f, 10 * c), CCFadeOut::create(0.3f));
      // An echo spins in with the prize for 1 s, goes to 1.5 or 0.8 times its size in 0.3 s, then
      // grows to ten times while fading out in 0.3 s, 1.6 s in all.
      sprite->runAction(CCSequence::create(spin, CCScaleTo::create(0.3f, echoes[i - 1] * c), fade, nullptr));
    }
  }
  StopRollingSound();
  PlaySound(kGashaponLevelUpHash, 0, 0, kUseEffectsVolume, 0, 0);
}

void CGameUI_Dialog_Gashapon::ShowNextGiftToast(float) {
  if (m_vecDrawnPrizes.empty()) return;
  const SDrawnPrize prize = m_vecDrawnPrizes.front();
  // Taken out before the toast is shown, so that the size passed as its tag is the number still to
  // come. Ten prizes give the tags 9 down to 0.
  m_vecDrawnPrizes.erase(m_vecDrawnPrizes.begin());
  const std::string text = GashaponPrizeText(prize.resId, prize.cnt);
  const std::string message = GetUITextByKey("GAMEUI_PVE_LOTTEY_MSG_TITLE") + "   " + text;
  const float s = GetUIScale();
  // A single prize has its level-up sound from ShowGotGift(), so its toast passes 0.
  const uint32_t sound = m_nDrawnCount >= 2 ? kGashaponLevelUpHash : 0;
  CGameUI_popMessage::ShowPopMessage(message.c_str(), this, 0, kToastSeconds, CCSize(360 * s, 60 * s), nullptr, this,
                                     static_cast<int>(m_vecDrawnPrizes.size()), sound, kGashaponToastPlacement, 0);
}

void CGameUI_Dialog_Gashapon::OnPopMsgBoxFinished(CGameUI_popMessage*, int tag) {
  // Tag 0 belongs to the last prize's toast; earlier ones must not end the show. The second test
  // ignores a toast that closes when no show is running.
  if (tag != 0 || !m_bPresenting) return;
  EndPresentation();
}

void CGameUI_Dialog_Gashapon::EndPresentation() {
  m_bPresenting = false;
  if (m_pMachine != nullptr) {
    m_pMachine->stopAllActions();
    m_pMachine->setRotation(0);
  }
  if (m_pAnimationLayer != nullptr) {
    // The echoes have already faded, but CCFadeOut starts from full opacity again, so the loop
    // below would make them flash up if they were left visible.
    for (int tag : kEchoTags) {
      if (CCNode* echo = m_pAnimationLayer->getChildByTag(tag)) echo->setVisible(false);
    }
    m_pAnimationLayer->sortAllChildren();
    CCArray* shown = m_pAnimationLayer->getChildren();
    for (unsigned int i = 0; shown != nullptr && i < shown->count(); ++i) {
      static_cast<CCNode*>(shown->objectAtIndex(i))->runAction(CCFadeOut::create(1.0f));
    }
  }
  // Also removes the countdown started by the draw's reply. The wobble is therefore scheduled
  // again after this line, and ChooseMode() at the end restarts the countdown if paid mode
  // follows.
  unscheduleAllSelectors();
  schedule(schedule_selector(CGameUI_Dialog_Gashapon::ShakeMachine), kShakeInterval);
  TurnWheelsIdly();
  if (CCLayer* content = GetContentLayer()) content->removeChildByTag(kBlockerTag, true);
  // Uses what was worked out when the draw's reply came in. This is also where the buttons
  // switched off for the draw come back.
  ChooseMode(m_bFreeAfterDraw);
}

bool CGameUI_Dialog_Gashapon::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return false;
  const int key = event->GetKeyCode();
  // The key obeys the same state as its button: outside free mode it falls through to the draw
  // keys and then to the base dialog.
  if ((key == kFreeKey || key == kFreeKeyAlt) && IsControlUsable(m_pFreeButton)) {
    PlayUISound(kGashaponClick);
    DrawFree();
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    if (key != kGashaponDrawKeys[i] || !IsControlUsable(m_apDrawButtons[i])) continue;
    PlayUISound(kGashaponClick);
    // The key path does not go through the button handlers, so it sets the count itself before
    // TryDraw() prices it.
    s_nDrawCount = kGashaponDrawCounts[i];
    TryDraw();
    return true;
  }
  return CGameUI_Dialog_normalDialog::OnKeyDown(event);
}

// The boxes opened here just inform; whichever way they are closed, the dialog's state stays as it
// is.
void CGameUI_Dialog_Gashapon::OnMsgBoxResult(CGameUI_messagebox*, int, int, int) {}
