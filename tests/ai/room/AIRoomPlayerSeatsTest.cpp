// The arena's other players seated in the room manager as their records
// come: a slot and session of their own, names kept fresh, protectors on my
// side, and no room person overwritten.
#include "ai/room/CAIRoomPlayerSeats.h"

#include <gtest/gtest.h>

#include "ai/room/CNetRoomManager.h"
#include "net/room/records/RoomValueSets.h"

namespace {

SAIRoomPlayer Arrival(int64_t uid, const char* nickname, bool ownSide = false) {
  SAIRoomPlayer player;
  player.uid = uid;
  player.title = "Garrison";
  player.nickname = nickname;
  player.level = 8;
  player.avatarUrl = "http://127.0.0.1:1/down/portrait/portrait1.png";
  player.ownSide = ownSide;
  return player;
}

TEST(AIRoomPlayerSeatsTest, EachArenaPlayerTakesASeatOfHisOwnAndKeepsIt) {
  CNetRoomManager room;
  CAIRoomPlayerSeats seats(&room);
  const SPlayerRoomAttrib* local = room.GetLocalRoomPlayer();
  ASSERT_NE(local, nullptr);
  const int32_t localSlot = local->m_nSlotIndex;
  const int32_t localTeam = local->m_eTeam;

  seats.AddAIRoomPlayer(Arrival(1003, "Sentinel"));
  seats.AddAIRoomPlayer(Arrival(1002, "Bulwark", true));
  const SPlayerRoomAttrib* opponent = room.FindRoomPlayerByUid(1003);
  const SPlayerRoomAttrib* protector = room.FindRoomPlayerByUid(1002);
  ASSERT_NE(opponent, nullptr);
  ASSERT_NE(protector, nullptr);
  EXPECT_TRUE(opponent->IsAI());
  EXPECT_FALSE(opponent->m_bAIFirstKind);
  EXPECT_TRUE(protector->m_bAIFirstKind) << "fights on my side";
  EXPECT_STREQ(opponent->GetNickname(), "Sentinel");
  EXPECT_STREQ(opponent->GetUserTitle(), "Garrison");
  EXPECT_STREQ(opponent->GetAvatarUrl(), "http://127.0.0.1:1/down/portrait/portrait1.png");
  EXPECT_EQ(opponent->m_nLevel, 8);
  EXPECT_NE(opponent->m_eTeam, localTeam);
  EXPECT_EQ(protector->m_eTeam, localTeam);
  // Slots and sessions nobody else holds.
  EXPECT_NE(opponent->m_nSlotIndex, localSlot);
  EXPECT_NE(protector->m_nSlotIndex, localSlot);
  EXPECT_NE(opponent->m_nSlotIndex, protector->m_nSlotIndex);
  EXPECT_GE(opponent->m_nPSID, CAIRoomPlayerSeats::kFirstAISession);
  EXPECT_NE(opponent->m_nPSID, protector->m_nPSID);

  // His record again: the same seat, the new names.
  const int32_t slot = opponent->m_nSlotIndex;
  const int32_t session = opponent->m_nPSID;
  seats.AddAIRoomPlayer(Arrival(1003, "Sentinel II"));
  EXPECT_EQ(room.GetAIRoomPlayers().size(), 2u);
  opponent = room.FindRoomPlayerByUid(1003);
  ASSERT_NE(opponent, nullptr);
  EXPECT_EQ(opponent->m_nSlotIndex, slot);
  EXPECT_EQ(opponent->m_nPSID, session);
  EXPECT_STREQ(opponent->GetNickname(), "Sentinel II");

  // A person of the room is no AI player.
  seats.AddAIRoomPlayer(Arrival(static_cast<int64_t>(local->GetUid()), "Impostor"));
  EXPECT_FALSE(room.FindRoomPlayerByUid(local->GetUid())->IsAI());
  EXPECT_STRNE(room.FindRoomPlayerByUid(local->GetUid())->GetNickname(), "Impostor");
  EXPECT_EQ(room.GetAIRoomPlayers().size(), 2u);
}

}  // namespace
