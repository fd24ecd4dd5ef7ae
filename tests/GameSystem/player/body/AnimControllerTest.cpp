/*
 * Checks how the animation controllers turn a movement vector, a movement kind and angles into
 * animation weights, speeds, times and spine bone turns. The fixture writes a small skeleton, mesh
 * and actor to disk, loads them into one body and enables a standing and a crouched controller on
 * it. A step runs the controller and then the engine's animation frame, so a time set by the
 * controller may have moved on when it is read. Tests that need the controller's own values call
 * its update directly and leave the engine's frame out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Actor/support/ActorTestEngine.h"
#include "GameSystem/src/player/body/CAnimController.h"
#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/scene/VoSceneEntityMesh.h"
#include "VoEngine/src/scene/VoSceneNode.h"
#include "tools/lib/CActorFileWriter.h"

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// A fighter body as our model tool writes it: "Bip01" with the two spine
// bones above it, the standing and crouched locomotion animations, and an
// actor file naming the mesh.
class AnimControllerTest : public ActorTestEngine {
 protected:
  void WriteResources() override {
    tools::CSkeletonWriter rig;
    const char* bones[] = {"Bip01", "Bip01_Spine", "Bip01_Spine1"};
    for (int i = 0; i < 3; ++i) {
      tools::CSkeletonWriter::SBone bone;
      // Gives -1, 0 and 1: the first bone is the root and each later one hangs from the bone
      // before it.
      bone.parent = i - 1;
      bone.record.m_uKey = HashName(bones[i]);
      bone.restPoseA = tools::CSkeletonWriter::Translation(0, 0, 0);
      bone.restPoseB = tools::CSkeletonWriter::Translation(0, i == 0 ? 0.0f : 10.0f, 0);
      rig.AddBone(bone);
    }
    const std::pair<const char*, float> animations[] = {
        {"c_move", 1.0f},      {"c_running", 0.8f},     {"c_running_l", 0.8f},      {"c_walking", 1.2f},
        {"c_walking_l", 1.2f}, {"c_crouch_move", 1.0f}, {"c_crouch_walking", 1.5f}, {"c_crouch_walking_l", 1.5f}};
    for (const auto& named : animations) {
      tools::CSkeletonWriter::SAnimation animation;
      animation.name = named.first;
      animation.key = HashName(named.first);
      animation.length = named.second;
      animation.keyTimes = {0.0f, named.second};
      // One key frame for each bone at each key time, 3 bones * 2 times = 6. They are all the
      // identity translation, since the tests read weights and clocks and not poses.
      animation.keyFrames.assign(6, tools::CSkeletonWriter::Translation(0, 0, 0));
      rig.AddAnimation(animation);
    }
    Write(rig, "fighter.skeleton");
    Write(ActorMesh("skin", HashName("fighter.skeleton")), "fighter.mesh");
    tools::CActorFileWriter file;
    file.SetMasterMesh("fighter.mesh");
    Write(file, "fighter.actor");
  }

  void SetUp() override {
    // The base goes first, because the actor loaded below is among the files written by
    // WriteResources.
    ActorTestEngine::SetUp();
    m_body = NewActor();
    ASSERT_EQ(Load(m_body, m_folder / "fighter.actor"), 1) << m_log;
    // The helpers below use the master mesh without checking it, so a body without one has to stop
    // the test here.
    ASSERT_NE(m_body->GetMasterMeshEntity(), nullptr);
    m_standing.SetEnabled(m_body, 1);
    m_crouched.SetEnabled(m_body, 1);
  }

  Engine::CAnimationState* State(const char* name) {
    return m_body->GetMasterMeshEntity()->GetAnimationState(HashName(name));
  }

  // The controller's update, then the engine's frame of the mesh.
  void Step(CAnimController& controller, float x, float z, int kind, float speed = 1.0f, float pitch = 0.0f) {
    // x is the sideways part, negative to the left, and z the forward part. The kind is 0 for
    // standing, 1 for walking and 2 for running.
    const float move[3] = {x, 0.0f, z};
    controller.Update(m_body, move, pitch, 0.0f, speed, kind, 0.0f, 0.0f);
    m_body->GetMasterMeshEntity()->UpdateAnimation(kFrame);
  }

  // The angle of an override turning about one axis (0 x, 1 y).
  float OverrideAngle(const char* bone, int axis) {
    const float* q = m_body->GetMasterMeshEntity()->GetBoneOverride(HashName(bone));
    // A turn by an angle a about one axis is stored as sin(a / 2) on that axis and cos(a / 2) in
    // the last component, so twice the arctangent gives a back with its sign. This holds only
    // while the override turns about that single axis.
    return 2.0f * std::atan2(q[axis], q[3]);
  }

  CActor* m_body = nullptr;
  CAnimController m_standing = CAnimController::Standing();
  CAnimController m_crouched = CAnimController::Crouched();
};

// The lower bone takes a quarter of the pitch and the upper one 0.45 of it: 0.4 gives 0.1 and
// 0.18.
TEST_F(AnimControllerTest, PitchBendsTheTwoSpineBonesByTheirShares) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  m_standing.Update(m_body, still, 0.4f, 0.0f, 1.0f, 0, 0.0f, 0.0f);
  EXPECT_NEAR(OverrideAngle("Bip01_Spine", 0), 0.1f, 1e-6f);
  EXPECT_NEAR(OverrideAngle("Bip01_Spine1", 0), 0.18f, 1e-6f);
  // The extra pitch bends the upper bone only; the side angle turns it.
  m_standing.Update(m_body, still, 0.4f, 0.0f, 1.0f, 0, 0.2f, 0.0f);
  EXPECT_NEAR(OverrideAngle("Bip01_Spine", 0), 0.1f, 1e-6f);
  // The extra pitch is added before the share is taken: (0.4 + 0.2) * 0.45 = 0.27.
  EXPECT_NEAR(OverrideAngle("Bip01_Spine1", 0), 0.27f, 1e-6f);
  m_standing.Update(m_body, still, 0.0f, 0.0f, 1.0f, 0, 0.0f, 0.3f);
  // The side angle is taken whole, with no share, and turns about the y axis, apart from the pitch
  // about x.
  EXPECT_NEAR(OverrideAngle("Bip01_Spine1", 1), 0.3f, 1e-6f);
}

// A yaw of a quarter turn has to point the node along +x, with no tilt up or down.
TEST_F(AnimControllerTest, TheNodeFacesTheYaw) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  m_standing.Update(m_body, still, 0.0f, 1.5707964f, 1.0f, 0, 0.0f, 0.0f);
  float facing[3];
  m_body->GetSceneNode()->GetDirection(facing, 1);
  EXPECT_NEAR(facing[0], 1.0f, 1e-5f);
  EXPECT_NEAR(facing[1], 0.0f, 1e-5f);
  EXPECT_NEAR(facing[2], 0.0f, 1e-5f);
}

TEST_F(AnimControllerTest, RunningStraightAheadPlaysTheForwardAnimationOnly) {
  Step(m_standing, 0.0f, 1.0f, 2, 1.5f);
  EXPECT_EQ(State("c_move")->IsPlaying(), 1);
  // Full weight after one step means that the weight did not start from 0, because a rise from
  // there would give only 0.5.
  EXPECT_FLOAT_EQ(State("c_running")->GetBlendWeight(), 1.0f);
  EXPECT_FLOAT_EQ(State("c_running")->GetSpeed(), 1.5f);
  // The sideways weight falls at once; the walking pair too.
  EXPECT_FLOAT_EQ(State("c_running_l")->GetBlendWeight(), 0.0f);
  EXPECT_FLOAT_EQ(State("c_running_l")->GetSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(State("c_walking")->GetBlendWeight(), 0.0f);
  for (int i = 0; i < 10; ++i) Step(m_standing, 0.0f, 1.0f, 2, 1.5f);
  EXPECT_GT(State("c_running")->GetTime(), 0.0f);
  // The still one is locked a frame behind: set before the engine's step.
  Step(m_standing, 0.0f, 1.0f, 2, 1.5f);
  const float before = State("c_running")->GetTime();
  const float lengthStep = 1.5f * kFrame;
  // Moving straight ahead, the sideways clock is set equal to the forward one, and then the engine
  // advances only the forward one by 1.5 / 30 = 0.05. Adding the length before the remainder keeps
  // the result positive when the forward clock has just wrapped: 0.02 gives 0.77, not -0.03.
  EXPECT_NEAR(State("c_running_l")->GetTime(), std::fmod(before - lengthStep + 0.8f, 0.8f), 1e-4f);
}

TEST_F(AnimControllerTest, WeightsRiseByHalves) {
  // Needed to start from 0: a fall takes effect in one step, while a rise does not.
  Step(m_standing, 0.0f, 0.0f, 0);  // standing: every weight to 0
  EXPECT_FLOAT_EQ(State("c_running")->GetBlendWeight(), 0.0f);
  EXPECT_FLOAT_EQ(State("c_running")->GetTime(), 0.0f);
  // Each step covers half of what is left to the target of 1: 0, 0.5, 0.75, 0.875.
  const float expected[] = {0.5f, 0.75f, 0.875f};
  for (float weight : expected) {
    Step(m_standing, 0.0f, 1.0f, 1);
    EXPECT_FLOAT_EQ(State("c_walking")->GetBlendWeight(), weight);
  }
  EXPECT_FLOAT_EQ(State("c_running")->GetBlendWeight(), 0.0f);
}

// The sign of the forward part goes into the speed and its size into the weight, so -0.8 at speed
// 2 plays at -2 with weight 0.8.
TEST_F(AnimControllerTest, MovingBackwardPlaysTheForwardAnimationBackward) {
  Step(m_standing, 0.0f, -0.8f, 1, 2.0f);
  EXPECT_FLOAT_EQ(State("c_walking")->GetSpeed(), -2.0f);
  EXPECT_FLOAT_EQ(State("c_walking")->GetBlendWeight(), 0.8f);
}

TEST_F(AnimControllerTest, ForwardLeftLocksTheSidewaysAnimationHalfACycleApart) {
  for (int i = 0; i < 7; ++i) Step(m_standing, -0.7f, 1.0f, 2);
  // Lock once more with the forward time as it stands now.
  const float move[3] = {-0.7f, 0.0f, 1.0f};
  // Called without the engine's frame, so that neither clock moves between the locking and the
  // reading.
  m_standing.Update(m_body, move, 0.0f, 0.0f, 1.0f, 2, 0.0f, 0.0f);
  const float t = State("c_running")->GetTime();
  ASSERT_GT(t, 0.0f);
  // Moving to the left, the sideways clock runs against the forward one, so it is half the length
  // minus the forward time. With a length of 0.8, a forward time of 0.1 gives 0.3, and 0.5 gives
  // -0.1, which wraps to 0.7.
  float locked = 0.8f * 0.5f - t;
  if (locked < 0.0f) locked += 0.8f;
  EXPECT_NEAR(State("c_running_l")->GetTime(), locked, 1e-5f);
  EXPECT_FLOAT_EQ(State("c_running_l")->GetSpeed(), 0.0f);
  EXPECT_FLOAT_EQ(State("c_running_l")->GetBlendWeight(), 0.7f);
  // Mostly sideways: the sideways one plays (leftward, backward) and leads.
  const float sideways[3] = {-1.0f, 0.0f, 0.5f};
  // The larger part of the movement decides which animation runs freely; the other gets speed 0
  // and has its time set by the controller.
  m_standing.Update(m_body, sideways, 0.0f, 0.0f, 1.0f, 2, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(State("c_running_l")->GetSpeed(), -1.0f);
  EXPECT_FLOAT_EQ(State("c_running")->GetSpeed(), 0.0f);
}

// The kind is running, yet the walking pair answers with full weight: the crouched controller has
// no running animations of its own in this skeleton.
TEST_F(AnimControllerTest, TheCrouchedControllerUsesItsSecondPairOnly) {
  Step(m_crouched, 0.0f, 1.0f, 2);
  EXPECT_EQ(State("c_crouch_move")->IsPlaying(), 1);
  EXPECT_FLOAT_EQ(State("c_crouch_walking")->GetBlendWeight(), 1.0f);
  EXPECT_FLOAT_EQ(State("c_crouch_walking")->GetSpeed(), 1.0f);
  Step(m_crouched, 0.0f, 1.0f, 0);  // not moving: weights 0 though the stick is pushed
  EXPECT_FLOAT_EQ(State("c_crouch_walking")->GetBlendWeight(), 0.0f);
}

TEST_F(AnimControllerTest, SwitchedOffItStopsItsBaseAndChangesNothing) {
  Step(m_standing, 0.0f, 1.0f, 2);
  ASSERT_EQ(State("c_move")->IsEnabled(), 1);
  m_standing.SetEnabled(m_body, 0);
  EXPECT_EQ(State("c_move")->IsEnabled(), 0);
  // Kept for comparison: the next step asks for another direction, kind, speed and pitch, and none
  // of them may reach the body.
  const float speed = State("c_running")->GetSpeed();
  Step(m_standing, 1.0f, 0.0f, 1, 3.0f, 0.9f);
  EXPECT_EQ(State("c_move")->IsEnabled(), 0);
  EXPECT_FLOAT_EQ(State("c_running")->GetSpeed(), speed);
  EXPECT_FLOAT_EQ(State("c_walking_l")->GetBlendWeight(), 0.0f);
  EXPECT_NEAR(OverrideAngle("Bip01_Spine", 0), 0.0f, 1e-6f);

  // A body without an animated mesh is left alone.
  CActor* bare = NewActor();
  // There is nothing to compare here; the test is that each call returns for an actor that has
  // loaded no file and so has no master mesh.
  CAnimController controller = CAnimController::Standing();
  controller.SetEnabled(bare, 1);
  const float move[3] = {0.0f, 0.0f, 1.0f};
  controller.Update(bare, move, 0.4f, 1.0f, 1.0f, 2, 0.0f, 0.0f);
  controller.SetEnabled(bare, 0);
}

}  // namespace
