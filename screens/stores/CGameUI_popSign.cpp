/*
 * Puts a card about a killer on the running scene, with the killer's gun and up to three offers
 * that can be bought from it, and takes it away again after a timed fade. Show builds, fills and
 * starts the card, and RunCheck decides beforehand what may be bought. A button or key press
 * freezes the fades and leads through CBuyer, for the gun after a confirming box, and the card
 * closes when the purchase toast does. The g_bPopSign flags tell outside code whether a card, its
 * box or a purchase is active, so each way of leaving must reset them.
 */
#include "screens/stores/CGameUI_popSign.h"

#include <cstdio>
#include <string>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/functions/SKillerCardInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/goods/SVIPDesc.h"
#include "GameSystem/src/tables/goods/VIPTableReaders.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/actions/CCCallFunc.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/arena/ClientLevelVersion.h"
#include "screens/framework/base/InterfaceFlags.h"
#include "screens/framework/base/PopSignFlags.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/util/items/ItemCellBase.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/items/KillSignNames.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/GamepadKeyHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CCSpriteUrl.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

// A plain pointer without a reference. Show sets it, and RemoveCard, onExit and the destructor
// clear it, each only if it still names this card.
CGameUI_popSign* CGameUI_popSign::s_pCurrent = nullptr;

namespace {

constexpr int kGoreOffTextId = 33007;
constexpr int kVipLevelWaiverColumn = 7;
// Key codes for slots 1 to 3, in slot order, used for the hints. OnUIKeyDown repeats the same
// numbers in its switch, so change both together or a hint will name the wrong key.
constexpr int kItemKeys[CGameUI_popSign::kItemSlots] = {9020, 9010, 9011};
constexpr int kWeaponKey = 9021;
// The order sets the place of each caption, two to a row, and must match the killer's gun values.
// Capacity has to stay last because FillWeapon writes that entry separately, from two numbers.
constexpr const char* kAttributeKeys[6] = {"GAME_UI_UPGRADE_WEAPON_PVE_DAMAGE", "GAME_UI_UPGRADE_WEAPON_PVP_DAMAGE",
                                           "GAME_UI_ARMORY_PROP_LAB_RECOIL",    "GAME_UI_ARMORY_PROP_LAB_ACCURACY",
                                           "GAME_UI_ARMORY_PROP_LAB_FIRE_RATE", "GAME_UI_ARMORY_PROP_LAB_CAPACITY"};
const cocos2d::ccColor3B kPopSignYellow = {255, 255, 0};
const cocos2d::ccColor3B kPopSignRed = {255, 0, 0};
const cocos2d::ccColor3B kPopSignPrice = {255, 255, 100};

void PopSignSetText(CCLabelTTF* label, const std::string& text) {
  if (label != nullptr) label->setString(text.c_str());
}

CCLabelTTF* PopSignLabel(CCNode* parent, const std::string& text, const CCPoint& at,
                         const cocos2d::ccColor3B* colour = nullptr) {
  CCLabelTTF* label = AddLeftLabel(parent, text, at);
  if (label != nullptr && colour != nullptr) label->setColor(*colour);
  return label;
}

// A negative id stands for no merchandise and is turned away before the table is read. On false
// the row must not be used.
bool PopSignRow(int32_t merchandiseId, SMerchandiseDesc* row) {
  return merchandiseId >= 0 && FillMerchandiseDesc(RecordTables(), merchandiseId, row) == kTableOk;
}

// The level a merchandise asks for is waived by the player's VIP level.
bool PopSignLevelWaived(const SWebSavePlayerData& mine) {
  SVIPDesc vip;
  if (FillVIPDesc(RecordTables(), mine.m_Role.m_nVIPLevel, &vip) != kTableOk) return false;
  // A VIP level without a table row was already answered with false, so a missing row never waives
  // the rank.
  return vip.GetValue(kVipLevelWaiverColumn) != 0;
}

int32_t PopSignWeaponPrice(int32_t weaponId) {
  SMSvrInfo entry;
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  // Exactly one entry must be found. Without one the price is 0, which passes the credit test in
  // RunCheck, and the press itself looks for an entry again in ReadEntry.
  if (prices == nullptr || prices->GetMerchInfo(&entry, 1, weaponId) != 1) return 0;
  return entry.GetPointPrice();
}

void PopSignRunFades(CCNode* node, float duration, bool recurse) {
  // The shares add up to the whole duration: for 4 seconds, 0.2 fading in, 3.4 standing and 0.4
  // fading out. A fade changes the node it runs on, so the children get sequences of their own.
  node->runAction(cocos2d::CCSequence::create(cocos2d::CCFadeIn::create(0.05f * duration),
                                              cocos2d::CCDelayTime::create(0.85f * duration),
                                              cocos2d::CCFadeOut::create(0.1f * duration), nullptr));
  if (!recurse || node->getChildren() == nullptr) return;
  cocos2d::CCArray* children = node->getChildren();
  for (unsigned i = 0; i < children->count(); ++i) {
    PopSignRunFades(static_cast<CCNode*>(children->objectAtIndex(i)), duration, true);
  }
}

// Also stops the actions of the node it is given, not just those of its children. For the card
// that includes the sequence whose last step removes it.
void PopSignStopActions(CCNode* node) {
  node->stopAllActions();
  cocos2d::CCArray* children = node->getChildren();
  if (children == nullptr) return;
  for (unsigned i = 0; i < children->count(); ++i) PopSignStopActions(static_cast<CCNode*>(children->objectAtIndex(i)));
}

}  // namespace

