// The killer's card in a real-time room battle run headless against the
// real server and its room server: two other members of the room take part
// as other devices do (their room records, their players' entry), one
// kills the local player with a damage request and sends his kill sign to
// the victim. Only the killer's own sign over the dead local player raises
// the card; a sign that arrives while the card's purchase runs leaves it
// and its flags alone.
#include <cstdint>
#include <string>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/object/CRID.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerEnterGameMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "net/requests/prop/CGameHttp_prop_buy.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/base/PopSignFlags.h"
#include "screens/framework/bridge/CBuyer.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/stores/CGameUI_popSign.h"
#include "screens/stores/StoreScreens.h"
#include "tests/ios_gl/CRoomBattleTest.h"
#include "tests/net_requests/CStoredRecord.h"
#include "tests/screens/support/NodeFinders.h"

namespace room_killer_card_test {

using Card = CGameUI_popSign;
using Member = screens_test::CRoomPeerSession;

constexpr uint32_t kOtherPSID = 3;
constexpr uint16_t kMsgRoomAttrib = 402;
constexpr uint16_t kMsgRoomAttribAnswer = 407;
constexpr uint16_t kMsgEnterGame = 6;
constexpr uint16_t kMsgAddPlayer = 202;
constexpr uint16_t kMsgDamage = 201;
constexpr uint16_t kMsgKillSign = 204;
constexpr int32_t kKillTextRow = 100540;  // "GAME_SIGN_TEXT_BULLSEYE"
constexpr int32_t kKillSoundRow = 100541;  // "sign_horn"
constexpr int32_t kRifle = 10002;
constexpr int32_t kNobody = 777;

// A member as its device knows itself: user id, names and its player's
// net id, which lies in its seat's id range.
struct SKillerCardMember {
  Member* session;
  uint64_t uid;
  const char* title;
  const char* nickname;
  int32_t netId;
};

class RoomKillerCardTest : public CRoomBattleTest {
 protected:
  void SetUp() override {
    CRoomBattleTest::SetUp();
    if (HasFatalFailure()) return;
    // As the program installs them.
    InstallStoreBuyer();
    InstallKillerCard();
    m_nKeptGore = g_GameOption.m_nGore;
    m_bKeptGoreSet = g_GameOption.m_bGoreSet;
  }
  void TearDown() override {
    if (Card::Current() != nullptr) Card::Current()->Close();
    ClearPopSignFlags();
    SetKillerCardShowFunction(nullptr);
    CRoomBattleTest::TearDown();
    CBuyer::SetSharedInstance(nullptr);
    g_GameOption.m_nGore = m_nKeptGore;
    g_GameOption.m_bGoreSet = m_bKeptGoreSet;
  }

  // A guest with credits to spend and the prop prices known (the card's
  // offers), in the room with two other members, the battle running.
  void EnterBattleWithTwoMembers() {
    ASSERT_NO_FATAL_FAILURE(StartGame("device-room-killer-card"));
    // The game's options are read as it starts: the kill text shows with gore on.
    g_GameOption.SetGore(1);
    ASSERT_NO_FATAL_FAILURE(EnterGameServer());
    CStoredRecord(m_Server.Server(), g_AccountInfo.m_nUid, 1).Edit([](json_object* record) {
      json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
      json_object_object_add(role, ApiNames::Record::kPoint, json_object_new_int(50000));
    });
    ASSERT_NO_FATAL_FAILURE(EnterGameServer());
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    list->ClearClasses();
    for (int32_t merchClass : {4, 5}) list->AddClass(merchClass);
    ASSERT_TRUE(GameServerBed::SendAndDeliver(list));
    ASSERT_NO_FATAL_FAILURE(JoinPeersRoom());
    ASSERT_TRUE(m_Members.JoinOther(RoomPort(), kOtherPSID, Waiter())) << m_Server.Log();
    ASSERT_NO_FATAL_FAILURE(OpenRoomLevel());
    ASSERT_TRUE(Until([] { return InBattleScene() && Local() != nullptr; })) << m_Server.Log();
    m_Killer = {&m_Members.peer, 900001, "Red Dust", "Halberd", SeatNetId(m_Members.peer)};
    m_Other = {&m_Members.other, 900002, "Grey", "Bystander", SeatNetId(m_Members.other)};
    for (const SKillerCardMember& member : {m_Killer, m_Other}) ASSERT_NO_FATAL_FAILURE(EnterPlayer(member));
  }

