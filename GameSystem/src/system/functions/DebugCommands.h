#pragma once
// The debug console's commands: a table of (word, kind, handler) that
// CGameSystem::RunCommand matches one line of text against, first match
// wins. A "prefix" word matches the start of the text case-insensitively
// and takes the rest after one separating character as its argument (an
// integer from at most 19 characters, or a text of at most 259); a "whole"
// word matches only the exact text (by name hash). Compiled only with
// ZORVO_DEBUG_CONSOLE: release builds carry no commands at all (they grant
// goods and change room passwords). Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

class CGameSystem;

struct SDebugCommandCall {
  CGameSystem* m_pSystem = nullptr;
  const char* m_szWord = nullptr;  // the table's word that matched
  int32_t m_nNumber = 0;           // the argument as an integer
  std::string m_sText;             // the argument as a text
};

struct SDebugCommand {
  enum EKind { kPrefix, kWhole };
  const char* m_szWord;
  EKind m_eKind;
  void (*m_pHandler)(const SDebugCommandCall& call);
  // The argument is secret: the command's log line shows "***" for it.
  bool m_bSecretArgument;
};

// The table in matching order, and its length.
const SDebugCommand* GetDebugCommands(size_t* count);
// The first command the text matches, with its argument; null for none.
const SDebugCommand* MatchDebugCommand(const char* text, SDebugCommandCall* call);
// The 66 help lines, one print each.
void PrintDebugCommandHelp();
