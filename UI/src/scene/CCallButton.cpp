/*
 * Shows one support of the local player as a button and turns a press into a call or a purchase.
 * Setup builds the children once, most of them hidden; Refresh then reads the support manager,
 * picks a state, and SetState shows the children that belong to it. The press handlers act on that
 * stored state, so what a press does follows what was last shown. A strike purchase answers
 * through the buyer's delegate calls, while a UAV purchase shows up as a higher count in a later
 * Refresh. Most paths end by closing the dialog.
 */
#include "UI/src/scene/CCallButton.h"

#include <cstdio>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "UI/src/scene/SupportUnitPurchase.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_progress.h"

using namespace cocos2d;

namespace {

// What one support looks like: its icon file, the gamepad key drawn on the cell, and the label
// sent with the analytics event when it is called.
struct SSupportLook {
  const char* icon;
  int key;
  const char* label;
};

// Indexed by strike type, so the order of the rows is part of the data. The last row doubles as
// the fallback of LookOf.
const SSupportLook kComboLooks[4] = {
    {"GameUI_icon_cs_SatelliteScan.png", 9002, "SatelliteScan"},
    {"GameUI_icon_cs_KineticStrike.png", 9004, "KineticStrike"},
    {"GameUI_icon_cs_AirStrike.png", 9006, "AirStrike"},
    {"GameUI_icon_cs_CarpetBombing.png", 9000, "CarpetBombing"},
};
const SSupportLook kUAVLooks[4] = {
    {"GameUI_icon_UAVlt_UBLV.png", 9021, "UBLV"},
    {"GameUI_icon_UAVlt_Minigun.png", 9011, "Minigun"},
    {"GameUI_icon_UAVlt_UCLV.png", 9010, "UCLV"},
    {"GameUI_icon_UAVlt_UCAV.png", 9020, "UCAV"},
};

constexpr const char* kErrorSound = "ui_error.ogg";
constexpr float kToastSeconds = 4.0f;

// Keeps the index inside the tables for any type. A UAV type outside 0 to 3 gets row 0, and a
// strike type outside 0 to 2 gets row 3: strike type 7 looks like CarpetBombing, UAV type 7 like
// UBLV.
const SSupportLook& LookOf(uint8_t kind, int32_t type) {
  if (kind == CCallButton::kUAV) return kUAVLooks[type >= 0 && type < 4 ? type : 0];
  // Any other strike type looks like carpet bombing.
  return kComboLooks[type >= 0 && type < 3 ? type : 3];
}

// Null both without a save system and when the save system has no record to give, so callers need
// a single check.
SWebSavePlayerData* MyRecord() {
  CWebSaveSystem* store = GetWebSaveSystem();
  return store != nullptr ? store->GetMyOnlinePlayerDataPtr() : nullptr;
}

// Reporting is optional: without a reporting neighbour the event is dropped and the battle goes
// on.
void LogEvent(const char* event, const char* label) {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent(event, label);
}

std::string TextOfId(int32_t id) {
  char text[512];
  GetUIText(text, sizeof text, id, 0);
  return text;
}

// Returns null when the label cannot be made, and then nothing is added to the parent. The callers
// keep the result in members, which is why later uses test for null or go through Show and
// SetText.
CCLabelTTF* AddLabel(CCNode* parent, const char* text, int font, float size, const CCPoint& anchor,
                     const CCPoint& position, int z) {
  CCLabelTTF* label = CCLabelTTF::create(text, GetUIFontName(font), size);
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  parent->addChild(label, z);
  return label;
}

CCSprite* AddPicture(CCNode* parent, const char* kind, const char* name, const CCSize& size, const CCPoint& anchor,
                     const CCPoint& position, int z) {
  CCSprite* picture = CreateUIPicture(kind, name);
  if (picture == nullptr) return nullptr;
  ScaleNodeToSize(picture, size);
  picture->setAnchorPoint(anchor);
  picture->setPosition(position);
  parent->addChild(picture, z);
  return picture;
}

// The range is 0 to 100, so callers multiply their ratios by 100 before setting a value. A bar
// starts empty and hidden until Refresh has something to show on it.
GameUI_progress* AddBar(CCNode* parent, const char* background, const char* fill, const CCSize& size,
                        const CCPoint& position, int z) {
  GameUI_progress* bar = GameUI_progress::create(CreateUIPicture("components", background),
                                                 CreateUIPicture("components", fill), size);
  if (bar == nullptr) return nullptr;
  bar->setMaximumValue(100);
  bar->setValue(0);
  bar->setAnchorPoint(CCPoint(0.5f, 0));
  bar->setPosition(position);
  bar->setVisible(false);
  parent->addChild(bar, z);
  return bar;
}

void Show(CCNode* node, bool on) {
  if (node != nullptr) node->setVisible(on);
}

void SetText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

}  // namespace

