/*
 * Draws one armour slot from my record. init builds the child nodes once, and SetItem is the one
 * path that redraws them: it first hides everything and resets the wear, then reveals what the
 * bag, the piece and its merchandise row allow. A good repair reply runs SetItem again on the
 * stored bag and piece ids, so the new durability is read from the record. The open button passes
 * the slot type and the same bag id on to the storage screen.
 */
#include "screens/armory/GameUI_packEquipBar.h"

#include <algorithm>
#include <string>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/armory/GameUI_repairBar.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;

namespace {

constexpr float kStoreFade = 0.5f;
// The icon's box in design units. It is scaled by WideScale(), while the insets and the repair
// strip use GetUIScale().
constexpr float kIconWide = 120.0f;
constexpr float kIconHigh = 90.0f;
constexpr float kNameInset = 10.0f / 3.0f;
constexpr float kRepairHigh = 16.0f;
const cocos2d::ccColor3B kSlotNameColour = {128, 128, 128};
const cocos2d::ccColor3B kWornMarkColour = {255, 0, 0};

// Any type other than helmet or vest gets the boots name.
const char* SlotNameKey(int slotType) {
  if (slotType == GameUI_packEquipBar::kHelmet) return "GAME_UI_ARMORY_BAR_LAB_HELMET";
  if (slotType == GameUI_packEquipBar::kVest) return "GAME_UI_ARMORY_BAR_LAB_VEST";
  return "GAME_UI_ARMORY_BAR_LAB_BOOT";
}

// Worked out from the current landscape window on each call. init and SetItem both size the icon
// box with it, so a swapped picture fits the same room as the first.
float WideScale() {
  const CCSize win = GetLandscapeWinSize();
  return UIScaleWideOf(win.width, win.height);
}

// A null key makes an empty label, for text that is set later. The label is already parented on
// return, and null means it could not be made.
cocos2d::CCLabelTTF* AddLabel(cocos2d::CCNode* parent, const char* key, int z) {
  cocos2d::CCLabelTTF* label = CreateUILabel(key != nullptr ? GetUITextByKey(key).c_str() : "", 0, GetUIFontSize(0));
  if (label != nullptr) parent->addChild(label, z);
  return label;
}

}  // namespace

