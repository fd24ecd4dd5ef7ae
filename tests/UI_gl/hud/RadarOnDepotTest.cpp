// The radar in a depot battle: the fighter at the entrance facing +x down
// the rooms, monsters of the content's demo melee row and bots of the local
// record, the radar made by the HUD registry from a layout of the test's.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/weapons/CGun.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "UI/src/hud/CRadMapUI.h"
#include "UI/src/hud/CUIManagerSystem.h"
#include "UI/src/hud/CVirtualInput.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/ui/VoUIEntityTexRect.h"
#include "ai/manager/CAIManager.h"
#include "ai/player/CAIActorPlayer.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/support/CEventLog.h"
#include "screens/support/CTestUIKit.h"
#include "support/TempFolder.h"
#include "tools/lib/CHudLayoutWriter.h"

namespace {

// The surface is smaller than the radar's scene, which ends at 148 in both directions. The tests
// therefore judge tags by their numbers and flags instead of by pixels. Attacker indicators are
// placed around this surface's middle, (32, 24).
constexpr int kWidth = 64;
constexpr int kHeight = 48;
// World units per metre. Positions from GetPositionRef are in units, so the tests divide by this
// to get metres, and BotAt and MonsterAt multiply by it again.
constexpr float kMetre = 64.0f;
// Rim radius in pixels. With the 10 m range it gives 6.4 pixels per metre, so an object 5 m ahead
// sits 32 pixels above the centre.
constexpr float kRadius = 64.0f;
constexpr float kRangeMetres = 10.0f;
// The content's demo melee row.
constexpr int32_t kMeleeCompound = 3010;
// The radar's scene: its centre at (20 + 64, 20 + 64).
constexpr float kCentreX = 84.0f;
constexpr float kCentreY = 84.0f;
constexpr int kSkillHiddenFromScan = 25;

// Reads its layout from s_Source in place of the usual one. The registry creates the radar through
// a plain function without arguments, so the source has to be static and filled in before CreateUI
// runs.
class CLayoutRadar : public CRadMapUI {
 public:
  int LoadLayout(int left, int applyCustom) override { return LoadLayoutFrom(s_Source, left, applyCustom); }
  static SLayoutSource s_Source;
};
CBaseUI::SLayoutSource CLayoutRadar::s_Source;
CBaseUI* MakeRadar() { return new CLayoutRadar(); }


// The battle between the local player's death and his revive: none.
class CNoLocalPlayer : public CBattleNeighbours {
 public:
  using CBattleNeighbours::CBattleNeighbours;
  CActorBase* GetLocalPlayer() override { return nullptr; }
};

// The room of the battle that also keeps the battle notices it is given.
class CNoticeRoom : public CNetRoomManager {
 public:
  // Keeps the type alone and drops the text, so a test can compare the whole list of notices with
  // one expected value.
  void AddBattleNotice(int type, const char*) override { m_Notices.push_back(type); }
  std::vector<int> m_Notices;
};

// Fixture that puts a real radar over the depot battle. It changes shared state (config values, UI
// kit, registered constructor), so whatever SetUp replaces there must be put back in TearDown, or
// later tests would run with it.
class RadarOnDepotTest : public DepotMonsterBattleTest {
 protected:
  RadarOnDepotTest() : DepotMonsterBattleTest(kWidth, kHeight) {}

