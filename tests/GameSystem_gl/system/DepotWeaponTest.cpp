// The depot level through the game system: the fighter picks up the demo
// rifle lying where he enters, carries it, and its first-person model (with
// the laser beam) is drawn before his eye; he fires, reloads and switches to
// the knife and back through his own operations while the battle runs.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/player/fighter/CActorWeapon.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBaseWeapon.h"
#include "GameSystem/src/player/SGunInit.h"
#include "GameSystem/src/weapons/CGun.h"
#include "VoEngine/src/core/VoHashName.h"
#include "GameSystem_gl/system/DepotBattleTest.h"
#include "ai/room/CBattleNeighbours.h"
#include "ai/room/CNetRoomManager.h"
#include "tests/support/CHeadlessGL.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr uint32_t kHolographicRifle = 10006;
constexpr uint32_t kLaserRifle = 10007;
constexpr int32_t kSilencerPart = 60021;
const char* const kParts[] = {"empty", "acog", "reddot", "holographic", "aimer_bottom", "silencer", "laser"};

class DepotWeaponTest : public DepotBattleTest {
 protected:
  DepotWeaponTest() : DepotBattleTest(kWidth, kHeight) {}
  // Frames until the test holds (at most n); the frames taken, -1 if never.
  template <class Test>
  int FramesUntil(int n, Test test) {
    for (int i = 1; i <= n; ++i) {
      m_battle->System().Update(kFrame);
      if (test()) return i;
    }
    return -1;
  }
  // The fighter holding the picked-up rifle, in the first frame it can.
  CActorPlayer* ArmedFighter() {
    CActorPlayer* fighter = CActorPlayer::GetLocalPlayer();
    if (fighter == nullptr) return nullptr;
    const int frames = FramesUntil(30, [&] {
      const CActorWeapon* model = fighter->GetActorWeapon();
      return fighter->GetCurrentWeapon() != nullptr && model != nullptr && model->GetDesc() != nullptr;
    });
    return frames > 0 ? fighter : nullptr;
  }
  // The parts the model shows, in the order of kParts.
  static std::vector<std::string> ShownParts(CActorWeapon& model) {
    std::vector<std::string> shown;
    for (const char* part : kParts) {
      if (model.GetMeshVisible(Engine::HashName(part)) != 0) shown.push_back(part);
    }
    return shown;
  }
  // Pixels that differ between two read-backs.
  static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    int changed = 0;
    for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4) {
      changed += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
    }
    return changed;
  }
  // Pixels of the laser's red (the beam and the module).
  static int Red(const std::vector<uint8_t>& pixels) {
    int red = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) red += pixels[i] > 120 && pixels[i + 1] < 40 && pixels[i + 2] < 40;
    return red;
  }
};

TEST_F(DepotWeaponTest, TheFighterCarriesTheRifleItsModelIsDrawnAndItFiresReloadsAndSwitches) {
  // The rifle at his feet is picked up and drawn within a second.
  CActorPlayer* fighter = ArmedFighter();
  ASSERT_NE(fighter, nullptr);
  auto* gun = dynamic_cast<CGun*>(fighter->GetCurrentWeapon());
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetEquipId(), kLaserRifle);
  ASSERT_GT(FramesUntil(30, [&] { return gun->GetState() == CBaseWeapon::kStateIdle; }), 0);
  CActorWeapon* model = fighter->GetActorWeapon();
  ASSERT_NE(model->GetLaserLine(), nullptr);
  EXPECT_LT(model->GetLaserLength(), CActorWeapon::kLaserReach) << "the beam ends on the depot's wall";

  // Drawn: the view changes where the model hides, and the laser's red is
  // only there with it.
  const std::vector<uint8_t> armed = m_battle->Draw(*m_gl);
  model->SetVisible(false, true);
  const std::vector<uint8_t> bare = m_battle->Draw(*m_gl);
  model->SetVisible(true, true);
  EXPECT_GT(Changed(armed, bare), 20);
  EXPECT_GT(Red(armed), 0);
  EXPECT_EQ(Red(bare), 0);

  // Fire: the clip goes down; a reload fills it again from the reserve.
  const int32_t clip = gun->GetClip();
  ASSERT_EQ(fighter->StartFire(), 0);
  Frames(10);
  fighter->StopFire();
  Frames(10);
  EXPECT_LT(gun->GetClip(), clip);
  const int32_t reserve = gun->GetReserve();
  ASSERT_EQ(fighter->Reload(), 0);
  EXPECT_GT(FramesUntil(120, [&] { return gun->GetClip() == gun->GetClipCapacity(); }), 0);
  EXPECT_LT(gun->GetReserve(), reserve);
  EXPECT_EQ(fighter->GetHudWeapon().m_nClip, gun->GetClipCapacity());

  // To the empty hand (the knife's model) and back to the rifle.
  ASSERT_EQ(fighter->SwitchWeapon(fighter->GetPack(), -1), 0);
  ASSERT_GT(FramesUntil(60, [&] { return fighter->GetCurrentWeapon() == nullptr; }), 0);
  ASSERT_NE(fighter->GetActorWeapon(), nullptr);
  EXPECT_EQ(fighter->GetActorWeapon()->GetDesc(), nullptr);
  const std::vector<uint8_t> knife = m_battle->Draw(*m_gl);
  EXPECT_EQ(Red(knife), 0);
  ASSERT_EQ(fighter->SwitchWeapon(fighter->GetPack(), 0), 0);
  ASSERT_GT(FramesUntil(60, [&] { return fighter->GetCurrentWeapon() == gun; }), 0);
  ASSERT_NE(fighter->GetActorWeapon(), nullptr);
  EXPECT_EQ(fighter->GetActorWeapon()->GetDesc(), gun->GetGunDesc());
  Frames(2);
  EXPECT_GT(Red(m_battle->Draw(*m_gl)), 0);
}

