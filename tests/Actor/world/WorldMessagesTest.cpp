/*
 * Feeds hand-made message bodies to the receivers for bombs and blasts and checks which ones they
 * take. What counts is who sent the message, whose ids it names, its length and the numbers in it;
 * a refused message returns 0. The bodies come from WriteCreateBombBody and WriteBlastBody, and
 * the last test holds SendBlast to the same blast layout, so what one side sends the other can
 * read.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/src/world/SBombObjInit.h"
#include "Actor/src/world/WorldMessages.h"
#include "Actor/support/WorldTestBed.h"

namespace {

constexpr int32_t kSender = 7;
constexpr int32_t kHost = 1;
constexpr int kSeat = 3;
constexpr int32_t kGrenade = 40004;
// A seat's ids start at its number times the stride. For a bomb, offset 4 from this base is taken,
// while offset 50 is already refused.
const int32_t kSeatBase = int32_t(kCRIDSeatBase + kSeat * kCRIDSeatStride);

// Messages from peers: a player of net id 7 in seat 3, the host of net id 1.
class WorldMessagesTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle();
    m_room.m_Seats[kSender] = kSeat;
    m_room.m_nHostNetId = kHost;
    m_sender = Make(GAMEOBJ_TYPE_NET_PLAYER);
    m_battle.m_PlayersByNetId[kSender] = m_sender;
    LoadDummyRows({SDummyRow{5}});
    LoadItemRows({{kGrenade, 0, 5}});
    m_dynamics = std::make_unique<CDynamicObjManager>();
  }
  void ReleaseWorld() override {
    WorldTest::ReleaseWorld();
    Quietly([&] { m_dynamics.reset(); });
  }

  // A bomb the receiver accepts. Each refused case changes one thing about it or its sender, so
  // the refusal has one cause.
  SBombObjInit Bomb() const {
    SBombObjInit init;
    init.m_nItemID = kGrenade;
    init.m_nDummyID = 5;
    init.m_vPos[1] = 40.0f;
    init.m_fSpeed = 2.0f;
    init.m_fLifeTime = 3.0f;
    init.m_nThrowerID = int32_t(m_sender->GetCRID());
    init.m_nEquipID = kGrenade;
    return init;
  }
  // Keeps the log text in m_log so that a test can look for the word of a refusal.
  int Receive(int (*receive)(int32_t, const uint8_t*, uint32_t), int32_t sender, const std::vector<uint8_t>& body) {
    int result = 0;
    m_log = Quietly([&] { result = receive(sender, body.data(), uint32_t(body.size())); });
    return result;
  }

  CTestLiving* m_sender = nullptr;
  std::unique_ptr<CDynamicObjManager> m_dynamics;
  std::string m_log;
};

TEST_F(WorldMessagesTest, ABombIsMadeOnlyWithAnIdOfTheSendersSeatAndItsPlayerAsThrower) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct SCase {
    const char* name;
    // A std::function, as the case with nan captures a value and could not turn into a plain
    // function pointer.
    std::function<void(int32_t*, SBombObjInit*)> change;
    int32_t sender;
  };
  const SCase refused[] = {
      {"an id of another seat", [](int32_t* id, SBombObjInit*) { *id = int32_t(kCRIDSeatBase); }, kSender},
      {"an id of the host's area", [](int32_t* id, SBombObjInit*) { *id = int32_t(kCRIDHostBase + 20); }, kSender},
      {"past the seat's fifty", [](int32_t* id, SBombObjInit*) { *id = kSeatBase + 50; }, kSender},
      {"another thrower", [](int32_t*, SBombObjInit* init) { init->m_nThrowerID = -1; }, kSender},
      {"an unknown sender", [](int32_t*, SBombObjInit*) {}, 99},
      {"a position not a number", [nan](int32_t*, SBombObjInit* init) { init->m_vPos[0] = nan; }, kSender},
      {"a negative speed", [](int32_t*, SBombObjInit* init) { init->m_fSpeed = -1.0f; }, kSender},
      {"an endless fuse", [](int32_t*, SBombObjInit* init) { init->m_fLifeTime = INFINITY; }, kSender},
      {"a negative fuse", [](int32_t*, SBombObjInit* init) { init->m_fLifeTime = -2000.0f; }, kSender},
      {"a negative attacker level", [](int32_t*, SBombObjInit* init) { init->m_nAttackerLevel = -5; }, kSender},
  };
  for (const SCase& c : refused) {
    int32_t id = kSeatBase + 4;
    SBombObjInit init = Bomb();
    c.change(&id, &init);
    EXPECT_EQ(Receive(OnSyncCreateBomb, c.sender, WriteCreateBombBody(id, init)), 0) << c.name;
    EXPECT_NE(m_log.find("refused"), std::string::npos) << c.name;
  }
  EXPECT_EQ(m_dynamics->GetCount(), 0);
  const std::vector<uint8_t> good = WriteCreateBombBody(kSeatBase + 4, Bomb());
  // The body is a 4-byte id followed by the bomb record. The length has to fit exactly: one byte
  // more is refused just like one byte less.
  ASSERT_EQ(good.size(), 4u + SBombObjInit::kStreamSize);
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  EXPECT_EQ(Receive(OnSyncCreateBomb, kSender, longer), 0);
  EXPECT_EQ(Receive(OnSyncCreateBomb, kSender, std::vector<uint8_t>(good.begin(), good.end() - 1)), 0);
  // The same id and bomb as in the cases, unspoilt, are taken; this shows that the refusals came
  // from the changes.
  EXPECT_EQ(Receive(OnSyncCreateBomb, kSender, good), 1);
  ASSERT_NE(m_dynamics->Find(kSeatBase + 4), nullptr);
  // Taking a bomb from a peer sends nothing out again.
  EXPECT_TRUE(m_room.m_Messages.empty());
}

TEST_F(WorldMessagesTest, ABlastGoesOffOnlyFromTheHostOrTheOwnersDevice) {
  const float at[3] = {0.0f, 6.4f, 0.0f};
  CTestLiving* target = Target(GAMEOBJ_TYPE_MONSTER, at);
  SBlastPara blast;
  blast.m_bPlaySound = 0;
  blast.m_nOwnerID = int32_t(m_sender->GetCRID());
  const struct {
    const char* name;
    int32_t owner;
    int32_t sender;
    bool taken;
  } rows[] = {
      {"the owner's own device", int32_t(m_sender->GetCRID()), kSender, true},
      {"an owner of the sender's seat", kSeatBase + 9, kSender, true},
      {"the host, for anyone", int32_t(kCRIDSeatBase + 1), kHost, true},
      {"another device's owner", int32_t(kCRIDSeatBase + 1), kSender, false},
      {"nobody's blast from a player", -1, kSender, false},
  };
  for (const auto& row : rows) {
    // The queue is emptied per row, so the pending records belong to this blast alone: the one
    // target is hit or it is not.
    m_queue->Clear();
    blast.m_nOwnerID = row.owner;
    EXPECT_EQ(Receive(OnSyncBlast, row.sender, WriteBlastBody(blast)), row.taken ? 1 : 0) << row.name;
    EXPECT_EQ(m_queue->GetPending().size(), row.taken ? 1u : 0u) << row.name;
  }
  (void)target;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<std::function<void(SBlastPara*)>> broken = {
      [nan](SBlastPara* b) { b->m_vPos[1] = nan; },    [](SBlastPara* b) { b->m_fRadius = -1.0f; },
      [](SBlastPara* b) { b->m_fRadius = INFINITY; },  [](SBlastPara* b) { b->m_nDamage = -100; },
      [](SBlastPara* b) { b->m_nDamage = 100000000; }, [nan](SBlastPara* b) { b->m_fFalloff = nan; },
      [](SBlastPara* b) { b->m_nSourceKind = -3; },    [](SBlastPara* b) { b->m_nAttackerLevel = -1; },
  };
  // These are sent as the host, who may send for other owners, so the spoilt field is what causes
  // the refusal.
  for (size_t i = 0; i < broken.size(); ++i) {
    SBlastPara bad;
    bad.m_nOwnerID = int32_t(m_sender->GetCRID());
    broken[i](&bad);
    EXPECT_EQ(Receive(OnSyncBlast, kHost, WriteBlastBody(bad)), 0) << i;
  }
  const std::vector<uint8_t> body = WriteBlastBody(blast);
  EXPECT_EQ(Receive(OnSyncBlast, kHost, std::vector<uint8_t>(body.begin(), body.end() - 1)), 0);
  // data() of an empty vector may be null, so the receiver has to look at the size before the
  // bytes.
  EXPECT_EQ(Receive(OnSyncBlast, kHost, {}), 0);
}

TEST_F(WorldMessagesTest, BlastsAreSentOnlyWithALocalPlayer) {
  SBlastPara blast;
  // Returns 0 with no local player. That nothing went out shows below, where one message is
  // counted after two calls.
  EXPECT_EQ(SendBlast(blast), 0);
  m_battle.m_pLocalPlayer = Make(GAMEOBJ_TYPE_PLAYER);
  EXPECT_EQ(SendBlast(blast), 1);
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_room.m_Messages[0].id, 110);
  EXPECT_EQ(m_room.m_Messages[0].body, WriteBlastBody(blast));
}

}  // namespace
