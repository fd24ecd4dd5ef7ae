#pragma once
// The armory shop's two comparison panels: the selected gun or armour piece
// set row by row against the piece in the same slot of my current bag, as
// numbers and as bars. A row's name pulses green when the selected piece's
// figure is larger, red when smaller, and stands white when equal or when
// the slot is empty; larger counts as better in every row, recoil included.
// Main thread only.
#include <cstdint>
#include <string>

#include "GameSystem/src/weapons/SGunAttribute.h"

namespace cocos2d {
class CCLabelTTF;
class CCNode;
class CCPoint;
}  // namespace cocos2d
class GameUI_progress;

class CArmoryShopComparison {
 public:
  static constexpr int kRows = 7;
  // 0xBBGGRR, as the label pulse takes them.
  static constexpr uint32_t kBetter = 0x00FF00;
  static constexpr uint32_t kWorse = 0x0000FF;
  static constexpr uint32_t kEven = 0xFFFFFF;

  // What the equipped column shows; no piece hides the column.
  struct SEquipped {
    bool present = false;
    std::string name;
    int quality = 0;
  };

  // One row's figure as compared, its bar fill (0..1) and its text.
  struct SFigure {
    int32_t value = 0;
    float fill = 0;
    std::string text;
  };

  // Both panels under the parent, their top left at the point, hidden.
  void Build(cocos2d::CCNode* parent, const cocos2d::CCPoint& topLeft, float scale);
  void Hide();
  void ShowGun(const SGunAttribute& selected, const SGunAttribute& equipped, const SEquipped& piece);
  void ShowArmor(const SArmorAttribute& selected, const SArmorAttribute& equipped, const SEquipped& piece);

  cocos2d::CCNode* GetPanel(bool gun) { return Of(gun).root; }
  cocos2d::CCLabelTTF* GetRowName(bool gun, int row) { return Of(gun).rows[row].name; }
  cocos2d::CCLabelTTF* GetValue(bool gun, int row, bool equipped) { return Of(gun).rows[row].value[equipped]; }
  // Null for the gun panel's capacity row.
  GameUI_progress* GetBar(bool gun, int row, bool equipped) { return Of(gun).rows[row].bar[equipped]; }
  cocos2d::CCLabelTTF* GetEquippedName(bool gun) { return Of(gun).equippedName; }
  cocos2d::CCLabelTTF* GetCaption(bool gun) { return Of(gun).caption; }

 private:
  struct SRow {
    cocos2d::CCLabelTTF* name = nullptr;
    GameUI_progress* bar[2] = {nullptr, nullptr};
    cocos2d::CCLabelTTF* value[2] = {nullptr, nullptr};
  };
  struct SPanel {
    cocos2d::CCNode* root = nullptr;
    cocos2d::CCLabelTTF* caption = nullptr;
    cocos2d::CCLabelTTF* equippedName = nullptr;
    SRow rows[kRows];
  };
  SPanel& Of(bool gun) { return gun ? m_Gun : m_Armor; }
  void BuildPanel(SPanel* panel, cocos2d::CCNode* parent, const cocos2d::CCPoint& topLeft, float scale,
                  const char* const* names, bool gun);
  // Fills the column of one side (0 selected, 1 equipped).
  static void FillColumn(SPanel* panel, int side, const SFigure* figures);
  static void ShowPanel(SPanel* panel, const SFigure* selected, const SFigure* equipped, const SEquipped& piece);

  SPanel m_Gun;
  SPanel m_Armor;
};
