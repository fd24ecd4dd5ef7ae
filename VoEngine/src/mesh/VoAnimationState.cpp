/*
 * Runs the clock of one animation and turns its time into a pose. Advance moves the clock and
 * Sample finds the keys around it, so a caller advances first and samples afterwards. Three fields
 * carry the clock: a forward and a backward cursor, which Play sets to opposite ends of the range,
 * and the time Sample reads. Sample applies no weights; they are only stored here for whoever
 * blends the poses.
 */
#include "VoEngine/src/mesh/VoAnimationState.h"

#include <algorithm>
#include <cstring>

#include "VoEngine/src/mesh/VoAnimSkeleton.h"
#include "VoEngine/src/mesh/VoBoneMath.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAnimationState, CBase)

CAnimationState::CAnimationState(const CSkeletonPtr& skeleton, int animationIndex)
    : m_pAnimation(skeleton.IsNull() ? nullptr : skeleton->GetAnimation(animationIndex)), m_Skeleton(skeleton) {
  m_fEndTime = GetLength();
  m_fForward = m_fStartTime;
  m_fBackward = m_fEndTime;
  // The size of this vector is also what GetBoneCount returns, so it sets how many records Sample
  // writes.
  m_Weights.assign(skeleton.IsNull() ? 0 : static_cast<size_t>(skeleton->GetBoneCount()), 1.0f);
}

uint32_t CAnimationState::GetKey() const { return m_pAnimation != nullptr ? m_pAnimation->GetKey() : 0xFFFFFFFFu; }

float CAnimationState::GetLength() const { return m_pAnimation != nullptr ? m_pAnimation->GetLength() : 0.0f; }

void CAnimationState::Play(int loop, float speed) {
  m_bPlaying = 1;
  m_bLoop = loop;
  m_fTime = 0.0f;
  m_fForward = m_fStartTime;
  m_fBackward = m_fEndTime;
  m_fSpeed = speed;
}

// All three are set so that the next step goes on from here in either direction.
void CAnimationState::SetTime(float time) { m_fTime = m_fForward = m_fBackward = time; }

void CAnimationState::SetStartTime(float time) {
  if (time < 0.0f || time > GetLength()) return;
  // A start past the end is pulled back to it, so to move a range later set the end first: with
  // 0..2 of a 10 second animation, SetStartTime(5) stores 2.
  m_fStartTime = std::min(time, m_fEndTime);
}

void CAnimationState::SetEndTime(float time) {
  if (time < 0.0f || time > GetLength()) return;
  m_fEndTime = std::max(m_fStartTime, time);
}

void CAnimationState::SetBoneWeight(int boneIndex, float weight) {
  if (boneIndex < 0 || boneIndex >= GetBoneCount()) return;
  m_Weights[boneIndex] = weight < 0.001f ? 0.0f : weight;
}

float CAnimationState::GetBoneWeight(int boneIndex) const {
  return boneIndex < 0 || boneIndex >= GetBoneCount() ? 0.0f : m_Weights[boneIndex];
}

void CAnimationState::SetBlendWeight(float weight) {
  // NaN falls to 0 as well.
  m_fBlendWeight = weight > 1.0f ? 1.0f : (weight > 0.0f ? weight : 0.0f);
}

void CAnimationState::Advance(float frameTime) {
  if (m_bEnabled == 0 || m_bPlaying == 0) return;
  float step = frameTime * m_fSpeed;
  if (step > 0.0f) {
    m_fForward += step;
    // The overshoot is carried into the next round: in a range of 1..3, 3.2 becomes 1.2. Without
    // looping the clock rests on the end and the state still counts as playing.
    if (m_fForward > m_fEndTime) m_fForward = m_bLoop != 0 ? m_fForward - m_fEndTime + m_fStartTime : m_fEndTime;
    // Keeping the cursors equal lets a later change of the speed's sign turn round at the current
    // time.
    m_fBackward = m_fTime = m_fForward;
  } else if (step < 0.0f) {
    m_fBackward += step;
    if (m_fBackward < m_fStartTime) {
      // The mirror case: in a range of 1..3, 0.8 becomes 2.8.
      m_fBackward = m_bLoop != 0 ? m_fBackward + (m_fEndTime - m_fStartTime) : m_fStartTime;
    }
    m_fForward = m_fTime = m_fBackward;
  }
}

void CAnimationState::Sample(SBoneTransform* out) const {
  if (m_pAnimation == nullptr || out == nullptr) return;
  int keyCount = m_pAnimation->GetKeyCount();
  if (keyCount <= 0) return;
  // Last key at or before the time, first key at or after it.
  int a = 0;
  // Both scans run through all keys and keep their last hit. With keys at 0, 1 and 2, time 1.5
  // gives a = 1 and b = 2, while time 1 gives 1 for both, the 0.001 margin absorbing rounding.
  for (int i = 0; i < keyCount; ++i) {
    if (m_fTime > m_pAnimation->GetKeyTime(i) - 0.001f) a = i;
  }
  int b = keyCount - 1;
  for (int i = keyCount - 1; i >= 0; --i) {
    if (m_fTime < m_pAnimation->GetKeyTime(i) + 0.001f) b = i;
  }
  const SBoneTransform* frameA = m_pAnimation->GetKeyFrame(a);
  const SBoneTransform* frameB = m_pAnimation->GetKeyFrame(b);
  int boneCount = GetBoneCount();
  float span = m_pAnimation->GetKeyTime(b) - m_pAnimation->GetKeyTime(a);
  // Repeated or descending key times give no span to blend over: the
  // earlier key stands.
  if (a == b || !(span > 0.0f)) {
    // Copied field by field, because the work word of out must stay as it is.
    for (int bone = 0; bone < boneCount; ++bone) {
      std::memcpy(out[bone].m_Position, frameA[bone].m_Position, sizeof out[bone].m_Position);
      std::memcpy(out[bone].m_Rotation, frameA[bone].m_Rotation, sizeof out[bone].m_Rotation);
    }
    return;
  }
  // The share of the later key: between keys at 1 and 2, time 1.25 gives 0.25.
  float u = std::min(std::max((m_fTime - m_pAnimation->GetKeyTime(a)) / span, 0.0f), 1.0f);
  for (int bone = 0; bone < boneCount; ++bone) {
    const float* from = frameA[bone].m_Position;
    const float* to = frameB[bone].m_Position;
    for (int i = 0; i < 3; ++i) out[bone].m_Position[i] = from[i] + (to[i] - from[i]) * u;
    QuatBlend(out[bone].m_Rotation, frameA[bone].m_Rotation, frameB[bone].m_Rotation, u);
  }
}

}  // namespace Engine
