/*
 * Sells guns and armour over five tabs, two for guns and three for armour, with a list of goods,
 * an info panel, a comparison with what the current bag holds, and an action area. A tab change or
 * a filter change rebuilds m_vecItems and then goes through SelectItem, which refreshes the panels
 * and the action area. m_vecItems holds merchandise ids of the current tab only, so an index means
 * nothing after the tab or filter changes, while selection and filter are remembered per tab. Item
 * rows come from the local tables, but levels, discounts and the list itself come from the
 * CMSvrInfoMng cache. When the entry transition ends, the screen either starts at once or locks
 * itself and requests the missing lists, and the reply or the failure unlocks it.
 */
#include "screens/armory/CGameUI_Scene_Armory_Shop.h"

#include "screens/armory/CArmoryShopActionArea.h"

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordNotices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/weapons/ArmorTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SArmorDesc.h"
#include "GameSystem/src/tables/weapons/SGunDesc.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "GameSystem/src/weapons/EquipAttributes.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CMSvrInfoMng.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/GameUI_waitting.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/LiveLayerCount.h"
#include "screens/framework/util/items/ItemEffectsText.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/items/ShopFilter.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/FirstVisitHint.h"
#include "screens/framework/util/labels/RankUtilities.h"
#include "screens/framework/widgets/CPictureButton.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_freshGuide.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

constexpr int kBackGuideStep = 21;
constexpr float kBagFade = 0.5f;
// Skill types whose effect line stays empty.
const std::vector<int32_t> kSilentEffects = {6, 9, 12, 13, 15, 22, 24, 25, 26};
const cocos2d::ccColor3B kOwnedColor = {0, 255, 0};
const cocos2d::ccColor3B kDiscountColor = {255, 255, 0};

// The chosen picture is used twice: as the button's second picture, and as the separate mark laid
// over the tab that is open.
struct STab {
  const char* up;
  const char* chosen;
};
// Indexed by tab number, so the order has to agree with IsGunTab and IsArmorTab: 0 and 1 are guns,
// 2 to 4 are armour.
const STab kTabPictures[CGameUI_Scene_Armory_Shop::kTabCount] = {
    {"GameUI_components_TabWP1_0.png", "GameUI_components_TabWP1_1.png"},
    {"GameUI_components_TabWP2_0.png", "GameUI_components_TabWP2_1.png"},
    {"GameUI_components_TabHead_0.png", "GameUI_components_TabHead_1.png"},
    {"GameUI_components_TabBody_0.png", "GameUI_components_TabBody_1.png"},
    {"GameUI_components_TabShoe_0.png", "GameUI_components_TabShoe_1.png"}};

bool IsGunTab(int tab) { return tab == 0 || tab == 1; }
bool IsArmorTab(int tab) { return tab >= 2 && tab <= 4; }
// Any tab that is not a gun tab, even one out of range, comes out as the armour class, so
// BuildItemList checks the range before it asks.
int32_t ClassOfTab(int tab) {
  return IsGunTab(tab) ? CGameUI_Scene_Armory_Shop::kGunClass : CGameUI_Scene_Armory_Shop::kArmorClass;
}

// The one font number picks both the font and its size. The result may be null, and a label kept
// in a member has to be checked before it is used.
CCLabelTTF* AddLabel(CCNode* parent, const std::string& text, const CCPoint& at, const CCPoint& anchor, int font = 0) {
  CCLabelTTF* label = CreateUILabel(text.c_str(), font, GetUIFontSize(font));
  if (label == nullptr) return nullptr;
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label, 4);
  return label;
}

// Gives an empty string when no file name can be made for the icon; callers test for that before
// they touch a picture.
std::string IconPicture(int32_t iconId) {
  char picture[128];
  return MakeIconFilename(RecordTables(), picture, sizeof picture, iconId) >= 0 ? picture : "";
}

}  // namespace

// A merchandise id of 1 or more wins over the tab, because FocusMerchandise works out the tab
// itself. With an id below 1 the given tab is opened on its remembered selection. If the layer
// cannot be made, the caller gets the scene without it.
cocos2d::CCScene* CGameUI_Scene_Armory_Shop::scene(int merchandiseId, int tab) {
  cocos2d::CCScene* scene = cocos2d::CCScene::create();
  CGameUI_Scene_Armory_Shop* layer = create();
  if (scene == nullptr || layer == nullptr) return scene;
  scene->addChild(layer, 0, kNodeTag);
  // A tab of its own shows no other tab highlighted first.
  if (merchandiseId < 1) {
    layer->SelectTab(tab, 0);
  } else {
    // Kept because the price list may not be there yet and the item then cannot be found in an
    // empty list; OnMerchandiseInfoReply selects it again once the list has come.
    layer->m_nOpenedOn = merchandiseId;
    layer->FocusMerchandise(merchandiseId);
  }
  return scene;
}

