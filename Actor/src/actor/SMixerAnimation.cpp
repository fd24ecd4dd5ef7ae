/*
 * Fills a mixer record's defaults from an animation state and works out when the record ends.
 */
#include "Actor/src/actor/SMixerAnimation.h"

#include <cmath>

#include "VoEngine/src/mesh/VoAnimationState.h"

SMixerAnimation::SMixerAnimation(Engine::CAnimationState* state) : m_pState(state) {
  const float length = state != nullptr ? state->GetLength() : 0.0f;
  m_fFinishTime = length;
  m_fDuration = length;
  const size_t bones = state != nullptr ? static_cast<size_t>(state->GetBoneCount()) : 0;
  m_BoneWeights.assign(bones, 1.0f);
  m_FinalWeights.assign(bones, 1.0f);
}

float SMixerAnimation::GetEndTime() const {
  // The fades run at the playing speed too: begin 2, fades 0.5 each, duration 3 and speed -2 give
  // 2 + 4 / 2 = 4.
  return m_fBeginTime + (m_fFadeIn + m_fDuration + m_fFadeOut) / std::fabs(m_fSpeed);
}
