/*
 * Decodes a skeleton from the resource's stream into arrays the object owns and hands out pointers
 * into them. LoadFromStream empties the object, reads the header and the bone blocks, lets
 * CheckParents judge the hierarchy, then reads the animations one after another. The counts and
 * the loaded flag are set only after the last byte is decoded, and a failure found on the way is
 * logged and ends in Reset. Pointers from GetBoneData and GetAnimation last until the next Reset,
 * Unload or load, because these free the arrays.
 */
#include "VoEngine/src/mesh/VoSkeleton.h"

#include <cstring>
#include <string>

#include "VoEngine/src/core/VoLog.h"

namespace Engine {

namespace {

constexpr const char* kSourceFile = "VoSkeleton.cpp";

// Per bone: parent index, bone record, one record of each rest pose.
constexpr uint64_t kBoneBytes = 4 + sizeof(SBoneRecord) + 2 * sizeof(SBoneTransform);
// Name length, key, length and key count of an animation without name or keys.
constexpr uint64_t kMinAnimationBytes = 16;

// Compares with the bytes left instead of adding `bytes` to the position, so a huge request cannot
// overflow the sum. The position must not lie beyond the size, or the subtraction would wrap.
bool HasBytes(const CStream& stream, uint64_t bytes) {
  return bytes <= static_cast<uint64_t>(stream.GetSize()) - stream.GetPosition();
}

void ReadTransform(CStream& stream, SBoneTransform* transform) {
  transform->m_fWork = stream.ReadFloat();
  for (float& value : transform->m_Position) value = stream.ReadFloat();
  for (float& value : transform->m_Rotation) value = stream.ReadFloat();
}

void ReadTransforms(CStream& stream, std::vector<SBoneTransform>* transforms, size_t count) {
  transforms->resize(count);
  for (SBoneTransform& transform : *transforms) ReadTransform(stream, &transform);
}

// Every caller checked that `length` bytes remain; the text ends at its first
// zero or after `length` bytes when the field holds none.
std::string ReadName(CStream& stream, int32_t length) {
  std::string name(static_cast<size_t>(length), '\0');
  if (length > 0) stream.Read(&name[0], 1, static_cast<uint32_t>(length));
  // A field of 8 bytes holding "walk" and four zeros gives a name of 4 characters, while the
  // stream has still moved on by 8.
  name.resize(std::strlen(name.c_str()));
  return name;
}

template <typename T>
void Free(std::vector<T>& items) {
  // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
  std::vector<T>().swap(items);
}

}  // namespace

VO_IMPLEMENT_CLASS(CSkeleton, CResource)

CSkeleton::CSkeleton(CResourceManager* manager) : CResource(manager) { CSkeleton::Reset(); }

CSkeleton::~CSkeleton() { CSkeleton::Unload(); }

int CSkeleton::IsValid() const { return m_bLoaded ? 1 : 0; }

void CSkeleton::Reset() {
  m_nBoneCount = 0;
  m_nAnimationCount = 0;
  m_bLoaded = false;
  Free(m_Parents);
  Free(m_Bones);
  Free(m_RestPoseA);
  Free(m_RestPoseB);
  Free(m_Animations);
}

void CSkeleton::Unload() { CSkeleton::Reset(); }

int CSkeleton::Save(FILE*) { return 1; }

const CAnimSkeleton* CSkeleton::GetAnimation(int index) const {
  return (index >= 0 && index < m_nAnimationCount) ? &m_Animations[index] : nullptr;
}

void CSkeleton::GetBoneData(const int32_t** parents, const SBoneRecord** bones, const SBoneTransform** restPoseA,
                            const SBoneTransform** restPoseB) const {
  // Without bones the vectors are empty and data() may be null, so callers go by GetBoneCount, not
  // by the pointer.
  if (parents != nullptr) *parents = m_Parents.data();
  if (bones != nullptr) *bones = m_Bones.data();
  if (restPoseA != nullptr) *restPoseA = m_RestPoseA.data();
  if (restPoseB != nullptr) *restPoseB = m_RestPoseB.data();
}

// Runs in the middle of a load, when m_nBoneCount is still 0, so it takes the count from
// m_Parents.
const char* CSkeleton::CheckParents() const {
  const int count = static_cast<int>(m_Parents.size());
  for (int32_t parent : m_Parents) {
    if (parent >= count) return "Bone parent out of range.";
  }
  // Depth of each bone counted from its root (1); 0 not known yet, -1 on the
  // chain being climbed, so meeting -1 again means the chain loops.
  std::vector<int> depth(m_Parents.size(), 0);
  std::vector<int> chain;
  for (int bone = 0; bone < count; ++bone) {
    chain.clear();
    int at = bone;
    // Climbs until it passes a root, whose parent is negative, or meets a bone already marked.
    // Parents {1, 0} climb from 0 to 1 and back to 0, which still holds -1: a cycle.
    while (at >= 0 && depth[at] == 0) {
      depth[at] = -1;
      chain.push_back(at);
      at = m_Parents[at];
    }
    if (at >= 0 && depth[at] < 0) return "Bone parents form a cycle.";
    // Walks the chain back from its top. For parents {1, 2, -1} the climb from bone 0 collects 0,
    // 1, 2, and the way back gives bone 2 depth 1, bone 1 depth 2 and bone 0 depth 3. Bones 1 and
    // 2 then need no climb of their own, so the work stays linear in any bone order.
    int level = at >= 0 ? depth[at] : 0;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (++level > kMaxBoneDepth) return "Bone hierarchy too deep.";
      depth[*it] = level;
    }
  }
  return nullptr;
}

