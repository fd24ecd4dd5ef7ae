// The third-person body on the depot map, from the content's actors (our
// model tool's): which models a body loads, its detail by distance, the
// actions it shows and what a missing part does to its build.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/player/remote/CNetActorPlayer.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Loads another file in place of some: a part made missing or wrong.
class CSwappingBattle : public CTestPlayerBattle {
 public:
  using CTestPlayerBattle::CTestPlayerBattle;
  // Looks the requested name up exactly as given and passes either its replacement or the name
  // itself to the base, so replaced files still go through the normal loading path.
  int LoadActorFile(CActor* actor, const char* file) override {
    const auto swapped = m_Swaps.find(file);
    return CTestPlayerBattle::LoadActorFile(actor, swapped != m_Swaps.end() ? swapped->second.c_str() : file);
  }
  // Maps a requested file name to the one loaded in its place. It is read at each load, so a
  // change counts from the next build on.
  std::map<std::string, std::string> m_Swaps;
};

}  // namespace

// Puts the local player on the depot map and routes actor loading through the swapping battle. The
// detail distances are fixed at 9 and 11 metres, so the tests do not depend on the configured
// ones.
class ThirdViewPlayerActor : public PlayerOnDepot {
 protected:
  void SetUp() override {
    PlayerOnDepot::SetUp();
    g_GameSettings.f_LOD_Distance_LowToHigh = 9.0f * kMetre;
    g_GameSettings.f_LOD_Distance_HighToLow = 11.0f * kMetre;
    g_PlayerNeighbours.battle = &m_swapping;
    ASSERT_EQ(Build(3.0f, 3.0f), 0) << m_log;
  }
  void TearDown() override {
    // Tests that only use a remote player or the static rule never build a body, hence the check.
    // The body and the remote players go before the base takes down the map and the local player
    // they were built with.
    if (m_body != nullptr) m_body->Release();
    m_body.reset();
    m_players.Release();
    PlayerOnDepot::TearDown();
  }

  // Makes a new body for each call and returns the build's status, 0 for success. The log is
  // replaced each time, so it tells only about the latest build.
  int32_t BuildBody(CActorPlayer* owner) {
    m_body = std::make_unique<CThirdViewPlayerActor>();
    int32_t status = 0;
    m_log = Quietly([&] { status = m_body->Build(nullptr, owner); });
    return status;
  }

  CSwappingBattle m_swapping{&m_map};
  CPlayerManager m_players;
  std::unique_ptr<CThirdViewPlayerActor> m_body;
};

// Level 1 is the low detail and 4 the high one. Between 9 and 11 metres the current level is kept,
// so 10 metres answers 1 from level 1 and 4 from level 4; this stops a body near a limit from
// switching back and forth.
TEST_F(ThirdViewPlayerActor, DetailSwitchesUpAtLowToHighAndDownOnlyBeyondHighToLow) {
  const struct {
    int level;
    float metres;
    int next;
  } cases[] = {
      {1, 12.0f, 1}, {1, 10.0f, 1}, {1, 9.01f, 1}, {1, 8.99f, 4},
      {4, 8.0f, 4},  {4, 10.0f, 4}, {4, 10.99f, 4}, {4, 11.01f, 1},
  };
  for (const auto& c : cases) {
    const float d = c.metres * kMetre;
    // The rule takes the squared distance, so the metres are scaled to world units first and then
    // squared.
    EXPECT_EQ(CThirdViewPlayerActor::NextDetailLevel(c.level, d * d), c.next) << c.level << " at " << c.metres;
  }
}

TEST_F(ThirdViewPlayerActor, ARemotePlayersBodyChangesDetailAsTheLocalPlayerComesAndGoes) {
  SPlayerInit init;
  init.m_nUid = 200;
  init.m_afRevivePosition[0] = 25.0f * kMetre;
  init.m_afRevivePosition[2] = 3.0f * kMetre;
  CNetActorPlayer* remote = nullptr;
  m_log = Quietly([&] { remote = m_players.CreateRemotePlayer(9, init); });
  ASSERT_NE(remote, nullptr) << m_log;
  CThirdViewPlayerActor* body = remote->GetBody();
  ASSERT_NE(body, nullptr) << m_log;
  // The aim points come from the body.
  float head[3];
  ASSERT_TRUE(remote->GetBodyPoint(Engine::HashName("Target_Head"), head));
  EXPECT_NEAR(head[1] - remote->GetPositionRef()[1], 102.4f, 0.01f);

  const float* at = remote->GetPositionRef();
  // Moves the local player and not the remote one, then updates the remote player, because the
  // level is chosen in that update. The calls build on each other: 10.5 metres gives 4 only
  // because 8.5 metres came before it.
  auto standAt = [&](float metres) {
    const float place[3] = {at[0] - metres * kMetre, at[1], at[2]};
    m_player->Teleport(place, 0.0f, 0.0f);
    remote->Update(kFrame);
    return body->GetDetailLevel();
  };
  EXPECT_EQ(standAt(20.0f), 1);
  EXPECT_EQ(standAt(10.0f), 1);
  EXPECT_EQ(standAt(8.5f), 4);
  EXPECT_EQ(standAt(10.5f), 4);
  EXPECT_EQ(standAt(11.5f), 1);
  CThirdViewPlayerActor::SetDetailSwitch(false);
  const int withoutSwitch = standAt(1.0f);
  // The switch is static and shared by all bodies, so it is turned on again before the result is
  // checked.
  CThirdViewPlayerActor::SetDetailSwitch(true);
  EXPECT_EQ(withoutSwitch, 1);
}

