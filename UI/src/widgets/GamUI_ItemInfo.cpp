/*
 * Shows the selected battle item in a slot and, on request, a grid of buttons to choose another.
 * BuildNodes makes the nodes once and leaves the list closed. From then on Refresh polls the local
 * player and passes picture, count, flash and cooldown on to the nodes, while notifications switch
 * the panel and the list. A list button hands its tag, an index into the player's items, to the
 * player, and the panel picks up the new selection at the next Refresh. ArrangeList sets those
 * tags and FillList reads them, so arranging has to come first.
 */
#include "UI/src/widgets/GamUI_ItemInfo.h"

#include <algorithm>
#include <cstdio>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/ItemTableReaders.h"
#include "GameSystem/src/tables/goods/SItemDesc.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CItemUI.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

using namespace cocos2d;

namespace {

// The language's second font (kit numbers count from 0).
constexpr int kFont = 1;
constexpr size_t kNameBytes = 1024;
// Seconds at or below this count as run out. Refresh and ShowCooldown use the same limit, so a
// length is looked up exactly when the overlay needs one.
constexpr float kNoCooldown = 0.001f;
const char* const kSlotPicture = "FightUI_components_item_info_bg.png";

const char* const kPanelOpen = "GAME_EVENT_UI_FIGHT_ITEM_OPEN";
const char* const kPanelClose = "GAME_EVENT_UI_FIGHT_ITEM_CLOSE";
const char* const kListOpen = "GAME_EVENT_UI_FIGHT_ITEM_LIST_OPEN";
const char* const kListClose = "GAME_EVENT_UI_FIGHT_ITEM_LIST_CLOSE";
const char* const kListSwitch = "GAME_EVENT_UI_FIGHT_ITEM_LIST_SWITCH";

// The list's tags by grid place k = 3 x row + column, for each quadrant:
// item 0 always takes the place nearest the widget.
const int kTagsRightTop[9] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
const int kTagsRightBottom[9] = {8, 7, 6, 5, 4, 3, 2, 1, 0};
const int kTagsLeftTop[9] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// The grid opens up and to the right here, so k = 6 (bottom row, left column) has tag 0 and k = 2
// (top row, right column) has tag 8.
const int kTagsLeftBottom[9] = {6, 7, 8, 3, 4, 5, 0, 1, 2};

// The quadrant tests compare the widget's position with this size. Without an active game system
// the landscape window size stands in.
CCSize ScreenSize() {
  if (CGameSystem* system = ActiveGameSystem()) {
    return CCSize(static_cast<float>(system->GetScreenWidth()), static_cast<float>(system->GetScreenHeight()));
  }
  return GetLandscapeWinSize();
}

// The controller key of the battle action, or null without a controller.
CCNode* AddKeyIcon(int action, CCNode* parent, const CCPoint& position, float side) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr) return nullptr;
  const int32_t code = g_GameOption.GetGamepadKeyMap().GetActionCode(action);
  CCNode* icon = kit->CreateGamepadKeyIcon(code, parent, position, CCPoint(0.5f, 0.5f), CCSize(side, side), 0, nullptr);
  // Reordered just when the kit attached the icon to this parent, since reorderChild works on a
  // node's own children. Order 49 puts it above the panel's pictures, which go up to 20.
  if (icon != nullptr && icon->getParent() == parent) parent->reorderChild(icon, 49);
  return icon;
}

// The item's icon file in the battle's tables; false when it has none.
bool ItemIconFile(int32_t itemId, char* name, size_t size) {
  const CTableMng* tables = GetBattleTables();
  return MakeIconFilename(tables, name, size, GetItemIconID(tables, itemId)) >= 0;
}

// Gets its size from ScaleNodeToSize after creation; the size argument of AddWidgetPicture stays
// zero. Null when the picture could not be made.
CCSprite* AddStretched(CCNode* parent, const char* name, const CCPoint& position, const CCSize& size, int z) {
  CCSprite* sprite = AddWidgetPicture(parent, "icon", name, CCPoint(0, 1), position, CCSize(0, 0), z);
  if (sprite != nullptr) ScaleNodeToSize(sprite, size);
  return sprite;
}

}  // namespace

