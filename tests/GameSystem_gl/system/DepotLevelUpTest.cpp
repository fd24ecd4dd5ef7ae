// The depot campaign battle with my record: experience that lifts the
// record's level tells the room's other devices the new level (408).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/room/CPlayerLifeServices.h"

namespace {

// The offline room, keeping what it is asked to send.
class CSendingRoom : public CNetRoomManager {
 public:
  struct SSent {
    uint16_t id;
    std::vector<uint8_t> body;
    int32_t target;
  };
  void SendGameMessage(uint16_t id, const uint8_t* body, uint32_t size, int32_t target) override {
    m_Sent.push_back({id, std::vector<uint8_t>(body, body + size), target});
  }
  std::vector<SSent> m_Sent;
};

class DepotLevelUpTest : public DepotBattleTest {
 protected:
  DepotLevelUpTest() : DepotBattleTest(64, 48) {}
  void BeforeLoad() override { g_PlayerNeighbours.life = &m_life; }

  CPlayerLifeServices m_life{&m_room};
  CSendingRoom m_sending;
};

TEST_F(DepotLevelUpTest, ExperienceThatLiftsTheLevelTellsTheRoom) {
  CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
  ASSERT_NE(fighter, nullptr);
  CWebSaveSystem* store = GetWebSaveSystem();
  ASSERT_NE(store, nullptr);
  // A campaign fight pays into the logged-in player's record.
  store->AddPlayerData(4294967301LL, true);
  SWebSavePlayerData* mine = store->GetMyPlayerDataPtr();
  ASSERT_NE(mine, nullptr);
  g_PlayerNeighbours.life = &m_life;
  g_GameNeighbours.room = &m_sending;
  const int32_t level = mine->m_Role.GetLevel();
  // A little experience keeps the level and sends nothing.
  EXPECT_GT(fighter->AddBattleExp(1.0f, 2), 0.0f);
  EXPECT_EQ(mine->m_Role.GetLevel(), level);
  EXPECT_TRUE(m_sending.m_Sent.empty());
  // A lot lifts it: one 408 to all with the new level.
  EXPECT_GT(fighter->AddBattleExp(5.0e6f, 2), 0.0f);
  ASSERT_GT(mine->m_Role.GetLevel(), level);
  ASSERT_EQ(m_sending.m_Sent.size(), 1u);
  EXPECT_EQ(m_sending.m_Sent[0].id, 408);
  EXPECT_EQ(m_sending.m_Sent[0].target, -1);
  const std::vector<uint8_t> expected = WriteGameMessageBodyBytes(12, [&](CSerializer& out) {
    uint32_t psid = GetLocalPSID();
    int32_t id = fighter->GetObjectId();
    int32_t now = mine->m_Role.GetLevel();
    out.U32(psid);
    out.I32(now);
    out.I32(id);
  });
  EXPECT_EQ(m_sending.m_Sent[0].body, expected);
  g_GameNeighbours.room = &m_room;
}

}  // namespace
