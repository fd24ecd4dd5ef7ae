/*
 * Builds the battle's weapon panel once and then keeps it in step with the local player's held
 * weapon. BuildNodes makes the bar, slot markers, training bubble and info layer, and
 * BuildInfoNodes fills that layer with picture, texts, gauge and reload hint. Each Refresh takes
 * the values through ReadWeaponValues and hands them to the setters, which only change nodes that
 * already exist. The last seen weapon id decides whether the table lookups for picture and name
 * are made again. The low-ammo blink has no flag of its own: the actions running on the clip label
 * are its state.
 */
#include "UI/src/widgets/GameUI_WeaponInfo.h"

#include <cstdio>

#include "GameSystem/src/player/IPlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/HudFunctions.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "GameSystem/src/tables/weapons/GunRowReaders.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/hud/HudScales.h"
#include "UI/src/input/GamepadKeys.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/actions/CCDelayTime.h"
#include "cocos2d/actions/CCFadeIn.h"
#include "cocos2d/actions/CCFadeOut.h"
#include "cocos2d/actions/CCSequence.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/sprites/CCSpriteBatchNode.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIScaleAndPictures.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

// Language texts are composed within the buffers of the HUD's texts.
constexpr size_t kTextBytes = CUITexts::kBufferSize;
// The language's second font (kit numbers count from 0).
constexpr int kFont = 1;
// Action codes for the key maps: 22 is looked up in the gamepad map or the key map depending on
// the input mode, 27 in the gamepad map only.
constexpr int kActionReload = 22;
constexpr int kActionChangeWeapon = 27;
constexpr int kPassiveReservedBullets = 4;
const ccColor3B kRed = {255, 0, 0};
const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kBlack = {0, 0, 0};

CCLabelTTF* AddLabel(CCNode* parent, const char* text, const CCSize& dimensions, CCTextAlignment h,
                     CCVerticalTextAlignment v, float size, const CCPoint& anchor, const CCPoint& position, int z) {
  return AddWidgetLabel(parent, text, dimensions, h, v, kFont, size, anchor, position, z);
}

// The gauge's segments of one picture share a batch node (made over the
// first one's texture, at the segments' place among the layer's children):
// one draw call for them all instead of one each.
CCSprite* AddGaugeSegment(CCNode* layer, CCSpriteBatchNode** batch, const char* picture, const CCPoint& position,
                          const CCSize& fit, int z) {
  CCSprite* segment = CreateUIPicture("icon", picture);
  // The caller stores this null too, so index i keeps meaning the same segment in both gauge
  // vectors.
  if (segment == nullptr) return nullptr;
  segment->setAnchorPoint(CCPoint(0, 0));
  segment->setPosition(position);
  ScaleNodeToFit(segment, fit, 0);
  if (*batch == nullptr && segment->getTexture() != nullptr) {
    *batch = CCSpriteBatchNode::createWithTexture(segment->getTexture(), GameUI_WeaponInfo::kSegmentCount);
    if (*batch != nullptr) layer->addChild(*batch, z);
  }
  // A batch node draws its children with one texture, so a segment whose texture differs goes
  // straight onto the layer at the same z-order.
  if (*batch != nullptr && segment->getTexture() == (*batch)->getTexture()) {
    (*batch)->addChild(segment);
  } else {
    layer->addChild(segment, z);
  }
  return segment;
}

// Plays the blink once; the repetition comes from UpdateLowAmmoWarning, which starts a new one
// when the last has run out.
void Blink(CCNode* node) {
  if (node == nullptr) return;
  node->runAction(CreateHintBlinkAction());
  node->setVisible(true);
}

// The actions are stopped as well as the node hidden, so that no half-run fade goes on changing
// the opacity of a hidden node.
void StopAndHide(CCNode* node) {
  if (node == nullptr) return;
  node->stopAllActions();
  node->setVisible(false);
}

// The language's format with one text; the text alone when the format
// does not take it (the formatter has logged why).
std::string FormatWithKey(const char* formatKey, const std::string& key) {
  std::string text;
  if (!CheckedFormat(&text, GetUITextByKey(formatKey).c_str(), {key}, kTextBytes - 1)) text = key;
  return text;
}

