/*
 * Counts down the time left to extend a combo and draws it as a gauge. SetComboTime starts the
 * countdown, Step hands the time to the gauge before reducing it, and Draw asks IsBarDrawn first.
 * BuildKeys sets up the gauge that the other two use. Times below kNone count as none throughout
 * drawing and setting.
 */
#include "UI/src/effects/CComboTimerUI.h"

#include <algorithm>
#include <cmath>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "UI/src/hud/HudScales.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

const uint32_t kBackground = Engine::HashName("ComboTimerUI_BackGround_img");
constexpr float kNone = 0.001f;

float ComboWindow() { return g_FormulaConstants.f_ComboKillShowTime; }

}  // namespace

void CComboTimerUI::BuildKeys() {
  ShowControlStatus(kBackground, Engine::HashName("normal"), 1);
  SUITexRect rect;
  // Without a config system the rectangle keeps its default values and the gauge is still
  // initialised.
  if (const CUICfgSystem* config = CUICfgSystem::GetSingleton()) rect = config->m_ComboValue;
  const float scale = GetHudSizeScale();
  m_Gauge.Init(nullptr, rect.m_fTexWidth, rect.m_fTexHeight, rect.m_fLeft, rect.m_fTop, rect.m_fRight,
               rect.m_fBottom, 0, 0, SHudFillBar::kFromLeft, nullptr, scale, scale);
  m_Gauge.SetMaterial(rect.m_uMaterial);
}

void CComboTimerUI::Step(float step) {
  int32_t x = 0;
  int32_t y = 0;
  GetControlPosition(Engine::HashName("ComboUI_CurValue_img"), &x, &y);
  // The countdown may overshoot: 0.01 s left minus a step of 0.016 leaves -0.006, which the gauge
  // receives as 0 on the next step.
  const float value = m_fTimeLeft < kNone ? 0.0f : m_fTimeLeft;
  m_Gauge.SetValue(value, ComboWindow(), m_nCurrentX + x, m_nCurrentY + y, m_Gauge.GetFillMode(), nullptr);
  if (m_fTimeLeft > 0.0f) {
    m_fTimeLeft -= step;
    SetKeyEnabled(kBackground, 1);
  } else {
    SetKeyEnabled(kBackground, 0);
  }
  CBaseUI::Step(step);
}

bool CComboTimerUI::IsBarDrawn() const {
  const CGameSystem* system = GameSystem();
  return !(system != nullptr && system->IsVersusMode()) && m_fTimeLeft >= kNone;
}

void CComboTimerUI::Draw(uint32_t renderId, float time) {
  if (!IsBarDrawn()) return;
  CBaseUI::Draw(renderId, time);
  if (IsVisible()) m_Gauge.Draw();
}

// The NaN test has to come before std::min, which would otherwise return the whole window because
// comparisons with NaN are false. The cap keeps the time from exceeding the gauge's maximum.
void CComboTimerUI::SetComboTime(float seconds) {
  // Not a number counts as no time.
  const float left = std::isnan(seconds) ? 0.0f : std::min(ComboWindow(), seconds);
  m_fTimeLeft = left >= kNone ? left : 0.0f;
}
