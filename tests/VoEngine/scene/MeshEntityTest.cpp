/*
 * Exercises mesh entities from file to draw call: SetUp writes small skeletons and meshes with the
 * tool writers, the engine loads them, and the tests compare bone matrices, skinned vertices and
 * recorded device calls with values worked out by hand. Key frames and rest poses go through
 * UpdateAnimation into a palette of sixteen floats per bone, and Draw blends skinned vertices from
 * that palette. The tests share one two-bone rig, so a change to a pose, vertex or key frame moves
 * the expected numbers of several of them. A mesh has to be set before a sub-mesh can be chosen,
 * and the palette stays identity until UpdateAnimation has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/scene/SceneEntityTestEngine.h"
#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/mesh/VoBoneMath.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/material/VoMaterial.h"
#include "VoEngine/src/resource/VoResourceManager.h"
#include "VoEngine/src/resource/VoResourceManagerIndex.h"
#include "VoEngine/src/mesh/VoMesh.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "tools/lib/CMeshWriter.h"
#include "tools/lib/CSkeletonWriter.h"

namespace {

using Engine::CSceneEntityMesh;
using Engine::HashName;
using Engine::SBoneTransform;
using tools::CMeshWriter;
using tools::CSkeletonWriter;

// Both the sine and the cosine of 45 degrees. A quaternion holds half the angle, so z and w both
// equal to this value make a turn of 90 degrees about z.
const float kHalf = std::sqrt(0.5f);
const float kPi = 3.14159265f;

// The rotation is a quaternion in x, y, z, w order that can only turn about z; qz 0 with qw 1 is
// no turn.
SBoneTransform Pose(float x, float y, float z, float qz, float qw) {
  return SBoneTransform{0.0f, {x, y, z}, {0.0f, 0.0f, qz, qw}};
}

// States are looked up by the hash of the animation's name, so the key is derived here and cannot
// drift from it. The frames have to number bones times key times: two bones and the times 0 and 2
// need four, a single time needs two.
CSkeletonWriter::SAnimation Animation(const char* name, float length, const std::vector<float>& times,
                                      const std::vector<SBoneTransform>& frames) {
  CSkeletonWriter::SAnimation animation;
  animation.name = name;
  animation.key = HashName(name);
  animation.length = length;
  animation.keyTimes = times;
  animation.keyFrames = frames;
  return animation;
}

// "root" at rest one along x; "arm", its child, two up and turned a quarter
// about z, with rest pose A taking mesh space to the arm (two down).
CSkeletonWriter Rig(const char* armName = "arm", int extraBones = 0) {
  // Bone indices follow the order of the AddBone calls: root is 0, arm is 1, the first hand is 2.
  // The skin weights, SetBoneWeight and the offsets into the palette all count on this order.
  CSkeletonWriter writer;
  CSkeletonWriter::SBone root;
  root.record.m_uKey = HashName("root");
  root.restPoseA = Pose(0, 0, 0, 0, 1);
  root.restPoseB = Pose(1, 0, 0, 0, 1);
  writer.AddBone(root);
  CSkeletonWriter::SBone arm;
  arm.parent = 0;
  arm.record.m_uKey = HashName(armName);
  // At rest the point (1, 0, 0) bound to the arm goes to (1, -2, 0) by pose A, to (2, 1, 0) by the
  // quarter turn, to (2, 3, 0) by the arm's offset and to (3, 3, 0) by the root's. That last point
  // is what the tests expect.
  arm.restPoseA = Pose(0, -2, 0, 0, 1);
  arm.restPoseB = Pose(0, 2, 0, kHalf, kHalf);
  writer.AddBone(arm);
  for (int i = 0; i < extraBones; ++i) {
    CSkeletonWriter::SBone hand;
    // Extra bones form a chain below the arm: hand0 hangs from bone 1, hand1 from bone 2, which is
    // hand0. Their poses are identity, so they change the bone count and keys without moving
    // anything.
    hand.parent = 1 + i;
    hand.record.m_uKey = HashName(("hand" + std::to_string(i)).c_str());
    hand.restPoseA = Pose(0, 0, 0, 0, 1);
    hand.restPoseB = Pose(0, 0, 0, 0, 1);
    writer.AddBone(hand);
  }
  return writer;
}

// Over two seconds the arm turns a quarter about z; the root stays.
CSkeletonWriter::SAnimation Wave(const char* name, float length = 2.0f) {
  // The key times stay 0 and 2 whatever the length, so a wave of three seconds differs from the
  // first in its length alone. The keys add to the rest pose: the arm starts at its 90 degrees and
  // reaches 180 at two seconds.
  return Animation(name, length, {0.0f, 2.0f},
                   {Pose(0, 0, 0, 0, 1), Pose(0, 0, 0, 0, 1), Pose(0, 0, 0, 0, 1), Pose(0, 0, 0, kHalf, kHalf)});
}

CMeshWriter::SVertex Vertex(float x, float y, float z) {
  CMeshWriter::SVertex vertex;
  vertex.position[0] = x, vertex.position[1] = y, vertex.position[2] = z;
  // Directions are written as integers scaled by 10000; the skinned draw test reads this one back
  // as a normal of length 1.
  vertex.normal[2] = 10000;
  vertex.binormal[0] = 10000;
  vertex.texCoord0[0] = x, vertex.texCoord0[1] = 0.5f;
  return vertex;
}

// A point through a row-vector matrix.
std::vector<float> Through(const float* m, float x, float y, float z) {
  float p[3] = {x, y, z};
  // The same array is source and target, so TransformPoint must not need its input after it starts
  // to write. Callers pick a bone by adding 16 floats per index to the palette pointer.
  Engine::TransformPoint(p, m, p);
  return {p[0], p[1], p[2]};
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, const std::string& what) {
  // A size mismatch ends this helper before the loop could index past the end of want, but the
  // calling test carries on. The label tells which of a test's several checks has failed.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << what << " [" << i << "]";
}

class MeshEntityTest : public SceneEntityTestEngine {
 protected:
  // The base class comes first because Write needs its folder, and Register comes last, once the
  // files of all the skeletons and meshes have been written.
  void SetUp() override {
    SceneEntityTestEngine::SetUp();
    CSkeletonWriter rig = Rig();
    rig.AddAnimation(Wave("wave"));
    // A single key at time 0 with identity transforms: a second animation that makes the mesh
    // bring two states.
    rig.AddAnimation(Animation("rest", 1.0f, {0.0f}, {Pose(0, 0, 0, 0, 1), Pose(0, 0, 0, 0, 1)}));
    Write(rig, "rig.skeleton");

    // The same bones: a "wave" that must not replace the first, an
    // identical one under another key, and a new one.
    CSkeletonWriter more = Rig();
    // The length of 3 is the only thing that tells this animation from the first "wave", which
    // lasts 2; the test reads the length to see which of them was kept.
    more.AddAnimation(Wave("wave", 3.0f));
    more.AddAnimation(Wave("wave2"));
    more.AddAnimation(Wave("extra"));
    Write(more, "more.skeleton");
    // Two ways of not matching the rig: the same number of bones with one key changed, and the
    // same two bones followed by a third.
    CSkeletonWriter renamed = Rig("elbow");
    renamed.AddAnimation(Wave("other"));
    Write(renamed, "renamed.skeleton");
    CSkeletonWriter longer = Rig("arm", 1);
    Write(longer, "longer.skeleton");

    CMeshWriter body;
    const float minimum[3] = {-1.0f, 0.0f, -2.0f};
    const float maximum[3] = {1.0f, 2.0f, 2.0f};
    body.SetBounds(minimum, maximum);
    CMeshWriter::SSubMesh skin = CMeshWriter::MakeSubMesh("skin");
    skin.material = HashName("skin.material");
    skin.vertices = {Vertex(1, 0, 0), Vertex(0, 0, 0), Vertex(1, 0, 0)};
    skin.indices = {0, 1, 2};
    // Each vertex has four bone indices and four weights that sum to 1. The first sits wholly on
    // the arm, the second on the root, and the third takes half from each, which tests the blend
    // itself.
    skin.skinWeights = {{{1, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}},
                        {{0, 0, 0, 0}, {1.0f, 0.0f, 0.0f, 0.0f}},
                        {{0, 1, 0, 0}, {0.5f, 0.5f, 0.0f, 0.0f}}};
    body.AddSubMesh(skin);
    CMeshWriter::SSubMesh plate = CMeshWriter::MakeSubMesh("plate");
    plate.material = HashName("paint.material");
    plate.vertices = {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(0, 1, 0)};
    plate.indices = {0, 1, 2};
    body.AddSubMesh(plate);
    body.SetSkeleton(HashName("rig.skeleton"));
    Write(body, "body.mesh");
    // The writer keeps its sub-meshes after writing, so changing only the skeleton key gives a
    // second mesh with the same geometry. This value stands for no skeleton.
    body.SetSkeleton(0xFFFFFFFFu);
    Write(body, "statue.mesh");

    // On three bones; its one vertex leans on the third.
    CMeshWriter hand;
    hand.SetBounds(minimum, maximum);
    CMeshWriter::SSubMesh palm = CMeshWriter::MakeSubMesh("palm");
    palm.material = HashName("skin.material");
    palm.vertices = {Vertex(1, 0, 0)};
    palm.indices = {0, 0, 0};
    // Index 2 is the extra bone of the longer skeleton. Once this mesh follows an entity on the
    // two-bone rig, that index lies past the end of the palette it reads.
    palm.skinWeights = {{{0, 2, 0, 0}, {0.5f, 0.5f, 0.0f, 0.0f}}};
    hand.AddSubMesh(palm);
    hand.SetSkeleton(HashName("longer.skeleton"));
    Write(hand, "hand.mesh");
    Register();
  }

  void TearDown() override {
    // The entity is a member of the fixture and outlives TearDown, so its hold on the mesh is
    // given up here, before the base class takes its turn.
    entity.SetMesh(Engine::CMeshPtr());
    SceneEntityTestEngine::TearDown();
  }

  template <typename Writer>
  void Write(const Writer& writer, const char* name) {
    // On failure the assertion leaves only this function and prints the writer's own error; SetUp
    // goes on to the next file.
    ASSERT_TRUE(writer.Write(m_folder / name)) << writer.GetError();
  }

  int SetMesh(CSceneEntityMesh& target, const char* name) {
    int result = 0;
    Quietly([&] { result = target.SetMesh(HashName(name)); });
    return result;
  }

  // The positions of the last skinned draw.
  std::vector<std::vector<float>> Skinned() const {
    std::vector<std::vector<float>> positions;
    for (const Engine::SRenderVertex& vertex : m_pDraw->m_skinned) {
      positions.push_back({vertex.m_Position[0], vertex.m_Position[1], vertex.m_Position[2]});
    }
    return positions;
  }

  void DrawWithOwnMaterial(CSceneEntityMesh* target) {
    // The recorder adds to its lists, so they are emptied first and hold this one draw afterwards.
    // The entity's own material is passed because Draw does nothing for another one.
    m_pDraw->m_calls.clear();
    m_pDraw->m_skinned.clear();
    target->Draw(target->GetMaterial());
  }

  // Made without a scene manager and attached to no node, so its model matrix is identity and
  // skinned positions can be compared without a world transform.
  CSceneEntityMesh entity{HashName("body"), nullptr};
};

TEST_F(MeshEntityTest, AMeshBringsOneStatePerAnimationAndItsBones) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  EXPECT_EQ(entity.IsReady(), 1);
  EXPECT_EQ(entity.GetAnimationStates().size(), 2u);
  ASSERT_NE(entity.GetAnimationState(HashName("wave")), nullptr);
  EXPECT_EQ(entity.GetAnimationState(HashName("walk")), nullptr);
  // Two bones of sixteen floats each; element 15 is the last one of the root's matrix, which is 1
  // in an identity.
  EXPECT_EQ(entity.GetBoneMatrices().size(), 32u);
  EXPECT_FLOAT_EQ(entity.GetBoneMatrices()[15], 1.0f);  // identity until animated
  EXPECT_FLOAT_EQ(entity.GetBoneOverride(HashName("arm"))[3], 1.0f);

  // A failed mesh leaves the entity cleared.
  entity.SetSubMesh(HashName("skin"), 0);
  // A sub-mesh is chosen first so that the failure has something to clear: material, states, bones
  // and sub-mesh key must all go, not only the mesh pointer.
  EXPECT_EQ(SetMesh(entity, "absent.mesh"), 0);
  EXPECT_EQ(entity.IsReady(), 0);
  EXPECT_TRUE(entity.GetMesh().IsNull());
  EXPECT_TRUE(entity.GetMaterial().IsNull());
  EXPECT_TRUE(entity.GetAnimationStates().empty());
  EXPECT_TRUE(entity.GetBoneMatrices().empty());
  EXPECT_EQ(entity.GetSubMeshKey(), 0xFFFFFFFFu);
  EXPECT_EQ(entity.GetWorldBounds(), nullptr);

  // Without a skeleton: ready, no animation, identity bones.
  ASSERT_EQ(SetMesh(entity, "statue.mesh"), 1);
  EXPECT_TRUE(entity.GetAnimationStates().empty());
  float m[16];
  ASSERT_NE(entity.GetBoneMatrix(0, m), nullptr);
  EXPECT_EQ(m[0], 1.0f);
  EXPECT_EQ(m[12], 0.0f);
}

TEST_F(MeshEntityTest, AnimationsOfOtherSkeletonsNeedTheSameBones) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  int added = 0;
  Quietly([&] { added = entity.AddAnimationsFromSkeleton(HashName("more.skeleton")); });
  // The result is a success flag and not a count: two animations, "wave2" and "extra", join the
  // two that were there, while the second "wave" is passed over.
  EXPECT_EQ(added, 1);
  EXPECT_EQ(entity.GetAnimationStates().size(), 4u);
  EXPECT_FLOAT_EQ(entity.GetAnimationState(HashName("wave"))->GetLength(), 2.0f);  // the first one stays
  EXPECT_NE(entity.GetAnimationState(HashName("extra")), nullptr);

  // A changed key, a bone too many and a file that does not exist are each refused whole, so the
  // number of states stays at four.
  for (const char* name : {"renamed.skeleton", "longer.skeleton", "absent.skeleton"}) {
    Quietly([&] { added = entity.AddAnimationsFromSkeleton(HashName(name)); });
    EXPECT_EQ(added, 0) << name;
  }
  EXPECT_EQ(entity.GetAnimationStates().size(), 4u);
}

TEST_F(MeshEntityTest, SubMeshesMaterialsCollisionAndLightmap) {
  EXPECT_EQ(entity.SetSubMesh(HashName("skin"), 0), 0);  // no mesh yet
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  EXPECT_EQ(entity.SetSubMesh(HashName("nothing"), 0), 0);
  ASSERT_EQ(entity.SetSubMesh(HashName("skin"), 0), 1);
  EXPECT_EQ(entity.GetSubMeshKey(), HashName("skin"));
  // Without a private copy the entity holds the very material that the manager hands out, so a
  // change to it would show on other users too.
  EXPECT_EQ(entity.GetMaterial().Get(), Material("skin.material").Get());  // shared

  int cloned = 0;
  Quietly([&] { cloned = entity.SetSubMesh(HashName("skin"), 1); });
  ASSERT_EQ(cloned, 1);
  // Held here, so that the second copy cannot take the first one's place.
  const Engine::CMaterialPtr firstHeld = entity.GetMaterial();
  const Engine::CMaterial* first = firstHeld.Get();
  std::string firstName = first->GetName();
  Quietly([&] { cloned = entity.SetSubMesh(HashName("skin"), 1); });
  ASSERT_EQ(cloned, 1);
  std::string secondName = entity.GetMaterial()->GetName();
  EXPECT_NE(entity.GetMaterial().Get(), first);
  EXPECT_NE(firstName, secondName);
  // Searching backwards from position 0 can match only at the start, so this checks the prefix.
  // What follows the prefix must differ, since materials are found by the hash of their name.
  EXPECT_EQ(firstName.rfind("skin.material.Clone", 0), 0u) << firstName;
  EXPECT_EQ(secondName.rfind("skin.material.Clone", 0), 0u) << secondName;
  EXPECT_EQ(entity.GetMaterial()->IsValid(), 1);

  // Neither an empty pointer nor a name without a file replaces the material; the entity keeps the
  // copy it had.
  EXPECT_EQ(entity.SetMaterial(Engine::CMaterialPtr(), 0), 0);
  EXPECT_EQ(entity.SetMaterial(HashName("absent.material"), 1), 0);
  EXPECT_EQ(entity.GetMaterial()->GetName(), secondName);

  EXPECT_EQ(entity.SetCollisionSubMesh(HashName("nothing")), 0);
  EXPECT_EQ(entity.GetCollisionSubMesh(), nullptr);
  // The collision sub-mesh is chosen apart from the drawn one, so "plate" can serve here while
  // "skin" is still being drawn.
  ASSERT_EQ(entity.SetCollisionSubMesh(HashName("plate")), 1);
  EXPECT_EQ(entity.GetCollisionSubMesh()->GetKey(), HashName("plate"));

  EXPECT_EQ(entity.SetLightmap(Engine::CTexturePtr()), 0);
  ASSERT_EQ(entity.SetLightmap(Texture("stone.bmp")), 1);
  // A texture that did not load is refused as well, and the lightmap set before it remains.
  EXPECT_EQ(entity.SetLightmap(Texture("absent.bmp")), 0);
  EXPECT_EQ(entity.GetLightmap().Get(), Texture("stone.bmp").Get());
}

TEST_F(MeshEntityTest, StoppedStatesGiveTheRestPose) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  // Enabling alone must not move the arm. A state counts in the blend only once it has been
  // played, otherwise the result would depend on its first key.
  entity.GetAnimationState(HashName("wave"))->SetEnabled(1);  // enabled, never played
  entity.UpdateAnimation(0.5f);
  const float* bones = entity.GetBoneMatrices().data();
  // Root: one along x. Arm: a quarter turn about z, then to (3, 2, 0).
  ExpectNear(Through(bones, 0, 0, 0), {1, 0, 0}, "root");
  ExpectNear(Through(bones + 16, 1, 0, 0), {3, 3, 0}, "arm");
  // Model space: undoing rest pose A first.
  float m[16];
  ASSERT_NE(entity.GetBoneMatrix(1, m), nullptr);
  // The palette matrix applies pose A first and this one does not: (1, 0, 0) turns to (0, 1, 0),
  // rises to (0, 3, 0) and moves with the root to (1, 3, 0).
  ExpectNear(Through(m, 1, 0, 0), {1, 3, 0}, "arm in model space");
  EXPECT_EQ(entity.GetBoneMatrix(2, m), nullptr);
  EXPECT_EQ(entity.GetBoneMatrix(-1, m), nullptr);
}

TEST_F(MeshEntityTest, PlayingStatesBlendIntoTheBones) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  Engine::CAnimationState* wave = entity.GetAnimationState(HashName("wave"));
  wave->SetEnabled(1);
  wave->Play(0, 1.0f);
  entity.UpdateAnimation(1.0f);
  // Halfway: the arm turns an eighth more, 135 degrees in all.
  const std::vector<float> halfway = {1.0f + kHalf, 2.0f + 3 * kHalf, 0.0f};
  ExpectNear(Through(entity.GetBoneMatrices().data() + 16, 1, 0, 0), halfway, "one state");

  // A second, identical state: each gives half of the turn.
  Quietly([&] { entity.AddAnimationsFromSkeleton(HashName("more.skeleton")); });
  Engine::CAnimationState* twin = entity.GetAnimationState(HashName("wave2"));
  ASSERT_NE(twin, nullptr);
  // The first state already stands at one second. Playing it again has to start it from 0, or this
  // update would take it to its end and the blend past halfway.
  wave->Play(0, 1.0f);
  twin->SetEnabled(1);
  twin->Play(0, 1.0f);
  entity.UpdateAnimation(1.0f);
  ExpectNear(Through(entity.GetBoneMatrices().data() + 16, 1, 0, 0), halfway, "two states");

  // Weight 0 on the arm in one state: the other alone gives the whole turn.
  twin->SetBoneWeight(1, 0.0f);
  wave->SetTime(0.0f);
  twin->SetTime(0.0f);
  entity.UpdateAnimation(1.0f);
  ExpectNear(Through(entity.GetBoneMatrices().data() + 16, 1, 0, 0), halfway, "weighted");

  // A blend weight of 0 takes the state out of the blend: back to rest.
  twin->SetBlendWeight(0.0f);
  wave->SetBlendWeight(0.0f);
  // Both times go back to 0 so that the update reaches one second again, where a state that still
  // took part would visibly turn the arm away from rest.
  wave->SetTime(0.0f);
  twin->SetTime(0.0f);
  entity.UpdateAnimation(1.0f);
  ExpectNear(Through(entity.GetBoneMatrices().data() + 16, 1, 0, 0), {3, 3, 0}, "blend weights 0");
}

TEST_F(MeshEntityTest, BoneOverridesTurnChildBonesOnly) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  // Angles are in radians and the override is kept as a quaternion: a quarter turn about y gives
  // sin 45 degrees in element 1 and cos 45 degrees in element 3.
  entity.SetBoneRotation(HashName("arm"), 0.0f, kPi / 2, 0.0f);
  const float* turn = entity.GetBoneOverride(HashName("arm"));
  EXPECT_NEAR(turn[0], 0.0f, 1e-6);
  EXPECT_NEAR(turn[1], kHalf, 1e-6);
  EXPECT_NEAR(turn[3], kHalf, 1e-6);
  entity.SetBoneRotation(HashName("nobody"), 1.0f, 1.0f, 1.0f);  // nothing to turn

  // Setting a rotation replaces the earlier one about y. The arm's rest turn of 90 degrees and
  // this one make 180: (1, -2, 0) turns to (-1, 2, 0), and the offsets take it to (0, 4, 0).
  entity.SetBoneRotation(HashName("arm"), 0.0f, 0.0f, kPi / 2);
  entity.SetBoneRotation(HashName("root"), 0.0f, 0.0f, kPi / 2);
  entity.UpdateAnimation(0.0f);
  const float* bones = entity.GetBoneMatrices().data();
  ExpectNear(Through(bones, 0, 0, 0), {1, 0, 0}, "root override not applied");
  ExpectNear(Through(bones + 16, 1, 0, 0), {0, 4, 0}, "arm turned a half");
}

TEST_F(MeshEntityTest, FollowersUseTheirParentsAnimation) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  entity.SetBoneRotation(HashName("arm"), 0.0f, 0.0f, kPi / 2);
  entity.UpdateAnimation(0.0f);
  auto* follower = new CSceneEntityMesh(HashName("follower"), nullptr);
  ASSERT_EQ(SetMesh(*follower, "body.mesh"), 1);
  EXPECT_EQ(follower->SetAnimationParent(nullptr), 0);
  ASSERT_EQ(follower->SetAnimationParent(&entity), 1);
  // Following each other would leave neither with bones of its own to start from, so the call is
  // refused and the entity keeps its own two states.
  EXPECT_EQ(entity.SetAnimationParent(follower), 0);  // a loop
  EXPECT_EQ(entity.GetAnimationStates().size(), 2u);

  // The follower hands out the parent's state itself, not a copy, so playing it through either
  // entity is the same act. Overrides, by contrast, are not reachable through the follower.
  EXPECT_EQ(follower->GetAnimationState(HashName("wave")), entity.GetAnimationState(HashName("wave")));
  EXPECT_EQ(follower->GetBoneOverride(HashName("arm")), nullptr);
  follower->SetBoneRotation(HashName("arm"), 1.0f, 0.0f, 0.0f);  // nothing of its own
  float mine[16], theirs[16];
  ASSERT_NE(follower->GetBoneMatrix(1, mine), nullptr);
  ASSERT_NE(entity.GetBoneMatrix(1, theirs), nullptr);
  // The follower was not animated itself, so only matrices taken from the parent can agree byte
  // for byte.
  EXPECT_EQ(std::memcmp(mine, theirs, sizeof mine), 0);

  ASSERT_EQ(follower->SetSubMesh(HashName("skin"), 0), 1);
  DrawWithOwnMaterial(follower);
  ASSERT_EQ(Skinned().size(), 3u);
  ExpectNear(Skinned()[0], {0, 4, 0}, "skinned with the parent's bones");

  // A follower of a deleted entity follows nobody; a deleted follower
  // leaves its parent.
  auto* parent = new CSceneEntityMesh(HashName("parent"), nullptr);
  ASSERT_EQ(SetMesh(*parent, "body.mesh"), 1);
  {
    // Destroyed at the end of this block, while the parent lives. The parent must have forgotten
    // it by then, or deleting the parent later would touch a dead child.
    CSceneEntityMesh child(HashName("child"), nullptr);
    child.SetAnimationParent(parent);
  }
  follower->SetAnimationParent(parent);
  // Moving the follower here from its first parent makes this deletion the one that has to clear
  // its pointer.
  delete parent;
  EXPECT_EQ(follower->GetAnimationParent(), nullptr);
  delete follower;
}

TEST_F(MeshEntityTest, StaticSubMeshesDrawFromTheirBuffers) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  ASSERT_EQ(entity.SetSubMesh(HashName("plate"), 0), 1);
  DrawWithOwnMaterial(&entity);
  const std::vector<std::string> expected = {"DisableLights",
                                             "PushModelMatrix",
                                             "SetLightmap none 1",
                                             "MultModelMatrix",
                                             "BindBuffer vertices buffer",
                                             "BindBuffer indices buffer",
                                             "SetVertexArrays 55 bound",
                                             "DrawElements 3 short 0",
                                             "PopModelMatrix"};
  // Order and number of calls both count: the buffers are bound before the arrays are set and
  // drawn, and the matrix pushed at the start is popped at the end.
  EXPECT_EQ(m_pDraw->m_calls, expected);
  EXPECT_EQ(m_pDraw->m_lastModel[0], 1.0f);  // no node: identity

  // Another material, or a drawn sub-mesh the mesh lacks: nothing.
  m_pDraw->m_calls.clear();
  entity.Draw(Material("skin.material"));
  Engine::CMaterialPtr paint = entity.GetMaterial();
  // It has no mesh at all, so even a valid material finds no sub-mesh to draw.
  CSceneEntityMesh stranger(HashName("stranger"), nullptr);
  stranger.Draw(paint);
  EXPECT_TRUE(m_pDraw->m_calls.empty());
}

TEST_F(MeshEntityTest, SkinnedSubMeshesDrawTheirBlendedVertices) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  ASSERT_EQ(entity.SetSubMesh(HashName("skin"), 0), 1);
  ASSERT_EQ(entity.SetLightmap(Texture("stone.bmp")), 1);
  entity.SetLighting(2);
  entity.UpdateAnimation(0.0f);
  DrawWithOwnMaterial(&entity);
  // Three lighting calls and the ten listed below. The check has to stop the test, because the
  // code after it indexes the list and skips its first three entries.
  ASSERT_EQ(m_pDraw->m_calls.size(), 13u);
  EXPECT_EQ(m_pDraw->m_calls[0], "DisableLights");
  EXPECT_EQ(m_pDraw->m_calls[1], "EnableLighting 2");
  // The device's scene light as directional light 0, colours opaque.
  const float* d = m_pDraw->GetLightDirection();
  const float* a = m_pDraw->GetLightAmbient();
  const float* f = m_pDraw->GetLightDiffuse();
  const float* s = m_pDraw->GetLightSpecular();
  char light[640];
  // The expected text is built from the device's current values, so the test checks that they are
  // passed on without fixing the colours themselves.
  std::snprintf(light, sizeof light, "SetLight 0 (%g %g %g 0) (%g %g %g 1) (%g %g %g 1) (%g %g %g 1) 1 0 0", d[0], d[1],
                d[2], a[0], a[1], a[2], f[0], f[1], f[2], s[0], s[1], s[2]);
  EXPECT_EQ(m_pDraw->m_calls[2], light);
  const std::vector<std::string> rest(m_pDraw->m_calls.begin() + 3, m_pDraw->m_calls.end());
  // Unlike a static draw, this one takes room for its three blended vertices and gives it back
  // only after the elements that read them are drawn.
  const std::vector<std::string> expected = {"PushModelMatrix",
                                             "AllocVertices 3",
                                             "SetLightmap texture 1",
                                             "MultModelMatrix",
                                             "BindBuffer vertices 0",
                                             "BindBuffer indices buffer",
                                             "SetVertexArrays 23 block",
                                             "DrawElements 3 short 0",
                                             "FreeVertices",
                                             "PopModelMatrix"};
  EXPECT_EQ(rest, expected);

  std::vector<std::vector<float>> positions = Skinned();
  ASSERT_EQ(positions.size(), 3u);
  ExpectNear(positions[0], {3, 3, 0}, "on the arm");
  ExpectNear(positions[1], {1, 0, 0}, "on the root");
  // Vertex (1, 0, 0) goes to (2, 0, 0) by the root and (3, 3, 0) by the arm; half of each gives
  // the sum.
  ExpectNear(positions[2], {2.5f, 1.5f, 0}, "half and half");
  const Engine::SRenderVertex& onArm = m_pDraw->m_skinned[0];
  ExpectNear({onArm.m_Normal[0], onArm.m_Normal[1], onArm.m_Normal[2]}, {0, 0, 1}, "normal: rotation only");
  // The x axis becomes y by the arm's quarter turn. Had the translation been applied too, the
  // result would lie far from unit length.
  ExpectNear({onArm.m_Binormal[0], onArm.m_Binormal[1], onArm.m_Binormal[2]}, {0, 1, 0}, "binormal turned");
  EXPECT_FLOAT_EQ(onArm.m_TexCoord0[0], 1.0f);
}

// A follower's skin may name bones its parent's skeleton lacks: those
// influences are skipped rather than read past the parent's bones.
TEST_F(MeshEntityTest, InfluencesBeyondTheParentsBonesAreSkipped) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  entity.UpdateAnimation(0.0f);
  CSceneEntityMesh hand(HashName("hand"), nullptr);
  ASSERT_EQ(SetMesh(hand, "hand.mesh"), 1);
  ASSERT_EQ(hand.SetSubMesh(HashName("palm"), 0), 1);
  ASSERT_EQ(hand.SetAnimationParent(&entity), 1);
  DrawWithOwnMaterial(&hand);
  ASSERT_EQ(Skinned().size(), 1u);
  // The weight that is left is not scaled up to 1, so the vertex moves towards the origin.
  ExpectNear(Skinned()[0], {1, 0, 0}, "half of the root's (2, 0, 0)");
}

TEST_F(MeshEntityTest, CollectsUnderItsMaterialAndBoundsFollowTheNode) {
  Engine::CSceneManager manager;
  CSceneEntityMesh* mesh =
      static_cast<CSceneEntityMesh*>(manager.CreateSceneEntity(HashName("prop"), Engine::CSceneManager::kEntityMesh));
  ASSERT_NE(mesh, nullptr);
  Engine::CSceneNode* node = manager.CreateSceneNode(HashName("spot"));
  manager.GetRootNode()->AttachChild(node);
  node->AttachEntity(mesh);
  const float at[3] = {0.0f, 0.0f, 10.0f};
  node->SetPosition(at, 0);
  ASSERT_EQ(SetMesh(*mesh, "body.mesh"), 1);
  int cloned = 0;
  Quietly([&] { cloned = mesh->SetSubMesh(HashName("skin"), 1); });
  ASSERT_EQ(cloned, 1);

  Engine::GetEngine()->Update(-1, -1, 0.0f);
  // Visibility is settled before the entity updates, since an entity under a node not marked
  // visible does not enter a chain. The private copy has a name of its own, so its chain holds
  // this mesh alone.
  manager.GetRootNode()->UpdateVisibility();
  mesh->UpdateOncePerFrame();
  EXPECT_EQ(manager.GetDrawChain(mesh->GetMaterial()->GetNameHash()), mesh);

  const Engine::SBoundingBox* box = mesh->GetWorldBounds();
  ASSERT_NE(box, nullptr);
  // The mesh's z range of -2 to 2 moves with the node to 8 to 12; y keeps its upper bound of 2.
  EXPECT_FLOAT_EQ(box->m_Min[2], 8.0f);
  EXPECT_FLOAT_EQ(box->m_Max[2], 12.0f);
  EXPECT_FLOAT_EQ(box->m_Max[1], 2.0f);
  EXPECT_FLOAT_EQ(box->m_Center[2], 10.0f);

  // Destroyed through its manager, the entity leaves node and chain.
  manager.DestroySceneEntity(mesh);
  EXPECT_TRUE(node->GetEntities().empty());
  // The whole map is empty and not just the chain: a material whose last entity leaves has no
  // entry any more.
  EXPECT_TRUE(manager.GetDrawMap().empty());
}

}  // namespace

// A private copy goes from the material manager with its last user: a long
// battle's actors would otherwise keep one each.
TEST_F(MeshEntityTest, APrivateMaterialCopyLeavesTheManagerWithItsUser) {
  ASSERT_EQ(SetMesh(entity, "body.mesh"), 1);
  Engine::CResourceManager* materials = Engine::GetEngine()->GetResourceManager(Engine::kManagerMaterial);
  ASSERT_NE(materials, nullptr);
  // Counts are compared with this starting value, so materials registered by the fixture do not
  // matter.
  const int registered = materials->GetResourceCount();
  int cloned = 0;
  Quietly([&] { cloned = entity.SetSubMesh(HashName("skin"), 1); });
  ASSERT_EQ(cloned, 1);
  EXPECT_EQ(materials->GetResourceCount(), registered + 1);
  // Another copy takes the first one's place; the shared material none.
  Quietly([&] { cloned = entity.SetSubMesh(HashName("skin"), 1); });
  EXPECT_EQ(materials->GetResourceCount(), registered + 1);
  Engine::CMaterialPtr held = entity.GetMaterial();
  ASSERT_EQ(entity.SetSubMesh(HashName("skin"), 0), 1);
  // A copy still held elsewhere stays registered until that holder lets go.
  EXPECT_EQ(materials->GetResourceCount(), registered + 1);
  // DropCopy refuses both: the first is a copy that is still held, the second is no copy at all.
  EXPECT_EQ(materials->DropCopy(HashName(held->GetName())), 0);
  EXPECT_EQ(materials->DropCopy(HashName("skin.material")), 0);
  // The last hold goes through CMaterial::Release, and with it the copy's registration; the shared
  // original has to stay valid.
  Engine::CMaterial::Release(&held);
  EXPECT_EQ(materials->GetResourceCount(), registered);
  EXPECT_TRUE(materials->GetResource(HashName("skin.material"))->IsValid());
}
