// The depot level's campaign battle end to end through the battle driver
// and the built content, with the program's own wiring: a scripted fighter
// that fights through the touch controls reaches the settlement, and the
// same seed and script give the same battle twice; a fighter who stands
// still dies and is shown the battle report, without an error in the log;
// and one who stands still and only looks revives armed, away from the
// monsters, until his mission's kills are made.
#include <gtest/gtest.h>

#include "ios_gl/DepotBattleStart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "ai/waves/CWaveSystem.h"
#include "ai/manager/CAIManager.h"
#include "ai/points/CRevivePointManager.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/headless/CHeadlessBattle.h"
#include "ios/headless/CScriptedFighter.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/report/CGameUI_Scene_BattleReport_Result.h"
#include "screens/report/ReportScreens.h"
#include "cocos2d/scene/CCDirector.h"
#include "support/TempFolder.h"
#include "UI/src/widgets/GameUI_WeaponInfo.h"

namespace {

constexpr int kMelee = 3010;
constexpr int kShooter = 3020;
// Two and a half minutes of battle time.
constexpr int kFightFrames = 4500;
// The signed-in player.
constexpr int64_t kMyUid = 1001;

// The battle report on the running scene, null for none.
CGameUI_Scene_BattleReport_Result* RunningReport() {
  cocos2d::CCScene* scene = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  if (scene == nullptr) return nullptr;
  auto* children = scene->getChildren();
  for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
    if (auto* report = dynamic_cast<CGameUI_Scene_BattleReport_Result*>(children->objectAtIndex(i))) return report;
  }
  return nullptr;
}

// What a fight leaves, compared between two runs.
struct SFightDigest {
  int endFrame = -1;
  int kills = 0;
  int melee = 0;
  int shooters = 0;
  int result = 0;
  int grade = 0;
  int64_t experience = 0;
  std::array<int, 3> position{};
  bool operator==(const SFightDigest& other) const {
    return endFrame == other.endFrame && kills == other.kills && melee == other.melee && shooters == other.shooters &&
           result == other.result && grade == other.grade && experience == other.experience &&
           position == other.position;
  }
};

std::ostream& operator<<(std::ostream& out, const SFightDigest& d) {
  return out << "end frame " << d.endFrame << ", kills " << d.kills << " (" << d.melee << " melee, " << d.shooters
             << " shooters), result " << d.result << ", grade " << d.grade << ", experience " << d.experience
             << ", at " << d.position[0] << " " << d.position[1] << " " << d.position[2];
}

struct SFight {
  SFightDigest digest;
  float walked = 0.0f;
  float lowestFeet = 0.0f;
  float floor = 0.0f;
  int highestWave = 0;
  int state = 0;
};

// The battle's options over a save folder of its own.
CHeadlessBattle::SOptions Options(const TempFolder& save) {
  CHeadlessBattle::SOptions options;
  options.resourceRoot = ZORVO_CONTENT_DIR;
  options.saveFolder = save.path();
  options.seed = 7;
  // Nothing here reads a frame back.
  options.onePixel = true;
  return options;
}

SWebSavePlayerData* MyRecord(CHeadlessBattle& battle) {
  CWebSaveSystem* store = battle.System().GetWebSaveSystem();
  return store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
}