// The battle's tables: gun, icon and merchandise rows and the language's
// string table.
const CTableMng* Tables() { return GetBattleTables(); }

}  // namespace

CCSequence* CreateHintBlinkAction() {
  // Each call joins two actions, so the three steps need a nested sequence; together they last one
  // second.
  CCSequence* shown = CCSequence::createWithTwoActions(CCFadeIn::create(0.2f), CCDelayTime::create(0.5f));
  return CCSequence::createWithTwoActions(shown, CCFadeOut::create(0.3f));
}

GameUI_WeaponInfo::GameUI_WeaponInfo()
    : CBattleInfoWidget("WeaponInfoUI", CCSize(265 * GetHudSpriteScale(), 42 * GetHudSpriteScale())) {}

GameUI_WeaponInfo::~GameUI_WeaponInfo() = default;

CCNode* GameUI_WeaponInfo::CreateForFightScene() { return create(); }

// The info layer is the one node whose absence makes the build fail, because BuildInfoNodes adds
// its children to it without a check.
bool GameUI_WeaponInfo::BuildNodes() {
  const float S = GetHudSpriteScale();
  const float Z = GetHudSizeScale();
  const float U = GetUIScale();
  const float F = GetUIFontSize(kFont);
  m_pBarBackground = AddWidgetPicture(this, "icon", "FightUI_icon_weapon_bar_bg.png", CCPoint(0, 1), CCPoint(0, 0),
                                CCSize(265 * S, 42 * S), 1);
  const char* markers[2] = {"FightUI_icon_weapon_bar_index_1.png", "FightUI_icon_weapon_bar_index_2.png"};
  const int32_t changeKey = g_GameOption.GetGamepadKeyMap().GetActionCode(kActionChangeWeapon);
  for (int slot = 0; slot < 2; ++slot) {
    // Both markers take the same place at z-orders 2 and 3, and SetSlotMarker shows the one of the
    // active slot. Each gets its own key icon for that reason.
    m_pSlotMarker[slot] =
        AddWidgetPicture(this, "icon", markers[slot], CCPoint(-1, 1.2f), CCPoint(0, 0), CCSize(35 * S, 30 * S), 2 + slot);
    IUIKit* kit = GetUIKit();
    if (m_pSlotMarker[slot] != nullptr && kit != nullptr) {
      kit->CreateGamepadKeyIcon(changeKey, m_pSlotMarker[slot], CCPoint(4 * S, 15 * S), CCPoint(1, 1),
                                CCSize(12.8f * U, 12.8f * U), 0, nullptr);
    }
  }
  const CCPoint bubble(0, -56 * Z);
  const CCSize box(480 * S, 146 * S);
  const CCPoint anchor(0.6f, -0.2f);
  // The last label repeats the pad text 2 S to the right and 2 S down, one z-order below it, and
  // so serves as its shadow.
  m_Training.Set(AddWidgetPicture(this, "icon", "FightUI_icon_ui_hint_bg_right_bottom.png", CCPoint(0.5f, 0), bubble, box,
                            16),
                 AddLabel(this, "Teach WeaponInfoUI", box, kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                          1.5f * F, anchor, bubble, 17),
                 AddLabel(this, "No Touch Teach WeaponInfoUI", box, kCCTextAlignmentCenter,
                          kCCVerticalTextAlignmentCenter, 1.5f * F, anchor, bubble, 17),
                 AddLabel(this, "No Touch Teach WeaponInfoUI", box, kCCTextAlignmentCenter,
                          kCCVerticalTextAlignmentCenter, 1.5f * F, anchor,
                          CCPoint(bubble.x + 2 * S, bubble.y - 2 * S), 16));
  m_pInfoLayer = CCLayer::create();
  if (m_pInfoLayer == nullptr) return false;
  m_pInfoLayer->setContentSize(CCSize(190 * S, 38 * S));
  m_pInfoLayer->setAnchorPoint(CCPoint(0, 0));
  m_pInfoLayer->setPosition(CCPoint(112 * Z, 4 * Z));
  addChild(m_pInfoLayer, 10);
  BuildInfoNodes();
  // Until the first refresh has read the real slot, the panel shows the marker of slot 0.
  ShowNode(m_pSlotMarker[1], false);
  return true;
}

