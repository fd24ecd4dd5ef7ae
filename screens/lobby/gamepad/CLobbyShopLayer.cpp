/*
 * Lays out four shop buttons from one table and pushes the matching screen when a button is
 * touched or its key is pressed. Both ways end in the same handler, which goes through PushShop.
 * The pushed screen lies over the lobby, so the pressed button stays inactive until ShowMenu
 * activates all four again. BuildMenu must come first, as it fills the button members that the
 * other methods read.
 */
#include "screens/lobby/gamepad/CLobbyShopLayer.h"

#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;

namespace {

constexpr float kShopFade = 0.5f;
constexpr float kShopButtonSide = 80.0f;
constexpr int kShopButtonZ = 14;
constexpr int kShopCaptionZ = 10;
constexpr int kShopDescriptionZ = 3;

// One button: its place as fractions of the page, its pictures, the text keys of its caption and
// description, its key and its touch handler.
struct SShopButtonRow {
  float x, y;
  const char* normal;
  const char* pressed;
  const char* caption;
  const char* description;
  int key;
  void (CLobbyShopLayer::*action)(CCObject*, unsigned int);
};

// The row order is a contract: the slots in BuildMenu, the button array in OnKeyDown and the cases
// of its switch all use the same index. A row moved here must be moved in those three places too.
const SShopButtonRow kShopButtons[] = {
    {0.3f, 0.75f, "GameUI_components_shopBtn_UAV_0.png", "GameUI_components_shopBtn_UAV_1.png",
     "GAME_UI_ITEM_UAV", "GAME_UI_LOBBYMENU_SHOP_UAV", 9021, &CLobbyShopLayer::OnUAVButton},
    {0.3f, 0.35f, "GameUI_components_shopBtn_Armory_0.png", "GameUI_components_shopBtn_Armory_1.png",
     "GAME_UI_NORMAL_ARMORY", "GAME_UI_LOBBYMENU_SHOP_WAEPON", 9020, &CLobbyShopLayer::OnArmoryButton},
    {0.7f, 0.75f, "GameUI_components_shopBtn_Item_0.png", "GameUI_components_shopBtn_Item_1.png",
     "GAME_UI_NORMAL_ITEM", "GAME_UI_LOBBYMENU_SHOP_PROPERTY", 9011, &CLobbyShopLayer::OnItemButton},
    {0.7f, 0.35f, "GameUI_components_shopBtn_Package_0.png", "GameUI_components_shopBtn_Package_1.png",
     "GAME_UI_GAMEPAD_LOBBY_STROAGE1", "GAME_UI_LOBBYMENU_SHOP_STORAGE", 9010, &CLobbyShopLayer::OnPackageButton},
};

// The shop pushed over the lobby; the button that opened it stays inactive
// until the page is shown again.
void PushShop(GameUI_customBtn* button, const char* name, int32_t a, int32_t b) {
  // Done before the push, so that a second press during the fade cannot push the shop twice.
  if (button != nullptr) button->SetActive(false);
  SScreenArgs args;
  args.values[0] = a;
  args.values[1] = b;
  PushScreen(name, args, kShopFade);
}

}  // namespace

CLobbyShopLayer* CLobbyShopLayer::create(const CCSize& size) {
  CLobbyShopLayer* page = new CLobbyShopLayer();
  page->BuildMenu(size);
  page->autorelease();
  return page;
}