CMilitarySupportMng* GetLocalSupportMng() { return CMilitarySupportSystem::GetInstance()->GetLocalPlayerMng(); }

// The new button still holds its creation reference here; Setup is what hands it to the
// autorelease pool. Every create therefore needs one Setup, and a second Setup would release the
// button once too often.
CCallButton* CCallButton::create() { return new CCallButton(); }

// Repeats the call of onExit for a button that is destroyed without leaving a scene, because the
// buyer may have been given this object as its delegate.
CCallButton::~CCallButton() {
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
}

// The index is the one Setup uses for its price arrays. Besides an index out of range, the result
// is also null before Setup or when the label could not be made.
CCLabelTTF* CCallButton::GetPriceLabel(int currency) const {
  return currency >= 0 && currency < 3 ? m_pPrices[currency] : nullptr;
}

void CCallButton::Setup(bool gamepad, const SMSvrInfo& info, int32_t mode, const CCSize& size, float x, float y,
                        CCNode* parent, uint8_t kind, int32_t type, PressHandler handler) {
  m_nGameMode = mode;
  m_nKind = kind;
  m_nType = type;
  m_Info = info;
  m_nState = kReady;
  CCLayer::init();
  // From here the pool holds the creation reference, so the button outlives the current frame only
  // if the parent added at the end, or another owner, retains it.
  autorelease();
  setContentSize(size);
  const float s = GetUIScale();
  const float W = size.width;
  const float H = size.height;
  const SSupportLook& look = LookOf(kind, type);

  // The handler is cast to the control's general signature and called on this object, so it has to
  // be a member of CCallButton, which the PressHandler type ensures.
  m_pButton = GameUI_imgBtn::create("GameUI_components_millitarysupport_0.png",
                                    "GameUI_components_millitarysupport_1.png", this,
                                    static_cast<extension::SEL_CCControlHandler>(handler), size);
  if (m_pButton != nullptr) {
    m_pButton->setAnchorPoint(CCPoint(0, 0));
    m_pButton->setPosition(CCPoint(0, 0));
    addChild(m_pButton, 1);
  }
  AddPicture(this, "icon", look.icon, CCSize(128 * s, 128 * s), CCPoint(0, 1), CCPoint(0, H), 2);
  if (gamepad) {
    if (IUIKit* kit = GetUIKit()) {
      if (CCNode* key = kit->CreateGamepadKeyIcon(look.key, this, CCPoint(W / 2, H / 2), CCPoint(0.5f, 0.5f),
                                                  CCSize(64 * s, 64 * s), 0, nullptr)) {
        key->runAction(PulseActionLarge());
      }
    }
  }

  // Name and description of the support's merchandise row.
  const int32_t merchandise = kind == kUAV ? GetSupportLevelValue(type, 1) : GetComboStrikeMerchId(type);
  // Stay -1 if no row supplies them, and are then passed on as text ids like any other value.
  int32_t nameId = -1;
  int32_t descriptionId = -1;
  CGameSystem* game = GameSystem();
  GetMerchandiseColumns2And3(game != nullptr ? game->GetTableMng() : nullptr, &nameId, &descriptionId, merchandise);
  const float big = GetUIFontSize(3);
  const float small = 0.8f * GetUIFontSize(1);
  m_pName = AddLabel(this, TextOfId(nameId).c_str(), 3, big, CCPoint(0, 0), CCPoint(10 * s, H - 148 * s), 3);
  const CCSize box(W - 20 * s, H - 156 * s);
  m_pDescription = CCLabelTTF::create(TextOfId(descriptionId).c_str(), box, kCCTextAlignmentLeft,
                                      kCCVerticalTextAlignmentTop, GetUIFontName(1), small);
  if (m_pDescription != nullptr) {
    m_pDescription->setAnchorPoint(CCPoint(0, 1));
    m_pDescription->setPosition(CCPoint(10 * s, H - 152 * s));
    addChild(m_pDescription, 3);
    // The description and the auto-call texts share one area, so they take turns: the description
    // stays for 1.6 seconds, fades for 0.8, and after 2.4 seconds in total the callback brings in
    // the label and the switch.
    m_pDescription->runAction(CCSequence::create(
        CCDelayTime::create(1.6f), CCFadeOut::create(0.8f),
        CCCallFunc::create(this, static_cast<SEL_CallFunc>(&CCallButton::ShowAutoCallSwitch)), nullptr));
  }

  m_pAutoLabel = CCLabelTTF::create(GetUITextByKey("GAME_UI_MILLITARY_LAB_AUTOCALL").c_str(), box,
                                    kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, GetUIFontName(1), small);
  if (m_pAutoLabel != nullptr) {
    m_pAutoLabel->setAnchorPoint(CCPoint(0, 1));
    m_pAutoLabel->setPosition(CCPoint(10 * s, H - 168 * s));
    m_pAutoLabel->setVisible(false);
    addChild(m_pAutoLabel, 9);
  }
  // Has to come before the check box is created below, which takes its first position from
  // m_bAutoCall. Without a manager the switch starts in the off position.
  if (CMilitarySupportMng* mng = GetLocalSupportMng()) {
    m_bAutoCall = (kind == kUAV ? mng->GetUAVAutoUse(type) : mng->GetComboAutoUse(type)) ? 1 : 0;
  }

  m_pTimes = AddLabel(this, "x", 3, big, CCPoint(0, 0), CCPoint(144 * s, H - 74 * s), 3);
  m_pCount = AddLabel(this, "0", 3, big, CCPoint(0, 0), CCPoint(162 * s, H - 74 * s), 3);
  if (m_pCount != nullptr) m_pCount->setColor(ccc3(255, 0, 0));

  // Prices before any discount: credits, coins, pops.
  const int32_t prices[3] = {m_Info.m_nPointPrice, m_Info.m_nGoldPrice, m_Info.m_nPopPrice};
  const ccColor3B colours[3] = {ccc3(255, 255, 100), ccc3(95, 200, 0), ccc3(250, 150, 50)};
  const char* icons[3] = {"GameUI_icon_credit.png", "GameUI_icon_coin.png", "GameUI_icon_pop.png"};
  for (int i = 0; i < 3; ++i) {
    // Credits and coins may share a row because SetState does not show them together: a strike
    // shows credits alone, a UAV shows coins with pops on the row 46 units below. The count sits
    // on the upper row too, and is hidden while prices are shown.
    const float row = i == 2 ? H - 120 * s : H - 74 * s;
    char text[16];
    std::snprintf(text, sizeof text, "%d", prices[i]);
    m_pPrices[i] = AddLabel(this, text, 3, big, CCPoint(1, 0), CCPoint(142 * s, row), 3);
    if (m_pPrices[i] != nullptr) {
      m_pPrices[i]->setColor(colours[i]);
      m_pPrices[i]->setVisible(false);
    }
    m_pPriceIcons[i] = AddPicture(this, "icon", icons[i], CCSize(44 * s, 44 * s), CCPoint(0.5f, 0),
                                  CCPoint(W - 42 * s, row), 3);
    Show(m_pPriceIcons[i], false);
  }

  m_pProductionBar = AddBar(this, "GameUI_components_making_progress_bg.png",
                            "GameUI_components_making_progress_fs.png", CCSize(120 * s, 20 * s),
                            CCPoint(W / 2, 80 * s), 4);
  // Shown and hidden with the production bar; what it should count is open.
  m_pProduction = AddLabel(this, "0", 1, GetUIFontSize(1), CCPoint(0.5f, 1), CCPoint(144 * s, 156 * s), 5);
  Show(m_pProduction, false);
  // The z-orders matter from here on. At 20 the mask covers the picture, icon, texts and prices,
  // while the status text at 25, the cool-down bar at 30 and the switch at 35 stay above it and
  // readable.
  m_pGradeMask = AddPicture(this, "components", "GameUI_components_millitarysupport_grade.png", size, CCPoint(0, 0),
                            CCPoint(0, 0), 20);
  Show(m_pGradeMask, false);
  m_pStatus = AddLabel(this, " ", 3, big, CCPoint(0.5f, 1), CCPoint(W / 2, 80 * s), 25);
  if (m_pStatus != nullptr) {
    m_pStatus->setColor(ccc3(255, 0, 0));
    m_pStatus->setVisible(false);
  }
  m_pCooldownBar = AddBar(this, "GameUI_components_cooldown_progress_bg.png",
                          "GameUI_components_cooldown_progress_fs.png", CCSize(206 * s, 13 * s), CCPoint(W / 2, 4 * s),
                          30);
  m_pAutoSwitch = CGameUI_CheckBox::create("GameUI_components_switch_on.png", "GameUI_components_switch_off.png", this,
                                           kAutoCallSwitchId, CCSize(80 * s, 40 * s), "components", m_bAutoCall != 0);
  if (m_pAutoSwitch != nullptr) {
    m_pAutoSwitch->setAnchorPoint(CCPoint(0, 0));
    m_pAutoSwitch->setPosition(CCPoint(W - 90 * s, H - 208 * s));
    m_pAutoSwitch->setVisible(false);
    addChild(m_pAutoSwitch, 35);
  }

  setAnchorPoint(CCPoint(0, 0));
  setPosition(CCPoint(x, y));
  // The parent's reference keeps the button alive after the pool lets go; with a null parent the
  // caller would have to retain it.
  if (parent != nullptr) parent->addChild(this, 10);
}

