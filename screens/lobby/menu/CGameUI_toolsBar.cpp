/*
 * Lays out up to four picture buttons from one table and turns taps, controller keys and guide
 * steps into pushed screens. The mask is trimmed and the buttons are built once during init;
 * afterwards draw polls the gift, capsule and quest state and starts or stops a pulse action on
 * the matching button. That running action is itself the record of whether something waits, so the
 * code asks the button instead of keeping a flag. Three of the handlers first offer a step to the
 * new-player guide, and when it accepts, pushing the screen is left to OnFreshGuide.
 */
#include "screens/lobby/menu/CGameUI_toolsBar.h"

#include <string>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/input/UIKeyInput.h"
#include "cocos2d/actions/CCAction.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/event/CGameHttp_Gashapon_Query.h"
#include "screens/framework/base/CToolsBarDelegate.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/bridge/INewsGiftTabs.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/CNetworkStatusCache.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using namespace cocos2d;
using cocos2d::extension::CCControl;
using cocos2d::extension::CCControlEvent;
using cocos2d::extension::CCNotificationCenter;

namespace {

// Sizes before scaling: BuildButtons multiplies them by the UI scale, and the width and height by
// an aspect factor as well.
constexpr float kToolButtonWidth = 90.0f;
constexpr float kToolButtonHeight = 70.0f;
constexpr float kToolKeyHintSize = 32.0f;
constexpr float kToolScreenFade = 0.5f;
// The guide's steps the buttons hand over to.
constexpr int kToolQuestGuideStep = 1001;
constexpr int kToolLuckyHouseGuideStep = 2001;
constexpr int kToolGashaponGuideStep = 3001;

// The tag serves as mask bit and child tag, so one entry links the mask, the built button, its key
// and its handler. The member pointer lets touch and OnKeyDown reach the same code.
struct SToolButton {
  int tag;
  const char* normal;
  const char* pressed;
  const char* captionKey;
  int keyCode;
  int hintTag;
  void (CGameUI_toolsBar::*action)(CCObject*, CCControlEvent);
};

// Table order is screen order from the right edge leftwards, so moving a row here moves its
// button.
const SToolButton kToolButtons[4] = {
    {CGameUI_toolsBar::kQuestButton, "GameUI_components_massion_0.png", "GameUI_components_massion_1.png",
     "GAME_UI_NORMAL_QUEST", 9011, CGameUI_toolsBar::kQuestHintTag, &CGameUI_toolsBar::OnQuestButton},
    {CGameUI_toolsBar::kOnlineGiftButton, "GameUI_components_online_gift_0.png",
     "GameUI_components_online_gift_1.png", "GAME_UI_NORMAL_ONLINE_GIFT_READY", 9010,
     CGameUI_toolsBar::kOnlineGiftHintTag, &CGameUI_toolsBar::OnOnlineGiftButton},
    {CGameUI_toolsBar::kGashaponButton, "GameUI_components_gashapon_0.png", "GameUI_components_gashapon_1.png",
     "GAME_UI_MAINMENU_BTN_GASHAPON", 9021, CGameUI_toolsBar::kGashaponHintTag,
     &CGameUI_toolsBar::OnGashaponButton},
    {CGameUI_toolsBar::kLuckyHouseButton, "GameUI_components_luck_0.png", "GameUI_components_luck_1.png",
     "GAME_UI_GLOBAL_LAB_LOTTERY", 9020, CGameUI_toolsBar::kLuckyHouseHintTag,
     &CGameUI_toolsBar::OnLuckyHouseButton},
};

const char* const kToolFreeCaptionKey = "GAME_UI_MAINMENU_BTN_FREE";

// Null means the key belongs to no button, which OnKeyDown reports as unhandled.
const SToolButton* ToolButtonForKey(int keyCode) {
  for (const SToolButton& button : kToolButtons) {
    if (button.keyCode == keyCode) return &button;
  }
  return nullptr;
}

GameUI_freshGuide* ToolGuide() { return GameUI_freshGuide::GetSharedInstance(); }

// The meaning of the value depends on the screen: the news screen gets its tab here, the quest
// screen gets -1.
bool PushToolScreen(const char* name, int value) {
  SScreenArgs args;
  args.values[0] = value;
  return PushScreen(name, args, kToolScreenFade);
}

// The anchor is the middle of the text's top edge, so the text hangs down from the given point.
// The result may be null, which callers have to check.
CCLabelTTF* AddToolCaption(CCNode* button, const std::string& text, const CCPoint& at, int z) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(0));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(CCPoint(0.5f, 1));
  label->setPosition(at);
  button->addChild(label, z);
  return label;
}

