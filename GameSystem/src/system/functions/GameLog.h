#pragma once
// The game's diagnostic line: formatted printf-style from a format written in
// the code (never one read from data: those go through CheckedFormat.h),
// printed with the "Cocos2d: " prefix, handed to the engine log with a line
// break and printed on the installed debug console at level 1. Lines longer
// than kGameLogMaxLine bytes are cut. Secrets must never be passed to it.
#include <cstddef>

constexpr size_t kGameLogMaxLine = 1048576 - 2;

void GameLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
