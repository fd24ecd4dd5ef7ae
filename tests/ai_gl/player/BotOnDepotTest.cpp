// A whole bot on the depot level: the battle's neighbours make it with a
// robot brain from the content's bot row, the player manager keeps and
// steps it, and it walks and fights the local fighter over a few seconds
// of frames with its third-person body in hand. A remote team mate's
// satellite scan reaches the local player's kill-streak manager.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/IAIBrain.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/functions/GameMessages.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/queries/SceneQueries.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "ai/room/CPlayerLifeServices.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
constexpr float kMetre = 64.0f;
constexpr int32_t kBotSeat = 40;
constexpr int64_t kBotUid = 4040;
constexpr uint32_t kLaserRifle = 10007;

class BotOnDepotTest : public DepotBattleTest {
 protected:
  BotOnDepotTest() : DepotBattleTest(kWidth, kHeight) {}
  void SetUp() override {
    DepotBattleTest::SetUp();
    if (HasFatalFailure()) return;
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
  }

  CActorPlayer* m_pFighter = nullptr;
};

TEST_F(BotOnDepotTest, ABotWithItsBrainAndBodyWalksAndFightsTheFighter) {
  const SPlayerInit init = InitAhead(m_pFighter, kBotUid, 9.0f);
  CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(kBotSeat, init);
  ASSERT_NE(bot, nullptr);
  // A seat takes one bot; the battle's lists answer the manager's.
  EXPECT_EQ(m_neighbours.CreateAIPlayer(kBotSeat, init), nullptr);
  std::vector<CLivingObj*> bots;
  m_neighbours.GetAIPlayers(&bots);
  EXPECT_EQ(bots, std::vector<CLivingObj*>{bot});
  std::vector<CLivingObj*> remote;
  m_neighbours.GetRemotePlayers(&remote);
  EXPECT_TRUE(remote.empty());
  EXPECT_EQ(m_neighbours.GetPlayerByNetId(kBotSeat), bot);
  // The fighter goes by its own net id, not by the device's session.
  EXPECT_EQ(m_neighbours.GetPlayerByNetId(m_pFighter->GetObjectId()), m_pFighter);
  bot->SetTeam(1);
  ASSERT_EQ(m_pFighter->GetTeam(), 2);

  // The content's bot row of the default IQ drives it, from its body.
  ASSERT_NE(bot->GetAI(), nullptr);
  EXPECT_EQ(CAIActorPlayer::GetBotMonsterId(),
            g_GameSettings.n_AIPlayer_BaseMonsterID + g_GameSettings.m_nCurrentAIIQ);
  EXPECT_EQ(bot->GetType(), GAMEOBJ_TYPE_AI_PLAYER);
  EXPECT_FALSE(bot->IsLocalPlayer());
  ASSERT_NE(bot->GetBody(), nullptr);
  // The demo's record carries no gun: the bot picks up the rifle, and
  // its body is made for it at the next combat step.
  SGunInit rifle;
  rifle.m_dwEquipID = kLaserRifle;
  ASSERT_GE(bot->BuildPickedWeapon(bot->GetPack(), 0, &rifle), 0);
  ASSERT_EQ(bot->SwitchWeapon(bot->GetPack(), 0), 0);
  for (int i = 0; i < 30 && bot->GetCurrentWeapon() == nullptr; ++i) Frames(1);
  ASSERT_NE(bot->GetCurrentWeapon(), nullptr);
  EXPECT_NE(bot->GetBody()->GetWeaponActor(), nullptr);
  const uint32_t hand = Engine::HashName("Weaponhand");
  EXPECT_EQ(bot->GetDummyPoint(hand), bot->GetBody()->GetDummyPoint(hand));
  float muzzle[3];
  bot->GetMuzzlePoint(muzzle);
  EXPECT_GT(muzzle[1], bot->GetPositionRef()[1]);
  float aim[3];
  bot->UpdateAimPoint(aim, bot->GetPositionRef(), true);
  EXPECT_FLOAT_EQ(aim[1], muzzle[1]);

  // A few seconds: it closes in or shoots, and its gun never runs dry.
  const int32_t reserve = bot->GetCurrentWeapon()->GetReserve();
  const float start = Distance(bot, m_pFighter);
  // Its shots hit the fighter's boxes: he is made to stand them all the
  // while, so that it is still fighting him at the end.
  m_pFighter->SetMaxHP(1000.0f);
  m_pFighter->SetHP(1000.0f);
  const float health = m_pFighter->GetHP();
  float nearest = start;
  // He heals between its bursts: the lowest he fell to tells the hits.
  float lowest = health;
  bool shot = false;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    nearest = std::fmin(nearest, Distance(bot, m_pFighter));
    lowest = std::fmin(lowest, m_pFighter->GetHP());
    shot = shot || bot->GetAI()->IsAttacking();
  }
  // It fires in bursts; the next begins within two seconds.
  for (int i = 0; i < 60 && !bot->GetAI()->IsAttacking(); ++i) Frames(1);
  ASSERT_TRUE(bot->GetAI()->IsAttacking());
  EXPECT_TRUE(nearest < start - kMetre || shot) << start << " " << nearest;
  EXPECT_TRUE(shot);
  EXPECT_LT(lowest, health);
  CBaseWeapon* gun = bot->GetCurrentWeapon();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(bot->HasUnlimitedReserve(), 1);
  EXPECT_EQ(gun->GetReserve(), reserve);
  // The weapon stays in the body's hand.
  bot->GetMuzzlePoint(muzzle);
  float body[3];
  ASSERT_EQ(bot->GetBody()->GetDummyWorldPosition(hand, body), 1);
  EXPECT_NEAR(muzzle[0], body[0], 1.0f);
  EXPECT_NEAR(muzzle[2], body[2], 1.0f);

  // A respawn brings a new brain (no attack going on) for the same device.
  const uint32_t owner = bot->GetAI()->GetOwnerPSID();
  bot->ResetForRespawn();
  ASSERT_NE(bot->GetAI(), nullptr);
  EXPECT_FALSE(bot->GetAI()->IsAttacking());
  EXPECT_EQ(bot->GetAI()->GetOwnerPSID(), owner);
}