// Runs as the end of the description's fade. The label's opacity is set to 0 first, since it would
// otherwise be drawn at full strength before the first step of the fade-in.
void CCallButton::ShowAutoCallSwitch() {
  if (m_pAutoLabel != nullptr) {
    m_pAutoLabel->setVisible(true);
    m_pAutoLabel->setOpacity(0);
    m_pAutoLabel->runAction(CCFadeIn::create(0.8f));
  }
  if (m_pAutoSwitch != nullptr) {
    m_pAutoSwitch->setVisible(true);
    m_pAutoSwitch->runAction(CCFadeIn::create(0.8f));
  }
}

// Runs on each Refresh, so the text is rebuilt only when the number changes. The remembered count
// starts at -1, which lets a first count of 0 through as a change.
void CCallButton::ShowCount(int32_t count) {
  if (count == m_ShownCount.Get()) return;
  m_ShownCount.Set(count);
  char text[16];
  std::snprintf(text, sizeof text, "%d", count);
  SetText(m_pCount, text);
}

// Fills the status text and the bar, but leaves showing the text to SetState. With 2.6 seconds
// left and a ratio of 0.4 the text says 3 and the bar stands at 40.
void CCallButton::ShowCooldown(float seconds, float ratio) {
  SetText(m_pStatus, FormatUIText("GAME_UI_MILITARY_SUPPORT_LAB_COOLDOWN", CooldownSeconds(seconds)));
  if (m_pCooldownBar != nullptr) {
    m_pCooldownBar->setVisible(true);
    m_pCooldownBar->setValue(ratio * 100.0f);
  }
}