SFight Fight() {
  SFight fight;
  TempFolder save{"save"};
  const CHeadlessBattle::SOptions options = Options(save);
  CHeadlessBattle battle(options);
  std::string error;
  EXPECT_TRUE(battle.Start(&error)) << error;
  // The fighter and the rules come with the first frames.
  battle.RunUntil([&] { return battle.Fighter() != nullptr && battle.Rules() != nullptr; }, 30);
  CActorPlayer* fighter = battle.Fighter();
  // The player's record, as signing in leaves it (the server stays out of
  // this battle): the settlement goes into it.
  if (CWebSaveSystem* store = battle.System().GetWebSaveSystem()) store->AddPlayerData(kMyUid, true);
  SWebSavePlayerData* mine = MyRecord(battle);
  if (fighter == nullptr || battle.Rules() == nullptr || mine == nullptr) {
    ADD_FAILURE() << "no fighter, rules or record: " << (fighter != nullptr) << (battle.Rules() != nullptr) << (mine != nullptr);
    return fight;
  }
  const int64_t experienceBefore = mine->m_Role.GetExp();
  CScriptedFighter script(3.0f);
  battle.SetScript([&script](CHeadlessBattle& running) { script(running); });
  // Standing on the floor once the level has settled him.
  battle.RunUntil([&] { return battle.Rules()->GetState() == kCompetitionPlaying; }, 300);
  const float start[3] = {fighter->GetPositionRef()[0], fighter->GetPositionRef()[1], fighter->GetPositionRef()[2]};
  fight.floor = fight.lowestFeet = start[1];
  const bool reported = battle.RunUntil(
      [&] {
        const float* at = fighter->GetPositionRef();
        fight.walked = std::max(fight.walked, std::hypot(at[0] - start[0], at[2] - start[2]));
        fight.lowestFeet = std::min(fight.lowestFeet, at[1]);
        if (const CWaveSystem* waves = CWaveSystem::GetSingleton()) {
          fight.highestWave = std::max(fight.highestWave, waves->GetWaveNumber());
        }
        return battle.Rules()->GetState() == kCompetitionReport;
      },
      kFightFrames);
  EXPECT_TRUE(reported) << "no settlement in " << kFightFrames << " frames; kills " << battle.Rules()->GetTotalKills();
  CCompetitionRulesBase* rules = battle.Rules();
  fight.state = rules->GetState();
  SFightDigest& d = fight.digest;
  d.endFrame = battle.GetFrame();
  d.kills = rules->GetTotalKills();
  d.melee = rules->GetMonsterKills(kMelee);
  d.shooters = rules->GetMonsterKills(kShooter);
  d.result = rules->GetResultCode();
  const SLevelRecord* level = mine->GetLevelRecord(options.level);
  d.grade = level != nullptr ? level->m_nGrade : -1;
  d.experience = mine->m_Role.GetExp() - experienceBefore;
  for (int i = 0; i < 3; ++i) d.position[i] = static_cast<int>(std::lround(fighter->GetPositionRef()[i]));
  return fight;
}

TEST(ScriptedBattleTest, TheScriptedFighterFightsToTheSettlementAndTheBattleReplays) {
  const SFight first = Fight();
  // He walked, on the floor all the way, and shot both kinds of monster
  // through the waves until the mission's 20 kills.
  EXPECT_GT(first.walked, 2.0f * kMetre);
  EXPECT_GT(first.lowestFeet, first.floor - 0.25f * kMetre);
  EXPECT_GE(first.digest.melee, 1);
  EXPECT_GE(first.digest.shooters, 1);
  EXPECT_GE(first.highestWave, 2);
  EXPECT_EQ(first.state, kCompetitionReport);
  EXPECT_EQ(first.digest.result, kResultMet);
  EXPECT_EQ(first.digest.kills, 20);
  EXPECT_EQ(first.digest.kills, first.digest.melee + first.digest.shooters);
  // The settlement went into the record: the level's grade and experience.
  EXPECT_GE(first.digest.grade, 1);
  EXPECT_GT(first.digest.experience, 0);

  const SFight second = Fight();
  EXPECT_EQ(first.digest, second.digest);
}

// What a battle of the soak's kind came to.
struct SBotBattle {
  bool reported = false;
  int highestWave = 0;
  // The kills when the rules left play: the bots go on fighting through the
  // end's kill camera, and what they kill then counts too.
  int32_t killsAtEnd = -1;
  int32_t kills = 0;
  int32_t result = 0;
};

// The soak's battle: eight bots, half of them on the fighter's team, and
// the fighter kept alive, from the level's start to its settlement: the
// bots fight beside him, and when his rifle's rounds run out he fetches
// more from the guns by the entrance, to the mission's 20 kills.
SBotBattle FightWithBots(CHeadlessBattle& battle) {
  SBotBattle fight;
  battle.RunUntil([&] { return battle.Fighter() != nullptr && battle.Rules() != nullptr; }, 30);
  if (battle.Fighter() == nullptr || battle.Rules() == nullptr) {
    ADD_FAILURE() << "no fighter or rules";
    return fight;
  }
  CScriptedFighter script(3.0f);
  battle.SetScript([&script](CHeadlessBattle& running) { script(running); });
  EXPECT_EQ(battle.AddBots(8), 8);
  fight.reported = battle.RunUntil(
      [&] {
        CActorPlayer* fighter = battle.Fighter();
        if (battle.GetFrame() % 30 == 0 && !fighter->IsDead()) fighter->SetHP(fighter->GetMaxHP());
        if (const CWaveSystem* waves = CWaveSystem::GetSingleton()) {
          fight.highestWave = std::max(fight.highestWave, waves->GetWaveNumber());
        }
        if (fight.killsAtEnd < 0 && battle.Rules()->GetState() > kCompetitionPlaying) {
          fight.killsAtEnd = battle.Rules()->GetTotalKills();
        }
        return battle.Rules()->GetState() == kCompetitionReport;
      },
      kFightFrames);
  battle.SetScript(nullptr);
  fight.kills = battle.Rules()->GetTotalKills();
  fight.result = battle.Rules()->GetResultCode();
  return fight;
}

