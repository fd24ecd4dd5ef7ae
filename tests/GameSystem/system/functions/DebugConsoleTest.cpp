// The debug console's commands through CGameSystem::RunCommand, over a game
// system of the test's own with living objects and neighbour doubles. Debug
// builds carry the commands; other builds must carry none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actor/support/LivingTestObjects.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/functions/DebugCommands.h"
#include "GameSystem/src/system/functions/SMatchEndRequest.h"

namespace {

// The battle and room doubles, also noting the console's operations.
class CConsoleBattle : public CRecordingBattle {
 public:
  using CRecordingBattle::CRecordingBattle;
  void CreateMonsterNear(int32_t id, CLivingObj*, CLivingObj* owner) override {
    // The suffix records only that an owner was passed, which is how the tests tell a UAV from a
    // plain monster.
    m_Spawned.push_back(std::to_string(id) + (owner != nullptr ? " owned" : ""));
  }
  std::vector<std::string> m_Spawned;
};

class CConsoleRoom : public CRecordingRoom {
 public:
  using CRecordingRoom::CRecordingRoom;
  void SetRoomPassword(const char* password) override { m_sPassword = password; }
  std::string m_sPassword;
};

class DebugConsoleTest : public LivingTest {
 protected:
  void SetUp() override {
    LivingTest::SetUp();
    // The battle and room doubles are set after InstallAll so that they are the ones left in place
    // for the commands.
    InstallAll();
    g_GameNeighbours.battle = &m_consoleBattle;
    g_GameNeighbours.room = &m_consoleRoom;
    m_pPlayer = Make();
    m_consoleBattle.m_pLocalPlayer = m_pPlayer;
    GetWebSaveSystem()->Init();
    // Drops what the set-up printed, so that a test sees only the lines of its own commands.
    m_console.m_Lines.clear();
  }
  void TearDown() override {
    // The request is a global that a command may have set; left alone it would carry over into the
    // next test.
    g_MatchEndRequest = SMatchEndRequest();
    LivingTest::TearDown();
  }
  void Run(const char* text) { Quietly([&] { m_system->RunCommand(text); }); }

  // A list of their own keeps the calls of these two doubles apart from those of the fixture's
  // other doubles.
  CallList m_moreCalls;
  CConsoleBattle m_consoleBattle{&m_moreCalls};
  CConsoleRoom m_consoleRoom{&m_moreCalls};
  CTestLiving* m_pPlayer = nullptr;
};

#ifdef ZORVO_DEBUG_CONSOLE

// A command with a value is found by its prefix in any case, and its echo keeps the spelling
// typed. Show_Combo_UI has to match as a whole word, so its capitals make it fail, and setx
// matches no prefix.
TEST_F(DebugConsoleTest, PrefixWordsIgnoreCaseAndWholeWordsDoNot) {
  Run("SET_EXP 500");
  EXPECT_EQ(GetWebSaveSystem()->GetMyPlayerDataPtr()->m_Role.GetExp(), 500);
  EXPECT_TRUE(ConsoleHas("RunCommand: SET_EXP 500\n"));
  Run("Show_Combo_UI");
  EXPECT_TRUE(ConsoleHas("RunCommand: (Show_Combo_UI) Failed\n"));
  Run("setx");
  EXPECT_TRUE(ConsoleHas("RunCommand: (setx) Failed\n"));
}

// The cases share one player: after -5 has left the hit points at 0, the next command must still
// be able to set 50.
TEST_F(DebugConsoleTest, HitPointsAreClampedToZeroToAHundred) {
  const struct {
    const char* text;
    float hp;
  } cases[] = {{"set_hp 250", 100.0f}, {"set_hp -5", 0.0f}, {"Set_HP 50", 50.0f}};
  for (const auto& c : cases) {
    Run(c.text);
    EXPECT_FLOAT_EQ(m_pPlayer->GetHP(), c.hp) << c.text;
  }
}

// 12 becomes 120 and 100 becomes 1000, while 1201 is taken as it stands. The UAV goes the same way
// but with an owner.
TEST_F(DebugConsoleTest, SmallMonsterIdsAreTimesTen) {
  Quietly([&] { m_system->CreateGameState(); });
  Run("create_monster 12");
  Run("create_monster 1201");
  Run("create_uav 100");
  EXPECT_EQ(m_consoleBattle.m_Spawned, (std::vector<std::string>{"120", "1201", "1000 owned"}));
}

TEST_F(DebugConsoleTest, TheRoomPasswordNeverReachesTheLog) {
  Run("set_room_pw abc");
  EXPECT_EQ(m_consoleRoom.m_sPassword, "abc");
  EXPECT_TRUE(ConsoleHas("RunCommand: set_room_pw ***\n"));
  // The masked echo alone would not prove it: every line is searched, so that no other message
  // repeats the password either.
  for (const std::string& line : m_console.m_Lines) EXPECT_EQ(line.find("abc"), std::string::npos) << line;
}

TEST_F(DebugConsoleTest, ADeadPlayerTakesNoDamageCommand) {
  m_pPlayer->Die(0.0f, 0);
  // Dying may print lines of its own; they are cleared so that the answer to the command stands
  // alone.
  m_console.m_Lines.clear();
  Run("201");
  EXPECT_TRUE(ConsoleHas("主角已经死亡，指令无效！\n"));
}

TEST_F(DebugConsoleTest, MatchEndsAndHelp) {
  // The reply says that this device is not the host, so the command must leave the request unset.
  // 8888 does not ask for that and sets it with result 0.
  Run("game_over 1");
  EXPECT_TRUE(ConsoleHas("本地不是主机，game_over 命令无效！\n"));
  EXPECT_FALSE(g_MatchEndRequest.m_bRequested);
  Run("8888");
  EXPECT_TRUE(g_MatchEndRequest.m_bRequested);
  EXPECT_EQ(g_MatchEndRequest.m_nResult, 0);
  m_console.m_Lines.clear();
  Run("?");
  // The echo of the command, then the 66 lines.
  EXPECT_EQ(m_console.m_Lines.size(), 67u);
  // The heading is the third line: the echo comes first and one line of the help precedes it.
  EXPECT_EQ(m_console.m_Lines[2], "指令菜单：\n");
}

TEST_F(DebugConsoleTest, TheAimHoverScanSwitchesOnAndOff) {
  Run("open_aim_hover");
  EXPECT_EQ(m_system->GetDebugAssist(), 1);
  Run("close_aim_hover");
  EXPECT_EQ(m_system->GetDebugAssist(), 0);
}

#else

// The hit points start at 100, so a command that still worked would show as 5. The help text must
// not print a line either.
TEST_F(DebugConsoleTest, WithoutTheOptionRunCommandIsInert) {
  Run("set_hp 5");
  Run("set_room_pw abc");
  Run("?");
  EXPECT_FLOAT_EQ(m_pPlayer->GetHP(), 100.0f);
  EXPECT_TRUE(m_consoleRoom.m_sPassword.empty());
  EXPECT_TRUE(m_console.m_Lines.empty());
}

#endif

}  // namespace