// An arrow field of 63 on each side of the 73 slot gives 199 x 73 before scaling. BuildNodes works
// out the same size again, so change both together.
GamUI_ItemInfo::GamUI_ItemInfo()
    : CBattleInfoWidget("ItemUI", CCSize((2 * 63 + 73) * GetHudSpriteScale(), 73 * GetHudSpriteScale())) {}

GamUI_ItemInfo::~GamUI_ItemInfo() = default;

CCNode* GamUI_ItemInfo::CreateForFightScene() { return create(); }

bool GamUI_ItemInfo::BuildNodes() {
  const float S = GetHudSpriteScale();
  const float Z = GetHudSizeScale();
  const float U = GetUIScale();
  m_fIconWidth = m_fIconHeight = 73 * S;
  // With both scales at 1, three slots and two gaps take 3 x 73 + 2 x 5 = 229, so 235 leaves 6 to
  // spare.
  m_fListWidth = m_fListHeight = 235 * Z;
  m_fSpacing = 5 * Z;
  const float m = 63 * S;
  const CCSize size(2 * m + m_fIconWidth, m_fIconHeight);
  setContentSize(size);
  m_pPanel = CCLayer::create();
  if (m_pPanel == nullptr) return false;
  m_pPanel->setContentSize(size);
  m_pPanel->setAnchorPoint(CCPoint(0, 1));
  m_pPanel->setPosition(CCPoint(0, 0));
  addChild(m_pPanel, 2);
  // The key is a child of the widget, not of the panel, so SetPanelShown has to switch it
  // separately.
  m_pThrowKeyIcon = AddKeyIcon(kActionThrowItem, this, CCPoint(size.width * 0.5f, -size.height * 0.5f), 25.6f * U);
  BuildPanelNodes(m);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      GameUI_imgBtn* button =
          GameUI_imgBtn::create(kSlotPicture, this, cccontrol_selector(GamUI_ItemInfo::OnItemButton),
                                CCSize(m_fIconWidth, m_fIconHeight), "components");
      // A button that could not be made is left out, so m_Buttons holds no null and the loops over
      // it need no check.
      if (button == nullptr) continue;
      button->setAnchorPoint(CCPoint(0, 1));
      // A provisional place: ArrangeList sets position and tag anew at each opening.
      button->setPosition(CCPoint((m_fSpacing + m_fIconWidth) * column - m_fListWidth,
                                  -row * (m_fIconHeight + m_fSpacing)));
      addChild(button, 1);
      m_Buttons.push_back(button);
    }
  }
  // Closing returns before the arranging and filling, so no player is needed while the nodes are
  // built.
  SetListOpen(false);
  return true;
}

