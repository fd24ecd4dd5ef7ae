#pragma once
// The room list's battle-mode filter: all modes, then every switched-on
// mode of real-time co-operation and of real-time versus, one picture per
// option in a vertical picker. The option the picker settles on is applied
// at once to RoomFilterCompetitionMode; closing returns to the list, which
// asks again. A filter no longer offered falls back to all modes on
// entering. Main thread only.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_picker;

class CGameUI_Dialog_RoomFilter : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 519;
  // (game mode, competition mode)
  using SOption = std::pair<int, int>;

  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_RoomFilter* create();
  // The options as entering builds them from the switches.
  static std::vector<SOption> BuildOptions();
  // The picture of an option.
  static std::string OptionPicture(const SOption& option);

  CGameUI_Dialog_RoomFilter();
  ~CGameUI_Dialog_RoomFilter() override;
  bool init() override;
  void onEnter() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void ApplyOption(int index);
  void BuildOptionCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnPickerScroll(int index);

  int GetGameMode() const { return m_nGameMode; }
  const std::vector<SOption>& GetOptions() const { return m_vecOptions; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  cocos2d::CCSprite* GetPicture() { return m_pPicture; }
  cocos2d::CCLabelTTF* GetModeName() { return m_pModeName; }
  cocos2d::CCLabelTTF* GetModeDescription() { return m_pModeDesc; }

 private:
  int32_t m_nGameMode = 301;
  std::vector<SOption> m_vecOptions;
  GameUI_picker* m_pPicker = nullptr;
  cocos2d::CCSprite* m_pPicture = nullptr;
  cocos2d::CCLabelTTF* m_pModeName = nullptr;
  cocos2d::CCLabelTTF* m_pModeDesc = nullptr;
};