// Used when no unit is held. Falling back to kReady means that a press finds nothing to buy, and
// the press handlers log the empty state.
int32_t CCallButton::BuyStateOrReady() const { return HasMerchandise() ? kBuy : kReady; }

// The order of the tests decides which state wins. For a UAV a missing licence comes before an
// empty stock, and an empty stock before the cool-down; for a strike the cool-down comes first, so
// one that is cooling cannot be bought yet. Without a manager the state is kReady and the texts
// stay as they were.
void CCallButton::Refresh() {
  CMilitarySupportMng* mng = GetLocalSupportMng();
  int32_t state = kReady;
  if (mng != nullptr && m_nKind == kUAV) {
    const int32_t t = m_nType;
    m_nShownLicence = mng->GetUAVLicenceLevel(t);
    const int32_t count = mng->GetUAVCount(t);
    ShowCount(count);
    if (m_nShownLicence < 1) {
      SetText(m_pStatus, GetUITextByKey("GAME_UI_MILITARY_SUPPORT_LAB_NO_LICENCE"));
      state = kNoLicence;
    } else if (count < 1) {
      // The two kinds read their ratio in opposite directions: a UAV is ready when it is close to
      // 0, a strike when it is close to 1. The small margins keep a float that just misses the end
      // value from holding the button in its cooling state.
      state = BuyStateOrReady();
    } else if (mng->GetUAVCooldownRatio(t) < 0.0001f) {
      Show(m_pCooldownBar, false);
    } else {
      ShowCooldown(mng->GetUAVCooldown(t), mng->GetUAVCooldownRatio(t));
      state = kCooling;
    }
    // Independent of the state above: units can be under construction while the button is ready,
    // cooling or offering a purchase. A progress of 0.25 puts the bar at 25.
    const bool building = mng->GetUAVBuildingCount(t) >= 1;
    Show(m_pProductionBar, building);
    Show(m_pProduction, building);
    if (building && m_pProductionBar != nullptr) m_pProductionBar->setValue(mng->GetUAVBuildProgress(t) * 100.0f);
  } else if (mng != nullptr) {
    const int32_t t = m_nType;
    // An unknown strike type counts as none held instead of being looked up.
    const int32_t count = CMilitarySupportMng::IsType(t) ? mng->GetComboCount(t) : 0;
    ShowCount(count);
    if (mng->GetComboCooldownRatio(t) < 0.999f) {
      ShowCooldown(mng->GetComboCooldown(t), mng->GetComboCooldownRatio(t));
      state = kCooling;
    } else {
      Show(m_pCooldownBar, false);
      state = count < 1 ? BuyStateOrReady() : kReady;
    }
  }
  SetState(state);
}

