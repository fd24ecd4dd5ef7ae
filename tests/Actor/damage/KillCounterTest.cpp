/*
 * These tests feed kills and time steps to a CKillCounter and check what it passes on. CTestKiller
 * stands in for the owner and records statistics, coins and experience, CTestComboTimer records
 * window restarts, and the fixture's call list, room messages and sound voices show the rest. A
 * test calls Kill, moves the window with UpdateComboTimer, and then reads those records. Voices
 * are reported once only, so they must be fetched before another sound is played.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Actor/src/damage/CKillCounter.h"
#include "Actor/src/damage/IKillCounterOwner.h"
#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/system/GameKeywords.h"
#include "GameSystem/src/system/functions/HudElements.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/sound/VoSoundSystem.h"
#include "net/CSerializer.h"
#include "platform_sound/SineFile.h"
#include "tools/lib/CResourceScrambler.h"

namespace {

// A player as its kill counter sees it: statistics and purse recorded.
class CTestKiller : public IKillCounterOwner {
 public:
  explicit CTestKiller(CLivingObj* body, bool local) : m_pBody(body), m_bLocal(local) {}
  CLivingObj* GetLivingObj() override { return m_pBody; }
  bool IsLocalPlayer() override { return m_bLocal; }
  void AddKillStat() override { ++m_nKills; }
  void AddCreditedKillStat() override { ++m_nCredited; }
  void AddHeadshotStat() override { ++m_nHeadshots; }
  // Keeps the maximum, so a later, shorter combo cannot lower the record.
  void RaiseBestCombo(int combo) override { m_nBestCombo = std::max(m_nBestCombo, combo); }
  // Streams the kill count as four bytes. The report test finds them as the message body 1 0 0 0,
  // which also shows that the kill is counted before the report is built.
  void SerializeStatistics(CSerializer& serializer) override {
    int32_t kills = m_nKills;
    serializer.I32(kills);
  }
  // Coins are summed by kind, so a test can tell kill, headshot and combo pay apart. Returning the
  // full amount tells the counter that nothing was held back.
  int32_t AddBattleCoins(int32_t coins, int kind) override {
    m_Coins[kind] += coins;
    return coins;
  }
  float AddBattleExp(float exp, int) override {
    m_fExp += exp;
    return exp;
  }
  // With m_nSkill at its default of -1 the owner has no skill numbered 0 or above, which the
  // credited kill in the versus test relies on.
  bool HasPassiveSkill(int skill) override { return skill == m_nSkill; }
  bool HasPlayerRecord() override { return true; }
  std::string GetTitle() override { return m_sTitle; }
  std::string GetNickname() override { return m_sNickname; }
  int GetSpecialEquipItemType(int32_t) override { return -2; }

  CLivingObj* m_pBody;
  bool m_bLocal;
  int m_nKills = 0;
  int m_nCredited = 0;
  int m_nHeadshots = 0;
  int m_nBestCombo = 0;
  int m_nSkill = -1;
  std::map<int, int32_t> m_Coins;
  float m_fExp = 0.0f;
  std::string m_sTitle = "Sgt.";
  std::string m_sNickname = "Ada";
};

class CTestComboTimer : public IHudElement, public IComboTimer {
 public:
  void SetButtonsVisible(bool) override {}
  void GetScreenPosition(float* x, float* y) override { *x = *y = 0.0f; }
  IComboTimer* AsComboTimer() override { return this; }
  // Stores the length of each restart, so a test sees both how often the window was opened and for
  // how long.
  void SetComboTime(float seconds) override { m_Restarts.push_back(seconds); }
  void Clear() override {}
  std::vector<float> m_Restarts;
};

// The local player's kill counter in a campaign battle, over the process's
// game system with the reward sounds loaded.
class KillCounterTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    InstallAll();
    UseProcessGameSystem();
    // OnKill receives its victim as an id only, so the table that turns ids into objects is built
    // before the first Make.
    Quietly([] { GetCRIDTable()->Build(); });
    WriteTones(m_sounds, {"ui_rewards_combo_2.ogg", "ui_rewards_combo_3.ogg", "ui_rewards_combo_4.ogg",
                          "ui_rewards_combo_5.ogg", "ui_rewards_combo_6.ogg", "ui_rewards_headshot.ogg"});
    // The mode decides whether kills pay and whether the combo has a time window. Campaign has
    // both; tests for other modes change it after this.
    GameSystem()->SetGameMode(CGameSystem::kModeCampaign);
    m_body = Make(GAMEOBJ_TYPE_PLAYER, 100.0f, 1);
    m_killer = std::make_unique<CTestKiller>(m_body, true);
    m_counter = std::make_unique<CKillCounter>(m_killer.get());
    m_battle.m_pLocalPlayer = m_body;
    m_hud.m_bRegistry = true;
    // The counter finds the timer by this element name and reaches it through AsComboTimer.
    m_hud.m_Elements["ComboTimerUI"] = &m_comboTimer;
  }

  void TearDown() override {
    // The game mode belongs to the process's game system, so it is put back before the fixture
    // lets go of that system.
    GameSystem()->SetGameMode(CGameSystem::kModeInvalid);
    LeaveProcessGameSystem();
    LivingTest::TearDown();
  }

  // The buffers of the voices started since the last call (the manual
  // clock stands still: nothing that started ends).
  std::vector<uint32_t> NewVoices() {
    std::vector<uint32_t> started;
    // Growing the list keeps the old marks and adds new voices as not started. If voice 0 was
    // reported by the last call and voice 1 has started since, only the buffer of voice 1 is
    // returned.
    m_Started.resize(static_cast<size_t>(m_pOutput->GetVoiceCount()), false);
    for (int voice = 0; voice < m_pOutput->GetVoiceCount(); ++voice) {
      const platform::SRecordedVoice& state = m_pOutput->GetVoice(voice);
      if (state.started && !m_Started[size_t(voice)]) started.push_back(state.buffer);
      // The mark follows the current state rather than staying set, so a voice seen stopped in
      // between would be reported again when it restarts.
      m_Started[size_t(voice)] = state.started;
    }
    return started;
  }
  // The buffer a sound plays from.
  uint32_t BufferOf(uint32_t sound) {
    // Finds the buffer by really playing the sound. That marks the waiting voices as seen, so a
    // test must take its own NewVoices before it calls this. The result is 0 when nothing started.
    PlaySound(sound, 0, 0, -1.0f, 1, 0);
    const std::vector<uint32_t> started = NewVoices();
    return started.empty() ? 0u : started.back();
  }

  void Kill(CTestLiving* victim, bool headshot = false, bool credited = false) {
    m_counter->OnKill(-1, 0.0f, 0.0f, 0.0f, headshot, credited, nullptr, victim->GetCRID());
  }

  TempFolder m_sounds{"sounds"};
  CTestLiving* m_body = nullptr;
  // Declared before the counter, which is given a plain pointer to it: members are destroyed in
  // reverse order, so the counter goes first.
  std::unique_ptr<CTestKiller> m_killer;
  std::unique_ptr<CKillCounter> m_counter;
  CTestComboTimer m_comboTimer;
  std::vector<bool> m_Started;
};

TEST_F(KillCounterTest, ThreeKillsInTheWindowMakeACombo3WithItsSoundsAndPayWhenItCloses) {
  CTestLiving* victim = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, 2);
  Kill(victim);
  EXPECT_TRUE(NewVoices().empty());
  m_counter->UpdateComboTimer(1.0f);
  Kill(victim);
  // Fetched between the kills so that the sounds of the second and third kill stay apart. The
  // first kill made none.
  const std::vector<uint32_t> second = NewVoices();
  m_counter->UpdateComboTimer(1.5f);
  Kill(victim);
  const std::vector<uint32_t> third = NewVoices();
  EXPECT_EQ(m_counter->GetCombo(), 3);
  EXPECT_EQ(m_killer->m_nBestCombo, 3);
  ASSERT_EQ(second.size(), 1u);
  ASSERT_EQ(third.size(), 1u);
  // BufferOf starts more voices of its own and consumes them, so the check for silence at the end
  // of the test is not disturbed.
  EXPECT_EQ(second[0], BufferOf(kKeyword_ui_rewards_combo_2_ogg));
  EXPECT_EQ(third[0], BufferOf(kKeyword_ui_rewards_combo_3_ogg));
  // Each kill restarts the full 3 seconds. That is why kills 1.0 and 1.5 seconds apart belong to
  // one combo.
  EXPECT_EQ(m_comboTimer.m_Restarts, (std::vector<float>{3.0f, 3.0f, 3.0f}));

  // 2.9 of the 3 seconds leave the window open and nothing paid. The next 0.2 passes the end,
  // which pays 3 coins for a combo of 3 and sets the timer to -1.
  m_counter->UpdateComboTimer(2.9f);
  EXPECT_EQ(m_killer->m_Coins[IKillCounterOwner::kCoinsCombo], 0);
  m_counter->UpdateComboTimer(0.2f);
  EXPECT_EQ(m_counter->GetCombo(), 0);
  EXPECT_EQ(m_counter->GetComboTimer(), -1.0f);
  EXPECT_EQ(m_killer->m_Coins[IKillCounterOwner::kCoinsCombo], 3);
  // A kill after the window starts again from 1, without a sound.
  Kill(victim);
  EXPECT_EQ(m_counter->GetCombo(), 1);
  EXPECT_TRUE(NewVoices().empty());
}

TEST_F(KillCounterTest, TheComboStopsAtItsLimit) {
  g_FormulaConstants.n_ComobMaxNum = 2;
  CTestLiving* victim = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, 2);
  // The third and fourth kill leave the count at 2; it neither grows nor starts over.
  for (int i = 0; i < 4; ++i) Kill(victim);
  EXPECT_EQ(m_counter->GetCombo(), 2);
}

TEST_F(KillCounterTest, ACreditedPlayerKillPays75CoinsAndNoExperienceAndIsAnnounced) {
  CTestLiving* victim = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, 2);
  // A credited kill goes to its own statistic and pays 75 coins, where a kill of one's own making
  // pays 100 and gives experience.
  Kill(victim, false, true);
  EXPECT_EQ(m_killer->m_nCredited, 1);
  EXPECT_EQ(m_killer->m_nKills, 0);
  EXPECT_EQ(m_killer->m_Coins[IKillCounterOwner::kCoinsKill], 75);
  EXPECT_EQ(m_killer->m_fExp, 0.0f);
  EXPECT_EQ(CallsStartingWith("room AddBattleNotice").size(), 1u);
  // A kill of one's own: nothing at all.
  m_calls.clear();
  Kill(m_body);
  EXPECT_EQ(m_killer->m_nKills, 0);
  EXPECT_TRUE(m_calls.empty());
}

TEST_F(KillCounterTest, AKillPaysItsCoinsAndExperienceMovesProgressAndIsReported) {
  CTestLiving* victim = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, 2);
  // A headshot adds 10 coins of a separate kind on top of the 100 for the kill.
  Kill(victim, true);
  EXPECT_EQ(m_killer->m_nKills, 1);
  EXPECT_EQ(m_killer->m_nHeadshots, 1);
  EXPECT_EQ(m_killer->m_Coins[IKillCounterOwner::kCoinsKill], 100);
  EXPECT_EQ(m_killer->m_Coins[IKillCounterOwner::kCoinsHeadshot], 10);
  EXPECT_EQ(m_killer->m_fExp, 1.0f);
  EXPECT_EQ(CallsStartingWith("hud ShowHeadshotText"), (CallList{"hud ShowHeadshotText 2 10 0"}));
  EXPECT_EQ(CallsStartingWith("progress quest"), (CallList{"progress quest 103 1 0", "progress quest 104 1 0"}));
  EXPECT_EQ(CallsStartingWith("progress achievement").size(), 5u);
  ASSERT_EQ(m_room.m_Messages.size(), 1u);
  EXPECT_EQ(m_room.m_Messages[0].id, 16);
  EXPECT_EQ(m_room.m_Messages[0].target, -1);
  EXPECT_EQ(m_room.m_Messages[0].body, (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(CallsStartingWith("room UpdateRanking").size(), 1u);
  // Taken before BufferOf plays the sound again. A single kill has no combo sound, so the headshot
  // is the only voice expected.
  const std::vector<uint32_t> played = NewVoices();
  EXPECT_EQ(played, std::vector<uint32_t>{BufferOf(kKeyword_ui_rewards_headshot_ogg)});
}

TEST_F(KillCounterTest, DeployedUnitsOfFriendsCountNothingAndOfEnemiesMoveNoProgress) {
  CTestLiving* mine = Make(GAMEOBJ_TYPE_OTHER, 100.0f, 1, 103);
  // This unit is tied to the player through the owner map, while the friendly one has no entry
  // there. Both kills must be ignored.
  m_battle.m_MonsterOwners[mine] = m_body;
  CTestLiving* friendly = Make(GAMEOBJ_TYPE_OTHER, 100.0f, 1, 103);
  CTestLiving* hostile = Make(GAMEOBJ_TYPE_OTHER, 100.0f, 2, 103);
  m_battle.m_nRulesType = 1;
  Kill(mine);
  Kill(friendly);
  EXPECT_EQ(m_killer->m_nKills, 0);
  // The hostile unit raises the kill statistic but, unlike a player as victim, moves no quest or
  // achievement.
  Kill(hostile);
  EXPECT_EQ(m_killer->m_nKills, 1);
  EXPECT_TRUE(CallsStartingWith("progress").empty());
}

TEST_F(KillCounterTest, OfflineKillsPayNothing) {
  GameSystem()->SetGameMode(CGameSystem::kModeSinglePlayerOffline);
  CTestLiving* victim = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, 2);
  // The kill statistic still counts offline; coins, experience and progress do not.
  Kill(victim, true);
  EXPECT_EQ(m_killer->m_nKills, 1);
  EXPECT_EQ(m_killer->m_Coins[IKillCounterOwner::kCoinsKill], 0);
  EXPECT_EQ(m_killer->m_fExp, 0.0f);
  EXPECT_TRUE(CallsStartingWith("progress").empty());
}

TEST_F(KillCounterTest, InVersusModesOnlyPlayerKillsCountAndSupportsAreGranted) {
  GameSystem()->SetGameMode(CGameSystem::kModeMultiPlayerVS);
  m_battle.m_bGrantSupport = true;
  CTestLiving* monster = Make(GAMEOBJ_TYPE_OTHER, 100.0f, 0);
  CTestLiving* player = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, 2);
  Kill(monster);
  EXPECT_EQ(m_counter->GetCombo(), 0);
  Kill(player);
  // The test's owner lacks that skill, so the combo stays at 1 and the next plain kill makes it 2.
  Kill(player, false, true);  // credited: needs passive skill 6
  EXPECT_EQ(m_counter->GetCombo(), 1);
  Kill(player);
  EXPECT_EQ(m_counter->GetCombo(), 2);
  EXPECT_EQ(CallsStartingWith("battle NotifySupportCombo"), (CallList{"battle NotifySupportCombo 2"}));
  EXPECT_EQ(CallsStartingWith("room AddBattleNotice 39020").size(), 1u);
  // No window in versus modes: the combo ends with the owner's death.
  m_counter->UpdateComboTimer(10.0f);
  EXPECT_EQ(m_counter->GetCombo(), 2);
  m_counter->EndCombo();
  EXPECT_EQ(m_counter->GetCombo(), 0);
  EXPECT_EQ(m_killer->m_Coins[IKillCounterOwner::kCoinsCombo], 2);
}

TEST_F(KillCounterTest, WithoutAnOwnerNothingHappens) {
  CKillCounter orphan(nullptr);
  CTestLiving* victim = Make(GAMEOBJ_TYPE_NET_PLAYER, 100.0f, 2);
  // Cleared after the victim is made, so the list can hold only calls caused by the counter
  // without an owner.
  m_calls.clear();
  orphan.OnKill(-1, 0, 0, 0, true, false, nullptr, victim->GetCRID());
  orphan.UpdateComboTimer(1.0f);
  orphan.EndCombo();
  EXPECT_EQ(orphan.GetCombo(), 0);
  EXPECT_TRUE(m_calls.empty());
}

}  // namespace
