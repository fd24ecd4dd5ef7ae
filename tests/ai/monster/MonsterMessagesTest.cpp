// The monster's message bodies read back, refused when malformed, and the
// mirror's queue of move states.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "ai/monster/CAIMonsterMoveStateSyncManager.h"
#include "ai/monster/MonsterMessages.h"

namespace {

// Covers the monster messages at two levels: bodies written to bytes and read back, and the queue
// in which a mirror keeps received move states. State builds the states for both, from sender 9
// unless told otherwise, the sender the queue is set up for. The readers must refuse a malformed
// body without touching the output; the queue turns each delta into a full state on arrival, so
// its order of arrival matters.
SSyncAIMonsterMoveStateMsg State(int32_t time, float x, float yaw, bool delta = false, int32_t sender = 9) {
  SSyncAIMonsterMoveStateMsg state;
  state.m_nSender = sender;
  state.m_nTime = time;
  state.m_vPosition[0] = x;
  state.m_fYaw = yaw;
  state.m_bDelta = delta ? 1 : 0;
  return state;
}

TEST(MonsterMessagesTest, MalformedBodiesAreRefused) {
  const std::vector<uint8_t> good = WriteMonsterMoveStateBody(State(250, 64.0f, 1.0f));
  ASSERT_EQ(good.size(), SSyncAIMonsterMoveStateMsg::kStreamSize);
  SSyncAIMonsterMoveStateMsg state = State(1, 2.0f, 3.0f);
  const SSyncAIMonsterMoveStateMsg before = state;
  struct SCase {
    const char* name;
    std::vector<uint8_t> body;
  };
  std::vector<uint8_t> nan = good;
  const float bad = std::numeric_limits<float>::quiet_NaN();
  // After the id, the form byte and the time: x.
  std::memcpy(nan.data() + 9, &bad, 4);
  std::vector<uint8_t> flag = good;
  // Byte 4 follows the four-byte id and gives the form, 0 for full and 1 for delta.
  flag[4] = 2;
  const SCase cases[] = {
      {"short", std::vector<uint8_t>(good.begin(), good.end() - 1)},
      {"long", [&] {
         std::vector<uint8_t> longer = good;
         longer.push_back(0);
         return longer;
       }()},
      {"not a number", nan},
      {"form 2", flag},
  };
  for (const SCase& c : cases) {
    EXPECT_FALSE(ReadMonsterMoveStateBody(c.body.data(), static_cast<uint32_t>(c.body.size()), &state)) << c.name;
    EXPECT_EQ(state.m_nTime, before.m_nTime) << c.name;
  }
  ASSERT_TRUE(ReadMonsterMoveStateBody(good.data(), static_cast<uint32_t>(good.size()), &state));
  EXPECT_EQ(state.m_nTime, 250);
  EXPECT_FLOAT_EQ(state.m_vPosition[0], 64.0f);

  SSyncAIDamageAffirmMsg affirm;
  affirm.m_fHP = -1.0f;
  // The writer does not check hit points, so the refusal must come from the reader.
  const std::vector<uint8_t> negative = WriteMonsterDamageAffirmBody(affirm);
  EXPECT_FALSE(ReadMonsterDamageAffirmBody(negative.data(), static_cast<uint32_t>(negative.size()), &affirm));

  SDamagePara record;
  record.m_nHitPart = 7;
  const std::vector<uint8_t> part = WriteMonsterKilledBody(record, 4);
  int32_t id = -1;
  EXPECT_FALSE(ReadMonsterKilledBody(part.data(), static_cast<uint32_t>(part.size()), &record, &id));
  // The body carries id 4, but the bad hit part keeps it from reaching the output.
  EXPECT_EQ(id, -1);
}

TEST(MonsterMessagesTest, TheQueueAddsDeltasOntoTheLastStateAndKeepsItsLimit) {
  CAIMonsterMoveStateSyncManager queue;
  queue.Init(9);
  queue.Add(State(10, 1.0f, 0.5f, true));
  EXPECT_EQ(queue.GetCount(), 0u) << "a delta with nothing to add onto";
  queue.Add(State(100, 10.0f, 0.5f));
  // Time, position and yaw are all added to the state before: 100 + 50, 10 + 2 and 0.5 - 0.25.
  queue.Add(State(50, 2.0f, -0.25f, true));
  queue.Add(State(500, 0.0f, 0.0f, false, 8));
  ASSERT_EQ(queue.GetCount(), 2u) << "another sender's state is not queued";
  const SSyncAIMonsterMoveStateMsg* next = queue.FindAfter(100);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->m_nTime, 150);
  EXPECT_FLOAT_EQ(next->m_vPosition[0], 12.0f);
  EXPECT_FLOAT_EQ(next->m_fYaw, 0.25f);
  // The search is for strictly later times, so the newest state does not find itself.
  EXPECT_EQ(queue.FindAfter(150), nullptr);
  for (int i = 0; i < 30; ++i) queue.Add(State(1000 + i, 0.0f, 0.0f));
  EXPECT_EQ(queue.GetCount(), CAIMonsterMoveStateSyncManager::kCapacity);
  // 32 states went in and 24 fit: 100, 150 and 1000 to 1005 were dropped.
  EXPECT_EQ(queue.FindAfter(0)->m_nTime, 1006) << "the oldest went";
}

}  // namespace