void ExpectSettled(const SBotBattle& fight) {
  EXPECT_TRUE(fight.reported) << "stalled in wave " << fight.highestWave << " with " << fight.kills << " kills";
  EXPECT_EQ(fight.highestWave, 3);
  EXPECT_EQ(fight.killsAtEnd, 20);
  EXPECT_GE(fight.kills, fight.killsAtEnd);
  EXPECT_EQ(fight.result, kResultMet);
}

// A battle of the soak's kind under the seed, started and fought out.
SBotBattle FightWithBots(uint32_t seed) {
  TempFolder save{"save"};
  CHeadlessBattle::SOptions options = Options(save);
  options.seed = seed;
  CHeadlessBattle battle(options);
  std::string error;
  if (!battle.Start(&error)) {
    ADD_FAILURE() << error;
    return SBotBattle();
  }
  return FightWithBots(battle);
}

TEST(ScriptedBattleTest, BotsOfBothTeamsHelpTheFighterThroughEveryWaveToTheSettlement) {
  ExpectSettled(FightWithBots(2));
}

TEST(ScriptedBattleTest, BotsOfBothTeamsReviveApartAndCarryTheFighterToTheSettlement) {
  // Seed 1: bots killed at the revive points lie on them. Were bodies and
  // team mates to keep a bot from a point, every point would be busy, all
  // would revive on the first beside their enemies and fight on there with
  // their knives while the last monsters stand in the hall.
  ExpectSettled(FightWithBots(1));
}

TEST(ScriptedBattleTest, AFighterWhoStandsStillDiesAndIsShownTheBattleReport) {
  // The report the program registers, over the battle as it is shown.
  RegisterReportScreens();
  std::string log;
  int dead = -1;
  int resultWhenShown = -1;
  int stateWhenShown = -1;
  int reportMode = -1;
  bool deathScreen = false;
  {
    TempFolder save{"save"};
    CHeadlessBattle battle(Options(save));
    std::string error;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const bool started = battle.Start(&error);
    if (started) {
      battle.RunUntil(
          [&] {
            if (dead < 0 && battle.Fighter() != nullptr && battle.Fighter()->IsDead()) dead = battle.GetFrame();
            return RunningReport() != nullptr;
          },
          kFightFrames);
      resultWhenShown = battle.Rules()->GetResultCode();
      stateWhenShown = battle.Rules()->GetState();
      if (CGameUI_Scene_BattleReport_Result* report = RunningReport()) {
        reportMode = report->GetMode();
        deathScreen = report->IsDead();
      }
    }
    log = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started) << error;
  }
  RegisterScreenBuilder(kScreenBattleReport, nullptr);
  ASSERT_GE(dead, 0) << "he did not die";
  // A dead fighter's mission stays in play, lost for now: the report shows
  // the campaign's death screen.
  EXPECT_EQ(reportMode, CGameSystem::kModeCampaign);
  EXPECT_TRUE(deathScreen);
  EXPECT_EQ(resultWhenShown, kResultLocalDead);
  EXPECT_EQ(stateWhenShown, kCompetitionPlaying);
  std::string lower = log;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  const size_t error = lower.find("error");
  EXPECT_EQ(error, std::string::npos) << log.substr(error - std::min<size_t>(error, 200), 400);
}

// Where a fighter revives and what he holds then.
struct SRevive {
  int frame = 0;
  int point = -1;
  // A living monster within the check radius of the point, and another
  // point without one, in the frame before.
  bool crowded = false;
  bool otherFree = false;
  bool armed = false;
};

// The living monsters' positions.
std::vector<std::array<float, 3>> MonsterPlaces() {
  std::vector<std::array<float, 3>> places;
  std::vector<CLivingObj*> monsters;
  if (CAIManager* manager = CAIManager::GetSingleton()) manager->GetMonsters(&monsters);
  for (CLivingObj* monster : monsters) {
    if (monster->IsDead()) continue;
    const float* at = monster->GetPositionRef();
    places.push_back({at[0], at[1], at[2]});
  }
  return places;
}

bool AnyWithin(const std::vector<std::array<float, 3>>& places, const float* point, float radius) {
  for (const auto& at : places) {
    const float dx = at[0] - point[0];
    const float dy = at[1] - point[1];
    const float dz = at[2] - point[2];
    if (dx * dx + dy * dy + dz * dz < radius * radius) return true;
  }
  return false;
}

