// The move state's wire forms and the remote player's queue of states.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameSystem/src/player/remote/CPlayerMoveStateSyncManager.h"
#include "GameSystem/src/player/remote/SSyncPlayerStateMsg.h"

namespace {

// The speed travels as a byte scaled by this, so writer and reader are given the same value.
constexpr float kSprint = 7.0f;

// Leaves the flags at their default, which makes a full state with neither an aiming nor a jump
// byte.
SSyncPlayerStateMsg Full(int32_t time, float x) {
  SSyncPlayerStateMsg state;
  state.m_nTime = time;
  state.m_vPosition[0] = x;
  state.m_vPosition[1] = 10.0f;
  state.m_vPosition[2] = -3.0f;
  state.m_fYaw = 0.5f;
  state.m_fPitch = -0.25f;
  state.m_fSpeed = 7.0f;
  return state;
}

}  // namespace

TEST(PlayerStateMsg, AFullStateTravelsWholeAndSpeedByItsByte) {
  SSyncPlayerStateMsg state = Full(1234, 100.5f);
  // Ors the bits in so that the default flags stay set; each brings one more byte, 28 in place of
  // 26.
  state.m_uFlags |= SSyncPlayerStateMsg::kFlagAiming | SSyncPlayerStateMsg::kFlagJump;
  state.m_nAiming = 1;
  state.m_nPostureAction = SSyncPlayerStateMsg::kFreeJump;
  const std::vector<uint8_t> body = WritePlayerStateBody(state, kSprint);
  // Flags, time, position, yaw, pitch and three bytes.
  ASSERT_EQ(body.size(), 1u + 4u + 12u + 4u + 4u + 3u);
  SSyncPlayerStateMsg read;
  ASSERT_TRUE(ReadPlayerStateBody(body.data(), static_cast<uint32_t>(body.size()), kSprint, &read));
  EXPECT_EQ(read.m_nTime, 1234);
  EXPECT_FLOAT_EQ(read.m_vPosition[0], 100.5f);
  EXPECT_FLOAT_EQ(read.m_fPitch, -0.25f);
  EXPECT_NEAR(read.m_fSpeed, 7.0f, 2.0f * kSprint / 255.0f);
  EXPECT_EQ(read.m_nAiming, 1);
  EXPECT_EQ(read.m_nPostureAction, SSyncPlayerStateMsg::kFreeJump);
}

TEST(PlayerStateMsg, ADeltaCarriesOnlyWhatMoved) {
  SSyncPlayerStateMsg delta;
  delta.m_uFlags = SSyncPlayerStateMsg::kFlagDelta | SSyncPlayerStateMsg::kFlagSpeed;
  // The time adds no bytes of its own to the 4 counted below, yet it reads back as 100.
  delta.m_nTime = 100;
  // Nothing moved: flags, the presence word and the speed byte.
  EXPECT_EQ(WritePlayerStateBody(delta, kSprint).size(), 4u);
  delta.m_vPosition[2] = 12.0f;
  delta.m_fYaw = -0.3f;
  delta.m_fPitch = 0.2f;
  const std::vector<uint8_t> body = WritePlayerStateBody(delta, kSprint);
  ASSERT_EQ(body.size(), 4u + 2u + 2u + 1u);
  SSyncPlayerStateMsg read;
  ASSERT_TRUE(ReadPlayerStateBody(body.data(), static_cast<uint32_t>(body.size()), kSprint, &read));
  EXPECT_EQ(read.m_nTime, 100);
  // An axis that did not move is left out of the body and reads back as exactly 0; the moved
  // values are rounded to steps, hence the tolerances.
  EXPECT_EQ(read.m_vPosition[0], 0.0f);
  EXPECT_NEAR(read.m_vPosition[2], 12.0f, SSyncPlayerStateMsg::kPositionStep);
  EXPECT_NEAR(read.m_fYaw, -0.3f, SSyncPlayerStateMsg::kYawStep);
  EXPECT_NEAR(read.m_fPitch, 0.2f, SSyncPlayerStateMsg::kPitchStep);
}

