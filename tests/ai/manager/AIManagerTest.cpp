#include "ai/manager/CAIManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Actor/src/object/CGameObj.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "Actor/support/FixedRandom.h"
#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/design/SDesignWaypoint.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/functions/SSyncAIScriptCmdMsg.h"
#include "ai/manager/AIMessages.h"
#include "ai/monster/MonsterMessages.h"
#include "ai/manager/RecordingMonsterFactory.h"
#include "ai/monster/SMonsterInit.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/rules/CompetitionTypes.h"

namespace {

// The session of the device under test. A monster owned by 9 is simulated here and one owned by
// another session is a mirror; as a sender this session is player 1009.
constexpr uint32_t kHostPsid = 9;
// CRecordingBrain's owner; the recording room gives session s the player
// id s + 1000.
constexpr uint32_t kOwnerPsid = 5;
// Session 5 plus 1000. Messages for a mirror are judged by this player id, so the two constants
// have to change together.
constexpr int32_t kOwnerNetId = 1005;

// The fixture plays the host in seat 0, facing one other player in seat 1. Its helpers build the
// records and bodies that the other device would send, so that each test states only what differs.
class AIManagerTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    // Seat 0 is this device and seat 1 is the owner's player. Runtime ids are split into blocks by
    // seat, so this mapping decides which ids the owner may announce.
    m_room.m_nLocalSeat = 0;
    m_room.m_Seats[kOwnerNetId] = 1;
    SetLocalPSID(kHostPsid);
    m_battle.m_pLocalPlayer = Make(GAMEOBJ_TYPE_OTHER);
    m_manager = std::make_unique<CAIManager>(&m_factory);
  }
  void TearDown() override {
    // The dead-object list owns the buried ones; the battle would have told
    // the manager.
    std::vector<CLivingObj*> monsters;
    // The pointers are copied out first, so removing a monster from the manager does not disturb
    // the loop over them.
    m_manager->GetMonsters(&monsters);
    for (CLivingObj* monster : monsters) {
      if (monster->IsBuried()) m_manager->RemoveMonster(monster);
    }
    // The manager goes before the base teardown, while the objects that the base fixture set up
    // are still there for it.
    m_manager.reset();
    LivingTest::TearDown();
  }

  // A record for sublevel 3, owned by player 44. The full monster id joins kind and sublevel as
  // kind × 10 + sublevel, so kind 105 reads back as 1053. The session in aiOwner decides who
  // simulates the monster; player 44 is a separate matter and decides whose unit it is.
  static SMonsterInit Record(int32_t monsterId, uint32_t aiOwner) {
    SMonsterInit init;
    init.m_nMonsterId = monsterId;
    init.m_nSubLevel = 3;
    init.SetAIOwner(static_cast<int32_t>(aiOwner));
    init.m_vStartPoint[0] = 128.0f;
    init.m_fYaw = 0.5f;
    init.m_nOwnerPlayerId = 44;
    return init;
  }

  // The messages sent of the id.
  std::vector<CRecordingRoom::SMessage> Sent(uint16_t id) const {
    // Copies are returned in sending order, so back() is the newest message and later sends do not
    // change a list already taken.
    std::vector<CRecordingRoom::SMessage> found;
    for (const auto& message : m_room.m_Messages) {
      if (message.id == id) found.push_back(message);
    }
    return found;
  }

  // The create message of a monster another device (the owner's, seat 1)
  // runs, as that device sends it.
  static std::vector<uint8_t> OwnersCreateBody(CRID id) {
    // The runtime id is chosen by the caller, which lets a test announce an id from the wrong
    // seat. Team 2 differs from the 0 of a monster made here, so a mirror's team must have come
    // from the message.
    SAICreateMonster message;
    message.m_Init = Record(105, kOwnerPsid);
    message.m_uRuntimeId = id;
    message.m_byTeam = 2;
    return WriteAICreateMonsterBody(message);
  }
  // Hands the body straight to the manager, past the room's own checks. The sender is a player id
  // such as 1005, not a session.
  int Receive(int32_t sender, uint16_t id, const std::vector<uint8_t>& body) {
    return m_manager->OnAIMessage(sender, id, body.data(), static_cast<uint32_t>(body.size()));
  }
  // The mirror the owner's create message makes; null when refused.
  CLivingObj* OwnersMirror() {
    // Goes through the same path as a real message, so the mirror is registered under the id the
    // owner gave it.
    if (Receive(kOwnerNetId, kMsgAICreateMonster, OwnersCreateBody(m_seat1Id)) != CAIManager::kMessageApplied) {
      return nullptr;
    }
    return m_manager->GetMonster(int32_t(m_seat1Id));
  }

  // The manager keeps a pointer to the factory. Declared first, the factory is destroyed last and
  // outlives it.
  CRecordingMonsterFactory m_factory{&m_calls};
  std::unique_ptr<CAIManager> m_manager;
  // Seat 1's block starts one stride above the base, and 7 is an offset within it. An id below
  // that block belongs to seat 0 and is refused from this owner.
  const CRID m_seat1Id = kCRIDSeatBase + kCRIDSeatStride + 7;
};

