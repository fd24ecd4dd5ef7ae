#pragma once
// What the create-room dialog, the auto-match dialogs and the join prompt
// show of a battle mode or a level: the mode's picture and texts, the
// level's icon file and name, the level ids of a mode as a list, and a
// picker cell of a picture with a name on a strip. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cocos2d {
class CCNode;
class CCSize;
}  // namespace cocos2d
class GameUI_picker;

// The open battle modes of the rooms as (game mode, competition mode): the
// co-operative ones first, then the versus ones.
std::vector<std::pair<int32_t, int32_t>> OpenRoomBattleModes();
// "GameUI_icon_model_<game mode>_<competition mode>.png".
std::string BattleModePicture(int32_t gameMode, int32_t competitionMode);
// The text of "GAME_UI_GLOBAL_BATTLEMODE_<mode>", or of its "_DESC_" key.
std::string BattleModeText(int32_t competitionMode, bool description);
// The level's icon file; empty without its row or icon.
std::string LevelIconPicture(int32_t levelId);
// The icon file of an icon id; empty when the icon table has none.
std::string IconPicture(int32_t iconId);
// The level's name; empty without its row.
std::string LevelNameText(int32_t levelId);
// The level's competition mode; -1 without its row.
int32_t LevelCompetitionMode(int32_t levelId);
// The open real-time levels of the mode (-1: every mode), listed in a
// string ("id;" each) and split again.
std::vector<int32_t> RealTimeLevelIds(int32_t competitionMode);
// Empties the cell and fills it with the picture sized to it and the name
// on a strip along its bottom.
void FillRoomEntryCell(cocos2d::CCNode* cell, const cocos2d::CCSize& size, const char* folder,
                       const std::string& picture, const std::string& name);
// The picker's chosen index moved by delta within count cells, scrolled
// there animated; the new index.
int StepRoomEntryPicker(GameUI_picker* picker, int count, int delta);
// The top bar's key hints: the previous-mode key bare, the next-mode key
// and d-pad up with their texts.
void AddModeAndMapKeyHints(cocos2d::CCNode* bar, int previousModeKey, int nextModeKey);
