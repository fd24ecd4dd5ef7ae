#pragma once
// The skeletal-animation resource (".skeleton"): a bone hierarchy with each
// bone's fixed record and two rest poses, and the skeleton's animations.
// It only stores the data; the animation state does the arithmetic.
//
// Skeleton files arrive with downloaded updates, so the reader trusts none
// of their counts: every block is checked against the bytes left, parents
// must name bones of the skeleton and form no cycle, and the hierarchy is at
// most kMaxBoneDepth deep, so a walk up or down it always ends, and a
// recursive one stays within a bounded stack. The records are decoded into
// arrays of their own (the file's blocks need not be aligned for in-place use).
#include <cstdint>
#include <vector>

#include "VoEngine/src/mesh/VoAnimSkeleton.h"
#include "VoEngine/src/mesh/VoBoneRecord.h"
#include "VoEngine/src/mesh/VoBoneTransform.h"
#include "VoEngine/src/resource/VoResource.h"

namespace Engine {

class CSkeleton : public CResource {
  VO_DECLARE_CLASS()

  // Bones on the longest root-to-leaf chain a skeleton may have.
  static constexpr int kMaxBoneDepth = 256;

  explicit CSkeleton(CResourceManager* manager);
  ~CSkeleton() override;

  // A loaded skeleton, also one without animations.
  int IsValid() const override;
  // Counts and arrays emptied; the stream is left alone.
  void Reset() override;
  // Drops the animations and bone data (there are no device objects), then Reset.
  void Unload() override;
  uint32_t GetType() const override { return kResourceSkeleton; }
  // 1 when the whole file was read; 0 (logged) for missing data, a count or
  // size that runs past the data, a parent out of range, a parent cycle or a
  // hierarchy deeper than kMaxBoneDepth.
  int LoadFromStream() override;
  // Writes nothing.
  int Save(FILE* file) override;

  int GetBoneCount() const { return m_nBoneCount; }
  int GetAnimationCount() const { return m_nAnimationCount; }
  // Null unless 0 <= index < animation count.
  const CAnimSkeleton* GetAnimation(int index) const;
  // Bone-count entries each: the parent index (negative for a root), the
  // bone records, rest pose A and rest pose B. Any output may be null.
  void GetBoneData(const int32_t** parents, const SBoneRecord** bones, const SBoneTransform** restPoseA,
                   const SBoneTransform** restPoseB) const;

 private:
  // The hierarchy checks; null when the parents are sound, else the message.
  const char* CheckParents() const;

  int m_nBoneCount;
  int m_nAnimationCount;
  bool m_bLoaded;
  std::vector<int32_t> m_Parents;
  std::vector<SBoneRecord> m_Bones;
  std::vector<SBoneTransform> m_RestPoseA;
  std::vector<SBoneTransform> m_RestPoseB;
  std::vector<CAnimSkeleton> m_Animations;
};

}  // namespace Engine
