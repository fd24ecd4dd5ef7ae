/*
 * Checks blasts from both ends: how they are filled from item rows, trap rows or a byte stream,
 * and what Explode leaves behind as damage records, effects and sounds. Targets are handed to the
 * battle double, Explode commits records for them to the fixture's damage queue, and the tests
 * read that queue without applying it. In those reads -1 means no record was committed, while 0 is
 * a committed record that does no damage. Tests that look only at damage switch the blast's sound
 * off.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Actor/src/world/CActorEffectEntity.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/SBlastPara.h"
#include "Actor/support/FixedRandom.h"
#include "Actor/support/WorldTestBed.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"

namespace {

constexpr int32_t kGrenade = 40004;
// A kind-3 item on the grenade's own dummy row: its blast hurts team mates even with friendly fire
// off, and InitFromeEquipID does not accept it as a throwable.
constexpr int32_t kAllHurting = 40009;

class BlastTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    InstallBattle();
    SDummyRow grenade{5};
    // Row radii are in metres and a blast works in units, 64 to the metre, so 3.0 becomes the 192
    // expected in the last test.
    grenade.blastRadius = 3.0f;
    grenade.blastDamage = 150;
    grenade.falloff = 0.4f;
    LoadDummyRows({grenade});
    // Item 40010 points at dummy 99, which has no row, so its item is found but its blast values
    // are not.
    LoadItemRows({{kGrenade, 0, 5}, {kAllHurting, 3, 5}, {40010, 2, 99}});
  }
};

TEST_F(BlastTest, TheDamageFallsOffWithTheDistanceAndStopsAtTheRadius) {
  SBlastPara blast;
  blast.m_fRadius = 200.0f;
  blast.m_nDamage = 100;
  // The falloff is the share of damage left at the full radius, applied as a power of distance /
  // radius: at 100 of 200 the amount is 100 x 0.3^0.5, about 54.8, and at 200 it is 30.
  blast.m_fFalloff = 0.3f;
  blast.m_bPlaySound = 0;
  // The damage centre is 6.4 above the blast.
  const struct {
    float distance, amount;
  } rows[] = {{0.0f, 100.0f}, {100.0f, 100.0f * std::pow(0.3f, 0.5f)}, {200.0f, 30.0f}, {200.5f, 0.0f}};
  std::vector<CTestLiving*> targets;
  for (const auto& row : rows) {
    // At height 6.4 a target is level with the damage centre, so its x is the whole distance.
    const float at[3] = {row.distance, 6.4f, 0.0f};
    targets.push_back(Target(GAMEOBJ_TYPE_MONSTER, at));
  }
  EXPECT_EQ(blast.Explode(0), 0);
  // For the target at 200.5 the expected 0 is not PendingFor's -1: a record must exist even
  // outside the radius.
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_NEAR(PendingFor(targets[i]), rows[i].amount, 1e-3f) << rows[i].distance;
  }
  // The record beyond the radius still carries the blast and its push.
  const SDamagePara& beyond = m_queue->GetPending().back().record;
  EXPECT_NE(beyond.m_dwFlags & SDamagePara::kFlagBlast, 0u);
  EXPECT_EQ(beyond.m_ForceField.GetCount(), 1);
  EXPECT_EQ(beyond.m_vHitPos[1], 6.4f);
  EXPECT_EQ(beyond.m_nSourceKind, SBlastPara::kSourceBlast);
}

TEST_F(BlastTest, TheExcludedAndTheDeadAreNeverHurt) {
  // All three share a spot 10 units from the damage centre, well inside the radius of 50, so
  // distance cannot be what spares anyone.
  const float at[3] = {10.0f, 6.4f, 0.0f};
  CTestLiving* bomb = Target(GAMEOBJ_TYPE_MONSTER, at);
  CTestLiving* dead = Target(GAMEOBJ_TYPE_MONSTER, at);
  CTestLiving* near = Target(GAMEOBJ_TYPE_MONSTER, at);
  // The dead target stays in the battle double's monster list, so the blast itself has to pass it
  // over.
  dead->Die(5.0f, 2);
  SBlastPara blast;
  blast.m_fRadius = 50.0f;
  blast.m_bPlaySound = 0;
  blast.m_nExcludeID = int32_t(bomb->GetCRID());
  blast.Explode(0);
  EXPECT_EQ(PendingFor(bomb), -1.0f);
  EXPECT_EQ(PendingFor(dead), -1.0f);
  EXPECT_GT(PendingFor(near), 0.0f);
}

TEST_F(BlastTest, CampRulesSpareTeamMatesButNotTheThrowerUnlessFriendlyFireIsOn) {
  // This is the damage centre of a blast at the origin, so everyone is at distance 0 and the
  // radius plays no part.
  const float here[3] = {0.0f, 6.4f, 0.0f};
  CTestLiving* thrower = Target(GAMEOBJ_TYPE_PLAYER, here, kCampRed);
  // Target lists only monsters and net players with the battle double, so the local player is set
  // by hand.
  m_battle.m_pLocalPlayer = thrower;
  CTestLiving* mate = Target(GAMEOBJ_TYPE_NET_PLAYER, here, kCampRed);
  CTestLiving* enemy = Target(GAMEOBJ_TYPE_NET_PLAYER, here, kCampBlue);
  const struct {
    const char* name;
    int32_t weapon;
    bool friendlyFire;
    int32_t sourceKind;
    // These flags say who must get a record. Source kind 4 reaches the thrower in each of its
    // rows, while kind 7 spares thrower and mate even with friendly fire on.
    bool thrower, mate, enemy;
  } rows[] = {
      {"own grenade", kGrenade, false, 4, true, false, true},
      {"friendly fire on", kGrenade, true, 4, true, true, true},
      {"a kind-3 item", kAllHurting, false, 4, true, true, true},
      {"a strike", kGrenade, false, 7, false, false, true},
      {"a strike with friendly fire", kGrenade, true, 7, false, false, true},
  };
  for (const auto& row : rows) {
    // PendingFor returns the first record of a victim, so one left from the previous row would
    // answer for this one.
    m_queue->Clear();
    m_room.m_bFriendlyFire = row.friendlyFire;
    SBlastPara blast;
    blast.m_bPlaySound = 0;
    blast.m_nCamp = kCampRed;
    blast.m_nOwnerID = int32_t(thrower->GetCRID());
    blast.m_nWeaponID = row.weapon;
    blast.m_nSourceKind = row.sourceKind;
    blast.Explode(0);
    EXPECT_EQ(PendingFor(thrower) >= 0.0f, row.thrower) << row.name;
    EXPECT_EQ(PendingFor(mate) >= 0.0f, row.mate) << row.name;
    EXPECT_EQ(PendingFor(enemy) >= 0.0f, row.enemy) << row.name;
  }
}

TEST_F(BlastTest, TheWireFormTakes51BytesAndEffectMinusOneArrivesAs255) {
  SBlastPara blast;
  blast.m_nCamp = 2;
  blast.m_vPos[0] = 1.5f;
  blast.m_vPos[2] = -7.0f;
  blast.m_fRadius = 320.0f;
  blast.m_nDamage = 150;
  blast.m_fFalloff = 0.4f;
  blast.m_nOwnerID = 0x3020001;
  blast.m_nWeaponID = kGrenade;
  blast.m_nSourceKind = 6;
  blast.m_nAttackerLevel = 12;
  blast.m_nExcludeID = 0x3020002;
  blast.m_bPlaySound = 0;
  blast.m_fForce = 5.0f;
  blast.m_nDamageClass = 3;
  uint8_t storage[64];
  CCacheBuffer ring(sizeof storage, storage);
  CSerializer out;
  out.BeginWrite(&ring, false);
  blast.Serialize(out);
  out.EndWrite(false);
  ASSERT_EQ(ring.GetCount(), SBlastPara::kStreamSize);
  EXPECT_EQ(storage[36], 6);  // the source kind, two bytes
  EXPECT_EQ(storage[37], 0);
  // The effect type was left at -1 and travels as a single byte.
  EXPECT_EQ(storage[38], 0xFF);
  SBlastPara back;
  CSerializer in;
  in.BeginRead(&ring, false);
  back.Serialize(in);
  in.EndRead(false);
  ASSERT_FALSE(in.IsFailed());
  // The byte is read back without a sign, so a receiver must not compare the effect with -1 to
  // find that none was set.
  EXPECT_EQ(back.m_nEffectType, 255);
  EXPECT_EQ(back.m_nCamp, 2);
  EXPECT_EQ(back.m_vPos[2], -7.0f);
  EXPECT_EQ(back.m_fRadius, 320.0f);
  EXPECT_EQ(back.m_nDamage, 150);
  EXPECT_EQ(back.m_nOwnerID, 0x3020001);
  EXPECT_EQ(back.m_nSourceKind, 6);
  EXPECT_EQ(back.m_nAttackerLevel, 12);
  EXPECT_EQ(back.m_nExcludeID, 0x3020002);
  EXPECT_EQ(back.m_bPlaySound, 0);
  // Not carried: the receiver keeps its own.
  EXPECT_EQ(back.m_fForce, 100.0f);
  EXPECT_EQ(back.m_nDamageClass, 0);
}

TEST_F(BlastTest, ItsEffectGroundMarkAndSoundShowWhereItGoesOff) {
  // The draw picks between two sounds and only this one exists as a tone, so a voice at the
  // blast's point tells which was picked.
  WriteSounds({"3d_grenade1.ogg"});
  CEffectEntitySystem effects;
  Quietly([&] { effects.Init(); });
  SBlastPara blast;
  blast.m_vPos[0] = 40.0f;
  blast.m_vPos[1] = 20.0f;
  blast.m_nEffectType = CEffectEntitySystem::kEffectGrenadeBlast;
  {
    // A draw near the top: 2 x rand / RAND_MAX truncates to 1.
    CFixedRandom draw(1500000000);
    blast.Explode(1);
  }
  ASSERT_FALSE(effects.GetPool(16).empty());
  CActorEffectEntity* flash = effects.GetPool(16).front();
  EXPECT_NE(flash->IsAnySkillPlaying(), 0);
  EXPECT_EQ(flash->GetPositionRef()[1], 20.0f);
  CActorEffectEntity* mark = effects.GetPool(CEffectEntitySystem::kEffectBlastGroundMark).front();
  EXPECT_NE(mark->IsAnySkillPlaying(), 0);
  // The blast is at y = 20 but its mark lies just above the floor at y = 0: 1.92 units are 0.03 m.
  EXPECT_NEAR(mark->GetPositionRef()[1], 1.92f, 1e-4f);
  const float volume = g_GameOption.GetSoundVolume();
  EXPECT_EQ(VoicesAt(blast.m_vPos, volume), 1);
  {
    // A low draw plays the other sound, which this test has none of.
    CFixedRandom draw(0);
    blast.Explode(0);
  }
  EXPECT_EQ(VoicesAt(blast.m_vPos, volume), 1);
  // The next draw picks the sound that does exist, so only this flag can keep the count at 1.
  blast.m_bPlaySound = 0;
  {
    CFixedRandom draw(1500000000);
    blast.Explode(0);
  }
  EXPECT_EQ(VoicesAt(blast.m_vPos, volume), 1);
  Quietly([&] { effects.Clear(); });
}

TEST_F(BlastTest, ThrowablesAndTrapsFillTheBlastFromTheirRows) {
  LoadTrapRows({{9, 2.0f, 5.0f, 7.9f, 0.6f}});
  SBlastPara blast;
  blast.InitFromeEquipID(kGrenade);
  EXPECT_FLOAT_EQ(blast.m_fRadius, 192.0f);
  EXPECT_EQ(blast.m_nDamage, 150);
  EXPECT_FLOAT_EQ(blast.m_fFalloff, 0.4f);
  SBlastPara other;
  CRecordingConsole listener;
  GetConsole()->SetListener(&listener);
  other.InitFromeEquipID(kAllHurting);  // not a throwable
  other.InitFromeEquipID(40010);        // a throwable whose row does not read
  // The listener is a local object, so the console must let go of it before the test returns.
  GetConsole()->SetListener(nullptr);
  EXPECT_EQ(other.m_nDamage, 100);
  EXPECT_EQ(other.m_fRadius, 5.0f);
  // Only the item that is not a throwable is reported; the one with the missing dummy row adds no
  // line.
  ASSERT_EQ(listener.m_Lines.size(), 1u);
  EXPECT_NE(listener.m_Lines[0].find("dwEquipID=40009"), std::string::npos);
  other.InitFromTrapID(9);
  EXPECT_FLOAT_EQ(other.m_fRadius, 128.0f);
  // The row's 7.9 is cut to 7, not rounded to 8.
  EXPECT_EQ(other.m_nDamage, 7);
  EXPECT_FLOAT_EQ(other.m_fFalloff, 0.6f);
}

}  // namespace
