#pragma once
// Playback of one animation of a skeleton: its time range, clock, speed and
// per-bone weights, and the sampling of its key frames at the current time.
// A mesh entity owns one per animation and blends those that are enabled
// and playing.
#include <cstdint>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/mesh/VoBoneTransform.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"

namespace Engine {

class CAnimSkeleton;

class CAnimationState : public CBase {
  VO_DECLARE_CLASS()

  // Disabled and stopped, over the animation's whole length; every bone
  // weighted 1. An index the skeleton lacks leaves an empty animation
  // (length 0, no keys).
  CAnimationState(const CSkeletonPtr& skeleton, int animationIndex);
  CAnimationState(const CAnimationState&) = delete;
  CAnimationState& operator=(const CAnimationState&) = delete;

  void SetEnabled(int enabled) { m_bEnabled = enabled; }
  int IsEnabled() const { return m_bEnabled; }
  int IsPlaying() const { return m_bPlaying; }
  int IsLooping() const { return m_bLoop; }
  // From the start of the range forwards, or from its end when the speed is
  // negative.
  void Play(int loop, float speed);
  void SetSpeed(float speed) { m_fSpeed = speed; }
  float GetSpeed() const { return m_fSpeed; }
  void SetTime(float time);
  float GetTime() const { return m_fTime; }
  // Both ignore times outside the animation; the range never inverts.
  void SetStartTime(float time);
  void SetEndTime(float time);
  float GetStartTime() const { return m_fStartTime; }
  float GetEndTime() const { return m_fEndTime; }
  // Weights below 0.001 count as 0; indices outside the bones are ignored.
  void SetBoneWeight(int boneIndex, float weight);
  // 0 outside the bones.
  float GetBoneWeight(int boneIndex) const;
  // One factor over every bone weight, kept within 0..1 (1 at start): how
  // much of the blend this animation takes.
  void SetBlendWeight(float weight);
  float GetBlendWeight() const { return m_fBlendWeight; }
  // The weight a bone takes in the blend: its own times the blend weight.
  float GetBlendedBoneWeight(int boneIndex) const { return GetBoneWeight(boneIndex) * m_fBlendWeight; }

  uint32_t GetKey() const;
  float GetLength() const;
  int GetBoneCount() const { return static_cast<int>(m_Weights.size()); }

  // Moves the clock by frameTime x speed within the range, wrapping at most
  // once when looping; only when enabled and playing.
  void Advance(float frameTime);
  // The pose at the current time into bone-count records (work words left
  // alone). Between two keys it blends them; at, before or after the keys,
  // or between keys that do not ascend, it copies one. Without keys out is
  // not written.
  void Sample(SBoneTransform* out) const;

 private:
  int m_bEnabled = 0;
  int m_bPlaying = 0;
  int m_bLoop = 0;
  float m_fStartTime = 0.0f;
  float m_fEndTime;
  float m_fTime = 0.0f;
  float m_fForward;
  float m_fBackward;
  float m_fSpeed = 1.0f;
  float m_fBlendWeight = 1.0f;
  std::vector<float> m_Weights;
  const CAnimSkeleton* m_pAnimation;
  CSkeletonPtr m_Skeleton;
};

}  // namespace Engine