CGameUI_popSign* CGameUI_popSign::create() {
  auto* card = new CGameUI_popSign();
  if (!card->init()) {
    delete card;
    return nullptr;
  }
  // The new card belongs to the autorelease pool, so it lasts only if something retains it. Show
  // does that by adding it to the scene.
  card->autorelease();
  return card;
}

CGameUI_popSign::~CGameUI_popSign() {
  // The buyer holds a bare delegate pointer and must not call a dead card. This repeats onExit's
  // call because a card that was never added to a scene gets no onExit.
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  if (s_pCurrent == this) s_pCurrent = nullptr;
}

bool CGameUI_popSign::init() {
  if (!CCLayer::init()) return false;
  const float s = GetUIScale();
  const CCSize window = GetLandscapeWinSize();
  const CCSize size(kWidth * s, kHeight * s);
  setContentSize(size);
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  // A cocos2d layer ignores its anchor when placed. Without this call the position below would set
  // the lower left corner instead of the centre.
  ignoreAnchorPointForPosition(false);
  // In battle the centre lies at half the card's own height, so its lower edge touches the bottom
  // of the window. In the menus the card is centred.
  setPosition(IsInBattle() ? CCPoint(window.width / 2, size.height / 2) : CCPoint(window.width / 2, window.height / 2));
  m_pBackground = PlaceUIPicture(this, "frame", "GameUI_frame_mssagebox.png", size, CCPoint(0, 0), CCPoint(0, 0), 0);
  BuildHeader();
  BuildWeaponBand();
  BuildItemBand();
  return true;
}

void CGameUI_popSign::BuildHeader() {
  const float s = GetUIScale();
  const float y = kHeight * s - 40 * s;
  m_pKillerCaption = PopSignLabel(this, GetUITextByKey("GAME_UI_KILLER_LAB"), CCPoint(12 * s, y), &kPopSignYellow);
  m_pLevelIcon = PlaceUIPicture(this, "icon", MakeRankIconFilename(1).c_str(), CCSize(36 * s, 48 * s), CCPoint(0, 0.5f),
                                CCPoint(110 * s, y), 1);
  m_pLevelLabel = PopSignLabel(this, "1", CCPoint(150 * s, y));
  // Stays as the portrait when Fill is given no address for another one.
  const std::string fallback = CheckImageFile("icon", "GameUI_icon_portrait_default.png");
  m_pPortrait = cocos2d::CCSpriteUrl::create(fallback.c_str(), "", 10);
  if (m_pPortrait != nullptr) {
    ScaleNodeToSize(m_pPortrait, CCSize(72 * s, 72 * s));
    m_pPortrait->setAnchorPoint(CCPoint(0, 0.5f));
    m_pPortrait->setPosition(CCPoint(190 * s, y));
    addChild(m_pPortrait, 1);
  }
  m_pNameLabel = PopSignLabel(this, "", CCPoint(270 * s, y + 14 * s));
  m_pKillTextLabel = PopSignLabel(this, "", CCPoint(270 * s, y - 14 * s), &kPopSignYellow);
  if (m_pKillTextLabel != nullptr) {
    // The fixed box is what makes the alignments below take effect and wraps a long kill text
    // within 500 units.
    m_pKillTextLabel->setDimensions(CCSize(500 * s, 50 * s));
    m_pKillTextLabel->setHorizontalAlignment(cocos2d::kCCTextAlignmentLeft);
    m_pKillTextLabel->setVerticalAlignment(cocos2d::kCCVerticalTextAlignmentCenter);
  }
}