  void SetUp() override {
    DepotMonsterBattleTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // code below would go on with a half-made battle.
    if (HasFatalFailure()) return;
    m_pFighter = CActorPlayer::GetLocalPlayer();
    ASSERT_NE(m_pFighter, nullptr);
    CUICfgSystem* config = CUICfgSystem::GetSingleton();
    ASSERT_NE(config, nullptr);
    // The copies must be taken before the assignments below, because TearDown writes them back
    // whole.
    m_savedTags = config->m_RadarTag;
    m_savedIndicate = config->m_RadarIndicate;
    m_savedBloodSoak = config->m_BloodSoak;
    // Fixed scales make the expected pixels independent of the content's config: 10 m reaches the
    // 64 pixel rim, attacker indicators stand 20 pixels from the middle, and a hit lasts 0.3 s.
    config->m_RadarTag.m_fMaxRadiusPixel = kRadius;
    config->m_RadarTag.m_fMaxRadiusMeter = kRangeMetres;
    config->m_RadarIndicate.m_fAIMaxRadiusMeter = kRangeMetres;
    config->m_RadarIndicate.m_fBeAttackedRenderRadiusPixel = 20.0f;
    config->m_BloodSoak.m_fBeHitFlushedDuration = 0.3f;

    g_GameNeighbours.reporting = &m_events;
    SetUIKit(&m_kit);
    tools::CHudLayoutWriter writer;
    // A scene of 128 by 128 at (20, 20) gives the centre (84, 84) used by the expectations. The
    // two buttons have active areas of the scene's full size, which lets PressQuickTurn use one
    // fixed touch at (60, 60).
    ASSERT_TRUE(writer.ReadText("scene RadMapUI position=\"20 20\" width=128 height=128\n"
                                "control RadMapUI_BackGround_img\n"
                                "control RadMapUI_Indicate_btn active_area=\"0 0 128 128\"\n"
                                "control RadMapUI_custom_btn active_area=\"0 0 128 128\"\n"
                                "control RadMapUI_HighLightEnemy_Icon\ncontrol RadMapUI_BeAimedWarning_Icon\n"
                                "control RadMapUI_Remind_lbl\n"))
        << writer.GetError();
    ASSERT_TRUE(writer.WriteFile(m_layouts / "hud.xml")) << writer.GetError();
    CLayoutRadar::s_Source = CBaseUI::SLayoutSource();
    CLayoutRadar::s_Source.m_sFile = m_layouts / "hud.xml";
    CLayoutRadar::s_Source.m_nScreenWidth = kWidth;
    CLayoutRadar::s_Source.m_nScreenHeight = kHeight;
    // The earlier constructor is kept for TearDown. The replacement has to be registered before
    // CreateUI, which looks the constructor up by this name.
    m_previous = CUIManagerSystem::GetConstructor("RadMapUI");
    CUIManagerSystem::SetConstructor("RadMapUI", MakeRadar);
    // Made only when no virtual input exists yet. Otherwise m_pInput stays empty and its reset in
    // TearDown leaves the existing one alone.
    if (CVirtualInput::GetSingleton() == nullptr) m_pInput = std::make_unique<CVirtualInput>();
    ASSERT_EQ(CUIManagerSystem::GetSingleton(), nullptr);
    m_pRegistry = std::make_unique<CUIManagerSystem>();
    ASSERT_EQ(m_pRegistry->CreateUI("RadMapUI"), 1);
    m_pRadar = dynamic_cast<CRadMapUI*>(m_pRegistry->FindUI("RadMapUI"));
    ASSERT_NE(m_pRadar, nullptr);
  }
  void TearDown() override {
    // The registry goes first, while the input, the kit and the config its radar worked with are
    // still in place. The kit is a member of the fixture, so the global pointer to it must be
    // cleared before the fixture is destroyed.
    m_pRegistry.reset();
    m_pInput.reset();
    CUIManagerSystem::SetConstructor("RadMapUI", m_previous);
    SetUIKit(nullptr);
    if (CUICfgSystem* config = CUICfgSystem::GetSingleton()) {
      config->m_RadarTag = m_savedTags;
      config->m_RadarIndicate = m_savedIndicate;
      config->m_BloodSoak = m_savedBloodSoak;
    }
    DepotMonsterBattleTest::TearDown();
  }

