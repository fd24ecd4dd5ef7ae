/*
 * Draws the local player's sprint stamina as a gauge, with backgrounds and icons that depend on
 * two passive skills. BuildKeys sets up the gauge from the UI configuration; each Step then
 * switches the marks off and turns on those that apply now, before it feeds the gauge. Draw relies
 * on the shown flag left by the last step, so it asks for no stamina itself. One flag is shared by
 * all instances in the process and guards the doubling of the gauge's width.
 */
#include "UI/src/hud/CSpringHPUI.h"

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "UI/src/hud/HudScales.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

const char* const kControls[] = {"SprintHPUI_BackGround_img", "SprintHPUI_CurValue_img",
                                 "SprintHPUI_DoubleBackGround_img", "SprintHPUI_DoubleBackGround_Icon",
                                 "SprintHPUI_MovingSteathily_Icon"};
// The gauge's width is doubled once in the process, for the first battle's
// longer-sprint skill.
bool g_bDoubleWidthDone = false;

void ShowNormal(CBaseUI* ui, const char* control) {
  ui->ShowControlStatus(Engine::HashName(control), Engine::HashName("normal"), 1);
}

}  // namespace

void CSpringHPUI::ResetDoubleWidth() { g_bDoubleWidthDone = false; }

void CSpringHPUI::BuildKeys() {
  // kControls[1] is left out: StepFor only reads its position, to place the gauge.
  for (const char* control : {kControls[0], kControls[2], kControls[3], kControls[4]}) {
    ShowControlStatus(Engine::HashName(control), Engine::HashName("normal"), 0);
  }
  SUITexRect rect;
  if (const CUICfgSystem* config = CUICfgSystem::GetSingleton()) rect = config->m_SprintHPValue;
  const float scale = GetHudSizeScale();
  m_Gauge.Init(nullptr, rect.m_fTexWidth, rect.m_fTexHeight, rect.m_fLeft, rect.m_fTop, rect.m_fRight,
               rect.m_fBottom, 0, 0, SHudFillBar::kFromLeft, nullptr, scale, 2.0f * scale);
  m_Gauge.SetMaterial(rect.m_uMaterial);
}

void CSpringHPUI::Step(float step) {
  StepFor(dynamic_cast<CActorPlayer*>(GetLocalPlayerObj()));
  CBaseUI::Step(step);
}

void CSpringHPUI::StepFor(CActorPlayer* player) {
  for (const char* control : {kControls[0], kControls[2], kControls[3], kControls[4]}) {
    SetKeyEnabled(Engine::HashName(control), 0);
  }
  m_bBarShown = 0;
  if (player == nullptr) return;
  m_bBarShown = player->IsStaminaShown() ? 1 : 0;
  const CPassiveSkills& skills = player->GetPassiveSkills();
  const bool longSprint = skills.HasSkill(kSkillLongSprint);
  if (m_bBarShown) {
    if (longSprint) {
      ShowNormal(this, "SprintHPUI_DoubleBackGround_img");
      ShowNormal(this, "SprintHPUI_DoubleBackGround_Icon");
    } else {
      ShowNormal(this, "SprintHPUI_BackGround_img");
    }
  }
  // Outside the bar's condition, so the icon can show while the bar is hidden.
  if (skills.HasSkill(kSkillStealth)) ShowNormal(this, "SprintHPUI_MovingSteathily_Icon");
  if (!m_bBarShown) return;
  if (!g_bDoubleWidthDone) {
    if (longSprint) m_Gauge.SetScale(2.0f * m_Gauge.m_fScaleX, m_Gauge.m_fScaleY);
    g_bDoubleWidthDone = true;
  }
  const float maximum = player->GetMaxStamina();
  const float stamina = player->GetStamina();
  static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  static const float kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
  // A quarter exactly counts as low: 25 of 100 gives 0.25 and red, 26 gives white. The test of the
  // maximum comes first, so a maximum of 0 is not divided by and stays white.
  const bool low = maximum > 0.0f && stamina / maximum <= 0.25f;
  int32_t x = 0;
  int32_t y = 0;
  GetControlPosition(Engine::HashName("SprintHPUI_CurValue_img"), &x, &y);
  m_Gauge.SetValue(stamina, maximum, m_nCurrentX + x, m_nCurrentY + y, m_Gauge.GetFillMode(), low ? kRed : kWhite);
}

void CSpringHPUI::Draw(uint32_t renderId, float time) {
  CBaseUI::Draw(renderId, time);
  if (IsVisible() && m_bBarShown && GetLocalPlayerObj() != nullptr) m_Gauge.Draw();
}
