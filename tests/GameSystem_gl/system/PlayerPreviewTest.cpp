// The main menu's 3D preview over the demo content: its design and map
// (named by "Game.xml"), drawn through the GL ES 2.0 device, and the battle's
// physics world left alone; the fighter is a double, then the real one.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/player/body/CUI3DPlayerActor.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CUI3DPlayerState.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "support/Quietly.h"
#include "support/TempFolder.h"
#include "tests/support/CHeadlessGL.h"

namespace {

// The pixel checks below are worked out from this width. At 96, the left-quarter limit comes to
// column 23.
constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr int kDemoLevel = 1006;

// The fighter double: notes what it is built with and where it stands.
class CFighterDouble : public IUI3DPlayerActor {
 public:
  // The list belongs to the fixture, so the notes outlive any one fighter. It must stay alive as
  // long as the double does.
  explicit CFighterDouble(std::vector<std::string>* calls) : m_pCalls(calls) {}
  // Only skin and item are noted, so a test compares text such as "build 1 -1"; the third argument
  // is dropped.
  void Build(int skin, int32_t item, int) override {
    m_pCalls->push_back("build " + std::to_string(skin) + " " + std::to_string(item));
  }
  void SetPosition(const float* p) override { for (int i = 0; i < 3; ++i) m_afPosition[i] = p[i]; }
  void SetFacing(const float* d, const float*) override { for (int i = 0; i < 3; ++i) m_afFacing[i] = d[i]; }
  float GetYaw() const override { return m_fYaw; }
  void SetYaw(float yaw) override { m_fYaw = yaw; }
  void Update(float) override {}
  float m_afPosition[3] = {};
  float m_afFacing[3] = {};
  float m_fYaw = 0.0f;

