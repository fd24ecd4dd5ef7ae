/*
 * Draws one weapon slot of a bag: icon, name, part bars, repair bar, wear and a change button.
 * init places everything from the bar's size and the icon's square, then binds nothing; after that
 * SetItem does each redraw, hiding first and revealing step by step. The part bars and repair bar
 * receive the gun's id from it and look after their own contents. A successful repair comes back
 * through OnRepairResult and redraws from my record with the stored ids.
 */
#include "screens/armory/GameUI_packWeaponBar.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/armory/GameUI_weaponPartBar.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr float kPackWeaponStoreFade = 0.5f;
constexpr float kPackWeaponInset = 6.0f;
constexpr float kPackWeaponRepairHigh = 16.0f;
const cocos2d::ccColor3B kPackWeaponTitleColour = {128, 128, 128};
const cocos2d::ccColor3B kPackWeaponWornColour = {255, 0, 0};

// Takes finished text and not a key, since the name label starts with a literal. A label that was
// made is already parented on return.
cocos2d::CCLabelTTF* PackWeaponLabel(cocos2d::CCNode* parent, const std::string& text, int z) {
  cocos2d::CCLabelTTF* label = CreateUILabel(text.c_str(), 0, GetUIFontSize(0));
  if (label != nullptr) parent->addChild(label, z);
  return label;
}

}  // namespace