  static CActorPlayer* Local() { return CActorPlayer::GetLocalPlayer(); }
  static int32_t SeatNetId(const Member& session) {
    return static_cast<int32_t>(kCRIDSeatBase + session.GetSlotIndex() * kCRIDSeatStride + 1);
  }
  int Send(const SKillerCardMember& from, uint16_t id, const std::vector<uint8_t>& body) {
    return from.session->SendGame(GetLocalPSID(), from.netId, id, Local()->GetObjectId(), body);
  }
  // The member's room record (402) on the other team; true once this
  // device answered it, so everything the member sent before is handled.
  bool Introduce(const SKillerCardMember& member, bool replies = true) {
    int32_t team = kTeamColorBlue;
    int32_t seat = 0;
    g_GameNeighbours.room->GetLocalRoomPlayer(&team, &seat);
    SSyncPlayerRoomAttribMsg record;
    record.m_Attrib.SetUid(member.uid);
    record.m_Attrib.SetUserTitle(member.title);
    record.m_Attrib.SetNickname(member.nickname);
    record.m_Attrib.m_nPSID = member.session->GetPlayerId();
    record.m_Attrib.SetSlotIndex(member.session->GetSlotIndex());
    record.m_Attrib.m_eTeam = team == kTeamColorBlue ? kTeamColorRed : kTeamColorBlue;
    record.m_Attrib.m_eStateInRoom = kInRoomGaming;
    const size_t answers = member.session->Count(kMsgRoomAttribAnswer);
    member.session->SendGame(GetLocalPSID(), -1, kMsgRoomAttrib, static_cast<int32_t>(GetLocalPSID()),
                             WriteSyncMsgBody(record));
    return Until([&] { return member.session->Count(kMsgRoomAttribAnswer) > answers; }, replies);
  }
  // Its player enters the battle (6) beside the local one, as its device
  // announces it; this device answers with its own player (202).
  void EnterPlayer(const SKillerCardMember& member) {
    ASSERT_TRUE(Introduce(member)) << m_Server.Log();
    SSyncPlayerEnterGameMsg entered;
    entered.m_Equip = Local()->GetEquipInfo();
    entered.m_uUid = member.uid;
    for (int i = 0; i < 3; ++i) entered.m_vStartPosition[i] = Local()->GetPositionRef()[i];
    const std::vector<uint8_t> body = WriteSyncMsgBody(entered);
    member.session->SendGame(GetLocalPSID(), member.netId, kMsgEnterGame, -1, body);
    ASSERT_TRUE(Until([&] { return member.session->Heard(kMsgAddPlayer); })) << m_Server.Log();
  }
  // The kill sign as the killer's device writes it.
  static std::vector<uint8_t> KillSign(int32_t killer) {
    SRequirePlayerShowKillSignMsg sign;
    sign.m_nPlayerId = killer;
    sign.m_nSign1 = kKillTextRow;
    sign.m_nSign2 = kKillSoundRow;
    sign.m_nWeaponId = kRifle;
    return WriteSyncMsgBody(sign);
  }
  // The killer's shot at the local player, one no armour stops.
  void Kill(const SKillerCardMember& killer) {
    SDamagePara hit;
    hit.m_fDamage = 50000.0f;
    hit.m_nHitPart = SDamagePara::kHitHead;
    hit.m_AttackerCRID = killer.netId;
    hit.m_OwnerCRID = killer.netId;
    hit.m_nWeaponID = kRifle;
    hit.m_dwFlags = SDamagePara::kFlagNotHere | SDamagePara::kFlagForward;
    ASSERT_EQ(Send(killer, kMsgDamage, WriteDamageRequestBody(hit, nullptr)), 1);
    ASSERT_TRUE(Until([] { return Local()->GetLifeState() == CActorPlayer::kDead; })) << m_Server.Log();
  }
  static bool Shows(const std::string& text) {
    return Card::Current() != nullptr && shell_test::ShowsText(Card::Current(), text);
  }