TEST(PlayerStateMsg, BodiesWithUnknownFlagsOrCutShortAreRefused) {
  const std::vector<uint8_t> body = WritePlayerStateBody(Full(1, 2.0f), kSprint);
  SSyncPlayerStateMsg read;
  for (uint32_t size = 0; size < body.size(); ++size) {
    EXPECT_FALSE(ReadPlayerStateBody(body.data(), size, kSprint, &read)) << size;
  }
  std::vector<uint8_t> longer = body;
  longer.push_back(0);
  EXPECT_FALSE(ReadPlayerStateBody(longer.data(), static_cast<uint32_t>(longer.size()), kSprint, &read));
  std::vector<uint8_t> flagged = body;
  // The length stays right, so only the unknown bit can cause the refusal.
  flagged[0] |= 0x80;
  EXPECT_FALSE(ReadPlayerStateBody(flagged.data(), static_cast<uint32_t>(flagged.size()), kSprint, &read));
}

TEST(PlayerMoveStateQueue, DeltasAddOntoTheNewestStateAndTheQueueKeepsTwentyFour) {
  CPlayerMoveStateSyncManager queue;
  SSyncPlayerStateMsg delta;
  delta.m_uFlags = SSyncPlayerStateMsg::kFlagDelta | SSyncPlayerStateMsg::kFlagSpeed;
  delta.m_nTime = 50;
  delta.m_vPosition[0] = 1.0f;
  delta.m_fSpeed = 3.0f;
  // No base yet: dropped.
  EXPECT_EQ(queue.PushDelta(delta), 0);
  EXPECT_EQ(queue.GetCount(), 0u);
  queue.Push(Full(100, 5.0f));
  EXPECT_EQ(queue.PushDelta(delta), 1);
  // FindAfter is strict: asking for 100 skips the base and finds the sum. The times 100 + 50 and
  // the x values 5 + 1 are added, while the delta's speed of 3 replaces the base's 7.
  const SSyncPlayerStateMsg* whole = queue.FindAfter(100);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(whole->m_nTime, 150);
  EXPECT_FLOAT_EQ(whole->m_vPosition[0], 6.0f);
  EXPECT_FLOAT_EQ(whole->m_vPosition[1], 10.0f);
  EXPECT_FLOAT_EQ(whole->m_fSpeed, 3.0f);
  EXPECT_EQ(whole->m_uFlags, 0);
  EXPECT_EQ(queue.FindAfter(150), nullptr);
  // With the two already queued, 32 states meet a capacity of 24. The oldest go first, so of the
  // times 200 to 229 the last 24 remain, beginning at 206.
  for (int i = 0; i < 30; ++i) queue.Push(Full(200 + i, 0.0f));
  EXPECT_EQ(queue.GetCount(), CPlayerMoveStateSyncManager::kCapacity);
  EXPECT_EQ(queue.FindAfter(-1)->m_nTime, 206);
}

// Bit 0x04 carries the aiming and 0x10 the jump kind. Without its bit the aiming stays the base's
// 1, but the jump kind falls to 0 instead of staying kInteractJump; the stance of 2 becomes 0 in
// all four cases.
TEST(PlayerMoveStateQueue, ADeltaTakesAimingAndJumpKindOnlyWhenItsFlagsCarryThem) {
  struct {
    uint8_t flags;
    int32_t aiming;
    int32_t jumpKind;
  } const cases[] = {
      {0x03, 1, 0},
      {0x07, 0, 0},
      {0x13, 1, SSyncPlayerStateMsg::kFreeJump},
      {0x17, 0, SSyncPlayerStateMsg::kFreeJump},
  };
  for (const auto& c : cases) {
    CPlayerMoveStateSyncManager queue;
    SSyncPlayerStateMsg base = Full(100, 5.0f);
    base.m_nAiming = 1;
    base.m_nPostureAction = SSyncPlayerStateMsg::kInteractJump;
    base.m_nStance = 2;
    queue.Push(base);
    SSyncPlayerStateMsg delta;
    delta.m_uFlags = c.flags;
    delta.m_nTime = 20;
    // Both values differ from the base's, so the result shows which of the two states each came
    // from.
    delta.m_nAiming = 0;
    delta.m_nPostureAction = SSyncPlayerStateMsg::kFreeJump;
    ASSERT_EQ(queue.PushDelta(delta), 1);
    const SSyncPlayerStateMsg* whole = queue.FindAfter(100);
    ASSERT_NE(whole, nullptr);
    // The braces widen the flags to int; a uint8_t would be printed as a character.
    EXPECT_EQ(whole->m_nAiming, c.aiming) << int{c.flags};
    EXPECT_EQ(whole->m_nPostureAction, c.jumpKind) << int{c.flags};
    EXPECT_EQ(whole->m_nStance, 0) << int{c.flags};
  }
}