// Picture buttons have a SetEnabled of their own, distinct from the control's setEnabled, so the
// type is tested first.
void SetToolControlEnabled(CCControl* control, bool enabled) {
  if (auto* picture = dynamic_cast<CPictureButton*>(control)) {
    picture->SetEnabled(enabled);
  } else {
    control->setEnabled(enabled);
  }
}

}  // namespace

CGameUI_toolsBar::CGameUI_toolsBar(const CCSize& barSize, int buttonMask)
    : m_tBarSize(barSize), m_nButtonMask(buttonMask) {}

// onExit normally unregisters already; this covers a bar destroyed while still observing, since
// the notification center does not retain its observers and would call a dead object.
CGameUI_toolsBar::~CGameUI_toolsBar() {
  if (m_bObserving) CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kGashaponQueryEvent);
}

CGameUI_toolsBar* CGameUI_toolsBar::create(const CCSize& barSize, int buttonMask) {
  auto* bar = new CGameUI_toolsBar(barSize, buttonMask);
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

CMenuToolsBar* CGameUI_toolsBar::CreateForMenu(const CCSize& barSize, int buttonMask) {
  return create(barSize, buttonMask);
}

bool CGameUI_toolsBar::init() {
  if (!CCLayer::init()) return false;
  setContentSize(m_tBarSize);
  // The order matters: BuildButtons reads the mask that ChooseButtons has just trimmed.
  ChooseButtons();
  BuildButtons();
  // Starting the clock here puts the first online-gift check one interval after the build.
  m_fLastGiftCheck = GetGameTime();
  return true;
}

// Only clears bits, so a button the caller left out is never added. With mask -1, minor version 7,
// guide step 1500 and both server switches on, the gift bit goes (7 <= 7) and the capsule bit goes
// (1500 < 2003), leaving quests and lucky house.
void CGameUI_toolsBar::ChooseButtons() {
  const int minor = GetAppMinorVersion();
  const int step = ToolGuide()->GetGuideStep();
  if (minor <= 7) m_nButtonMask &= ~kOnlineGiftButton;
  if (minor <= 6 || step <= 33) m_nButtonMask &= ~kQuestButton;
  if (step < 1008 || g_RecordServerConfig.m_nLuckyHouseOpen == 0) m_nButtonMask &= ~kLuckyHouseButton;
  if (step < 2003 || g_RecordServerConfig.m_nCapsuleToyOpen == 0) m_nButtonMask &= ~kGashaponButton;
}

// Places buttons from the right edge, moving x only after one was really added, so skipped entries
// leave no gap. With scale 1 and a bar 960 wide at aspect 1.6, the right edges fall at 960, 870,
// 780 and 690. At aspect 1.33 a button is 72 wide but the step is 62, so neighbours overlap by 10.
void CGameUI_toolsBar::BuildButtons() {
  const float s = GetUIScale();
  const float aspect = GetWinAspectRatio();
  float w = kToolButtonWidth * s;
  float h = kToolButtonHeight * s;
  float stepLeft = w;  // side by side from 1.6 up
  float top = m_tBarSize.height;
  if (aspect < 1.4f) {
    w *= 0.8f;
    h *= 0.8f;
    stepLeft = w - 10 * s;
  } else if (aspect < 1.6f) {
    w *= 1.2f;
    h *= 1.2f;
    stepLeft = w - 4 * s;
    top += 5 * s;
  }
  IUIKit* kit = GetUIKit();
  float x = m_tBarSize.width;
  for (const SToolButton& entry : kToolButtons) {
    if ((m_nButtonMask & entry.tag) == 0) continue;
    GameUI_imgBtn* button = GameUI_imgBtn::create(
        entry.normal, entry.pressed, this, static_cast<extension::SEL_CCControlHandler>(entry.action), CCSize(w, h));
    if (button == nullptr) continue;
    // Anchored at its top right corner, so x and top are that corner's position.
    button->setAnchorPoint(CCPoint(1, 1));
    button->setPosition(CCPoint(x, top));
    addChild(button, kButtonZOrder, entry.tag);
    x -= stepLeft;

    const std::string caption = GetUITextByKey(entry.captionKey);
    CCLabelTTF* label = AddToolCaption(button, caption, CCPoint(w / 2, 8 * s), 10);
    if (label != nullptr) label->setTag(kCaptionTag);
    // The shadow is the same text in black, shifted right and down, with z 9 to stay beneath the
    // caption's 10.
    CCLabelTTF* shadow = AddToolCaption(button, caption, CCPoint(w / 2 + 2 * s, 7 * s), 9);
    if (shadow != nullptr) shadow->setColor(ccc3(0, 0, 0));
    if (kit != nullptr) {
      CCNode* hint = kit->CreateGamepadKeyIcon(entry.keyCode, button, CCPoint(w / 2, h + 4 * s), CCPoint(0.5f, 1),
                                               CCSize(kToolKeyHintSize * s, kToolKeyHintSize * s), 0, nullptr);
      if (hint != nullptr) {
        hint->setTag(entry.hintTag);
        // Hints start hidden; UpdateKeyHints shows them once a gamepad is connected.
        hint->setVisible(false);
      }
    }
    if (entry.tag == kGashaponButton) {
      // Plain pointers without a retain: the labels belong to the button, so they are valid only
      // while it keeps them.
      m_pGashaponLabel = label;
      m_pGashaponShadow = shadow;
      // Works only after addChild above, because the pulse is looked up through the button's tag.
      UpdateGashaponLabel(CGameHttp_Gashapon_Query::GetSharedInstance()->IsFreeAvailable());
    }
  }
}

// The cast yields null both for a missing child and for one that is not a control.
CCControl* CGameUI_toolsBar::GetButton(int tag) { return dynamic_cast<CCControl*>(getChildByTag(tag)); }

void CGameUI_toolsBar::SetEnabled(bool enabled) {
  CCArray* children = getChildren();
  // The child array can be null when no button was built.
  for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
    if (auto* control = dynamic_cast<CCControl*>(children->objectAtIndex(i))) SetToolControlEnabled(control, enabled);
  }
}

