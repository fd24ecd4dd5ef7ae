/*
 * Checks how an actor's parts behave in a scene: which meshes are shown, what a ray hits, how
 * angles and directions relate, and how dummy points carry other actors. A typical test builds an
 * actor from a few Add calls, changes its position or visibility and reads the result back.
 * Positions of dummy points and boxes are read after Update, which carries the actor's new
 * transform to them. The later tests cover removal, where lists that refer to a removed part must
 * lose their entries, and an actor that has no scene yet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Actor/support/ActorTestEngine.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

const float kHalfPi = 1.5707963f;
const float kOne[3] = {1.0f, 1.0f, 1.0f};
const float kZero[3] = {0.0f, 0.0f, 0.0f};
// The identity quaternion, with its scalar part last.
const float kNoTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};

using ActorSceneTest = ActorTestEngine;

TEST_F(ActorSceneTest, MeshFlagsAndModesDecideWhatIsShownWithOneEntityPerShownMesh) {
  CActor* actor = NewActor();
  ASSERT_EQ(actor->CreateMesh(HashName("body.mesh")), 1);
  const uint32_t hat = HashName("hat");
  // Flags 6 are the bits 2 and 4, which the masks in the steps below are tested against.
  ASSERT_EQ(actor->AddMesh(hat, HashName("hat.mesh"), HashName("skin.material"), hat, hat, 6), 1);
  // A second mesh under the same name is refused.
  EXPECT_EQ(actor->AddMesh(hat, 0, 0, 0, 0, 0), 0);
  const size_t before = m_scene->GetMeshEntities().size();

  struct SStep {
    int mode;
    int mask;
    int shown;
  };
  // Mode 1 consults the mask: 6 & 2 and 6 & 4 are not zero, so the mesh shows, while 6 & 1 is zero
  // and hides it. Modes 2 and 3 show it even with mask 0, and mode 0 hides it even with all mask
  // bits set. The order also makes the entity go away and come back.
  const SStep steps[] = {{1, 2, 1}, {1, 4, 1}, {2, 0, 2}, {1, 1, 0}, {3, 0, 3}, {0, -1, 0}};
  for (const SStep& step : steps) {
    EXPECT_EQ(actor->SetMeshVisible(hat, step.mode, step.mask), 1);
    EXPECT_EQ(actor->GetMeshVisible(hat), step.shown) << step.mode << " " << step.mask;
    EXPECT_EQ(m_scene->GetMeshEntities().size(), before + (step.shown != 0 ? 1 : 0)) << step.mode;
    EXPECT_EQ(actor->GetMesh(hat)->m_pEntity != nullptr, step.shown != 0);
  }
  // Flags 0 are never switched on by a mask.
  ASSERT_EQ(actor->AddMesh(HashName("ghost"), HashName("hat.mesh"), HashName("skin.material"), hat, hat, 0), 1);
  EXPECT_EQ(actor->SetAllMeshesVisible(1, -1), 1);
  EXPECT_EQ(actor->GetMeshVisible(HashName("ghost")), 0);
  EXPECT_EQ(actor->GetMeshVisible(hat), 1);
  // The shown mesh is animated by the master mesh, so that it follows the same skeleton.
  EXPECT_EQ(actor->GetMesh(hat)->m_pEntity->GetAnimationParent(), actor->GetMasterMeshEntity());
  // A new resource comes back shown; one that cannot load leaves it hidden.
  EXPECT_EQ(actor->SetMeshResource(hat, HashName("absent.mesh")), 0);
  EXPECT_EQ(actor->GetMeshVisible(hat), 0);
  EXPECT_EQ(actor->SetMeshVisible(HashName("none"), 1, -1), 0);
}

// One ray and its expected outcome; t and point count just for a hit and are left zero otherwise.
struct SRayCase {
  const char* name;
  float origin[3];
  float direction[3];
  float distance;
  int mask;
  bool hit;
  float t;
  float point[3];
};

TEST_F(ActorSceneTest, RaysFindThePhysicsBoxesByTheirTrianglesWithinTheDistance) {
  CActor* actor = NewActor();
  ASSERT_EQ(actor->AddDummyPoint(HashName("root"), -1, kOne, kZero, kNoTurn), 1);
  // x -1..1, y 0..2, z -1..1 around the actor at (10, 0, 0).
  ASSERT_EQ(actor->AddPhyBox(HashName("chest"), HashName("root"), 2, 2, 2, 0, 1), 1);
  // Its dummy point does not exist: never placed, never hit.
  ASSERT_EQ(actor->AddPhyBox(HashName("orphan"), HashName("tail"), 50, 50, 50, 0, 4), 1);
  const float at[3] = {10, 0, 0};
  actor->SetPosition(at);
  // Carries the position to the dummy point and its box, which then spans x 9..11; without it the
  // rays would meet an outdated box.
  actor->Update(0.0f);
  // From z -10 the ray enters at 9 and leaves at 11, and 11 is expected because the first matching
  // triangle counts, not the nearest one. From z -13 the entry lies at 12 and the exit at 14, both
  // past the limit of 10.
  const SRayCase cases[] = {
      {"parallel outside its slab", {15, 1, -10}, {0, 0, 1}, 100, 1, false, 0, {}},
      {"enters at z -1, reports the exit first", {10, 1, -10}, {0, 0, 1}, 100, 1, true, 11, {10, 1, 1}},
      {"from inside: the exit", {10, 1, 0}, {0, 0, 1}, 100, 1, true, 1, {10, 1, 1}},
      {"mask 0", {10, 1, -10}, {0, 0, 1}, 100, 0, false, 0, {}},
      {"entered at 12 with distance 10", {10, 1, -13}, {0, 0, 1}, 10, 1, false, 0, {}},
      {"down onto the top, tried before the bottom", {10, 5, 0}, {0, -1, 0}, 100, -1, true, 3, {10, 2, 0}},
      {"the orphan's mask alone", {10, 1, -10}, {0, 0, 1}, 100, 4, false, 0, {}},
      {"behind the origin", {10, 1, 5}, {0, 0, 1}, 100, 1, false, 0, {}},
  };
  for (const SRayCase& c : cases) {
    // The distance works both ways: it goes in as the limit and comes out as the distance of the
    // hit. A miss must leave it untouched.
    float distance = c.distance, point[3] = {0, 0, 0}, normal[3] = {0, 0, 0};
    SPhyBox* box = nullptr;
    const uint32_t hit = actor->RayTestPhyBoxes(c.origin, c.direction, &distance, point, normal, &box, c.mask);
    EXPECT_EQ(hit != 0xFFFFFFFFu, c.hit) << c.name;
    if (!c.hit) {
      EXPECT_FLOAT_EQ(distance, c.distance) << c.name;
      continue;
    }
    EXPECT_EQ(hit, HashName("chest")) << c.name;
    EXPECT_EQ(box, actor->GetPhyBox(HashName("chest"))) << c.name;
    EXPECT_NEAR(distance, c.t, 1e-4f) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(point[i], c.point[i], 1e-4f) << c.name;
    // Absolute components that add up to 1 mean a unit normal along one axis; a diagonal unit
    // normal would give more. The sign is left open.
    EXPECT_NEAR(std::fabs(normal[0]) + std::fabs(normal[1]) + std::fabs(normal[2]), 1.0f, 1e-4f) << c.name;
  }
}

TEST_F(ActorSceneTest, AnglesAndDirectionsAreCachedAsTheyAreSet) {
  CActor* actor = NewActor();
  // A quarter turn of yaw takes forward from +z to +x.
  actor->SetEulerAngles(0.0f, kHalfPi, 0.0f);
  EXPECT_NEAR(actor->GetDirectionRef()[0], 1.0f, 1e-6f);
  EXPECT_NEAR(actor->GetDirectionRef()[1], 0.0f, 1e-6f);
  EXPECT_NEAR(actor->GetDirectionRef()[2], 0.0f, 1e-6f);
  actor->Update(0.0f);  // the orientation follows from the node
  float world[3];
  ASSERT_EQ(actor->GetWorldDirection(world), 1);
  EXPECT_NEAR(world[0], 1.0f, 1e-5f);

  const float up[3] = {0, 1, 0}, back[3] = {0, 0, -1};
  actor->SetDirection(up, back);
  // Looking straight up means y = 1 = -sin(pitch), so the pitch is minus a quarter turn. Such a
  // direction has no horizontal part to take a yaw from, and 0 is expected.
  EXPECT_NEAR(actor->GetPitch(), -kHalfPi, 1e-6f);
  EXPECT_FLOAT_EQ(actor->GetYaw(), 0.0f);
  // A positive pitch turns forward downwards.
  actor->SetEulerAngles(0.5f, 0.0f, 0.0f);
  EXPECT_NEAR(actor->GetDirectionRef()[1], -std::sin(0.5f), 1e-6f);
  actor->LookAt(0.0f, 0.0f, -3.0f);
  actor->Update(0.0f);
  // The target is 3 away from the actor at the origin, but the direction is normalised, hence -1
  // and not -3.
  EXPECT_NEAR(actor->GetDirectionRef()[2], -1.0f, 1e-5f);
}

TEST_F(ActorSceneTest, DummyPointsFollowTheActorAndCarryAttachedActors) {
  CActor* actor = NewActor();
  const float up[3] = {0, 1, 0};
  // A bone index without a master mesh follows only the actor.
  ASSERT_EQ(actor->AddDummyPoint(HashName("head"), 2, kOne, up, kNoTurn), 1);
  EXPECT_EQ(actor->AddDummyPoint(HashName("head"), -1, kOne, kZero, kNoTurn), 0);
  const float at[3] = {5, 0, 0};
  actor->SetPosition(at);
  CActor* hat = NewActor();
  ASSERT_EQ(actor->AttachActor(HashName("hat"), HashName("head"), hat), 1);
  EXPECT_EQ(actor->AttachActor(HashName("cap"), HashName("head"), hat), 0);  // it has a parent
  EXPECT_EQ(hat->AttachActor(HashName("loop"), HashName("head"), actor), 0);
  actor->Update(0.0f);
  float head[3];
  ASSERT_EQ(actor->GetDummyWorldPosition(HashName("head"), head), 1);
  // The actor at x 5 plus the dummy point's offset of 1 upwards gives (5, 1, 0), and the attached
  // actor is moved to the same place by the parent's Update.
  EXPECT_NEAR(head[0], 5.0f, 1e-5f);
  EXPECT_NEAR(head[1], 1.0f, 1e-5f);
  EXPECT_NEAR(hat->GetPositionRef()[0], 5.0f, 1e-5f);
  EXPECT_NEAR(hat->GetPositionRef()[1], 1.0f, 1e-5f);
  EXPECT_EQ(hat->GetRootActor(), actor);
  EXPECT_EQ(actor->IsDummyPointUsed(HashName("head")), 1);

  // Unloading the child takes it off its parent.
  hat->Unload();
  EXPECT_EQ(actor->GetAttachedActor(HashName("hat")), nullptr);
  EXPECT_EQ(hat->GetParentActor(), nullptr);
  EXPECT_EQ(hat->GetSceneNode()->GetParent(), m_scene->GetRootNode());
  EXPECT_EQ(actor->IsDummyPointUsed(HashName("head")), 0);
}

TEST_F(ActorSceneTest, ListEntriesOfRemovedSoundsAndEffectsGoWithThem) {
  CActor* actor = NewActor();
  ASSERT_EQ(actor->CreateMesh(HashName("body.mesh")), 1);
  ASSERT_EQ(actor->AddDummyPoint(HashName("hand"), -1, kOne, kZero, kNoTurn), 1);
  ASSERT_EQ(actor->AddSound(HashName("s"), HashName("hum.wav"), 0.0f, 0.0f), 1);
  ASSERT_EQ(actor->AddEffect(HashName("e"), HashName("sparks.effect"), HashName("hand"), 0.0f, 0.0f), 1);
  // An effect needs an existing dummy point, and "tail" was not added.
  EXPECT_EQ(actor->AddEffect(HashName("f"), HashName("sparks.effect"), HashName("tail"), 0.0f, 0.0f), 0);
  ASSERT_EQ(actor->AddMesh(HashName("m"), HashName("hat.mesh"), HashName("skin.material"), HashName("hat"), 0, -1), 1);
  // A skill is accepted even though its sequence does not exist.
  ASSERT_EQ(actor->AddSkill(HashName("k"), HashName("none")), 1);
  for (uint32_t owner : {HashName("m")}) {
    EXPECT_EQ(actor->AddMeshSound(owner, HashName("s")), 1);
    EXPECT_EQ(actor->AddMeshEffect(owner, HashName("e")), 1);
    // The same sound cannot be listed twice for one mesh.
    EXPECT_EQ(actor->AddMeshSound(owner, HashName("s")), 0);
  }
  EXPECT_EQ(actor->AddSkillSound(HashName("k"), HashName("s")), 1);
  EXPECT_EQ(actor->AddSkillEffect(HashName("k"), HashName("e")), 1);
  EXPECT_EQ(actor->RemoveSkillEffect(HashName("k"), HashName("x")), 0);
  EXPECT_EQ(actor->GetSkill(HashName("k"))->m_Effects.size(), 1u);
  EXPECT_EQ(actor->IsSoundUsed(HashName("s")), 1);

  // Removing a sound or an effect from the actor must also strike it from the lists of meshes and
  // skills, because both are walked again when they play.
  EXPECT_EQ(actor->RemoveSound(HashName("s")), 1);
  EXPECT_EQ(actor->RemoveEffect(HashName("e")), 1);
  EXPECT_EQ(actor->GetMesh(HashName("m"))->m_Sounds.size(), 0u);
  EXPECT_EQ(actor->GetMesh(HashName("m"))->m_Effects.size(), 0u);
  EXPECT_EQ(actor->GetSkill(HashName("k"))->m_Sounds.size(), 0u);
  EXPECT_EQ(actor->IsSoundUsed(HashName("s")), 0);
  // Nothing stale is reached when they play.
  actor->SetMeshVisible(HashName("m"), 2, 0);
  actor->PlaySkill(HashName("k"), 1.0f, false, false, false);
  for (int i = 0; i < 3; ++i) actor->Update(0.1f);
  actor->StopLoopingSounds();
  EXPECT_EQ(actor->RemoveDummyPoint(HashName("hand")), 1);
  EXPECT_EQ(actor->RemoveDummyPoint(HashName("hand")), 0);
}

TEST_F(ActorSceneTest, AnActorOutsideAnySceneKeepsWhatNeedsNoScene) {
  // A local, so it is destroyed before the fixture takes down the scene it joins at the end.
  CActor loose;
  EXPECT_EQ(loose.CreateMesh(HashName("body.mesh")), 0);
  EXPECT_EQ(loose.AddDummyPoint(HashName("d"), -1, kOne, kZero, kNoTurn), 1);
  EXPECT_EQ(loose.AddPhyBox(HashName("b"), HashName("d"), 1, 1, 1, 0, 0), 1);
  // Accepted without a scene, as its dummy point exists; the mesh above is refused because it
  // needs one.
  EXPECT_EQ(loose.AddEffect(HashName("e"), HashName("sparks.effect"), HashName("d"), 0, 0), 1);
  loose.Update(0.1f);
  EXPECT_EQ(loose.GetSceneNode(), nullptr);
  EXPECT_EQ(loose.GetNodeBounds(), nullptr);
  EXPECT_FLOAT_EQ(loose.GetMeshHeight(), 0.0f);
  // Joining a scene gives the actor its node but clears the dummy points added before, so they
  // have to be added after this call.
  loose.AttachToScene(m_scene.get(), nullptr);
  EXPECT_NE(loose.GetSceneNode(), nullptr);
  EXPECT_TRUE(loose.GetDummyPoints().empty());
}

}  // namespace