// The layer is not yet autoreleased when init fails, so it is deleted by hand. The destructor
// therefore also runs on a half-built layer, which is why it checks the picker for null.
CGameUI_Scene_Armory_Shop* CGameUI_Scene_Armory_Shop::create() {
  auto* layer = new CGameUI_Scene_Armory_Shop();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

// Counted in the constructor and not in init, so that the destructor's RemoveLiveLayer balances it
// even when init fails.
CGameUI_Scene_Armory_Shop::CGameUI_Scene_Armory_Shop() { AddLiveLayer(kClassName); }

CGameUI_Scene_Armory_Shop::~CGameUI_Scene_Armory_Shop() {
  RemoveLiveLayer(kClassName);
  // The picker was given this layer as its callback target. Child nodes are released by the base
  // destructor, which runs after this body, so the target is cleared while the picker still exists
  // and it cannot call into a destroyed screen.
  if (m_pPicker != nullptr) m_pPicker->ClearTarget();
}

// Only a failed base scene or a missing content layer makes this fail; a missing button, picker or
// action area is tolerated, and later code checks those pointers. The builders read the content
// layer's size, so they can run only after BuildScene.
bool CGameUI_Scene_Armory_Shop::init() {
  if (!BuildScene(kFrameWithoutTopButtons, false, false)) return false;
  cocos2d::CCLayer* root = GetContentLayer();
  if (root == nullptr) return false;
  const float s = GetUIScale();
  PlaceUIPicture(root, "frame", "GameUI_frame_weapon_background.png", root->getContentSize(), CCPoint(0, 0),
                 CCPoint(0, 0), 0);
  BuildTabs(root, s);
  BuildListAndButtons(root, s);
  BuildInfoPanel(&m_GunInfo, root, true, s);
  BuildInfoPanel(&m_ArmorInfo, root, false, s);
  const CCSize size = root->getContentSize();
  m_Comparison.Build(root, CCPoint(360 * s, size.height * 0.5f), s);
  m_pActionArea = CArmoryShopActionArea::create(this);
  if (m_pActionArea != nullptr) {
    m_pActionArea->setPosition(CCPoint(size.width - m_pActionArea->getContentSize().width - 10 * s, 10 * s));
    root->addChild(m_pActionArea, 5);
  }
  return true;
}

// Stacks the tabs downwards from the top edge. With s = 1 and a height of 640 the tabs are 72
// high, so their centres lie at 604, 532, 460, 388 and 316, and the two key hints follow at 266
// and 238.
void CGameUI_Scene_Armory_Shop::BuildTabs(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const CCSize tab(150 * s, 72 * s);
  for (int i = 0; i < kTabCount; ++i) {
    const CCPoint at(5 * s + tab.width / 2, size.height - tab.height * (static_cast<float>(i) + 0.5f));
    m_apTabs[i] = GameUI_imgBtn::create(kTabPictures[i].up, kTabPictures[i].chosen, this,
                                        cccontrol_selector(CGameUI_Scene_Armory_Shop::OnTabButton), tab);
    if (m_apTabs[i] != nullptr) {
      m_apTabs[i]->setPosition(at);
      // The tag carries the tab number; OnTabButton reads it back and hands it to SelectTab.
      m_apTabs[i]->setTag(i);
      root->addChild(m_apTabs[i], 4);
    }
    // The mark has the button's place and size and is added after it on the same level, so it
    // covers the button when shown. It stays hidden until SelectTab picks the tab.
    m_apTabMarks[i] = PlaceUIPicture(root, "components", kTabPictures[i].chosen, tab, CCPoint(0.5f, 0.5f), at, 4);
    ShowNode(m_apTabMarks[i], false);
  }
  if (IUIKit* kit = GetUIKit()) {
    const float y = size.height - tab.height * kTabCount - 14 * s;
    kit->CreateGamepadKeyIcon(9002, root, CCPoint(5 * s, y), CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                              GetUITextByKey("GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE").c_str());
    kit->CreateGamepadKeyIcon(9000, root, CCPoint(5 * s, y - 28 * s), CCPoint(0, 0.5f), CCSize(24 * s, 24 * s), 0,
                              GetUITextByKey("GAMEU_GAMEPAD_LAB_SWITCHOVER_CATEGORY").c_str());
  }
}

// The list takes the height from 15% to 95% of the layer, and the filter and bag buttons are
// centred at 7%, in the strip left below it. For a height of 640 the list runs from 96 to 608 and
// the buttons sit at about 45.
void CGameUI_Scene_Armory_Shop::BuildListAndButtons(CCNode* root, float s) {
  const CCSize size = root->getContentSize();
  const CCSize view(185 * s, size.height * 0.8f);
  GameUI_picker::SCallbacks callbacks;
  callbacks.target = this;
  // The picker calls back with an index into m_vecItems, so whoever rebuilds that list must also
  // give the picker the new count.
  callbacks.builder = picker_builder_selector(CGameUI_Scene_Armory_Shop::BuildItemCell);
  callbacks.chosen = picker_index_selector(CGameUI_Scene_Armory_Shop::SelectItem);
  callbacks.touched = picker_index_selector(CGameUI_Scene_Armory_Shop::OnPickerCellTouched);
  m_pPicker = GameUI_picker::create(false, view, CCSize(view.width, 80 * s), 1, 0, 0, 0, false, GameUI_picker::kMenuListPriority,
                                    callbacks);
  if (m_pPicker != nullptr) {
    m_pPicker->setAnchorPoint(CCPoint(0, 0));
    m_pPicker->setPosition(CCPoint(160 * s, size.height * 0.15f));
    root->addChild(m_pPicker, 2);
  }
  const CCSize button(150 * s, 44 * s);
  m_pFilterButton = GameUI_customBtn::create(GetShopFilterTitle(0)->getCString(), "GameUI_components_normalBtn_0.png",
                                             "GameUI_components_normalBtn_1.png", this,
                                             cccontrol_selector(CGameUI_Scene_Armory_Shop::OnFilterButton), button);
  const CCPoint filterAt(160 * s + view.width / 2, size.height * 0.07f);
  if (m_pFilterButton != nullptr) {
    m_pFilterButton->setPosition(filterAt);
    root->addChild(m_pFilterButton, 4);
  }
  m_pBagButton = GameUI_imgBtn::create("GameUI_components_shopBtn_Package_0.png",
                                       "GameUI_components_shopBtn_Package_1.png", this,
                                       cccontrol_selector(CGameUI_Scene_Armory_Shop::OnOpenBag), button);
  const CCPoint bagAt(5 * s + button.width / 2, size.height * 0.07f);
  if (m_pBagButton != nullptr) {
    m_pBagButton->setPosition(bagAt);
    root->addChild(m_pBagButton, 4);
    AddLabel(m_pBagButton, GetUITextByKey("GAME_UI_NORMAL_BAG"), CCPoint(button.width / 2, button.height / 2),
             CCPoint(0.5f, 0.5f));
  }
  if (IUIKit* kit = GetUIKit()) {
    kit->CreateGamepadKeyIcon(9030, root, CCPoint(filterAt.x + button.width / 2, filterAt.y), CCPoint(0, 0.5f),
                              CCSize(24 * s, 24 * s), 0, "");
    kit->CreateGamepadKeyIcon(9021, root, CCPoint(bagAt.x + button.width / 2, bagAt.y), CCPoint(0, 0.5f),
                              CCSize(24 * s, 24 * s), 0, "");
  }
}

// Lays out one panel for guns or armour. The icon is scaled by the wide factor and the rest by s,
// and the text column starts 10 units right of the icon. With both factors at 1, the text begins
// at 360 + 360 + 10 = 730 for guns and at 360 + 240 + 10 = 610 for armour.
void CGameUI_Scene_Armory_Shop::BuildInfoPanel(SInfoPanel* panel, CCNode* root, bool gun, float s) {
  const CCSize size = root->getContentSize();
  const cocos2d::CCSize win = GetLandscapeWinSize();
  const float wide = UIScaleWideOf(win.width, win.height);
  const float x = 360 * s;
  const float top = size.height;
  // The whole panel hangs under one node, so SelectItem can hide it and ShowInfo can show it in a
  // single step.
  panel->root = CCNode::create();
  panel->root->setContentSize(size);
  root->addChild(panel->root, 3);
  const CCSize icon = gun ? CCSize(360 * wide, 160 * wide) : CCSize(240 * wide, 180 * wide);
  panel->icon = CreateUIPicture("icon", gun ? "GameUI_icon_weapon_0.png" : "GameUI_icon_equip_1.png");
  if (panel->icon != nullptr) {
    ScaleNodeToSize(panel->icon, icon);
    panel->icon->setAnchorPoint(CCPoint(0, 1));
    panel->icon->setPosition(CCPoint(x, top - 4 * s));
    panel->root->addChild(panel->icon, 1);
  }
  const float textX = x + icon.width + 10 * s;
  panel->name = AddLabel(panel->root, "", CCPoint(textX, top - 20 * s), CCPoint(0, 0.5f), 1);
  // Rank 2 is only a first picture, the lowest one ShowInfo ever displays; it is swapped for the
  // item's own rank before it is shown.
  panel->levelIcon = PlaceUIPicture(panel->root, "icon", MakeRankIconFilename(2).c_str(), CCSize(28 * s, 28 * s),
                                    CCPoint(0, 0.5f), CCPoint(textX, top - 52 * s), 2);
  panel->level = AddLabel(panel->root, "", CCPoint(textX + 32 * s, top - 52 * s), CCPoint(0, 0.5f));
  panel->description = AddLabel(panel->root, "", CCPoint(textX, top - 84 * s), CCPoint(0, 1));
  panel->effects = AddLabel(panel->root, "", CCPoint(textX, top - 130 * s), CCPoint(0, 1));
  // Badge and label are placed around this node's origin, so they move together and are hidden
  // together.
  panel->discount = CCNode::create();
  panel->discount->setPosition(CCPoint(textX + 200 * s, top - 40 * s));
  panel->root->addChild(panel->discount, 2);
  PlaceUIPicture(panel->discount, "icon", "GameUI_icon_discount.png", CCSize(80 * s, 40 * s), CCPoint(0.5f, 0.5f),
                 CCPoint(0, 0), 0);
  panel->discountLabel = AddLabel(panel->discount, "", CCPoint(0, 0), CCPoint(0.5f, 0.5f));
  panel->root->setVisible(false);
}

// Returns 0 when no tab is open, when the list is empty or when the remembered index lies outside
// it. Merchandise ids below 1 count as none in this screen, so 0 is free to mean that.
int32_t CGameUI_Scene_Armory_Shop::GetSelectedMerchandise() const {
  if (m_nTab < 0 || m_nTab >= kTabCount) return 0;
  const int index = m_anSelection[m_nTab];
  return index >= 0 && index < static_cast<int>(m_vecItems.size()) ? m_vecItems[static_cast<size_t>(index)] : 0;
}

// Finds the tab from the local tables alone, so it works before the price list has arrived. A gun
// of type 30 leads to tab 1 and one of type 60 to tab 0, while armour of type 2 leads to tab 2 + 2
// = 4. Whatever cannot be placed opens tab 0.
void CGameUI_Scene_Armory_Shop::FocusMerchandise(int32_t merchandiseId) {
  int tab = 0;
  SMerchandiseDesc row;
  if (ReadRecordMerchandise(merchandiseId, &row)) {
    if (row.m_nType == kGunClass) {
      SGunDesc gun;
      if (GetGunDescById(RecordTables(), row.m_nItemId, &gun) == kTableOk && gun.m_nGunType < 50) tab = 1;
    } else if (row.m_nType == kArmorClass) {
      const int32_t type = GetArmorRowType(RecordTables(), row.m_nItemId);
      if (type >= 0 && type <= 2) tab = 2 + type;
    }
  }
  SelectTab(tab, merchandiseId);
}

// The order matters: m_nTab is set first because BuildItemList reads it, and the picker learns the
// new count before SelectItem scrolls it. If the wanted merchandise is in the list it becomes the
// selection; otherwise the tab keeps the one it remembered. For example, with 4 remembered and the
// wanted id at position 7, 7 is selected, but if the id is filtered out, 4 stays.
void CGameUI_Scene_Armory_Shop::SelectTab(int tab, int32_t focusMerchandise) {
  m_nTab = tab;
  // A tab out of range leaves the tab buttons as they were and ends in an empty list with no panel
  // shown.
  if (tab >= 0 && tab < kTabCount) {
    for (int i = 0; i < kTabCount; ++i) {
      if (m_apTabs[i] != nullptr) m_apTabs[i]->SetActive(i != tab);
      ShowNode(m_apTabMarks[i], i == tab);
    }
  }
  SetTabFilter(tab);
  BuildItemList();
  const int count = static_cast<int>(m_vecItems.size());
  int target = GetSelection(tab);
  if (focusMerchandise >= 1) {
    for (int i = 0; i < count; ++i) {
      if (m_vecItems[static_cast<size_t>(i)] == focusMerchandise) target = i;
    }
  }
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(count);
  if (tab >= 0 && tab < kTabCount && target >= 0 && target < count) m_anSelection[tab] = target;
  SelectItem(GetSelection(tab));
}

// The title is set for the normal and the highlighted state, or the button would show the old
// filter's name while pressed.
void CGameUI_Scene_Armory_Shop::SetTabFilter(int tab) {
  if (m_pFilterButton == nullptr) return;
  cocos2d::CCString* title = GetShopFilterTitle(GetFilter(tab));
  m_pFilterButton->setTitleForState(title, cocos2d::extension::CCControlStateNormal);
  m_pFilterButton->setTitleForState(title, cocos2d::extension::CCControlStateHighlighted);
}

// Gun types 50 to 99 belong to tab 0 and 0 to 49 to tab 1; other gun types are listed nowhere.
// Armour type 1 belongs to tab 3, since 3 - 2 = 1. The row's class is not compared here, so ids
// must come from the list of the tab's own class, as BuildItemList provides them.
bool CGameUI_Scene_Armory_Shop::IsOfTab(int tab, int32_t merchandiseId) const {
  SMerchandiseDesc row;
  if (!ReadRecordMerchandise(merchandiseId, &row)) return false;
  if (IsGunTab(tab)) {
    SGunDesc gun;
    if (GetGunDescById(RecordTables(), row.m_nItemId, &gun) != kTableOk) return false;
    return tab == 0 ? gun.m_nGunType >= 50 && gun.m_nGunType <= 99 : gun.m_nGunType >= 0 && gun.m_nGunType <= 49;
  }
  // An armour row of an unknown type belongs to no tab.
  return IsArmorTab(tab) && GetArmorRowType(RecordTables(), row.m_nItemId) == tab - 2;
}

// Every number other than 0 and 1 asks about armour, so one value can stand for all three armour
// tabs, as BuildItemCell makes use of.
bool CGameUI_Scene_Armory_Shop::IsOwned(int tab, int32_t merchandiseId) const {
  if (tab == 0) return GLI_HasGunByMerch(merchandiseId);
  if (tab == 1) return GLI_FindPlayerGunByMerch(merchandiseId) != nullptr;
  return GLI_HasArmorByMerch(merchandiseId);
}

// Refills m_vecItems for the current tab and filter, keeping the order in which the cache returns
// the records. It does not tell the picker, so the caller has to follow with SetCellCount and a
// selection.
void CGameUI_Scene_Armory_Shop::BuildItemList() {
  m_vecItems.clear();
  // The list is already cleared at this point, so no open tab means an empty list. The check also
  // protects the index into m_anFilter below.
  if (m_nTab < 0 || m_nTab >= kTabCount) return;
  std::vector<SMSvrInfo> records;
  CMSvrInfoMng::GetSharedInstance()->GetMerchList(ClassOfTab(m_nTab), records);
  const int filter = m_anFilter[m_nTab];
  for (const SMSvrInfo& record : records) {
    const int32_t id = record.m_nMerchandiseId;
    if (!IsOfTab(m_nTab, id)) continue;
    // Filter 0 keeps everything, 1 keeps what is owned and any other value keeps what is not. With
    // filter 2 an owned item gives true != false and is skipped; with filter 1 it gives true !=
    // true and stays.
    if (filter != 0 && IsOwned(m_nTab, id) != (filter == 1)) continue;
    m_vecItems.push_back(id);
  }
}

// Clears both panels and the comparison before anything else, so that an index out of range, or an
// item whose data cannot be read, does not leave the previous item's details standing. An index
// inside the list is remembered for the tab.
void CGameUI_Scene_Armory_Shop::SelectItem(int index) {
  ShowNode(m_GunInfo.root, false);
  ShowNode(m_ArmorInfo.root, false);
  m_Comparison.Hide();
  const bool inside = index >= 0 && index < static_cast<int>(m_vecItems.size());
  if (inside && m_nTab >= 0 && m_nTab < kTabCount) m_anSelection[m_nTab] = index;
  // Scrolls to the remembered selection and not to the index passed in, so a call with an index
  // out of range brings the list back to the last valid choice.
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(GetSelection(m_nTab), false);
  if (!inside) return;
  const int32_t id = m_vecItems[static_cast<size_t>(index)];
  if (IsGunTab(m_nTab)) {
    ShowGunInfo(id);
    ShowGunComparison(id);
  } else {
    ShowArmorInfo(id);
    ShowArmorComparison(id);
  }
  if (CArmoryShopActionArea* area = ActionArea()) area->updateItemStateInfo(id);
}

void CGameUI_Scene_Armory_Shop::ShowGunInfo(int32_t merchandiseId) { ShowInfo(&m_GunInfo, merchandiseId, true); }

void CGameUI_Scene_Armory_Shop::ShowArmorInfo(int32_t merchandiseId) {
  ShowInfo(&m_ArmorInfo, merchandiseId, false);
}

// Needs both the table row and the server record, and leaves the panel hidden if either is
// missing; SelectItem has hidden it beforehand. Name, description, icon and quality come from the
// row, while level and discount come from the record.
void CGameUI_Scene_Armory_Shop::ShowInfo(SInfoPanel* panel, int32_t merchandiseId, bool gun) {
  SMerchandiseDesc row;
  SMSvrInfo record;
  if (!ReadRecordMerchandise(merchandiseId, &row) ||
      CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&record, row.m_nType, merchandiseId) == 0) {
    return;
  }
  ShowNode(panel->root, true);
  const std::string icon = IconPicture(row.m_nIconId);
  if (panel->icon != nullptr && !icon.empty()) SwapUIPicture(panel->icon, "icon", icon.c_str());
  SetItemNameLabel(panel->name, GetUITextByKey(row.m_szName), row.m_nQuality, true);
  if (panel->description != nullptr) {
    panel->description->setString(row.m_szDesc != nullptr ? GetUITextByKey(row.m_szDesc).c_str() : "");
  }
  // Icon and number appear from level 2 upwards; an item of level 0 or 1 shows neither.
  const bool ranked = record.m_nLevel >= 2;
  ShowNode(panel->levelIcon, ranked);
  ShowNode(panel->level, ranked);
  if (ranked) {
    if (panel->levelIcon != nullptr) {
      SwapUIPicture(panel->levelIcon, "icon", MakeRankIconFilename(record.m_nLevel).c_str());
    }
    if (panel->level != nullptr) panel->level->setString(std::to_string(record.m_nLevel).c_str());
  }
  // Guns and armour keep their skills in different structures, so both are reduced to pairs of
  // skill id and first value, which one text builder can handle. A failed table lookup leaves the
  // list empty and so hides the effects line.
  std::vector<std::pair<int32_t, int32_t>> skills;
  if (gun) {
    SGunDesc desc;
    if (GetGunDescById(RecordTables(), row.m_nItemId, &desc) == kTableOk) {
      for (const SGunSkill& skill : desc.m_Skills) skills.emplace_back(skill.m_nID, skill.m_nValue1);
    }
  } else {
    SArmorDesc desc;
    if (FillArmorDesc(RecordTables(), row.m_nItemId, &desc) == kTableOk) {
      for (const SArmorSkillSlot& skill : desc.m_Skills) skills.emplace_back(skill.m_nSkillId, skill.m_nParam1);
    }
  }
  ShowNode(panel->effects, !skills.empty());
  if (panel->effects != nullptr && !skills.empty()) {
    panel->effects->setString(BuildItemEffectsText(skills, kSilentEffects).c_str());
    panel->effects->setColor(GetItemQualityColor(row.m_nQuality));
  }
  // A value of 100 means no discount. The label shows the difference from 100, so a record with 80
  // is shown as 20.
  const bool discounted = record.m_nDiscount != 100;
  ShowNode(panel->discount, discounted);
  if (discounted && panel->discountLabel != nullptr) {
    panel->discountLabel->setString(FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - record.m_nDiscount).c_str());
  }
}

