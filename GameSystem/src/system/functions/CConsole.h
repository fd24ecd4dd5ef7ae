#pragma once
// The sink of the game's diagnostic lines: the process-wide debug console
// (GetConsole), which IDebugConsole::Get gives whenever no other console is
// installed. It shows nothing itself: a line reaches the listener that is
// set (a debug view, a test), and without one nothing is even formatted.
// Lines are formatted into a small buffer on the stack and cut at
// kLineSize - 1 bytes. Main thread only.
#include <cstddef>

#include "GameSystem/src/system/hooks/IDebugConsole.h"

class CConsole : public IDebugConsole {
 public:
  static constexpr size_t kLineSize = 1024;

  CConsole() = default;
  ~CConsole() override = default;

  // The text, unformatted, to the listener.
  void Print(int level, const char* text) override;
  // A format (written in the code) with one value or more, by printf rules;
  // the level goes to the listener untouched.
  template <class... Values>
  void Print(int level, const char* format, Values... values) {
    if (IsListening()) PrintFormatted(level, format, values...);
  }
  bool IsListening() const override { return m_bEnabled != 0 && m_pListener != nullptr; }

  // Not owned; null stops the output.
  void SetListener(IDebugConsole* listener) { m_pListener = listener; }
  IDebugConsole* GetListener() const { return m_pListener; }
  int IsEnabled() const { return m_bEnabled; }

 private:
  void PrintFormatted(int level, const char* format, ...);

  int m_bEnabled = 1;
  IDebugConsole* m_pListener = nullptr;
};

// The process-wide console.
CConsole* GetConsole();