bool CGameUI_toolsBar::IsButtonPulsing(int tag) {
  CCControl* button = GetButton(tag);
  return button != nullptr && button->getActionByTag(kPulseActionTag) != nullptr;
}

// Safe to repeat: a pulse already running is left alone, so periodic calls neither restart nor
// stack it. The tag must be set on the action, or neither the stop nor the pulsing test would find
// it.
void CGameUI_toolsBar::SetButtonPulse(int tag, bool on) {
  CCControl* button = GetButton(tag);
  if (button == nullptr) return;
  if (!on) {
    button->stopActionByTag(kPulseActionTag);
    return;
  }
  if (button->getActionByTag(kPulseActionTag) != nullptr) return;
  if (CCAction* pulse = PulseActionLarge()) {
    pulse->setTag(kPulseActionTag);
    button->runAction(pulse);
  }
}

// Asks the server for the capsule state once the screen is fully shown. Offline, it neither
// registers nor sends. The observer and the notification name are set before Send so that the
// reply finds a listener.
void CGameUI_toolsBar::onEnterTransitionDidFinish() {
  CCLayer::onEnterTransitionDidFinish();
  if (!CNetworkStatusCache::IsReachable()) return;
  if (!m_bObserving) {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameUI_toolsBar::OnGashaponQuery), kGashaponQueryEvent, nullptr);
    m_bObserving = true;
  }
  CGameHttp_Gashapon_Query* query = CGameHttp_Gashapon_Query::GetSharedInstance();
  query->SetSuccessNotification(kGashaponQueryEvent);
  query->Send();
}

void CGameUI_toolsBar::onExit() {
  if (m_bObserving) CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kGashaponQueryEvent);
  // Clearing the flag lets the bar register again if it is entered a second time.
  m_bObserving = false;
  CCLayer::onExit();
}

