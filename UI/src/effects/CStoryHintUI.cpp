/*
 * Runs the hint's three timers in turn and derives the text's alpha from the one in use. SetHint
 * fills the timers and restarts the sequence, and Step counts down the timer of the current state
 * and moves on when it expires. The alpha is worked out after any state change, so it belongs to
 * the new state.
 */
#include "UI/src/effects/CStoryHintUI.h"

#include "GameSystem/src/system/functions/LocalisedText.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Story texts are at most this many characters.
constexpr size_t kTextBytes = 259 * 4;

float Channel(float value) {
  if (value < 0.0001f) return 0.0f;
  return value < 1.0f ? value : 1.0f;
}

}  // namespace

void CStoryHintUI::SetHint(int32_t textId, float fadeIn, float show, float fadeOut) {
  std::string text;
  if (GetStringText(textId, 1, &text, kTextBytes)) m_Text = DecodeText(text);
  const float times[3] = {fadeIn, show, fadeOut};
  for (int i = 0; i < 3; ++i) m_Left[i] = m_Total[i] = times[i];
  m_nState = kFadingIn;
  m_nTextId = textId;
}

// The timers are not refilled, so a state whose timer has already run out lasts only until the
// next step.
void CStoryHintUI::SetState(int32_t state) { m_nState = state >= kFadingIn && state <= kFadingOut ? state : kIdle; }

void CStoryHintUI::SetColour(float red, float green, float blue) {
  m_Colour[0] = Channel(red);
  m_Colour[1] = Channel(green);
  m_Colour[2] = Channel(blue);
  m_Colour[3] = 1.0f;
}

void CStoryHintUI::Step(float step) {
  if (m_nState >= kFadingIn && m_nState <= kFadingOut) {
    // States 1 to 3 use timers 0 to 2. Time overshot by one timer is not taken from the next.
    float& left = m_Left[m_nState - 1];
    left -= step;
    if (left < 0.0f) {
      left = -1.0f;
      m_nState = m_nState == kFadingOut ? kIdle : m_nState + 1;
    }
  }
  float alpha = 1.0f;
  if (m_nState == kFadingIn && m_Total[0] > 0.0f && m_Left[0] > 0.0f) {
    // With a fade-in of 2 and 0.5 left this gives 0.75; a fade-out with the same numbers gives
    // 0.25.
    alpha = (m_Total[0] - m_Left[0]) / m_Total[0];
  } else if (m_nState == kFadingOut && m_Total[2] > 0.0f && m_Left[2] > 0.0f) {
    alpha = m_Left[2] / m_Total[2];
  }
  m_Colour[3] = alpha;
  const uint32_t label = Engine::HashName("StoryHintUI_Label");
  const uint32_t normal = Engine::HashName("normal");
  if (GetElement(label, normal, normal) != nullptr) ShowControlStatus(label, normal, 0);
  CBaseUI::Step(step);
}
