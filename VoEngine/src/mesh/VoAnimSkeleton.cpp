/*
 * Bounds-checked reads of one animation's keys, whose records lie back to back: with 20 bones, key
 * frame 3 starts at record 60.
 */
#include "VoEngine/src/mesh/VoAnimSkeleton.h"

namespace Engine {

VO_IMPLEMENT_CLASS(CAnimSkeleton, CBase)

float CAnimSkeleton::GetKeyTime(int index) const {
  return (index >= 0 && index < m_nKeyCount) ? m_KeyTimes[index] : 0.0f;
}

const SBoneTransform* CAnimSkeleton::GetKeyFrame(int index) const {
  if (index < 0 || index >= m_nKeyCount) return nullptr;
  return m_KeyFrames.data() + static_cast<size_t>(index) * static_cast<size_t>(m_nBoneCount);
}

}  // namespace Engine
