/*
 * Checks the two places a GameLog line goes: the printed output, where it has a prefix, and the
 * installed debug console, which gets it bare. The console double is local to the test and is
 * uninstalled before the test ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/tables/TableReaderFixtures.h"
#include "support/Quietly.h"

namespace {

TEST(GameLogTest, ALineReachesTheConsoleWithItsLineBreakAndIsBounded) {
  CRecordingConsole console;
  IDebugConsole::Install(&console);
  std::string printed = Quietly([] { GameLog("Error! %s(%d)", "LoadConfig", 2); });
  EXPECT_NE(printed.find("Cocos2d: Error! LoadConfig(2)\n"), std::string::npos);
  ASSERT_EQ(console.m_Lines.size(), 1u);
  EXPECT_EQ(console.m_Lines[0], "Error! LoadConfig(2)\n");

  const std::string huge(kGameLogMaxLine + 1000, 'x');
  Quietly([&] { GameLog("%s", huge.c_str()); });
  ASSERT_EQ(console.m_Lines.size(), 2u);
  // The limit counts the text alone; the line break is added after the cut, hence one more.
  EXPECT_EQ(console.m_Lines[1].size(), kGameLogMaxLine + 1);
  EXPECT_EQ(console.m_Lines[1].back(), '\n');
  IDebugConsole::Install(nullptr);
  Quietly([] { GameLog("no console"); });
}

}  // namespace
