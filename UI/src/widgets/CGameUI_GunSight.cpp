/*
 * Shows the crosshair and adapts it to the local player, the held weapon and the aim system. On
 * every draw the game clock gives a time step for UpdateSight, which decides on visibility, shape,
 * colour and spread and hands these to ShowState. The pictures are made once in init and later
 * only shown, hidden, scaled or re-anchored. Any of them may be null, so each use tests it first.
 * The hit mark runs on its own timer and can show while the arms and rings are hidden.
 */
#include "UI/src/widgets/CGameUI_GunSight.h"

#include <algorithm>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/weapons/CGun.h"
#include "UI/src/scene/FightWidgetSlots.h"
#include "cocos2d/sprites/CCSprite.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"

using cocos2d::CCPoint;
using cocos2d::CCSize;
using cocos2d::CCSprite;

namespace {

constexpr int kSprinting = 3;
// A gun description of this class is a shotgun.
constexpr int kShotgunClass = 1;
// The arms start this far from the centre until the first update.
constexpr float kArmStart = 12.0f;
// The hit mark's size factor, held at 1 (kept within 0.1..2).
constexpr float kHitMarkSizeFactor = 1.0f;

// The held gun's spread as a share of the screen width; 0 for anything
// that is not a gun.
float WeaponSpread(CBaseWeapon* weapon) {
  const auto* gun = dynamic_cast<CGun*>(weapon);
  return gun != nullptr ? gun->GetCrosshairSize() * gun->GetSpreadFactor() : 0.0f;
}

// No weapon, a weapon that is not a gun and a gun without a description all count as not a
// shotgun.
bool IsShotgun(CBaseWeapon* weapon) {
  const auto* gun = dynamic_cast<CGun*>(weapon);
  const SGunWeaponDesc* desc = gun != nullptr ? gun->GetGunDesc() : nullptr;
  return desc != nullptr && desc->m_nItemType == kShotgunClass;
}

}  // namespace

CGameUI_GunSight* CGameUI_GunSight::create() {
  auto* sight = new CGameUI_GunSight();
  if (!sight->init()) {
    delete sight;
    return nullptr;
  }
  sight->autorelease();
  return sight;
}

cocos2d::CCNode* CGameUI_GunSight::MakeForBattle() { return create(); }

void CGameUI_GunSight::InstallInBattleScene() { SetFightWidgetFactory(EFightWidget::GunSight, &MakeForBattle); }

CCSprite* CGameUI_GunSight::AddPicture(const char* name, float width, float height, int zOrder) {
  CCSprite* sprite = CreateUIPicture("frame", name);
  if (sprite == nullptr) return nullptr;
  ScaleNodeToSize(sprite, CCSize(width, height));
  sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
  sprite->setPosition(CCPoint(0, 0));
  addChild(sprite, zOrder);
  return sprite;
}

bool CGameUI_GunSight::init() {
  if (!cocos2d::CCLayer::init()) return false;
  const SGameSettings& settings = g_GameSettings;
  const float w = GetLandscapeWinSize().width;
  // A zero coefficient would put the arms' anchors at infinity.
  m_fArmLength = std::max(w * settings.f_CrosshairLengthCoefficient, 1.0f);
  setContentSize(CCSize(128, 128));
  // Read here so that the first draw steps by the time since init and not by the whole game clock.
  m_fLastGameTime = GetGameTime();

  const float mark = m_fArmLength * settings.f_HitMarkLengthFactor;
  m_pHitMark = AddPicture("GameUI_frame_sight_hitmark.png", mark, mark, 12);
  if (m_pHitMark != nullptr) m_pHitMark->setVisible(false);
  const float dot = settings.f_SightCenterDotLen;
  m_pCentreDot = AddPicture("GameUI_frame_sight_center.png", dot, dot, 18);
  if (m_pCentreDot != nullptr) m_pCentreDot->setVisible(settings.b_SightCenterDot != 0);
  const float ring = w * settings.f_Shotgun_CrosshairLengthCoefficient;
  m_pRing = AddPicture("GameUI_frame_sight_shotgun.png", ring, ring, 9);
  m_pRedRing = AddPicture("GameUI_frame_sight_shotgun_red.png", ring, ring, 10);
  for (CCSprite* sprite : {m_pRing, m_pRedRing}) {
    if (sprite != nullptr) sprite->setVisible(false);
  }
  const float thickness = 8.0f * GetUIScale();
  for (int k = 0; k < 4; ++k) {
    m_pArms[k] = AddPicture("GameUI_frame_sight.png", m_fArmLength, thickness, 5);
    m_pRedArms[k] = AddPicture("GameUI_frame_sight_red.png", m_fArmLength, thickness, 6);
    for (CCSprite* arm : {m_pArms[k], m_pRedArms[k]}) {
      if (arm == nullptr) continue;
      // The anchor left of the picture: the arm starts off the centre and
      // points outwards.
      arm->setAnchorPoint(CCPoint(-kArmStart / m_fArmLength, 0.5f));
      // The arm turns about its anchor, which lies on the layer's origin. cocos2d turns clockwise,
      // so k = 0, 1, 2, 3 points right, down, left and up.
      arm->setRotation(90.0f * k);
      arm->setVisible(false);
    }
  }
  return true;
}

