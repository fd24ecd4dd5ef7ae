#pragma once
// The arena lobby's dialog that starts an arena versus fight (mode 202):
// a list of the arena versus levels (level group 10) installed on this
// client, led by an "any level" entry, with the shown level's picture,
// name and description. Next fills the current room record for the fight
// and pushes the protector choice for the level; "any level" draws one of
// the listed levels. Closing the protector choice comes back here with the
// list as it was. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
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
class GameUI_customBtn;
class GameUI_picker;
class ILevelQueryHost;

class CGameUI_Dialog_AreanDeathMatch : public CGameUI_Dialog_normalDialog {
 public:
  static constexpr int kNodeTag = 511;
  static constexpr int32_t kGameMode = 202;
  static constexpr int32_t kLevelGroup = 10;
  static constexpr int32_t kAnyLevel = -1;
  // Room flags set or cleared for the fight.
  static constexpr uint16_t kAimAssistFlag = 1 << 1;
  static constexpr uint16_t kAnyLevelFlag = 1 << 4;
  static constexpr uint16_t kClearedFlags = (1 << 0) | (1 << 2) | (1 << 5);
  static constexpr const char* kRoomName = "ArenaDeathMatch";

  // A scene holding a new dialog; without it when the dialog cannot be built.
  static cocos2d::CCScene* scene();
  static CGameUI_Dialog_AreanDeathMatch* create();
  // Where dialogs read the client type and installed level data (tests);
  // null: the running game's.
  static void SetLevelQueries(const ILevelQueryHost* queries);
  // The draw among the listed levels: a value in [0, bound); empty: a
  // uniform draw from a source seeded once per process.
  using RandomSource = std::function<int(int bound)>;
  static void SetRandomSource(RandomSource source);
  // "GameUI_icon_level_any.png" for the any-level entry, else the picture
  // of the level's icon; empty when the icon table has none.
  static std::string MakeLevelIconFilename(int32_t levelId);

  CGameUI_Dialog_AreanDeathMatch();
  ~CGameUI_Dialog_AreanDeathMatch() override;

  bool init() override;
  void onEnterTransitionDidFinish() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  // Shows the list entry of the index; outside the list nothing happens.
  void ShowLevel(int index);
  // Next: the room record, then the protector choice.
  void StartMatch();
  // The picker's cell builder and row touch.
  void BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnCellTouched(int index);

  int32_t GetLevelId() const { return m_nLevelId; }
  const std::vector<int32_t>& GetLevelIds() const { return m_vecLevelIds; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  GameUI_customBtn* GetNextButton() { return m_pNextButton; }
  cocos2d::CCSprite* GetLevelIcon() { return m_pLevelIcon; }
  cocos2d::CCLabelTTF* GetLevelNameLabel() { return m_pLevelNameLabel; }
  cocos2d::CCLabelTTF* GetLevelDescLabel() { return m_pLevelDescLabel; }

 private:
  void OnNextButton(cocos2d::CCObject* sender, unsigned int event);
  void BuildLevelPanel(float s);
  void FillLevelList();
  void StepLevel(int delta);

  int32_t m_nLevelId = kAnyLevel;
  std::vector<int32_t> m_vecLevelIds;
  GameUI_picker* m_pPicker = nullptr;
  cocos2d::CCSprite* m_pLevelIcon = nullptr;
  cocos2d::CCLabelTTF* m_pLevelNameLabel = nullptr;
  cocos2d::CCLabelTTF* m_pLevelDescLabel = nullptr;
  GameUI_customBtn* m_pNextButton = nullptr;
  bool m_bListFilled = false;
};