// m is the scaled width of an arrow field and so the x of the slot's left edge. At scale 1 the
// left arrow covers 0 to 63, the slot 63 to 136 and the right arrow 136 to 199.
void GamUI_ItemInfo::BuildPanelNodes(float m) {
  const float S = GetHudSpriteScale();
  const float Z = GetHudSizeScale();
  const float U = GetUIScale();
  const float icon = m_fIconWidth;
  // Anchor (0, 1) places a picture by its top left corner: y = 0 is the slot's top edge and -icon
  // its bottom edge.
  m_pBackground =
      AddWidgetPicture(m_pPanel, "components", kSlotPicture, CCPoint(0, 1), CCPoint(m, 0), CCSize(icon, icon), 1);
  // The picture is wider than the slot and is centred on it: at scale 1, x = 63 - (190 - 73) / 2 =
  // 4.5, so it reaches to 194.5 around the slot's middle at 99.5.
  m_pItemPicture = AddWidgetPicture(m_pPanel, "icon", "silhouette_clock_bomb.png", CCPoint(0, 1),
                                    CCPoint(m - (190 * S - icon) * 0.5f, -5 * Z), CCSize(190 * S, 38 * S), 2);
  m_pCountLabel = AddWidgetLabel(m_pPanel, "x99", CCSize(0, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop,
                                 kFont, GetUIFontSize(kFont), CCPoint(0, 0), CCPoint(m + 25 * Z, 10 * Z - icon), 3);
  // Orders 4 and 5 lay the cooldown and the flash over both the item picture and its count.
  m_pCooldownPicture = AddStretched(m_pPanel, "FightUI_icon_item_cd.png", CCPoint(m, 0), CCSize(icon, icon), 4);
  m_pFlashPicture = AddStretched(m_pPanel, "FightUI_icon_item_flash.png", CCPoint(m, 0), CCSize(icon, icon), 5);
  m_pLeftArrow = AddStretched(m_pPanel, "FightUI_icon_swtich_item_left.png", CCPoint(0, -5 * Z), CCSize(m, m), 20);
  m_pRightArrow =
      AddStretched(m_pPanel, "FightUI_icon_swtich_item_left.png", CCPoint(m + icon, -5 * Z), CCSize(m, m), 20);
  // Both arrows use the left arrow's file; the right one is mirrored.
  if (m_pRightArrow != nullptr) m_pRightArrow->setFlipX(true);
  AddKeyIcon(kActionItemLeft, m_pPanel, CCPoint(m * 0.5f, -5 * Z - m * 0.5f), 14.4f * U);
  ShowNode(m_pCooldownPicture, false);
  ShowNode(m_pFlashPicture, false);
  if (m_pCooldownPicture != nullptr) {
    // Must be taken before the first ShowCooldown, because setTextureRect changes the sprite's
    // content size.
    m_CooldownSize = m_pCooldownPicture->getContentSize();
    m_CooldownPosition = m_pCooldownPicture->getPosition();
  }
}

void GamUI_ItemInfo::onEnter() {
  CBattleInfoWidget::onEnter();
  extension::CCNotificationCenter* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  // The notification centre does not retain its observers, so a name added here must also be in
  // the list that onExit removes.
  centre->addObserver(this, callfuncO_selector(GamUI_ItemInfo::OnPanelOpen), kPanelOpen, nullptr);
  centre->addObserver(this, callfuncO_selector(GamUI_ItemInfo::OnPanelClose), kPanelClose, nullptr);
  centre->addObserver(this, callfuncO_selector(GamUI_ItemInfo::OnListOpen), kListOpen, nullptr);
  centre->addObserver(this, callfuncO_selector(GamUI_ItemInfo::OnListClose), kListClose, nullptr);
  centre->addObserver(this, callfuncO_selector(GamUI_ItemInfo::OnListSwitch), kListSwitch, nullptr);
}

void GamUI_ItemInfo::onExit() {
  CBattleInfoWidget::onExit();
  extension::CCNotificationCenter* centre = extension::CCNotificationCenter::sharedNotificationCenter();
  for (const char* name : {kPanelOpen, kPanelClose, kListOpen, kListClose, kListSwitch}) {
    centre->removeObserver(this, name);
  }
}

// Shows an arrow whatever the number of items; the next Refresh sets panel and arrows again from
// the player's items.
void GamUI_ItemInfo::OnPanelOpen(CCObject*) { SetPanelShown(true, true); }

void GamUI_ItemInfo::OnPanelClose(CCObject*) { SetPanelShown(false, false); }

void GamUI_ItemInfo::OnListOpen(CCObject*) {
  // Opening needs battle input, while OnListClose does not ask for it, so an open list can be
  // closed even when input is blocked.
  if (IsBattleInputEnabled()) SetListOpen(true);
}

void GamUI_ItemInfo::OnListClose(CCObject*) { SetListOpen(false); }

void GamUI_ItemInfo::OnListSwitch(CCObject*) {
  if (IsBattleInputEnabled()) SetListOpen(m_bListOpen == 0);
}

// The sender is taken to be one of the list's buttons, whose tag ArrangeList set to the item's
// index.
void GamUI_ItemInfo::OnItemButton(CCObject* sender, unsigned int) {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (!IsBattleInputEnabled() || sender == nullptr || player == nullptr) return;
  // A tag outside the list selects nothing.
  player->SelectBattleItem(static_cast<CCNode*>(sender)->getTag());
  SetListOpen(false);
}

void GamUI_ItemInfo::SetPanelShown(bool shown, bool arrows) {
  ShowNode(m_pThrowKeyIcon, shown);
  ShowNode(m_pPanel, shown);
  if (arrows) {
    PointArrowToCentre();
  } else {
    ShowNode(m_pLeftArrow, false);
    ShowNode(m_pRightArrow, false);
  }
  CItemUI* element = GetItemUI();
  if (element == nullptr) return;
  element->SetItemKeyShown(shown ? 1 : 0);
  // Read back from the arrows after they were switched above; a missing arrow leaves its key off.
  // isVisible gives the arrow's own flag and knows nothing of a hidden panel, so a caller that
  // hides the panel must pass arrows as false too.
  element->SetLeftKeyShown(m_pLeftArrow != nullptr && m_pLeftArrow->isVisible() ? 1 : 0);
  element->SetRightKeyShown(m_pRightArrow != nullptr && m_pRightArrow->isVisible() ? 1 : 0);
}

void GamUI_ItemInfo::PointArrowToCentre() {
  // Exactly at the centre counts as the right half.
  const bool leftHalf = 2 * getPosition().x < ScreenSize().width;
  // On a screen 960 wide, x = 200 gives 400 < 960 and the right arrow shows; x = 700 gives 1400
  // and the left one shows.
  ShowNode(m_pRightArrow, leftHalf);
  ShowNode(m_pLeftArrow, !leftHalf);
}

void GamUI_ItemInfo::SetListOpen(bool open) {
  m_bListOpen = open ? 1 : 0;
  // Switches all buttons alike; on opening, FillList then turns off those without an item.
  for (GameUI_imgBtn* button : m_Buttons) button->SetActive(open);
  if (!open) return;
  ArrangeList();
  FillList();
}

void GamUI_ItemInfo::ArrangeList() {
  const CCPoint at = getPosition();
  const CCSize screen = ScreenSize();
  // The same test as in PointArrowToCentre, so the list opens on the side the arrow points to.
  const bool left = 2 * at.x < screen.width;
  const bool top = 2 * at.y > screen.height;
  // Button positions are relative to the widget: the list starts at its right edge, or one list
  // width to the left of it.
  const float gx = left ? getContentSize().width : -m_fListWidth;
  float gy = 0;
  if (top) {
    // In the upper half the list hangs down from the slot's top edge. If it would pass the
    // screen's bottom it moves up by half its height: at y = 200 with a list of 235, 200 - 235 < 0
    // and gy becomes 117.5.
    if (at.y - m_fListHeight < 0) gy += m_fListHeight * 0.5f;
  } else {
    // In the lower half the list grows upward. At scale 1, gy = 235 - 73 = 162 puts the rows at
    // 162, 84 and 6, the last about level with the slot.
    gy = m_fListHeight - m_fIconHeight;
    if (m_fListHeight - m_fIconHeight > screen.height) gy -= m_fListHeight * 0.5f;
  }
  const int* tags = left ? (top ? kTagsLeftTop : kTagsLeftBottom) : (top ? kTagsRightTop : kTagsRightBottom);
  // The second bound keeps k inside the nine-entry tag tables.
  for (size_t k = 0; k < m_Buttons.size() && k < static_cast<size_t>(kListButtons); ++k) {
    const float row = static_cast<float>(k / 3);
    const float column = static_cast<float>(k % 3);
    m_Buttons[k]->setPosition(
        CCPoint(gx + column * (m_fIconWidth + m_fSpacing), gy - row * (m_fSpacing + m_fIconHeight)));
    m_Buttons[k]->setTag(tags[k]);
  }
}

void GamUI_ItemInfo::FillList() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  const std::vector<CActorPlayer::SBattleItem> items = player->GetBattleItems();
  const float U = GetUIScale();
  for (GameUI_imgBtn* button : m_Buttons) {
    const int tag = button->getTag();
    // With four items the buttons tagged 4 to 8 are switched off.
    if (tag < 0 || tag >= static_cast<int>(items.size())) {
      button->SetActive(false);
      continue;
    }
    button->SetActive(true);
    const CActorPlayer::SBattleItem& item = items[static_cast<size_t>(tag)];
    char name[kNameBytes] = {};
    // An item without a picture keeps what its button had.
    if (!ItemIconFile(item.m_nItemId, name, sizeof name)) continue;
    const CCSize size = button->getContentSize();
    // The buttons outlive each opening, so the old picture and count must go first or they would
    // pile up.
    button->removeChildByTag(kButtonPictureTag, true);
    if (CCSprite* picture = CreateUIPicture("icon", name)) {
      picture->setAnchorPoint(CCPoint(0.5f, 0.5f));
      // Child positions count from the button's lower left corner: the picture sits 5 U above the
      // middle, the count 24 U below it.
      picture->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f + 5 * U));
      ScaleNodeToSize(picture, CCSize(190 * U, 38 * U));
      button->addChild(picture, 1, kButtonPictureTag);
    }
    button->removeChildByTag(kButtonCountTag, true);
    char count[32];
    FormatCount(count, sizeof count, item.m_nCount);
    if (CCLabelTTF* label = CCLabelTTF::create(count, GetUIFontName(kFont), GetUIFontSize(kFont))) {
      label->setAnchorPoint(CCPoint(0.5f, 0.5f));
      label->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f - 19 * U - 5 * U));
      button->addChild(label, 2, kButtonCountTag);
    }
  }
}

