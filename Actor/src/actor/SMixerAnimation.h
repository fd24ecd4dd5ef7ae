#pragma once
// One animation as the actor's mixer plays it: when it begins on the
// mixer's clock, its fades, duration, speed, loop, blend weight and the
// weight of each bone, over the engine's animation state of the master
// mesh. Actor files fill template records of this kind for each sequence.
#include <cstdint>
#include <map>
#include <vector>

namespace Engine {
class CAnimationState;
}

struct SMixerAnimation {
  // Defaults over the state (which may be null: a missing animation): the
  // state's length as finish time and duration, speed and blend weight 1,
  // one weight 1 per bone of the state's skeleton.
  explicit SMixerAnimation(Engine::CAnimationState* state = nullptr);

  // Mixer clock at which the animation has run through its fades and
  // duration at its speed.
  float GetEndTime() const;

  int32_t m_nEnabled = 0;
  int32_t m_nFadingOut = 0;
  int32_t m_nLoop = 0;
  int32_t m_nRandomStart = 0;
  float m_fInitTime = 0.0f;
  float m_fFinishTime = 0.0f;
  float m_fBeginTime = 0.0f;
  float m_fFadeIn = 0.0f;
  float m_fFadeOut = 0.0f;
  float m_fDuration = 0.0f;
  float m_fSpeed = 1.0f;
  float m_fBlendWeight = 1.0f;
  std::vector<float> m_BoneWeights;
  std::vector<float> m_FinalWeights;
  Engine::CAnimationState* m_pState = nullptr;
};

// A sequence: animation name hash -> its template record.
using CAnimationTable = std::map<uint32_t, SMixerAnimation>;
