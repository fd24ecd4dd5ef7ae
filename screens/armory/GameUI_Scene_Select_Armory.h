#pragma once
// The armour picker of the armour level-up's material cells: an empty
// entry and then my armour pieces in record order, less those excluded
// (the dialog's slots and its object), those still on their way and those
// expired; the current piece's panel beside the list with its defence and
// move-speed upgrade counts. Select writes the piece's user prop id (0 for
// the empty entry) into the caller's slot and goes back; the back button
// goes back without writing. The list is made once, when the scene is.
// Main thread only.
#include <cstdint>
#include <vector>

#include "screens/armory/CEquipPickerScene.h"
#include "screens/armory/SEquipInfoPanel.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
}  // namespace cocos2d
struct SWebSaveArmorInfo;

class GameUI_Scene_Select_Armory : public CEquipPickerScene {
 public:
  static constexpr int kNodeTag = 1105;

  // `slot` (may be null) gets the choice and must outlive the scene;
  // `excluded` may be null. The first argument is kept and not read. The
  // scene alone when the layer cannot be built.
  static cocos2d::CCScene* scene(int first, int32_t* slot, const std::vector<int32_t>* excluded);
  // Autoreleased; null when init fails.
  static GameUI_Scene_Select_Armory* create();

  bool init() override;

  void FillArmorList(const std::vector<int32_t>* excluded);
  void ShowArmorInfo(int index);
  // The piece of the list's entry; null outside the list and for the empty
  // entry.
  SWebSaveArmorInfo* GetArmorAt(int index) const;
  const SWebSaveEquipBaseInfo* FindEntry(int index) const override;

  int GetFirstArgument() const { return m_nFirstArgument; }
  const SEquipInfoPanel& GetInfoPanel() const { return m_Info; }
  cocos2d::CCLabelTTF* GetDefenceLevelLabel() { return m_pDefenceLevel; }
  cocos2d::CCLabelTTF* GetMoveLevelLabel() { return m_pMoveLevel; }

 protected:
  void ShowEntry(int index) override { ShowArmorInfo(index); }

 private:
  GameUI_Scene_Select_Armory() = default;

  int m_nFirstArgument = -1;
  SEquipInfoPanel m_Info;
  cocos2d::CCLabelTTF* m_pDefenceLevel = nullptr;
  cocos2d::CCLabelTTF* m_pMoveLevel = nullptr;
};
