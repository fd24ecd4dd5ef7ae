/*
 * Shows queued text hints one at a time in a single blinking label. PushMessage appends to the
 * queue; Step displays the front entry until its time runs out, then drops it and reloads the
 * timer for the next. While the queue is empty or the label element is missing, neither the blink
 * nor the timer advances.
 */
#include "UI/src/effects/CCommonHintUI.h"

#include "GameSystem/src/config/SGameSettings.h"
#include "VoEngine/src/core/VoHashName.h"

CCommonHintUI::CCommonHintUI() : m_fTimeLeft(g_GameSettings.f_CommonHintInfo_ShowTime) {}

// An empty or shorter text passes through substr unchanged, so no length check is needed.
void CCommonHintUI::PushMessage(const std::u32string& text) { m_Queue.push_back(text.substr(0, kMaxTextLength)); }

void CCommonHintUI::Step(float step) {
  const uint32_t label = Engine::HashName("CommonHintUI_Label");
  const uint32_t normal = Engine::HashName("normal");
  SUIElement* element = GetElement(label, normal, normal);
  if (element != nullptr) {
    if (m_Queue.empty()) {
      ShowControlStatus(label, normal, 0);
    } else {
      m_fBlinkTime += step;
      // The phase flips between 0 (white) and 1 (the flash colour from the settings) once more
      // than half a second has gathered.
      if (m_fBlinkTime > 0.5f) {
        m_fBlinkTime = 0.0f;
        m_nBlinkPhase = 1 - m_nBlinkPhase;
      }
      const SGameSettings& settings = g_GameSettings;
      const float colour[4] = {m_nBlinkPhase ? settings.f_CommonHintInfo_FlashClrR : 1.0f,
                               m_nBlinkPhase ? settings.f_CommonHintInfo_FlashClrG : 1.0f,
                               m_nBlinkPhase ? settings.f_CommonHintInfo_FlashClrB : 1.0f, 1.0f};
      if (m_fTimeLeft > 0.0f) {
        m_fTimeLeft -= step;
        // A remainder under 0.0001 counts as finished. The label is not rewritten in this step, so
        // the next message's text appears one step later.
        if (m_fTimeLeft < 0.0001f) {
          m_fTimeLeft = settings.f_CommonHintInfo_ShowTime;
          m_Queue.pop_front();
        } else {
          ShowControlStatus(label, normal, 1);
          element->m_Text = m_Queue.front();
          for (int i = 0; i < 4; ++i) element->m_TextColour[i] = colour[i];
        }
      }
    }
  }
  CBaseUI::Step(step);
}
