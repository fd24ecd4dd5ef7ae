#pragma once
// "LevelTable.txt" rows for screens that read levels: a level of a game
// mode and competition mode, offered to every client, level data 1, its
// design a file the test never loads. Tests set further cells on top.
#include <cstdint>
#include <string>
#include <vector>

namespace screens_test {

constexpr size_t kLevelTableWidth = 60;

inline std::vector<std::string> LevelRow(int32_t id, int gameMode, int competitionMode) {
  std::vector<std::string> cells(kLevelTableWidth, "0");
  cells[0] = std::to_string(id);
  cells[1] = "level " + std::to_string(id);
  cells[2] = "8";
  cells[3] = std::to_string(gameMode);
  cells[5] = "docks.level";
  cells[9] = "1";
  cells[13] = std::to_string(competitionMode);
  for (size_t i = 54; i < cells.size(); ++i) cells[i] = "1";
  return cells;
}

// The header row, "LevelID" first.
inline std::vector<std::string> LevelHeaderRow() {
  std::vector<std::string> cells(kLevelTableWidth, "Col");
  cells[0] = "LevelID";
  return cells;
}

}  // namespace screens_test
