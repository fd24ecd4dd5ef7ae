/*
 * Refreshes the combo counter at every step from the count and shown flag that SetCombo stored,
 * then lets the base widget step.
 */
#include "UI/src/effects/CComboHintUI.h"

#include "UI/src/effects/CHeadShotHintUI.h"
#include "UI/src/effects/HintDigits.h"
#include "VoEngine/src/core/VoHashName.h"

void CComboHintUI::Step(float step) {
  // Each place keeps its own control, so 42 becomes -1, 4, 2, while 105 becomes 1, 0, 5 with its
  // inner zero kept.
  const int digits[3] = {m_nCount >= 100 ? m_nCount / 100 : -1, m_nCount >= 10 ? m_nCount / 10 % 10 : -1,
                         m_nCount % 10};
  const char* const controls[3] = {"ComboHintUI_Hundred", "ComboHintUI_Ten", "ComboHintUI_Dig"};
  for (int i = 0; i < 3; ++i) {
    // Pictures are assigned only while shown; hiding works by disabling the keys below.
    if (m_bShown) ShowDigit(this, controls[i], "normal", "combo_%d", digits[i], 1);
    SetKeyEnabled(Engine::HashName(controls[i]), m_bShown);
  }
  const uint32_t caption = Engine::HashName("HeadShotHintUI_Text");
  ShowControlStatus(caption, Engine::HashName("normal"), m_bShown);
  SetKeyEnabled(caption, m_bShown);
  CBaseUI::Step(step);
}

void CComboHintUI::GetCoinPosition(float* x, float* y) const { GetMarkedPosition(*this, "ComboHintUI_CoinPos", x, y); }