GameUI_packEquipBar* GameUI_packEquipBar::create(const CCSize& size, int slotType) {
  auto* bar = new GameUI_packEquipBar(size, slotType);
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

// The delegate is a plain pointer to this widget, so it has to be cleared before the widget goes.
GameUI_packEquipBar::~GameUI_packEquipBar() {
  // A repair in flight keeps the bar past this widget: it must not call back.
  if (m_pRepairBar != nullptr) m_pRepairBar->delegate = nullptr;
}

bool GameUI_packEquipBar::init() {
  if (!cocos2d::CCLayer::init()) return false;
  setContentSize(m_Size);
  const float s = GetUIScale();
  const float w = m_Size.width;
  const float h = m_Size.height;
  // Stacking runs from the frame at 0 through the slot name at 1 and the icon at 2 to the button,
  // name and repair bar at 3, with the worn mark on top at 5.
  m_pFrame = PlaceUIPicture(this, "frame", kFramePicture, m_Size, CCPoint(0.5f, 1), CCPoint(w / 2, h), 0);

  const CCSize iconRoom(kIconWide * WideScale(), kIconHigh * WideScale());
  // Raised by half the repair strip, 8 units at scale 1, so the icon is centred in the space above
  // the strip. The slot name, button and worn mark are placed from this point as well.
  const CCPoint middle(w / 2, h / 2 + kRepairHigh * s / 2);
  const std::string icon = "GameUI_icon_equip_" + std::to_string(m_nSlotType) + ".png";
  m_pIcon = CreateUIPicture("icon", icon.c_str());
  if (m_pIcon != nullptr) {
    ScaleNodeToFit(m_pIcon, iconRoom, 0);
    m_pIcon->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_pIcon->setPosition(middle);
    addChild(m_pIcon, 2);
  }
  m_pSlotName = AddLabel(this, SlotNameKey(m_nSlotType), 1);
  if (m_pSlotName != nullptr) {
    m_pSlotName->setColor(kSlotNameColour);
    m_pSlotName->setPosition(middle);
  }
  m_pWornMark = AddLabel(this, "GAME_UI_ARMORY_REPLY_OVER_WORN", 5);
  if (m_pWornMark != nullptr) {
    // The mark's box is as large as the icon's and stands on its bottom edge, so with bottom
    // alignment the text runs along the foot of the icon.
    m_pWornMark->setDimensions(iconRoom);
    m_pWornMark->setHorizontalAlignment(cocos2d::kCCTextAlignmentCenter);
    m_pWornMark->setVerticalAlignment(cocos2d::kCCVerticalTextAlignmentBottom);
    m_pWornMark->setColor(kWornMarkColour);
    m_pWornMark->setAnchorPoint(CCPoint(0.5f, 0));
    m_pWornMark->setPosition(CCPoint(middle.x, middle.y - iconRoom.height / 2));
    m_pWornMark->setVisible(false);
  }
  // Given the icon's full room, so a tap anywhere over the icon opens the storage.
  m_pOpenButton = GameUI_imgBtn::create("GameUI_components_iconBtn_0.png", "GameUI_components_iconBtn_1.png", this,
                                        cccontrol_selector(GameUI_packEquipBar::OnOpenStore), iconRoom);
  if (m_pOpenButton != nullptr) {
    m_pOpenButton->setPosition(middle);
    addChild(m_pOpenButton, 3);
  }
  m_pName = AddLabel(this, nullptr, 3);
  if (m_pName != nullptr) {
    // The label spans the whole bar but is aligned to the bottom left, so a name that wraps grows
    // upwards from the corner.
    m_pName->setDimensions(m_Size);
    m_pName->setHorizontalAlignment(cocos2d::kCCTextAlignmentLeft);
    m_pName->setVerticalAlignment(cocos2d::kCCVerticalTextAlignmentBottom);
    m_pName->setAnchorPoint(CCPoint(0, 0));
    m_pName->setPosition(CCPoint(kNameInset * s, kNameInset * s));
  }
  // Beside the name, along the bottom's right half.
  m_pRepairBar = GameUI_repairBar::create(CCSize(w / 2 - kNameInset * s, kRepairHigh * s));
  if (m_pRepairBar != nullptr) {
    // Routes the repair's outcome to OnRepairResult; the destructor undoes this link.
    m_pRepairBar->delegate = this;
    m_pRepairBar->setPosition(CCPoint(w / 2, kNameInset * s));
    addChild(m_pRepairBar, 3);
  }
  // Bound before the first SetItem, whose reset works on these two nodes. That call then hides the
  // nodes just built, giving the unbound look.
  m_Wear.Bind(m_pFrame, m_pWornMark);
  SetItem(-1, -1);
  return true;
}

// Redraws in steps, each of which may end the call: no bag leaves everything hidden, a known bag
// enables the button, an empty slot shows the slot name, and a piece shows its name, icon and
// wear. The ids are stored first, so OnRepairResult and OnOpenStore see the new binding even after
// an early return.
void GameUI_packEquipBar::SetItem(int32_t bagId, int32_t userItemId) {
  m_nBagId = bagId;
  m_nUserItemId = userItemId;
  // A binding that stops early must not keep the last piece's wear.
  m_Wear.Reset();
  ShowNode(m_pIcon, false);
  if (m_pOpenButton != nullptr) m_pOpenButton->SetActive(false);
  ShowNode(m_pName, false);
  ShowNode(m_pSlotName, false);
  // Passed on before the bag tests, so the repair bar does not stay on the previous piece when the
  // call stops early.
  if (m_pRepairBar != nullptr) m_pRepairBar->SetItem(userItemId);
  if (bagId == -1) return;
  SBagSummary bag;
  GLI_GetBagInfo(bagId, &bag);
  if (bag.m_nState == SBagSummary::kNotFound) return;
  // Enabled before the piece is looked up, so an empty slot can still open the storage.
  if (m_pOpenButton != nullptr) m_pOpenButton->SetActive(true);
  const SWebSaveArmorInfo* piece = GLI_FindPlayerArmor(userItemId);
  if (piece == nullptr) {
    ShowNode(m_pSlotName, true);
    return;
  }
  SMerchandiseDesc row;
  // Without a merchandise row there is no name or picture to draw, so the slot stays blank with
  // its button enabled.
  if (FillMerchandiseDesc(RecordTables(), piece->m_nMerchandiseId, &row) != kTableOk) {
    GameLog("Error! <GameUI_packEquipBar> no merchandise row for the armour: merchandiseID = %d",
            piece->m_nMerchandiseId);
    return;
  }
  // The skill count is held to 0 to 5 for the label: 7 is passed as 5 and -1 as 0. A row without a
  // name key gives an empty name.
  SetItemNameLabel(m_pName, row.m_szName != nullptr ? GetUITextByKey(row.m_szName) : std::string(),
                   std::clamp(piece->GetSkillCount(), 0, 5), false);
  ShowNode(m_pName, true);
  char icon[128];
  // The tests run in order, so the file name buffer is used only after it has been filled. A
  // swapped picture may have another size and must be fitted again; if a step fails, that refit is
  // skipped and the icon node is still shown.
  if (m_pIcon != nullptr && row.m_nIconId >= 1 &&
      MakeIconFilename(RecordTables(), icon, sizeof icon, row.m_nIconId) == kTableOk &&
      SwapUIPicture(m_pIcon, "icon", icon)) {
    ScaleNodeToFit(m_pIcon, CCSize(kIconWide * WideScale(), kIconHigh * WideScale()), 0);
  }
  ShowNode(m_pIcon, true);
  // Comes last, so the wear look is applied over the plain look set by the reset above.
  m_Wear.Show(piece->m_nDurability, row.m_nColumn14);
}

void GameUI_packEquipBar::OnRepairResult(int32_t userPropId, int32_t code) {
  // The slot may have been bound to another piece while the repair was under way, so the id is
  // compared as well as the code.
  if (userPropId != m_nUserItemId || code != 0) return;
  SetItem(m_nBagId, m_nUserItemId);
}

void GameUI_packEquipBar::OnOpenStore(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  SScreenArgs args;
  // Vest and boots pass through and anything else becomes the helmet category. A vest slot of bag
  // 2 sends 1, 2, 0.
  args.values[0] = m_nSlotType == kVest || m_nSlotType == kBoots ? m_nSlotType : kHelmet;
  args.values[1] = m_nBagId;
  args.values[2] = 0;
  PushScreen(kScreenStoreArmor, args, kStoreFade);
}