void GamUI_ItemInfo::FormatCount(char* buffer, size_t size, int32_t count) {
  const CUICfgSystem* config = CUICfgSystem::GetSingleton();
  // Without a configuration the limit is the one a default-made SItemUI carries.
  const int32_t most = config != nullptr ? config->m_ItemUI.m_nMaxNum : CUICfgSystem::SItemUI().m_nMaxNum;
  // The limit works upward only: with a limit of 99, 120 becomes "x99", while a negative count is
  // printed as it is.
  std::snprintf(buffer, size, "x%d", static_cast<int>(std::min(count, most)));
}

void GamUI_ItemInfo::Refresh() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  const std::vector<CActorPlayer::SBattleItem> items = player->GetBattleItems();
  // With no items the panel is hidden and the remembered item, count and cooldown stay as they
  // were.
  if (items.empty()) {
    SetPanelShown(false, false);
    return;
  }
  // Arrows need at least two items, as one leaves nothing to switch to.
  SetPanelShown(true, items.size() >= 2);
  CActorPlayer::SBattleItem item;
  // Without a selection a default-made item goes through the same steps, whatever the failed call
  // left behind.
  if (!player->GetSelectedBattleItem(&item)) item = CActorPlayer::SBattleItem();
  if (item.m_nItemId != m_nCurrentItemId) SetItemPicture(item.m_nItemId);
  if (item.m_nCount != m_nCurrentCount) SetItemCount(item.m_nCount);
  // Called on every pass that has items, changed or not, because it compares with the pass before.
  UpdateFlash(item.m_nItemId, item.m_bJustReady, item.m_fCooldown);
  float length = 0.0f;
  if (item.m_fCooldown > kNoCooldown) {
    SItemDesc desc;
    // Column 8 serves as the full cooldown length. If the look-up fails the length stays 0, the
    // fraction becomes 0 and the overlay gets no height.
    if (FillItemDesc(GetBattleTables(), item.m_nItemId, &desc) == 0) length = desc.m_fColumn8;
  }
  ShowCooldown(item.m_fCooldown, length);
}

