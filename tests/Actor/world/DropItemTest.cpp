/*
 * Drives the drop-item system from both sides of the room protocol: as the host, which spawns
 * items, decides who gets them and announces their states, and as another device, which mirrors
 * what the host announced. Tests put items in through Spawn or a message handler, move time with
 * Step, and then check item states, the messages recorded in the room and the calls recorded in
 * m_calls. A spawned item starts out waiting, so it needs a Step before it can be picked up. Two
 * derived fixtures add a wave system and a level design whose waypoints plant drops, revive points
 * and interaction points.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/support/WorldTestBed.h"
#include "GameSystem/design/DesignTestSupport.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/IPlayerControl.h"
#include "GameSystem/src/system/hooks/IWaveSystem.h"
#include "GameSystem/src/system/functions/SInteractPointRecord.h"
#include "GameSystem/src/tables/levels/CExcelDropItem.h"
#include "GameSystem/src/text/CExcelString.h"
#include "GameSystem/system/BattleSystemDoubles.h"
#include "GameSystem/system/BattleWorldDoubles.h"
#include "VoEngine/src/scene/VoSceneNode.h"

namespace {

constexpr int32_t kHost = 1;
constexpr int32_t kMe = 5;
constexpr int32_t kOther = 7;
constexpr int32_t kCoins = 1;
constexpr int32_t kRifle = 30;
constexpr int32_t kRifleGun = 10002;
// Lies in the range from which the host numbers its items, and serves for items that arrive by
// message instead of through Spawn.
const CRID kFirstId = kCRIDHostBase + 100;

// This device (net id 5) with the host (net id 1) and another player (net
// id 7) in the room; drop rows 1 (coins) and 30 (a rifle); the local player
// at the origin.
class DropItemTest : public WorldTest {
 protected:
  // The base SetUp has to run first. The player lookup by net id is filled for both players
  // because the message handlers are given a sender's net id, not an object.
  void SetUp() override {
    WorldTest::SetUp();
    InstallAll();
    m_room.m_nHostNetId = kHost;
    m_battle.m_bPlayerManager = true;
    m_battle.m_pPlayerControl = &m_player;
    m_me = Make(GAMEOBJ_TYPE_PLAYER);
    m_other = Make(GAMEOBJ_TYPE_NET_PLAYER);
    m_battle.m_pLocalPlayer = m_me;
    m_battle.m_PlayersByNetId[kMe] = m_me;
    m_battle.m_PlayersByNetId[kOther] = m_other;
    const std::string actor = "task_demo_crate.actor";
    // Cells are given as column and text. Column 0 is the drop id, column 3 the id of the name
    // text (10101 reads "Coin pack" in the wave tests) and column 8 the gun id, which the coins
    // leave out.
    TableRows rows = {WideRow(12, {{0, "DropID"}}), WideRow(12, {{0, "0"}, {3, "-1"}, {4, "-1"}})};
    rows.push_back(WideRow(12, {{0, "1"}, {2, actor}, {3, "10101"}, {4, "0"}, {5, "30"}}));
    rows.push_back(WideRow(12, {{0, "30"}, {2, actor}, {3, "10130"}, {4, "8"}, {5, "12"}, {8, "10002"}}));
    LoadRows<CExcelDropItem>("Drop.txt", rows);
    // The tests lean on these numbers: an item at the default x of 10 is within the pick-up
    // distance of 32 from the player at the origin, one at 5000 is not, and a single Step of 0.5 s
    // is enough for the automatic pick-up check to run.
    g_GameSettings.f_Default_ReSpawnIntervale = 60.0f;
    g_GameSettings.f_Default_PickupDist = 32.0f;
    g_GameSettings.f_AutoPickupCheckInterval = 0.5f;
    m_drops = std::make_unique<CDropItemSystem>();
    m_drops->Init();
  }
  // The world is released first, so the drop system still exists while the base class does its
  // work.
  void ReleaseWorld() override {
    WorldTest::ReleaseWorld();
    m_drops.reset();
  }

  SActorDropItemInit Item(int32_t dropId, float x = 10.0f) const {
    SActorDropItemInit init;
    init.m_nDropID = dropId;
    init.m_vPos[0] = x;
    return init;
  }
  // Spawned here under a generated id: the item.
  CActorDropItem* Spawn(const SActorDropItemInit& init) {
    // Returns null unless exactly one item was spawned. The items are ordered by id and the last
    // one is taken, so this finds the new item as long as generated ids rise; an item announced
    // earlier under a higher id would be returned in its place.
    int spawned = 0;
    Quietly([&] { spawned = m_drops->Spawn(init, kNoCRID); });
    if (spawned != 1) return nullptr;
    return m_drops->GetItems().rbegin()->second;
  }
  // Runs one message handler as if the body had come from the sender and returns its result: 1
  // when the message was handled, 0 when it was refused. The console output replaces m_log, so a
  // test must look at the log before its next Receive.
  int Receive(int (*receive)(int32_t, const uint8_t*, uint32_t), int32_t sender, const std::vector<uint8_t>& body) {
    int result = 0;
    m_log = Quietly([&] { result = receive(sender, body.data(), uint32_t(body.size())); });
    return result;
  }
  // This device as a player that is not the host, holding an item the host
  // announced under the id in the state.
  CActorDropItem* HostsItem(int32_t dropId, CRID crid, int32_t state) {
    // The host flag stays off for the rest of the test. The announcement must precede the state,
    // which refers to the item by id. The checks here are EXPECT because ASSERT cannot be used in
    // a function that returns a value; callers therefore test the result for null.
    m_room.m_bHost = false;
    EXPECT_EQ(Receive(OnSyncHostDropItemInit, kHost, WriteDropItemInitBody(int32_t(crid), Item(dropId))), 1) << m_log;
    EXPECT_EQ(Receive(OnSyncHostDropItemState, kHost, WriteDropItemStateBody(int32_t(crid), state, 0.0f, 0.0f)), 1);
    return m_drops->Find(crid);
  }
  // The item's node as the next frame draws it.
  static bool Shown(CActorDropItem* item) {
    item->GetSceneNode()->UpdateVisibility();
    return item->GetSceneNode()->IsVisible() != 0;
  }
  void Step(float dt) {
    Quietly([&] { m_drops->Update(dt); });
  }
  // The messages sent with the id, as "target state-or-id".
  std::vector<const CRecordingRoom::SMessage*> Sent(uint16_t id) const {
    // Results keep the order of sending. They point into the room's own list, so they must not be
    // used after m_Messages is cleared.
    std::vector<const CRecordingRoom::SMessage*> found;
    for (const auto& message : m_room.m_Messages) {
      if (message.id == id) found.push_back(&message);
    }
    return found;
  }
  // An unreadable body fails the test here and leaves -1, so a comparison with a real id in the
  // caller fails as well.
  static int32_t BodyId(const CRecordingRoom::SMessage& message) {
    int32_t id = -1;
    EXPECT_TRUE(ReadDropItemIdBody(message.body.data(), uint32_t(message.body.size()), &id));
    return id;
  }
  // The body also holds the item's id and two floats; they are read because the format requires
  // them, and then dropped.
  static int32_t BodyState(const CRecordingRoom::SMessage& message) {
    int32_t id = -1;
    int32_t state = -1;
    float first = 0.0f;
    float second = 0.0f;
    EXPECT_TRUE(
        ReadDropItemStateBody(message.body.data(), uint32_t(message.body.size()), &id, &state, &first, &second));
    return state;
  }

  // Writes its calls into the shared m_calls as lines beginning with "player", so an empty
  // CallsStartingWith("player") means that the local player was given nothing.
  CRecordingPlayerControl m_player{&m_calls};
  CTestLiving* m_me = nullptr;
  CTestLiving* m_other = nullptr;
  std::unique_ptr<CDropItemSystem> m_drops;
  // Holds the console output of the latest Receive only.
  std::string m_log;
};

TEST_F(DropItemTest, TheHostSpawnsAnItemWaitingHiddenAndAnnouncesIt) {
  CActorDropItem* item = Spawn(Item(kCoins));
  ASSERT_NE(item, nullptr);
  EXPECT_GE(item->GetCRID(), kCRIDHostBase);
  EXPECT_LT(item->GetCRID(), kCRIDHostBase + kCRIDHostSize);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateWaiting);
  EXPECT_FALSE(Shown(item));
  ASSERT_EQ(Sent(kMsgSyncHostDropItemInit).size(), 1u);
  // A target of -1 addresses the whole room, where a net id would address one player.
  EXPECT_EQ(Sent(kMsgSyncHostDropItemInit)[0]->target, -1);

  // No time needs to pass: without an appear delay the first update already turns the item from
  // waiting to available.
  Step(0.0f);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateAvailable);
  EXPECT_TRUE(Shown(item));
  const auto states = Sent(kMsgSyncHostDropItemState);
  // The change to available is the second state message. What the first one carries is not checked
  // here.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(BodyState(*states[1]), CActorDropItem::kStateAvailable);
}

// Neither id has a usable row in the table. A failed spawn must leave no trace, so both the item
// list and the message list stay empty; otherwise other devices would hear of an item the host
// does not have.
TEST_F(DropItemTest, ItemsThatCannotBeBuiltAreNotKept) {
  EXPECT_EQ(Spawn(Item(-1)), nullptr);
  EXPECT_EQ(Spawn(Item(99)), nullptr);  // no such row
  EXPECT_EQ(m_drops->GetItems().size(), 0u);
  EXPECT_TRUE(m_room.m_Messages.empty());
}

TEST_F(DropItemTest, ANonHostWalkingOverAnItemAsksTheHostAndChangesNothing) {
  CActorDropItem* item = HostsItem(kCoins, kFirstId, CActorDropItem::kStateAvailable);
  ASSERT_NE(item, nullptr);
  // Drops whatever the set-up sent, so that the total of one message below proves that the request
  // was the only thing sent.
  m_room.m_Messages.clear();
  // Reaches the 0.5 s check interval with the item 10 away, which is what makes the device ask.
  Step(0.5f);
  const auto asked = Sent(kMsgRequireHostPickupItem);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]->target, kHost);
  EXPECT_EQ(BodyId(*asked[0]), int32_t(kFirstId));
  EXPECT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateAvailable);
  EXPECT_TRUE(CallsStartingWith("player").empty());

  // The host's grant performs the pick-up without further tests.
  EXPECT_EQ(Receive(OnRequirePlayerPickupItem, kHost, WriteDropItemIdBody(int32_t(kFirstId))), 1);
  // The number in the recorded call is the drop id, here the 1 of the coins, not the id of the
  // item in the world.
  EXPECT_EQ(CallsStartingWith("player"), std::vector<std::string>{"player PickUpItem 1"});
}

TEST_F(DropItemTest, TheHostGrantsAnAvailableItemToTheOneWhoAsked) {
  // At 5000 the item is out of reach of the host's own player, so the messages below can come only
  // from the request.
  CActorDropItem* item = Spawn(Item(kCoins, 5000.0f));
  ASSERT_NE(item, nullptr);
  Step(0.0f);
  m_room.m_Messages.clear();
  const int32_t id = int32_t(item->GetCRID());
  EXPECT_EQ(Receive(OnRequireHostPickupItem, kOther, WriteDropItemIdBody(id)), 1);
  // The order matters: first the grant, addressed to the asking player alone, then the taken state
  // for the whole room.
  ASSERT_EQ(m_room.m_Messages.size(), 2u);
  EXPECT_EQ(m_room.m_Messages[0].id, kMsgRequirePlayerPickupItem);
  EXPECT_EQ(m_room.m_Messages[0].target, kOther);
  EXPECT_EQ(BodyId(m_room.m_Messages[0]), id);
  EXPECT_EQ(m_room.m_Messages[1].id, kMsgSyncHostDropItemState);
  EXPECT_EQ(m_room.m_Messages[1].target, -1);
  EXPECT_EQ(BodyState(m_room.m_Messages[1]), CActorDropItem::kStateTaken);

  // Asked again (another player was slower): nothing.
  m_room.m_Messages.clear();
  // The request still returns 1: arriving too late is a normal outcome and not an error, and the
  // item, being taken, is not granted twice.
  EXPECT_EQ(Receive(OnRequireHostPickupItem, kOther, WriteDropItemIdBody(id)), 1);
  EXPECT_TRUE(m_room.m_Messages.empty());
}

// Plays both devices in turn. First this device is the host and is asked for an id it does not
// hold, which it answers with a destroy message to the room; then it becomes the asking device and
// receives that very message.
TEST_F(DropItemTest, AnItemTheHostNoLongerHoldsIsDeletedEverywhere) {
  const int32_t stale = int32_t(kFirstId + 3);
  EXPECT_EQ(Receive(OnRequireHostPickupItem, kOther, WriteDropItemIdBody(stale)), 1);
  const auto gone = Sent(kMsgSyncHostDestroyDropItem);
  ASSERT_EQ(gone.size(), 1u);
  EXPECT_EQ(gone[0]->target, -1);
  EXPECT_EQ(BodyId(*gone[0]), stale);

  // The asking device deletes its copy on the host's word.
  ASSERT_NE(HostsItem(kCoins, CRID(stale), CActorDropItem::kStateAvailable), nullptr);
  // Feeds back the exact bytes the host sent, so writer and handler are also shown to agree on the
  // format.
  EXPECT_EQ(Receive(OnSyncHostDestroyDropItem, kHost, gone[0]->body), 1);
  EXPECT_FALSE(m_drops->Exists(CRID(stale)));
}

TEST_F(DropItemTest, OnlyTheHostsAnnouncementsAreFollowed) {
  ASSERT_NE(HostsItem(kCoins, kFirstId, CActorDropItem::kStateAvailable), nullptr);
  const int32_t id = int32_t(kFirstId);
  struct SCase {
    const char* name;
    int (*receive)(int32_t, const uint8_t*, uint32_t);
    std::vector<uint8_t> body;
  };
  // The bodies are well formed, so the sender is the sole reason to refuse them. The init case
  // uses id + 1: had it been followed, the item count below would be 2 and not 1.
  const SCase cases[] = {
      {"init", OnSyncHostDropItemInit, WriteDropItemInitBody(id + 1, Item(kCoins))},
      {"state", OnSyncHostDropItemState, WriteDropItemStateBody(id, CActorDropItem::kStateTaken, 0.0f, 0.0f)},
      {"destroy", OnSyncHostDestroyDropItem, WriteDropItemIdBody(id)},
      {"grant", OnRequirePlayerPickupItem, WriteDropItemIdBody(id)},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Receive(c.receive, kOther, c.body), 0) << c.name;
    EXPECT_NE(m_log.find("not the host"), std::string::npos) << c.name << m_log;
  }
  EXPECT_EQ(m_drops->GetItems().size(), 1u);
  EXPECT_EQ(m_drops->Find(kFirstId)->GetState(), CActorDropItem::kStateAvailable);
  EXPECT_TRUE(CallsStartingWith("player").empty());

  // The host's grant for an item that is not here does nothing either.
  EXPECT_EQ(Receive(OnRequirePlayerPickupItem, kHost, WriteDropItemIdBody(id + 9)), 0);
  EXPECT_NE(m_log.find("no such item"), std::string::npos);
  EXPECT_TRUE(CallsStartingWith("player").empty());
}

TEST_F(DropItemTest, ADroppedGunIsTheOneTheHostKnowsTheSenderHolds) {
  SGunInit known;
  known.m_nGunId = kRifleGun;
  known.m_nGunType = 2;
  known.m_nDamagePVP = 40;
  // The host's view of who holds which gun, keyed by player and gun id. The handler finds m_other
  // from the sender's net id 7 and looks the gun up here.
  m_battle.m_Guns[{m_other, kRifleGun}] = known;
  SActorDropItemInit asked = Item(kRifle);
  asked.m_GunInit = known;
  // The request claims a damage of 9999 while the host knows 40; the item must carry the host's
  // 40, which shows that the gun record comes from the lookup and not from the message.
  asked.m_GunInit.m_nDamagePVP = 9999;

  EXPECT_EQ(Receive(OnRequireHostDropItem, kOther, WriteDropItemRecordBody(asked)), 1);
  ASSERT_EQ(m_drops->GetItems().size(), 1u);
  EXPECT_EQ(m_drops->GetItems().begin()->second->GetInit().m_GunInit.m_nDamagePVP, 40);

  SActorDropItemInit other = asked;
  // No gun 10003 is listed for the sender, so the lookup fails and nothing is spawned. The coins
  // that follow bring no gun at all and are refused too.
  other.m_GunInit.m_nGunId = 10003;
  EXPECT_EQ(Receive(OnRequireHostDropItem, kOther, WriteDropItemRecordBody(other)), 0);
  EXPECT_NE(m_log.find("holds no gun 10003"), std::string::npos);
  EXPECT_EQ(Receive(OnRequireHostDropItem, kOther, WriteDropItemRecordBody(Item(kCoins))), 0);
  EXPECT_EQ(m_drops->GetItems().size(), 1u);

  // The same request that succeeded above is now refused because the receiving device is not the
  // host.
  m_room.m_bHost = false;
  EXPECT_EQ(Receive(OnRequireHostDropItem, kOther, WriteDropItemRecordBody(asked)), 0);
  EXPECT_NE(m_log.find("not the host"), std::string::npos);
}

// The request supplies the gun id and the yaw; drop id, position, lifetime and wave settings are
// replaced by the host. The asked values are all chosen to differ from the expected ones, so a
// copied field would show up.
TEST_F(DropItemTest, TheHostMakesADroppedGunsRecordFromItsOwnView) {
  SGunInit known;
  known.m_nGunId = kRifleGun;
  known.m_nGunType = 2;
  m_battle.m_Guns[{m_other, kRifleGun}] = known;
  const float at[3] = {100.0f, 8.0f, 50.0f};
  m_other->SetPosition(at);
  g_GameSettings.f_Default_PlayerDropItem_DeltaHeight = 16.0f;
  g_GameSettings.f_Default_PlayerDropWeapon_KeepTime = 20.0f;
  // A coin drop that respawns every 2 s, bound to wave 3, far away.
  SActorDropItemInit asked = Item(kCoins, 5000.0f);
  asked.m_GunInit = known;
  asked.SetVanishTime(1, 2.0f);
  asked.m_nWave = 3;
  asked.m_bWaveBound = 1;
  asked.m_fAppearDelay = 9.0f;
  asked.m_fYaw = 45.0f;

  ASSERT_EQ(Receive(OnRequireHostDropItem, kOther, WriteDropItemRecordBody(asked)), 1);
  ASSERT_EQ(m_drops->GetItems().size(), 1u);
  const SActorDropItemInit& made = m_drops->GetItems().begin()->second->GetInit();
  // The request said coins (1). Row 30 is the drop row that names gun 10002, so the drop id
  // follows from the gun.
  EXPECT_EQ(made.m_nDropID, kRifle);
  EXPECT_EQ(made.m_bReSpawn, 0);
  // The configured keep time replaces the asked time, and with respawning off it counts towards
  // the item's removal.
  EXPECT_EQ(made.m_fReSpawnTime, 20.0f);
  EXPECT_EQ(made.m_nWave, -1);
  EXPECT_EQ(made.m_bWaveBound, 0);
  EXPECT_EQ(made.m_fAppearDelay, 0.0f);
  EXPECT_EQ(made.m_vPos[0], 100.0f);
  // The sender stands at height 8 and the configured offset is 16, so the item is placed at 8 + 16
  // = 24.
  EXPECT_EQ(made.m_vPos[1], 24.0f);
  EXPECT_EQ(made.m_vPos[2], 50.0f);
  EXPECT_EQ(made.m_fYaw, 45.0f);
  EXPECT_EQ(made.m_GunInit.m_nGunId, kRifleGun);
}

TEST_F(DropItemTest, TheInitRecordTravelsWithItsGunOnlyWhenItHasOne) {
  SActorDropItemInit init = Item(kRifle, 12.5f);
  init.m_vPos[2] = -3.0f;
  init.SetVanishTime(0, 7.0f);
  init.m_fAppearDelay = 2.0f;
  init.m_fYaw = 1.25f;
  init.m_nWave = 4;
  init.m_bWaveBound = 1;
  // No gun is set yet although the drop id is a rifle's: whether a gun is written depends on the
  // gun record, not on the drop id.
  const std::vector<uint8_t> bare = WriteDropItemRecordBody(init);
  EXPECT_EQ(bare.size(), SActorDropItemInit::kStreamSizeWithoutGun);
  init.m_GunInit.m_nGunId = kRifleGun;
  init.m_GunInit.m_nGunType = 2;
  init.m_GunInit.m_anPartIds[2] = 77;
  const std::vector<uint8_t> armed = WriteDropItemInitBody(42, init);
  // The 4 extra bytes are the item's id, which the init message puts in front of the record.
  ASSERT_EQ(armed.size(), 4 + SActorDropItemInit::kStreamSizeWithGun);

  int32_t crid = -1;
  SActorDropItemInit read;
  ASSERT_TRUE(ReadDropItemInitBody(armed.data(), uint32_t(armed.size()), &crid, &read));
  EXPECT_EQ(crid, 42);
  EXPECT_EQ(read.m_vPos[0], 12.5f);
  EXPECT_EQ(read.m_vPos[2], -3.0f);
  EXPECT_EQ(read.m_fReSpawnTime, 7.0f);
  EXPECT_EQ(read.m_fAppearDelay, 2.0f);
  EXPECT_EQ(read.m_fYaw, 1.25f);
  EXPECT_EQ(read.m_nWave, 4);
  EXPECT_EQ(read.m_bWaveBound, 1);
  EXPECT_EQ(read.m_GunInit.m_anPartIds[2], 77);

  // Cut short, one byte too many, a has-weapon byte of 2, a gun the byte
  // denies or one it promises that is none: refused.
  std::vector<uint8_t> cut(armed.begin(), armed.end() - 1);
  std::vector<uint8_t> longer = armed;
  longer.push_back(0);
  std::vector<uint8_t> flag = WriteDropItemInitBody(42, Item(kCoins));
  // Skips the 4-byte id; the has-weapon byte is at offset 33 of the record, so at 37 in the
  // message. Just 0 and 1 are accepted there.
  flag[4 + 33] = 2;
  std::vector<uint8_t> denied = armed;
  // The gun's bytes are still present, so the body is longer than a record without a gun may be.
  denied[4 + 33] = 0;
  std::vector<uint8_t> phantom = armed;
  // The gun part begins at offset 34 of the record and its id 4 bytes further on, so bytes 42 to
  // 45 of the message are overwritten. Four 0xFF bytes read as -1, which means no gun, against
  // what the has-weapon byte says.
  for (int i = 0; i < 4; ++i) phantom[4 + 34 + 4 + i] = 0xFF;  // gun id -1
  for (const auto* body : {&cut, &longer, &flag, &denied, &phantom}) {
    EXPECT_FALSE(ReadDropItemInitBody(body->data(), uint32_t(body->size()), &crid, &read));
  }
}

// The minimum applies to respawning items alone: 0.5 s becomes the configured 60 s with respawn on
// and stays 0.5 s with it off. Longer respawn times are kept, as the 5 s in the next test.
TEST_F(DropItemTest, RespawnsWaitTheConfiguredIntervalForShortTimes) {
  SActorDropItemInit init;
  init.SetVanishTime(1, 0.5f);
  EXPECT_EQ(init.m_bReSpawn, 1);
  EXPECT_EQ(init.m_fReSpawnTime, 60.0f);
  init.SetVanishTime(0, 0.5f);
  EXPECT_EQ(init.m_bReSpawn, 0);
  EXPECT_EQ(init.m_fReSpawnTime, 0.5f);
}

TEST_F(DropItemTest, ARespawningItemComesBackAfterItsDelay) {
  SActorDropItemInit init = Item(kCoins);
  init.SetVanishTime(1, 5.0f);
  CActorDropItem* item = Spawn(init);
  ASSERT_NE(item, nullptr);
  Step(0.0f);
  ASSERT_EQ(m_drops->TryPickUp(item->GetCRID(), false), 1);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateTaken);
  // Brings the wait to 4.9 s of the 5 s, just short; the 0.2 s that follow make it 5.1 s.
  Step(4.9f);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateTaken);
  Step(0.2f);
  // A returned item has a state of its own, distinct from the first available one, yet IsAvailable
  // accepts it. Code that compares with kStateAvailable alone would miss such items.
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateAvailableAgain);
  EXPECT_TRUE(m_drops->IsAvailable(item->GetCRID()));
}

// Both items live 2 s and have lasted 2.5 s after the third step, yet that step removes just one.
// The second goes in the next update even though no time passes, and each removal sends its own
// destroy message.
TEST_F(DropItemTest, ExpiredItemsVanishOnePerFrame) {
  SActorDropItemInit init = Item(kCoins, 5000.0f);
  init.SetVanishTime(0, 2.0f);
  ASSERT_NE(Spawn(init), nullptr);
  ASSERT_NE(Spawn(init), nullptr);
  Step(0.0f);
  Step(1.0f);
  EXPECT_EQ(m_drops->GetItems().size(), 2u);
  Step(1.5f);
  EXPECT_EQ(m_drops->GetItems().size(), 1u);
  EXPECT_EQ(Sent(kMsgSyncHostDestroyDropItem).size(), 1u);
  Step(0.0f);
  EXPECT_EQ(m_drops->GetItems().size(), 0u);
  EXPECT_EQ(Sent(kMsgSyncHostDestroyDropItem).size(), 2u);
}

TEST_F(DropItemTest, AJumpingPlayerPicksUpNothing) {
  CActorDropItem* coins = Spawn(Item(kCoins));
  // With this kind the rifle would be offered to the player, as the next test shows, so the
  // missing candidate below is due to the jump.
  m_player.m_nWeaponKind = IPlayerControl::kPickWeaponSwap;
  CActorDropItem* rifle = Spawn(Item(kRifle));
  ASSERT_NE(rifle, nullptr);
  Step(0.0f);
  m_player.m_bJumping = true;
  Step(0.5f);
  // An explicit request is turned down just as the automatic check is. A candidate of -1 means
  // that no weapon is on offer.
  EXPECT_EQ(m_drops->PickNearest(SDropItemDesc::kTypeWeapon, true), 0);
  EXPECT_TRUE(CallsStartingWith("player").empty());
  EXPECT_EQ(m_drops->GetCandidate(), -1);
  EXPECT_EQ(coins->GetState(), CActorDropItem::kStateAvailable);
}

TEST_F(DropItemTest, AWeaponSwapIsOfferedAndTakenOnlyOnRequest) {
  m_player.m_nWeaponKind = IPlayerControl::kPickWeaponSwap;
  CActorDropItem* rifle = Spawn(Item(kRifle));
  ASSERT_NE(rifle, nullptr);
  Step(0.0f);
  Step(0.5f);
  // The candidate is given as a drop id, not as the id of the item in the world. Being offered
  // changes neither the item's state nor the player.
  EXPECT_EQ(m_drops->GetCandidate(), kRifle);
  EXPECT_EQ(rifle->GetState(), CActorDropItem::kStateAvailable);
  EXPECT_TRUE(CallsStartingWith("player").empty());
  EXPECT_EQ(m_drops->PickNearest(SDropItemDesc::kTypeWeapon, true), 1);
  EXPECT_EQ(CallsStartingWith("player"), std::vector<std::string>{"player PickUpWeapon 30"});
  EXPECT_EQ(rifle->GetState(), CActorDropItem::kStateTaken);
}

// Adds a wave system whose current wave the test sets by hand, and the texts used to announce an
// item's arrival.
class DropItemWaveTest : public DropItemTest {
 protected:
  void SetUp() override {
    DropItemTest::SetUp();
    m_battle.m_pWaves = &m_waves;
  }
  // The current language's string table holds these texts.
  void Strings(const char* appeared) {
    // Text 10007 is the announcement, with %s standing for the item's name; 10101 is the name the
    // coins' drop row refers to.
    const TableRows rows = {
        {"id", "text", "text2"}, {"10007", appeared, appeared}, {"10101", "Coin pack", "Coin pack"}};
    const std::string path = m_tables.WriteRows("String.txt", rows);
    CTableMng* tables = GameSystem()->GetTableMng();
    ASSERT_EQ(tables->AddTable(GameSystem()->GetLanguageCode(), new CExcelString(0, path.c_str(), nullptr)), 1);
  }
  CActorDropItem* WaveItem() {
    SActorDropItemInit init = Item(kCoins);
    init.m_bWaveBound = 1;
    init.m_nWave = 2;
    init.m_fAppearDelay = 3.0f;
    return Spawn(init);
  }
  CRecordingWaves m_waves{&m_calls};
};

TEST_F(DropItemWaveTest, AWaveItemAppearsItsDelayAfterItsWaveBegins) {
  Strings("%s dropped in!");
  CActorDropItem* item = WaveItem();
  ASSERT_NE(item, nullptr);
  // These 5 s exceed the delay of 3 s but pass before wave 2, so they must not count. Once the
  // wave is on, 2.5 s are still too few, and the last 0.5 s complete the 3 s exactly.
  Step(5.0f);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateWaiting);
  m_waves.m_nWave = 2;
  Step(2.5f);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateWaiting);
  EXPECT_TRUE(CallsStartingWith("ui ShowFloatText").empty());
  Step(0.5f);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateAvailable);
  EXPECT_EQ(CallsStartingWith("ui ShowFloatText"), std::vector<std::string>{"ui ShowFloatText Coin pack dropped in!"});
}

TEST_F(DropItemWaveTest, AnAnnouncementThatDoesNotTakeTheNameShowsTheName) {
  // This text asks for more than the one name that is available: formatting it would read
  // arguments nobody passed, and %n would even write through one. The name is therefore shown by
  // itself.
  Strings("%s wave %d: %n");
  m_waves.m_nWave = 2;
  CActorDropItem* item = WaveItem();
  ASSERT_NE(item, nullptr);
  Step(3.0f);
  EXPECT_EQ(item->GetState(), CActorDropItem::kStateAvailable);
  EXPECT_EQ(CallsStartingWith("ui ShowFloatText"), std::vector<std::string>{"ui ShowFloatText Coin pack"});
}

// Waypoints of a design of the test's own planted into the drop system and
// the battle world's revive and interaction managers.
class LevelPlantingTest : public DropItemTest {
 protected:
  using W = CLevelDesignWriter;
  void SetUp() override {
    DropItemTest::SetUp();
    g_GameNeighbours.battleWorld = &m_world;
    GetConsole()->SetListener(&m_console);
  }
  // The console outlives the fixture while m_console is a member of it, so the listener must be
  // detached before the member is destroyed.
  void TearDown() override {
    GetConsole()->SetListener(nullptr);
    DropItemTest::TearDown();
  }
  // The points share x 100 and z 200, from which the expected numbers in the tests below are
  // derived. Flags default to 1 because a waypoint with bit 0 clear is not planted, as point 5 of
  // the preplaced drops shows.
  static W::SWaypoint Point(int32_t kind, int32_t id, std::vector<W::SArg> args, uint16_t flags = 1, float y = 0.0f) {
    W::SWaypoint waypoint;
    waypoint.kind = kind;
    waypoint.id = id;
    waypoint.position[0] = 100.0f;
    waypoint.position[1] = y;
    waypoint.position[2] = 200.0f;
    waypoint.args = std::move(args);
    waypoint.flags = flags;
    return waypoint;
  }
  void Load(const std::vector<W::SWaypoint>& waypoints) {
    W writer;
    for (const W::SWaypoint& waypoint : waypoints) writer.AddWaypoint(waypoint);
    ASSERT_EQ(m_design.Load(writer), 1);
  }
  // Compares whole lines, so the text must include its closing line break.
  bool ConsoleHas(const std::string& text) const {
    for (const std::string& line : m_console.m_Lines) {
      if (line == text) return true;
    }
    return false;
  }

  CTracingDesign<CLevelDesign> m_design;
  CRecordingBattleWorld m_world{&m_calls};
  CRecordingConsole m_console;
};

TEST_F(LevelPlantingTest, PreplacedDropsNeedFiveArgumentsAndNoCoins) {
  // The arguments are drop id, respawn or vanish time, appear delay, wave and yaw in degrees.
  // Point 1 lacks the yaw, 3 is coins, 4 names a missing row and 5 has no flags, which leaves
  // point 2 as the one item planted.
  Load({Point(2003, 1, {W::Int(kRifle), W::Float(20.0f), W::Float(1.0f), W::Int(2)}),
        Point(2003, 2, {W::Int(kRifle), W::Float(20.0f), W::Float(1.0f), W::Int(2), W::Int(90)}, 3),
        Point(2003, 3, {W::Int(kCoins), W::Float(0.0f), W::Float(0.0f), W::Int(0), W::Int(0)}),
        Point(2003, 4, {W::Int(99), W::Float(0.0f), W::Float(0.0f), W::Int(0), W::Int(0)}),
        Point(2003, 5, {W::Int(kRifle), W::Float(0.0f), W::Float(0.0f), W::Int(0), W::Int(0)}, 0)});
  Quietly([&] { m_design.PlantPreDropItems(); });
  ASSERT_EQ(m_drops->GetItems().size(), 1u);
  const SActorDropItemInit& init = m_drops->GetItems().begin()->second->GetInit();
  EXPECT_EQ(init.m_nDropID, kRifle);
  EXPECT_EQ(init.m_vPos[2], 200.0f);
  EXPECT_EQ(init.m_bReSpawn, 1);  // flag bit 1
  EXPECT_EQ(init.m_fReSpawnTime, 20.0f);
  EXPECT_EQ(init.m_fAppearDelay, 1.0f);
  EXPECT_EQ(init.m_nWave, 2);
  // The waypoint says 90 degrees; the record holds radians, so a quarter turn is half of pi.
  EXPECT_FLOAT_EQ(init.m_fYaw, 3.14159274f / 2.0f);
  // The waypoint names no gun: the id comes from the drop row.
  EXPECT_EQ(init.m_GunInit.m_nGunId, kRifleGun);
  EXPECT_EQ(init.m_GunInit.m_nGunType, 51);
  // The texts say that coins may not be planted, with the waypoint and drop ids, and that the data
  // of drop 99 could not be read.
  EXPECT_TRUE(ConsoleHas("不允许种植金币！！种植点(ID=3)，掉落物品(ID=1)\n"));
  EXPECT_TRUE(ConsoleHas("读取掉落物品(ID=99)的数据失败！！\n"));
}

TEST_F(LevelPlantingTest, OneDropAtANamedWaypointOnTheHostOnly) {
  Load({Point(1000, 8, {})});
  // Builds the script statement with its four arguments in order: drop id, waypoint id, vanish
  // time and a further float. Integers keep the argument's default type, while floats must set
  // theirs.
  auto statement = [](int32_t dropId, int32_t waypoint, float vanish) {
    SDesignStatement plant;
    plant.m_nOp = 21254;
    for (int32_t value : {dropId, waypoint}) {
      SDesignArg arg;
      arg.m_nInt = value;
      plant.m_Args.push_back(arg);
    }
    for (float value : {vanish, 0.0f}) {
      SDesignArg arg;
      arg.m_nType = SDesignArg::kFloat;
      arg.m_fFloat = value;
      plant.m_Args.push_back(arg);
    }
    return plant;
  };
  int32_t result = 0;
  Quietly([&] { result = m_design.PlantDropItem(statement(kRifle, 8, 0.0f)); });
  // The result does not tell whether an item was planted: a missing waypoint and a device that is
  // not the host give the same value, and just the coins give 0. The item count is what proves it.
  EXPECT_EQ(result, SCRIPT_NO_VALUE);
  ASSERT_EQ(m_drops->GetItems().size(), 1u);
  EXPECT_EQ(m_drops->GetItems().begin()->second->GetInit().m_bReSpawn, 0);
  EXPECT_EQ(m_design.PlantDropItem(statement(kCoins, 8, 5.0f)), 0);
  EXPECT_EQ(m_design.PlantDropItem(statement(kRifle, 9, 5.0f)), SCRIPT_NO_VALUE);
  EXPECT_TRUE(m_design.Traced("!ACTION_PlantDropItem(): no waypoint 9\n"));
  m_room.m_bHost = false;
  EXPECT_EQ(m_design.PlantDropItem(statement(kRifle, 8, 5.0f)), SCRIPT_NO_VALUE);
  // The text says that this device is not the host and cannot plant an item.
  EXPECT_TRUE(ConsoleHas("本地不是主机，不能执行种植一个物品的逻辑\n"));
  EXPECT_EQ(m_drops->GetItems().size(), 1u);
}

TEST_F(LevelPlantingTest, RevivePointsTakeTheirTeamFromTheFlags) {
  // Flag 4 marks a revive point and flag 2 picks team 1 over team 2. Point 3 differs from point 2
  // just by lacking flag 4 and is left out; point 4 lacks that flag and its argument.
  Load({Point(2004, 1, {W::Int(180)}, 1 | 2 | 4), Point(2004, 2, {W::Int(0)}, 1 | 4), Point(2004, 3, {W::Int(0)}, 1),
        Point(2004, 4, {}, 1 | 2), Point(2005, 5, {W::Int(1), W::Int(2), W::Int(3)}, 1),
        Point(1000, 6, {W::Int(0)}, 1 | 4), Point(1000, 7, {W::Int(0)}, 1 | 2)});
  m_design.PlantTeamRevivePoints();
  m_design.PlantSingleRevivePoints();
  // The area's arguments 1, 2 and 3 are half sizes in units of 64 around (100, 0, 200): x runs
  // from 100 - 64 = 36 to 164, y from -128 to 128 and z from 200 - 192 = 8 to 392. The
  // single-player point gets team 3.
  EXPECT_EQ(CallsStartingWith("world "),
            (CallList{"world AddRevivePoint 1 100 0 200 3.14159 1", "world AddRevivePoint 2 100 0 200 0 2",
                      "world AddReviveArea 2 36 -128 8 164 128 392 5", "world PrintReviveSummary",
                      "world AddRevivePoint 6 100 0 200 0 3", "world PrintReviveSummary single"}));
}

TEST_F(LevelPlantingTest, InteractionPointsFaceAndJumpAsTheirWaypointsSay) {
  // The three floats are the area's half sizes in units of 64; the 90 is the second angle in
  // degrees. Type 1 is a jump, which uses the target waypoint.
  auto interact = [](int32_t id, int32_t type, int32_t facing, int32_t target, uint16_t flags) {
    return Point(
        2006, id,
        {W::Int(type), W::Float(1.0f), W::Float(0.5f), W::Float(2.0f), W::Int(facing), W::Int(90), W::Int(target)},
        flags);
  };
  g_GameSettings.f_InteractJumpDeltaMaxHeightDefault = 32.0f;
  Load({interact(1, 1, 0, 20, 1), interact(2, 1, 180, 21, 1), interact(3, 2, 90, 20, 1 | 2), interact(4, 1, 90, 99, 1),
        Point(2007, 20, {W::Float(2.0f)}, 1, 50.0f), Point(1000, 21, {}, 1, 10.0f), Point(2006, 5, {W::Int(1)}, 1)});
  m_design.PlantInteractPoints();
  const std::vector<SInteractPointRecord>& points = m_world.m_InteractPoints;
  ASSERT_EQ(points.size(), 4u);
  // 3.31613 is 190 degrees in radians: a facing of 0 comes out as half a turn plus 10 degrees,
  // while the 180 of the second point comes out as exactly pi.
  EXPECT_FLOAT_EQ(points[0].m_fFacing, 3.31613f);
  EXPECT_EQ(points[0].m_bEnabled, 1);
  // The target lies at height 50 and its argument of 2 adds 2 * 64 = 128. Target 21 has no
  // argument, so the second point adds the configured 32 to its height of 10.
  EXPECT_EQ(points[0].m_fApexHeight, 50.0f + 128.0f);
  EXPECT_EQ(points[0].m_vTarget[1], 50.0f);
  // Half sizes of 0.5 and 2 give 0 - 32 for the lower y and 200 + 128 for the upper z.
  EXPECT_EQ(points[0].m_vAreaMin[1], -32.0f);
  EXPECT_EQ(points[0].m_vAreaMax[2], 328.0f);
  EXPECT_FLOAT_EQ(points[0].m_fSecondAngle, 3.14159274f / 2.0f);
  EXPECT_FLOAT_EQ(points[1].m_fFacing, 3.14159274f);
  EXPECT_EQ(points[1].m_fApexHeight, 10.0f + 32.0f);
  EXPECT_EQ(points[2].m_bEnabled, 1);
  EXPECT_EQ(points[2].m_fApexHeight, 0.0f);  // only jumps look for a target
  EXPECT_EQ(points[3].m_fApexHeight, 0.0f);  // no target waypoint 99
  EXPECT_EQ(points[3].m_vTarget[0], 0.0f);
}

TEST_F(LevelPlantingTest, MonstersAndBotsRunToTheExits) {
  Load({Point(1000, 1, {}, 1 | 2), Point(1000, 2, {}, 1)});
  m_room.m_nLocalSeat = 0;
  CTestLiving* monster = Make(GAMEOBJ_TYPE_MONSTER);
  CTestLiving* dead = Make(GAMEOBJ_TYPE_MONSTER);
  monster->SetAI(new CRecordingBrain(&m_calls));
  dead->SetAI(new CRecordingBrain(&m_calls));
  // A dead monster must get no orders; the exact list below has room for the five commands of the
  // living one.
  dead->Die(-1.0f, 0);
  m_battle.m_bAIManager = true;
  m_battle.m_Monsters = {monster, dead};
  m_calls.clear();
  m_design.SendAllToExits();
  int32_t x = 0;
  float exitX = 100.0f;
  // The move command carries its position as the bit patterns of floats, so 100.0f is copied into
  // an integer without conversion. The 1128792064 below is 200.0f in the same form.
  std::memcpy(&x, &exitX, sizeof x);
  EXPECT_EQ(CallsStartingWith("brain Command"),
            (CallList{"brain Command 3 1 0 0 0 flag 0", "brain Command 5 0 0 0 0 flag 0",
                      "brain Command 6 0 0 0 0 flag 0", "brain Command 4 0 0 0 0 flag 0",
                      "brain Command 2 -1 " + std::to_string(x) + " 0 " + std::to_string(1128792064) + " flag 0"}));
}

}  // namespace
