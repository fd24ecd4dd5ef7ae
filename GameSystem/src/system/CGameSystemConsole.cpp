// The game system's debug console.
#include <string>

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/DebugCommands.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"

#ifdef ZORVO_DEBUG_CONSOLE

void CGameSystem::RunCommand(const char* text) {
  if (text == nullptr) return;
  SDebugCommandCall call;
  call.m_pSystem = this;
  const SDebugCommand* command = MatchDebugCommand(text, &call);
  IDebugConsole* console = IDebugConsole::Get();
  if (command != nullptr && command->m_bSecretArgument) {
    // The word as typed, never the secret after it.
    const std::string word(text, std::char_traits<char>::length(command->m_szWord));
    ConsolePrintf(console, 1, "RunCommand: %s ***\n", word.c_str());
  } else {
    ConsolePrintf(console, 1, "RunCommand: %s\n", text);
  }
  if (command == nullptr) {
    ConsolePrintf(console, 1, "RunCommand: (%s) Failed\n", text);
    return;
  }
  command->m_pHandler(call);
}

void CGameSystem::PrintConsoleHelp() { PrintDebugCommandHelp(); }

#else

// Release builds carry no commands: they grant goods and change rooms.
void CGameSystem::RunCommand(const char*) {}
void CGameSystem::PrintConsoleHelp() {}

#endif