TEST_F(AIManagerTest, NewMonsterKeepsItUnderItsIdAndAnnouncesIt) {
  // The last argument is 7, yet the monster and its announcement both carry team 0.
  CLivingObj* monster = m_manager->NewMonster(Record(105, kHostPsid), false, kNoCRID, 7);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(monster->GetTeam(), 0);
  EXPECT_EQ(m_manager->GetMonster(int32_t(monster->GetCRID())), monster);
  EXPECT_EQ(m_manager->GetMonsterId(monster), 1053);
  EXPECT_EQ(m_manager->GetOwnerPlayer(monster), 44);
  EXPECT_FALSE(m_manager->IsMirror(monster));

  const auto sent = Sent(kMsgAICreateMonster);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, -1);
  // Reading the body back with the real parser checks the bytes on the wire, which a mirror on
  // another device is built from.
  SAICreateMonster read;
  ASSERT_TRUE(ReadAICreateMonsterBody(sent[0].body.data(), uint32_t(sent[0].body.size()), &read));
  EXPECT_EQ(read.m_uRuntimeId, monster->GetCRID());
  EXPECT_EQ(read.m_byTeam, 0);
  EXPECT_EQ(read.m_Init.m_nMonsterId, 105);
  EXPECT_EQ(read.m_Init.m_nSubLevel, 3);
  EXPECT_EQ(read.m_Init.m_fYaw, 0.5f);
}

TEST_F(AIManagerTest, AFailedBuildKeepsNothingAndIsLogged) {
  CRecordingConsole listener;
  GetConsole()->SetListener(&listener);
  // Two ways to fail: a factory monster whose Build() fails, and a negative id. Both return null,
  // and neither may leave a registry entry or an announcement that would give other devices a
  // mirror of nothing.
  EXPECT_EQ(m_manager->NewMonster(Record(kBrokenMonster, kHostPsid), false, kNoCRID, 1), nullptr);
  EXPECT_EQ(m_manager->CreateMonster(nullptr, 0.0f, -15, kHostPsid, 0, -1), nullptr);
  // Detached before the first ASSERT, which can return early; the console would otherwise keep a
  // pointer to a listener on this stack frame.
  GetConsole()->SetListener(nullptr);
  EXPECT_EQ(m_manager->GetCount(), 0);
  EXPECT_TRUE(m_room.m_Messages.empty());
  ASSERT_FALSE(listener.m_Lines.empty());
  // The code in the line is 0x80004005 printed as a signed number. It belongs to the NewMonster
  // call, which ran first.
  EXPECT_EQ(listener.m_Lines[0], "Failed : pMonster->Build() failed(hr=-2147467259) in CAIManager::NewMonster...\n");
}

TEST_F(AIManagerTest, WaypointMonstersAreTheHostsWithTheWaypointsYaw) {
  SDesignWaypoint waypoint;
  waypoint.m_Position[2] = 640.0f;
  // The yaw is the second argument of the waypoint, in whole degrees, so the list needs two
  // entries before it is set. 90 becomes π/2 in the record.
  waypoint.m_Args.resize(2);
  waypoint.m_Args[1].m_nInt = 90;
  CLivingObj* facing = m_manager->CreateMonsterAtWaypoint(&waypoint, 1052, false, 1, -1);
  ASSERT_NE(facing, nullptr);
  auto sent = Sent(kMsgAICreateMonster);
  SAICreateMonster read;
  ASSERT_TRUE(ReadAICreateMonsterBody(sent.back().body.data(), uint32_t(sent.back().body.size()), &read));
  EXPECT_NEAR(read.m_Init.m_fYaw, 1.5707963f, 1e-6f);
  EXPECT_EQ(read.m_Init.m_vStartPoint[2], 640.0f);
  // The waypoint names no owner; the session comes from the device that creates the monster, here
  // the host.
  EXPECT_EQ(read.m_Init.GetAIOwner(), int32_t(kHostPsid));
  EXPECT_EQ(read.m_Init.m_fHP, 100.0f);

  // -1 keeps the random yaw: a draw of half the range is π.
  waypoint.m_Args[1].m_nInt = -1;
  CFixedRandom half(0x40000000);
  ASSERT_NE(m_manager->CreateMonsterAtWaypoint(&waypoint, 1052, false, 1, -1), nullptr);
  sent = Sent(kMsgAICreateMonster);
  ASSERT_TRUE(ReadAICreateMonsterBody(sent.back().body.data(), uint32_t(sent.back().body.size()), &read));
  EXPECT_NEAR(read.m_Init.m_fYaw, 3.1415927f, 1e-6f);

  // Off the host a waypoint creates nothing, since the host's announcement would produce the
  // monster a second time. The third argument set to true lifts that rule.
  m_room.m_bHost = false;
  EXPECT_EQ(m_manager->CreateMonsterAtWaypoint(&waypoint, 1052, false, 1, -1), nullptr);
  EXPECT_NE(m_manager->CreateMonsterAtWaypoint(&waypoint, 1052, true, 1, -1), nullptr);
}