// Sets the shop item, built from its table data, against the gun in the current bag, built from
// the player's save. With no such gun, the comparison is still shown, with an equipped side that
// was not filled in.
void CGameUI_Scene_Armory_Shop::ShowGunComparison(int32_t merchandiseId) {
  SMerchandiseDesc row;
  SGunDesc desc;
  if (!ReadRecordMerchandise(merchandiseId, &row) || GetGunDescById(RecordTables(), row.m_nItemId, &desc) != kTableOk) return;
  SGunAttribute selected;
  BuildGunAttribute(&selected, merchandiseId, 1, -1, -1, -1, desc.m_nClipCapacity, desc.m_nReserveCapacity, -1, -1,
                    -1);
  SGunAttribute equipped;
  CArmoryShopComparison::SEquipped piece;
  if (SWebSaveGunInfo* gun = GetEquippedGun()) {
    BuildGunAttributeFromSave(&equipped, gun, 0);
    SMerchandiseDesc worn;
    piece.present = true;
    piece.name = ReadRecordMerchandise(gun->m_nMerchandiseId, &worn) ? GetUITextByKey(worn.m_szName) : std::string();
    // The equipped gun's quality is taken from how many skills it has and not from its merchandise
    // row, and is held within 0 to 5: three skills give 3, seven give 5.
    piece.quality = std::clamp(gun->GetSkillCount(), 0, 5);
  }
  m_Comparison.ShowGun(selected, equipped, piece);
}