// Lays out the ammo row from left to right: the clip count, the reserve count, the
// reserved-bullets icon and the gauge each start where the one before ends. The widths are read
// back from the nodes, with the requested width as fallback for a missing label. With Z = 1 and no
// clip label, the reserve count starts at -130 + 80 = -50. Moving clipAt therefore moves the whole
// row.
void GameUI_WeaponInfo::BuildInfoNodes() {
  const float S = GetHudSpriteScale();
  const float Z = GetHudSizeScale();
  const float F = GetUIFontSize(kFont);
  CCLayer* layer = m_pInfoLayer;
  // The sprite starts without a texture; SetWeaponPicture loads one when the first weapon is seen.
  m_pWeaponPicture = CCSprite::create();
  if (m_pWeaponPicture != nullptr) {
    m_pWeaponPicture->setContentSize(CCSize(190 * S, 38 * S));
    m_pWeaponPicture->setPosition(CCPoint(0, 0));
    layer->addChild(m_pWeaponPicture, 1);
  }
  m_pInvalidIcon = AddWidgetPicture(layer, "icon", "FightUI_icon_weapon_invalid.png", CCPoint(-1.5f, 1.2f), CCPoint(0, 0),
                              CCSize(36 * S, 36 * S), 2);
  m_pNameLabel = AddLabel(layer, "Item Name", CCSize(0, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, F,
                          CCPoint(0, 0), CCPoint(-20 * Z, -45 * Z), 3);
  const CCPoint clipAt(-130 * Z, -3 * Z);
  m_pClipLabel = AddLabel(layer, "100", CCSize(80 * Z, 1.2f * F), kCCTextAlignmentRight, kCCVerticalTextAlignmentTop,
                          F, CCPoint(0, 0), clipAt, 4);
  const float clipWidth = m_pClipLabel != nullptr ? m_pClipLabel->getContentSize().width : 80 * Z;
  const CCPoint reserveAt(clipAt.x + clipWidth, clipAt.y);
  m_pReserveLabel = AddLabel(layer, " / 1000", CCSize(3.5f * F, 1.2f * F), kCCTextAlignmentLeft,
                             kCCVerticalTextAlignmentTop, F, CCPoint(0, 0), reserveAt, 5);
  const float reserveWidth = m_pReserveLabel != nullptr ? m_pReserveLabel->getContentSize().width : 3.5f * F;
  const CCPoint iconAt(reserveAt.x + reserveWidth, reserveAt.y);
  m_pReservedIcon = AddWidgetPicture(layer, "icon", "FightUI_icon_inc_bullets_reserved.png", CCPoint(0, 0), iconAt,
                               CCSize(0, 0), 6);
  const float iconWidth = m_pReservedIcon != nullptr ? m_pReservedIcon->getContentSize().width : 0.0f;
  const float x0 = iconAt.x + iconWidth + 5 * Z;
  m_FullGauge.reserve(kSegmentCount);
  m_EmptyGauge.reserve(kSegmentCount);
  CCSpriteBatchNode* batch = nullptr;
  for (int i = 0; i < kSegmentCount; ++i) {
    // Segments are 6 Z apart, so the last one (i = 19) stands at x0 + 114 Z. The empty segment of
    // the same index gets the same position, and SetBulletGauge shows one of the two.
    m_FullGauge.push_back(AddGaugeSegment(layer, &batch, "FightUI_icon_weapon_bar_bullet_1.png",
                                          CCPoint(x0 + 6 * Z * i, 0), CCSize(3 * S, 8 * S), 7));
  }
  // The empty segments use another picture, so the pointer is cleared to let them make a batch of
  // their own; the first batch stays with the layer.
  batch = nullptr;
  for (int i = 0; i < kSegmentCount; ++i) {
    m_EmptyGauge.push_back(AddGaugeSegment(layer, &batch, "FightUI_icon_weapon_bar_bullet_2.png",
                                           CCPoint(x0 + 6 * Z * i, 0), CCSize(3 * S, 8 * S), 8));
  }
  // The reload hint names the key of the input mode, or asks for a touch.
  const int mode = g_GameOption.GetInputMode();
  // The hint text is composed once, here, and not touched by Refresh, unlike the training text,
  // which is composed anew while the bubble is up.
  const std::string key = ReloadKeyLabel(mode);
  const std::string hint = FormatWithKey(
      "GAME_UI_BATTLE_HINT_RELOAD", key.empty() ? GetUITextByKey("GAME_UI_BATTLE_HINT_TOUCH_ME") : key);
  const CCPoint hintAt(15 * Z, -30 * Z);
  m_pReloadHint = AddLabel(layer, hint.c_str(), CCSize(0, 0), kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, F,
                           CCPoint(0, 0), hintAt, 9);
  if (m_pReloadHint != nullptr) m_pReloadHint->setColor(kRed);
  // The shadow is the same text in black, shifted by Z to the right and down and one z-order below
  // the red hint.
  m_pReloadHintShadow = AddLabel(layer, hint.c_str(), CCSize(0, 0), kCCTextAlignmentLeft,
                                 kCCVerticalTextAlignmentTop, F, CCPoint(0, 0), CCPoint(hintAt.x + Z, hintAt.y - Z), 8);
  if (m_pReloadHintShadow != nullptr) m_pReloadHintShadow->setColor(kBlack);
  m_pReloadFrame = AddWidgetPicture(layer, "frame", "GameUI_frame_hint_reload.png", CCPoint(0, 1),
                              CCPoint(-45 * Z, -3 * Z), CCSize(198 * S, 42 * S), 10);
  ShowNode(m_pReloadHint, false);
  ShowNode(m_pReloadHintShadow, false);
  ShowNode(m_pReloadFrame, false);
}

// The two modes with keys read different maps: the gamepad's own map, and the general key map for
// the remote.
std::string GameUI_WeaponInfo::ReloadKeyLabel(int inputMode) {
  if (inputMode == SGameOption::kInputGamepad) {
    return std::string(GetGamepadKeyLabel(g_GameOption.GetGamepadKeyMap().GetActionCode(kActionReload))) + " ";
  }
  if (inputMode == SGameOption::kInputRemote) {
    return GetKeyCharLabel(g_GameOption.GetKeyMap().GetActionCode(kActionReload)) + " ";
  }
  return std::string();
}

// Copies the weapon's state into plain values, so that the setters need no player. A null player
// gives the defaults, whose weapon id of -1 means no weapon. Without withName the name id stays -1
// and must not be used for the label.
GameUI_WeaponInfo::SWeaponValues GameUI_WeaponInfo::ReadWeaponValues(CActorPlayer* player, bool withName) {
  SWeaponValues values;
  if (player == nullptr) return values;
  const CActorPlayer::SHudWeapon& hud = player->GetHudWeapon();
  values.m_nWeaponId = hud.m_nEquipId;
  values.m_nSlot = player->GetPosition();
  values.m_nClip = hud.m_nClip;
  values.m_nReserve = hud.m_nReserve;
  values.m_nCapacity = hud.m_nClipCapacity;
  values.m_bReady = hud.m_bValid;
  // This is the one table lookup here, and it is skipped on frames where the weapon is unchanged.
  if (withName && values.m_nWeaponId >= 1) values.m_nNameTextId = GetGunColumn2(Tables(), values.m_nWeaponId);
  return values;
}

// Without a local player the panel is left exactly as it was, training bubble included.
void GameUI_WeaponInfo::Refresh() {
  CActorPlayer* player = CActorPlayer::GetLocalPlayer();
  if (player == nullptr) return;
  const int32_t id = player->GetHudWeapon().m_nEquipId;
  const bool changed = id != m_nCurrentWeaponId;
  // The id is stored even when it means no weapon. Going from gun 5 to none and back to gun 5 thus
  // counts as a change, and picture and name are set again.
  m_nCurrentWeaponId = id;
  const SWeaponValues values = ReadWeaponValues(player, changed);
  if (values.m_nWeaponId < 1) {
    ShowNode(m_pInfoLayer, false);
  } else {
    ShowNode(m_pInfoLayer, true);
    if (changed) {
      SetWeaponPicture(values.m_nWeaponId);
      ShowNode(m_pInvalidIcon, values.m_bReady == 0);
      SetWeaponName(values.m_nNameTextId, values.m_nWeaponId);
    }
    SetAmmoTexts(values.m_nClip, values.m_nReserve, values.m_nCapacity);
    SetSlotMarker(values.m_nSlot);
    SetBulletGauge(values.m_nClip, values.m_nCapacity);
    ShowNode(m_pReservedIcon, player->HasPassiveSkill(kPassiveReservedBullets));
    UpdateLowAmmoWarning(values.m_nClip, values.m_nReserve, values.m_nCapacity, kLowAmmoRatio);
  }
  // Runs with or without a weapon, since the bubble is not a child of the info layer.
  UpdateTraining();
}

// A hint id of -1 means no training text is due. In the touch modes the id selects the text; in
// the key modes it only decides that the bubble shows, and the text is the reload sentence with
// the mode's key. An input mode outside these four leaves the bubble unchanged.
void GameUI_WeaponInfo::UpdateTraining() {
  const int32_t hintId = GetWeaponInfoHintTextId();
  if (hintId == -1) {
    m_Training.Hide();
    return;
  }
  const int mode = g_GameOption.GetInputMode();
  if (mode == SGameOption::kInputTouch || mode == SGameOption::kInputGyroscope) {
    char text[kTextBytes] = {};
    GetBattleText(text, sizeof text, hintId);
    m_Training.ShowTouchText(text);
  } else if (mode == SGameOption::kInputGamepad || mode == SGameOption::kInputRemote) {
    m_Training.ShowPadText(FormatWithKey("GAME_UI_TRAINNING_RELOAD", ReloadKeyLabel(mode)));
  }
}

void GameUI_WeaponInfo::SetWeaponPicture(int32_t weaponId) {
  if (m_pWeaponPicture == nullptr) return;
  const CTableMng* tables = Tables();
  char file[kTextBytes] = {};
  // A negative result means no file name could be made; the picture is hidden so that the previous
  // weapon's does not stay on screen.
  if (MakeIconFilename(tables, file, sizeof file, GetGunIconID(tables, weaponId)) < 0) {
    ShowNode(m_pWeaponPicture, false);
    return;
  }
  // Needed because an earlier weapon without an icon may have hidden the sprite.
  ShowNode(m_pWeaponPicture, true);
  const float S = GetHudSpriteScale();
  // Initialising the sprite again resets its anchor and content size, so the anchor and the fit to
  // the box must follow it, in every call.
  m_pWeaponPicture->initWithFile(CheckImageFile("icon", file).c_str());
  m_pWeaponPicture->setAnchorPoint(CCPoint(0.1f, 1.2f));
  ScaleNodeToFit(m_pWeaponPicture, CCSize(190 * S, 38 * S), 0);
}

void GameUI_WeaponInfo::SetWeaponName(int32_t nameTextId, int32_t weaponId) {
  if (m_pNameLabel == nullptr) return;
  char text[kTextBytes] = {};
  GetBattleText(text, sizeof text, nameTextId);
  m_pNameLabel->setString(text);
  m_pNameLabel->setColor(GetItemQualityColor(GetMerchandiseQuality(Tables(), weaponId)));
}

// Negative numbers stand for "no count" and show as a dash; for the clip it is the capacity that
// decides, not the clip itself. Clip 30 and reserve 90 give "30" and " / 90".
void GameUI_WeaponInfo::SetAmmoTexts(int32_t clip, int32_t reserve, int32_t capacity) {
  char text[32];
  if (m_pClipLabel != nullptr) {
    if (capacity < 0) {
      m_pClipLabel->setString("-");
    } else {
      std::snprintf(text, sizeof text, "%d", clip);
      m_pClipLabel->setString(text);
    }
  }
  if (m_pReserveLabel != nullptr) {
    if (reserve < 0) {
      m_pReserveLabel->setString("-");
    } else {
      std::snprintf(text, sizeof text, " / %d", reserve);
      m_pReserveLabel->setString(text);
    }
  }
}

// Any slot other than 0 and 1, such as the default -1, hides both markers.
void GameUI_WeaponInfo::SetSlotMarker(int32_t slot) {
  ShowNode(m_pSlotMarker[0], slot == 0);
  ShowNode(m_pSlotMarker[1], slot == 1);
}

// Scales the clip to 20 segments, rounding down: 10 of 30 gives 6.67, so 6. One round of 30 gives
// 0.67 and is raised to 1, so that only an empty clip shows an empty gauge. An overfull clip, 40
// of 30, is cut from 26 to 20. A capacity below 1 shows the full gauge, and testing it first also
// keeps the division from zero.
int GameUI_WeaponInfo::CountGaugeSegments(int32_t clip, int32_t capacity) {
  if (capacity < 1) return kSegmentCount;
  if (clip < 1) return 0;
  const int n = static_cast<int>(static_cast<float>(clip) / static_cast<float>(capacity) * kSegmentCount);
  return n < 1 ? 1 : (n > kSegmentCount ? kSegmentCount : n);
}

void GameUI_WeaponInfo::SetBulletGauge(int32_t clip, int32_t capacity) {
  const int n = CountGaugeSegments(clip, capacity);
  // Bounded by both vectors, so a call before the nodes are built does nothing.
  for (size_t i = 0; i < m_FullGauge.size() && i < m_EmptyGauge.size(); ++i) {
    const bool full = static_cast<int>(i) < n;
    ShowNode(m_FullGauge[i], full);
    ShowNode(m_EmptyGauge[i], !full);
  }
}

// Low means strictly below the share: with capacity 30 and ratio 0.33 the limit is 9.9, so 9
// rounds warn and 10 do not. A negative reserve or a capacity below 1 never warns.
void GameUI_WeaponInfo::UpdateLowAmmoWarning(int32_t clip, int32_t reserve, int32_t capacity, float ratio) {
  if (m_pClipLabel == nullptr) return;
  const bool low = reserve >= 0 && capacity >= 1 && static_cast<float>(clip) < static_cast<float>(capacity) * ratio;
  if (low) {
    // Called on each refresh, so a running blink must be left alone or it would restart at its
    // first frame every time. Once it has ended, the next refresh starts another, which makes the
    // warning repeat.
    if (m_pClipLabel->numberOfRunningActions() > 0) return;
    m_pClipLabel->runAction(CreateHintBlinkAction());
    m_pClipLabel->setColor(kRed);
    // The clip count blinks in any case; the reload hint also needs hints switched on and at least
    // 1 left on its counter.
    if (!g_GameOption.AreHintsOn() || g_GameOption.GetHintCounter(SGameOption::kHintReload) < 1) return;
    Blink(m_pReloadHint);
    Blink(m_pReloadHintShadow);
    Blink(m_pReloadFrame);
    return;
  }
  m_pClipLabel->setColor(kWhite);
  ShowNode(m_pClipLabel, true);
  // A blink cut short leaves the label partly faded, and a finished one leaves it at opacity 0, so
  // full opacity is restored here.
  m_pClipLabel->setOpacity(255);
  // The hint nodes' blinks start together with the label's and last as long, so with none running
  // here theirs have faded out too.
  if (m_pClipLabel->numberOfRunningActions() == 0) return;
  m_pClipLabel->stopAllActions();
  StopAndHide(m_pReloadHint);
  StopAndHide(m_pReloadHintShadow);
  StopAndHide(m_pReloadFrame);
}
