/*
 * Chooses what to offer for pick-up and shows it beside the HUD element. Each refresh picks the
 * sample, the gun of the near drop or nothing, depending on the UI mode, and SetShown then applies
 * that to the nodes and to the element's pick button. m_nShownId holds the gun loaded last and is
 * kept while the widget is hidden, so coming back to the same gun loads nothing. The nodes may
 * each be missing, as BuildNodes succeeds without them.
 */
#include "UI/src/widgets/GameUI_PickWeaponInfo.h"

#include <string>

#include "Actor/src/world/CDropItemSystem.h"
#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/levels/DropRowReaders.h"
#include "GameSystem/src/tables/levels/SDropItemDesc.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/input/CPickWeaponUI.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTexture2D.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 1;
// The shared size of a controller key's hint.
constexpr float kKeyIconSize = 32.0f;
const char kSampleCaption[] = "GAME_UI_GLOBAL_PICK_WEAPON";
const ccColor3B kWhite = {255, 255, 255};

// Null while no battle is set. The tables are asked for at each use and not stored, so no pointer
// outlives its battle here.
const CTableMng* Tables() {
  return g_PlayerNeighbours.battle != nullptr ? g_PlayerNeighbours.battle->GetTables() : nullptr;
}

void SetText(CCLabelTTF* label, const char* text, const ccColor3B& colour) {
  if (label == nullptr) return;
  // Refresh comes here every frame while the layout is customised, so an equal text is not set
  // again. The text must not be null, because it is compared as a string.
  if (std::string(label->getString()) != text) label->setString(text);
  label->setColor(colour);
}

}  // namespace

GameUI_PickWeaponInfo::GameUI_PickWeaponInfo() : CBattleInfoWidget("PickWeaponUI", GetLandscapeWinSize()) {}

CCNode* GameUI_PickWeaponInfo::CreateForFightScene() { return create(); }

int32_t GameUI_PickWeaponInfo::GetNearDropItemId() {
  const CDropItemSystem* drops = CDropItemSystem::GetSingleton();
  if (drops == nullptr || drops->GetCandidate() == -1) return -1;
  SDropItemDesc desc;
  // The type is read only after the description was filled; a negative result means there is
  // nothing valid in it.
  if (FillDropItemDesc(Tables(), drops->GetCandidate(), &desc) < 0 || desc.m_nType != SDropItemDesc::kTypeWeapon) {
    return -1;
  }
  // The value column of a weapon drop is its gun.
  return desc.m_anCol8[0] > 0 ? desc.m_anCol8[0] : -1;
}

bool GameUI_PickWeaponInfo::BuildNodes() {
  const float ss = GetHudSpriteScale();
  const float zs = GetHudSizeScale();
  const float s = GetUIScale();
  m_pBackground = CreateUIPicture("icon", "FightUI_icon_pick_bg.png");
  if (m_pBackground != nullptr) {
    m_pBackground->setAnchorPoint(CCPoint(0, 1));
    // The widget's origin is the plate's top left corner, so the plate hangs below y 0 and the
    // other nodes are placed from the same point.
    m_pBackground->setPosition(CCPoint(0, 0));
    ScaleNodeToSize(m_pBackground, CCSize(145 * ss, 38 * ss));
    addChild(m_pBackground, 1);
  }
  if (IUIKit* kit = GetUIKit()) {
    const int32_t code = g_GameOption.GetGamepadKeyMap().GetActionCode(kActionPickWeapon);
    const float side = 0.8f * kKeyIconSize * s;
    // Without a kit, or when it returns no icon, m_pKeyIcon stays null and the rest works without
    // it.
    m_pKeyIcon = kit->CreateGamepadKeyIcon(code, this, CCPoint(145 * ss * 0.5f, 0), CCPoint(0, 0),
                                           CCSize(side, side), 0, nullptr);
    if (m_pKeyIcon != nullptr) m_pKeyIcon->runAction(PulseActionLarge());
  }
  // 45 wider than the plate: shifted by half of it to stand centred over it.
  m_pPicture = CreateUIPicture("icon", "silhouette_S_AK47.png");
  if (m_pPicture != nullptr) {
    m_pPicture->setAnchorPoint(CCPoint(0, 1));
    // With both scales 1 the picture spans x -22.5 to 167.5 and the plate 0 to 145, so both have
    // their middle at 72.5.
    m_pPicture->setPosition(CCPoint(-45 * zs * 0.5f, 0));
    ScaleNodeToSize(m_pPicture, CCSize(190 * ss, 38 * ss));
    addChild(m_pPicture, 2);
  }
  m_pNameLabel = CCLabelTTF::create("Item Name", GetUIFontName(kFont), GetUIFontSize(kFont));
  if (m_pNameLabel != nullptr) {
    m_pNameLabel->setHorizontalAlignment(kCCTextAlignmentLeft);
    m_pNameLabel->setVerticalAlignment(kCCVerticalTextAlignmentCenter);
    m_pNameLabel->setAnchorPoint(CCPoint(0, 0));
    m_pNameLabel->setPosition(CCPoint(0, -38 * zs));
    addChild(m_pNameLabel, 3);
  }
  // The nodes hold sample content at this point, so they stay hidden until the first refresh
  // decides.
  SetShown(false);
  return true;
}

