#pragma once
// Writes ".skeleton" files from a description in memory, for tests and demo
// content. Only the layout is checked (every key frame holds one record per
// bone); parents, keys and times are written as given, so damaged hierarchies
// can be written too.
#include <cstdint>
#include <string>
#include <vector>

#include "VoEngine/src/mesh/VoBoneRecord.h"
#include "VoEngine/src/mesh/VoBoneTransform.h"

namespace tools {

class CSkeletonWriter {
 public:
  struct SBone {
    int32_t parent = -1;  // negative for a root
    Engine::SBoneRecord record = {};
    Engine::SBoneTransform restPoseA = {};
    Engine::SBoneTransform restPoseB = {};
  };
  struct SAnimation {
    std::string name;
    uint32_t key = 0;  // normally HashName(name)
    float length = 0.0f;
    std::vector<float> keyTimes;
    // Key frame by key frame, one record per bone in bone order.
    std::vector<Engine::SBoneTransform> keyFrames;
  };

  void AddBone(const SBone& bone) { m_Bones.push_back(bone); }
  void AddAnimation(const SAnimation& animation) { m_Animations.push_back(animation); }
  int GetBoneCount() const { return static_cast<int>(m_Bones.size()); }

  // The file's plain (unscrambled) bytes; false (error kept) when an
  // animation's key frames are not key count × bone count records or its
  // name holds a NUL.
  bool GetBytes(std::vector<uint8_t>* bytes) const;
  // Writes the file scrambled; false on a layout or I/O error.
  bool Write(const std::string& path) const;
  const std::string& GetError() const { return m_sError; }

  // A rotation-free transform at the position.
  static Engine::SBoneTransform Translation(float x, float y, float z);

 private:
  std::vector<SBone> m_Bones;
  std::vector<SAnimation> m_Animations;
  mutable std::string m_sError;
};

}  // namespace tools