void CLobbyShopLayer::BuildMenu(const CCSize& size) {
  setContentSize(size);
  const float s = GetUIScale();
  const float w = size.width;
  const float h = size.height;
  PlaceUIPicture(this, "bg", "GameUI_bg_write_mail_box.png", CCSize(0.8f * w, 0.8f * h), CCPoint(0.5f, 0.5f),
                 CCPoint(0.5f * w, 0.5f * h), 0);
  const char* font = GetUIFontName(0);
  const float fontSize = GetUIFontSize(0);
  // Addresses of the members, in table order, so that the loop can store each new button in its
  // own member.
  GameUI_customBtn** slots[] = {&m_pUAVBtn, &m_pArmoryBtn, &m_pItemBtn, &m_pPackageBtn};
  const CCSize side(kShopButtonSide * s, kShopButtonSide * s);
  for (size_t i = 0; i < sizeof(kShopButtons) / sizeof(kShopButtons[0]); ++i) {
    const SShopButtonRow& row = kShopButtons[i];
    GameUI_customBtn* button = GameUI_customBtn::create("", row.normal, row.pressed, this,
                                                        static_cast<extension::SEL_CCControlHandler>(row.action),
                                                        side, font, fontSize);
    *slots[i] = button;
    // The null has already been stored in the member; the page goes on without this button, its
    // caption and its description.
    if (button == nullptr) continue;
    // On a page of 960 by 640 the first row lands at (288, 480).
    const CCPoint at(row.x * w, row.y * h);
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(at);
    addChild(button, kShopButtonZ);
    // The caption is a child of the button and moves with it; its top sits 5 scaled points above
    // the button's lower edge, so the text hangs below.
    if (CCLabelTTF* caption = CCLabelTTF::create(GetUITextByKey(row.caption).c_str(), font, fontSize)) {
      caption->setAnchorPoint(CCPoint(0.5f, 1));
      caption->setPosition(CCPoint(0.5f * side.width, 5 * s));
      button->addChild(caption, kShopCaptionZ);
    }
    // The columns' centres are 0.4 of the width apart, so boxes 0.32 wide leave a gap of 0.08
    // between neighbours. The height is three times the font size.
    if (CCLabelTTF* description =
            CCLabelTTF::create(GetUITextByKey(row.description).c_str(), CCSize(0.32f * w, 3 * fontSize),
                               kCCTextAlignmentCenter, kCCVerticalTextAlignmentTop, font, fontSize)) {
      description->setAnchorPoint(CCPoint(0.5f, 1));
      description->setPosition(CCPoint(at.x, at.y - 0.5f * side.height - 1.5f * fontSize));
      addChild(description, kShopDescriptionZ);
    }
    AddKeyIcon(button, row.key, CCPoint(0.5f, 0.5f), CCPoint(0.5f * side.width, side.height));
  }
}

void CLobbyShopLayer::ShowMenu() {
  setVisible(true);
  // This also reactivates the button that PushShop switched off.
  for (GameUI_customBtn* button : {m_pUAVBtn, m_pArmoryBtn, m_pItemBtn, m_pPackageBtn}) SetButtonActive(button, true);
}

void CLobbyShopLayer::HideMenu() {
  setVisible(false);
  for (GameUI_customBtn* button : {m_pUAVBtn, m_pArmoryBtn, m_pItemBtn, m_pPackageBtn}) {
    SetButtonActive(button, false);
  }
}

bool CLobbyShopLayer::OnKeyDown(CUIKeyEvent* event) {
  if (event == nullptr) return CLobbyMenuBaseLayer::OnKeyDown(event);
  GameUI_customBtn* buttons[] = {m_pUAVBtn, m_pArmoryBtn, m_pItemBtn, m_pPackageBtn};
  for (size_t i = 0; i < sizeof(kShopButtons) / sizeof(kShopButtons[0]); ++i) {
    if (kShopButtons[i].key != event->GetKeyCode()) continue;
    PlayClick();
    // An unusable or missing button still clicks, but the key is then left to the base class.
    if (!IsUsable(buttons[i])) break;
    // Called by name: the sanitizer build's call through the table's member
    // pointers reached the first row's handler for every key.
    switch (i) {
      case 0: OnUAVButton(buttons[i], 0); break;
      case 1: OnArmoryButton(buttons[i], 0); break;
      case 2: OnItemButton(buttons[i], 0); break;
      default: OnPackageButton(buttons[i], 0); break;
    }
    return true;
  }
  return CLobbyMenuBaseLayer::OnKeyDown(event);
}

void CLobbyShopLayer::OnUAVButton(CCObject*, unsigned int) { PushShop(m_pUAVBtn, kScreenUAVShop, -1, 1); }

void CLobbyShopLayer::OnItemButton(CCObject*, unsigned int) { PushShop(m_pItemBtn, kScreenItemShop, -1, -1); }

void CLobbyShopLayer::OnArmoryButton(CCObject*, unsigned int) { PushShop(m_pArmoryBtn, kScreenArmoryShop, 0, 0); }

void CLobbyShopLayer::OnPackageButton(CCObject*, unsigned int) { PushShop(m_pPackageBtn, kScreenArmoryBar, 0, 0); }