void GameUI_PickWeaponInfo::SetShown(bool on) {
  ShowNode(m_pBackground, on);
  ShowNode(m_pPicture, on);
  ShowNode(m_pNameLabel, on);
  ShowNode(m_pKeyIcon, on);
  // The element is looked up on each call and may be absent; then only the widget's own nodes
  // change.
  IHudElement* element = FindElement();
  CPickWeaponUI* pick = element != nullptr ? element->AsPickWeaponUI() : nullptr;
  if (pick != nullptr) pick->SetPickButtonShown(on ? 1 : 0);
}

void GameUI_PickWeaponInfo::Refresh() {
  const CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  // Without a UI manager the normal mode is assumed. A mode that is neither normal nor customising
  // leaves the widget hidden.
  const int mode = registry != nullptr ? registry->GetMode() : CUIManagerSystem::kModeNormal;
  bool shown = false;
  if (CDropItemSystem::GetSingleton() == nullptr) {
    // No battle's drops: nothing to offer.
  } else if (mode == CUIManagerSystem::kModeCustomise) {
    shown = true;
    if (m_nShownId != kSampleGun) {
      m_nShownId = kSampleGun;
      LoadPicture(kSampleGun);
    }
    SetText(m_pNameLabel, GetUITextByKey(kSampleCaption).c_str(), kWhite);
  } else if (mode == CUIManagerSystem::kModeNormal) {
    const int32_t id = GetNearDropItemId();
    shown = id != -1;
    // Picture and name are loaded only on a change of gun; walking away and back to the same one
    // just shows the nodes again.
    if (shown && id != m_nShownId) ShowGun(id);
  }
  SetShown(shown);
}

void GameUI_PickWeaponInfo::ShowGun(int32_t gunId) {
  // The id is stored before loading, so a gun whose picture can't be loaded is not tried again
  // every frame.
  m_nShownId = gunId;
  LoadPicture(gunId);
  if (m_pNameLabel == nullptr) return;
  const CTableMng* tables = Tables();
  // Zeroed, so the label gets an empty name if no text is written.
  char name[CUITexts::kBufferSize] = {};
  CGameSystem* system = ActiveGameSystem();
  CUITexts(tables, system != nullptr ? system->GetLanguageCode() : nullptr)
      .GetUIText(name, sizeof name, GetGunColumn2(tables, gunId), 0);
  SetText(m_pNameLabel, name, GetItemQualityColor(GetMerchandiseQuality(tables, gunId)));
}

void GameUI_PickWeaponInfo::LoadPicture(int32_t gunId) {
  if (m_pPicture == nullptr) return;
  const CTableMng* tables = Tables();
  char file[CUITexts::kBufferSize] = {};
  if (MakeIconFilename(tables, file, sizeof file, GetGunIconID(tables, gunId)) < 0) return;
  CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(CheckImageFile("icon", file).c_str());
  if (texture == nullptr) return;
  m_pPicture->setTexture(texture);
  const CCSize size = texture->getContentSize();
  // The new picture may differ in size from the last, so the rectangle is reset to all of it. Only
  // then can the sprite be scaled back to its fixed box, as the scale depends on the size set
  // here.
  m_pPicture->setTextureRect(CCRect(0, 0, size.width, size.height));
  const float ss = GetHudSpriteScale();
  ScaleNodeToSize(m_pPicture, CCSize(190 * ss, 38 * ss));
}
