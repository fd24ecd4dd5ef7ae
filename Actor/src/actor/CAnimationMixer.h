#pragma once
// Blends the animations of an actor's master mesh: one record per animation
// state of the mesh, the sequences the actor's skills play turned into
// records with fades, a 1/150 s transition between sequences, and per-bone
// weights normalised over every playing animation and handed to the mesh's
// animation states each update. Nothing is allocated while updating.
#include <cstdint>
#include <map>
#include <vector>

#include "Actor/src/actor/SMixerAnimation.h"

namespace Engine {
class CSceneEntityMesh;
}

class CAnimationMixer {
 public:
  // Length of a transition between sequences.
  static constexpr float kTransitionTime = 1.0f / 150.0f;

  CAnimationMixer() = default;
  CAnimationMixer(const CAnimationMixer&) = delete;
  CAnimationMixer& operator=(const CAnimationMixer&) = delete;

  // Forgets every record and the mesh; inactive, clock 0.
  void Clear();
  // Clear, then a default record for each animation state of the mesh
  // (after advancing the mesh's animation by 1/30 s). Null leaves it unbound.
  void BindMesh(Engine::CSceneEntityMesh* mesh);
  SMixerAnimation* FindAnimation(uint32_t nameHash);
  // The enabled templates of the sequence start on the mixer's clock with
  // the given speed and blend weight (a disabled one leaves its record).
  void ApplySequence(const CAnimationTable& sequence, int randomStart, float speed, float blendWeight);
  // StartTransition when newTransition is set, else StopAll; then ApplySequence.
  void ApplySequenceAfter(const CAnimationTable& sequence, int newTransition, int randomStart, float speed,
                          float blendWeight);
  // What was enabled fades out over the next 1/150 s.
  void StartTransition();
  void StopAll();
  // Disables the sequence's records; idle once all has finished.
  void StopSequence(const CAnimationTable& sequence);
  void MarkActive() { m_nActive = 1; }
  void SetPaused(int paused) { m_nPaused = paused; }

  bool IsAllFinished() const;
  bool IsSequenceFinished(const CAnimationTable& sequence) const;

  // Unless forced, only while active and not paused.
  void Update(float dt, int forced);

  // The weight of a record at the mixer's clock and transition time.
  float GetAnimationWeight(const SMixerAnimation& record) const;
  static float ComputeWeight(const SMixerAnimation& record, float clock, float transitionTime);

  int IsActive() const { return m_nActive; }
  float GetClock() const { return m_fClock; }
  float GetTransitionTime() const { return m_fTransitionTime; }
  Engine::CSceneEntityMesh* GetMesh() const { return m_pMesh; }
  const std::map<uint32_t, SMixerAnimation>& GetAnimations() const { return m_Animations; }

 private:
  void UpdateAnimationState(SMixerAnimation& record);
  static void SwitchOff(SMixerAnimation& record);
  // Grows the scratch of the per-bone sums to the largest bone count.
  void SizeScratch(const SMixerAnimation& record);
  // The records in the map's order again, after one was added.
  void ListInOrder();

  int32_t m_nActive = 0;
  int32_t m_nPaused = 0;
  float m_fTransitionTime = 0.0f;
  float m_fClock = 0.0f;
  std::map<uint32_t, SMixerAnimation> m_Animations;
  // The map's records, which stay where they are: the frame walks this.
  std::vector<SMixerAnimation*> m_Ordered;
  Engine::CSceneEntityMesh* m_pMesh = nullptr;
  std::vector<float> m_Sums;
};