void CGameUI_popSign::BuildWeaponBand() {
  const float s = GetUIScale();
  // The band starts at 105 units, the height of the item buttons below it, and ends at 225.
  const float bottom = 105 * s;
  const float top = bottom + 120 * s;
  m_pWeaponButton =
      GameUI_imgBtn::create("GameUI_frame_normal_4.png", this, cccontrol_selector(CGameUI_popSign::OnWeaponButton),
                            CCSize(kWidth * s, 120 * s), "frame");
  if (m_pWeaponButton != nullptr) {
    m_pWeaponButton->setAnchorPoint(CCPoint(0, 0));
    m_pWeaponButton->setPosition(CCPoint(0, bottom));
    addChild(m_pWeaponButton, 1);
  }
  m_pWeaponCaption = PopSignLabel(this, GetUITextByKey("GAME_UI_GLOBAL_TA_WEAPON"), CCPoint(12 * s, top - 14 * s));
  m_pWeaponFrame = PlaceUIPicture(this, "frame", "GameUI_frame_iconFrame_0.png", CCSize(180 * s, 80 * s), CCPoint(0, 0),
                                  CCPoint(12 * s, bottom + 8 * s), 2);
  m_pWeaponIcon = PlaceUIPicture(this, "icon", "GameUI_icon_weapon_0.png", CCSize(180 * s, 80 * s), CCPoint(0, 0),
                                 CCPoint(12 * s, bottom + 8 * s), 3);
  m_pWeaponName = PopSignLabel(this, "", CCPoint(200 * s, top - 14 * s));
  m_pModifiedMark =
      PopSignLabel(this, GetUITextByKey("GAME_UI_GLOBAL_HAS_MODIFIED"), CCPoint(200 * s, top - 38 * s), &kPopSignRed);
  m_pDamageLevel = PopSignLabel(this, "", CCPoint(200 * s, top - 62 * s), &kPopSignRed);
  m_pRateLevel = PopSignLabel(this, "", CCPoint(200 * s, top - 86 * s), &kPopSignRed);
  for (int i = 0; i < 6; ++i) {
    // Two columns of three. For i = 3 the column and the row are both 1, so x is 610 units and y
    // lies 52 below the band's top.
    const float x = (400 + 210 * (i % 2)) * s;
    const float y = top - (20 + 32 * (i / 2)) * s;
    m_apAttributeCaptions[i] = PopSignLabel(this, GetUITextByKey(kAttributeKeys[i]), CCPoint(x, y));
    m_apAttributeValues[i] = PopSignLabel(this, "9999", CCPoint(x + 130 * s, y));
  }
  m_pWeaponKeyHint = AddGamepadKeyHint(kWeaponKey, this, CCPoint((kWidth - 40) * s, bottom + 20 * s), s);
}

