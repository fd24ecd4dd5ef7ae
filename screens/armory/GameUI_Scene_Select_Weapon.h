#pragma once
// The weapon picker of the level-up's material cells: a "no gun" entry and
// then my guns in record order, less those already taken, those still on
// their way and those expired; the current gun's panel beside the list.
// Select writes the gun's user prop id (0 for "no gun") into the caller's
// slot and goes back. The list is made once, when the scene is. Main thread
// only.
#include <cstdint>
#include <vector>

#include "screens/armory/SGunInfoPanel.h"
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCScene;
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;
struct SWebSaveGunInfo;

class GameUI_Scene_Select_Weapon : public GameUI_normalScene {
 public:
  static constexpr int kNodeTag = 1104;
  // The list's first entry.
  static constexpr int32_t kNoGun = -1;

  // `slot` (may be null) gets the choice and must outlive the scene; the
  // first argument is not read. The scene alone when the layer cannot be
  // built.
  static cocos2d::CCScene* scene(int unused, int32_t* slot, const std::vector<int32_t>& excluded);
  // Autoreleased; null when init fails.
  static GameUI_Scene_Select_Weapon* create();

  ~GameUI_Scene_Select_Weapon() override;

  bool init() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void BuildList(const std::vector<int32_t>& excluded);
  void BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void SelectIndex(int index);
  void OnCellTouched(int index);
  void OnSelect(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  // The gun of the list's entry; null outside the list and for "no gun".
  SWebSaveGunInfo* GetGunAt(int index) const;

  const std::vector<int32_t>& GetList() const { return m_List; }
  int GetIndex() const { return m_nIndex; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  GameUI_customBtn* GetSelectButton() { return m_pSelectButton; }
  const SGunInfoPanel& GetInfoPanel() const { return m_Info; }

 private:
  GameUI_Scene_Select_Weapon() = default;
  void BuildInfoPanel(cocos2d::CCNode* root, float s);

  int32_t* m_pSlot = nullptr;
  GameUI_picker* m_pPicker = nullptr;
  int m_nIndex = -1;
  std::vector<int32_t> m_List;
  SGunInfoPanel m_Info;
  GameUI_customBtn* m_pSelectButton = nullptr;
};
