#pragma once
// One animation of a skeleton: timed key frames, each holding one transform
// per bone in bone order. Built only by the skeleton reader; the sampling
// and blending belong to the animation state.
#include <cstdint>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoBase.h"
#include "VoEngine/src/mesh/VoBoneTransform.h"

namespace Engine {

class CAnimSkeleton : public CBase {
  VO_DECLARE_CLASS()

  CAnimSkeleton() = default;

  const char* GetName() const { return m_strName.c_str(); }
  // HashName of the name as the file gives it; all bits set before reading.
  uint32_t GetKey() const { return m_uKey; }
  // Seconds, as stored.
  float GetLength() const { return m_fLength; }
  int GetKeyCount() const { return m_nKeyCount; }
  // Seconds; 0 unless 0 <= index < key count.
  float GetKeyTime(int index) const;
  // The bone-count records of the key frame; null unless 0 <= index < key count.
  const SBoneTransform* GetKeyFrame(int index) const;

 private:
  friend class CSkeleton;

  std::string m_strName;
  uint32_t m_uKey = 0xFFFFFFFFu;
  float m_fLength = 0.0f;
  int m_nKeyCount = 0;
  int m_nBoneCount = 0;
  std::vector<float> m_KeyTimes;
  // Key frame j's records start at j × bone count.
  std::vector<SBoneTransform> m_KeyFrames;
};

}  // namespace Engine