void GamUI_ItemInfo::SetItemPicture(int32_t itemId) {
  // Stored before the look-up, so an item without an icon is not looked up again on every refresh.
  m_nCurrentItemId = itemId;
  char name[kNameBytes] = {};
  // A failed look-up keeps the previous picture.
  if (m_pItemPicture == nullptr || !ItemIconFile(itemId, name, sizeof name)) return;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(CheckImageFile("icon", name).c_str());
  // setTexture keeps the sprite's texture rectangle and scale, so an icon shows whole only if it
  // has the size of the picture the sprite was built with.
  if (texture != nullptr) m_pItemPicture->setTexture(texture);
}

void GamUI_ItemInfo::SetItemCount(int32_t count) {
  m_nCurrentCount = count;
  if (m_pCountLabel == nullptr) return;
  char text[32];
  FormatCount(text, sizeof text, count);
  m_pCountLabel->setString(text);
}

void GamUI_ItemInfo::UpdateFlash(int32_t itemId, int32_t flash, float cooldown) {
  // The player keeps the flag set after a cooldown ends: the flash starts
  // once, on the frame the cooldown this widget saw running ended, instead
  // of a new sequence piling up on every frame.
  const bool ended = flash != 0 && itemId == m_nLastItemId && m_fLastCooldown > 0.0f && cooldown <= 0.0f;
  // Stored after the comparison above and before the null check, so the history stays right
  // without a flash picture. A cooldown going from 0.02 to 0 starts the flash; on the next pass
  // the stored value is 0 and it does not start again.
  m_nLastItemId = itemId;
  m_fLastCooldown = cooldown;
  if (m_pFlashPicture == nullptr) return;
  if (ended) {
    m_pFlashPicture->stopAllActions();
    m_pFlashPicture->runAction(
        CCSequence::create(CCFadeIn::create(0.5f), CCDelayTime::create(0.2f), CCFadeOut::create(0.5f), nullptr));
    ShowNode(m_pFlashPicture, true);
  } else if (m_pFlashPicture->numberOfRunningActions() == 0) {
    ShowNode(m_pFlashPicture, false);
  }
}

