/*
 * Checks the game's own debug console, which takes the lines when no other console is installed
 * and hands them, formatted, to one listener. Each test starts with nothing installed and attaches
 * the recording listener itself, so the state without a listener can be tested first.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/src/system/functions/CConsole.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "support/Quietly.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override { IDebugConsole::Install(nullptr); }
  // The console outlives the test but the listener is a member of the fixture, so it is detached
  // before it is destroyed.
  void TearDown() override { GetConsole()->SetListener(nullptr); }
  CRecordingConsole m_listener;
};

TEST_F(ConsoleTest, TheGamesConsoleTakesTheLinesWhenNoOtherIsInstalled) {
  EXPECT_EQ(IDebugConsole::Get(), GetConsole());
  EXPECT_FALSE(GetConsole()->IsListening());
  GetConsole()->SetListener(&m_listener);
  Quietly([] { GameLog("Error: %d", 3); });
  GetConsole()->Print(0, "level %d, %s\n", 7, "seven");
  // Text without arguments keeps its percent sign.
  GetConsole()->Print(2, "100% as written\n");
  ConsolePrintf(IDebugConsole::Get(), 1, "via %s", "ConsolePrintf");
  EXPECT_EQ(m_listener.m_Lines,
            (std::vector<std::string>{"Error: 3\n", "level 7, seven\n", "100% as written\n", "via ConsolePrintf"}));
}

TEST_F(ConsoleTest, ALineIsCutToTheBufferAndNothingIsFormattedWithoutAListener) {
  // Without a listener the values are never read: a text that is no text
  // would crash a formatter.
  const char* notAText = reinterpret_cast<const char*>(static_cast<uintptr_t>(1));
  GetConsole()->Print(1, "%s", notAText);
  ConsolePrintf(IDebugConsole::Get(), 1, "%s", notAText);
  GetConsole()->SetListener(&m_listener);
  const std::string huge(5000, 'x');
  // One character of the buffer goes to the terminator, so kLineSize - 1 of the 5000 remain and
  // the exclamation mark is lost.
  GetConsole()->Print(1, "%s!", huge.c_str());
  ASSERT_EQ(m_listener.m_Lines.size(), 1u);
  EXPECT_EQ(m_listener.m_Lines[0], std::string(CConsole::kLineSize - 1, 'x'));
}

}  // namespace