TEST_F(ThirdViewPlayerActor, AKnifeBodyIsBlueExactlyForCampTwo) {
  for (int camp : {0, 1, 2, 3}) {
    m_player->SetTeam(camp);
    // Emptied for each camp, so that entry 0 is the body's model and entry 1 the weapon of this
    // build.
    m_swapping.m_Loads.clear();
    ASSERT_EQ(BuildBody(m_player.get()), 0) << camp << m_log;
    ASSERT_GE(m_swapping.m_Loads.size(), 2u);
    EXPECT_EQ(m_swapping.m_Loads[0],
              camp == 2 ? "p_3rd_player_knife_blue.actor" : "p_3rd_player_knife_red.actor")
        << camp;
    EXPECT_EQ(m_swapping.m_Loads[1], "p_3rd_knife.actor");
    EXPECT_NE(m_body->GetWeaponActor(), nullptr);
  }
}

// The requested name is translated before it is stored and played, so the body reports the hash of
// "l_fire". A following upper action takes its place and stops it.
TEST_F(ThirdViewPlayerActor, TheUpperActionAFireShowsAsFire) {
  ASSERT_EQ(BuildBody(m_player.get()), 0) << m_log;
  m_body->PlayUpperAction("l_a_fire", 1.0f, false);
  EXPECT_EQ(m_body->GetUpperAction(), Engine::HashName("l_fire"));
  EXPECT_EQ(m_body->IsSkillPlaying(Engine::HashName("l_fire")), 1);
  m_body->PlayUpperAction("l_slash", 1.0f, true);
  EXPECT_EQ(m_body->GetUpperAction(), Engine::HashName("l_slash"));
  EXPECT_EQ(m_body->IsSkillPlaying(Engine::HashName("l_fire")), 0);
}

TEST_F(ThirdViewPlayerActor, AFailedWeaponAttachFailsTheBuildAMissingInvincibilityEffectDoesNot) {
  // The status is E_FAIL, cast because the build returns a signed number. A body cannot be built
  // without an owner.
  EXPECT_EQ(BuildBody(nullptr), static_cast<int32_t>(0x80004005u));
  // A weapon without its "Weaponhand".
  m_swapping.m_Swaps["p_3rd_knife.actor"] = "p_3rd_medkit.actor";
  EXPECT_EQ(BuildBody(m_player.get()), static_cast<int32_t>(0x80004005u));
  EXPECT_NE(m_log.find("DWORD_THIRD_PLAYER_DUMMY_WEAPON"), std::string::npos) << m_log;
  EXPECT_EQ(m_body->GetWeaponActor(), nullptr);
  // The knife has to be whole again, or the build would fail on the weapon before it could show
  // what the missing effect does.
  m_swapping.m_Swaps.clear();
  m_swapping.m_Swaps["fx_player_inhurt.actor"] = "no_such_effect.actor";
  EXPECT_EQ(BuildBody(m_player.get()), 0);
  // The missing effect is reported in the log and leaves a null pointer, while the weapon is still
  // attached.
  EXPECT_NE(m_log.find("fx_player_inhurt.actor"), std::string::npos) << m_log;
  EXPECT_EQ(m_body->GetInvincibleEffect(), nullptr);
  EXPECT_NE(m_body->GetWeaponActor(), nullptr);
  // With the effect, it plays while protection lasts.
  m_swapping.m_Swaps.clear();
  ASSERT_EQ(BuildBody(m_player.get()), 0);
  ASSERT_NE(m_body->GetInvincibleEffect(), nullptr);
  m_body->StartInvincibleEffect();
  EXPECT_EQ(m_body->GetInvincibleEffect()->IsSkillPlaying(Engine::HashName("play_effect")), 1);
  m_body->StopInvincibleEffect();
  EXPECT_EQ(m_body->GetInvincibleEffect()->IsSkillPlaying(Engine::HashName("play_effect")), 0);
}

// Of the types tried, only 105 and 10 bring the pack. The owner is not yet the VIP in these
// builds, so loading the pack depends on the rules alone and showing it on the owner's flag.
TEST_F(ThirdViewPlayerActor, TheVIPPackComesOnlyInVIPRulesAndShowsOnlyOnTheVIP) {
  CallList calls;
  CRecordingBattle rules(&calls);
  g_GameNeighbours.battle = &rules;
  for (int type : {0, 100, 105, 10, 11}) {
    rules.m_nRulesType = type;
    ASSERT_EQ(BuildBody(m_player.get()), 0) << m_log;
    EXPECT_EQ(m_body->GetVIPPack() != nullptr, type == 105 || type == 10) << type;
  }
  rules.m_nRulesType = 105;
  ASSERT_EQ(BuildBody(m_player.get()), 0) << m_log;
  CActor* pack = m_body->GetVIPPack();
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(m_body->GetAttachedActor(Engine::HashName("vip")), pack);
  // An update is needed after each change of the flag, since that is where the pack is shown or
  // hidden.
  m_body->Update(kFrame);
  EXPECT_FALSE(m_body->IsVIPPackShown());
  m_player->SetVIP(true);
  m_body->Update(kFrame);
  EXPECT_TRUE(m_body->IsVIPPackShown());
  // The rules object is local to this test, so the global pointer to it must not outlive the test.
  g_GameNeighbours.battle = nullptr;
}
