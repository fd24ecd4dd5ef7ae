/*
 * Flattens the bones and animations held in memory into one little-endian byte stream and passes
 * it on to be stored scrambled. Blocks follow one another without offsets or padding, so a reader
 * finds each position from the counts written before it. GetBytes checks the layout before it
 * produces anything, and Write stops if that check fails. The reason for a failure stays in
 * m_sError, which is mutable so that these const methods can set it.
 */
#include "tools/lib/CSkeletonWriter.h"

#include <cstring>

#include "tools/lib/CResourceScrambler.h"

namespace tools {

namespace {

void PutInt(std::vector<uint8_t>* bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes->push_back(static_cast<uint8_t>(value >> shift));
}

void PutFloat(std::vector<uint8_t>* bytes, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof(bits));
  PutInt(bytes, bits);
}

void PutTransform(std::vector<uint8_t>* bytes, const Engine::SBoneTransform& transform) {
  PutFloat(bytes, transform.m_fWork);
  for (float value : transform.m_Position) PutFloat(bytes, value);
  for (float value : transform.m_Rotation) PutFloat(bytes, value);
}

}  // namespace

Engine::SBoneTransform CSkeletonWriter::Translation(float x, float y, float z) {
  return Engine::SBoneTransform{0.0f, {x, y, z}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

bool CSkeletonWriter::GetBytes(std::vector<uint8_t>* bytes) const {
  for (const SAnimation& animation : m_Animations) {
    // With 3 bones and 2 key times exactly 6 records are needed; without bones the list must be
    // empty.
    if (animation.keyFrames.size() != animation.keyTimes.size() * m_Bones.size()) {
      m_sError = "animation " + animation.name + ": key frames do not hold one record per bone";
      return false;
    }
    if (animation.name.find('\0') != std::string::npos) {
      m_sError = "animation name with a NUL character";
      return false;
    }
  }
  // Cleared only after the checks, so a refused description leaves the caller's bytes as they
  // were.
  bytes->clear();
  PutInt(bytes, static_cast<uint32_t>(m_Bones.size()));
  PutInt(bytes, static_cast<uint32_t>(m_Animations.size()));
  // A root's -1 goes out as 0xFFFFFFFF.
  for (const SBone& bone : m_Bones) PutInt(bytes, static_cast<uint32_t>(bone.parent));
  for (const SBone& bone : m_Bones) {
    for (float value : bone.record.m_Data) PutFloat(bytes, value);
    PutInt(bytes, bone.record.m_uKey);
  }
  for (const SBone& bone : m_Bones) PutTransform(bytes, bone.restPoseA);
  for (const SBone& bone : m_Bones) PutTransform(bytes, bone.restPoseB);
  for (const SAnimation& animation : m_Animations) {
    // The length includes the closing zero: "run" is stored as 4, then three letters and 0.
    PutInt(bytes, static_cast<uint32_t>(animation.name.size() + 1));
    bytes->insert(bytes->end(), animation.name.begin(), animation.name.end());
    bytes->push_back(0);
    PutInt(bytes, animation.key);
    PutFloat(bytes, animation.length);
    PutInt(bytes, static_cast<uint32_t>(animation.keyTimes.size()));
    for (float time : animation.keyTimes) PutFloat(bytes, time);
    // The reserved word of each key frame.
    for (size_t i = 0; i < animation.keyTimes.size(); ++i) PutInt(bytes, 0);
    for (const Engine::SBoneTransform& transform : animation.keyFrames) PutTransform(bytes, transform);
  }
  return true;
}

bool CSkeletonWriter::Write(const std::string& path) const {
  std::vector<uint8_t> bytes;
  if (!GetBytes(&bytes)) return false;
  return CResourceScrambler::WriteScrambledFile(path, bytes.data(), bytes.size(), &m_sError);
}

}  // namespace tools
