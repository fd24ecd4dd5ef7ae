#pragma once
// Opening a screen by its mark, through one table: the mark's screen (the
// screen registry's name), its way (pushed in a 0.5 s fade through black;
// the main menu and the lobbies in place of the whole stack in the same
// fade; the user centre as a panel over the running screen; -1 the end of
// the application), the builder's arguments and the text key that names
// the target. The jump parameter is read by 207, 208 (the merchandise to
// focus) and 400 (the draw kind) only. A mark not in the table, or whose
// screen is not registered, prints "Com_JumpToUI(eUIMark=%d) , doesn't
// found!!" on the debug console and opens nothing. Main thread only.
#include <cstdint>

constexpr int32_t kJumpMarkExit = -1;
constexpr int32_t kJumpMarkUserCenter = 501;
constexpr float kJumpFadeSeconds = 0.5f;

enum class EJumpWay { kPush, kReplaceFromRoot, kPanel, kExit };

struct SJumpTarget {
  int32_t mark;
  // The screen registry's (or, for the panel, the shell panels') name;
  // null for the exit.
  const char* screen;
  EJumpWay way;
  // values[0] and values[1] of the builder's arguments.
  int32_t values[2];
  // Whether values[0] is the jump parameter.
  bool takesParameter;
  // Null for marks the quest scene names no target of.
  const char* textKey;
};

// The row of the mark; null when the table has none.
const SJumpTarget* FindJumpTarget(int32_t mark);
// The target's text key for a go-to button; null for the exit, the panel
// and marks not in the table.
const char* GetJumpTargetTextKey(int32_t mark);
// Whether a go-to button may offer the mark: a screen of the table, never
// the exit (which only the explicit exit path asks for).
bool IsJumpScreenMark(int32_t mark);

// Opens the mark's target; false when nothing was opened. The exit ends the
// process (status 0) after the platform bridge's ExitApplication.
bool Com_JumpToUI(int32_t eUIMark, int32_t jumpParameter);
