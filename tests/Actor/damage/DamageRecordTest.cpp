/*
 * These tests push SDamagePara records through a CSerializer laid over a CCacheBuffer and check
 * the bytes, then the rules for validity, sender ids and merging. Write and Read are the two
 * halves of the round trip: both call the same Serialize, and the direction comes from BeginWrite
 * or BeginRead. The formula constants are global and feed a default record, so the fixture resets
 * them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the bytes from the start of the storage, which works because a new ring starts writing
// there. The reference is not const because Serialize also fills a record when it reads.
Bytes Write(SDamagePara& record) {
  uint8_t storage[128];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  record.Serialize(out);
  out.EndWrite(false);
  return Bytes(storage, storage + ring.GetCount());
}

// False when the serializer failed.
bool Read(const Bytes& bytes, SDamagePara* record) {
  // The ring holds just the given bytes, so a reader that wants more than was sent runs dry and
  // reports failure. The input must fit in these 128 bytes.
  uint8_t storage[128];
  CCacheBuffer ring(sizeof storage, storage);
  ring.Write(bytes.data(), uint32_t(bytes.size()));
  CSerializer in;
  in.BeginRead(&ring, false);
  record->Serialize(in);
  return !in.IsFailed();
}

class DamageRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { g_FormulaConstants = SFormulaConstants(); }
  void TearDown() override { g_FormulaConstants = SFormulaConstants(); }
};

TEST_F(DamageRecordTest, AFreshRecordStreamsToItsFortyFiveBytes) {
  // The attacker level in the expected bytes comes from this constant, not from a field set here:
  // 0x64 arrives as 64 00 00 00.
  g_FormulaConstants.i_PVP_AttackerRank = 0x64;
  SDamagePara record;
  // Numbers travel low byte first, so the float 1.0, 0x3F800000, ends the record as 00 00 80 3F.
  // The groups add up to 45 bytes: 1 + 4 + 4 + 3 + 12 + 12 + 4 + 1 + 4.
  const Bytes expected = {
      0x00,                    // tag
      0x00, 0x00, 0x00, 0x00,  // amount 0.0
      0x00, 0x80, 0x00, 0x00,  // flags 0x8000
      0x00, 0x01, 0x00,        // hit part, param, source kind
      0xFF, 0xFF, 0xFF, 0xFF,  // attacker -1
      0xFF, 0xFF, 0xFF, 0xFF,  // owner -1
      0xFF, 0xFF, 0xFF, 0xFF,  // weapon -1
      0x00, 0x00, 0x00, 0x00,  // hit point x
      0x00, 0x00, 0x00, 0x00,  // hit point y
      0x00, 0x00, 0x00, 0x00,  // hit point z
      0x64, 0x00, 0x00, 0x00,  // attacker level
      0x00,                    // damage class
      0x00, 0x00, 0x80, 0x3F,  // hit-reaction scale 1.0
  };
  ASSERT_EQ(expected.size(), SDamagePara::kStreamSize);
  EXPECT_EQ(Write(record), expected);
}

TEST_F(DamageRecordTest, TheExtraFieldsTravelOnlyWithTheirFlag) {
  SDamagePara record;
  record.m_fDamage = 42.5f;
  // The blast flag stays set in both halves of the test, so the extra-fields flag alone accounts
  // for the difference in size.
  record.m_dwFlags = SDamagePara::kFlagExtraFields | SDamagePara::kFlagBlast;
  record.m_nHitPart = 3;
  record.m_nSourceKind = 7;
  record.m_AttackerCRID = 0x1000011;
  record.m_OwnerCRID = 0x3000002;
  record.m_nWeaponID = 10220;
  // Like 42.5 and 0.5, this value is exact in binary, so the comparison after the round trip needs
  // no tolerance.
  record.m_vHitPos[1] = -3.25f;
  record.m_nDamageClass = 2;
  record.m_nExtraID = 99;
  record.m_bPierceArmor = 1;
  record.m_fBeHitScale = 0.5f;
  const Bytes bytes = Write(record);
  ASSERT_EQ(bytes.size(), SDamagePara::kStreamSizeExtra);
  SDamagePara back;
  ASSERT_TRUE(Read(bytes, &back));
  // Writing the copy again compares the streamed fields in one step. A field that Serialize
  // skipped in both directions would escape this, hence the direct checks that follow.
  EXPECT_EQ(Write(back), bytes);
  EXPECT_EQ(back.m_nExtraID, 99);
  EXPECT_EQ(back.m_bPierceArmor, 1);
  EXPECT_EQ(back.m_vHitPos[1], -3.25f);

  // The same record without the flag: the reader keeps its reset values.
  record.m_dwFlags = SDamagePara::kFlagBlast;
  const Bytes plain = Write(record);
  ASSERT_EQ(plain.size(), SDamagePara::kStreamSize);
  SDamagePara other;
  // Seeded with values unlike the defaults, so the checks for -1 and 0 prove that reading resets
  // the fields instead of leaving them as they were.
  other.m_nExtraID = 5;
  other.m_bPierceArmor = 1;
  ASSERT_TRUE(Read(plain, &other));
  EXPECT_EQ(other.m_nExtraID, -1);
  EXPECT_EQ(other.m_bPierceArmor, 0);
  EXPECT_EQ(other.m_nWeaponID, 10220);
}

TEST_F(DamageRecordTest, ACutStreamFailsAndLeavesTheRecordReset) {
  SDamagePara record;
  record.m_fDamage = 10.0f;
  record.m_dwFlags = SDamagePara::kFlagExtraFields;
  Bytes bytes = Write(record);
  // One missing byte at the very end is enough. The amount of 10.0 did arrive whole, yet the
  // reader must not keep it: a failed read leaves neither the sent value nor the old 77.0.
  bytes.pop_back();
  SDamagePara back;
  back.m_fDamage = 77.0f;
  EXPECT_FALSE(Read(bytes, &back));
  EXPECT_EQ(back.m_fDamage, 0.0f);
  EXPECT_EQ(back.m_dwFlags, uint32_t(SDamagePara::kFlagNotHere));
}

TEST_F(DamageRecordTest, IsValidRefusesWhatAPeerMustNotSend) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A refused row spoils one field and keeps the others in range, so a failure points at one rule.
  // Not-a-number needs its own row because ordered comparisons with it are false, and a plain
  // "greater than the maximum" test would let it pass.
  const struct {
    const char* name;
    float amount;
    int hitPart;
    float scale;
    float y;
    bool valid;
  } rows[] = {
      {"a hit", 30.0f, 1, 1.0f, 0.0f, true},
      {"a heal", -50.0f, 0, 0.0f, 0.0f, true},
      {"the largest amount", SDamagePara::kMaxAmount, 3, 100.0f, 0.0f, true},
      {"too much", SDamagePara::kMaxAmount * 2.0f, 0, 1.0f, 0.0f, false},
      {"not a number", nan, 0, 1.0f, 0.0f, false},
      {"infinite", -inf, 0, 1.0f, 0.0f, false},
      {"hit part 4", 1.0f, 4, 1.0f, 0.0f, false},
      {"hit part -1", 1.0f, -1, 1.0f, 0.0f, false},
      {"a reaction beyond its bound", 1.0f, 0, 1000.0f, 0.0f, false},
      {"a negative reaction", 1.0f, 0, -1.0f, 0.0f, false},
      {"a hit point at infinity", 1.0f, 0, 1.0f, inf, false},
  };
  for (const auto& row : rows) {
    SDamagePara record;
    record.m_fDamage = row.amount;
    record.m_nHitPart = row.hitPart;
    record.m_fBeHitScale = row.scale;
    record.m_vHitPos[1] = row.y;
    EXPECT_EQ(record.IsValid(), row.valid) << row.name;
  }
}

TEST_F(DamageRecordTest, IdsMustLieInTheSendersSeatOrTheHostsArea) {
  const int32_t seat2 = int32_t(kCRIDSeatBase + 2 * kCRIDSeatStride);
  // An id of -1 names nobody and passes. Seat 2 owns 50 ids, so offset 49 is accepted and 50
  // refused, and the host's 256 ids end before offset 256. Both ids must pass: in the row for seat
  // -1 the attacker is a host id, but the owner belongs to a seat.
  const struct {
    int32_t attacker, owner;
    int seat;
    bool accepted;
  } rows[] = {
      {-1, -1, 2, true},
      {int32_t(kCRIDHostBase) + 5, -1, 2, true},
      {seat2, seat2 + 49, 2, true},
      {seat2 + 50, -1, 2, false},
      {seat2, -1, 3, false},
      {int32_t(kCRIDHostBase) + 1, seat2, -1, false},
      {int32_t(kCRIDHostBase) + 256, -1, 2, false},
      {7, -1, 2, false},
  };
  for (const auto& row : rows) {
    SDamagePara record;
    record.m_AttackerCRID = row.attacker;
    record.m_OwnerCRID = row.owner;
    EXPECT_EQ(record.AreIdsFromSeat(row.seat), row.accepted) << row.attacker << " " << row.owner << " " << row.seat;
  }
}

TEST_F(DamageRecordTest, MergingTakesTheHitOfTheSameAttackerAndOwnerOnly) {
  SDamagePara first;
  first.m_fDamage = 30.0f;
  first.m_dwFlags = 0x1;
  first.m_AttackerCRID = first.m_OwnerCRID = 0x1000020;
  first.m_nHitPart = SDamagePara::kHitArm;
  // Copied so that attacker and owner match, which Merge requires before it takes anything.
  SDamagePara second = first;
  second.m_fDamage = 20.0f;
  second.m_dwFlags = 0x100;
  second.m_nHitPart = SDamagePara::kHitHead;
  second.m_nWeaponID = 33;
  second.m_vHitPos[0] = 4.0f;
  // Amounts add up, 30 + 20 = 50, and flags are joined, 0x1 | 0x100 = 0x101. The head outranks the
  // arm as the hit part.
  first.Merge(second);
  EXPECT_EQ(first.m_fDamage, 50.0f);
  EXPECT_EQ(first.m_dwFlags, 0x101u);
  EXPECT_EQ(first.m_nHitPart, SDamagePara::kHitHead);
  EXPECT_EQ(first.m_nWeaponID, 33);
  EXPECT_EQ(first.m_vHitPos[0], 4.0f);
  // A leg hit does not replace the head; another owner changes nothing.
  SDamagePara leg = second;
  leg.m_nHitPart = SDamagePara::kHitLeg;
  first.Merge(leg);
  EXPECT_EQ(first.m_nHitPart, SDamagePara::kHitHead);
  SDamagePara stranger = second;
  stranger.m_OwnerCRID = 5;
  first.Merge(stranger);
  // The leg hit still added its 20 to the 50, although it did not change the hit part. The
  // stranger's 20 is absent.
  EXPECT_EQ(first.m_fDamage, 70.0f);
}

}  // namespace