// Works from the state and kind alone, so it can be called without Refresh, as OnBuyDone does. The
// status text is not written here: whoever sets kCooling or kNoLicence has to fill it first. In
// kNoLicence neither count nor price is shown.
void CCallButton::SetState(int32_t state) {
  m_nState = state;
  if (!isVisible()) setVisible(true);
  const bool masked = state == kCooling || state == kNoLicence;
  Show(m_pGradeMask, masked);
  Show(m_pStatus, masked);
  const bool counted = state == kReady || state == kCooling;
  Show(m_pTimes, counted);
  Show(m_pCount, counted);
  const bool buy = state == kBuy;
  const bool combo = m_nKind == kComboStrike;
  for (int i = 0; i < 3; ++i) {
    // Strikes are paid in credits, UAVs in coins and pops.
    const bool shown = buy && (combo ? i == 0 : i != 0);
    Show(m_pPrices[i], shown);
    Show(m_pPriceIcons[i], shown);
  }
}

// Reached from a press and also from OnBuyDone. A cooling strike or a missing manager falls
// through to the close. The purchase branch returns early because BuyComboStrike decides itself
// whether the dialog closes.
void CCallButton::onComboStrike(CCObject*, unsigned int) {
  CMilitarySupportMng* mng = GetLocalSupportMng();
  if (mng != nullptr && m_nState == kReady) {
    if (!HasMerchandise() && mng->GetComboCount(m_nType) < 1) {
      GameLog("Waring: CCallButton::onComboStrike(), no strike held and no merchandise record of strike %d",
              m_nType);
    }
    // A negative result means no strike was called, so no event is logged; the dialog closes
    // either way.
    if (mng->CallComboStrike(m_nType) >= 0) LogEvent("battle_call_combostrike", LookOf(m_nKind, m_nType).label);
  } else if (mng != nullptr && m_nState == kBuy) {
    BuyComboStrike();
    return;
  }
  CloseDialog();
}

// Passes this button as the delegate and kComboStrike as the tag, which OnBuyDone compares to
// recognise the purchase. A missing buyer is treated as kNotAvailable, so it takes the same
// closing path as a refusal.
void CCallButton::BuyComboStrike() {
  if (!HasRecordElseClose("onComboStrike")) return;
  CBuyer* buyer = CBuyer::GetSharedInstance();
  const int32_t result = buyer != nullptr ? buyer->TryBuyMerchandise(nullptr, &m_Info, 1, this, kComboStrike, 0, -1)
                                          : CBuyer::kNotAvailable;
  if (result == CBuyer::kSent) return;  // the dialog stays open for the reply
  if (buyer == nullptr) GameLog("Waring: CCallButton::onComboStrike(), no buyer to buy strike %d", m_nType);
  // Close first, then show the message: ShowBuyFailure looks for the scene that the close has put
  // next in line.
  CloseDialog();
  if (result == CBuyer::kCreditsShort) ShowBuyFailure("GAME_UI_ITEM_REPLY_FAILED_CREDITS_NO_JUMP");
}

