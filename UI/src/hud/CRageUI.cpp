/*
 * Drives the rage control of the battle HUD: a bar filled from the rage system's value, an anchor
 * published while rage is full, and the key for bullet time. BuildKeys must run first, since it
 * registers the keys and initialises the gauge that later steps update. Each step refreshes anchor
 * and gauge, then runs the base step. The rage system is looked up on each use, so without one the
 * bar gets zero and the key does nothing.
 */
#include "UI/src/hud/CRageUI.h"

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IRageSystem.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/HudScales.h"
#include "VoEngine/src/core/VoHashName.h"
#include "screens/framework/bridge/GameUIBridge.h"

namespace {

const uint32_t kRageKey = Engine::HashName("RageUI_Rage_btn");
const uint32_t kCustomKey = Engine::HashName("RageUI_custom_btn");

IRageSystem* Rage() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr ? battle->GetRageSystem() : nullptr;
}

}  // namespace

void CRageUI::BuildKeys() {
  ShowControlStatus(Engine::HashName("RageUI_BackGround_img"), Engine::HashName("right"), 1);
  AddKey("RageUI_Rage_btn", "normal", 0);
  AddKey("RageUI_custom_btn", "normal", 0);
  SetKeyEnabled(kRageKey, 1);
  SetKeyEnabled(kCustomKey, 0);
  SUITexRect rect;
  if (const CUICfgSystem* config = CUICfgSystem::GetSingleton()) rect = config->m_RageValue;
  const float scale = GetHudSizeScale();
  int32_t x = 0;
  int32_t y = 0;
  GetControlPosition(Engine::HashName("RageUI_CurValue_img"), &x, &y);
  m_Gauge.Init(nullptr, rect.m_fTexWidth, rect.m_fTexHeight, rect.m_fLeft, rect.m_fTop, rect.m_fRight,
               rect.m_fBottom, m_nCurrentX + x, m_nCurrentY + y, SHudFillBar::kFromLeft, nullptr, scale, scale);
  m_Gauge.SetMaterial(rect.m_uMaterial);
}

void CRageUI::Step(float step) {
  StepWith(Rage());
  CBaseUI::Step(step);
}

void CRageUI::StepWith(IRageSystem* rage) {
  ShowControlStatus(Engine::HashName("RageUI_Flash"), Engine::HashName("right"), 0);
  // Rebuilt from defaults each step, so nothing of the full state lingers once rage drops or the
  // system is gone.
  m_Anchor = SRageAnchor();
  m_Anchor.m_fScaleX = m_Anchor.m_fScaleY = GetHudSpriteScale();
  if (rage != nullptr && rage->GetState() == IRageSystem::kRageFull) {
    m_Anchor.m_bShow = 1;
    m_Anchor.m_nX = m_nCurrentX;
    m_Anchor.m_nY = m_nCurrentY;
    // The hint depends on a saved counter that RageUI_BulletTime lowers at each start.
    m_Anchor.m_bHint = g_GameOption.AreHintsOn() && g_GameOption.GetHintCounter(SGameOption::kHintBulletTime) > 0;
  }
  SetRageAnchor(m_Anchor.m_bShow, static_cast<float>(m_Anchor.m_nX), static_cast<float>(m_Anchor.m_nY),
                m_Anchor.m_bHint, m_Anchor.m_fScaleX, m_Anchor.m_fScaleY);
  int32_t x = 0;
  int32_t y = 0;
  // Read again each step so the bar follows the control while UpdateCustomise drags it.
  GetControlPosition(Engine::HashName("RageUI_CurValue_img"), &x, &y);
  const float value = rage != nullptr ? rage->GetRage() : 0.0f;
  const float maximum = rage != nullptr ? rage->GetMaxRage() : 0.0f;
  // Values under 0.001, negatives included, become exactly zero: 0.0005 gives 0, while 0.002
  // passes unchanged.
  m_Gauge.SetValue(value < 0.001f ? 0.0f : value, maximum, m_nCurrentX + x, m_nCurrentY + y, m_Gauge.GetFillMode(),
                   nullptr);
}

void CRageUI::Draw(uint32_t renderId, float time) {
  CBaseUI::Draw(renderId, time);
  CUIManagerSystem* registry = CUIManagerSystem::GetSingleton();
  const int mode = registry != nullptr ? registry->GetMode() : CUIManagerSystem::kModeNormal;
  // The gauge is drawn apart from the base layout, so it needs its own visibility check. A missing
  // registry counts as normal mode.
  if (IsVisible() && mode == CUIManagerSystem::kModeNormal) m_Gauge.Draw();
}

void CRageUI::UpdateNormal(float) {
  SetKeyEnabled(kRageKey, 1);
  SetKeyEnabled(kCustomKey, 0);
  if (IsKeyReleased(kRageKey)) RageUI_BulletTime();
}

void CRageUI::UpdateCustomise(float) {
  SetKeyEnabled(kRageKey, 0);
  SetKeyEnabled(kCustomKey, 1);
  DragByKey(kCustomKey);
}

void RageUI_BulletTime() {
  IRageSystem* rage = Rage();
  // Zero means nothing was switched, so neither counter nor analytics may change.
  if (rage == nullptr || rage->TryActivate() == 0) return;
  // Read after the switch, because a successful call can also end bullet time.
  const bool on = rage->IsBulletTimeOn();
  if (on) g_GameOption.LowerHintCounter(SGameOption::kHintBulletTime);
  if (IGameReporting* reporting = g_GameNeighbours.reporting) {
    reporting->LogAnalyticsEvent("battle_bullettime", on ? "start" : "stop");
  }
}
