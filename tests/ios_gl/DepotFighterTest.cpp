// The fighter's own steps in the depot level's campaign battle through the
// battle driver and the built content: a fall through the floor is caught
// once and the capsule put back on it, paused zombie generators run again,
// and a bot's revive protection shows on its body for as long as it lasts.
#include <gtest/gtest.h>

#include "ios_gl/DepotBattleStart.h"

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/player/CPlayerManager.h"
#include "GameSystem/src/player/body/CThirdViewPlayerActor.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "VoEngine/src/core/VoHashName.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/waves/CWaveSystem.h"
#include "ai/waves/CZombieGeneratorManager.h"
#include "ios/headless/CHeadlessBattle.h"
#include "platform/physics/controller/PxCapsuleController.h"
#include "support/TempFolder.h"

namespace {


class DepotFighterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CHeadlessBattle::SOptions options;
    options.resourceRoot = ZORVO_CONTENT_DIR;
    options.saveFolder = m_Save.path();
    options.onePixel = true;  // no frame is read back
    options.seed = 7;
    m_pBattle = std::make_unique<CHeadlessBattle>(options);
    std::string error;
    ASSERT_TRUE(m_pBattle->Start(&error)) << error;
    ASSERT_TRUE(m_pBattle->RunUntil(
        [&] { return Rules() != nullptr && Rules()->GetState() == kCompetitionPlaying && Fighter() != nullptr; }, 300));
  }
  void TearDown() override { m_pBattle.reset(); }

  CActorPlayer* Fighter() { return m_pBattle->Fighter(); }
  CCompetitionRulesBase* Rules() { return m_pBattle->Rules(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) m_pBattle->Step();
  }

  TempFolder m_Save{"save"};
  std::unique_ptr<CHeadlessBattle> m_pBattle;
};

int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(DepotFighterTest, AFallThroughTheFloorIsCaughtOnceAndTheCapsulePutBack) {
  CActorPlayer* fighter = Fighter();
  physx::PxCapsuleController* capsule = fighter->GetCapsuleController();
  ASSERT_NE(capsule, nullptr);
  const float floor = fighter->GetPositionRef()[1];
  // Two and a half metres below the depot's floor, past the level's floor
  // limit of 2 m and within the first ray up.
  const physx::PxExtendedVec3 foot = capsule->getFootPosition();
  capsule->setFootPosition(physx::PxExtendedVec3(foot.x, foot.y - 2.5 * kMetre, foot.z));
  // The first frame catches the fall and reports it; the frames after it
  // have nothing to catch.
  testing::internal::CaptureStdout();
  Frames(1);
  const std::string caught = testing::internal::GetCapturedStdout();
  testing::internal::CaptureStdout();
  Frames(29);
  const std::string after = testing::internal::GetCapturedStdout();
  EXPECT_GE(CountOf(caught, "localplayer levelID=1007"), 1);
  EXPECT_EQ(CountOf(after, "localplayer levelID=1007"), 0) << after.substr(0, 2000);
  EXPECT_NEAR(fighter->GetPositionRef()[1], floor, 0.25f * kMetre);
  EXPECT_NEAR(capsule->getFootPosition().y, foot.y, 0.25 * kMetre);
}

TEST_F(DepotFighterTest, TheFightersFrameRunsPausedGeneratorsAgain) {
  CWaveSystem* waves = CWaveSystem::GetSingleton();
  ASSERT_NE(waves, nullptr);
  ASSERT_NE(waves->GetGenerators(), nullptr);
  waves->GetGenerators()->Pause();
  Frames(1);
  EXPECT_FALSE(waves->GetGenerators()->IsPaused());
}

TEST_F(DepotFighterTest, ARevivedBotShowsItsProtectionUntilItEnds) {
  ASSERT_EQ(m_pBattle->AddBots(1), 1);
  std::vector<CActorPlayer*> bots;
  CPlayerManager::GetSingleton()->GetAIPlayers(&bots);
  ASSERT_EQ(bots.size(), 1u);
  CActorPlayer* bot = bots[0];
  // Its body comes with the gun it carries, from the content's bodies.
  ASSERT_TRUE(m_pBattle->RunUntil([&] { return bot->GetThirdPersonBody() != nullptr; }, 60));
  auto* body = dynamic_cast<CThirdViewPlayerActor*>(bot->GetThirdPersonBody());
  ASSERT_NE(body, nullptr);
  ASSERT_NE(body->GetInvincibleEffect(), nullptr);
  const uint32_t effect = Engine::HashName("play_effect");
  bot->ForceDead();
  // The death camera and the countdown, then the revive.
  ASSERT_TRUE(m_pBattle->RunUntil([&] { return !bot->IsDead(); }, 600));
  Frames(1);
  EXPECT_GT(bot->GetReviveProtection(), 0.0f);
  EXPECT_NE(body->GetInvincibleEffect()->IsSkillPlaying(effect), 0);
  ASSERT_TRUE(m_pBattle->RunUntil([&] { return !(bot->GetReviveProtection() > 0.0f); },
                                  static_cast<int>(g_FormulaConstants.f_PlayerReviveGodTime * 30.0f) + 10));
  Frames(1);
  EXPECT_EQ(body->GetInvincibleEffect()->IsSkillPlaying(effect), 0);
}

}  // namespace