  // A bot of the team at the point (metres on the floor).
  CAIActorPlayer* BotAt(int32_t seat, float x, float z, int team) {
    // The height is the fighter's own, so the bot stands on his floor level. The id is derived
    // from the seat (seat 40 gives 4040), so bots in different seats never share one.
    const float point[3] = {x * kMetre, m_pFighter->GetPositionRef()[1], z * kMetre};
    CAIActorPlayer* bot = m_neighbours.CreateAIPlayer(seat, InitAt(4000 + seat, point, 0.0f));
    // EXPECT instead of ASSERT, since ASSERT can't be used in a function that returns a value.
    // Callers have to check for null themselves.
    EXPECT_NE(bot, nullptr);
    if (bot != nullptr) bot->SetTeam(team);
    return bot;
  }
  CLivingObj* MonsterAt(float x, float z) {
    // Returns null without an AI manager, so callers assert on the result before using it.
    if (CAIManager::GetSingleton() == nullptr) return nullptr;
    const float point[3] = {x * kMetre, m_pFighter->GetPositionRef()[1], z * kMetre};
    return CAIManager::GetSingleton()->CreateMonster(point, 0.0f, kMeleeCompound, GetLocalPSID(), 0, -1);
  }
  // Null when the radar holds no tag for the object. The radar owns the tag, so the pointer is
  // good only until a step erases it; the tests look it up afresh after each step.
  const SRadarTag* Tag(CLivingObj* object) const {
    auto found = m_pRadar->GetTags().find(object->GetCRID());
    return found != m_pRadar->GetTags().end() ? found->second.get() : nullptr;
  }
  // A missing tag counts as not shown. Where a test must tell a hidden tag from an absent one, it
  // checks Tag for null as well.
  static bool Shown(const SRadarTag* tag) {
    return tag != nullptr && tag->m_pSprite != nullptr && tag->m_pSprite->IsDrawable() != 0;
  }
  // The tag's centre on the screen.
  static void Centre(const SRadarTag* tag, float* x, float* y) {
    *x = (tag->m_fLeft + tag->m_fRight) / 2.0f;
    *y = (tag->m_fTop + tag->m_fBottom) / 2.0f;
  }
  // The radar's steps over the seconds, without moving the world.
  void RadarSeconds(float seconds) {
    // The small slack absorbs rounding in the summed time. Without it, a sum that ends just under
    // the requested seconds would add one step too many, which matters for checks close to a time
    // limit.
    for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame) m_pRadar->StepRadar(kFrame);
  }
  // A touch on the quick-turn key, let go.
  void PressQuickTurn() {
    CVirtualInput* input = CVirtualInput::GetSingleton();
    // A step in play has enabled the key (no edge of an earlier touch left).
    input->Update(kFrame);
    m_pRadar->QuickTurn(kFrame);
    // Down and up each get their own Update, so the input sees them in separate steps. The
    // QuickTurn after the second Update is the one that finds the finished press.
    input->TouchBegan(60, 60, 3);
    input->Update(kFrame);
    input->TouchEnded(60, 60, 3);
    input->Update(kFrame);
    m_pRadar->QuickTurn(kFrame);
  }

  CActorPlayer* m_pFighter = nullptr;
  CUICfgSystem::SRadarTag m_savedTags;
  CUICfgSystem::SRadarIndicate m_savedIndicate;
  CUICfgSystem::SBloodSoak m_savedBloodSoak;
  CEventLog m_events;
  CTestUIKit m_kit{""};
  TempFolder m_layouts{"radar"};
  CUIManagerSystem::Constructor m_previous = nullptr;
  // Empty when another virtual input was already there.
  std::unique_ptr<CVirtualInput> m_pInput;
  std::unique_ptr<CUIManagerSystem> m_pRegistry;
  // Not owned: it belongs to m_pRegistry and must not be used once that is reset.
  CRadMapUI* m_pRadar = nullptr;
};

TEST_F(RadarOnDepotTest, AnObjectAtTheRangeStraightAheadSitsOnTheRimTopAndFartherOnesKeepTheirDirection) {
  const float* at = m_pFighter->GetPositionRef();
  CAIActorPlayer* ahead = BotAt(40, at[0] / kMetre + kRangeMetres, at[2] / kMetre, m_pFighter->GetTeam());
  CAIActorPlayer* closer = BotAt(41, at[0] / kMetre + kRangeMetres / 2.0f, at[2] / kMetre, m_pFighter->GetTeam());
  // Three ranges ahead and one to the right: beyond the rim, its own way.
  CAIActorPlayer* far = BotAt(42, at[0] / kMetre + 3.0f * kRangeMetres, at[2] / kMetre + kRangeMetres,
                              m_pFighter->GetTeam());
  ASSERT_TRUE(ahead != nullptr && closer != nullptr && far != nullptr);
  float x = 0.0f;
  float y = 0.0f;
  ASSERT_TRUE(m_pRadar->ProjectToRadar(ahead->GetCRID(), &x, &y));
  EXPECT_NEAR(x, kCentreX, 0.5f);
  EXPECT_NEAR(y, kCentreY - kRadius, 0.5f);
  ASSERT_TRUE(m_pRadar->ProjectToRadar(closer->GetCRID(), &x, &y));
  EXPECT_NEAR(y, kCentreY - kRadius / 2.0f, 0.5f);
  ASSERT_TRUE(m_pRadar->ProjectToRadar(far->GetCRID(), &x, &y));
  // The offset of 30 m by 10 m is about 31.6 m long, or 202 pixels at this scale. Shortened to the
  // 64 pixel rim it becomes about 61 up and 20 across, which keeps the ratio of one to three.
  EXPECT_NEAR(std::hypot(x - kCentreX, y - kCentreY), kRadius, 0.5f);
  // Not the 45 degrees of a per-axis clamp: one across for three ahead.
  EXPECT_NEAR(std::fabs(x - kCentreX) / std::fabs(y - kCentreY), 1.0f / 3.0f, 0.02f);

  // Friends show at once, placed where the projection says.
  m_pRadar->StepRadar(kFrame);
  ASSERT_TRUE(Shown(Tag(ahead)));
  Centre(Tag(ahead), &x, &y);
  EXPECT_NEAR(y, kCentreY - kRadius, 0.5f);
  EXPECT_EQ(Tag(ahead)->m_eKind, kRadarFriend);
}

