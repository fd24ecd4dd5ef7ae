/*
 * Checks how an animation state keeps time and how it samples bone poses from a skeleton. A small
 * two-bone skeleton is built in memory, loaded through its own stream and shared by the states
 * under test, which pick an animation by its index. The clock tests enable and play a state, then
 * advance it, while the sampling tests set the time directly and look at the bones written. Range,
 * weight and blend setters are checked on their own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "VoEngine/src/mesh/VoAnimationState.h"
#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/mesh/VoSkeleton.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "tools/lib/CSkeletonWriter.h"

namespace {

using Engine::CAnimationState;
using Engine::CSkeleton;
using Engine::CSkeletonPtr;
using Engine::HashName;
using Engine::SBoneTransform;
using tools::CSkeletonWriter;

// The sine and cosine of 45 degrees. A quaternion holds half the angle, so z and w of this value
// make a quarter turn.
const float kHalf = std::sqrt(0.5f);

// Fills the work value with 0, the position with x along one axis, and the quaternion with a turn
// about z only.
SBoneTransform Pose(float x, float qz, float qw) { return SBoneTransform{0.0f, {x, 0.0f, 0.0f}, {0.0f, 0.0f, qz, qw}}; }

CSkeletonWriter::SAnimation Animation(const char* name, float length, std::vector<float> times,
                                      std::vector<SBoneTransform> frames) {
  CSkeletonWriter::SAnimation animation;
  animation.name = name;
  animation.key = HashName(name);
  animation.length = length;
  animation.keyTimes = times;
  // Frames are stored key by key, with one entry for each bone inside a key: three key times give
  // six entries. A different order would mix up bones and times.
  for (const SBoneTransform& frame : frames) {
    animation.keyFrames.push_back(frame);  // bone 0
    animation.keyFrames.push_back(frame);  // bone 1 moves alike
  }
  return animation;
}

// Two bones; "swing" over [0, 2] turns a quarter about z and back while
// moving along x; "stutter" repeats a key time; "still" has no keys.
CSkeletonPtr Rig() {
  // The order in which animations are added sets the indices the tests use: 0 is "swing", 1 is
  // "stutter" and 2 is "still".
  CSkeletonWriter writer;
  CSkeletonWriter::SBone root;
  CSkeletonWriter::SBone child;
  child.parent = 0;
  writer.AddBone(root);
  writer.AddBone(child);
  writer.AddAnimation(
      Animation("swing", 2.0f, {0.0f, 1.0f, 2.0f}, {Pose(0, 0, 1), Pose(10, kHalf, kHalf), Pose(20, 0, 1)}));
  writer.AddAnimation(Animation("stutter", 2.0f, {0.0f, 1.0f, 1.0f, 2.0f},
                                {Pose(0, 0, 1), Pose(10, 0, 1), Pose(30, 0, 1), Pose(40, 0, 1)}));
  writer.AddAnimation(Animation("still", 1.0f, {}, {}));
  std::vector<uint8_t> bytes;
  // EXPECT is used here because the ASSERT macros return without a value, which a function
  // returning a pointer does not allow.
  EXPECT_TRUE(writer.GetBytes(&bytes)) << writer.GetError();
  auto* skeleton = new CSkeleton(nullptr);
  Engine::CStream* stream = skeleton->GetStream();
  EXPECT_EQ(stream->Allocate(static_cast<uint32_t>(bytes.size())), 1);
  std::memcpy(stream->GetCurrentPointer(), bytes.data(), bytes.size());
  testing::internal::CaptureStdout();
  EXPECT_EQ(skeleton->LoadFromStream(), 1);
  testing::internal::GetCapturedStdout();
  return CSkeletonPtr(Engine::CResourcePtr(skeleton));
}

class AnimationStateTest : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so the skeleton must stand before the
  // states built from it.
  CSkeletonPtr rig = Rig();
  CAnimationState swing{rig, 0};
  CAnimationState stutter{rig, 1};
};

TEST_F(AnimationStateTest, StartsDisabledAndStoppedOverTheWholeAnimation) {
  EXPECT_EQ(swing.IsEnabled(), 0);
  EXPECT_EQ(swing.IsPlaying(), 0);
  EXPECT_EQ(swing.GetKey(), HashName("swing"));
  EXPECT_FLOAT_EQ(swing.GetLength(), 2.0f);
  EXPECT_FLOAT_EQ(swing.GetEndTime(), 2.0f);
  EXPECT_EQ(swing.GetBoneCount(), 2);
  EXPECT_FLOAT_EQ(swing.GetBoneWeight(1), 1.0f);
  EXPECT_FLOAT_EQ(swing.GetSpeed(), 1.0f);
  EXPECT_TRUE(Engine::IsKindOf(&swing, &CAnimationState::s_ClassInfo));
  EXPECT_EQ(CAnimationState::s_ClassInfo.m_uNameHash, HashName("CAnimationState"));

  // Only an enabled, playing state moves.
  swing.Advance(0.5f);
  // Enabled but never played: the clock still has to stand still.
  swing.SetEnabled(1);
  swing.Advance(0.5f);
  EXPECT_FLOAT_EQ(swing.GetTime(), 0.0f);
}

TEST_F(AnimationStateTest, ClockRunsWrapsAndStopsAtTheRangeEnds) {
  struct SCase {
    const char* what;
    float start, end;
    int loop;
    float speed;
    std::vector<float> steps;
    float time;
  } cases[] = {
      {"forward loop wraps", 0, 2, 1, 1.0f, {2.5f}, 0.5f},
      {"forward stops at the end", 0, 2, 0, 1.0f, {2.5f}, 2.0f},
      {"backward from the end", 0, 2, 0, -1.0f, {0.5f}, 1.5f},
      {"backward loop wraps to the end", 0, 2, 1, -1.0f, {0.5f, 2.0f}, 1.5f},
      {"backward stops at the start", 0, 2, 0, -1.0f, {0.5f, 2.0f}, 0.0f},
      {"a sub-range wraps within itself", 0.5f, 1.5f, 1, 1.0f, {1.2f}, 0.7f},
      {"speed scales the step", 0, 2, 0, 2.0f, {0.25f, 0.5f}, 1.5f},
      {"no speed, no movement", 0, 2, 1, 0.0f, {1.0f}, 0.0f},
  };
  // Play starts the clock at the range start, or at its end when the speed is negative. In the
  // sub-range case 0.5 + 1.2 = 1.7 passes the end by 0.2 and comes back in at 0.7. The backward
  // loop goes 2.0, 1.5, -0.5 and wraps to 1.5.
  for (const SCase& item : cases) {
    CAnimationState state(rig, 0);
    state.SetEndTime(item.end);
    state.SetStartTime(item.start);
    state.SetEnabled(1);
    state.Play(item.loop, item.speed);
    for (float step : item.steps) state.Advance(step);
    EXPECT_NEAR(state.GetTime(), item.time, 1e-5) << item.what;
  }
}

TEST_F(AnimationStateTest, RangeAndWeightSettersKeepTheirBounds) {
  swing.SetStartTime(3.0f);  // beyond the length
  swing.SetStartTime(-1.0f);
  EXPECT_FLOAT_EQ(swing.GetStartTime(), 0.0f);
  swing.SetStartTime(1.0f);
  swing.SetEndTime(0.5f);  // below the start: the range closes on the start
  EXPECT_FLOAT_EQ(swing.GetEndTime(), 1.0f);
  swing.SetEndTime(1.5f);
  swing.SetStartTime(1.8f);  // beyond the end: the start stops at the end
  EXPECT_FLOAT_EQ(swing.GetStartTime(), 1.5f);
  // The animation is 2 long, so 2.5 is ignored, not cut down to 2, and the earlier end stays.
  swing.SetEndTime(2.5f);
  EXPECT_FLOAT_EQ(swing.GetEndTime(), 1.5f);

  // A tiny weight is stored as exactly 0. Bones 2 and -1 do not exist here: setting them does
  // nothing, and reading bone 2 gives 0.
  swing.SetBoneWeight(0, 0.0005f);
  swing.SetBoneWeight(1, 0.5f);
  swing.SetBoneWeight(2, 0.25f);
  swing.SetBoneWeight(-1, 0.25f);
  EXPECT_EQ(swing.GetBoneWeight(0), 0.0f);
  EXPECT_FLOAT_EQ(swing.GetBoneWeight(1), 0.5f);
  EXPECT_EQ(swing.GetBoneWeight(2), 0.0f);

  // Start and end are both 1.5 by now, yet 0.75 is kept: setting the time does not clamp it to the
  // range.
  swing.SetTime(0.75f);
  EXPECT_FLOAT_EQ(swing.GetTime(), 0.75f);

  EXPECT_FLOAT_EQ(swing.GetBlendWeight(), 1.0f);
  // Blend weights are held in 0 to 1, and NaN becomes 0 so that it cannot spread into blended
  // poses.
  const float blends[][2] = {{0.25f, 0.25f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}};
  for (const auto& blend : blends) {
    swing.SetBlendWeight(blend[0]);
    EXPECT_FLOAT_EQ(swing.GetBlendWeight(), blend[1]) << blend[0];
  }
  // The blended weight is the product, 0.5 * 0.5 = 0.25, and the bone's own weight is left as it
  // was.
  swing.SetBlendWeight(0.5f);
  EXPECT_FLOAT_EQ(swing.GetBlendedBoneWeight(1), 0.25f);
  EXPECT_FLOAT_EQ(swing.GetBoneWeight(1), 0.5f);
}

TEST_F(AnimationStateTest, SamplesCopyKeysAndBlendBetweenThem) {
  struct SCase {
    float time;
    float x;
    float qz, qw;
  } cases[] = {
      {1.0005f, 10.0f, kHalf, kHalf},  // at a key, within its tolerance
      {-1.0f, 0.0f, 0.0f, 1.0f},       // before the first key
      {5.0f, 20.0f, 0.0f, 1.0f},       // after the last
      {0.5f, 5.0f, std::sin(0.3926991f), std::cos(0.3926991f)},  // halfway to a quarter turn: an eighth
      {1.75f, 17.5f, std::sin(0.1963495f), std::cos(0.1963495f)},  // a quarter of the way back: 22.5 degrees
  };
  // At 1.0005 plain blending would give x = 10.005, outside the allowed error, so the key itself
  // must be copied. At 1.75 the half angle is 11.25 degrees; blending the quaternion components
  // evenly and normalising would give a z of about 0.187 instead of 0.195, so the turn has to run
  // at constant speed.
  for (const SCase& item : cases) {
    SBoneTransform out[2];
    // Sampling writes positions and rotations only; the marker shows that the work value is left
    // to the caller.
    out[0].m_fWork = out[1].m_fWork = 42.0f;
    swing.SetTime(item.time);
    swing.Sample(out);
    for (const SBoneTransform& bone : out) {
      EXPECT_NEAR(bone.m_Position[0], item.x, 1e-4) << item.time;
      EXPECT_NEAR(bone.m_Rotation[2], item.qz, 1e-4) << item.time;
      EXPECT_NEAR(bone.m_Rotation[3], item.qw, 1e-4) << item.time;
      EXPECT_EQ(bone.m_fWork, 42.0f);
    }
  }
}

// Key times are not checked to ascend when a skeleton is read: a repeated
// time gives no span to blend over, and the later of the two keys stands
// instead of a division by zero.
TEST_F(AnimationStateTest, RepeatedKeyTimesCopyAKeyInsteadOfDividingByZero) {
  // Both neighbours lie within the tolerance of the doubled key, so all three times give x = 30
  // from the second key at time 1, not 10 from the first.
  for (float time : {1.0f, 1.0004f, 0.9996f}) {
    SBoneTransform out[2] = {};
    stutter.SetTime(time);
    stutter.Sample(out);
    EXPECT_TRUE(std::isfinite(out[0].m_Position[0])) << time;
    EXPECT_FLOAT_EQ(out[0].m_Position[0], 30.0f) << time;
    EXPECT_FLOAT_EQ(out[1].m_Rotation[3], 1.0f) << time;
  }
  SBoneTransform out[2] = {};
  // Past the repeated key, blending works again from the later key: halfway from 30 to 40 is 35.
  stutter.SetTime(1.5f);
  stutter.Sample(out);
  EXPECT_NEAR(out[0].m_Position[0], 35.0f, 1e-4);
}

TEST_F(AnimationStateTest, AnimationsWithoutKeysOrMissingOnesAreNotSampled) {
  CAnimationState still(rig, 2);
  // Index 9 is past the three animations. Such a state still reports the skeleton's two bones but
  // has length 0, and sampling it leaves the caller's pose alone.
  CAnimationState missing(rig, 9);
  SBoneTransform out[2] = {Pose(7, 0, 1), Pose(7, 0, 1)};
  still.Sample(out);
  missing.Sample(out);
  EXPECT_EQ(out[0].m_Position[0], 7.0f);
  EXPECT_EQ(missing.GetLength(), 0.0f);
  EXPECT_EQ(missing.GetBoneCount(), 2);
}

}  // namespace