void CGameUI_popSign::BuildItemBand() {
  const float s = GetUIScale();
  // The control callback carries no slot number, so each button gets a method of its own that
  // passes it on. The order must follow the slot order.
  const cocos2d::extension::SEL_CCControlHandler actions[kItemSlots] = {cccontrol_selector(CGameUI_popSign::OnItem1),
                                                                        cccontrol_selector(CGameUI_popSign::OnItem2),
                                                                        cccontrol_selector(CGameUI_popSign::OnItem3)};
  m_pItemCaption = PopSignLabel(this, GetUITextByKey("GAME_UI_GLOBAL_TA_ITEM"), CCPoint(12 * s, 96 * s));
  const CCSize button(233 * s, 105 * s);
  for (int k = 0; k < kItemSlots; ++k) {
    SItemSlot& slot = m_aSlots[k];
    // The slots start at 30, 300 and 570 units. With buttons 233 wide, 37 units stay free between
    // them.
    const float x = (30 + 270 * k) * s;
    slot.button = GameUI_imgBtn::create("GameUI_frame_iconFrame_0.png", this, actions[k], button, "frame");
    if (slot.button != nullptr) {
      slot.button->setAnchorPoint(CCPoint(0, 0));
      slot.button->setPosition(CCPoint(x, 0));
      addChild(slot.button, 1);
    }
    slot.icon =
        PlaceUIPicture(this, "icon", "GameUI_icon_weapon_0.png", CCSize(button.height * 0.6f, button.height * 0.6f),
                       CCPoint(0, 0.5f), CCPoint(x + 6 * s, button.height / 2), 2);
    // The square icon is 0.6 of 105, so 63 units wide. With the gap of 12, the text begins 75
    // units after x.
    const float textX = x + button.height * 0.6f + 12 * s;
    slot.name = PopSignLabel(this, "", CCPoint(textX, 80 * s));
    slot.owned = PopSignLabel(this, "", CCPoint(textX, 54 * s));
    slot.price = PopSignLabel(this, "0", CCPoint(textX + 28 * s, 26 * s), &kPopSignPrice);
    slot.credit = PlaceUIPicture(this, "icon", "GameUI_icon_credit.png", CCSize(24 * s, 24 * s), CCPoint(0, 0.5f),
                                 CCPoint(textX, 26 * s), 2);
    slot.keyHint = AddGamepadKeyHint(kItemKeys[k], this, CCPoint(x + button.width - 30 * s, 20 * s), s);
  }
}

// Brings up a new card. The order matters: the flags of the previous card are cleared first, the
// card is filled while still detached, and it joins the scene last. Without a running scene
// nothing is shown.
void CGameUI_popSign::Show(const char* portrait, const char* title, const char* nickname, int level,
                           const char* killText, const char* soundName, const SKillerCardInfo* killer, float duration,
                           int preview) {
  // A card on screen keeps its own state; no second card comes up.
  if (g_bPopSignShown || s_pCurrent != nullptr) return;
  g_bPopSignBuyBoxOpen = false;
  g_bPopSignBuying = false;
  cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  if (scene == nullptr) return;
  CGameUI_popSign* card = create();
  if (card == nullptr) return;
  card->Fill(portrait, title, nickname, level, killText, killer, preview);
  // Comes after the card's children are built, because the fades are given to the children that
  // exist at this moment. Actions started on a node outside a running scene stay paused until it
  // enters one, so no display time is lost.
  card->StartFades(duration);
  // The gore option silences the kill sound just as it replaces the kill text in Fill.
  if (soundName != nullptr && g_GameOption.IsGoreOn() != 0) PlayKillSignSound(soundName);
  s_pCurrent = card;
  scene->addChild(card, kZOrder);
}

// Fills the header, hides everything that depends on the killer, then shows again what the
// killer's data supports. A row that cannot be read thus leaves its part hidden, with no clean-up
// of its own.
void CGameUI_popSign::Fill(const char* portrait, const char* title, const char* nickname, int level,
                           const char* killText, const SKillerCardInfo* killer, int preview) {
  SwapUIPicture(m_pLevelIcon, "icon", MakeRankIconFilename(level).c_str());
  PopSignSetText(m_pLevelLabel, std::to_string(level));
  if (m_pPortrait != nullptr && portrait != nullptr && portrait[0] != '\0') m_pPortrait->SetUrl(portrait, 10, false);
  PopSignSetText(m_pNameLabel,
                 std::string(title != nullptr ? title : "") + " " + (nickname != nullptr ? nickname : ""));
  if (g_GameOption.IsGoreOn() != 0) {
    PopSignSetText(m_pKillTextLabel, killText != nullptr ? killText : "");
  } else {
    char text[512];
    GetUIText(text, sizeof text, kGoreOffTextId, 1);
    PopSignSetText(m_pKillTextLabel, text);
  }
  // Must run before FillWeapon and FillItem, which show the key hints according to the results it
  // stores.
  RunCheck(killer, preview);
  ShowNode(m_pWeaponCaption, true);
  ShowNode(m_pItemCaption, true);
  // The weapon button is not in this list, so the band's frame remains visible without a gun. A
  // press on it is then stopped by m_bCanBuyWeapon.
  for (CCNode* node : {static_cast<CCNode*>(m_pWeaponIcon), static_cast<CCNode*>(m_pWeaponFrame),
                       static_cast<CCNode*>(m_pWeaponName), static_cast<CCNode*>(m_pModifiedMark),
                       static_cast<CCNode*>(m_pDamageLevel), static_cast<CCNode*>(m_pRateLevel), m_pWeaponKeyHint}) {
    ShowNode(node, false);
  }
  for (int i = 0; i < 6; ++i) {
    ShowNode(m_apAttributeCaptions[i], false);
    ShowNode(m_apAttributeValues[i], false);
  }
  for (SItemSlot& slot : m_aSlots) {
    for (CCNode* node : {static_cast<CCNode*>(slot.button), static_cast<CCNode*>(slot.icon),
                         static_cast<CCNode*>(slot.name), static_cast<CCNode*>(slot.owned),
                         static_cast<CCNode*>(slot.price), static_cast<CCNode*>(slot.credit), slot.keyHint}) {
      ShowNode(node, false);
    }
  }
  // Without killer data the card ends here, with its header, the two captions and the empty weapon
  // band.
  if (killer == nullptr) return;
  FillWeapon(*killer);
  // The two arrays run in parallel: the price at k belongs to the offer at k.
  for (int k = 0; k < kItemSlots; ++k) FillItem(k, killer->m_anOfferIds[k], killer->m_anOfferPrices[k]);
}

