/*
 * Tests the messages that carry a hit from one device to another. The fixture plays both ends:
 * Body lets the send functions write into the room double and takes the bytes, and the tests hand
 * these to the receive functions under the net id of a sender. An accepted hit goes to the damage
 * queue and takes effect only when ApplyAll runs, so refusals are checked by the queue staying
 * empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/support/LivingTestObjects.h"

namespace {

// The local player and a monster whose brain runs here, seats 0 (this
// device) and 2 (the sender, net id 7).
class DamageMessagesTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    m_room.m_nLocalSeat = 0;
    // Net id 7 must have a seat, because a received record is checked against the seat of its
    // sender.
    m_room.m_Seats[7] = 2;
    m_local = Make(GAMEOBJ_TYPE_PLAYER);
    m_battle.m_pLocalPlayer = m_local;
    m_monster = Make(GAMEOBJ_TYPE_MONSTER);
    m_monster->SetAI(new CRecordingBrain(&m_calls));
  }

  // The body of a 201 (victim -1) or 505 as the sender would send it.
  std::vector<uint8_t> Body(const SDamagePara& record, int32_t victim = -1) {
    // Earlier messages are dropped so that the body returned belongs to this call. If nothing was
    // sent the result is empty.
    m_room.m_Messages.clear();
    if (victim == -1) {
      SendPlayerDamageRequest(record, 0);
    } else {
      SendAIDamageRequest(record, victim, 0);
    }
    return m_room.m_Messages.empty() ? std::vector<uint8_t>() : m_room.m_Messages.back().body;
  }

  SDamagePara FromSeat2(float amount) {
    SDamagePara record = Hit(amount);
    // The ids lie in the id range of seat 2, so they fit the sender with net id 7. The two flags
    // are the routing a sender sets, and the receiver has to clear them.
    record.m_AttackerCRID = int32_t(kCRIDSeatBase + 2 * kCRIDSeatStride + 3);
    record.m_OwnerCRID = record.m_AttackerCRID;
    record.m_dwFlags = SDamagePara::kFlagNotHere | SDamagePara::kFlagForward;
    return record;
  }

  CTestLiving* m_local = nullptr;
  CTestLiving* m_monster = nullptr;
};

TEST_F(DamageMessagesTest, AReceivedHitLosesItsRoutingAndIsAppliedNextFrame) {
  std::vector<uint8_t> body = Body(FromSeat2(40.0f));
  ASSERT_EQ(body.size(), SDamagePara::kStreamSize);
  EXPECT_EQ(OnRequirePlayerDamage(7, body.data(), uint32_t(body.size())), 1);
  ASSERT_EQ(m_queue->GetPending().size(), 1u);
  // With the flags left in, the queue would take the hit for one meant for another device and
  // would forward it or only react to it.
  EXPECT_EQ(m_queue->GetPending()[0].record.m_dwFlags, 0u);
  m_queue->ApplyAll();
  // The local player applies its hits in its own damage handling.
  EXPECT_EQ(m_local->m_nReactions, 1);

  body = Body(FromSeat2(25.0f), int32_t(m_monster->GetCRID()));
  // The message for a monster is four bytes longer, as it also names the victim; the one for a
  // player needs no victim.
  ASSERT_EQ(body.size(), SDamagePara::kStreamSize + 4);
  EXPECT_EQ(OnRequireAIDamage(7, body.data(), uint32_t(body.size())), 1);
  m_queue->ApplyAll();
  EXPECT_EQ(m_monster->GetHP(), 75.0f);
}

TEST_F(DamageMessagesTest, MalformedOrForeignBodiesAreRefused) {
  const std::vector<uint8_t> good = Body(FromSeat2(10.0f));
  SDamagePara nan = FromSeat2(std::numeric_limits<float>::quiet_NaN());
  SDamagePara badPart = FromSeat2(10.0f);
  badPart.m_nHitPart = 200;
  SDamagePara foreign = FromSeat2(10.0f);
  // Only the owner moves to seat 5 while the attacker stays in seat 2, so this row tests the
  // owner's check by itself.
  foreign.m_OwnerCRID = int32_t(kCRIDSeatBase + 5 * kCRIDSeatStride);
  // The length must match exactly: one byte more is refused just like one byte less.
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  const struct {
    const char* name;
    std::vector<uint8_t> body;
    int32_t sender;
  } rows[] = {
      {"cut short", std::vector<uint8_t>(good.begin(), good.end() - 1), 7},
      {"empty", {}, 7},
      {"a byte too many", longer, 7},
      {"an amount that is no number", Body(nan), 7},
      {"hit part 200", Body(badPart), 7},
      {"an owner of another seat", Body(foreign), 7},
      {"an unknown sender", good, 99},
  };
  for (const auto& row : rows) {
    // Starts at -1 so that 0 can only come from the call. Quietly returns the log, in which each
    // refusal must leave a line.
    int applied = -1;
    const std::string log =
        Quietly([&] { applied = OnRequirePlayerDamage(row.sender, row.body.data(), uint32_t(row.body.size())); });
    EXPECT_EQ(applied, 0) << row.name;
    EXPECT_NE(log.find("refused"), std::string::npos) << row.name << ": " << log;
  }
  EXPECT_TRUE(m_queue->GetPending().empty());
  Quietly([&] { EXPECT_EQ(OnRequirePlayerDamage(7, nullptr, 45), 0); });
}

TEST_F(DamageMessagesTest, OnlyTheDeviceThatRunsTheBrainTakesAnAIHit) {
  CTestLiving* theirs = Make(GAMEOBJ_TYPE_MONSTER);
  theirs->SetAI(new CRecordingBrain(&m_calls, true));
  const std::vector<uint8_t> body = Body(FromSeat2(10.0f), int32_t(theirs->GetCRID()));
  EXPECT_EQ(OnRequireAIDamage(7, body.data(), uint32_t(body.size())), 0);
  // The id belongs to no object made here, so the lookup finds no victim. The hit is dropped
  // without entering the queue.
  const std::vector<uint8_t> nobody = Body(FromSeat2(10.0f), int32_t(kCRIDHostBase + 200));
  EXPECT_EQ(OnRequireAIDamage(7, nobody.data(), uint32_t(nobody.size())), 0);
  EXPECT_TRUE(m_queue->GetPending().empty());
}

}  // namespace