CCSprite* CGameUI_GunSight::GetArm(int direction, bool red) const {
  if (direction < 0 || direction > 3) return nullptr;
  return red ? m_pRedArms[direction] : m_pArms[direction];
}

// cocos2d draws a node before its children of z order 0 and above, so what UpdateSight changes on
// the pictures shows in the same frame. It does not call draw on a hidden node, so the first step
// after the layer was hidden spans the whole gap.
void CGameUI_GunSight::draw() {
  cocos2d::CCLayer::draw();
  const float now = GetGameTime();
  const float dt = now - m_fLastGameTime;
  m_fLastGameTime = now;
  UpdateSight(dt);
}

void CGameUI_GunSight::UpdateSight(float dt) {
  const float w = GetLandscapeWinSize().width;
  bool shown = false;
  bool shotgun = false;
  float spread = 0.0f;
  if (CActorPlayer* player = CActorPlayer::GetLocalPlayer()) {
    const bool always = g_FormulaConstants.b_AllwaysShowCrosshairs != 0;
    const bool hip = !player->IsAiming() && player->GetMoveState() != kSprinting;
    // The always setting passes over aiming and sprinting, but having no weapon in hand still
    // hides the sight below.
    shown = always || (g_FormulaConstants.b_ShowCrosshairs != 0 && hip);
    CBaseWeapon* weapon = player->GetCurrentWeapon();
    if (weapon != nullptr) {
      // A crosshair size of 0.02 and a spread factor of 1.5 give 0.03, which is 30 points on a
      // screen 1000 wide.
      spread = WeaponSpread(weapon) * w;
      shotgun = IsShotgun(weapon);
    } else {
      shown = false;
    }
  }
  CAimSystem* aim = CAimSystem::GetSingleton();
  const bool red = aim != nullptr && aim->HasCrosshairTarget();
  // Nothing published yet would put the sight in the corner.
  const SBattleUIState& state = BattleUIState();
  if (aim != nullptr && getParent() != nullptr && state.aimLockPointSet) setPosition(state.aimLockPoint);
  ShowState(shotgun, shown, red, spread);

  // The request is cleared as it is taken, so it starts one showing; a new one sets the time back
  // to full instead of adding to it.
  if (aim != nullptr && aim->GetHitMarkRequest() > 0.0f) {
    aim->ResetHitMarkRequest();
    m_fHitMarkTimeLeft = g_GameSettings.f_HitMarkShowTime;
    if (m_pHitMark != nullptr) {
      const float side = g_GameSettings.f_HitMarkLengthFactor * m_fArmLength *
                         std::min(std::max(kHitMarkSizeFactor, 0.1f), 2.0f);
      ScaleNodeToSize(m_pHitMark, CCSize(side, side));
    }
  }
  // The time is taken off after the mark is shown: with 0.1 s and steps of 0.04 s it shows at 0.1,
  // 0.06 and 0.02 left and goes on the fourth update.
  if (m_fHitMarkTimeLeft > 0.0f) {
    if (m_pHitMark != nullptr) m_pHitMark->setVisible(true);
    m_fHitMarkTimeLeft -= dt;
  } else if (m_pHitMark != nullptr) {
    m_pHitMark->setVisible(false);
  }
}

// The spread becomes an anchor counted in arm lengths: 30 points with arms 60 long give -0.5,
// which leaves the inner end 30 points out. The rings ignore the spread and keep their size from
// init.
void CGameUI_GunSight::ShowState(bool shotgun, bool shown, bool red, float spread) {
  const bool rings = shown && shotgun;
  const bool arms = shown && !shotgun;
  if (m_pRing != nullptr) m_pRing->setVisible(rings && !red);
  if (m_pRedRing != nullptr) m_pRedRing->setVisible(rings && red);
  for (int k = 0; k < 4; ++k) {
    CCSprite* visible = red ? m_pRedArms[k] : m_pArms[k];
    CCSprite* other = red ? m_pArms[k] : m_pRedArms[k];
    // Both colours of an arm lie in the same place, so the unused one is hidden first, even when
    // the wanted picture is missing.
    if (other != nullptr) other->setVisible(false);
    if (visible == nullptr) continue;
    visible->setVisible(arms);
    if (!arms) continue;
    // The inner end stands `spread` points from the centre.
    visible->setAnchorPoint(CCPoint(-spread / m_fArmLength, 0.5f));
    visible->setRotation(90.0f * k);
    visible->setPosition(CCPoint(0, 0));
  }
}
