#pragma once
// The achievement list: every achievement of the catalogue with the
// player's progress, its points and rewards, the reached ones first, under
// a header of the number reached and the points earned. A snapshot of the
// player record taken when the dialog is built; nothing here changes it.
// Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/social/achievements/SAchievementRow.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_picker;

class CGameUI_Dialog_Achievement : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 510;
  static constexpr int32_t kFirstAchievementId = 1;
  static constexpr int32_t kLastAchievementId = 46;

  // A new scene with a new dialog; the scene empty when the dialog cannot
  // be built.
  static cocos2d::CCScene* scene();

  CGameUI_Dialog_Achievement() { setTag(kNodeTag); }
  ~CGameUI_Dialog_Achievement() override;
  bool init() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // Rows of the catalogue, the player's progress, counts and the order shown.
  void fillAchieveList();
  void BuildRow(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void UpdateHeader();
  void OnRowChosen(int index);
  void OnRowTouched(int index);

  const std::map<int32_t, SAchievementRow>& GetRows() const { return m_Rows; }
  // Row keys (achievement id - 1) in the order shown.
  const std::vector<int32_t>& GetDisplayOrder() const { return m_DisplayOrder; }
  GameUI_picker* GetList() const { return m_pList; }
  cocos2d::CCLabelTTF* GetCountLabel() const { return m_pCountLabel; }
  cocos2d::CCLabelTTF* GetPointsLabel() const { return m_pPointsLabel; }
  int32_t GetCompletedCount() const { return m_nCompleted; }
  int32_t GetEarnedPoints() const { return m_nEarnedPoints; }
  int32_t GetTotalPoints() const { return m_nTotalPoints; }

 private:
  std::map<int32_t, SAchievementRow> m_Rows;  // key: achievement id - 1
  std::vector<int32_t> m_DisplayOrder;
  GameUI_picker* m_pList = nullptr;
  cocos2d::CCLabelTTF* m_pCountLabel = nullptr;
  cocos2d::CCLabelTTF* m_pPointsLabel = nullptr;
  int32_t m_nCompleted = 0;
  int32_t m_nEarnedPoints = 0;
  int32_t m_nTotalPoints = 0;
};
