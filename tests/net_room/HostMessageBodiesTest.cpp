// The bodies of the host broadcasts (101 to 117) and of the requests between
// players and the host (201 to 208, 301 to 305), as peers see them: each
// written, its size checked against the one all devices agree on, and read
// back into a fresh record.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/messages/SRequireHostVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerBeAimed.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostAddPlayerAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostNoUseInteractMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostSelectVIPPlayerMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "ai/rules/CDMCompetitionRules.h"
#include "ai/rules/CompetitionMessages.h"

namespace host_bodies {

using Bytes = std::vector<uint8_t>;

// The result is unsigned, so one less than the size of an empty body wraps to 4294967295. A caller
// that passes a length one short must first know that the body has at least one byte.
uint32_t Size(const Bytes& body) { return static_cast<uint32_t>(body.size()); }

// A rules body read into fresh rules writes back to the same bytes.
Bytes RulesRoundTrip(uint16_t id, const Bytes& golden) {
  CDMCompetitionRules rules;
  // A refused body comes back as no bytes at all. Each golden body has at least one byte, so the
  // caller's comparison then fails instead of passing by accident.
  if (ApplyHostRulesBody(&rules, id, golden.data(), Size(golden)) != 1) return {};
  return WriteHostRulesBody(id, rules);
}

// The first byte is the state and decides the length: in state 3 the three timed messages end in a
// four-byte float, in state 2 they stop before it. Both forms are tried for each of them.
TEST(HostMessageBodiesTest, RulesBodiesCarryTheTimeOnlyWhilePlaying) {
  struct SCase {
    uint16_t id;
    Bytes golden;
  };
  // Integers are little-endian, and 00 00 00 40 is the float 2.0. The longest body has 17 bytes:
  // state 3, a 1, the count 2, then net id 4 with 3 kills and net id 9 with 1 kill at five bytes
  // each, then the time.
  const SCase cases[] = {
      // 103 CountDown: state, red 5, blue 7, round 1.
      {kMsgHostTDMRules, {2, 5, 0, 0, 0, 7, 0, 0, 0, 1}},
      // 103 Playing: the same and 2.0 seconds.
      {kMsgHostTDMRules, {3, 5, 0, 0, 0, 7, 0, 0, 0, 1, 0x00, 0x00, 0x00, 0x40}},
      // 109 with no kills yet: a zero count.
      {kMsgHostDMRules, {2, 1, 0}},
      {kMsgHostDMRules, {3, 1, 0, 0x00, 0x00, 0x00, 0x40}},
      // 109 with two players' kills.
      {kMsgHostDMRules, {3, 1, 2, 4, 0, 0, 0, 3, 9, 0, 0, 0, 1, 0x00, 0x00, 0x00, 0x40}},
      {kMsgHostTKRules, {2, 1}},
      {kMsgHostTKRules, {3, 1, 0x00, 0x00, 0x00, 0x40}},
      {kMsgHostRoundResult, {2}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " of " << c.golden.size() << " bytes");
    EXPECT_EQ(RulesRoundTrip(c.id, c.golden), c.golden);
    // One byte short or one too many is refused.
    CDMCompetitionRules rules;
    // For the one-byte round result this is the empty body, which must be refused as well.
    EXPECT_EQ(ApplyHostRulesBody(&rules, c.id, c.golden.data(), Size(c.golden) - 1), 0);
    Bytes longer = c.golden;
    longer.push_back(0);
    EXPECT_EQ(ApplyHostRulesBody(&rules, c.id, longer.data(), Size(longer)), 0);
  }
  // Without the time the body is 1 + 4 + 4 + 1 bytes.
  EXPECT_EQ(RulesRoundTrip(kMsgHostTDMRules, {2, 5, 0, 0, 0, 7, 0, 0, 0, 1}).size(), 10u);
  // A count of kills above the entries present is refused, not made up.
  CDMCompetitionRules rules;
  // The count says 3, but after the one entry (net id 4, 3 kills) only the four bytes of the time
  // are left, too few for another five-byte entry.
  const Bytes cut = {3, 1, 3, 4, 0, 0, 0, 3, 0x00, 0x00, 0x00, 0x40};
  EXPECT_EQ(ApplyHostRulesBody(&rules, kMsgHostDMRules, cut.data(), Size(cut)), 0);
}

TEST(HostMessageBodiesTest, RecordsWriteTheirAgreedSizesAndReadBack) {
  SSyncHostAddPlayerAffirmMsg affirm;
  SSyncHostSelectVIPPlayerMsg vip;
  vip.m_nVIPId = 7;
  SSyncHostNoUseInteractMsg release;
  release.m_nPointId = 3;
  release.m_nUserId = 8;
  SRequirePlayerShowKillSignMsg sign;
  sign.m_nPlayerId = 4;
  sign.m_nSign1 = 1001;
  sign.m_nSign2 = 1002;
  sign.m_nWeaponId = 55;
  sign.m_bNoWeapon = 1;
  SRequirePlayerBeAimed aimed;
  aimed.m_nAimerId = 6;
  SRequirePlayerVIPInfoMsg vipInfo;
  vipInfo.m_nVIPId = 9;
  SRequireHostVIPInfoMsg vipAsk;
  vipAsk.m_nRequesterId = 5;
  vipAsk.m_bNeedBlue = 1;
  struct SCase {
    // Points at the locals above, which have to outlive the table.
    SSyncMsgBase* record;
    uint16_t id;
    size_t size;
  };
  const SCase cases[] = {
      {&affirm, 101, 0}, {&vip, 112, 4},     {&release, 115, 8},  {&sign, 204, 20},
      {&aimed, 205, 4},  {&vipInfo, 207, 4}, {&vipAsk, 304, 12},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Nothing in this test sets the id, so each record must bring its own from construction.
    EXPECT_EQ(c.record->m_uMsgId, c.id);
    Bytes body;
    ASSERT_TRUE(WriteSyncMsgBody(*c.record, &body));
    EXPECT_EQ(body.size(), c.size);
    // The record is read back into itself, so equal bytes afterwards show that reading changed
    // nothing. That values really come out of the body is shown with a fresh record below.
    EXPECT_TRUE(ReadSyncMsgBody(*c.record, body.data(), Size(body)));
    Bytes again;
    ASSERT_TRUE(WriteSyncMsgBody(*c.record, &again));
    EXPECT_EQ(again, body);
    // The affirm message (101) has no body, and one byte less than nothing would wrap to a huge
    // length.
    if (!body.empty()) {
      EXPECT_FALSE(ReadSyncMsgBody(*c.record, body.data(), Size(body) - 1));
    }
    body.push_back(0);
    EXPECT_FALSE(ReadSyncMsgBody(*c.record, body.data(), Size(body)));
  }
  SRequireHostVIPInfoMsg read;
  const Bytes asked = WriteSyncMsgBody(vipAsk);
  ASSERT_TRUE(ReadSyncMsgBody(read, asked.data(), Size(asked)));
  EXPECT_EQ(read.m_nRequesterId, 5);
  EXPECT_EQ(read.m_bNeedRed, 0);
  EXPECT_EQ(read.m_bNeedBlue, 1);
  // A flag other than 0 or 1 is refused.
  const Bytes badFlag = {5, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
  // The length is the right 12 bytes, so the 2 in the second four-byte value is the only ground
  // for refusal.
  EXPECT_FALSE(ReadSyncMsgBody(read, badFlag.data(), Size(badFlag)));
}

TEST(HostMessageBodiesTest, CodecBodiesOfRequestsAndAnswersHaveTheirAgreedSizes) {
  SDamagePara hit;
  hit.m_fDamage = 12.5f;
  hit.m_nHitPart = SDamagePara::kHitHead;
  const Bytes damage = WriteDamageRequestBody(hit, nullptr);
  SDamagePara hitRead;
  // The braces make a temporary copy: EXPECT_EQ takes its arguments by reference, which could
  // otherwise demand a definition of the constant outside its class.
  EXPECT_EQ(damage.size(), size_t{SDamagePara::kStreamSize});
  ASSERT_TRUE(ReadPlayerDamageRequest(damage.data(), Size(damage), &hitRead));
  EXPECT_FLOAT_EQ(hitRead.m_fDamage, 12.5f);
  EXPECT_EQ(hitRead.m_nHitPart, SDamagePara::kHitHead);

  // 203, 301 (and 106): a drop item's id.
  const Bytes item = WriteDropItemIdBody(77);
  // Starts at a value the body does not hold, so a reader that reports success without storing
  // anything is caught.
  int32_t itemRead = -1;
  EXPECT_EQ(item.size(), 4u);
  EXPECT_TRUE(ReadDropItemIdBody(item.data(), Size(item), &itemRead));
  EXPECT_EQ(itemRead, 77);

  // 206 and 303: a revive point or the requester's id.
  const Bytes point = WriteRevivePointBody(3);
  int32_t pointRead = -1;
  EXPECT_EQ(point.size(), 4u);
  EXPECT_TRUE(ReadRevivePointAnswer(point.data(), Size(point), &pointRead));
  EXPECT_EQ(pointRead, 3);

  // 208 and 305 (and 114): two values.
  const Bytes interact = WriteInteractBody(11, 1);
  int32_t first = -1;
  int32_t second = -1;
  EXPECT_EQ(interact.size(), 8u);
  EXPECT_TRUE(ReadInteractBody(interact.data(), Size(interact), &first, &second));
  EXPECT_EQ(first, 11);
  EXPECT_EQ(second, 1);
}

TEST(HostMessageBodiesTest, RankingReadsNoMoreEntriesThanTheBodyHolds) {
  SSyncHostPlayersTopMsg top;
  // Given out of order on purpose: the body must list 4, 6, 9 whatever the order of insertion, in
  // 1 + 3 * 5 = 16 bytes.
  top.m_Places = {{9, 1}, {4, 3}, {6, 2}};
  const Bytes body = WriteSyncMsgBody(top);
  // Ascending net ids after the count.
  EXPECT_EQ(body, (Bytes{3, 4, 0, 0, 0, 3, 6, 0, 0, 0, 2, 9, 0, 0, 0, 1}));
  SSyncHostPlayersTopMsg read;
  ASSERT_TRUE(ReadSyncMsgBody(read, body.data(), Size(body)));
  EXPECT_EQ(read.m_Places, top.m_Places);

  SSyncHostPlayersTopMsg empty;
  // An empty ranking still sends its zero count; a body without even that byte is refused below.
  EXPECT_EQ(WriteSyncMsgBody(empty), Bytes{0});

  struct SCase {
    const char* what;
    Bytes body;
    bool taken;
    size_t entries;
  };
  // A count of 255 would need 1 + 255 * 5 = 1276 bytes and gets 6. The repeated net id has the
  // right length for two entries, 11 bytes, and is refused for the second 4 alone.
  const SCase cases[] = {
      {"a count of 255 with one entry", {255, 4, 0, 0, 0, 1}, false, 0},
      {"an entry cut short", {2, 4, 0, 0, 0, 1, 6, 0}, false, 0},
      {"a repeated net id", {2, 4, 0, 0, 0, 1, 4, 0, 0, 0, 2}, false, 0},
      {"two whole entries", {2, 4, 0, 0, 0, 1, 6, 0, 0, 0, 2}, true, 2},
      {"an empty body", {}, false, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    SSyncHostPlayersTopMsg got;
    EXPECT_EQ(ReadSyncMsgBody(got, c.body.data(), Size(c.body)), c.taken);
    // After a refusal the record's contents are left open; only the return value counts.
    if (c.taken) {
      EXPECT_EQ(got.m_Places.size(), c.entries);
    }
  }
}

}  // namespace host_bodies