// Works out once, when the card is filled, what the player can buy. The flags start as false, so a
// preview, a missing killer or a missing save leaves each button without effect. Later changes to
// the credits are not seen here.
void CGameUI_popSign::RunCheck(const SKillerCardInfo* killer, int preview) {
  m_bCanBuyWeapon = false;
  for (bool& can : m_abCanBuyItem) can = false;
  if (preview != 0 || killer == nullptr) return;
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return;
  const int32_t credits = mine->m_Role.GetCredits();
  SMerchandiseDesc row;
  if (PopSignRow(killer->m_nGunId, &row)) {
    // A player of level 5 is too low for a gun that asks for 8, unless the VIP level waives the
    // demand.
    const bool tooLow = mine->m_Role.GetLevel() < row.m_nRankRequired && !PopSignLevelWaived(*mine);
    // The gun needs four things at once: enough credits, none owned yet, a resource stage this
    // client has reached, and the rank or its waiver.
    m_bCanBuyWeapon = credits >= PopSignWeaponPrice(killer->m_nGunId) && mine->GetItemCount(killer->m_nGunId) < 1 &&
                      GetGameResourceStage(row.m_nRankRequired) <= ClientLevelVersion() && !tooLow;
  }
  for (int k = 0; k < kItemSlots; ++k) {
    // Offers need just a readable row and enough credits, so one that is already owned can be
    // bought again. The row test comes first because it also rejects negative ids.
    m_abCanBuyItem[k] = PopSignRow(killer->m_anOfferIds[k], &row) && credits >= killer->m_anOfferPrices[k];
  }
}

void CGameUI_popSign::FillWeapon(const SKillerCardInfo& killer) {
  SMerchandiseDesc row;
  // Returning here leaves the gun's widgets hidden, as Fill set them, and the weapon id unset.
  if (!PopSignRow(killer.m_nGunId, &row)) return;
  m_nWeaponMerchandise = killer.m_nGunId;
  for (CCNode* node : {static_cast<CCNode*>(m_pWeaponIcon), static_cast<CCNode*>(m_pWeaponFrame),
                       static_cast<CCNode*>(m_pWeaponName)}) {
    ShowNode(node, true);
  }
  for (int i = 0; i < 6; ++i) {
    ShowNode(m_apAttributeCaptions[i], true);
    ShowNode(m_apAttributeValues[i], true);
  }
  ShowNode(m_pWeaponKeyHint, m_bCanBuyWeapon);
  const std::string picture = GetItemIconPicture(row.m_nIconId);
  if (!picture.empty()) SwapUIPicture(m_pWeaponIcon, "icon", picture.c_str());
  SetItemNameLabel(m_pWeaponName, GetUITextByKey(row.m_szName), row.m_nQuality, false);
  ShowNode(m_pModifiedMark, killer.m_bGunHasParts);
  // Levels below 1 are not shown, and their labels stay hidden from Fill.
  if (killer.m_anGunValues[0] >= 1) {
    PopSignSetText(m_pDamageLevel, FormatUIText("GAME_UI_GLOBAL_DAMAGE_LEVEL_DESC", killer.m_anGunValues[0]));
    ShowNode(m_pDamageLevel, true);
  }
  if (killer.m_anGunValues[1] >= 1) {
    PopSignSetText(m_pRateLevel, FormatUIText("GAME_UI_GLOBAL_ROF_LEVEL_DESC", killer.m_anGunValues[1]));
    ShowNode(m_pRateLevel, true);
  }
  const int32_t* values = killer.m_anGunAttributes;
  for (int i = 0; i < 5; ++i) PopSignSetText(m_apAttributeValues[i], std::to_string(values[i]));
  // The last entry joins two values: 30 and 90 show as "30/90". The killer's array therefore holds
  // seven numbers for six labels.
  PopSignSetText(m_apAttributeValues[5], std::to_string(values[5]) + "/" + std::to_string(values[6]));
}