TEST_F(RadarOnDepotTest, WithoutAScaleNoTagIsPlacedOrShown) {
  CUICfgSystem::GetSingleton()->m_RadarTag.m_fMaxRadiusMeter = 0.0f;
  const float* at = m_pFighter->GetPositionRef();
  CAIActorPlayer* mate = BotAt(40, at[0] / kMetre + 3.0f, at[2] / kMetre, m_pFighter->GetTeam());
  ASSERT_NE(mate, nullptr);
  float x = -1.0f;
  // One variable can serve for both outputs because a failed projection writes neither; the next
  // line checks that by the untouched -1.
  EXPECT_FALSE(m_pRadar->ProjectToRadar(mate->GetCRID(), &x, &x));
  EXPECT_EQ(x, -1.0f);
  RadarSeconds(0.1f);
  const SRadarTag* tag = Tag(mate);
  ASSERT_NE(tag, nullptr);
  // A range of zero would be a divisor in the scale, so this makes sure no infinity or NaN has
  // reached the tag's rectangle.
  EXPECT_TRUE(std::isfinite(tag->m_fLeft) && std::isfinite(tag->m_fTop));
  EXPECT_FALSE(Shown(tag));
}

// In the far room, behind the wall of the middle room: out of sight.
TEST_F(RadarOnDepotTest, AnUnseenEnemyShowsForThreeSecondsAfterFiringUnsilencedButNeverSilenced) {
  const int enemy = m_pFighter->GetTeam() == 1 ? 2 : 1;
  CAIActorPlayer* bot = BotAt(40, 26.0f, -4.5f, enemy);
  ASSERT_NE(bot, nullptr);
  SGunInit rifle;
  rifle.m_dwEquipID = 10007;
  ASSERT_GE(bot->BuildPickedWeapon(bot->GetPack(), 0, &rifle), 0);
  ASSERT_EQ(bot->SwitchWeapon(bot->GetPack(), 0), 0);
  // There is no current weapon while the switch is under way. The wait is bounded, so a switch
  // that never ends fails the assertion below instead of hanging the test.
  for (int i = 0; i < 30 && bot->GetCurrentWeapon() == nullptr; ++i) Frames(1);
  auto* gun = dynamic_cast<CGun*>(bot->GetCurrentWeapon());
  ASSERT_NE(gun, nullptr);
  for (int i = 0; i < 60 && gun->GetState() != CBaseWeapon::kStateIdle; ++i) Frames(1);
  // The bot must be out of sight here, or its tag would show without a shot and the checks below
  // would prove nothing.
  ASSERT_FALSE(m_pRadar->IsSeenByLocalPlayer(bot));

  // Made hidden in its first step.
  m_pRadar->StepRadar(kFrame);
  ASSERT_NE(Tag(bot), nullptr);
  EXPECT_EQ(Tag(bot)->m_eKind, kRadarEnemy);
  EXPECT_FALSE(Shown(Tag(bot)));

  gun->StartFire(0);
  ASSERT_EQ(gun->GetState(), CBaseWeapon::kStateFiring);
  ASSERT_EQ(gun->GetParts().GetPart3Flag(), 0);
  m_pRadar->StepRadar(kFrame);
  EXPECT_TRUE(Shown(Tag(bot)));
  gun->StopFire(0);
  // Advances the gun alone, so it leaves the firing state without using up any radar time. The
  // three seconds thus run from the last radar step that saw it firing: still shown after 2.9 s,
  // hidden after 3.1 s.
  gun->Update(1.0f);
  ASSERT_NE(gun->GetState(), CBaseWeapon::kStateFiring);
  RadarSeconds(2.9f);
  EXPECT_TRUE(Shown(Tag(bot)));
  RadarSeconds(0.2f);
  EXPECT_FALSE(Shown(Tag(bot)));

  // A silencer on the same gun: firing reveals nothing.
  for (int i = 0; i < 30 && gun->GetState() != CBaseWeapon::kStateIdle; ++i) gun->Update(0.5f);
  const_cast<SGunPartsInfo&>(gun->GetParts()).m_aParts[2].m_nSlotKind = 1;
  gun->StartFire(0);
  ASSERT_EQ(gun->GetState(), CBaseWeapon::kStateFiring);
  RadarSeconds(0.5f);
  EXPECT_FALSE(Shown(Tag(bot)));
}

