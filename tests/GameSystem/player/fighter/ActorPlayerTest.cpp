// The fighter's build on its capsule controller, its view mode and release.
#include <iterator>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/tables/CTableMng.h"

namespace {

// A record of another kind of living object.
struct SMonsterInit : SLivingObjInit {
  // Only makes the record a different type. It derives from the common init record, so the
  // compiler accepts it and Build has to refuse it at run time.
  int32_t m_nMonsterId = 10010;
};

using ActorPlayerBuild = PlayerOnDepot;

TEST_F(ActorPlayerBuild, StandsOnItsCapsuleInItsRoomSlot) {
  // Counted before the build, so the test can tell the one physics actor of the capsule from
  // whatever the scene already held.
  const uint32_t actors = GetPxScene()->getNbActors();
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  // The arms, and the knife of the empty hand.
  EXPECT_EQ(m_battle.m_Loads, (std::vector<std::string>{"p_1st_player.actor", "p_1st_blue_knife.actor"}));
  ASSERT_NE(m_player->GetCapsuleController(), nullptr);
  EXPECT_EQ(GetPxScene()->getNbActors(), actors + 1);
  // Radius 19.264 + half the cylinder (108.864 - 2 x 19.264) / 2 + 0.01.
  EXPECT_NEAR(Capsule().getPosition().y, 54.442, 1e-4);
  // Positions given to Build are in metres and the controller's are in world units, hence the
  // factor.
  EXPECT_NEAR(Capsule().getPosition().x, 7.0 * kMetre, 1e-4);
  EXPECT_FLOAT_EQ(Capsule().getStepOffset(), 31.36f);
  // The physics actor's user data leads back to the fighter, which lets a hit on the capsule be
  // traced to its owner.
  EXPECT_EQ(m_player->GetCapsuleController()->getActor()->userData, m_player.get());
  EXPECT_EQ(static_cast<uint32_t>(m_player->GetCRID()), 0x1000003u);
  EXPECT_EQ(GameObj_GetPtr(m_player->GetCRID()), m_player.get());
  // Outside real-time rooms the local fighter is blue.
  EXPECT_EQ(m_player->GetTeam(), 2);
  EXPECT_EQ(m_player->GetPlayerInfo().m_nObjectId, 0x1000003);
  EXPECT_FLOAT_EQ(m_player->GetHP(), 100.0f);
  EXPECT_EQ(m_camera.m_pActor, m_player.get());
  EXPECT_EQ(m_player->GetBaseAction(), Engine::HashName("c_idle"));

  // Release takes the capsule out of the physics scene at once, without waiting for the fighter's
  // destructor.
  m_player->Release();
  EXPECT_EQ(m_player->GetCapsuleController(), nullptr);
  EXPECT_EQ(GetPxScene()->getNbActors(), actors);
}

// Each name has to exist twice, as a sequence and as a skill.
TEST_F(ActorPlayerBuild, ArmsCarryTheViewDummiesAndEveryAnimation) {
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  for (const char* dummy : {"Camera", "Weapon"}) {
    EXPECT_NE(m_player->GetDummyPoint(Engine::HashName(dummy)), nullptr) << dummy;
  }
  const char* const kAnimations[] = {
      "c_idle",     "c_walking",  "c_running",        "c_sprinting",  "l_a_idle",          "l_idle",
      "l_aim",      "l_aim_r",    "l_prefire",        "l_fire",       "l_fire_silence",    "l_a_fire",
      "l_stopfire", "l_fill_1st", "l_fill_following", "l_fill_close", "l_change_magazine", "l_change_magazine_l",
      "l_load",     "l_deploy",   "l_death"};
  for (const char* name : kAnimations) {
    EXPECT_NE(m_player->GetSequence(Engine::HashName(name)), nullptr) << name;
    EXPECT_NE(m_player->GetSkill(Engine::HashName(name)), nullptr) << name;
  }
  EXPECT_FLOAT_EQ(m_player->GetSkillDuration(Engine::HashName("c_walking")), 1.0f);
}

// The content's light helmet carries skill 3 (10, 0), the kevlar vest 5
// (15, 0) and 7 (5, 2), the rifle AR7 2 (5, 3) and 7 (10, 8).
TEST_F(ActorPlayerBuild, EquipmentSkillsAddUpOverTheBags) {
  CTableMng tables;
  // Loads the content's real tables, because the expected sums come from their rows.
  Quietly([&] { ASSERT_EQ(tables.LoadAll(ZORVO_CONTENT_DIR "/"), 1); });
  m_battle.m_pTables = &tables;
  SPlayerInit init;
  init.m_nUid = 77;
  SGunInit rifle;
  rifle.m_nGunId = 10002;
  // Two entries of the same rifle. Bag 1 refers to entry 0 and bag 2 to entry 1, so the rifle is
  // carried in both bags, as the vest is.
  init.m_Equip.m_Guns = {rifle, rifle};
  SPlayerBag* first = init.m_Equip.GetOrCreateBag(1);
  first->m_abyWeaponIndex[0] = 0;
  first->m_anArmorIds[0] = 20001;
  first->m_anArmorIds[1] = 20002;
  SPlayerBag* second = init.m_Equip.GetOrCreateBag(2);
  second->m_abyWeaponIndex[1] = 1;
  second->m_anArmorIds[1] = 20002;
  m_player = std::make_unique<CActorPlayer>();
  int32_t status = -1;
  m_log = Quietly([&] { status = m_player->Build(&init); });
  ASSERT_EQ(status, 0) << m_log;

  struct SExpected {
    int32_t type, value1, value2;
  };
  // Skill 7 adds vest and rifle: 5 + 10 = 15 and 2 + 8 = 10. The second bag's vest and rifle add
  // nothing more, or skill 5 would read 30. The order is that of first appearance, with armour
  // before guns, so 7 comes ahead of 2.
  const SExpected expected[] = {{3, 10, 0}, {5, 15, 0}, {7, 15, 10}, {2, 5, 3}};
  const std::vector<SPlayerItem>& skills = m_player->GetEquipmentSkills();
  ASSERT_EQ(skills.size(), std::size(expected));
  for (size_t i = 0; i < skills.size(); ++i) {
    EXPECT_EQ(skills[i].m_nEffectType, expected[i].type) << i;
    EXPECT_EQ(skills[i].m_nValue1, expected[i].value1) << i;
    EXPECT_EQ(skills[i].m_nValue2, expected[i].value2) << i;
    EXPECT_EQ(skills[i].m_nCount, 1) << i;
  }
  // The summed first value acts as a percentage: 1 + 15 / 100 = 1.15.
  EXPECT_FLOAT_EQ(m_player->GetPassiveSkills().GetFactor(7), 1.15f);
}

TEST_F(ActorPlayerBuild, RealTimeRoomsKeepTheRoomTeamAndCutLongTexts) {
  m_battle.m_bRealTime = true;
  // Longer than the name field, so the copy has to cut it. 259 characters remain, followed by the
  // terminating zero.
  std::string nickname(300, 'n');
  std::snprintf(m_battle.m_Record.m_szNickname, sizeof m_battle.m_Record.m_szNickname, "%s", nickname.c_str());
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  // Team 1 comes from the room. Outside real-time rooms the same build gives team 2.
  EXPECT_EQ(m_player->GetTeam(), 1);
  EXPECT_EQ(std::strlen(m_player->GetPlayerInfo().m_szNickname), 259u);
}

TEST_F(ActorPlayerBuild, RefusesRecordsOfOtherObjects) {
  SMonsterInit monster;
  CActorPlayer player;
  int32_t status = 0;
  const std::string log = Quietly([&] { status = player.Build(&monster); });
  EXPECT_EQ(static_cast<uint32_t>(status), 0x80004005u);
  EXPECT_NE(log.find("Error: invalid type of Init CActorPlayer.cpp"), std::string::npos) << log;
  EXPECT_TRUE(m_battle.Printed("Error in CActorPlayer::Build()"));
  // The controller made on the way goes with the release.
  ASSERT_NE(player.GetCapsuleController(), nullptr);
  // Counted after the failed build and so with its controller included, which is why the release
  // brings the number down by one.
  const uint32_t actors = GetPxScene()->getNbActors();
  player.Release();
  EXPECT_EQ(GetPxScene()->getNbActors(), actors - 1);
}

TEST_F(ActorPlayerBuild, NeedsItsActorFile) {
  // Makes the loading of actor files fail. Unlike a refused record, this leaves no controller and
  // no extra physics actor.
  m_battle.m_bActorFiles = false;
  const uint32_t actors = GetPxScene()->getNbActors();
  EXPECT_EQ(static_cast<uint32_t>(Build(7.0f, 0.0f)), 0x80004005u);
  EXPECT_EQ(m_player->GetCapsuleController(), nullptr);
  EXPECT_EQ(GetPxScene()->getNbActors(), actors);
}

TEST_F(ActorPlayerBuild, ViewModesAndVip) {
  ASSERT_EQ(Build(7.0f, 0.0f), 0) << m_log;
  // Mode 1 takes the camera off the fighter.
  m_player->SetViewMode(1);
  EXPECT_EQ(m_camera.m_pActor, nullptr);
  // A mode of 2 is ignored, and the previous one stays.
  m_player->SetViewMode(2);
  EXPECT_EQ(m_player->GetViewMode(), 1);
  // The result tells whether the flag changed: a new fighter is no VIP, so clearing it gives 0,
  // setting it gives 1 and setting it again gives 0.
  EXPECT_EQ(m_player->SetVIP(false), 0);
  EXPECT_EQ(m_player->SetVIP(true), 1);
  EXPECT_EQ(m_player->SetVIP(true), 0);
}

}  // namespace