// The button handlers hand this bar to the guide as its delegate, so the guide has to drop the
// pointer when the scene goes.
void CGameUI_toolsBar::OnSceneExit() { ToolGuide()->ForgetDelegate(this); }

void CGameUI_toolsBar::OnGashaponQuery(CCObject*) {
  UpdateGashaponLabel(CGameHttp_Gashapon_Query::GetSharedInstance()->IsFreeAvailable());
}

// Compares the wanted state with the pulse, which makes the call from draw cheap. When a free draw
// appears, free is true and the pulse is off, so both texts change and the pulse starts; on the
// next frame the two agree and it returns at once.
void CGameUI_toolsBar::UpdateGashaponLabel(bool free) {
  if (m_pGashaponLabel == nullptr || m_pGashaponShadow == nullptr) return;
  if (free == IsButtonPulsing(kGashaponButton)) return;
  const std::string caption = GetUITextByKey(free ? kToolFreeCaptionKey : "GAME_UI_MAINMENU_BTN_GASHAPON");
  m_pGashaponLabel->setString(caption.c_str());
  m_pGashaponShadow->setString(caption.c_str());
  SetButtonPulse(kGashaponButton, free);
}

void CGameUI_toolsBar::UpdateOnlineGiftState() {
  if (GetButton(kOnlineGiftButton) == nullptr) return;
  INewsGiftTabs* tabs = GetNewsGiftTabs();
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  // Every test is a reward waiting; the first that holds picks the tab.
  int tab = kDefaultNewsTab;
  bool waiting = true;
  // Order is priority: with an online gift and a sign-in gift both waiting, tab 6 wins over 2.
  if (tabs != nullptr && tabs->IsOnlineGiftWaiting()) {
    tab = 6;
  } else if (tabs != nullptr && tabs->IsSignInGiftWaiting()) {
    tab = 2;
  } else if (tabs != nullptr && tabs->IsVipGiftWaiting()) {
    // The same tab as when nothing waits, but here waiting stays true and the button pulses.
    tab = kDefaultNewsTab;
  } else if (!IsUpdatedInstall() && mine != nullptr &&
             mine->m_Role.m_anDaily[SWebSaveRoleInfo::kLevelDownGiftState] == 0) {
    tab = 1;
  } else {
    waiting = false;
  }
  SetButtonPulse(kOnlineGiftButton, waiting);
  // Read by OnOnlineGiftButton on a tap, so the tab can lag the real state by about one check
  // interval.
  m_nNewsTab = tab;
}

// Stops at the first finished quest in either list. Without player data the answer is false, so
// the button does not pulse.
bool CGameUI_toolsBar::HasFinishedQuest() {
  CWebSaveSystem* store = GetWebSaveSystem();
  const SWebSavePlayerData* mine = store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
  if (mine == nullptr) return false;
  for (const auto* list : {&mine->m_Quests.m_Main, &mine->m_Quests.m_Daily}) {
    for (const auto& quest : *list) {
      if (quest.second.IsFinished()) return true;
    }
  }
  return false;
}

// Serves as the bar's per-frame tick. The gift check is limited by game time, while the capsule
// and quest checks run on each draw and act only on a change.
void CGameUI_toolsBar::draw() {
  CCLayer::draw();
  const float now = GetGameTime();
  if ((m_nButtonMask & kOnlineGiftButton) != 0 && now - m_fLastGiftCheck >= kGiftCheckSeconds) {
    m_fLastGiftCheck = now;
    UpdateOnlineGiftState();
  }
  if ((m_nButtonMask & kGashaponButton) != 0) {
    UpdateGashaponLabel(CGameHttp_Gashapon_Query::GetSharedInstance()->IsFreeAvailable());
  }
  if ((m_nButtonMask & kQuestButton) != 0) {
    const bool finished = HasFinishedQuest();
    if (finished != IsButtonPulsing(kQuestButton)) SetButtonPulse(kQuestButton, finished);
  }
  if (IsGamepadConnected() == 1) UpdateKeyHints();
}