// Fills one offer slot, counted from 0 here, while the press handlers count from 1. An unreadable
// offer keeps its slot hidden and its id unset.
void CGameUI_popSign::FillItem(int index, int32_t merchandiseId, int32_t price) {
  SMerchandiseDesc row;
  if (!PopSignRow(merchandiseId, &row)) return;
  SItemSlot& slot = m_aSlots[index];
  m_anItemMerchandise[index] = merchandiseId;
  for (CCNode* node :
       {static_cast<CCNode*>(slot.button), static_cast<CCNode*>(slot.icon), static_cast<CCNode*>(slot.name),
        static_cast<CCNode*>(slot.owned), static_cast<CCNode*>(slot.price), static_cast<CCNode*>(slot.credit)}) {
    ShowNode(node, true);
  }
  // The offer is shown even when it cannot be bought. Only its key hint is then left out.
  ShowNode(slot.keyHint, m_abCanBuyItem[index]);
  const std::string picture = GetItemIconPicture(row.m_nIconId);
  if (!picture.empty()) SwapUIPicture(slot.icon, "icon", picture.c_str());
  PopSignSetText(slot.name, GetUITextByKey(row.m_szName) + " x" + std::to_string(row.m_nLicenceValue));
  const SWebSavePlayerData* mine = GLI_GetPlayerSave();
  const int32_t owned = mine != nullptr ? mine->GetItemCount(merchandiseId) : 0;
  if (row.m_nType == 5) {
    PopSignSetText(slot.owned, FormatUIText("GAME_UI_ITEM_LAB_MY_NUM", owned));
  } else if (row.m_nType == 4) {
    // For type 4 the owned figure is an end time, not a count. With 10000 owned at server time
    // 6400, 3600 seconds are left. A time already past shows as 0, as does none owned. Types other
    // than 4 and 5 leave the line empty.
    const int64_t left = owned >= 1 ? owned - GetServerTime() : owned;
    char text[256];
    FormatDaysHoursMinutesSeconds(text, sizeof text, GetUITextByKey("GAME_UI_ITEM_LAB_MY_TIME_DHMS").c_str(),
                                  static_cast<int>(left > 0 ? left : 0));
    PopSignSetText(slot.owned, text);
  }
  PopSignSetText(slot.price, std::to_string(price));
}

// Gives each child its own fades and runs the same timing on the card, with a final callback that
// removes it. Equal durations make the removal fall at the end of the children's fade-out.
void CGameUI_popSign::StartFades(float duration) {
  m_fDuration = duration;
  cocos2d::CCArray* children = getChildren();
  if (children != nullptr) {
    for (unsigned i = 0; i < children->count(); ++i) {
      PopSignRunFades(static_cast<CCNode*>(children->objectAtIndex(i)), duration, true);
    }
  }
  runAction(cocos2d::CCSequence::create(
      cocos2d::CCFadeIn::create(0.05f * duration), cocos2d::CCDelayTime::create(0.85f * duration),
      cocos2d::CCFadeOut::create(0.1f * duration),
      cocos2d::CCCallFunc::create(this, callfunc_selector(CGameUI_popSign::OnFadeFinished)), nullptr));
}