TEST_F(RadarOnDepotTest, ASatelliteScanShowsEveryEnemyButThoseHiddenFromScan) {
  const int enemy = m_pFighter->GetTeam() == 1 ? 2 : 1;
  CAIActorPlayer* plain = BotAt(40, 26.0f, -4.5f, enemy);
  CAIActorPlayer* stealthy = BotAt(41, 26.0f, 4.5f, enemy);
  ASSERT_TRUE(plain != nullptr && stealthy != nullptr);
  SPlayerItem antiScan;
  antiScan.m_nEffectType = kSkillHiddenFromScan;
  stealthy->GetPassiveSkills().SetEquipmentSkills({antiScan});
  ASSERT_TRUE(stealthy->GetPassiveSkills().HasSkill(kSkillHiddenFromScan));
  // A step before the scan shows that both enemies are hidden by the walls, so the scan alone
  // accounts for the change afterwards.
  m_pRadar->StepRadar(kFrame);
  EXPECT_FALSE(Shown(Tag(plain)));
  EXPECT_FALSE(Shown(Tag(stealthy)));

  CMilitarySupportMng* mine = CMilitarySupportSystem::GetInstance()->GetLocalPlayerMng();
  ASSERT_NE(mine, nullptr);
  mine->ArmSatelliteScan();
  ASSERT_TRUE(mine->IsScanActive());
  m_pRadar->StepRadar(kFrame);
  EXPECT_TRUE(Shown(Tag(plain)));
  EXPECT_FALSE(Shown(Tag(stealthy)));
}

TEST_F(RadarOnDepotTest, TwoMonstersDyingInOneStepLoseTheirTagsInTwoSteps) {
  CLivingObj* first = MonsterAt(5.0f, 2.0f);
  CLivingObj* second = MonsterAt(6.0f, -2.0f);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  const uint32_t ids[2] = {first->GetCRID(), second->GetCRID()};
  m_pRadar->StepRadar(kFrame);
  ASSERT_EQ(m_pRadar->GetTags().count(ids[0]) + m_pRadar->GetTags().count(ids[1]), 2u);
  EXPECT_EQ(m_pRadar->GetTags().at(ids[0])->m_eKind, kRadarMonster);
  CAIManager::GetSingleton()->KillAllMonsters();
  ASSERT_TRUE(first->IsDead() && second->IsDead());
  m_pRadar->StepRadar(kFrame);
  // A step removes one dead object's tag at most, so the sum goes from 2 to 1 to 0. Summing both
  // counts leaves open which of the two goes first.
  EXPECT_EQ(m_pRadar->GetTags().count(ids[0]) + m_pRadar->GetTags().count(ids[1]), 1u);
  m_pRadar->StepRadar(kFrame);
  EXPECT_EQ(m_pRadar->GetTags().count(ids[0]) + m_pRadar->GetTags().count(ids[1]), 0u);
}

