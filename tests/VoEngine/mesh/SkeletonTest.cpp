/*
 * Loads skeleton files made by CSkeletonWriter and checks what a CSkeleton then reports, from good
 * input and from damaged input. Rig builds the shared sample; BytesOf turns a writer into bytes,
 * PutInt patches a field in them, and the fixture's Load feeds them through the skeleton's own
 * stream and captures the log. One test goes through a resource manager and a real folder instead.
 * A refused file must answer 0, log its reason and leave the skeleton invalid, while an empty
 * stream answers 0 and leaves the earlier contents alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceSystem.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "tools/lib/CSkeletonWriter.h"

namespace {

using Engine::CAnimSkeleton;
using Engine::CSkeleton;
using Engine::HashName;
using Engine::SBoneTransform;
using tools::CSkeletonWriter;
typedef std::vector<uint8_t> Bytes;

SBoneTransform Transform(float x, float y, float z, float qx, float qy, float qz, float qw) {
  return SBoneTransform{0.0f, {x, y, z}, {qx, qy, qz, qw}};
}

// Three bones (a root and two children) and two animations: "walk" with
// two key frames, then "idle" with one, so the second record is found only
// when the first one's key frames were stepped over correctly.
CSkeletonWriter Rig() {
  CSkeletonWriter writer;
  const int32_t parents[] = {-1, 0, 0};
  const char* names[] = {"pelvis", "thigh_l", "thigh_r"};
  for (int i = 0; i < 3; ++i) {
    CSkeletonWriter::SBone bone;
    bone.parent = parents[i];
    // Every float gets its own value, i * 16 + k, so a record read from the wrong bone or offset
    // shows up: bone 1's last entry is 1 * 16 + 15 = 31.
    for (int k = 0; k < 16; ++k) bone.record.m_Data[k] = static_cast<float>(i * 16 + k);
    bone.record.m_uKey = HashName(names[i]);
    // The two rest poses differ on purpose: pose A carries the bone index in x, pose B in y along
    // with a rotation. Swapping the two blocks while reading would therefore fail the load test.
    bone.restPoseA = CSkeletonWriter::Translation(static_cast<float>(i), 0.0f, 0.0f);
    bone.restPoseB = Transform(0.0f, static_cast<float>(i), 0.0f, 0.0f, 0.0f, 0.7071f, 0.7071f);
    writer.AddBone(bone);
  }
  CSkeletonWriter::SAnimation walk;
  walk.name = "walk";
  walk.key = HashName("walk");
  walk.length = 1.5f;
  walk.keyTimes = {0.0f, 1.5f};
  // Key frames are stored frame by frame, with one transform per bone inside each frame. Frame 1,
  // bone 2 is entry 1 * 3 + 2 = 5 and holds x = 1, y = 2, which is what the load test looks for.
  // The number of entries must be key times multiplied by bones, here 2 * 3 = 6.
  for (int frame = 0; frame < 2; ++frame) {
    for (int bone = 0; bone < 3; ++bone) {
      walk.keyFrames.push_back(CSkeletonWriter::Translation(static_cast<float>(frame), static_cast<float>(bone), 7.0f));
    }
  }
  writer.AddAnimation(walk);
  CSkeletonWriter::SAnimation idle;
  idle.name = "idle";
  idle.key = HashName("idle");
  idle.length = 0.25f;
  idle.keyTimes = {0.25f};
  for (int bone = 0; bone < 3; ++bone) idle.keyFrames.push_back(Transform(0, 0, 0, 0, 0, 0, -1.0f));
  writer.AddAnimation(idle);
  return writer;
}

Bytes BytesOf(const CSkeletonWriter& writer) {
  Bytes bytes;
  EXPECT_TRUE(writer.GetBytes(&bytes)) << writer.GetError();
  return bytes;
}

// Overwrites four bytes in little-endian order; -3 becomes FD FF FF FF. The value is made unsigned
// first so that shifting a negative number is well defined. ASSERT_LE returns from this helper
// only, so on a bad offset the bytes stay unpatched and the calling test runs on.
void PutInt(Bytes& bytes, size_t offset, int32_t value) {
  ASSERT_LE(offset + 4, bytes.size());
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::GetEngine()->Init(-1, 1, 1, 0, 16); }

  // Loads the bytes straight from the skeleton's stream; the log in *log.
  int Load(CSkeleton& skeleton, const Bytes& bytes, std::string* log = nullptr) {
    // Clearing first drops the bytes of the previous load, as a test may load many times into the
    // same skeleton. With empty input nothing is allocated and the loader meets a stream without
    // data. The checks here are EXPECTs because a gtest ASSERT needs a function that returns void.
    Engine::CStream* stream = skeleton.GetStream();
    stream->Clear();
    if (!bytes.empty()) {
      EXPECT_EQ(stream->Allocate(static_cast<uint32_t>(bytes.size())), 1);
      std::memcpy(stream->GetCurrentPointer(), bytes.data(), bytes.size());
    }
    testing::internal::CaptureStdout();
    int result = skeleton.LoadFromStream();
    std::string text = testing::internal::GetCapturedStdout();
    if (log != nullptr) *log = text;
    return result;
  }

  // gtest builds a new fixture for each test, so no skeleton is carried from one test to the next.
  // Within a test all loads share this one, which lets the tests see whether a failed load clears
  // what an earlier one left.
  CSkeleton skeleton{nullptr};
};

TEST_F(SkeletonTest, ARigLoadsThroughTheSkeletonManager) {
  // Declaration order matters: locals are destroyed in reverse, so the skeleton pointer is
  // released before the resource system that supplied it, and the folder is removed last.
  TempFolder folder;
  ASSERT_TRUE(Rig().Write(folder / "soldier.skeleton"));
  Engine::CResourceSystem resources;
  testing::internal::CaptureStdout();
  resources.RegisterFolder(folder.path().c_str());
  Engine::CSkeletonPtr rig = resources.GetManager(Engine::kManagerSkeleton)->GetResource("soldier.skeleton");
  testing::internal::GetCapturedStdout();
  ASSERT_NE(rig.Get(), nullptr);
  EXPECT_EQ(rig->IsValid(), 1);
  EXPECT_EQ(rig->GetType(), static_cast<uint32_t>(Engine::kResourceSkeleton));
  EXPECT_EQ(rig->GetClassInfo()->m_uNameHash, HashName("CSkeleton"));
  EXPECT_EQ(rig->GetClassInfo()->m_pParent, &Engine::CResource::s_ClassInfo);
  ASSERT_EQ(rig->GetBoneCount(), 3);
  ASSERT_EQ(rig->GetAnimationCount(), 2);

  const int32_t* parents = nullptr;
  const Engine::SBoneRecord* bones = nullptr;
  const SBoneTransform* restA = nullptr;
  const SBoneTransform* restB = nullptr;
  rig->GetBoneData(&parents, &bones, &restA, &restB);
  ASSERT_TRUE(parents && bones && restA && restB);
  EXPECT_EQ(parents[0], -1);
  EXPECT_EQ(parents[2], 0);
  EXPECT_EQ(bones[2].m_uKey, HashName("thigh_r"));
  // 31 is 1 * 16 + 15, the last float of the second bone.
  EXPECT_EQ(bones[1].m_Data[15], 31.0f);
  EXPECT_EQ(restA[2].m_Position[0], 2.0f);
  EXPECT_EQ(restB[1].m_Position[1], 1.0f);
  EXPECT_FLOAT_EQ(restB[1].m_Rotation[3], 0.7071f);

  const CAnimSkeleton* walk = rig->GetAnimation(0);
  ASSERT_NE(walk, nullptr);
  EXPECT_STREQ(walk->GetName(), "walk");
  EXPECT_EQ(walk->GetKey(), HashName("walk"));
  EXPECT_EQ(walk->GetClassInfo()->m_uNameHash, HashName("CAnimSkeleton"));
  EXPECT_EQ(walk->GetLength(), 1.5f);
  ASSERT_EQ(walk->GetKeyCount(), 2);
  EXPECT_EQ(walk->GetKeyTime(1), 1.5f);
  // Out-of-range key indexes answer 0.0f, which is also the time of walk's first key. A caller has
  // to compare the index with GetKeyCount to tell the two apart; GetKeyFrame answers null instead.
  EXPECT_EQ(walk->GetKeyTime(2), 0.0f);
  EXPECT_EQ(walk->GetKeyTime(-1), 0.0f);
  EXPECT_EQ(walk->GetKeyFrame(-1), nullptr);
  EXPECT_EQ(walk->GetKeyFrame(2), nullptr);
  const SBoneTransform* second = walk->GetKeyFrame(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second[2].m_Position[0], 1.0f);  // frame 1
  EXPECT_EQ(second[2].m_Position[1], 2.0f);  // bone 2
  EXPECT_EQ(second[2].m_Rotation[3], 1.0f);

  const CAnimSkeleton* idle = rig->GetAnimation(1);
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->GetKey(), HashName("idle"));
  EXPECT_EQ(idle->GetLength(), 0.25f);
  ASSERT_EQ(idle->GetKeyCount(), 1);
  EXPECT_EQ(idle->GetKeyTime(0), 0.25f);
  // The -1 in the last rotation component appears only in idle's key frame, so finding it proves
  // the reader stepped over both of walk's frames and landed on the second record.
  EXPECT_EQ(idle->GetKeyFrame(0)[2].m_Rotation[3], -1.0f);
  EXPECT_EQ(rig->GetAnimation(2), nullptr);
  EXPECT_EQ(rig->GetAnimation(-1), nullptr);

  // Unload drops everything but the stream, from which a reload rebuilds.
  rig->Unload();
  EXPECT_EQ(rig->IsValid(), 0);
  EXPECT_EQ(rig->GetBoneCount(), 0);
  EXPECT_EQ(rig->GetAnimation(0), nullptr);
  EXPECT_EQ(rig->GetStream()->IsValid(), 1);
  testing::internal::CaptureStdout();
  // The reload uses the bytes still held by the stream; neither the manager nor the folder is
  // asked again.
  EXPECT_EQ(rig->LoadFromStream(), 1);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(rig->GetAnimationCount(), 2);
}

TEST_F(SkeletonTest, BonesWithoutAnimationsMakeAValidSkeleton) {
  CSkeletonWriter writer;
  writer.AddBone(CSkeletonWriter::SBone());
  CSkeletonWriter::SBone child;
  child.parent = -7;  // any negative parent is a root
  writer.AddBone(child);
  ASSERT_EQ(Load(skeleton, BytesOf(writer)), 1);
  EXPECT_EQ(skeleton.IsValid(), 1);
  EXPECT_EQ(skeleton.GetBoneCount(), 2);
  EXPECT_EQ(skeleton.GetAnimationCount(), 0);
  EXPECT_EQ(skeleton.GetAnimation(0), nullptr);
  // Without bytes nothing is read and nothing changes.
  skeleton.GetStream()->Clear();
  // The 0 returned here is the same answer a malformed file gives, so the result alone does not
  // say whether the old bones survived. With an empty stream they do; with bad bytes they are
  // dropped.
  EXPECT_EQ(skeleton.LoadFromStream(), 0);
  EXPECT_EQ(skeleton.GetBoneCount(), 2);
  EXPECT_EQ(skeleton.Save(nullptr), 1);
}

TEST_F(SkeletonTest, EveryCutShortFileIsRefused) {
  const Bytes whole = BytesOf(Rig());
  // The full file must load first. Otherwise the loop could pass because of a faulty sample, and
  // the first cut would have no earlier bones to clear.
  ASSERT_EQ(Load(skeleton, whole), 1);
  // Sizes start at 1 because an empty stream is a separate case that keeps the old contents. The
  // last size tried lacks a single byte, so no field can be missing its end unnoticed.
  for (size_t size = 1; size < whole.size(); ++size) {
    std::string log;
    ASSERT_EQ(Load(skeleton, Bytes(whole.begin(), whole.begin() + size), &log), 0) << size;
    EXPECT_NE(log.find("CSkeleton::LoadFromStream Error: "), std::string::npos) << size << log;
    EXPECT_EQ(skeleton.IsValid(), 0);
    EXPECT_EQ(skeleton.GetBoneCount(), 0);
  }
}

TEST_F(SkeletonTest, CountsThatReachPastTheDataAreRefused) {
  // Offsets in the rig's file: counts at 0 and 4; "walk" starts after the
  // 3 × 136 bytes of bone data with its name length, name, key, length, key count.
  const size_t walk = 8 + 3 * 136;
  // Each row damages one field of an otherwise good file. The key count sits at walk + 4 + 5 + 8:
  // the name length, "walk" with its terminator, then key and length. The huge values also probe
  // the arithmetic: 0x10000000 keys of three 32-byte transforms make 96 * 2^28 bytes, a multiple
  // of 2^32, so a 32-bit product would wrap to 0 and seem to fit. An animation count of 3 is small
  // enough to pass the count check and fails only where a third record should begin.
  const struct {
    const char* what;
    size_t offset;
    int32_t value;
    const char* message;
  } cases[] = {
      {"negative bone count", 0, -1, "Negative bone or animation count."},
      {"bone count past the end", 0, 0x7FFFFFFF, "Bone data past the end."},
      {"negative animation count", 4, -3, "Negative bone or animation count."},
      {"animation count past the end", 4, 0x7FFFFFFF, "Animation count past the end."},
      {"one animation too many", 4, 3, "Animation record past the end."},
      {"name length past the end", walk, 0x7FFFFFF0, "Animation name past the end."},
      {"negative name length", walk, -2, "Animation name past the end."},
      {"key count past the end", walk + 4 + 5 + 8, 0x10000000, "Key frames past the end."},
      {"negative key count", walk + 4 + 5 + 8, -1, "Key frames past the end."},
  };
  for (const auto& c : cases) {
    // The bytes are built anew for each row, so only one field is wrong at a time and the expected
    // message can come from that field alone.
    Bytes bytes = BytesOf(Rig());
    PutInt(bytes, c.offset, c.value);
    std::string log;
    EXPECT_EQ(Load(skeleton, bytes, &log), 0) << c.what;
    EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
    EXPECT_EQ(skeleton.IsValid(), 0) << c.what;
  }
}

TEST_F(SkeletonTest, ParentsMustFormATreeOfBoundedDepth) {
  // Parents may come after their children, and there may be several roots; what counts is that
  // following parents from any bone ends at a negative index. In {-1, 0, 3, 4, 2} bones 2, 3 and 4
  // lead only to one another, so having a root elsewhere does not help. In {-1, 2} the index
  // equals the bone count, the first value out of range.
  const struct {
    const char* what;
    std::vector<int32_t> parents;
    const char* message;  // null: loads
  } cases[] = {
      {"a root and a chain", {-1, 0, 1, 1, 0}, nullptr},
      {"children listed before their parents", {2, 2, -1}, nullptr},
      {"two roots", {-1, -1, 1}, nullptr},
      {"its own parent", {-1, 1}, "Bone parents form a cycle."},
      {"two bones parent each other", {1, 0}, "Bone parents form a cycle."},
      {"a loop hanging below a root", {-1, 0, 3, 4, 2}, "Bone parents form a cycle."},
      {"a parent beyond the last bone", {-1, 2}, "Bone parent out of range."},
  };
  for (const auto& c : cases) {
    CSkeletonWriter writer;
    for (int32_t parent : c.parents) {
      CSkeletonWriter::SBone bone;
      bone.parent = parent;
      writer.AddBone(bone);
    }
    std::string log;
    EXPECT_EQ(Load(skeleton, BytesOf(writer), &log), c.message == nullptr ? 1 : 0) << c.what << log;
    if (c.message != nullptr) {
      EXPECT_NE(log.find(c.message), std::string::npos) << c.what << ": " << log;
    }
  }

  // A chain as deep as allowed loads; one bone deeper is refused.
  for (int depth : {CSkeleton::kMaxBoneDepth, CSkeleton::kMaxBoneDepth + 1}) {
    CSkeletonWriter chain;
    for (int i = 0; i < depth; ++i) {
      CSkeletonWriter::SBone bone;
      // Bone 0 gets parent -1 and is the root, so a chain of `depth` bones has exactly that depth
      // with the root counted.
      bone.parent = i - 1;
      chain.AddBone(bone);
    }
    std::string log;
    EXPECT_EQ(Load(skeleton, BytesOf(chain), &log), depth == CSkeleton::kMaxBoneDepth ? 1 : 0) << depth;
    if (depth > CSkeleton::kMaxBoneDepth) {
      EXPECT_NE(log.find("Bone hierarchy too deep."), std::string::npos);
    }
  }
}

TEST_F(SkeletonTest, TheWriterRefusesKeyFramesThatDoNotMatchTheBones) {
  CSkeletonWriter writer = Rig();
  CSkeletonWriter::SAnimation broken;
  broken.name = "broken";
  broken.keyTimes = {0.0f};
  // One key time for three bones calls for 1 * 3 = 3 transforms, so 2 is a mismatch. The error
  // must contain the animation's name, since the two animations already in the rig are good.
  broken.keyFrames.resize(2);  // the rig has 3 bones
  writer.AddAnimation(broken);
  Bytes bytes;
  EXPECT_FALSE(writer.GetBytes(&bytes));
  EXPECT_NE(writer.GetError().find("broken"), std::string::npos);
}

}  // namespace
