#pragma once
// The quest screen: my main and daily quests in two tabs, the chosen
// quest's texts, progress and rewards, the claim of a finished quest's
// reward from the game server, and a go-to button that opens the screen
// where an unfinished quest advances. The quests live in my record; the
// screen asks the server to refresh them on entering and keeps only quest
// ids, looked up on use (claims and refreshes change the record). Both
// requests report failures and time-outs in a box; a refused or failed
// claim removes nothing and gives the controls back. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_imgBtn;
class GameUI_picker;
struct SWebSaveQuestInfo;

class CGameUI_Scene_Quest_Main : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 110;
  static constexpr int kMainTab = 0;
  static constexpr int kDailyTab = 1;
  static constexpr int kRewardSlots = 4;
  static constexpr int kReplyBoxTag = 3590;
  // The failure notifications the screen sets on its two requests.
  static constexpr const char* kRefreshFailEvent = "GAME_EVENT_RESPONSE_TASK_REFRESHLIST_FAIL";
  static constexpr const char* kClaimFailEvent = "GAME_EVENT_RESPONSE_TASK_GETGIFT_FAIL";

  // Where the screen reads whether I am inside a real-time room (tests);
  // null: the room client's state.
  using RoomProbe = bool (*)();
  static void SetRoomProbe(RoomProbe probe);

  // The tool bar passes -1. A scene holding a new layer; null on failure.
  static cocos2d::CCScene* scene(int context);
  static CGameUI_Scene_Quest_Main* create();

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;
  void SetTopBarEnabled(bool enabled) override;
  void OnFreshGuide(int step) override;
  void OnBack() override;

  void SwitchTab(int tab);
  void RebuildList(int tab);
  void SelectQuest(int index);
  void ClaimReward();
  void JumpToTarget();
  void RefreshTaskListCallback(cocos2d::CCObject* sender);
  void GetTaskGiftCallback(cocos2d::CCObject* sender);
  void RefreshTaskListFailed(cocos2d::CCObject* sender);
  void GetTaskGiftFailed(cocos2d::CCObject* sender);

  int GetTab() const { return m_nTab; }
  const std::vector<int32_t>& GetShownQuests() const { return m_Shown; }
  // -1 without a selection.
  int32_t GetSelectedQuest() const { return m_nSelectedQuest; }
  GameUI_picker* GetList() { return m_pList; }
  GameUI_imgBtn* GetTabButton(int tab) { return tab == kMainTab ? m_pMainTab : m_pDailyTab; }
  cocos2d::CCSprite* GetTabHighlight(int tab) { return tab == kMainTab ? m_pMainHighlight : m_pDailyHighlight; }
  cocos2d::CCLabelTTF* GetNameLabel() { return m_pNameValue; }
  cocos2d::CCLabelTTF* GetTargetLabel() { return m_pTargetValue; }
  cocos2d::CCLabelTTF* GetInfoLabel() { return m_pInfoValue; }
  cocos2d::CCLabelTTF* GetStateLabel() { return m_pStateLabel; }
  cocos2d::CCLabelTTF* GetProgressLabel() { return m_pProgressLabel; }
  cocos2d::CCLabelTTF* GetRewardLabel(int kind) { return kind >= 0 && kind < kRewardSlots ? m_apRewardValues[kind] : nullptr; }
  cocos2d::CCSprite* GetRewardIcon(int kind) { return kind >= 0 && kind < kRewardSlots ? m_apRewardIcons[kind] : nullptr; }
  // Slot positions of the reward values, filled by the layout.
  const std::vector<cocos2d::CCPoint>& GetRewardLabelSlots() const { return m_RewardLabelSlots; }
  cocos2d::CCSprite* GetItemPicture() { return m_pItemPicture; }
  cocos2d::CCLabelTTF* GetItemLabel() { return m_pItemLabel; }
  GameUI_customBtn* GetClaimButton() { return m_pClaimButton; }
  GameUI_customBtn* GetGoToButton() { return m_pGoToButton; }

 private:
  CGameUI_Scene_Quest_Main() = default;
  void BuildTabs(cocos2d::CCNode* panel, float s);
  void BuildDetail(cocos2d::CCNode* panel, float s);
  void BuildRewards(cocos2d::CCNode* panel, float s);
  void ShowDetail(bool shown);
  void ShowQuestRewards(const SWebSaveQuestInfo& quest);
  void ShowQuestItem(const SWebSaveQuestInfo& quest);
  void ShowQuestButtons(const SWebSaveQuestInfo& quest);
  SWebSaveQuestInfo* FindShown(int32_t questId);
  void BuildQuestCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnQuestChosen(int index);
  void OnQuestTouched(int index);
  void OnMainTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnDailyTab(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnClaimButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void OnGoToButton(cocos2d::CCObject* sender, cocos2d::extension::CCControlEvent event);
  void ShowReplyBox(int32_t code);
  void StopObserving();

  int m_nTab = kMainTab;
  std::vector<int32_t> m_Shown;
  int32_t m_nSelectedQuest = -1;
  int32_t m_nLevelBeforeClaim = 0;
  bool m_bObserving = false;
  std::vector<cocos2d::CCPoint> m_RewardLabelSlots;
  std::vector<cocos2d::CCPoint> m_RewardIconSlots;
  GameUI_picker* m_pList = nullptr;
  GameUI_imgBtn* m_pMainTab = nullptr;
  GameUI_imgBtn* m_pDailyTab = nullptr;
  cocos2d::CCSprite* m_pMainHighlight = nullptr;
  cocos2d::CCSprite* m_pDailyHighlight = nullptr;
  std::vector<cocos2d::CCNode*> m_DetailNodes;
  cocos2d::CCLabelTTF* m_pNameValue = nullptr;
  cocos2d::CCLabelTTF* m_pTargetValue = nullptr;
  cocos2d::CCLabelTTF* m_pInfoValue = nullptr;
  cocos2d::CCLabelTTF* m_pStateLabel = nullptr;
  cocos2d::CCLabelTTF* m_pProgressLabel = nullptr;
  // By reward kind: coins, credits, pops, experience.
  cocos2d::CCLabelTTF* m_apRewardValues[kRewardSlots] = {};
  cocos2d::CCSprite* m_apRewardIcons[kRewardSlots] = {};
  cocos2d::CCSprite* m_pItemFrame = nullptr;
  cocos2d::CCSprite* m_pItemPicture = nullptr;
  cocos2d::CCLabelTTF* m_pItemLabel = nullptr;
  GameUI_customBtn* m_pClaimButton = nullptr;
  GameUI_customBtn* m_pGoToButton = nullptr;
};