GameUI_packWeaponBar* GameUI_packWeaponBar::create(const CCSize& size, int slot) {
  auto* bar = new GameUI_packWeaponBar(size, slot);
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

// The repair bar's delegate is a plain pointer to this widget, so it is cleared here while the bar
// is still reachable.
GameUI_packWeaponBar::~GameUI_packWeaponBar() {
  // A repair in flight keeps the repair bar past this widget: no call back.
  if (m_pRepairBar != nullptr) m_pRepairBar->delegate = nullptr;
}

// The smaller of the two limits wins: a bar of 200 by 100 gets a side of about 55 from its height,
// one of 100 by 100 about 40 from its width. init and SetItem share it, so a swapped icon keeps
// the first one's room.
CCSize GameUI_packWeaponBar::IconRoom() const {
  // A square in the upper part of the bar, above the part bars.
  const float side = std::min(m_Size.height * 0.55f, m_Size.width * 0.4f);
  return CCSize(side, side);
}

bool GameUI_packWeaponBar::init() {
  if (!cocos2d::CCLayer::init()) return false;
  setContentSize(m_Size);
  const float s = GetUIScale();
  const float w = m_Size.width;
  const float h = m_Size.height;
  const float inset = kPackWeaponInset * s;
  m_pFrame = PlaceUIPicture(this, "frame", CPackBarWear::kFramePicture, m_Size, CCPoint(0.5f, 0.5f),
                            CCPoint(w / 2, h / 2), 0);

  const CCSize room = IconRoom();
  const CCPoint iconTop(w / 2, h - inset);
  // The icon hangs from iconTop by its top edge, so its centre is half a side lower. The title,
  // name, worn label and change button line up on this centre.
  const CCPoint iconMiddle(iconTop.x, iconTop.y - room.height / 2);
  // Any slot other than kSecondary is drawn as the primary one, here and in the title below.
  const std::string icon = "GameUI_icon_weapon_" + std::to_string(m_nSlot == kSecondary ? kSecondary : kPrimary) + ".png";
  m_pIcon = CreateUIPicture("icon", icon.c_str());
  if (m_pIcon != nullptr) {
    ScaleNodeToFit(m_pIcon, room, 0);
    m_pIcon->setAnchorPoint(CCPoint(0.5f, 1));
    m_pIcon->setPosition(iconTop);
    addChild(m_pIcon, 2);
  }
  m_pSlotTitle = PackWeaponLabel(
      this, GetUITextByKey(m_nSlot == kSecondary ? "GAME_UI_ARMORY_BAR_LAB_SECONDARY" : "GAME_UI_ARMORY_BAR_LAB_PRIMARY"),
      1);
  if (m_pSlotTitle != nullptr) {
    m_pSlotTitle->setColor(kPackWeaponTitleColour);
    m_pSlotTitle->setPosition(iconMiddle);
  }
  m_pName = PackWeaponLabel(this, "Weapon Name", 3);
  // The width is what lies between the icon's left edge and a double inset. On a 200 by 100 bar at
  // scale 1 that is 100 - 27.5 - 12 = 60.5. The floor of 1 matters on narrow bars, because
  // CCLabelTTF takes a width of 0 as no limit.
  if (m_pName != nullptr) {
    // Left of the icon, clear of the frame's corners.
    m_pName->setDimensions(CCSize(std::max(iconTop.x - room.width / 2 - 2 * inset, 1.0f), room.height));
    m_pName->setHorizontalAlignment(cocos2d::kCCTextAlignmentLeft);
    m_pName->setVerticalAlignment(cocos2d::kCCVerticalTextAlignmentCenter);
    m_pName->setAnchorPoint(CCPoint(0, 0.5f));
    m_pName->setPosition(CCPoint(inset * 2, iconMiddle.y));
  }
  m_pWornLabel = PackWeaponLabel(this, GetUITextByKey("GAME_UI_ARMORY_REPLY_OVER_WORN"), 5);
  if (m_pWornLabel != nullptr) {
    // The label covers the icon's square and is centred in it, so the text lies across the gun's
    // picture.
    m_pWornLabel->setDimensions(room);
    m_pWornLabel->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    m_pWornLabel->setVerticalAlignment(cocos2d::kCCVerticalTextAlignmentCenter);
    m_pWornLabel->setColor(kPackWeaponWornColour);
    m_pWornLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pWornLabel->setPosition(iconMiddle);
    m_pWornLabel->setVisible(false);
  }
  const CCSize button(room.height * 0.6f, room.height * 0.6f);
  m_pChangeButton = GameUI_imgBtn::create("GameUI_components_iconBtn_0.png", "GameUI_components_iconBtn_1.png", this,
                                          cccontrol_selector(GameUI_packWeaponBar::OnBtnChange), button);
  if (m_pChangeButton != nullptr) {
    // The button is placed by its centre: on that same bar it is 33 wide, so x is 100 + 27.5 + 6 +
    // 16.5 = 150, one inset clear of the icon.
    m_pChangeButton->setPosition(CCPoint(iconTop.x + room.width / 2 + inset + button.width / 2, iconMiddle.y));
    addChild(m_pChangeButton, 3);
  }
  // The part bars get the height left under the icon, less an inset above and one below: 39 - 12 =
  // 27 on the 200 by 100 bar. The floor keeps the side positive when the icon leaves no room.
  const float partSide = std::max(iconMiddle.y - room.height / 2 - 2 * inset, 1.0f);
  // Each kind has a fixed column, at x 6, 39, 72 and so on for that bar, so a part bar that could
  // not be made leaves a gap and does not shift the others.
  for (int kind = 0; kind < kPartBars; ++kind) {
    m_apParts[kind] = GameUI_weaponPartBar::create(CCSize(partSide, partSide), kind, true);
    if (m_apParts[kind] == nullptr) continue;
    m_apParts[kind]->setPosition(CCPoint(inset + (partSide + inset) * static_cast<float>(kind), inset));
    addChild(m_apParts[kind], 2);
  }
  // At the bottom right, beside the part bars.
  const float partsRight = inset + (partSide + inset) * kPartBars;
  // partsRight already holds the gap after the last part bar. If the remaining width is below 1 it
  // becomes 1, and placing the bar from the right edge still keeps the right inset.
  const CCSize repair(std::max(w - partsRight - inset, 1.0f), kPackWeaponRepairHigh * s);
  m_pRepairBar = GameUI_repairBar::create(repair);
  if (m_pRepairBar != nullptr) {
    m_pRepairBar->delegate = this;
    m_pRepairBar->setPosition(CCPoint(w - inset - repair.width, inset));
    addChild(m_pRepairBar, 3);
  }
  // Must come before SetItem, which starts by resetting the wear look of these two nodes.
  m_Wear.Bind(m_pFrame, m_pWornLabel);
  SetItem(-1, -1);
  return true;
}

// Hides the icon, name and title and then stops at the first thing missing: the bag, the gun or
// its merchandise row. Both ids are stored before any test, so the change button and a repair
// reply use the new binding whatever step is reached.
void GameUI_packWeaponBar::SetItem(int32_t bagId, int32_t userPropId) {
  m_nBagId = bagId;
  m_nUserPropId = userPropId;
  // A binding that stops early keeps nothing of the last gun's wear.
  m_Wear.Reset();
  ShowNode(m_pIcon, false);
  ShowNode(m_pName, false);
  ShowNode(m_pSlotTitle, false);
  if (m_pChangeButton != nullptr) m_pChangeButton->SetActive(false);
  // The part bars and the repair bar are rebound before the bag is tested, so an early return does
  // not leave them on the previous gun.
  for (GameUI_weaponPartBar* part : m_apParts) {
    if (part != nullptr) part->SetGun(userPropId);
  }
  if (m_pRepairBar != nullptr) m_pRepairBar->SetItem(userPropId);
  if (bagId == -1) return;
  SBagSummary bag;
  GLI_GetBagInfo(bagId, &bag);
  if (bag.m_nState == SBagSummary::kNotFound) return;
  // Switched on once the bag is known, gun or not, so an empty slot can still be filled from the
  // store.
  if (m_pChangeButton != nullptr) m_pChangeButton->SetActive(true);
  const SWebSaveGunInfo* gun = GLI_FindPlayerGun(userPropId);
  // An empty slot shows its title in the middle of the icon's square, where the gun's picture
  // would be.
  if (gun == nullptr) {
    ShowNode(m_pSlotTitle, true);
    return;
  }
  SMerchandiseDesc row;
  // A failed row lookup leaves the name, icon and title hidden, with the change button enabled.
  if (FillMerchandiseDesc(RecordTables(), gun->m_nMerchandiseId, &row) != kTableOk) {
    GameLog("Error! <GameUI_packWeaponBar> get item info failed: merchandiseID = %d", gun->m_nMerchandiseId);
    return;
  }
  // The count is clamped for the label, so a gun with 6 skills is passed as 5 and a negative count
  // as 0.
  SetItemNameLabel(m_pName, row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string(),
                   std::clamp(gun->GetSkillCount(), 0, 5), true);
  ShowNode(m_pName, true);
  char icon[128];
  // A picture is swapped in only for an icon id of 1 or more with a file name found, and is then
  // scaled again because its size may differ. The node is shown even when the swap does not
  // happen.
  if (m_pIcon != nullptr && row.m_nIconId >= 1 &&
      MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) == kTableOk &&
      SwapUIPicture(m_pIcon, "icon", icon)) {
    ScaleNodeToFit(m_pIcon, IconRoom(), 0);
  }
  ShowNode(m_pIcon, true);
  m_Wear.Show(gun->m_nDurability, row.m_nColumn14);
}

void GameUI_packWeaponBar::OnRepairResult(int32_t userPropId, int32_t code) {
  // A reply for a gun that has since left this slot, or one with a code other than 0, changes
  // nothing.
  if (userPropId != m_nUserPropId || code != 0) return;
  SetItem(m_nBagId, m_nUserPropId);
}

void GameUI_packWeaponBar::OnBtnChange(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  SScreenArgs args;
  // The store takes 1 for the secondary slot and 0 for any other, then the bag: a secondary slot
  // of bag 3 sends 1, 3, 0.
  args.values[0] = m_nSlot == kSecondary ? 1 : 0;
  args.values[1] = m_nBagId;
  args.values[2] = 0;
  PushScreen(kScreenStoreWeapon, args, kPackWeaponStoreFade);
}