// The owner's create message builds one mirror; the same id again, another
// sender or an id outside the owner's seat build nothing.
TEST_F(AIManagerTest, ACreateMessageBuildsOneMirrorFromItsOwnerOnly) {
  const std::vector<uint8_t> body = OwnersCreateBody(m_seat1Id);
  // Player 1006 is put in the owner's seat, so the seat and the id block both fit. It is still
  // refused, because the sender has to be the player of the session named in the record, 5 + 1000.
  m_room.m_Seats[1006] = 1;
  EXPECT_EQ(Receive(1006, kMsgAICreateMonster, body), CAIManager::kMessageRefused);
  // The right sender with an id from seat 0's block. Accepting it could collide with an id this
  // device hands out itself.
  EXPECT_EQ(Receive(kOwnerNetId, kMsgAICreateMonster, OwnersCreateBody(kCRIDSeatBase + 3)),
            CAIManager::kMessageRefused);
  EXPECT_EQ(m_manager->GetCount(), 0);

  EXPECT_EQ(Receive(kOwnerNetId, kMsgAICreateMonster, body), CAIManager::kMessageApplied);
  CLivingObj* mirror = m_manager->GetMonster(int32_t(m_seat1Id));
  ASSERT_NE(mirror, nullptr);
  EXPECT_TRUE(m_manager->IsMirror(mirror));
  EXPECT_EQ(mirror->GetTeam(), 2);
  // The repeat must not replace the mirror or add a second one; the count stays at 1.
  EXPECT_EQ(Receive(kOwnerNetId, kMsgAICreateMonster, body), CAIManager::kMessageRefused);
  EXPECT_EQ(m_manager->GetCount(), 1);
  // A mirror is not announced again.
  EXPECT_TRUE(Sent(kMsgAICreateMonster).empty());
}

TEST_F(AIManagerTest, TheOwnersMessagesMoveHitAndKillTheMirror) {
  CLivingObj* mirror = OwnersMirror();
  ASSERT_NE(mirror, nullptr);
  const int32_t id = int32_t(m_seat1Id);

  SSyncAIMonsterMoveStateMsg move;
  // Despite its name, this field carries the monster's runtime id; the sending player arrives
  // separately as the sender.
  move.m_nSender = id;
  move.m_nTime = 250;
  move.m_vPosition[0] = 300.0f;
  move.m_vPosition[2] = -64.0f;
  const std::vector<uint8_t> moveBody = WriteMonsterMoveStateBody(move);
  // The refused copy goes first, while the mirror is still at 0, so the move to 300 can only come
  // from the owner's copy.
  EXPECT_EQ(Receive(kHostPsid + 1000, kMsgAIMoveState, moveBody), CAIManager::kMessageRefused);
  EXPECT_EQ(mirror->GetPositionRef()[0], 0.0f);
  EXPECT_EQ(Receive(kOwnerNetId, kMsgAIMoveState, moveBody), CAIManager::kMessageApplied);
  EXPECT_EQ(mirror->GetPositionRef()[0], 300.0f);
  EXPECT_EQ(mirror->GetPositionRef()[2], -64.0f);

  SAIActionEvent attack;
  attack.m_nRuntimeId = id;
  attack.m_byEvent = SAIActionEvent::kStart;
  attack.m_byMelee = 1;
  attack.m_nTarget = 77;
  EXPECT_EQ(Receive(kOwnerNetId, kMsgAIActionEvent, WriteAIActionEventBody(attack)), CAIManager::kMessageApplied);
  // The recorded call shows the start event, the melee flag and target 77 reaching the monster
  // unchanged.
  EXPECT_EQ(CallsStartingWith("monster OnActionEvent"), std::vector<std::string>{"monster OnActionEvent 1 1 77"});

  SSyncAIDamageAffirmMsg affirm;
  affirm.m_nId = id;
  affirm.m_fHP = 35.0f;
  EXPECT_EQ(Receive(kOwnerNetId, kMsgAIDamageAffirm, WriteMonsterDamageAffirmBody(affirm)), CAIManager::kMessageApplied);
  // The affirmed value replaces the mirror's health, 100 to 35; it is not subtracted, which would
  // have left 65.
  EXPECT_EQ(mirror->GetHP(), 35.0f);

  SDamagePara kill = Hit(35.0f);
  EXPECT_EQ(Receive(1006, kMsgAIBeKilled, WriteMonsterKilledBody(kill, id)), CAIManager::kMessageRefused);
  EXPECT_FALSE(mirror->IsDead());
  EXPECT_EQ(Receive(kOwnerNetId, kMsgAIBeKilled, WriteMonsterKilledBody(kill, id)), CAIManager::kMessageApplied);
  EXPECT_TRUE(mirror->IsDead());
  EXPECT_EQ(CallsStartingWith("brain OnDeath").size(), 1u);
  // The mirror tells nobody.
  EXPECT_TRUE(m_room.m_Messages.empty());
}

