#pragma once
// The tables and string-table texts the battle widgets read: the running
// battle's tables (the game system's when no battle is set up) in the game
// system's language. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

class CTableMng;

const CTableMng* GetBattleTables();
// The text of the string-table id; "" for -1 or without tables.
std::string GetBattleUIText(int32_t id);
// The same into the buffer, cut to its size.
void GetBattleText(char* buffer, size_t size, int32_t id);