 private:
  std::vector<std::string>* m_pCalls;
};

// Each test makes its own preview over the system that SetUp has loaded. Fighters come from the
// factory installed there, so a test that wants another kind of fighter must replace the factory
// before it calls ShowPlayer.
class PlayerPreviewTest : public ::testing::Test {
 protected:
  // The GL context comes first, then fresh global neighbours and options, so nothing left by an
  // earlier test reaches Init.
  void SetUp() override {
    m_gl = CHeadlessGL::Create(kWidth, kHeight);
    ASSERT_NE(m_gl, nullptr);
    glViewport(0, 0, kWidth, kHeight);
    g_GameNeighbours = SGameNeighbours();
    g_GameOption = SGameOption();
    m_system = std::make_unique<CGameSystem>();
    int loaded = 0;
    const std::string log = Quietly([&] {
      m_system->Init(Engine::HashName("iPhone4"), 1, -1, 0, 0, kWidth - 1, kHeight - 1, 0, m_save.path().c_str());
      loaded = m_system->LoadResourceFromPath(ZORVO_CONTENT_DIR);
    });
    ASSERT_EQ(loaded, 1) << log;
    CUI3DPlayerState::SetActorFactory([this] {
      auto fighter = std::make_unique<CFighterDouble>(&m_calls);
      // The double is handed over as a unique_ptr, so this pointer only observes it. It is valid
      // only while the fighter's new owner keeps it.
      m_pFighter = fighter.get();
      return fighter;
    });
  }
  // The factory captures the fixture, so it is cleared before the fixture goes. The preview was
  // built on a raw pointer to the system and is therefore destroyed before it.
  void TearDown() override {
    CUI3DPlayerState::SetActorFactory(nullptr);
    Quietly([&] {
      m_preview.reset();
      m_system.reset();
    });
    g_GameNeighbours = SGameNeighbours();
  }
  // Members are destroyed in reverse order, so the context, declared first, outlives everything
  // that may hold GL objects.
  std::unique_ptr<CHeadlessGL> m_gl;
  TempFolder m_save{"save"};
  std::unique_ptr<CGameSystem> m_system;
  std::unique_ptr<CUI3DPlayerState> m_preview;
  std::vector<std::string> m_calls;
  CFighterDouble* m_pFighter = nullptr;
};

TEST_F(PlayerPreviewTest, ThePreviewDrawsItsMapFromTheCameraWaypoint) {
  m_preview = std::make_unique<CUI3DPlayerState>(m_system.get());
  Quietly([&] { m_preview->Open(); });
  ASSERT_TRUE(m_preview->HasCamera());
  CLevelDesign* design = m_preview->GetDesign();
  // A second Open on an open preview must keep the design it has; a reload would show as another
  // pointer.
  Quietly([&] { m_preview->Open(); });
  EXPECT_EQ(m_preview->GetDesign(), design) << "opened once";
  // The camera stands at (160, 64, 0) in map units, moved 2.43 m aside by
  // "Game.xml", looking at the fighter's point along +x.
  EXPECT_FLOAT_EQ(m_preview->GetCameraPosition()[0], 160.0f);
  // 2.43 m at 64 map units to the metre is 155.52 units along z.
  EXPECT_FLOAT_EQ(m_preview->GetCameraPosition()[2], 2.43f * 64.0f);
  EXPECT_FLOAT_EQ(m_preview->GetCameraDirection()[0], 1.0f);
  // Magenta marks what was not drawn: a sampled pixel that still has this colour means the map
  // left a hole there.
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  m_preview->Render3D(0.016f, -1);
  glFinish();
  // Near the bottom, the middle and near the top of the centre column: rows 2, 32 and 61.
  for (int y : {2, kHeight / 2, kHeight - 3}) {
    const SPixel pixel = m_gl->ReadPixel(kWidth / 2, y);
    EXPECT_FALSE(pixel.r > 200 && pixel.g < 40 && pixel.b > 200) << y << ": " << pixel;
  }
  Quietly([&] { m_preview->Close(); });
  EXPECT_FALSE(m_preview->IsOpen());
  EXPECT_EQ(m_preview->GetSceneManager(), nullptr);
}

TEST_F(PlayerPreviewTest, ABattlesPhysicsWorldSurvivesThePreview) {
  int loaded = 0;
  Quietly([&] { loaded = m_system->LoadLevelById(kDemoLevel, 0); });
  ASSERT_EQ(loaded, 1);
  // The address of the battle's world is the reference. It must be the same while the preview is
  // open and after it closes.
  auto* world = GetPxScene();
  ASSERT_NE(world, nullptr);
  m_preview = std::make_unique<CUI3DPlayerState>(m_system.get());
  Quietly([&] { m_preview->Open(); });
  EXPECT_TRUE(m_preview->HasCamera());
  EXPECT_EQ(GetPxScene(), world);
  Quietly([&] { m_preview->Close(); });
  EXPECT_EQ(GetPxScene(), world);
}

TEST_F(PlayerPreviewTest, TheFighterHoldsTheBagsWeaponAndTurnsAboutItsAxis) {
  m_preview = std::make_unique<CUI3DPlayerState>(m_system.get());
  Quietly([&] { m_preview->Open(); });
  m_preview->ShowPlayer(1, 0);
  EXPECT_TRUE(m_calls.empty()) << "nobody logged in";
  CWebSaveSystem* store = m_system->GetWebSaveSystem();
  // The id is 2^32 + 5, so it does not fit in 32 bits.
  store->AddPlayerData(4294967301LL, true);
  SWebSavePlayerData* mine = store->GetMyOnlinePlayerDataPtr();
  ASSERT_NE(mine, nullptr);
  // A default bag replaces whatever the new record holds, so the item asked for must be -1.
  mine->m_Bags[mine->m_nCurrentBagKey] = SWebSaveBagInfo();
  m_preview->ShowPlayer(1, 0);
  // The whole list is compared, so a second build, or one from the call before the login, would
  // fail too.
  EXPECT_EQ(m_calls, (std::vector<std::string>{"build 1 -1"})) << "no guns: the knife";
  ASSERT_NE(m_pFighter, nullptr);
  // The camera is at x = 160 and looks along +x, so the fighter stands 320 units in front of it
  // and must face -x.
  EXPECT_FLOAT_EQ(m_pFighter->m_afPosition[0], 480.0f);
  EXPECT_FLOAT_EQ(m_pFighter->m_afFacing[0], -1.0f) << "towards the camera";
  m_pFighter->m_fYaw = 3.0f;
  m_preview->Rotate(4.0f);
  // 3 + 4 = 7 passes pi, so one full turn is taken off, leaving about 0.717.
  EXPECT_NEAR(m_pFighter->m_fYaw, 7.0f - 2.0f * 3.14159265f, 1e-4f);
  m_pFighter->m_fYaw = 0.0f;
  m_preview->Rotate(-1.0f);
  // A small negative yaw stays as it is and is not moved up to 2 pi - 1.
  EXPECT_NEAR(m_pFighter->m_fYaw, -1.0f, 1e-5f);
}

// The preview's picture, bottom row first.
std::vector<uint8_t> DrawPreview(CUI3DPlayerState* preview, const CHeadlessGL& gl) {
  // Both buffers are cleared because several pictures are drawn on the same surface; old depth
  // values could hide parts of the next one.
  glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  preview->Update(0.016f);
  preview->Render3D(0.016f, -1);
  glFinish();
  return gl.ReadPixels();
}

// The real fighter, in map units like its map: it stands within the
// picture's left quarter, where the main menu leaves the preview its touch
// area beside the statistics panel (from 230 of 960 points).
TEST_F(PlayerPreviewTest, TheRealFighterStandsInTheLeftQuarterOfThePicture) {
  // This replaces the fixture's factory, so m_pFighter stays null in this test.
  CUI3DPlayerState::SetActorFactory([] { return std::make_unique<CUI3DPlayerActor>(); });
  m_preview = std::make_unique<CUI3DPlayerState>(m_system.get());
  Quietly([&] { m_preview->Open(); });
  ASSERT_TRUE(m_preview->HasCamera());
  // The room without a fighter is the reference picture. It has to be taken before the first
  // ShowPlayer.
  const std::vector<uint8_t> room = DrawPreview(m_preview.get(), *m_gl);
  CWebSaveSystem* store = m_system->GetWebSaveSystem();
  store->AddPlayerData(4294967301LL, true);
  SWebSavePlayerData* mine = store->GetMyOnlinePlayerDataPtr();
  ASSERT_NE(mine, nullptr);
  mine->m_Bags[mine->m_nCurrentBagKey] = SWebSaveBagInfo();
  for (int team : {0, 1}) {
    std::string log = Quietly([&] { m_preview->ShowPlayer(team, 0); });
    auto* fighter = dynamic_cast<CUI3DPlayerActor*>(m_preview->GetActor());
    ASSERT_NE(fighter, nullptr);
    ASSERT_NE(fighter->GetWeaponActor(), nullptr) << "team " << team << ": the knife fighter did not build\n" << log;
    const std::vector<uint8_t> shown = DrawPreview(m_preview.get(), *m_gl);
    ASSERT_EQ(shown.size(), room.size());
    int changed = 0;
    int rightmost = -1;
    for (size_t i = 0; i < shown.size(); i += 4) {
      // The colour differences are summed over red, green and blue, and a sum below 24 counts as
      // unchanged: 7 in each channel (21) is ignored, 8 in each (24) counts.
      if (std::abs(shown[i] - room[i]) + std::abs(shown[i + 1] - room[i + 1]) + std::abs(shown[i + 2] - room[i + 2]) <
          24) {
        continue;
      }
      ++changed;
      // Four bytes make a pixel, so byte 400 is pixel 100, which is column 4 of the second row.
      rightmost = std::max(rightmost, static_cast<int>(i / 4 % kWidth));
    }
    // This also guards the next check: with no changed pixel, rightmost would stay -1 and pass it.
    EXPECT_GE(changed, 60) << "team " << team << ": the fighter's pixels";
    // 96 * 230 / 960 = 23, so columns 0 to 22 are allowed. The multiplication must come first, as
    // 230 / 960 alone is 0 in integers.
    EXPECT_LT(rightmost, kWidth * 230 / 960) << "team " << team;
  }
}

TEST(PlayerPreviewDirectionTest, CloseOrEqualPointsGiveTheZeroVector) {
  const float from[3] = {1.0f, 0.0f, 2.0f};
  // The five units of height must not count, as only x and z make the direction.
  const float same[3] = {1.0f, 5.0f, 2.0000001f};
  const float far[3] = {4.0f, 1.0f, 6.0f};
  float out[3];
  CUI3DPlayerState::HorizontalDirection(from, same, out);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[2], 0.0f);
  // The offsets are 3 in x and 4 in z, so the length is 5 and the result 0.6 and 0.8. The height
  // difference of 1 is dropped and the middle component is 0.
  CUI3DPlayerState::HorizontalDirection(from, far, out);
  EXPECT_FLOAT_EQ(out[0], 0.6f);
  EXPECT_FLOAT_EQ(out[1], 0.0f);
  EXPECT_FLOAT_EQ(out[2], 0.8f);
}

}  // namespace
