#pragma once
// One pooled world effect (type 1): an actor loaded once from the actor
// file of its effect type, played again and again by its "play_effect"
// skill at a place and direction. It is busy while a skill plays. Main
// thread only.
#include "Actor/src/actor/CActor.h"

class CActorEffectEntity : public CActor {
 public:
  CActorEffectEntity() = default;
  ~CActorEffectEntity() override;

  // Loads the actor file of the type's entry in the effect system's table
  // into this actor: 1, and the entity counts as loaded whether the file
  // loaded or not; 0 when it was loaded already or the type has no entry.
  int Load(int type);
  // Placed, shown with its children, "play_effect" started; the start time
  // is the battle clock's.
  void Play(const float* position, const float* direction);

  // Only the loaded flag goes; the actor keeps what it loaded.
  void Release() override { m_bLoaded = 0; }
  uint8_t GetType() override { return GAMEOBJ_TYPE_EFFECT_ENTITY; }

  int IsLoaded() const { return m_bLoaded; }
  float GetStartTime() const { return m_fStartTime; }

 private:
  int32_t m_bLoaded = 0;
  float m_fStartTime = 0.0f;
};