// A bot built or respawned on this device is never taken for the local
// player, even before its brain exists: the game camera stays with the
// fighter.
TEST_F(BotOnDepotTest, ABotBuiltOnThisDeviceLeavesTheCameraWithTheFighter) {
  CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(kBotSeat, InitAhead(kBotUid, 6.0f));
  ASSERT_NE(bot, nullptr);
  EXPECT_FALSE(bot->IsLocalPlayer());
  const auto cameraOff = [](const CLivingObj* fighter) {
    const Engine::CCamera3D* camera = GetSceneCamera();
    if (camera == nullptr) return -1.0f;
    const float dx = camera->GetPosition()[0] - fighter->GetPositionRef()[0];
    const float dz = camera->GetPosition()[2] - fighter->GetPositionRef()[2];
    return std::sqrt(dx * dx + dz * dz);
  };
  Frames(2);
  EXPECT_GE(cameraOff(m_pFighter), 0.0f);
  EXPECT_LT(cameraOff(m_pFighter), 0.5f * kMetre);
  bot->ResetForRespawn();
  Frames(2);
  EXPECT_GE(cameraOff(m_pFighter), 0.0f);
  EXPECT_LT(cameraOff(m_pFighter), 0.5f * kMetre);
}

// The fighter's bullets meet the bot's body; its legs follow the way its
// brain moves it.
TEST_F(BotOnDepotTest, ItIsHitAsItsBodyAndItsLegsFollowItsSteps) {
  CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(kBotSeat, InitAhead(kBotUid, 16.0f));
  ASSERT_NE(bot, nullptr);
  bot->SetTeam(1);
  ASSERT_NE(bot->GetBody(), nullptr);
  Frames(1);
  EXPECT_EQ(&bot->GetPhyBoxes(), &bot->GetBody()->GetPhyBoxes());
  float chest[3];
  ASSERT_TRUE(bot->GetBodyPoint(Engine::HashName("Target_Body"), chest));
  // A bullet's ray (metres) across the chest hits the bot's trunk box.
  const float origin[3] = {chest[0] / kMetre - 4.0f, chest[1] / kMetre, chest[2] / kMetre};
  const float along[3] = {1.0f, 0.0f, 0.0f};
  std::vector<SLivingTargetHit> hits;
  ASSERT_EQ(HitTestLivingTargets(&hits, origin, along, 10.0f, -1, m_pFighter->GetObjectId(), 0), 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].m_pTarget, bot);
  EXPECT_EQ(hits[0].m_nHitPart, SDamagePara::kHitTrunk);
  EXPECT_NEAR(hits[0].m_fDistance, 4.0f, 0.5f);
  const float over[3] = {origin[0], origin[1] + 2.0f, origin[2]};
  hits.clear();
  EXPECT_EQ(HitTestLivingTargets(&hits, over, along, 10.0f, -1, m_pFighter->GetObjectId(), 0), 0);

  // Each frame's step sets the move direction along the step: pushed a few
  // units a frame (the brain stands and fights here), then left alone.
  int moving = 0;
  for (int i = 0; i < 40; ++i) {
    const float before[3] = {bot->GetPositionRef()[0], bot->GetPositionRef()[1], bot->GetPositionRef()[2]};
    const float push[3] = {i < 20 ? 1.8f : 0.0f, 0.0f, i < 20 ? -2.4f : 0.0f};
    bot->Move(push, 1.0f / 30.0f);
    Frames(1);
    const float dx = bot->GetPositionRef()[0] - before[0];
    const float dz = bot->GetPositionRef()[2] - before[2];
    const float step = std::sqrt(dx * dx + dz * dz);
    const float* way = bot->GetMoveDirection();
    if (step > 1.0f) {
      ++moving;
      EXPECT_NEAR((way[0] * dx + way[2] * dz) / step, 1.0f, 1e-3f) << "frame " << i;
      EXPECT_EQ(way[1], 0.0f);
    } else if (step < 0.0005f) {
      EXPECT_EQ(way[0] * way[0] + way[2] * way[2], 0.0f) << "frame " << i;
    }
  }
  EXPECT_GE(moving, 15);
}

