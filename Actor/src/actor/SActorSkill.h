#pragma once
// A skill: a named animation sequence with the sounds and effects that play
// while it runs.
#include <cstdint>
#include <map>

#include "Actor/src/actor/SMixerAnimation.h"

struct SActorEffect;
struct SActorSound;

struct SActorSkill {
  int32_t m_nPlaying = 0;
  float m_fTime = 0.0f;
  uint32_t m_uSequenceName = 0;
  // The actor's sequence when the skill was added; null when there was none
  // (or it was removed since).
  const CAnimationTable* m_pAnimations = nullptr;
  std::map<uint32_t, SActorEffect*> m_Effects;
  std::map<uint32_t, SActorSound*> m_Sounds;
};
