#pragma once
// What the level-up's gun and armour pickers share: an empty first entry
// and then my items of one kind by user prop id, the list of their cells
// beside the current item's panel, the select button, the controller keys
// (9002 and 9006 step through the list and wrap, 9010 selects) and the
// choice written into the caller's slot: the item's user prop id, or 0 for
// the empty entry, before going back. A derived screen makes the list and
// names the record and the panel of an entry. Main thread only.
#include <cstdint>
#include <vector>

#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
namespace extension {
class CCTableViewCell;
}
}  // namespace cocos2d
class GameUI_customBtn;
class GameUI_picker;
struct SWebSaveEquipBaseInfo;

class CEquipPickerScene : public GameUI_normalScene {
 public:
  // The list's first entry.
  static constexpr int32_t kNoItem = -1;

  ~CEquipPickerScene() override;

  bool OnKeyDown(CUIKeyEvent* event) override;

  void BuildCell(GameUI_picker* picker, cocos2d::extension::CCTableViewCell* cell, int index);
  void OnCellTouched(int index);
  void OnSelect(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  // The record of the list's entry; null outside the list and for the
  // empty entry.
  virtual const SWebSaveEquipBaseInfo* FindEntry(int index) const = 0;

  const std::vector<int32_t>& GetList() const { return m_List; }
  int GetIndex() const { return m_nIndex; }
  GameUI_picker* GetPicker() { return m_pPicker; }
  GameUI_customBtn* GetSelectButton() { return m_pSelectButton; }

 protected:
  CEquipPickerScene() = default;

  // The menu frame, the list over its background, the select button and
  // the key hints, `directionKey` naming what the pad's direction chooses;
  // false when the frame cannot be built.
  bool BuildPickerScene(const char* directionKey);
  // The empty entry then `ids`, the list's cells counted, entry 0 shown.
  void SetList(const std::vector<int32_t>& ids);
  // Clears the list (no record: nothing to choose).
  void ClearList() { m_List.clear(); }
  // The entry the list settled on: the current one, its panel drawn.
  virtual void ShowEntry(int index) = 0;
  void OnEntryChosen(int index) { ShowEntry(index); }
  // The first part of showing an entry: the panel hidden, the entry
  // current and the list on it.
  void MakeCurrent(int index, cocos2d::CCNode* panel);
  // The content layer: where the panel goes. Null before the frame.
  cocos2d::CCLayer* GetPanelParent() { return GetContentLayer(); }

  int32_t* m_pSlot = nullptr;

 private:
  GameUI_picker* m_pPicker = nullptr;
  int m_nIndex = -1;
  std::vector<int32_t> m_List;
  GameUI_customBtn* m_pSelectButton = nullptr;
};
