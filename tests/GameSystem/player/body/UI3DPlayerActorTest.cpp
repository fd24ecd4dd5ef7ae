// The menu preview's fighter, from the content's actors and gun rows: its
// models by gun and team, the weapon in its hand and its base action.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/player/WithDemoTables.h"
#include "GameSystem/src/player/body/CUI3DPlayerActor.h"
#include "VoEngine/src/core/VoHashName.h"

class UI3DPlayerActor : public WithDemoTables<PlayerOnDepot> {
 protected:
  void TearDown() override {
    // The actor goes first, before the base fixture takes down what it was built on.
    m_actor.Release();
    WithDemoTables<PlayerOnDepot>::TearDown();
  }
  int32_t Build(bool blue, int32_t gunId) {
    // Emptied on each call, so entries 0 and 1 are the files of this build alone, even when one
    // test builds several times.
    m_battle.m_Loads.clear();
    int32_t status = 0;
    m_log = Quietly([&] { status = m_actor.Build(blue, gunId, m_package, s_pTables); });
    return status;
  }

  CUI3DPlayerActor::Package m_package = [this](CActor* actor, const char* file) {
    return m_battle.LoadActorFile(actor, file);
  };
  CUI3DPlayerActor m_actor;
};

// Gun ids -1 and 0 both fall back to the knife. The body's file varies with the team, while the
// weapon's file is the same for both.
TEST_F(UI3DPlayerActor, TheGunsRowNamesTheModelsAndTheKnifeGoesByTeam) {
  const struct {
    bool blue;
    int32_t gun;
    const char* body;
    const char* weapon;
  } cases[] = {
      {false, -1, "p_3rd_player_knife_red.actor", "p_3rd_knife.actor"},
      {true, 0, "p_3rd_player_knife_blue.actor", "p_3rd_knife.actor"},
      {true, 10006, "p_3rd_player_rg5_blue.actor", "p_3rd_rg5.actor"},
      {false, 10006, "p_3rd_player_rg5_red.actor", "p_3rd_rg5.actor"},
  };
  // One actor is built again for every case without a release between them. The last case, the red
  // RG5, is what the checks after the loop look at.
  for (const auto& c : cases) {
    ASSERT_EQ(Build(c.blue, c.gun), 0) << c.gun << m_log;
    ASSERT_EQ(m_battle.m_Loads.size(), 2u);
    EXPECT_EQ(m_battle.m_Loads[0], c.body);
    EXPECT_EQ(m_battle.m_Loads[1], c.weapon);
  }
  // The rifle hangs in the body's hand.
  EXPECT_NE(m_actor.GetAttachedActor(Engine::HashName("weapon")), nullptr);
  EXPECT_EQ(m_actor.GetAttachedActor(Engine::HashName("weapon")), m_actor.GetWeaponActor());
}

TEST_F(UI3DPlayerActor, NoPackageAGunWithoutARowOrAMissingModelBuildNothing) {
  // The failure code has its top bit set, so it is cast to the signed type that Build returns.
  const int32_t fail = static_cast<int32_t>(0x80004005u);
  int32_t status = 0;
  m_log = Quietly([&] { status = m_actor.Build(true, 10006, CUI3DPlayerActor::Package(), s_pTables); });
  EXPECT_EQ(status, fail);
  EXPECT_EQ(Build(true, 20001), fail);
  EXPECT_EQ(Build(true, 19999), fail);
  // A package without the AR7's third-person body.
  const CUI3DPlayerActor::Package withoutBody = [this](CActor* actor, const char* file) {
    // A result of 0 makes this one file fail, while the others still load through the battle.
    return std::string(file) == "p_3rd_player_ar7_blue.actor" ? 0 : m_battle.LoadActorFile(actor, file);
  };
  m_log = Quietly([&] { status = m_actor.Build(true, 10002, withoutBody, s_pTables); });
  EXPECT_EQ(status, fail);
  // The failed build leaves no weapon actor behind either.
  EXPECT_EQ(m_actor.GetWeaponActor(), nullptr);
}

TEST_F(UI3DPlayerActor, TheBaseActionFollowsThePreviewsState) {
  ASSERT_EQ(Build(true, -1), 0) << m_log;
  const struct {
    int move;
    int stance;
    const char* action;
  } cases[] = {{0, 0, "c_idle"}, {1, 0, "c_idle"}, {0, 1, "c_crouch"}, {3, 0, "c_sprinting"}};
  for (const auto& c : cases) {
    // The new state shows in the base action after the Update that follows. Move 1 still idles,
    // while move 3 sprints.
    m_actor.SetState(c.move, c.stance, 0);
    m_actor.Update(kFrame);
    EXPECT_EQ(m_actor.GetBaseAction(), Engine::HashName(c.action)) << c.action;
    EXPECT_EQ(m_actor.IsSkillPlaying(Engine::HashName(c.action)), 1) << c.action;
  }
  // With move and stance back at 0, a third argument of 1 is enough to play the change from
  // standing to crouching.
  m_actor.SetState(0, 0, 1);
  m_actor.Update(kFrame);
  EXPECT_EQ(m_actor.IsSkillPlaying(Engine::HashName("c_stand_to_crouch")), 1);
}