// A satellite scan from a remote player of the local player's camp arms
// the local player's own scan; an enemy's does not.
TEST_F(BotOnDepotTest, AFriendlyScanArmsTheLocalPlayersScan) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  ASSERT_NE(players, nullptr);
  CMilitarySupportMng* mine = CMilitarySupportSystem::GetInstance()->GetLocalPlayerMng();
  ASSERT_NE(mine, nullptr);
  const int scan = kSatelliteScan;
  ASSERT_EQ(mine->GetState(scan), kSupportInvalid);
  CNetActorPlayer* mate = players->CreateRemotePlayer(7, InitAhead(m_pFighter, 4041, 3.0f));
  ASSERT_NE(mate, nullptr);
  const int32_t camp = m_pFighter->GetTeam();
  const int32_t enemy = camp == 1 ? 2 : 1;
  const uint8_t enemyBody[1] = {static_cast<uint8_t>(enemy)};
  players->OnPlayerMessage(7, kMsgPlayerSatelliteScan, enemyBody, 1);
  EXPECT_EQ(mine->GetState(scan), kSupportInvalid);
  const uint8_t friendly[1] = {static_cast<uint8_t>(camp)};
  EXPECT_EQ(players->OnPlayerMessage(7, kMsgPlayerSatelliteScan, friendly, 1), 1);
  EXPECT_NE(mine->GetState(scan), kSupportInvalid);
}

// A remote player's own device tells of its death: the room's kill
// notices take it with the names of both sides, and an assist counts for
// the local helper; a notice about another device's player is refused.
TEST_F(BotOnDepotTest, TheRoomTakesARemoteVictimsDeathNotice) {
  CPlayerManager* players = CPlayerManager::GetSingleton();
  ASSERT_NE(players, nullptr);
  CNetActorPlayer* victim = players->CreateRemotePlayer(7, InitAhead(4042, 3.0f));
  ASSERT_NE(victim, nullptr);
  // The program's life services over this room.
  CPlayerLifeServices life(&m_room);
  struct SRestore {
    IPlayerLifeServices* kept = g_PlayerNeighbours.life;
    ~SRestore() { g_PlayerNeighbours.life = kept; }
  } restore;
  g_PlayerNeighbours.life = &life;
  SPlayerKillReport assist;
  assist.m_nKind = 1;
  assist.m_nKillerId = m_pFighter->GetObjectId();
  assist.m_nVictimId = victim->GetObjectId();
  const std::vector<uint8_t> body = WriteGameMessageBodyBytes(
      kDeadBroadcastSize, [&](CSerializer& out) { SerializeDeadBroadcast(out, &assist); });
  const int32_t broadcastKills = m_pFighter->GetStatistics().m_nBroadcastKills;
  EXPECT_EQ(m_room.OnGameMessage(8, kMsgPlayerDeadBroadcast, body.data(), static_cast<uint32_t>(body.size())), 0);
  EXPECT_TRUE(m_room.GetKillNotices().empty());
  ASSERT_EQ(m_room.OnGameMessage(7, kMsgPlayerDeadBroadcast, body.data(), static_cast<uint32_t>(body.size())), 1);
  ASSERT_EQ(m_room.GetKillNotices().size(), 1u);
  const SKillNotice& notice = m_room.GetKillNotices().front();
  EXPECT_EQ(notice.m_nKind, 1);
  EXPECT_EQ(notice.m_nKillerId, m_pFighter->GetObjectId());
  EXPECT_EQ(notice.m_nVictimId, victim->GetObjectId());
  EXPECT_EQ(notice.m_nVictimTeam, victim->GetTeam());
  EXPECT_EQ(m_pFighter->GetStatistics().m_nBroadcastKills, broadcastKills + 1);
}

}  // namespace
