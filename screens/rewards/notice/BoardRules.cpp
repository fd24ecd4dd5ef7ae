/*
 * Holds the fixed rules of the news board: a table from link type to screen, and a filter for
 * picture names. Both are plain lookups that keep no state between calls.
 */
#include "screens/rewards/notice/BoardRules.h"

#include <cstring>

#include "screens/framework/bridge/ScreenBuilders.h"

namespace {

struct SBoardLinkRow {
  int32_t type;
  SBoardLink link;
};

// Type 9 is a known link that opens nothing: FindBoardLink returns its row, whereas an unlisted
// type such as 1 returns null, and JumpToUi treats the two differently.
const SBoardLinkRow kBoardLinkRows[] = {
    {2, {kScreenLobbyArena, true, "GAME_UI_LOBBY_ARENA"}},
    {3, {kScreenLobbyCampaign, true, "GAME_UI_LOBBY_CAMPAIGN"}},
    {4, {kScreenItemShop, false, "GAME_UI_ITEM_BOOST"}},
    {5, {kScreenArmoryBar, false, "GAME_UI_GLOBAL_LAB_RANK"}},
    {6, {kScreenLobbyRealTime, true, "GAME_UI_LOBBY_MULTIPLAYER"}},
    {7, {kScreenGashapon, false, "GAME_UI_MAINMENU_BTN_GASHAPON"}},
    {8, {kScreenLuckyHouse, false, "GAME_UI_GLOBAL_LAB_LOTTERY"}},
    {9, {nullptr, false, nullptr}},
    {10, {kScreenRanking, false, "GAME_UI_GLOBAL_LAB_RANK"}},
};

bool IsBoardPictureChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.';
}

}  // namespace

const SBoardLink* FindBoardLink(int32_t linkType) {
  for (const SBoardLinkRow& row : kBoardLinkRows) {
    if (row.type == linkType) return &row.link;
  }
  return nullptr;
}

std::string PlainNewsPicture(const char* name) {
  if (name == nullptr) return std::string();
  const std::string text(name);
  static const std::string kPng = ".png";
  // The name has to be longer than the ending, so ".png" alone is refused; the comparison is
  // case-sensitive, so "A.PNG" is refused too.
  if (text.size() <= kPng.size() || text.compare(text.size() - kPng.size(), kPng.size(), kPng) != 0) {
    return std::string();
  }
  for (char c : text) {
    // Slash and backslash are not in the allowed set, so "icons/a.png" gives an empty string.
    if (!IsBoardPictureChar(c)) return std::string();
  }
  // "..png" and the like name no file.
  if (text[0] == '.') return std::string();
  return text;
}