// The armour counterpart of ShowGunComparison, with the same rule for the quality of the equipped
// piece.
void CGameUI_Scene_Armory_Shop::ShowArmorComparison(int32_t merchandiseId) {
  SArmorAttribute selected;
  BuildArmorAttributeFromMerchandise(&selected, merchandiseId);
  SArmorAttribute equipped;
  CArmoryShopComparison::SEquipped piece;
  if (SWebSaveArmorInfo* armor = GetEquippedArmor()) {
    BuildArmorAttribute(&equipped, armor, 0);
    SMerchandiseDesc worn;
    piece.present = true;
    piece.name = ReadRecordMerchandise(armor->m_nMerchandiseId, &worn) ? GetUITextByKey(worn.m_szName) : std::string();
    piece.quality = std::clamp(armor->GetSkillCount(), 0, 5);
  }
  m_Comparison.ShowArmor(selected, equipped, piece);
}

// Looks in the bag marked as current in the save and takes the slot that matches the open tab.
// Without a bag, or on an armour tab, the id stays 0, and a negative slot value is raised to 0
// before the search. The gun belongs to the player's save, so callers must not delete it, and must
// expect null.
SWebSaveGunInfo* CGameUI_Scene_Armory_Shop::GetEquippedGun() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return nullptr;
  const SWebSaveBagInfo* bag = mine->GetBag(mine->m_nCurrentBagKey);
  int32_t id = 0;
  if (bag != nullptr && m_nTab == 0) id = bag->m_nMasterGun;
  if (bag != nullptr && m_nTab == 1) id = bag->m_nSlaveGun;
  return mine->FindGun(std::max(id, 0));
}

