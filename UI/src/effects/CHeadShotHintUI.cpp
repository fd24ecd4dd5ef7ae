/*
 * Turns the shown flag into the state of the picture control on each step, and adds up positions
 * for the reward number.
 */
#include "UI/src/effects/CHeadShotHintUI.h"

#include "VoEngine/src/core/VoHashName.h"

void GetMarkedPosition(const CBaseUI& ui, const char* marker, float* x, float* y) {
  int32_t ex = 0;
  int32_t ey = 0;
  ui.GetPosition(&ex, &ey);
  // Starting from zero leaves the element's own position if the lookup writes nothing.
  int32_t mx = 0;
  int32_t my = 0;
  ui.GetControlPosition(Engine::HashName(marker), &mx, &my);
  *x = static_cast<float>(ex + mx);
  *y = static_cast<float>(ey + my);
}

void CHeadShotHintUI::Step(float step) {
  const uint32_t picture = Engine::HashName("HeadShotHintUI_Pic");
  if (m_bShown) ShowControlStatus(picture, Engine::HashName("normal"), 1);
  SetKeyEnabled(picture, m_bShown);
  CBaseUI::Step(step);
}

void CHeadShotHintUI::GetCoinPosition(float* x, float* y) const {
  GetMarkedPosition(*this, "HeadShotHintUI_CoinPos", x, y);
}