// Nothing half-read stays behind a failure.
#define VO_SKELETON_FAIL(message)                                                              \
  do {                                                                                         \
    LogMessage("CSkeleton::LoadFromStream Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    CSkeleton::Reset();                                                                        \
    return 0;                                                                                  \
  } while (0)

int CSkeleton::LoadFromStream() {
  // Returns before Unload, so a stream without data leaves an already loaded skeleton as it was.
  if (!m_Stream.IsValid()) return 0;
  Unload();
  CStream& stream = m_Stream;
  stream.Seek(0, 0);

  if (!HasBytes(stream, 8)) VO_SKELETON_FAIL("Skeleton header cut short.");
  const int32_t boneCount = stream.ReadInt();
  const int32_t animationCount = stream.ReadInt();
  if (boneCount < 0 || animationCount < 0) VO_SKELETON_FAIL("Negative bone or animation count.");
  // One check covers the parents, the records and both rest poses, so the loops below read without
  // further checks, and it comes before the count sizes any array.
  if (!HasBytes(stream, kBoneBytes * static_cast<uint64_t>(boneCount))) VO_SKELETON_FAIL("Bone data past the end.");

  const size_t bones = static_cast<size_t>(boneCount);
  m_Parents.resize(bones);
  for (int32_t& parent : m_Parents) parent = stream.ReadInt();
  m_Bones.resize(bones);
  for (SBoneRecord& bone : m_Bones) {
    for (float& value : bone.m_Data) value = stream.ReadFloat();
    bone.m_uKey = static_cast<uint32_t>(stream.ReadInt());
  }
  ReadTransforms(stream, &m_RestPoseA, bones);
  ReadTransforms(stream, &m_RestPoseB, bones);
  if (const char* error = CheckParents()) VO_SKELETON_FAIL(error);

  // Checked before the array is made, so a hostile count cannot size it.
  if (!HasBytes(stream, kMinAnimationBytes * static_cast<uint64_t>(animationCount))) {
    VO_SKELETON_FAIL("Animation count past the end.");
  }
  m_Animations.resize(static_cast<size_t>(animationCount));
  // On file a key frame takes 4 bytes of time, 4 reserved bytes and one transform per bone.
  // Without bones this is still 8, so the division below never divides by zero.
  const uint64_t keyBytes = 4 + 4 + sizeof(SBoneTransform) * static_cast<uint64_t>(boneCount);
  for (CAnimSkeleton& animation : m_Animations) {
    if (!HasBytes(stream, kMinAnimationBytes)) VO_SKELETON_FAIL("Animation record past the end.");
    const int32_t nameLength = stream.ReadInt();
    // The 12 bytes are the key, the length and the key count that follow the name. The sum is made
    // in 64 bits, so a large name length cannot wrap it.
    if (nameLength < 0 || !HasBytes(stream, static_cast<uint64_t>(nameLength) + 12)) {
      VO_SKELETON_FAIL("Animation name past the end.");
    }
    animation.m_strName = ReadName(stream, nameLength);
    animation.m_uKey = static_cast<uint32_t>(stream.ReadInt());
    animation.m_fLength = stream.ReadFloat();
    // The count is compared with a quotient, which avoids an overflowing product: with no bones
    // and 100 bytes left, 100 / 8 allows 12 keys.
    const int32_t keyCount = stream.ReadInt();
    // Per key frame: its time, a reserved word and one record per bone.
    if (keyCount < 0 || static_cast<uint64_t>(keyCount) > (static_cast<uint64_t>(stream.GetSize()) -
                                                           stream.GetPosition()) / keyBytes) {
      VO_SKELETON_FAIL("Key frames past the end.");
    }
    animation.m_nKeyCount = keyCount;
    animation.m_nBoneCount = boneCount;
    animation.m_KeyTimes.resize(static_cast<size_t>(keyCount));
    for (float& time : animation.m_KeyTimes) time = stream.ReadFloat();
    // The times of all keys stand together, followed by all reserved words, which are skipped
    // relative to the current position.
    stream.Seek(4u * static_cast<uint32_t>(keyCount), 1);
    ReadTransforms(stream, &animation.m_KeyFrames, static_cast<size_t>(keyCount) * bones);
  }

  m_nBoneCount = boneCount;
  m_nAnimationCount = animationCount;
  m_bLoaded = true;
  return 1;
}

#undef VO_SKELETON_FAIL

}  // namespace Engine