// Works like GetEquippedGun, with tabs 2, 3 and 4 reading the helmet, vest and shoes slots.
SWebSaveArmorInfo* CGameUI_Scene_Armory_Shop::GetEquippedArmor() {
  SWebSavePlayerData* mine = GLI_GetPlayerSave();
  if (mine == nullptr) return nullptr;
  const SWebSaveBagInfo* bag = mine->GetBag(mine->m_nCurrentBagKey);
  int32_t id = 0;
  if (bag != nullptr && m_nTab == 2) id = bag->m_nHelmet;
  if (bag != nullptr && m_nTab == 3) id = bag->m_nVest;
  if (bag != nullptr && m_nTab == 4) id = bag->m_nShoes;
  return mine->FindArmor(std::max(id, 0));
}

void CGameUI_Scene_Armory_Shop::BuildItemCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell,
                                              int index) {
  if (cell == nullptr) return;
  // The table view reuses its cells, so what an earlier item left behind has to go first. This
  // comes before the index check, which makes a cell with an invalid index end up empty.
  cell->removeAllChildrenWithCleanup(true);
  if (index < 0 || index >= static_cast<int>(m_vecItems.size())) return;
  const int32_t id = m_vecItems[static_cast<size_t>(index)];
  SMerchandiseDesc row;
  if (!ReadRecordMerchandise(id, &row)) return;
  const CCSize size = picker != nullptr ? picker->GetFittedCellSize() : cell->getContentSize();
  cocos2d::CCLayer* layer = cocos2d::CCLayer::create();
  layer->setContentSize(size);
  cell->addChild(layer);
  PlaceUIPicture(layer, "frame", "GameUI_frame_iconFrame_0.png", size, CCPoint(0, 0), CCPoint(0, 0), 0);
  CCLabelTTF* name = AddLabel(layer, "", CCPoint(4, 2), CCPoint(0, 0));
  SetItemNameLabel(name, GetUITextByKey(row.m_szName), row.m_nQuality, false);
  // The name sits at the bottom and the picture gets the height left above it. In a cell 80 high
  // with a name of 20, the room is 60 and the picture is centred at 20 + 30 = 50. A missing name
  // leaves the full height.
  const float nameHeight = name != nullptr ? name->getContentSize().height : 0;
  const std::string icon = IconPicture(row.m_nIconId);
  if (CCSprite* picture = icon.empty() ? nullptr : CreateUIPicture("icon", icon.c_str())) {
    // The lower limit of 1 keeps the scaling from working with a zero or negative height when the
    // name is as tall as the cell.
    const CCSize room(size.width, std::max(size.height - nameHeight, 1.0f));
    ScaleNodeToFit(picture, room, 0);
    picture->setPosition(CCPoint(size.width / 2, nameHeight + room.height / 2));
    layer->addChild(picture, 1);
  }
  if (IsOwned(IsGunTab(m_nTab) ? 0 : 2, id)) {
    if (CCLabelTTF* owned = AddLabel(layer, GetUITextByKey("GAME_UI_GLOBAL_HAVE_EQUIPMENT"),
                                     CCPoint(size.width - 4, 2), CCPoint(1, 0))) {
      owned->setColor(kOwnedColor);
    }
  }
  SMSvrInfo record;
  // Without a server record the cell keeps its name, picture and owned mark and only goes without
  // badges.
  if (CMSvrInfoMng::GetSharedInstance()->GetMerchInfo(&record, row.m_nType, id) == 0) return;
  const CCSize badge(size.width / 3, size.width / 3);
  // There is one badge place at the top left, so an item that is both new and hot gets a combined
  // picture instead of two.
  const char* mark = record.m_bNew && record.m_bHot ? "GameUI_icon_newhot.png"
                     : record.m_bHot               ? "GameUI_icon_hot.png"
                     : record.m_bNew               ? "GameUI_icon_new.png"
                                                   : nullptr;
  if (mark != nullptr) PlaceUIPicture(layer, "icon", mark, badge, CCPoint(0, 1), CCPoint(0, size.height), 3);
  if (record.m_nDiscount == 100) return;
  PlaceUIPicture(layer, "icon", "GameUI_icon_OFF.png", badge, CCPoint(1, 1), CCPoint(size.width, size.height), 3);
  if (CCLabelTTF* off = AddLabel(layer, FormatUIText("GAME_UI_ITEM_DISCOUNT_LABEL", 100 - record.m_nDiscount),
                                 CCPoint(size.width - badge.width / 2, size.height - badge.height / 2),
                                 CCPoint(0.5f, 0.5f))) {
    off->setColor(kDiscountColor);
  }
}