void CCallButton::onDeployUAV(CCObject*, unsigned int) {
  CMilitarySupportMng* mng = GetLocalSupportMng();
  if (mng != nullptr && m_nState == kReady) {
    // Licence and count are read again, as the state dates from the last Refresh and may also be
    // kReady with nothing held.
    if (mng->GetUAVLicenceLevel(m_nType) >= 1 && mng->GetUAVCount(m_nType) >= 1) {
      mng->CallUAV(m_nType);
      LogEvent("battle_call_uav", LookOf(m_nKind, m_nType).label);
    } else if (!HasMerchandise()) {
      GameLog("Waring: CCallButton::onDeployUAV(), no unit held and no merchandise record of UAV %d", m_nType);
    }
  } else if (mng != nullptr && m_nState == kBuy) {
    BuyUAV();
    return;
  }
  CloseDialog();
}

// Unlike a strike, the request carries no delegate, so no reply comes back to this button for it,
// and a bought unit is not deployed by itself: the player presses again once Refresh shows it.
// Limits and shortages get their own message; other failures just close the dialog.
void CCallButton::BuyUAV() {
  if (!HasRecordElseClose("onDeployUAV")) return;
  const int32_t result = RequestBuySupportUnit(m_Info, 1);
  if (result == CBuyer::kSent) return;  // the count rises once the reply is in the record
  CloseDialog();
  switch (result) {
    case CBuyer::kLimitReached:
      ShowBuyFailure("GAME_UI_UAV_REPLY_PRODUCT_FAILED_LIMIT_FULL_TITLE");
      break;
    case CBuyer::kPopsShort:
      ShowBuyFailure("GAME_UI_UAV_REPLY_PRODUCT_FAILED_POPS");
      break;
    case CBuyer::kCoinsShort:
      ShowBuyFailure("GAME_UI_UAV_REPLY_PRODUCT_FAILED_COINS");
      break;
    default:
      break;
  }
}

// Call it after CloseDialog, when the director already has the next scene.
void CCallButton::ShowBuyFailure(const char* key) {
  PlayUISound(kErrorSound);
  const float s = GetUIScale();
  // Over the scene the closing dialog returns to: on the dialog's own scene
  // the toast would leave with it.
  CCScene* under = CCDirector::sharedDirector()->getNextScene();
  CGameUI_popMessage::ShowPopMessage(GetUITextByKey(key).c_str(), under, 0, kToastSeconds,
                                     CCSize(480 * s, 160 * s), nullptr, nullptr, 0, 0, 0, 0);
}

void CCallButton::CloseDialog() { ToggleSupportDialog(m_nGameMode); }

// On false the dialog has already been closed here, so the caller must return without closing it a
// second time; CloseDialog goes through a toggle. The handler name is used for the log line alone.
bool CCallButton::HasRecordElseClose(const char* handler) {
  if (MyRecord() != nullptr) return true;
  GameLog("Error! CCallButton::%s(), GetWebSaveSystem()->GetMyOnlinePlayerDataPtr() return NULL", handler);
  CloseDialog();
  return false;
}

// A purchase can still be under way when the button leaves the stage. Withdrawing the delegate
// keeps its reply from calling, and closing, a dialog that is gone.
void CCallButton::onExit() {
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  CCLayer::onExit();
}

void CCallButton::OnBuyFailed(int) { CloseDialog(); }

void CCallButton::OnBuyDone(int tag, const SMSvrInfo*, int, int, int) {
  if (tag != kComboStrike) {
    CloseDialog();
    return;
  }
  // A bought strike is called at once.
  SetState(kReady);
  onComboStrike();
}

// The choice goes straight to the manager, from which the next Setup reads it back. Without a
// manager it is kept in this button alone and lost with it.
void CCallButton::OnCheckBoxChanged(CGameUI_CheckBox*, int32_t identifier, bool checked) {
  if (identifier != kAutoCallSwitchId) return;
  m_bAutoCall = checked ? 1 : 0;
  CMilitarySupportMng* mng = GetLocalSupportMng();
  if (mng == nullptr) return;
  if (m_nKind == kUAV) {
    mng->SetUAVAutoUse(m_nType, checked);
  } else {
    mng->SetComboAutoUse(m_nType, checked);
  }
}
