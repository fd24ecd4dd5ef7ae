/*
 * Turns the quests of the online player record into one right-aligned label. Each refresh reads
 * the record, merges main and daily quests of the listed goal types into one map by id, formats
 * the unfinished ones and gives the cut text to the label. No quest data is kept between
 * refreshes, so a change in the record shows at the next one.
 */
#include "UI/src/widgets/GameUI_QuestInfo.h"

#include <algorithm>
#include <map>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/text/CheckedFormat.h"
#include "UI/src/scene/BattleTexts.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/kit/UIUtilities.h"

using namespace cocos2d;

namespace {

constexpr int kFont = 1;
constexpr int32_t kListedGoalTypes[] = {103, 104, 205, 300, 301, 302, 303, 500, 501, 502, 702, 703};

}  // namespace

CCNode* GameUI_QuestInfo::CreateForFightScene() { return create(); }

bool GameUI_QuestInfo::IsListedGoalType(int32_t goalType) {
  return std::find(std::begin(kListedGoalTypes), std::end(kListedGoalTypes), goalType) != std::end(kListedGoalTypes);
}

bool GameUI_QuestInfo::BuildNodes() {
  const float s = GetUIScale();
  const CCSize window = GetLandscapeWinSize();
  m_pLabel = CCLabelTTF::create("", CCSize(600 * s, 300 * s), kCCTextAlignmentRight, kCCVerticalTextAlignmentCenter,
                                GetUIFontName(kFont), GetUIFontSize(kFont));
  if (m_pLabel == nullptr) return false;
  m_pLabel->setAnchorPoint(CCPoint(0, 0.5f));
  // The anchor is the box's left edge, so a box 600 * s wide ends 4 * s before the window's right
  // edge.
  m_pLabel->setPosition(CCPoint(window.width - 600 * s - 4 * s, window.height * 0.5f - 75 * s));
  addChild(m_pLabel, 1);
  return true;
}

std::string GameUI_QuestInfo::ListQuests(const SWebSaveQuestList& quests, size_t limit) {
  std::map<int32_t, const SWebSaveQuestInfo*> listed;
  // The order of the two lists matters: the daily one comes second and overwrites a main entry of
  // the same id.
  for (const auto* list : {&quests.m_Main, &quests.m_Daily}) {
    for (const auto& entry : *list) {
      if (IsListedGoalType(entry.second.GetGoalType())) listed[entry.first] = &entry.second;
    }
  }
  std::string text;
  int lines = 0;
  for (const auto& entry : listed) {
    const SWebSaveQuestInfo& quest = *entry.second;
    if (quest.IsFinished()) continue;
    // Finished quests were skipped above and use up no line; the ninth unfinished one finds the
    // count at 8 and ends the loop.
    if (lines++ == kMaxLines) break;
    // The name is a value here, never the format.
    std::string line;
    CheckedFormat(&line, "%s (%d/%d)\r\n",
                  {GetBattleUIText(quest.m_Desc.m_nNameTextId), quest.GetProgress(), quest.GetTarget()});
    text += line;
    // This only saves work: the text may be past the limit by part of a line, and the final format
    // cuts it.
    if (text.size() > limit) break;
  }
  std::string cut;
  CheckedFormat(&cut, "%s", {text}, limit);
  return cut;
}

void GameUI_QuestInfo::RefreshQuests() {
  CWebSaveSystem* records = GetWebSaveSystem();
  const SWebSavePlayerData* mine = records != nullptr ? records->GetMyOnlinePlayerDataPtr() : nullptr;
  if (mine == nullptr || m_pLabel == nullptr) return;
  m_pLabel->setString(ListQuests(mine->m_Quests).c_str());
}