// A touch only scrolls the list to the cell; the details are filled by SelectItem, which the
// picker holds as its separate chosen callback.
void CGameUI_Scene_Armory_Shop::OnPickerCellTouched(int index) {
  if (m_pPicker != nullptr) m_pPicker->ScrollToIndex(index, true);
}

// The filter moves on first, because both the title and the list are built from it.
void CGameUI_Scene_Armory_Shop::OnFilterButton(cocos2d::CCObject*, unsigned int) {
  if (m_nTab < 0 || m_nTab >= kTabCount) return;
  m_anFilter[m_nTab] = NextShopFilter(m_anFilter[m_nTab]);
  SetTabFilter(m_nTab);
  BuildItemList();
  if (m_pPicker != nullptr) m_pPicker->SetCellCount(static_cast<int>(m_vecItems.size()));
  // The old index counted positions in the list before filtering and could now point at another
  // item or past the end, so the selection starts again at the top. If the new list is empty,
  // SelectItem just hides the panels.
  m_anSelection[m_nTab] = 0;
  SelectItem(m_anSelection[m_nTab]);
}

// The 0 asks for no particular merchandise, so the tab comes back with the selection it had.
void CGameUI_Scene_Armory_Shop::OnTabButton(cocos2d::CCObject* sender, unsigned int) {
  auto* button = dynamic_cast<CCNode*>(sender);
  if (button != nullptr) SelectTab(button->getTag(), 0);
}