float GamUI_ItemInfo::CooldownFraction(float remaining, float length) {
  // The negated test also catches a length that is not a number.
  if (!(length > 0.0f)) return 0.0f;
  // A remaining time above the length would give a negative rectangle.
  return std::clamp(remaining / length, 0.0f, 1.0f);
}

void GamUI_ItemInfo::ShowCooldown(float remaining, float length) {
  CCSprite* overlay = m_pCooldownPicture;
  if (overlay == nullptr) return;
  if (remaining > kNoCooldown) {
    const float f = CooldownFraction(remaining, length);
    const float w0 = m_CooldownSize.width;
    const float h0 = m_CooldownSize.height;
    // Texture y runs downward, so this keeps the lowest part: with h0 = 80 and 3 of 12 seconds
    // left, f = 0.25 and the rectangle starts at 60 and is 20 high.
    overlay->setTextureRect(CCRect(0, h0 * (1 - f), w0, h0 * f));
    const float c = CCDirector::sharedDirector()->getContentScaleFactor();
    // The sprite hangs from its top edge, so it must drop by the height cut off, 60 in that
    // example with both factors at 1. Starting from the saved y keeps the drops from adding up.
    overlay->setPosition(CCPoint(overlay->getPosition().x, m_CooldownPosition.y - GetHudSizeScale() * c * h0 * (1 - f)));
    ShowNode(overlay, true);
  } else if (overlay->isVisible()) {
    // The texture rectangle can stay cut, as the next showing sets it anew.
    overlay->setPosition(m_CooldownPosition);
    ShowNode(overlay, false);
  }
}
