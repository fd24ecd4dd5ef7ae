/*
 * Shows one modification slot of an owned gun as a part picture, a slot name or nothing at all.
 * init builds the nodes once; SetGun then hides them and turns back on what the gun's record and
 * its model's modification row call for. KindOf translates the bar's kind into the slot index used
 * for that data and the tab used by the modification screen. OnClick finds the gun again through
 * the id SetGun stored and opens that screen.
 */
#include "screens/armory/GameUI_weaponPartBar.h"

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/PlayerRecordQueries.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/tables/weapons/SGunModifyDesc.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"

namespace {

constexpr float kModifyFade = 0.5f;
constexpr const char* kPlaceholder = "modify_sight_RedDot.png";

struct SPartKind {
  const char* name;
  // Slot index in the gun's record and its modification row.
  int slot;
  // Passed to the modification screen as its second argument.
  int tab;
};

// Muzzle, magazine, sight; anything else shows the sight's name.
SPartKind KindOf(int kind) {
  // Kind, slot and tab are three different numberings: the muzzle is kind 0, slot 2, tab 1, and
  // the sight is kind 2, slot 0, tab 0. Passing one where another is expected picks the wrong
  // part.
  switch (kind) {
    case GameUI_weaponPartBar::kMuzzle:
      return {"GAME_UI_ARMORY_BAR_LAB_MUZZIE", 2, 1};
    case GameUI_weaponPartBar::kMagazine:
      return {"GAME_UI_ARMORY_BAR_LAB_MAGAZINE", 1, 2};
    default:
      return {"GAME_UI_ARMORY_BAR_LAB_SIGHT", 0, 0};
  }
}

// KindOf answers an unknown kind with the sight's data, so SetGun uses this range test to keep
// such a bar blank instead of showing the gun's sight in it.
bool IsKind(int kind) { return kind >= GameUI_weaponPartBar::kMuzzle && kind <= GameUI_weaponPartBar::kSight; }

}  // namespace

GameUI_weaponPartBar* GameUI_weaponPartBar::create(const cocos2d::CCSize& size, int kind, bool clickable) {
  auto* bar = new GameUI_weaponPartBar(size, kind, clickable);
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

int GameUI_weaponPartBar::ModifyTab(int kind) { return KindOf(kind).tab; }

bool GameUI_weaponPartBar::init() {
  if (!cocos2d::CCLayer::init()) return false;
  setContentSize(m_Size);
  const cocos2d::CCPoint middle(m_Size.width / 2, m_Size.height / 2);
  m_pBackground = PlaceUIPicture(this, "frame", "GameUI_frame_weapon_background.png", m_Size,
                                 cocos2d::CCPoint(0, 0), cocos2d::CCPoint(0, 0), 0);
  // The placeholder gives the sprite a picture to be created and scaled with; SetGun swaps in the
  // real one. Until the first SetGun call it remains visible.
  m_pPart = CreateUIPicture("icon", kPlaceholder);
  if (m_pPart != nullptr) {
    m_pPart->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    ScaleNodeToFit(m_pPart, m_Size, 0);
    m_pPart->setPosition(middle);
    addChild(m_pPart, 2);
  }
  m_pLabel = CreateUILabel(GetUITextByKey(KindOf(m_nKind).name).c_str(), 0, GetUIFontSize(0));
  if (m_pLabel != nullptr) {
    m_pLabel->setAnchorPoint(cocos2d::CCPoint(0.5f, 0.5f));
    m_pLabel->setPosition(middle);
    m_pLabel->setColor(cocos2d::ccColor3B{128, 128, 128});
    addChild(m_pLabel, 1);
  }
  // Only the clickable form gets OnClick as its target; the other has the normal picture and no
  // action. Either is added at order 3, above background, name and part.
  m_pButton = m_bClickable ? GameUI_imgBtn::create("GameUI_components_iconBtn_0.png", "GameUI_components_iconBtn_1.png",
                                                   this, cccontrol_selector(GameUI_weaponPartBar::OnClick), m_Size)
                           : GameUI_imgBtn::create("GameUI_components_iconBtn_0.png", nullptr, nullptr, m_Size,
                                                   "components");
  if (m_pButton != nullptr) {
    m_pButton->setAnchorPoint(cocos2d::CCPoint(0, 0));
    m_pButton->setPosition(cocos2d::CCPoint(0, 0));
    addChild(m_pButton, 3);
  }
  return true;
}

// Hides everything and deactivates the button before any lookup, so each early return leaves a
// blank, inactive bar with no trace of the former gun.
void GameUI_weaponPartBar::SetGun(int32_t userPropId) {
  m_nGunId = userPropId;
  for (cocos2d::CCNode* node : {static_cast<cocos2d::CCNode*>(m_pBackground), static_cast<cocos2d::CCNode*>(m_pPart),
                                static_cast<cocos2d::CCNode*>(m_pLabel)}) {
    if (node != nullptr) node->setVisible(false);
  }
  if (m_pButton != nullptr) m_pButton->SetActive(false);
  const SWebSaveGunInfo* gun = GLI_FindPlayerGun(userPropId);
  SGunModifyDesc row;
  // The null test must come first because the row is looked up by the gun's item id. This reader
  // reports failure with a negative value, unlike the merchandise reader below, which is compared
  // with kTableOk.
  if (gun == nullptr || FillGunModifyDesc(RecordTables(), gun->GetItemID(), &row) < 0 || !IsKind(m_nKind)) return;
  const SPartKind kind = KindOf(m_nKind);
  // Zero means this gun model does not offer the slot.
  if (row.m_aSlots[kind.slot].m_nOpen == 0) return;
  const SWebSaveEquipBaseInfo* part = kind.slot == 0   ? gun->GetSightPart()
                                      : kind.slot == 1 ? gun->GetMagazinePart()
                                                       : gun->GetMuzzlePart();
  if (part == nullptr) {
    if (m_pLabel != nullptr) m_pLabel->setVisible(true);
  } else {
    SMerchandiseDesc merchandise;
    char picture[128];
    const bool known = FillMerchandiseDesc(RecordTables(), part->m_nMerchandiseId, &merchandise) == kTableOk;
    // The part shows only if its row, its icon name and the picture swap all succeed. Otherwise
    // the sprite stays hidden, while the background and button still come on below.
    if (known && m_pPart != nullptr && MakeIconFilename(RecordTables(), picture, sizeof picture,
                                                        merchandise.m_nIconId) >= 0 &&
        SwapUIPicture(m_pPart, "icon", picture)) {
      // Only a muzzle picture is fitted to the box again after the swap; magazine and sight keep
      // the scale that init worked out from the placeholder.
      if (m_nKind == kMuzzle) ScaleNodeToFit(m_pPart, m_Size, 0);
      m_pPart->setVisible(true);
    }
  }
  if (m_pBackground != nullptr) m_pBackground->setVisible(true);
  if (m_pButton != nullptr) m_pButton->SetActive(true);
}

// Being public, it tests m_bClickable itself instead of relying on the button having no target.
// The gun is looked up anew because it may have left the records since SetGun.
void GameUI_weaponPartBar::OnClick(cocos2d::CCObject*, cocos2d::extension::CCControlEvent) {
  if (!m_bClickable || IsInBattle()) return;
  const SWebSaveGunInfo* gun = GLI_FindPlayerGun(m_nGunId);
  if (gun == nullptr || gun->m_nUserItemId <= 0) return;
  SScreenArgs args;
  args.values[0] = gun->m_nUserItemId;
  args.values[1] = KindOf(m_nKind).tab;
  PushScreen(kScreenWeaponModify, args, kModifyFade);
}