  SKillerCardMember m_Killer{};
  SKillerCardMember m_Other{};
  int m_nKeptGore = 0;
  int m_bKeptGoreSet = 0;
};

TEST_F(RoomKillerCardTest, OnlyTheKillersOwnSignOverTheDeadLocalPlayerRaisesHisCard) {
  ASSERT_NO_FATAL_FAILURE(EnterBattleWithTwoMembers());
  ASSERT_TRUE(dynamic_cast<CGameUIBridge*>(g_GameNeighbours.ui) != nullptr) << "the game's own UI bridge";
  // Alive: the killer's sign shows nothing yet.
  Send(m_Killer, kMsgKillSign, KillSign(m_Killer.netId));
  ASSERT_TRUE(Introduce(m_Killer));
  EXPECT_EQ(Card::Current(), nullptr);

  ASSERT_NO_FATAL_FAILURE(Kill(m_Killer));
  const struct {
    const char* name;
    SKillerCardMember from;
    int32_t killer;
  } refused[] = {
      {"another member speaks for the killer", m_Other, m_Killer.netId},
      {"a killer nobody knows", m_Killer, kNobody},
  };
  for (const auto& row : refused) {
    Send(row.from, kMsgKillSign, KillSign(row.killer));
    ASSERT_TRUE(Introduce(row.from)) << row.name;
    EXPECT_EQ(Card::Current(), nullptr) << row.name;
    EXPECT_FALSE(g_bPopSignShown) << row.name;
  }

  Send(m_Killer, kMsgKillSign, KillSign(m_Killer.netId));
  ASSERT_TRUE(Until([] { return g_bPopSignShown; })) << m_Server.Log();
  ASSERT_NE(Card::Current(), nullptr);
  EXPECT_TRUE(Shows("Red Dust Halberd"));
  const std::string killText = GetUITextByKey("GAME_SIGN_TEXT_BULLSEYE");
  EXPECT_FALSE(killText.empty());
  EXPECT_TRUE(Shows(killText)) << "the kill text the sign names";
  EXPECT_TRUE(Card::Current()->getParent() == cocos2d::CCDirector::sharedDirector()->getRunningScene());
}

TEST_F(RoomKillerCardTest, ASecondSignWhileTheCardsPurchaseRunsLeavesTheCardAndItsFlags) {
  ASSERT_NO_FATAL_FAILURE(EnterBattleWithTwoMembers());
  ASSERT_NO_FATAL_FAILURE(Kill(m_Killer));
  Send(m_Killer, kMsgKillSign, KillSign(m_Killer.netId));
  ASSERT_TRUE(Until([] { return g_bPopSignShown; })) << m_Server.Log();
  Card* card = Card::Current();
  ASSERT_NE(card, nullptr);
  int slot = 1;
  while (slot <= Card::kItemSlots && !card->CanBuyItem(slot)) ++slot;
  ASSERT_LE(slot, Card::kItemSlots) << "an offer the guest can pay";
  card->OnItemButton(slot);
  ASSERT_TRUE(g_bPopSignBuying);

  // The purchase stays in flight while the second sign is handled.
  Send(m_Killer, kMsgKillSign, KillSign(m_Killer.netId));
  ASSERT_TRUE(Introduce(m_Killer, false));
  EXPECT_EQ(Card::Current(), card);
  EXPECT_TRUE(g_bPopSignShown);
  EXPECT_TRUE(g_bPopSignBuying);
  EXPECT_TRUE(CGameHttp_prop_buy::GetSharedInstance()->IsPending());

  // The answer ends the purchase as usual.
  ASSERT_TRUE(Until([] { return Card::Current() == nullptr; })) << m_Server.Log();
  EXPECT_FALSE(g_bPopSignBuying);
  EXPECT_FALSE(g_bPopSignShown);
}

}  // namespace room_killer_card_test