TEST_F(RadarOnDepotTest, WithoutALivingLocalPlayerTagsAndIndicatorsHide) {
  const float* at = m_pFighter->GetPositionRef();
  CAIActorPlayer* mate = BotAt(40, at[0] / kMetre + 3.0f, at[2] / kMetre, m_pFighter->GetTeam());
  CLivingObj* monster = MonsterAt(at[0] / kMetre + 4.0f, at[2] / kMetre);
  ASSERT_TRUE(mate != nullptr && monster != nullptr);
  m_pRadar->StepRadar(kFrame);
  ASSERT_TRUE(Shown(Tag(mate)));
  ASSERT_EQ(m_pRadar->GetMonsterIndicators().count(monster->GetCRID()), 1u);
  EXPECT_TRUE(m_pRadar->GetMonsterIndicators().at(monster->GetCRID())->m_pSprite->IsDrawable());
  CNoLocalPlayer none(&m_room);
  g_GameNeighbours.battle = &none;
  m_pRadar->StepRadar(kFrame);
  // Put back straight after the one step, since the global would otherwise keep pointing at a
  // local object when the test ends.
  g_GameNeighbours.battle = &m_neighbours;
  EXPECT_FALSE(Shown(Tag(mate)));
  // The indicator is hidden but kept: at() would throw if the step had erased it.
  EXPECT_FALSE(m_pRadar->GetMonsterIndicators().at(monster->GetCRID())->m_pSprite->IsDrawable());
  // Back with him, they show again.
  m_pRadar->StepRadar(kFrame);
  EXPECT_TRUE(Shown(Tag(mate)));
}

TEST_F(RadarOnDepotTest, AnAttackerBehindGetsAnIndicatorBelowTheCentre) {
  const float* at = m_pFighter->GetPositionRef();
  CAIActorPlayer* bot = BotAt(40, at[0] / kMetre - 1.0f, at[2] / kMetre, m_pFighter->GetTeam() == 1 ? 2 : 1);
  ASSERT_NE(bot, nullptr);
  float view[3];
  m_pFighter->GetViewDirection(view);
  EXPECT_NEAR(std::fabs(CRadMapUI::IndicatorAngle(bot->GetPositionRef()[0], bot->GetPositionRef()[2], at[0], at[2],
                                                  view[0], view[2])),
              180.0f, 0.5f);
  m_pRadar->OnBeAttacked(bot->GetCRID());
  // A second hit by the same attacker reuses the indicator, which is stored under his id.
  m_pRadar->OnBeAttacked(bot->GetCRID());
  ASSERT_EQ(m_pRadar->GetAttackerIndicators().size(), 1u);
  m_pRadar->StepRadar(kFrame);
  const SRadarIndicator& indicator = *m_pRadar->GetAttackerIndicators().begin()->second;
  EXPECT_TRUE(indicator.m_pSprite->IsDrawable());
  float x = 0.0f;
  float y = 0.0f;
  // The mean of the four corners is the sprite's centre however it is rotated.
  for (const auto& corner : indicator.m_afPlaced) {
    x += corner[0] / 4.0f;
    y += corner[1] / 4.0f;
  }
  // The ring is centred on the surface, not on the radar. Screen y grows downward, so an attacker
  // directly behind lands at (32, 24 + 20) = (32, 44).
  EXPECT_NEAR(x, kWidth / 2.0f, 0.5f);
  EXPECT_NEAR(y, kHeight / 2.0f + 20.0f, 0.5f);
  // The hit time runs out: hidden, then gone.
  RadarSeconds(0.4f);
  EXPECT_TRUE(m_pRadar->GetAttackerIndicators().empty());
  // A target on the player's own spot sits left of the centre.
  EXPECT_FLOAT_EQ(CRadMapUI::IndicatorAngle(at[0], at[2], at[0], at[2], view[0], view[2]), -90.0f);
}

