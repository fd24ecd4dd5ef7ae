/*
 * Shows the picture of the stored count while the flag is set and disables the control otherwise.
 */
#include "UI/src/effects/CLevelCountDownUI.h"

#include "UI/src/effects/HintDigits.h"
#include "VoEngine/src/core/VoHashName.h"

void CLevelCountDownUI::Step(float step) {
  const uint32_t control = Engine::HashName("LevelCountDownUI_Second");
  if (m_bShown) ShowControlStatus(control, DigitPicture("count_down_%d", m_nCount), 1);
  SetKeyEnabled(control, m_bShown);
  CBaseUI::Step(step);
}