// Does nothing while a pack screen is alive, so the two screens cannot be stacked on each other
// again and again. The pack screen is pushed, so this one stays underneath and is entered again on
// return.
void CGameUI_Scene_Armory_Shop::OnOpenBag(cocos2d::CCObject*, unsigned int) {
  if (GetLiveLayerCount(kScreenArmoryBar) != 0) return;
  PushScreen(kScreenArmoryBar, SScreenArgs(), kBagFade);
}

void CGameUI_Scene_Armory_Shop::MoveSelection(int step) {
  const int count = static_cast<int>(m_vecItems.size());
  const int index = GetSelection(m_nTab) + step;
  // Past either end the selection stays, and is shown again all the same.
  SelectItem(index >= 0 && index < count ? index : GetSelection(m_nTab));
}

// Returning true means the key was used up; a case that breaks out passes the key on to the base
// screen.
bool CGameUI_Scene_Armory_Shop::OnKeyDown(CUIKeyEvent* event) {
  const int code = event->GetKeyCode();
  switch (code) {
    case 9000:
    case 9004:
      PlayUISound(kUIClickSound);
      // From no tab at all, right leads to the first and left to the last.
      if (code == 9000) {
        // Both directions wrap around: with five tabs, going on from tab 4 leads to 0, and going
        // back from tab 0 leads to 4.
        SelectTab(m_nTab >= 0 && m_nTab < kTabCount - 1 ? m_nTab + 1 : 0, 0);
      } else {
        SelectTab(m_nTab >= 1 && m_nTab < kTabCount ? m_nTab - 1 : kTabCount - 1, 0);
      }
      return true;
    case 9002:
    case 9006:
      if (m_pPicker == nullptr) break;
      PlayUISound(kUIClickSound);
      MoveSelection(code == 9002 ? -1 : 1);
      return true;
    case 9010:
      // The click sound is played only when the action area really pressed something; otherwise
      // the base screen gets the key.
      if (CArmoryShopActionArea* area = ActionArea(); area != nullptr && area->PressFirstAction()) {
        PlayUISound(kUIClickSound);
        return true;
      }
      return GameUI_normalScene::OnKeyDown(event);
    case 9021:
      PlayUISound(kUIClickSound);
      // onEnter hides and disables this button while a pack screen is alive, and the check makes
      // the key follow the same rule. The key is used up even when the button cannot be pressed.
      if (IsControlUsable(m_pBagButton)) OnOpenBag();
      return true;
    case 9030:
    case 9031:
    case 9032:
    case 9033:
      if (!IsControlUsable(m_pFilterButton)) break;
      PlayUISound(kUIClickSound);
      OnFilterButton();
      return true;
    default:
      break;
  }
  return GameUI_normalScene::OnKeyDown(event);
}

// Locks or unlocks the whole screen, not just the top bar: the loading wait and the entry guide
// both rely on this. The player bar is shared and is therefore touched only if it already exists.
void CGameUI_Scene_Armory_Shop::SetTopBarEnabled(bool enabled) {
  SetNodeControlsEnabled(this, enabled);
  GameUI_normalScene::SetTopBarEnabled(enabled);
  if (GameUI_playerBar::IsCreated()) GameUI_playerBar::sharedPlayerBar()->SetEnabled(enabled);
  if (m_pFilterButton != nullptr) m_pFilterButton->SetEnabled(enabled);
  for (GameUI_imgBtn* tab : m_apTabs) {
    if (tab != nullptr) tab->SetEnabled(enabled);
  }
  // Runs after the blanket enabling above, so that what depends on the open tab is set last and is
  // not overwritten by it.
  if (enabled) {
    ShowCurrentTab();
  }
  if (CArmoryShopActionArea* area = ActionArea(); area != nullptr && !enabled) area->SetActionsEnabled(false);
}