// Every message that steers a mirror is taken only from the player of the
// monster's owner session: the host's, another seat's or an unknown sender's
// changes nothing.
TEST_F(AIManagerTest, MirrorMessagesFromAnyoneButTheOwnersPlayerChangeNothing) {
  CLivingObj* mirror = OwnersMirror();
  ASSERT_NE(mirror, nullptr);
  const int32_t id = int32_t(m_seat1Id);
  SSyncAIMonsterMoveStateMsg move;
  move.m_nSender = id;
  move.m_vPosition[0] = 300.0f;
  SAIActionEvent attack;
  attack.m_nRuntimeId = id;
  attack.m_byEvent = SAIActionEvent::kStart;
  SSyncAIDamageAffirmMsg affirm;
  affirm.m_nId = id;
  affirm.m_fHP = 35.0f;
  SAISuicide suicide;
  suicide.m_nRuntimeId = id;
  // One well-formed body for each kind of message that steers a mirror. With nothing wrong in the
  // body, the sender is the one reason left to refuse it.
  const struct {
    uint16_t id;
    std::vector<uint8_t> body;
  } rows[] = {
      {kMsgAIMoveState, WriteMonsterMoveStateBody(move)},
      {kMsgAIActionEvent, WriteAIActionEventBody(attack)},
      {kMsgAIDamageAffirm, WriteMonsterDamageAffirmBody(affirm)},
      {kMsgAIBeKilled, WriteMonsterKilledBody(Hit(35.0f), id)},
      {kMsgAISuicide, WriteAISuicideBody(suicide)},
  };
  // Building the mirror may have recorded calls; cleared here, the list at the end holds just what
  // the refused messages caused.
  m_calls.clear();
  for (const int32_t sender : {int32_t(kHostPsid + 1000), int32_t(1006), int32_t(-1)}) {
    for (const auto& row : rows) {
      int result = -1;
      const std::string log = Quietly([&] { result = Receive(sender, row.id, row.body); });
      EXPECT_EQ(result, CAIManager::kMessageRefused) << row.id << " from " << sender;
      // The return code is the same for every refusal, so the log text is what shows that the
      // sender check turned the message away and not some other check.
      EXPECT_NE(log.find("does not control it"), std::string::npos) << row.id << ": " << log;
    }
  }
  EXPECT_EQ(mirror->GetPositionRef()[0], 0.0f);
  EXPECT_EQ(mirror->GetHP(), 100.0f);
  EXPECT_FALSE(mirror->IsDead());
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(AIManagerTest, ADamageRequestHitsAMonsterSimulatedHere) {
  CLivingObj* monster = m_manager->NewMonster(Record(105, kHostPsid), false, kNoCRID, 0);
  ASSERT_NE(monster, nullptr);
  SDamagePara hit = Hit(30.0f);
  const int32_t id = int32_t(monster->GetCRID());
  // The request comes from 1005, who does not own this monster, and is accepted: asking for damage
  // is open to other players, unlike steering a mirror. It shares its body layout with the killed
  // message.
  EXPECT_EQ(Receive(kOwnerNetId, kMsgRequireAIDamage, WriteMonsterKilledBody(hit, id)), CAIManager::kMessageApplied);
  // The request only queues the hit. Health falls from 100 to 70 when the queue is applied, not
  // when the message arrives.
  m_queue->ApplyAll();
  EXPECT_EQ(monster->GetHP(), 70.0f);
  // Messages that only a mirror takes are refused here.
  SAISuicide suicide;
  suicide.m_nRuntimeId = id;
  EXPECT_EQ(Receive(kOwnerNetId, kMsgAISuicide, WriteAISuicideBody(suicide)), CAIManager::kMessageRefused);
  EXPECT_FALSE(monster->IsDead());
}

// A hit asked of the device that runs the monster lands once, through the
// damage queue; a device that only mirrors the monster ignores it.
TEST_F(AIManagerTest, ADamageRequestLandsOnceAtTheOwnerAndNotAtAMirror) {
  CLivingObj* mirror = OwnersMirror();
  ASSERT_NE(mirror, nullptr);
  const SDamagePara hit = Hit(30.0f);
  // Even the mirror's own owner cannot make this device queue the damage. Its health is to change
  // through the owner's affirmation, or the hit would count twice.
  EXPECT_EQ(Receive(kOwnerNetId, kMsgRequireAIDamage, WriteMonsterKilledBody(hit, int32_t(m_seat1Id))),
            CAIManager::kMessageRefused);
  EXPECT_TRUE(m_queue->GetPending().empty());

  CLivingObj* own = m_manager->NewMonster(Record(105, kHostPsid), false, kNoCRID, 0);
  ASSERT_NE(own, nullptr);
  int result = -1;
  const std::string log = Quietly([&] {
    result = Receive(kOwnerNetId, kMsgRequireAIDamage, WriteMonsterKilledBody(hit, int32_t(own->GetCRID())));
  });
  EXPECT_EQ(result, CAIManager::kMessageApplied);
  // The logged text says that the AI's main body received synchronized damage.
  EXPECT_NE(log.find("主体AI收到同步伤害"), std::string::npos) << log;
  EXPECT_EQ(m_queue->GetPending().size(), 1u);
  m_queue->ApplyAll();
  // Applying the queue a second time shows that the entry was used up; a hit left in it would
  // bring the health to 40.
  m_queue->ApplyAll();
  EXPECT_EQ(own->GetHP(), 70.0f);
  EXPECT_EQ(mirror->GetHP(), 100.0f);
}

// Nothing in the game sends a script command: even the owner's, well formed
// and for its own mirror, is dropped.
TEST_F(AIManagerTest, AScriptCommandIsDroppedEvenFromTheOwner) {
  // The mirror has to exist first, so that the drop cannot be put down to an unknown target id.
  ASSERT_EQ(Receive(kOwnerNetId, kMsgAICreateMonster, OwnersCreateBody(m_seat1Id)), CAIManager::kMessageApplied);
  SSyncAIScriptCmdMsg command;
  command.m_nTarget = int32_t(m_seat1Id);
  command.m_nCommand = 4;
  command.m_byCount = 1;
  command.m_anTags[0] = SSyncAIScriptCmdMsg::kTagInteger;
  command.m_anIntegers[0] = 6;
  m_calls.clear();
  int result = -1;
  const std::string log =
      Quietly([&] { result = Receive(kOwnerNetId, kMsgAIScriptCommand, WriteAIScriptCmdBody(command)); });
  EXPECT_EQ(result, CAIManager::kMessageRefused);
  EXPECT_NE(log.find("TSMI_SYNC_AI_SCRIPT_CMD of 11 bytes from player 1005 dropped"), std::string::npos) << log;
  EXPECT_TRUE(m_calls.empty());
}

// An id that names an object which is not a living one gets the lookup's
// error line, whatever the message, and changes nothing.
TEST_F(AIManagerTest, AnIdOfAnObjectThatIsNotLivingIsLoggedAndChangesNothing) {
  // Registered like any game object but not derived from CLivingObj, so the id is found and the
  // conversion to a living object is what fails.
  class CPlainAIObject : public CGameObj {};
  CPlainAIObject plain;
  const CRID id = GameObj_AddGenID(&plain, 1);
  ASSERT_NE(id, kNoCRID);
  SSyncAIMonsterMoveStateMsg move;
  move.m_nSender = int32_t(id);
  SAIActionEvent stop;
  stop.m_nRuntimeId = int32_t(id);
  stop.m_byEvent = SAIActionEvent::kStop;
  SSyncAIDamageAffirmMsg affirm;
  affirm.m_nId = int32_t(id);
  SAISuicide suicide;
  suicide.m_nRuntimeId = int32_t(id);
  m_calls.clear();
  const struct {
    uint16_t id;
    std::vector<uint8_t> body;
  } rows[] = {
      {kMsgAIMoveState, WriteMonsterMoveStateBody(move)},
      {kMsgAIActionEvent, WriteAIActionEventBody(stop)},
      {kMsgRequireAIDamage, WriteMonsterKilledBody(Hit(10.0f), int32_t(id))},
      {kMsgAIDamageAffirm, WriteMonsterDamageAffirmBody(affirm)},
      {kMsgAIBeKilled, WriteMonsterKilledBody(Hit(10.0f), int32_t(id))},
      {kMsgAISuicide, WriteAISuicideBody(suicide)},
  };
  // The expected text says that LivingObj_GetPtr() found an object for the id that is not derived
  // from CLivingObj, perhaps a serious error of network sync or type conversion. The id is printed
  // as a signed number, hence the cast.
  const std::string line = "Error: LivingObj_GetPtr()根据CRID（=" + std::to_string(int32_t(id)) +
                           "）取得相应的对象，发现返回的对象并不是从CLivingObj派生的，"
                           "这可能是因为网络同步或类型转换引起的严重错误!";
  for (const auto& row : rows) {
    int result = -1;
    const std::string log = Quietly([&] { result = Receive(kOwnerNetId, row.id, row.body); });
    EXPECT_EQ(result, CAIManager::kMessageRefused) << row.id;
    EXPECT_NE(log.find(line), std::string::npos) << row.id << ": " << log;
  }
  EXPECT_TRUE(m_calls.empty());
  EXPECT_TRUE(m_queue->GetPending().empty());
  EXPECT_EQ(m_manager->GetCount(), 0);
  // The object lives on this stack frame, so it leaves the global registry before the test
  // returns.
  GameObj_Remove(&plain);
}

TEST_F(AIManagerTest, MalformedOrOutOfRangeBodiesAreRefused) {
  ASSERT_EQ(Receive(kOwnerNetId, kMsgAICreateMonster, OwnersCreateBody(m_seat1Id)), CAIManager::kMessageApplied);
  const int32_t id = int32_t(m_seat1Id);
  SSyncAIMonsterMoveStateMsg move;
  move.m_nSender = id;
  std::vector<uint8_t> cut = WriteMonsterMoveStateBody(move);
  // One byte short here and one byte too many in the killed message below: a body must have
  // exactly its length.
  cut.pop_back();
  SSyncAIMonsterMoveStateMsg far = move;
  // NaN compares false with every number, so a check that only asks whether a coordinate exceeds a
  // limit would let it through.
  far.m_vPosition[1] = NAN;
  SSyncAIDamageAffirmMsg slow;
  slow.m_nId = id;
  slow.m_fRatio = 2.0f;
  SAISuicide twice;
  twice.m_nRuntimeId = id;
  twice.m_byInstant = 2;
  SAIActionEvent odd;
  odd.m_nRuntimeId = id;
  odd.m_byEvent = 3;
  std::vector<uint8_t> longer = WriteMonsterKilledBody(Hit(1.0f), id);
  longer.push_back(0);
  // All rows come from the mirror's rightful owner, so the sender check cannot hide a missing
  // check of the body. They cover wrong lengths, a NaN position, a ratio of 2, a flag of 2, event
  // 3, empty or stub bodies and an unknown message id.
  const struct {
    uint16_t id;
    std::vector<uint8_t> body;
  } rows[] = {
      {kMsgAIMoveState, cut},
      {kMsgAIMoveState, WriteMonsterMoveStateBody(far)},
      {kMsgAIDamageAffirm, WriteMonsterDamageAffirmBody(slow)},
      {kMsgAISuicide, WriteAISuicideBody(twice)},
      {kMsgAIActionEvent, WriteAIActionEventBody(odd)},
      {kMsgAIBeKilled, longer},
      {kMsgAICreateMonster, {}},
      {kMsgAIScriptCommand, {1, 2}},
      {499, {}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Receive(kOwnerNetId, row.id, row.body), CAIManager::kMessageRefused) << row.id;
  }
  CLivingObj* mirror = m_manager->GetMonster(id);
  EXPECT_FALSE(mirror->IsDead());
  EXPECT_EQ(mirror->GetHP(), 100.0f);
  EXPECT_TRUE(CallsStartingWith("monster").empty());
}

TEST_F(AIManagerTest, UpdateStepsMirrorsAndLocalMonstersTheirOwnWay) {
  CLivingObj* local = m_manager->NewMonster(Record(105, kHostPsid), false, kNoCRID, 0);
  ASSERT_EQ(Receive(kOwnerNetId, kMsgAICreateMonster, OwnersCreateBody(m_seat1Id)), CAIManager::kMessageApplied);
  ASSERT_NE(local, nullptr);
  m_calls.clear();
  // With the second argument true, neither kind of monster is stepped.
  m_manager->Update(0.1f, true);
  EXPECT_TRUE(m_calls.empty());
  m_manager->Update(0.1f, false);
  // Seat 0's id comes first: the local monster, then the mirror.
  EXPECT_EQ(m_calls, (CallList{"brain SecondStep", "brain Update", "brain RemoteStep", "monster RemoteLogicFrame"}));
}

TEST_F(AIManagerTest, AMonsterHearsOfItsDeathOnceNotEveryFrame) {
  auto* monster = static_cast<CTestLiving*>(m_manager->NewMonster(Record(105, kHostPsid), false, kNoCRID, 0));
  ASSERT_NE(monster, nullptr);
  // Ten frames alive rule out a hook fired by ordinary updating; the ten after the death rule out
  // one repeated for as long as the body lies there.
  for (int frame = 0; frame < 10; ++frame) m_manager->Update(0.1f, false);
  EXPECT_EQ(monster->m_nDeathHooks, 0);
  monster->Die(5.0f, 2);
  for (int frame = 0; frame < 10; ++frame) m_manager->Update(0.1f, false);
  EXPECT_EQ(monster->m_nDeathHooks, 1);
}

TEST_F(AIManagerTest, OwnedMonstersCountUntilBuriedAndRetireTogether) {
  // The factory's monsters report type 103. Ownership queries go by this type and the owning
  // player, not by the monster id 1050.
  m_factory.m_nMonsterType = 103;
  CLivingObj* first = m_manager->CreateMonster(nullptr, 0.0f, 1050, kHostPsid, 1, 44);
  CLivingObj* second = m_manager->CreateMonster(nullptr, 0.0f, 1050, kHostPsid, 1, 44);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(m_manager->HasOwnedMonster(103, 45));
  // The id passed third is the one to spare, so a newly placed unit can retire its older siblings
  // without killing itself.
  m_manager->SuicideOwnedMonsters(103, 44, int32_t(second->GetCRID()), true);
  EXPECT_TRUE(first->IsDead());
  EXPECT_FALSE(second->IsDead());
  EXPECT_EQ(CallsStartingWith("monster ResetBrain").size(), 1u);
  EXPECT_TRUE(m_manager->HasOwnedMonster(103, 44));
  // The dead-object list releases the first: it leaves the registry.
  EXPECT_EQ(m_manager->RemoveMonster(first), 0);
  // 0 means the monster was removed, 1 that it was not registered; a second removal does no harm.
  EXPECT_EQ(m_manager->RemoveMonster(first), 1);
  m_manager->KillAllMonsters();
  EXPECT_TRUE(second->IsDead());
  // Here the last owned monster is dead and still counts, which the earlier check could not show
  // while the second one lived. Death does not free the owner's place; removal from the registry
  // does.
  EXPECT_TRUE(m_manager->HasOwnedMonster(103, 44));
  EXPECT_EQ(m_manager->RemoveMonster(second), 0);
  EXPECT_FALSE(m_manager->HasOwnedMonster(103, 44));
}

// The battle's neighbours answer from the AI manager, and the dead-object
// list's release reaches its registry through them.
TEST_F(AIManagerTest, TheBattleNeighboursAnswerFromTheManager) {
  // Nothing hands the manager to the neighbours. They look for the current one on each question,
  // which is why the answers change once it is reset below.
  CBattleNeighbours neighbours(nullptr);
  CLivingObj* monster = m_manager->CreateMonster(nullptr, 0.0f, 1071, kHostPsid, 0, -1);
  ASSERT_NE(monster, nullptr);
  EXPECT_TRUE(neighbours.HasAIManager());
  std::vector<CLivingObj*> monsters;
  neighbours.GetMonsters(&monsters);
  EXPECT_EQ(monsters, std::vector<CLivingObj*>{monster});
  EXPECT_EQ(neighbours.GetMonsterId(monster), 1071);
  EXPECT_EQ(neighbours.GetMonsterOwner(monster), nullptr);
  neighbours.ForgetBattleObject(monster);
  EXPECT_EQ(m_manager->GetCount(), 0);
  // Forgetting the monster takes it off the manager's list without freeing it, so the test has to
  // delete it.
  delete monster;
  m_manager.reset();
  EXPECT_FALSE(neighbours.HasAIManager());
  EXPECT_EQ(neighbours.GetMonsterId(monster), -1);
  EXPECT_EQ(neighbours.GetWaveSystem(), nullptr);
  // TearDown() calls the manager without a null check, so there has to be one again.
  m_manager = std::make_unique<CAIManager>(&m_factory);
}

// Units a fighter deploys come from the manager through the battle's
// neighbours, and the older one of the owner retires.
TEST_F(AIManagerTest, OwnedUnitsAreMadeAndRetiredThroughTheNeighbours) {
  CBattleNeighbours neighbours(nullptr);
  m_factory.m_nMonsterType = 103;
  const float at[3] = {64.0f, 0.0f, 32.0f};
  CLivingObj* first = neighbours.CreateOwnedMonster(1050, at, 0.25f, -1, 1, 44);
  CLivingObj* second = neighbours.CreateOwnedMonster(1050, at, 0.25f, -1, 1, 44);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(m_manager->GetOwnerPlayer(first), 44);
  EXPECT_EQ(m_manager->GetMonsterId(first), 1050);
  EXPECT_EQ(first->GetTeam(), 1);
  EXPECT_FALSE(m_manager->IsMirror(first));
  // The neighbours take player, type and the spared monster's pointer, whereas the manager's
  // method of the same name takes type, player and the spared id. Both numbers are integers, so a
  // swap would compile.
  neighbours.SuicideOwnedMonsters(44, 103, second);
  EXPECT_TRUE(first->IsDead());
  EXPECT_FALSE(second->IsDead());
  EXPECT_EQ(neighbours.CreateOwnedMonster(-10, at, 0.0f, -1, 1, 44), nullptr);
}

// The dead-object list unregisters a monster before the registry hears of
// it: the manager still finds and forgets it.
TEST_F(AIManagerTest, AMonsterThatLostItsRuntimeIdIsStillForgotten) {
  CLivingObj* monster = m_manager->CreateMonster(nullptr, 0.0f, 1071, kHostPsid, 0, -1);
  ASSERT_NE(monster, nullptr);
  // This resets the object's own id to kNoCRID, so from here on the manager has to find its entry
  // by the pointer; a lookup by the monster's current id would miss it and leave a stale entry.
  GameObj_Remove(monster);
  ASSERT_EQ(monster->GetCRID(), kNoCRID);
  EXPECT_EQ(m_manager->GetMonsterId(monster), 1071);
  EXPECT_EQ(m_manager->RemoveMonster(monster), 0);
  EXPECT_EQ(m_manager->GetCount(), 0);
  delete monster;
}

// The room hands received AI messages to the manager with their sender;
// rules messages without rules and unknown ids are dropped.
TEST_F(AIManagerTest, TheRoomHandsReceivedAIMessagesToTheManager) {
  CNetRoomManager room;
  const std::vector<uint8_t> body = OwnersCreateBody(m_seat1Id);
  const auto size = static_cast<uint32_t>(body.size());
  EXPECT_EQ(room.OnGameMessage(kOwnerNetId, kMsgAICreateMonster, body.data(), size), 0) << "no battle players";
  EXPECT_EQ(m_manager->GetCount(), 0);
  // Its existence alone opens the way for AI messages; the same body was dropped a moment ago
  // without it.
  CPlayerManager players;
  EXPECT_EQ(room.OnGameMessage(kOwnerNetId + 1, kMsgAICreateMonster, body.data(), size), 0);
  EXPECT_EQ(m_manager->GetCount(), 0);
  // The result is 1 now that the message is applied. The earlier drops left nothing behind, or
  // this would be refused as a duplicate id.
  EXPECT_EQ(room.OnGameMessage(kOwnerNetId, kMsgAICreateMonster, body.data(), size), 1);
  ASSERT_EQ(m_manager->GetCount(), 1);
  EXPECT_TRUE(m_manager->IsMirror(m_manager->GetMonster(int32_t(m_seat1Id))));
  // Sent as the host, so the missing rules are the reason for the drop and not the sender.
  EXPECT_EQ(room.OnGameMessage(room.GetHostNetId(), kMsgHostRoundResult, body.data(), 4), 0);
  EXPECT_EQ(room.OnGameMessage(kOwnerNetId, 999, body.data(), size), 0);
  // Without a manager the room drops the message and returns 0. A new one is made afterwards for
  // TearDown().
  m_manager.reset();
  EXPECT_EQ(room.OnGameMessage(kOwnerNetId, kMsgAICreateMonster, body.data(), size), 0);
  m_manager = std::make_unique<CAIManager>(&m_factory);
}

}  // namespace