// Stops the card's own sequence too, so OnFadeFinished will not come and the card stays until it
// is closed some other way.
void CGameUI_popSign::StopAllFades() { PopSignStopActions(this); }

// Slots count from 1 here: slot 3 reads index 2, while 0 and 4 give false.
bool CGameUI_popSign::CanBuyItem(int slot) const { return slot >= 1 && slot <= kItemSlots && m_abCanBuyItem[slot - 1]; }

int32_t CGameUI_popSign::GetItemMerchandise(int slot) const {
  return slot >= 1 && slot <= kItemSlots ? m_anItemMerchandise[slot - 1] : -1;
}

// Collects what a purchase needs: the table row, the icon name and the server's price entry. The
// icon may come back empty with a true result, and each caller decides whether that matters. A
// missing price entry gives false, though row and icon are already written.
bool CGameUI_popSign::ReadEntry(int32_t merchandiseId, SMSvrInfo* entry, SMerchandiseDesc* row,
                                std::string* icon) const {
  if (!PopSignRow(merchandiseId, row)) return false;
  *icon = GetItemIconPicture(row->m_nIconId);
  CMSvrInfoMng* prices = CMSvrInfoMng::GetSharedInstance();
  return prices != nullptr && prices->GetMerchInfo(entry, row->m_nType, merchandiseId) == 1;
}

// Hands the entry to the buyer with this card as the delegate, so the outcome arrives later
// through the OnBuy methods. A missing buyer counts as not available, which leaves the buying flag
// false.
void CGameUI_popSign::StartPurchase(const SMSvrInfo& entry) {
  CBuyer* buyer = CBuyer::GetSharedInstance();
  const int32_t result =
      buyer != nullptr ? buyer->TryBuyMerchandise(this, &entry, 1, this, 0, 1, -1) : CBuyer::kNotAvailable;
  // Only a purchase under way holds the match back.
  g_bPopSignBuying = result == CBuyer::kSent;
}

// Asks before buying the gun: the fades are stopped so that the card does not vanish under the
// box, and OnMsgBoxResult makes the purchase once the box is confirmed.
void CGameUI_popSign::OnWeaponButton(cocos2d::CCObject*, unsigned int) {
  if (!m_bCanBuyWeapon) return;
  StopAllFades();
  std::string icon;
  SMSvrInfo entry;
  SMerchandiseDesc row;
  // The gun's box shows its picture; an item needs none to be sold.
  if (!ReadEntry(m_nWeaponMerchandise, &entry, &row, &icon) || icon.empty()) return;
  // Kept as a member because the box answers after this method has returned and its local entry is
  // gone.
  m_WeaponEntry = entry;
  CGameUI_messagebox* box = CGameUI_messagebox::MessageBoxBuyWithIcon(
      this, kWeaponBoxTag, this, GetUITextByKey("GAME_MSG_TITLE_ARE_YOU_SURE").c_str(),
      GetUITextByKey(row.m_szName).c_str(), entry.GetPointPrice(), false, nullptr, 0,
      CheckImageFile("icon", icon.c_str()).c_str());
  if (box == nullptr) return;
  // Set only once a box exists, since its answer is what normally clears the flag again.
  g_bPopSignBuyBoxOpen = true;
  // The box covers the window wherever the card sits: centred in the menus,
  // at the bottom in battle.
  box->setPosition(convertToNodeSpace(CCPoint(0, 0)));
}

void CGameUI_popSign::OnMsgBoxResult(CGameUI_messagebox*, int button, int tag, int) {
  if (tag != kWeaponBoxTag) return;
  // Cleared before either branch: the box is done, whatever the answer. Refusing also ends the
  // card, because its stopped fades would no longer remove it.
  g_bPopSignBuyBoxOpen = false;
  if (button != 1) {
    RemoveCard();
    return;
  }
  StartPurchase(m_WeaponEntry);
}

// Buys an offer at once, without the confirming box the gun has. The test comes before the fades
// are stopped, so pressing an offer that cannot be bought leaves the card's timing alone.
void CGameUI_popSign::OnItemButton(int slot) {
  if (!CanBuyItem(slot)) return;
  StopAllFades();
  std::string icon;
  SMSvrInfo entry;
  SMerchandiseDesc row;
  if (ReadEntry(m_anItemMerchandise[slot - 1], &entry, &row, &icon)) StartPurchase(entry);
}