// Acts only when visibility has to flip, so the hint's pulse starts once on showing and is stopped
// on hiding. Buttons that were not built are skipped.
void CGameUI_toolsBar::UpdateKeyHints() {
  const bool held = IsGamepadKeyPressed(9040) != 0 || IsGamepadKeyPressed(9050) != 0 ||
                    IsGamepadKeyPressed(9042) != 0 || IsGamepadKeyPressed(9052) != 0;
  for (const SToolButton& entry : kToolButtons) {
    CCControl* button = GetButton(entry.tag);
    CCNode* hint = button != nullptr ? button->getChildByTag(entry.hintTag) : nullptr;
    if (hint == nullptr) continue;
    if (held && hint->isVisible()) {
      hint->setVisible(false);
      hint->stopAllActions();
    } else if (!held && !hint->isVisible()) {
      hint->setVisible(true);
      if (CCAction* pulse = PulseActionLarge()) hint->runAction(pulse);
    }
  }
}

void CGameUI_toolsBar::TellDelegate(int tag) {
  if (m_pDelegate != nullptr) m_pDelegate->OnToolsBarEvent(tag);
}

// When the guide accepts the step, the screen is not pushed here. The delegate is told in either
// case, even if the version is too low for the quest screen.
void CGameUI_toolsBar::OnQuestButton(CCObject*, CCControlEvent) {
  if (!ToolGuide()->CheckGuideStep(kToolQuestGuideStep, this) && GetAppMinorVersion() > 6) {
    PushToolScreen(kScreenQuestMain, -1);
  }
  TellDelegate(kQuestButton);
}

void CGameUI_toolsBar::OnOnlineGiftButton(CCObject*, CCControlEvent) {
  if ((m_nButtonMask & kOnlineGiftButton) == 0) return;
  // Unlike in the other handlers, the delegate hears of the tap before the screen is pushed, and
  // no guide step is involved.
  TellDelegate(kOnlineGiftButton);
  PushToolScreen(kScreenNews, m_nNewsTab);
}

void CGameUI_toolsBar::OnGashaponButton(CCObject*, CCControlEvent) {
  if (!ToolGuide()->CheckGuideStep(kToolGashaponGuideStep, this)) PushToolScreen(kScreenGashapon, 0);
  TellDelegate(kGashaponButton);
}

void CGameUI_toolsBar::OnLuckyHouseButton(CCObject*, CCControlEvent) {
  if (!ToolGuide()->CheckGuideStep(kToolLuckyHouseGuideStep, this)) PushToolScreen(kScreenLuckyHouse, 0);
  TellDelegate(kLuckyHouseButton);
}

// Finishes a tap the guide had accepted. The step is advanced before the push, so a tool bar built
// afterwards chooses its buttons by the new value: after 2002 the lucky house passes its limit of
// 1008, while the capsule machine still needs 2003.
void CGameUI_toolsBar::OnFreshGuide(int step) {
  GameUI_freshGuide* guide = ToolGuide();
  switch (step) {
    case kToolQuestGuideStep:
      guide->SetGuideStep(1002);
      if (GetAppMinorVersion() >= 7) PushToolScreen(kScreenQuestMain, -1);
      break;
    case kToolGashaponGuideStep:
      guide->SetGuideStep(4000);
      guide->SendGuideStep(4000);
      PushToolScreen(kScreenGashapon, 0);
      break;
    case kToolLuckyHouseGuideStep:
      guide->SetGuideStep(2002);
      PushToolScreen(kScreenLuckyHouse, 0);
      break;
    default:
      break;
  }
}

void CGameUI_toolsBar::OnMsgBoxResult(CGameUI_messagebox*, int, int, int) {}

// Returns true only when a button was pressed; an open box, toast or offer, or a disabled or
// hidden button, leaves the key unhandled.
bool CGameUI_toolsBar::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr || IsMessageBoxOpen() || IsToastOpen() || IsPromoteOfferShown()) return false;
  const SToolButton* entry = ToolButtonForKey(event->GetKeyCode());
  CCControl* button = entry != nullptr ? GetButton(entry->tag) : nullptr;
  if (button == nullptr || !button->isEnabled() || !button->isVisible()) return false;
  // The handler is called directly below, not through the control's touch events, so the click is
  // played here.
  PlayUISound("ui_click.ogg");
  (this->*(entry->action))(button, extension::CCControlEventTouchUpInside);
  return true;
}
