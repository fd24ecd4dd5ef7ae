/*
 * Drives the aim system through a subclass whose view of the world is fixed by the test, so that
 * each lock, hover and crosshair result follows from coordinates written here. The fixture
 * installs a test battle, places a shooter and a camera looking along +x, and the tests add
 * monsters or a dummy-bearing player before asking questions. Acquisition stores a lock that later
 * point queries resolve again, while the aimed-target query casts the current aim ray. Settings,
 * the game option record and the game system are shared globals, so tests set the values they
 * depend on before asking.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/aim/CAimSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "VoEngine/src/scene/VoCamera3D.h"

namespace {

// The aim system with the shooter the test places: at the origin, eye 64
// up, looking and aiming along +x, reaching 2000 units from the hip and
// through the sight; a 960 x 640 camera at the eye.
class CTestAimSystem : public CAimSystem {
 public:
  // Runs the base first and then overwrites the fields the tests control; in the other order the
  // base could replace them. The values are copied from the members at each read, so a test may
  // change a member between two questions without another setup call.
  void ReadView(SAimView* view) override {
    CAimSystem::ReadView(view);
    view->m_pShooter = m_pShooter;
    // A missing shooter is given the id -1, the same value the tests read as no target.
    view->m_nShooterId = m_pShooter != nullptr ? static_cast<int32_t>(m_pShooter->GetCRID()) : -1;
    view->m_nShooterTeam = 1;
    for (int k = 0; k < 3; ++k) {
      view->m_afPosition[k] = 0.0f;
      view->m_afFacing[k] = m_afFacing[k];
      // Eye and aim origin are one point, (0, 64, 0), so a level aim ray passes through the centre
      // of the camera picture.
      view->m_afEye[k] = view->m_afAimOrigin[k] = k == 1 ? 64.0f : 0.0f;
      view->m_afAimDirection[k] = m_afAim[k];
    }
    view->m_bAiming = m_bAiming;
    view->m_bHasWeapon = true;
    // Slot 0 is the reach from the hip and slot 1 the reach through the sight; the aiming flag set
    // above picks between them.
    view->m_afAutoAimDistance[0] = m_afReach[0];
    view->m_afAutoAimDistance[1] = m_afReach[1];
    view->m_pCamera = m_pCamera;
    view->m_bTargetSwitching = m_bSwitching;
  }
  CLivingObj* m_pShooter = nullptr;
  Engine::CCamera3D* m_pCamera = nullptr;
  float m_afFacing[3] = {1.0f, 0.0f, 0.0f};
  float m_afAim[3] = {1.0f, 0.0f, 0.0f};
  float m_afReach[2] = {2000.0f, 2000.0f};
  bool m_bAiming = false;
  bool m_bSwitching = false;
};

class AimSystemTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle();
    // One test turns this on, so it is put back to 0 here for each test; with it on, acquisition
    // may also lock enemies outside the picture.
    g_GameSettings.b_GunSightAutoTurn = 0;
    const float origin[3] = {0.0f, 0.0f, 0.0f};
    m_shooter = Make(GAMEOBJ_TYPE_PLAYER, 100.0f, 1);
    m_shooter->SetPosition(origin);
    m_camera.SetViewport(0, 0, 960, 640);
    m_camera.SetPerspective(60.0f, 1.5f, 1.0f, 100000.0f);
    const float eye[3] = {0.0f, 64.0f, 0.0f};
    const float ahead[3] = {1.0f, 0.0f, 0.0f};
    m_camera.SetPosition(eye);
    m_camera.SetDirection(ahead);
    m_camera.Update();
    m_aim.m_pShooter = m_shooter;
    m_aim.m_pCamera = &m_camera;
    m_aim.Init();
    // The hover scan's debug switch.
    ActiveGameSystem()->SetDebugAssist(1);
  }
  void TearDown() override {
    // The switch lives in the game system and not in the fixture, so it is turned off while the
    // base's setup still stands.
    ActiveGameSystem()->SetDebugAssist(0);
    WorldTest::TearDown();
  }

  // A monster at the point with a hit box 40 x 120 x 40 on its feet and the
  // four target dummies (head 100 up, body 60, legs 20 either side).
  CTestLiving* Monster(float x, float z) {
    const float at[3] = {x, 0.0f, z};
    CTestLiving* monster = Target(GAMEOBJ_TYPE_MONSTER, at);
    monster->AttachToScene(State()->GetSceneManager(), nullptr);
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float noTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    const uint32_t root = Engine::HashName("root");
    monster->AddDummyPoint(root, -1, one, zero, noTurn);
    // Centred on the root with a height of 120, and 40 wide: at z = 0 the box covers z from -20 to
    // 20, which is what decides whether the level aim ray hits or misses in the tests below.
    monster->AddPhyBox(Engine::HashName("body"), root, 40.0f, 120.0f, 40.0f, 0, 1);
    const struct {
      uint32_t key;
      float at[3];
    } dummies[] = {{kKeyword_Target_Head, {0.0f, 100.0f, 0.0f}},
                   {kKeyword_Target_Body, {0.0f, 60.0f, 0.0f}},
                   {kKeyword_Target_Leg_L, {0.0f, 20.0f, -10.0f}},
                   {kKeyword_Target_Leg_R, {0.0f, 20.0f, 10.0f}}};
    for (const auto& d : dummies) monster->AddDummyPoint(d.key, -1, one, d.at, noTurn);
    monster->SetPosition(at);
    // A zero-time update follows the placing, so that no time passes for the monster before the
    // first question about it.
    monster->Update(0.0f);
    return monster;
  }

  // A remote player at the origin with the dummy points given, no more.
  struct SDummy {
    uint32_t key;
    float at[3];
  };
  // The object stands at the origin without a turn, so the offsets given for the dummies are also
  // their expected world positions. Keys left out of the list stay without a dummy, which is how
  // the tests get a missing point.
  CTestLiving* PlayerWithDummies(std::initializer_list<SDummy> dummies) {
    const float at[3] = {0.0f, 0.0f, 0.0f};
    CTestLiving* object = Target(GAMEOBJ_TYPE_NET_PLAYER, at);
    object->AttachToScene(State()->GetSceneManager(), nullptr);
    const float one[3] = {1.0f, 1.0f, 1.0f};
    const float noTurn[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (const SDummy& d : dummies) object->AddDummyPoint(d.key, -1, one, d.at, noTurn);
    object->Update(0.0f);
    return object;
  }

  int32_t Locked() const { return m_aim.GetLockedTarget().m_nObjectId; }
  static int32_t Id(CLivingObj* object) { return static_cast<int32_t>(object->GetCRID()); }

  CTestLiving* m_shooter = nullptr;
  Engine::CCamera3D m_camera;
  CTestAimSystem m_aim;
};

TEST_F(AimSystemTest, HeadAndBodyPointsAreDrawnTowardTheCentre) {
  CTestLiving* object = PlayerWithDummies(
      {{kKeyword_Target_Head, {10.0f, 50.0f, 10.0f}}, {kKeyword_Target_Leg_L, {10.0f, 50.0f, 10.0f}}});
  const struct {
    float ratio;
    uint32_t key;
    bool exact;
    float x;
  } cases[] = {
      {0.5f, kKeyword_Target_Head, false, 5.0f},  {0.0f, kKeyword_Target_Head, false, 10.0f},
      {1.0f, kKeyword_Target_Head, false, 0.0f},  {1.5f, kKeyword_Target_Head, false, 0.0f},
      {0.5f, kKeyword_Target_Head, true, 10.0f},  {0.5f, kKeyword_Target_Leg_L, false, 10.0f},
  };
  for (const auto& c : cases) {
    g_GameSettings.f_AutoAimRatioXZ = c.ratio;
    float point[3] = {};
    ASSERT_TRUE(CAimSystem::GetAimPointOnTarget(object, c.key, point, c.exact)) << c.ratio;
    EXPECT_NEAR(point[0], c.x, 1e-4f) << c.ratio << " " << c.exact;
    EXPECT_NEAR(point[1], 50.0f, 1e-4f) << c.ratio << " " << c.exact;
    EXPECT_NEAR(point[2], c.x, 1e-4f) << c.ratio << " " << c.exact;
  }
  float point[3];
  // The object was built without a body dummy, so the query reports failure and names no point.
  EXPECT_FALSE(CAimSystem::GetAimPointOnTarget(object, kKeyword_Target_Body, point, false));
}

// The many-point query takes a bit mask, bit i asking for keys[i], and must agree with the single
// query in each slot. The right leg is listed twice, in slots 0 and 3, so a repeated key has to be
// answered in both places.
TEST_F(AimSystemTest, SeveralPointsInOneQueryAreThePointsOneByOne) {
  CTestLiving* object = PlayerWithDummies(
      {{kKeyword_Target_Head, {10.0f, 50.0f, 10.0f}}, {kKeyword_Target_Leg_R, {4.0f, 10.0f, -6.0f}}});
  // The body has no dummy: its slot is left as it was.
  const uint32_t keys[4] = {kKeyword_Target_Leg_R, kKeyword_Target_Body, kKeyword_Target_Head, kKeyword_Target_Leg_R};
  for (const float ratio : {0.0f, 0.5f, 1.5f}) {
    for (const bool exact : {false, true}) {
      for (const unsigned wanted : {0x0u, 0x2u, 0x4u, 0x7u, 0xFu}) {
        g_GameSettings.f_AutoAimRatioXZ = ratio;
        float points[4][3];
        // The marker -7 differs from each coordinate the object can yield, so a slot that was not
        // written can be told from one that was.
        for (auto& point : points) point[0] = point[1] = point[2] = -7.0f;
        const unsigned found = CAimSystem::GetAimPointsOnTarget(object, keys, wanted, points[0], exact);
        // Bit 1 asks for the missing body and can never come back, hence the mask 0xD: wanted 0x7
        // gives 0x5, and wanted 0x2 gives 0.
        EXPECT_EQ(found, wanted & 0xDu) << ratio << " " << exact << " " << wanted;
        for (int i = 0; i < 4; ++i) {
          float alone[3] = {-7.0f, -7.0f, -7.0f};
          if ((wanted & (1u << i)) != 0) CAimSystem::GetAimPointOnTarget(object, keys[i], alone, exact);
          // Compared for equality and without a tolerance: both queries have to arrive at the very
          // same floats. For a slot not asked for, or without a dummy, both sides keep -7.
          for (int k = 0; k < 3; ++k) EXPECT_EQ(points[i][k], alone[k]) << ratio << " " << exact << " " << i;
          float own[3] = {-7.0f, -7.0f, -7.0f};
          // Exact points must also equal the raw world position of the dummy, with no pull toward
          // the axis.
          if ((wanted & (1u << i)) != 0 && exact) object->GetDummyWorldPosition(keys[i], own);
          if (exact) {
            for (int k = 0; k < 3; ++k) EXPECT_EQ(points[i][k], own[k]) << ratio << " " << i;
          }
        }
      }
    }
  }
  // A null object finds nothing, and with nothing found the null output is accepted too.
  EXPECT_EQ(CAimSystem::GetAimPointsOnTarget(nullptr, keys, 0xFu, nullptr, false), 0u);
}

// The pass in front runs first on the same aim system, so the pass behind also shows that the lock
// and the hover target left by the first one are given up and not kept.
TEST_F(AimSystemTest, ACandidateBehindIsNeverLockedHoveredOrAimedAt) {
  for (const bool behind : {false, true}) {
    CTestLiving* monster = Monster(behind ? -400.0f : 400.0f, 0.0f);
    m_aim.AcquireTarget();
    EXPECT_EQ(Locked(), behind ? -1 : Id(monster)) << behind;
    // The hover scan of mode 0.
    m_aim.SetEnabled(0);
    float point[3];
    const int hover = m_aim.GetAssistPoint(point);
    EXPECT_EQ(m_aim.GetHoverTarget().m_nObjectId, behind ? -1 : Id(monster)) << behind;
    if (behind) {
      EXPECT_EQ(hover, 0);
    }
    // The crosshair's ray pointed straight at it.
    m_aim.m_afAim[0] = behind ? -1.0f : 1.0f;
    EXPECT_EQ(m_aim.GetAimedTarget(true), behind ? nullptr : monster) << behind;
    m_aim.m_afAim[0] = 1.0f;
    // Empties the battle's list, so that the monster in front is no candidate in the second pass.
    m_battle.m_Monsters.clear();
  }
}

// Only the reach of the current state counts: hip 0 and sight 2000 lock while aiming and do not
// lock from the hip. The last case sets both to 400 for a monster standing 400 away and still
// expects no lock, so an equal reach is not enough.
TEST_F(AimSystemTest, AutoAimDistanceOfTheAimingStateBoundsAcquisition) {
  CTestLiving* monster = Monster(400.0f, 0.0f);
  const struct {
    float hip;
    float sight;
    bool aiming;
    bool locks;
  } cases[] = {
      {0.0f, 0.0f, false, false},   {0.0f, 2000.0f, false, false}, {2000.0f, 0.0f, true, false},
      {0.0f, 2000.0f, true, true},  {2000.0f, 0.0f, false, true},  {400.0f, 400.0f, false, false},
  };
  for (const auto& c : cases) {
    m_aim.m_afReach[0] = c.hip;
    m_aim.m_afReach[1] = c.sight;
    m_aim.m_bAiming = c.aiming;
    m_aim.AcquireTarget();
    EXPECT_EQ(Locked(), c.locks ? Id(monster) : -1) << c.hip << " " << c.sight << " " << c.aiming;
    // The mode changes to pull-locked even in the cases where no target was found, so the mode
    // alone does not tell that there is a lock.
    EXPECT_EQ(m_aim.GetMode(), CAimSystem::kModePullLocked);
  }
}

// With switching on, each acquisition leaves out the target locked before it, so the lock goes
// from the centre to the side and back. Without switching the better placed centre monster wins
// again, even though it was locked already, and the previous target is cleared to -1.
TEST_F(AimSystemTest, TargetSwitchingSkipsThePreviousTarget) {
  CTestLiving* centre = Monster(400.0f, 0.0f);
  CTestLiving* aside = Monster(400.0f, 60.0f);
  m_aim.m_bSwitching = true;
  m_aim.AcquireTarget();
  EXPECT_EQ(Locked(), Id(centre));
  m_aim.AcquireTarget();
  EXPECT_EQ(Locked(), Id(aside));
  EXPECT_EQ(m_aim.GetPreviousTarget().m_nObjectId, Id(centre));
  m_aim.AcquireTarget();
  EXPECT_EQ(Locked(), Id(centre));
  m_aim.m_bSwitching = false;
  m_aim.AcquireTarget();
  EXPECT_EQ(Locked(), Id(centre));
  EXPECT_EQ(m_aim.GetPreviousTarget().m_nObjectId, -1);
}

TEST_F(AimSystemTest, ALockedMonsterThatDiesClearsTheLockAtTheNextResolve) {
  CTestLiving* monster = Monster(400.0f, 0.0f);
  m_aim.AcquireTarget();
  float point[3];
  ASSERT_EQ(m_aim.GetAssistPoint(point), 1);
  // The height of 60 is that of the body dummy, so the lock was resolved to the body and not to
  // the head at 100.
  EXPECT_NEAR(point[1], 60.0f, 1e-3f);
  // No acquisition follows the death: the point query itself has to notice it, return 0 and drop
  // the stored lock.
  Quietly([&] { monster->Die(1.0f, 2); });
  EXPECT_EQ(m_aim.GetAssistPoint(point), 0);
  EXPECT_EQ(Locked(), -1);
}

// Between two questions of one battle frame the world may change: an enemy
// that came, died, moved or changed sides is taken as it is now.
TEST_F(AimSystemTest, ChangesWithinAFrameAreSeenByTheNextQuestion) {
  CTestLiving* aside = Monster(400.0f, 60.0f);
  // The only frame update in this test; all later answers belong to the same frame, so a result
  // kept for the whole frame would fail here.
  m_aim.Update(1.0f / 30.0f);
  m_aim.AcquireTarget();
  EXPECT_EQ(Locked(), Id(aside));
  const float lockedAside = m_aim.GetLockedTarget().m_afScreen[0];
  // The picture is 960 wide with its centre at 480, so a value above 481 shows that the monster
  // was locked to the right of the centre.
  EXPECT_GT(lockedAside, 481.0f);
  // The box at z = 60 spans z from 40 to 80, and the ray at z = 0 passes beside it: a target can
  // be locked without being under the crosshair.
  EXPECT_EQ(m_aim.GetAimedTarget(true), nullptr);
  CTestLiving* ahead = Monster(400.0f, 0.0f);
  EXPECT_EQ(m_aim.GetAimedTarget(true), ahead);
  Quietly([&] { ahead->Die(1.0f, 2); });
  EXPECT_EQ(m_aim.GetAimedTarget(true), nullptr);
  const float centre[3] = {400.0f, 0.0f, 0.0f};
  aside->SetPosition(centre);
  aside->Update(0.0f);
  EXPECT_EQ(m_aim.GetAimedTarget(true), aside);
  m_aim.AcquireTarget();
  EXPECT_NEAR(m_aim.GetLockedTarget().m_afScreen[0], 480.0f, 0.5f);
  // Team 1 is the shooter's team in the view, so the monster stops being an enemy for both the ray
  // and the acquisition, and team 0 makes it one again.
  aside->SetTeam(1);
  EXPECT_EQ(m_aim.GetAimedTarget(true), nullptr);
  m_aim.AcquireTarget();
  EXPECT_EQ(Locked(), -1);
  aside->SetTeam(0);
  EXPECT_EQ(m_aim.GetAimedTarget(true), aside);
}

// One monster is 900 straight behind and the other 500 to the side, 90 degrees off the view, so
// neither is in the picture. The nearer one wins, and the lock is on its body point.
TEST_F(AimSystemTest, AutoTurnLocksTheNearestEnemyOffScreen) {
  g_GameSettings.b_GunSightAutoTurn = 1;
  Monster(-900.0f, 0.0f);
  CTestLiving* nearer = Monster(0.0f, -500.0f);
  m_aim.AcquireTarget();
  EXPECT_EQ(m_aim.GetMode(), CAimSystem::kModeAutoTurn);
  EXPECT_EQ(Locked(), Id(nearer));
  EXPECT_EQ(m_aim.GetLockedTarget().m_nDummyKey, static_cast<int32_t>(kKeyword_Target_Body));
}

// The aim is turned about 5.7 degrees from the camera's direction, which must have no effect in
// the idle mode. In the pull-locked mode the crosshair is the projection of a far point on the
// ray, rounded down to whole pixels.
TEST_F(AimSystemTest, TheCrosshairIsTheCentreWhenIdleAndFollowsTheAimRayOtherwise) {
  m_aim.m_afAim[0] = 0.9950372f;
  m_aim.m_afAim[2] = 0.0995037f;
  m_aim.UpdateCrosshair();
  EXPECT_EQ(m_aim.GetCrosshair()[0], 480.0f);
  EXPECT_EQ(m_aim.GetCrosshair()[1], 320.0f);
  m_aim.SetMode(CAimSystem::kModePullLocked);
  m_aim.UpdateCrosshair();
  // A point one million units along the ray from the eye; it keeps the height 64 because the aim
  // direction has no vertical part.
  float far[3] = {0.9950372f * 1000000.0f, 64.0f, 0.0995037f * 1000000.0f};
  float screen[2];
  m_camera.WorldToScreen(screen, far);
  EXPECT_EQ(m_aim.GetCrosshair()[0], std::floor(screen[0]));
  EXPECT_EQ(m_aim.GetCrosshair()[1], std::floor(screen[1]));
  // Guards the comparison above: it would prove little if the turned ray also landed on the centre
  // column.
  EXPECT_NE(m_aim.GetCrosshair()[0], 480.0f);
}

// The player's option comes first, and without it no mode or room flag helps. With it, modes 0,
// 101 and 201 need nothing more, while 301 and 302 also need the room flag.
TEST_F(AimSystemTest, AutoAimIsAllowedInRealTimeRoomsOnlyWithTheRoomFlag) {
  const struct {
    bool option;
    int mode;
    bool room;
    bool allowed;
  } cases[] = {
      {true, 0, false, true},    {false, 0, true, false},  {true, 101, false, true}, {true, 201, false, true},
      {true, 301, false, false}, {true, 302, false, false}, {true, 301, true, true},  {false, 302, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CAimSystem::IsAutoAimAllowedFor(c.option, c.mode, c.room), c.allowed) << c.mode;
  }
  // The option record, the system's mode and a room without the flag.
  g_GameOption.m_bAimAssist = 1;
  ActiveGameSystem()->SetGameMode(301);
  EXPECT_FALSE(CAimSystem::IsAutoAimAllowed());
  ActiveGameSystem()->SetGameMode(0);
  EXPECT_TRUE(CAimSystem::IsAutoAimAllowed());
}

}  // namespace

// Setup has already switched the scan on, so the test turns it off first, before the aim system
// has had a chance to record a hover target.
TEST_F(AimSystemTest, TheHoverScanRunsOnlyWithItsDebugSwitch) {
  CTestLiving* monster = Monster(400.0f, 0.0f);
  float point[3];
  ActiveGameSystem()->SetDebugAssist(0);
  m_aim.GetAssistPoint(point);
  EXPECT_EQ(m_aim.GetHoverTarget().m_nObjectId, -1);
  ActiveGameSystem()->SetDebugAssist(1);
  m_aim.GetAssistPoint(point);
  EXPECT_EQ(m_aim.GetHoverTarget().m_nObjectId, Id(monster));
}

TEST_F(AimSystemTest, TheDebugOverlayShowsTheRectanglesTheAimPointsInFrontAndTheKnifeBand) {
  g_GameSettings.f_HitMarkLengthFactor = 6.0f;
  g_GameSettings.f_Player_DefaultKnife_HeadDeciMin = 0.25f;
  g_GameSettings.f_Player_DefaultKnife_HeadDeciMax = 0.5f;
  Monster(400.0f, 0.0f);
  Monster(-400.0f, 0.0f);
  std::vector<SAimOverlayRect> rects;
  m_aim.CollectDebugOverlay(&rects);
  std::vector<SAimOverlayRect> outlines, markers, bands;
  // Whatever is neither an outline nor a marker lands in the bands, so a rectangle of an
  // unexpected kind makes the count of bands below wrong and is not lost.
  for (const SAimOverlayRect& rect : rects) {
    (rect.m_eKind == SAimOverlayRect::kOutline ? outlines : rect.m_eKind == SAimOverlayRect::kMarker ? markers : bands)
        .push_back(rect);
  }
  ASSERT_EQ(outlines.size(), 2u);
  // The order of the outlines is part of the check: the inner rectangle first, then the outer one.
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(outlines[0].m_afRect[k], m_aim.GetInnerRect()[k]);
    EXPECT_EQ(outlines[1].m_afRect[k], m_aim.GetOuterRect()[k]);
  }
  // The four aim points of the monster in front only, each a square of
  // half-size 6 around its screen point.
  ASSERT_EQ(markers.size(), 4u);
  for (const SAimOverlayRect& marker : markers) {
    EXPECT_FLOAT_EQ(marker.m_afRect[2] - marker.m_afRect[0], 12.0f);
    EXPECT_FLOAT_EQ(marker.m_afRect[3] - marker.m_afRect[1], 12.0f);
    EXPECT_GT(marker.m_afRect[0], 0.0f);
    EXPECT_LT(marker.m_afRect[2], 960.0f);
  }
  ASSERT_EQ(bands.size(), 1u);
  const int height = ActiveGameSystem()->GetScreenHeight();
  // The band is cut from the game system's screen height by the two settings, from a quarter to a
  // half of it, and starts at the left edge.
  EXPECT_FLOAT_EQ(bands[0].m_afRect[1], 0.25f * static_cast<float>(height));
  EXPECT_FLOAT_EQ(bands[0].m_afRect[3], 0.5f * static_cast<float>(height));
  EXPECT_EQ(bands[0].m_afRect[0], 0.0f);
  // Without a camera there is nothing to show.
  m_aim.m_pCamera = nullptr;
  // The list still holds the rectangles of the first call, so the empty result shows that the
  // collector clears it even when it has nothing to add.
  m_aim.CollectDebugOverlay(&rects);
  EXPECT_TRUE(rects.empty());
}
