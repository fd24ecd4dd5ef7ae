/*
 * Turns mode and level ids into the texts, file names and picker cells of the room dialogs. The
 * lookups by level id read the level's row afresh from the record tables and fall back to an empty
 * string or -1 when it is missing. LevelIconPicture goes on through IconPicture, and
 * FillRoomEntryCell takes an empty file name as "no picture", so the results can be passed along
 * without a check. Nothing is remembered between calls.
 */
#include "screens/rooms/RoomEntryTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/functions/LocalisedText.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/IconTableReaders.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "GameSystem/src/tables/levels/SLevelInfoDesc.h"
#include "cocos2d/scene/CCLayerColor.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_picker.h"

using namespace cocos2d;

namespace {
// Level names and icon files are kept to this many bytes of whole characters.
constexpr size_t kLevelTextBytes = 259;
}  // namespace

std::vector<std::pair<int32_t, int32_t>> OpenRoomBattleModes() {
  std::vector<std::pair<int32_t, int32_t>> open;
  for (int gameMode : {kGameModeMPCooperation, kGameModeMPVS}) {
    std::vector<int> modes;
    GetCompetitionModeList(gameMode, &modes);
    for (int mode : modes) {
      // The pair keeps the game mode under which the competition mode was listed. Closed modes are
      // left out, so the result can be empty.
      if (IsMPCompetitionModeOpen(mode)) open.emplace_back(gameMode, mode);
    }
  }
  return open;
}

std::string BattleModePicture(int32_t gameMode, int32_t competitionMode) {
  char name[64];
  // Fits for any two numbers: 23 fixed characters and at most 11 for each number make 45, below
  // the 64 of the buffer.
  std::snprintf(name, sizeof name, "GameUI_icon_model_%d_%d.png", gameMode, competitionMode);
  return name;
}

std::string BattleModeText(int32_t competitionMode, bool description) {
  char key[64];
  std::snprintf(key, sizeof key, description ? "GAME_UI_GLOBAL_BATTLEMODE_DESC_%d" : "GAME_UI_GLOBAL_BATTLEMODE_%d",
                competitionMode);
  return GetUITextByKey(key);
}

std::string IconPicture(int32_t iconId) {
  // One byte more than the text limit, for the terminator.
  char file[kLevelTextBytes + 1] = {};
  if (MakeIconFilename(RecordTables(), file, sizeof file, iconId) < 0) return std::string();
  return file;
}

std::string LevelIconPicture(int32_t levelId) {
  SLevelInfoDesc level;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return std::string();
  return IconPicture(level.m_nIconId);
}

std::string LevelNameText(int32_t levelId) {
  SLevelInfoDesc level;
  std::string name;
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) == kTableOk) {
    // Runs only with a row; without one the name stays empty as it was created.
    GetStringText(level.m_nNameTextId, 0, &name, kLevelTextBytes);
  }
  return name;
}

int32_t LevelCompetitionMode(int32_t levelId) {
  SLevelInfoDesc level;
  // RealTimeLevelIds takes the same -1 as "every mode", so a caller has to tell a missing level
  // apart before passing the result on.
  if (FillLevelInfoDesc(RecordTables(), levelId, &level) != kTableOk) return -1;
  return level.m_nCompetitionMode;
}

std::vector<int32_t> RealTimeLevelIds(int32_t competitionMode) {
  std::string text;
  GLI_GetCompetitionModeLevels(competitionMode, &text);
  std::vector<int32_t> ids;
  size_t start = 0;
  // Traced on "12;;34;": 12 is taken from 0 to 2, the empty piece at 3 is skipped, 34 is taken
  // from 4 to 6, and start becomes 7, the size, which ends the loop.
  while (start < text.size()) {
    size_t end = text.find(';', start);
    // A last id without a closing semicolon still counts.
    if (end == std::string::npos) end = text.size();
    // The number is parsed in place, since strtol stops at the semicolon by itself. A piece that
    // is no number gives 0.
    if (end > start) ids.push_back(static_cast<int32_t>(std::strtol(text.c_str() + start, nullptr, 10)));
    start = end + 1;
  }
  return ids;
}

void FillRoomEntryCell(CCNode* cell, const CCSize& size, const char* folder, const std::string& picture,
                       const std::string& name) {
  if (cell == nullptr) return;
  // Cells are filled again and again; without this the new picture and name would pile up on the
  // old ones.
  cell->removeAllChildrenWithCleanup(true);
  const float s = GetUIScale();
  if (!picture.empty()) {
    PlaceUIPicture(cell, folder, picture.c_str(), size, CCPoint(0.5f, 0.5f),
                   CCPoint(size.width / 2, size.height / 2), 1);
  }
  const float strip = 24 * s;
  // Drawn between the picture at 1 and the name at 10, so the name stays readable on any picture.
  // Without a picture, strip and name still appear.
  if (CCLayerColor* band = CCLayerColor::create(ccc4(0, 0, 0, 150), size.width, strip)) {
    band->setPosition(CCPoint(0, 0));
    cell->addChild(band, 5);
  }
  if (CCLabelTTF* label = CreateUILabel(name.c_str(), 0, GetUIFontSize(0) * 0.8f)) {
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(CCPoint(6 * s, strip / 2));
    cell->addChild(label, 10);
  }
}

int StepRoomEntryPicker(GameUI_picker* picker, int count, int delta) {
  // Stops at the ends and does not wrap: index 4 of 5 moved by +1 stays 4. The picker must exist
  // and count must be at least 1, as clamp needs an upper bound not below the lower.
  const int index = std::clamp(picker->GetChosenIndex() + delta, 0, count - 1);
  picker->ScrollToIndex(index, true);
  return index;
}

void AddModeAndMapKeyHints(CCNode* bar, int previousModeKey, int nextModeKey) {
  IUIKit* kit = GetUIKit();
  if (kit == nullptr || bar == nullptr) return;
  const float s = GetUIScale();
  const CCSize size = bar->getContentSize();
  const CCSize key(25.6f * s, 25.6f * s);
  // x is a share of the bar's width: in a bar 1000 wide the keys sit at 350, 400 and 550.
  const struct {
    int code;
    float x;
    const char* text;
  } hints[] = {{previousModeKey, 0.35f, nullptr},
               {nextModeKey, 0.4f, "GAMEU_GAMEPAD_LAB_SWITCHOVER_PATTERN"},
               {9002, 0.55f, "GAMEU_GAMEPAD_LAB_DIRECTION_CHOOSE_MAP"}};
  for (const auto& hint : hints) {
    kit->CreateGamepadKeyIcon(hint.code, bar, CCPoint(size.width * hint.x, size.height / 2), CCPoint(0.5f, 0.5f), key,
                              0, hint.text);
  }
}
