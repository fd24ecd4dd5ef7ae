// The AI messages' bodies at their sizes on the wire, read back; the
// monster's move-state deltas quantised within a step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "GameSystem/src/player/remote/MoveStateDelta.h"
#include "GameSystem/src/system/functions/SSyncAIScriptCmdMsg.h"
#include "ai/manager/AIMessages.h"
#include "ai/monster/MonsterMessages.h"

namespace {

using AIBodyBytes = std::vector<uint8_t>;

// Writes the bodies of AI messages, checks their byte counts, then reads the same bytes into fresh
// messages and compares the fields. The helpers build the samples: a script command with one
// argument of each tag, an action event, and a move-state delta that holds no change. The first
// test runs them through a table of sizes and read checks; the later ones damage the bytes or push
// values to the edges of what a delta can hold. The tests share no state and can run in any order.
SSyncAIScriptCmdMsg ThreeTypedArguments() {
  SSyncAIScriptCmdMsg command;
  command.m_nTarget = 0x3000012;
  command.m_nCommand = 7;
  command.m_byCount = 3;
  command.m_anTags[0] = SSyncAIScriptCmdMsg::kTagInteger;
  command.m_anIntegers[0] = -9;
  // The value arrays are indexed by the argument's own position, so argument 1 goes into
  // m_auRaw[1] and has to come back in that same slot.
  command.m_anTags[1] = SSyncAIScriptCmdMsg::kTagRaw;
  command.m_auRaw[1] = 0x3F800000u;
  command.m_anTags[2] = SSyncAIScriptCmdMsg::kTagByte;
  // 200 is above 127, so a signed byte would bring it back as -56.
  command.m_abyBytes[2] = 200;
  return command;
}

SAIActionEvent Action(uint8_t event) {
  SAIActionEvent action;
  action.m_nRuntimeId = 0x3000012;
  action.m_byEvent = event;
  action.m_byMelee = 1;
  // Set for both events, so the stop row can show that it is left out: there the value comes back
  // as -1, not 77.
  action.m_nTarget = 77;
  return action;
}

SSyncAIMonsterMoveStateMsg StillDelta() {
  SSyncAIMonsterMoveStateMsg state;
  state.m_nSender = 0x3000012;
  state.m_bDelta = 1;
  return state;
}

TEST(AIMessageBodiesTest, BodiesHaveTheirSizesAndReadBack) {
  SSyncAIMonsterMoveStateMsg full;
  full.m_nSender = 0x3000012;
  full.m_nTime = 900;
  full.m_vPosition[0] = 320.0f;
  full.m_fYaw = -1.5f;
  SSyncAIMonsterMoveStateMsg moved = StillDelta();
  moved.m_nTime = 125;
  moved.m_vPosition[2] = -12.5f;
  const struct {
    const char* what;
    AIBodyBytes body;
    size_t size;
    // The lambdas below capture nothing, so each converts to a plain function pointer that a row
    // can hold.
    bool (*read)(const AIBodyBytes&);
  } rows[] = {
      {"502, arguments of types 0, 1, 2", WriteAIScriptCmdBody(ThreeTypedArguments()), 18,
       [](const AIBodyBytes& b) {
         // 18 bytes are 4 of target, 1 of command and 1 of count, then a tag byte before each
         // value: 5 + 5 + 2.
         SSyncAIScriptCmdMsg m;
         return ReadAIScriptCmdBody(b.data(), uint32_t(b.size()), &m) && m.m_byCount == 3 &&
                m.m_anIntegers[0] == -9 && m.m_auRaw[1] == 0x3F800000u && m.m_abyBytes[2] == 200;
       }},
      {"503, a delta without movement", WriteMonsterMoveStateBody(StillDelta()), 7,
       [](const AIBodyBytes& b) {
         SSyncAIMonsterMoveStateMsg m;
         return ReadMonsterMoveStateBody(b.data(), uint32_t(b.size()), &m) && m.m_bDelta == 1 && m.m_nTime == 0 &&
                m.m_vPosition[0] == 0.0f && m.m_fYaw == 0.0f;
       }},
      {"503, a delta of time and z", WriteMonsterMoveStateBody(moved), 9,
       [](const AIBodyBytes& b) {
         // The 2 bytes above the still delta's 7 are z alone: the time of 125 costs nothing extra,
         // and x, which was not sent, reads 0.
         SSyncAIMonsterMoveStateMsg m;
         return ReadMonsterMoveStateBody(b.data(), uint32_t(b.size()), &m) && m.m_nTime == 125 &&
                m.m_vPosition[0] == 0.0f && std::fabs(m.m_vPosition[2] + 12.5f) <= MoveStateDelta::kPositionStep;
       }},
      {"503, full", WriteMonsterMoveStateBody(full), 25,
       [](const AIBodyBytes& b) {
         // A full state keeps whole floats, so exact comparison holds here, unlike z in the delta
         // above: 4 + 1 + 4 + 12 + 4 = 25 bytes.
         SSyncAIMonsterMoveStateMsg m;
         return ReadMonsterMoveStateBody(b.data(), uint32_t(b.size()), &m) && m.m_bDelta == 0 && m.m_nTime == 900 &&
                m.m_vPosition[0] == 320.0f && m.m_fYaw == -1.5f;
       }},
      {"504, action 2 without an AI value", WriteAIActionEventBody(Action(SAIActionEvent::kStop)), 6,
       [](const AIBodyBytes& b) {
         SAIActionEvent m;
         return ReadAIActionEventBody(b.data(), uint32_t(b.size()), &m) && m.m_byEvent == 2 && m.m_nTarget == -1;
       }},
      {"504, action 1 with its AI value", WriteAIActionEventBody(Action(SAIActionEvent::kStart)), 10,
       [](const AIBodyBytes& b) {
         SAIActionEvent m;
         return ReadAIActionEventBody(b.data(), uint32_t(b.size()), &m) && m.m_byEvent == 1 && m.m_nTarget == 77;
       }},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(row.body.size(), row.size) << row.what;
    EXPECT_TRUE(row.read(row.body)) << row.what;
  }
}

// A count is checked against the four arguments a command holds and
// against the bytes the body has left.
TEST(AIMessageBodiesTest, AScriptCommandNeverReadsMoreArgumentsThanItHoldsOrTheBodyHas) {
  const AIBodyBytes good = WriteAIScriptCmdBody(ThreeTypedArguments());
  AIBodyBytes five = good;
  // Byte 5 is the count, behind 4 bytes of target and 1 of command.
  five[5] = 5;
  AIBodyBytes four = good;
  // Four is a count the command can hold, but the body ends after three arguments, so only the
  // check on the bytes left can refuse it.
  four[5] = 4;
  const AIBodyBytes* refused[] = {&five, &four};
  for (const AIBodyBytes* body : refused) {
    SSyncAIScriptCmdMsg message;
    EXPECT_FALSE(ReadAIScriptCmdBody(body->data(), uint32_t(body->size()), &message)) << int((*body)[5]);
  }
  // Lengths 0 to 17, so the cut falls in the header, on a tag and inside a value in turn.
  for (size_t cut = 0; cut < good.size(); ++cut) {
    SSyncAIScriptCmdMsg message;
    EXPECT_FALSE(ReadAIScriptCmdBody(good.data(), uint32_t(cut), &message)) << cut;
  }
}

// Deltas come back within a step over their whole range; absent parts read
// as 0; an unknown form or a delta cut inside a component is refused.
TEST(AIMessageBodiesTest, MoveStateDeltasComeBackWithinAStep) {
  const float values[] = {-239.99f, -64.25f, -0.01f, 0.01f, 3.5f, 239.99f};
  for (float value : values) {
    SSyncAIMonsterMoveStateMsg sent = StillDelta();
    sent.m_nTime = 2047;
    sent.m_vPosition[1] = value;
    // Dividing by 40 keeps the yaw in its own range: 239.99 / 40 is about 6.0, below 2π at about
    // 6.28.
    sent.m_fYaw = value / 40.0f;
    const AIBodyBytes body = WriteMonsterMoveStateBody(sent);
    SSyncAIMonsterMoveStateMsg read;
    ASSERT_TRUE(ReadMonsterMoveStateBody(body.data(), uint32_t(body.size()), &read)) << value;
    EXPECT_EQ(read.m_nTime, 2047);
    EXPECT_NEAR(read.m_vPosition[1], value, MoveStateDelta::kPositionStep) << value;
    EXPECT_NEAR(read.m_fYaw, value / 40.0f, MoveStateDelta::kYawStep) << value;
    EXPECT_EQ(read.m_vPosition[0], 0.0f);
    EXPECT_EQ(read.m_vPosition[2], 0.0f);
  }
  SSyncAIMonsterMoveStateMsg sent = StillDelta();
  sent.m_vPosition[0] = 5.0f;
  AIBodyBytes body = WriteMonsterMoveStateBody(sent);
  ASSERT_EQ(body.size(), 9u);
  SSyncAIMonsterMoveStateMsg read;
  // 8 of the 9 bytes leave half of x's two.
  EXPECT_FALSE(ReadMonsterMoveStateBody(body.data(), 8, &read));
  // Byte 4 is the form, right behind the sender: 0 is full, 1 a delta. The unknown form is tried
  // short and at its whole length, so the refusal does not hang on the size.
  body[4] = 2;
  EXPECT_FALSE(ReadMonsterMoveStateBody(body.data(), 5, &read));
  EXPECT_FALSE(ReadMonsterMoveStateBody(body.data(), uint32_t(body.size()), &read));
}

// What a delta holds: 11 bits of time, positions within ±240, yaw within
// ±2π.
TEST(AIMessageBodiesTest, OnlyDifferencesInsideTheRangesFitADelta) {
  const float still[3] = {0.0f, 0.0f, 0.0f};
  const float near[3] = {239.9f, -239.9f, 0.0f};
  const float far[3] = {0.0f, 240.5f, 0.0f};
  // Each value sits just inside its limit: 2047 is 2^11 - 1, and 6.28 is a little under 2π, while
  // 2048 and 6.3 below are just outside.
  EXPECT_TRUE(MoveStateDelta::Fits(2047, near, 6.28f));
  EXPECT_FALSE(MoveStateDelta::Fits(2048, still, 0.0f));
  EXPECT_FALSE(MoveStateDelta::Fits(-1, still, 0.0f));
  EXPECT_FALSE(MoveStateDelta::Fits(100, far, 0.0f));
  EXPECT_FALSE(MoveStateDelta::Fits(100, still, 6.3f));
}

}  // namespace
