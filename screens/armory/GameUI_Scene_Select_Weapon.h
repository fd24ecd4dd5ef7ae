#pragma once
// The weapon picker of the level-up's material cells: a "no gun" entry and
// then my guns in record order, less those already taken, those still on
// their way and those expired; the current gun's panel beside the list.
// Select writes the gun's user prop id (0 for "no gun") into the caller's
// slot and goes back. The list is made once, when the scene is. Main thread
// only.
#include <cstdint>
#include <vector>

#include "screens/armory/CEquipPickerScene.h"
#include "screens/armory/SGunInfoPanel.h"

namespace cocos2d {
class CCScene;
}  // namespace cocos2d
struct SWebSaveGunInfo;

class GameUI_Scene_Select_Weapon : public CEquipPickerScene {
 public:
  static constexpr int kNodeTag = 1104;
  // The list's first entry.
  static constexpr int32_t kNoGun = kNoItem;

  // `slot` (may be null) gets the choice and must outlive the scene; the
  // first argument is not read. The scene alone when the layer cannot be
  // built.
  static cocos2d::CCScene* scene(int unused, int32_t* slot, const std::vector<int32_t>& excluded);
  // Autoreleased; null when init fails.
  static GameUI_Scene_Select_Weapon* create();

  bool init() override;

  void BuildList(const std::vector<int32_t>& excluded);
  void SelectIndex(int index);
  // The gun of the list's entry; null outside the list and for "no gun".
  SWebSaveGunInfo* GetGunAt(int index) const;
  const SWebSaveEquipBaseInfo* FindEntry(int index) const override;

  const SGunInfoPanel& GetInfoPanel() const { return m_Info; }

 protected:
  void ShowEntry(int index) override { SelectIndex(index); }

 private:
  GameUI_Scene_Select_Weapon() = default;

  SGunInfoPanel m_Info;
};