// Also runs when a screen pushed on top is closed, so the bag button is judged anew each time: it
// is hidden and disabled as long as a pack screen is alive.
void CGameUI_Scene_Armory_Shop::onEnter() {
  GameUI_normalScene::onEnter();
  const bool alone = GetLiveLayerCount(kScreenArmoryBar) == 0;
  if (m_pBagButton != nullptr) {
    m_pBagButton->setVisible(alone);
    m_pBagButton->SetEnabled(alone);
  }
}

void CGameUI_Scene_Armory_Shop::onEnterTransitionDidFinish() {
  GameUI_normalScene::onEnterTransitionDidFinish();
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->LogAnalyticsEvent("ui_shop_armory", nullptr);
  GLI_ConfirmNoticesOfShopTab(IsGunTab(m_nTab) ? 207 : 208);
  GLI_ConfirmNoticesOfShopTab(207);
  GLI_ConfirmNoticesOfShopTab(208);
  CMSvrInfoMng* cache = CMSvrInfoMng::GetSharedInstance();
  // Both classes must be in the cache, whichever tab is open, because the player can change tabs
  // without another request.
  if (cache->IsReady(kArmorClass) && cache->IsReady(kGunClass)) {
    StartScreen();
    return;
  }
  CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
  if (list->IsPending()) return;
  ShowHttpWaiting(1);
  // Nothing to choose from until the list comes; its failure gives it all back.
  SetTopBarEnabled(false);
  // The handlers are registered before the request is sent, so that they are in place when the
  // answer comes.
  m_Prices.Begin(callfuncO_selector(CGameUI_Scene_Armory_Shop::OnMerchandiseInfoReply),
                 callfuncO_selector(CGameUI_Scene_Armory_Shop::OnMerchandiseInfoFailed));
  bool sent = false;
  if (!cache->IsReady(kArmorClass) && !cache->IsReady(kGunClass)) {
    sent = m_Prices.Send({kArmorClass, kGunClass});
  } else {
    // Exactly one class is missing here, since the case of both ready has returned above; with
    // armour in the cache, only guns are requested.
    sent = m_Prices.Send({cache->IsReady(kArmorClass) ? kGunClass : kArmorClass});
  }
  // A send refused at once: as good as a lost list.
  if (!sent) OnMerchandiseInfoFailed(nullptr);
}

// If the action area offers its entry guide, the screen stays locked for it and the first-visit
// hint is left out, so the two do not appear on top of each other. Otherwise the controls are
// released before the hint is shown.
void CGameUI_Scene_Armory_Shop::StartScreen() {
  if (CArmoryShopActionArea* area = ActionArea(); area != nullptr && area->OfferEntryGuide()) {
    SetTopBarEnabled(false);
    return;
  }
  SetTopBarEnabled(true);
  ShowFirstVisitHintOnce(SGameOption::kUI1stHint_WeaponBuy, "UI1stHint_WeaponBuy", this);
}

// Acts only on a reply that TakeReply accepts. The open tab is already right for an item the shop
// was opened on, because FocusMerchandise took it from the tables, so only the item itself has to
// be selected again.
void CGameUI_Scene_Armory_Shop::OnMerchandiseInfoReply(cocos2d::CCObject*) {
  if (!m_Prices.TakeReply()) return;
  ShowHttpWaiting(0);
  StartScreen();
  // The list was empty when the shop opened on its merchandise.
  if (m_nOpenedOn >= 1) SelectTab(m_nTab, m_nOpenedOn);
}

// A lost list must not leave the screen locked: every control, back
// included, comes back over what the cache holds (nothing of a missing
// class); no guide and no hint.
void CGameUI_Scene_Armory_Shop::OnMerchandiseInfoFailed(cocos2d::CCObject*) {
  // A failure that arrives when no wait is running is ignored; otherwise it could unlock a screen
  // that the entry guide is holding locked.
  if (!m_Prices.IsWaiting()) return;
  m_Prices.Stop();
  ShowHttpWaiting(0);
  SetTopBarEnabled(true);
}

// Also runs when another screen is pushed on top, so no price list answer is handled while this
// one is off stage. On return, onEnterTransitionDidFinish checks the cache again and requests what
// is still missing.
void CGameUI_Scene_Armory_Shop::onExit() {
  m_Prices.Stop();
  GameUI_normalScene::onExit();
}

void CGameUI_Scene_Armory_Shop::UpdateFrame(float dt) {
  GameUI_normalScene::UpdateFrame(dt);
  if (CArmoryShopActionArea* area = ActionArea()) area->UpdateFrame(dt);
}

// The base screen handles the answer first, then the action area gets it whatever the tag, so the
// area has to recognise its own boxes. Note that the area takes the tag before the button, the
// reverse of the order here.
void CGameUI_Scene_Armory_Shop::OnMsgBoxResult(CGameUI_messagebox* box, int button, int tag, int jump) {
  GameUI_normalScene::OnMsgBoxResult(box, button, tag, jump);
  if (CArmoryShopActionArea* area = ActionArea()) area->OnMsgBoxResult(tag, button);
}

void CGameUI_Scene_Armory_Shop::OnFreshGuide(int step) {
  GameUI_normalScene::OnFreshGuide(step);
  if (CArmoryShopActionArea* area = ActionArea()) area->OnFreshGuide(step);
}

// When the guide claims this step, back does not leave the shop. Otherwise the scene is popped and
// the screen beneath it returns.
void CGameUI_Scene_Armory_Shop::OnBack() {
  if (GameUI_freshGuide::GetSharedInstance()->CheckGuideStep(kBackGuideStep, this)) return;
  cocos2d::CCDirector::sharedDirector()->popScene();
}