void CGameUI_popSign::OnItem1(cocos2d::CCObject*, unsigned int) { OnItemButton(1); }
void CGameUI_popSign::OnItem2(cocos2d::CCObject*, unsigned int) { OnItemButton(2); }
void CGameUI_popSign::OnItem3(cocos2d::CCObject*, unsigned int) { OnItemButton(3); }

void CGameUI_popSign::OnUIKeyDown(cocos2d::CCObject* object) {
  auto* event = dynamic_cast<CUIKeyEvent*>(object);
  // Keys are ignored while a message box is open, so a press meant for the box cannot start a
  // second purchase beneath it.
  if (event == nullptr || IsMessageBoxOpen()) return;
  switch (event->GetKeyCode()) {
    case 9020:
      OnItemButton(1);
      break;
    case 9010:
      OnItemButton(2);
      break;
    case 9011:
      OnItemButton(3);
      break;
    case kWeaponKey:
      // Keys go through the same handlers as the buttons, so the same buying tests apply.
      OnWeaponButton();
      break;
    default:
      break;
  }
}

void CGameUI_popSign::OnUIKeyUp(cocos2d::CCObject*) {}

// Nothing happens yet: the card stays, and the buying flag with it, until the toast closes and
// OnBuyToastClosed calls Close.
void CGameUI_popSign::OnBuyDone(int, const SMSvrInfo*, int, int, int) {}

void CGameUI_popSign::OnBuyToastClosed(int, const SMSvrInfo*, int, int, int) { Close(); }

void CGameUI_popSign::OnBuyFailed(int) {
  // Refused or unanswered: the match must not wait for it.
  g_bPopSignBuying = false;
}

void CGameUI_popSign::OnFadeFinished() { RemoveCard(); }

void CGameUI_popSign::OnCloseNotification(cocos2d::CCObject*) { Close(); }

// Ends the purchase state as well as the card. The fade's end and a refused box call RemoveCard
// directly.
void CGameUI_popSign::Close() {
  g_bPopSignBuying = false;
  RemoveCard();
}

void CGameUI_popSign::RemoveCard() {
  g_bPopSignShown = false;
  g_bPopSignBuyBoxOpen = false;
  if (s_pCurrent == this) s_pCurrent = nullptr;
  // The scene may hold the last reference, so the removal could destroy the card while this method
  // still runs. The extra reference prevents that, and release may then delete the card, so
  // nothing after it may touch a member.
  retain();
  removeFromParentAndCleanup(true);
  release();
}

void CGameUI_popSign::onEnterTransitionDidFinish() {
  // A child added to a running scene gets this call during addChild, so the flag is already true
  // when Show returns.
  g_bPopSignShown = true;
  CCLayer::onEnterTransitionDidFinish();
  auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  centre->addObserver(this, callfuncO_selector(CGameUI_popSign::OnCloseNotification), kPopSignCloseNotification,
                      nullptr);
  // Registered while the card is on the scene, and each name here needs its counterpart in onExit.
  centre->addObserver(this, callfuncO_selector(CGameUI_popSign::OnUIKeyDown), kUIKeyDownEvent, nullptr);
  centre->addObserver(this, callfuncO_selector(CGameUI_popSign::OnUIKeyUp), kUIKeyUpEvent, nullptr);
}

void CGameUI_popSign::onExit() {
  // Resets the state once more because the card can also leave without RemoveCard, for instance
  // when its scene is replaced. A flag left true would block the next Show or make outside code
  // wait for a purchase whose card is gone.
  g_bPopSignShown = false;
  g_bPopSignBuying = false;
  g_bPopSignBuyBoxOpen = false;
  if (s_pCurrent == this) s_pCurrent = nullptr;
  if (CBuyer* buyer = CBuyer::GetSharedInstance()) buyer->ForgetDelegate(this);
  CCLayer::onExit();
  auto* centre = cocos2d::extension::CCNotificationCenter::sharedNotificationCenter();
  // The centre does not retain the card, so an observer left behind would be called after the card
  // is destroyed.
  centre->removeObserver(this, kPopSignCloseNotification);
  centre->removeObserver(this, kUIKeyDownEvent);
  centre->removeObserver(this, kUIKeyUpEvent);
}