TEST(ScriptedBattleTest, AStillFighterRevivesArmedAwayFromTheMonstersUntilTheMissionIsMet) {
  // Five minutes of battle time.
  constexpr int kFrames = 9000;
  // A monster walks about 6 units a frame: the frame before the revive
  // tells with that much to spare.
  constexpr float kSpare = 8.0f;
  TempFolder save{"save"};
  CHeadlessBattle battle(Options(save));
  std::string error;
  ASSERT_TRUE(battle.Start(&error)) << error;
  CScriptedFighter script(0.0f);
  battle.SetScript([&script](CHeadlessBattle& running) { script(running); });
  std::vector<SRevive> revives;
  std::vector<std::array<float, 3>> monstersBefore;
  bool wasDead = false;
  int deaths = 0;
  const bool ended = battle.RunUntil(
      [&] {
        CActorPlayer* fighter = battle.Fighter();
        CRevivePointManager* points = CRevivePointManager::GetSingleton();
        if (fighter == nullptr || battle.Rules() == nullptr || points == nullptr) return false;
        const float radius = g_GameSettings.f_RevivePointCheckRadius;
        if (fighter->IsDead() && !wasDead) ++deaths;
        if (!fighter->IsDead() && wasDead) {
          SRevive revive;
          revive.frame = battle.GetFrame();
          // The point he stands on.
          const float* at = fighter->GetPositionRef();
          float nearest = 1.0e30f;
          for (const SRevivePoint& point : points->GetSinglePoints()) {
            const float d = std::hypot(point.m_afPosition[0] - at[0], point.m_afPosition[2] - at[2]);
            if (d < nearest) {
              nearest = d;
              revive.point = point.m_nId;
            }
          }
          for (const SRevivePoint& point : points->GetSinglePoints()) {
            if (point.m_nId == revive.point) {
              revive.crowded = AnyWithin(monstersBefore, point.m_afPosition, radius - kSpare);
            } else if (!AnyWithin(monstersBefore, point.m_afPosition, radius + kSpare)) {
              revive.otherFree = true;
            }
          }
          revives.push_back(revive);
        }
        wasDead = fighter->IsDead();
        // Armed again within a second of the revive: the panel's gun with
        // rounds to fire.
        const GameUI_WeaponInfo::SWeaponValues panel = GameUI_WeaponInfo::ReadWeaponValues(fighter, false);
        for (SRevive& revive : revives) {
          if (battle.GetFrame() - revive.frame <= 30 && panel.m_nWeaponId >= 1 &&
              panel.m_nClip + panel.m_nReserve > 0) {
            revive.armed = true;
          }
        }
        monstersBefore = MonsterPlaces();
        return battle.Rules()->GetState() == kCompetitionReport;
      },
      kFrames);
  ASSERT_GE(deaths, 1) << "he never died";
  ASSERT_FALSE(revives.empty());
  for (const SRevive& revive : revives) {
    EXPECT_TRUE(revive.armed) << "unarmed after the revive at frame " << revive.frame;
    EXPECT_FALSE(revive.crowded && revive.otherFree)
        << "revived at point " << revive.point << " among monsters at frame " << revive.frame;
  }
  // The kill mission ends when its kills are made, dead or alive between.
  EXPECT_TRUE(ended) << "kills after five minutes: " << battle.Rules()->GetTotalKills() << ", deaths " << deaths;
  EXPECT_EQ(battle.Rules()->GetResultCode(), kResultMet);
}

TEST(ScriptedBattleTest, AFighterWithoutAGunWalksToOneLyingOnTheGroundAndFightsOn) {
  // Put down before he picked his up in the hall's corner by the door, the
  // wall between him and every gun by the entrance, as a fighter revived
  // where his gun was taken a moment ago stands without one. Walking
  // forward and shooting, he never got one and the battle stood still with
  // its last monsters on him; walking straight at the nearest gun, he stood
  // against the wall.
  TempFolder save{"save"};
  CHeadlessBattle battle(Options(save));
  std::string error;
  ASSERT_TRUE(battle.Start(&error)) << error;
  battle.RunUntil([&] { return battle.Fighter() != nullptr && battle.Rules() != nullptr; }, 30);
  CActorPlayer* fighter = battle.Fighter();
  ASSERT_NE(fighter, nullptr);
  ASSERT_NE(battle.Rules(), nullptr);
  ASSERT_EQ(fighter->GetCurrentWeapon(), nullptr);
  const float away[3] = {10.3f * kMetre, fighter->GetPositionRef()[1], -2.7f * kMetre};
  fighter->Teleport(away, 0.0f, 0.0f);
  CScriptedFighter script(3.0f);
  battle.SetScript([&script](CHeadlessBattle& running) { script(running); });
  // Armed within 20 s, and a kill of his within two minutes.
  EXPECT_TRUE(battle.RunUntil([&] { return fighter->GetCurrentWeapon() != nullptr; }, 600));
  EXPECT_TRUE(battle.RunUntil([&] { return battle.Rules()->GetTotalKills() >= 1; }, 3600))
      << "armed: " << (fighter->GetCurrentWeapon() != nullptr);
}

}  // namespace