// The parts shown follow the gun in hand: the rifle picked up (holographic
// sight and laser), the same rifle without the laser, and that one with a
// silencer fitted, each put in his hand in place of the last.
TEST_F(DepotWeaponTest, TheModelShowsOnlyThePartsTheHeldGunCarries) {
  CActorPlayer* fighter = ArmedFighter();
  ASSERT_NE(fighter, nullptr);
  struct SCase {
    uint32_t gun;
    int32_t part;
    std::vector<std::string> shown;
  } const cases[] = {
      {kLaserRifle, -1, {"holographic", "aimer_bottom", "laser"}},
      {kHolographicRifle, -1, {"holographic", "aimer_bottom"}},
      {kHolographicRifle, kSilencerPart, {"holographic", "aimer_bottom", "silencer"}},
  };
  for (const SCase& c : cases) {
    SGunInit init;
    init.m_dwEquipID = c.gun;
    init.m_bUsable = 1;
    init.m_Parts.m_anValues[1] = 600;
    if (c.part != -1) init.m_Parts.SetPartById(2, c.part);
    ASSERT_GE(fighter->BuildPickedWeapon(fighter->GetPack(), 0, &init), 0) << c.gun;
    ASSERT_NE(fighter->GetCurrentWeapon(), nullptr);
    ASSERT_EQ(fighter->GetCurrentWeapon()->GetEquipId(), c.gun);
    CActorWeapon* model = fighter->GetActorWeapon();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(ShownParts(*model), c.shown) << c.gun << " " << c.part;
    Frames(2);
    const std::vector<uint8_t> pixels = m_battle->Draw(*m_gl);
    EXPECT_GT(Red(pixels), 0) << "the red sight (and beam) drawn";
  }
}

}  // namespace

namespace {

// The battle answers the held gun's type: the sniper's view and aim assist
// depend on it.
TEST_F(DepotWeaponTest, TheBattleAnswersTheTypeOfTheHeldGun) {
  CActorPlayer* fighter = ArmedFighter();
  ASSERT_NE(fighter, nullptr);
  constexpr uint32_t kSniper = 10004;
  const struct {
    uint32_t gun;
    int type;
  } cases[] = {{kSniper, 52}, {kHolographicRifle, 51}};
  for (const auto& c : cases) {
    SGunInit init;
    init.m_dwEquipID = c.gun;
    init.m_bUsable = 1;
    init.m_Parts.m_anValues[1] = 600;
    ASSERT_GE(fighter->BuildPickedWeapon(fighter->GetPack(), 0, &init), 0) << c.gun;
    EXPECT_EQ(g_GameNeighbours.battle->GetPlayerWeaponType(fighter), c.type) << c.gun;
  }
  EXPECT_EQ(g_GameNeighbours.battle->GetPlayerWeaponType(nullptr), -1);
}

}  // namespace
