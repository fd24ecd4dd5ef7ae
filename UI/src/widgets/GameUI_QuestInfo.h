#pragma once
// The progress of up to eight unfinished quests of the logged-in user on
// the right of the battle screen, one line each ("name (progress/target)"),
// for the goal types a battle can advance. Rebuilt every drawn frame from
// the player record; without a record the text stays. Main thread only.
#include <cstddef>
#include <cstdint>
#include <string>

#include "screens/framework/widgets/CBattleInfoWidget.h"

namespace cocos2d {
class CCLabelTTF;
}
struct SWebSaveQuestList;

class GameUI_QuestInfo : public CBattleInfoWidget {
 public:
  static constexpr int kMaxLines = 8;
  // The text's limit in bytes.
  static constexpr size_t kMaxTextBytes = 1023;

  static GameUI_QuestInfo* create() { return Create<GameUI_QuestInfo>(); }
  // The battle scene's factory of the quest slot.
  static cocos2d::CCNode* CreateForFightScene();

  static bool IsListedGoalType(int32_t goalType);
  // The lines of the first unfinished quests of listed goal types in
  // ascending id (a daily quest replaces a main one of its id), cut at
  // the limit on a character boundary.
  static std::string ListQuests(const SWebSaveQuestList& quests, size_t limit = kMaxTextBytes);
  void RefreshQuests();

  cocos2d::CCLabelTTF* GetLabel() const { return m_pLabel; }

 protected:
  bool BuildNodes() override;
  void Refresh() override { RefreshQuests(); }

 private:
  cocos2d::CCLabelTTF* m_pLabel = nullptr;
};