TEST_F(RadarOnDepotTest, QuickTurnWithoutEnemiesFailsAndWithTwoTurnsTowardTheLargerCosine) {
  CNoticeRoom notices;
  g_GameNeighbours.room = &notices;
  PressQuickTurn();
  g_GameNeighbours.room = &m_room;
  EXPECT_EQ(m_kit.sounds, std::vector<std::string>{"ui_error.ogg"});
  EXPECT_EQ(m_events.m_Lines, std::vector<std::string>{"battle_radar|Failed"});
  EXPECT_EQ(notices.m_Notices, std::vector<int>{CRadMapUI::kNoEnemyNotice});
  EXPECT_FALSE(m_pFighter->IsAutoTurning());

  // Two enemies in the first room: one well to the left, one a little to
  // the right of the view (+x).
  const int enemy = m_pFighter->GetTeam() == 1 ? 2 : 1;
  const float* at = m_pFighter->GetPositionRef();
  // The wide enemy is 45 degrees off the view (cosine 0.71) but only 4.2 m away; the narrow one is
  // about 9.5 degrees off (cosine 0.99) at 6.1 m. Choosing by distance would pick the wrong one,
  // so the test tells the two rules apart.
  CAIActorPlayer* wide = BotAt(40, at[0] / kMetre + 3.0f, at[2] / kMetre + 3.0f, enemy);
  CAIActorPlayer* narrow = BotAt(41, at[0] / kMetre + 6.0f, at[2] / kMetre - 1.0f, enemy);
  ASSERT_TRUE(wide != nullptr && narrow != nullptr);
  Frames(2);
  ASSERT_TRUE(m_pRadar->IsVisibleEnemy(wide));
  ASSERT_TRUE(m_pRadar->IsVisibleEnemy(narrow));
  // The failed press left its sound and event behind, and the comparisons below expect exactly one
  // entry each.
  m_kit.sounds.clear();
  m_events.m_Lines.clear();
  const float yaw = m_pFighter->GetLookYaw();
  PressQuickTurn();
  EXPECT_EQ(m_kit.sounds, std::vector<std::string>{"w_com_aim_r.ogg"});
  EXPECT_EQ(m_events.m_Lines, std::vector<std::string>{"battle_radar|Done"});
  ASSERT_TRUE(m_pFighter->IsAutoTurning());
  for (int i = 0; i < 60 && m_pFighter->IsAutoTurning(); ++i) Frames(1);
  // Now facing the narrow one.
  float view[3];
  m_pFighter->GetViewDirection(view);
  const float* target = narrow->GetPositionRef();
  const float* me = m_pFighter->GetPositionRef();
  // Had the fighter turned to the wide enemy, the angle would be about 54 degrees, far beyond this
  // tolerance.
  EXPECT_NEAR(std::fabs(CRadMapUI::IndicatorAngle(target[0], target[2], me[0], me[2], view[0], view[2])), 0.0f, 4.0f);
  EXPECT_NE(m_pFighter->GetLookYaw(), yaw);
}

TEST_F(RadarOnDepotTest, TheBeAimedIconBlinksWhileAimedAtAndTheHighlightIconFollowsItsSkill) {
  const auto shown = [&](const char* control) {
    return m_pRadar->GetControl(Engine::HashName(control))->m_bShown != 0;
  };
  m_pRadar->StepRadar(kFrame);
  EXPECT_FALSE(shown(CRadMapUI::kBeAimedIcon));
  EXPECT_FALSE(shown(CRadMapUI::kHighLightIcon));
  SPlayerItem alarm;
  alarm.m_nEffectType = CRadMapUI::kSkillBeAimedAlarm;
  SPlayerItem highlight;
  highlight.m_nEffectType = CRadMapUI::kSkillEnemyHighlight;
  m_pFighter->GetPassiveSkills().SetEquipmentSkills({alarm, highlight});
  // Not aimed at: steady.
  m_pRadar->StepRadar(kFrame);
  EXPECT_TRUE(shown(CRadMapUI::kBeAimedIcon));
  EXPECT_TRUE(shown(CRadMapUI::kHighLightIcon));
  // Aimed at: it flips every half second while the time lasts.
  m_pFighter->StartSkillAlarm();
  ASSERT_GT(m_pFighter->GetBeAimedTime(), 0.6f);
  int flips = 0;
  bool last = shown(CRadMapUI::kBeAimedIcon);
  for (int i = 0; i < 18; ++i) {
    m_pRadar->StepRadar(kFrame);
    flips += shown(CRadMapUI::kBeAimedIcon) != last ? 1 : 0;
    last = shown(CRadMapUI::kBeAimedIcon);
  }
  // The count depends on where in the half-second rhythm the loop starts: a stretch slightly
  // longer than one period holds one flip, or two if the first comes right at its beginning.
  EXPECT_GE(flips, 1);
  EXPECT_LE(flips, 2);
  m_pFighter->GetPassiveSkills().SetEquipmentSkills({});
  m_pRadar->StepRadar(kFrame);
  EXPECT_FALSE(shown(CRadMapUI::kBeAimedIcon));
  EXPECT_FALSE(shown(CRadMapUI::kHighLightIcon));
}

}  // namespace
