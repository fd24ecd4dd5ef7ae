/*
 * Compares a selected gun or armour piece with the equipped one, row by row. Build creates both
 * panels once, hidden and at the same spot; the later calls only show, hide and refill those
 * nodes. ShowGun and ShowArmor turn two attribute records into arrays of figures indexed by row,
 * and ShowPanel writes them into the columns and sets the pulse of the row names. Showing one
 * panel does not hide the other, so a switch between gun and armour needs Hide in between.
 */
#include "screens/armory/CArmoryShopComparison.h"

#include "GameSystem/src/weapons/EquipAttributes.h"
#include "UI/src/widgets/BattleWidgetNodes.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/util/items/ItemNameLabel.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/util/labels/LabelPulse.h"
#include "screens/framework/widgets/GameUI_progress.h"

using cocos2d::CCLabelTTF;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCSize;
using SFigure = CArmoryShopComparison::SFigure;

namespace {

constexpr int kRows = CArmoryShopComparison::kRows;
// These sizes are design units; BuildPanel multiplies them by the scale.
constexpr float kBarWidth = 110;
constexpr float kBarHeight = 10;
constexpr float kNameWidth = 110;
constexpr float kRowHeight = 30;
constexpr float kCaptionHeight = 30;
const cocos2d::ccColor3B kEquippedColor = {255, 180, 0};
// The first index is the side (0 selected, 1 equipped), the second picks background or fill.
const char* const kBars[2][2] = {{"GameUI_components_ProProgressBG_0.png", "GameUI_components_ProProgress_0.png"},
                                 {"GameUI_components_ProProgressBG_1.png", "GameUI_components_ProProgress_1.png"}};
// The order must match the indices GunFigures writes. The first two texts are only suffixes, which
// BuildPanel joins to the damage text.
const char* const kGunNames[kRows] = {"GAME_UI_GLOBAL_LAB_PVE",
                                      "GAME_UI_GLOBAL_LAB_PVP",
                                      "GAME_UI_ARMORY_PROP_LAB_ACCURACY",
                                      "GAME_UI_ARMORY_PROP_LAB_RECOIL",
                                      "GAME_UI_ARMORY_PROP_LAB_FIRE_RATE",
                                      "GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED",
                                      "GAME_UI_ARMORY_PROP_LAB_CAPACITY"};
// The order must match ArmorFigures: three defences, move speed, then three further attributes.
const char* const kArmorNames[kRows] = {"GAME_UI_ARMORY_PROP_LAB_DEF_HEAD",   "GAME_UI_ARMORY_PROP_LAB_DEF_TRUNK",
                                        "GAME_UI_ARMORY_PROP_LAB_DEF_LEG",    "GAME_UI_ARMORY_PROP_LAB_MOVE_SPEED",
                                        "GAME_UI_AMOR_HEAD_AP",               "GAME_UI_AMOR_BODY_AP",
                                        "GAME_UI_AMOR_LEG_AP"};

SFigure Make(int32_t value, float fill) { return SFigure{value, fill, std::to_string(value)}; }

// Writes kRows entries, so the array must hold that many. Both damage rows use the same ratio
// function, which keeps their bars on one scale.
void GunFigures(const SGunAttribute& gun, SFigure* out) {
  out[0] = Make(gun.m_nDamagePve, GetGunAttrRatioA(gun.m_nDamagePve));
  out[1] = Make(gun.m_nDamagePvp, GetGunAttrRatioA(gun.m_nDamagePvp));
  out[2] = Make(gun.m_nAccuracy, GetGunAttrRatioD(gun.m_nAccuracy));
  out[3] = Make(gun.m_nRecoil, GetGunAttrRatioE(gun.m_nRecoil));
  out[4] = Make(gun.m_nRateOfFire, GetGunAttrRatioB(gun.m_nRateOfFire));
  out[5] = Make(gun.m_nMobility, GetGunAttrRatioC(gun.m_nMobility));
  // Clip over reserve; the clip alone is compared.
  out[6] = SFigure{gun.m_nTableValue9, 0,
                   std::to_string(gun.m_nTableValue9) + "/" + std::to_string(gun.m_nTableValue71)};
}

// One pass fills two groups of rows: i = 2 writes rows 2 and 6. Row 3 between them is set after
// the loop.
void ArmorFigures(const SArmorAttribute& armor, SFigure* out) {
  for (int i = 0; i < 3; ++i) {
    out[i] = Make(armor.m_anDefence[i], GetArmorAttrRatioA(armor.m_anDefence[i]));
    out[4 + i] = Make(armor.m_anAttribute[i], GetArmorAttrRatioB(armor.m_anAttribute[i]));
  }
  out[3] = Make(armor.m_nMobility, GetGunAttrRatioC(armor.m_nMobility));
}

}  // namespace

void CArmoryShopComparison::Build(CCNode* parent, const CCPoint& topLeft, float scale) {
  BuildPanel(&m_Gun, parent, topLeft, scale, kGunNames, true);
  BuildPanel(&m_Armor, parent, topLeft, scale, kArmorNames, false);
}

void CArmoryShopComparison::BuildPanel(SPanel* panel, CCNode* parent, const CCPoint& topLeft, float scale,
                                       const char* const* names, bool gun) {
  panel->root = CCNode::create();
  panel->root->setPosition(topLeft);
  parent->addChild(panel->root, 3);
  const float s = scale;
  panel->caption = AddLeftLabel(panel->root, GetUITextByKey("GAME_UI_ARMORY_PROP_LAB_CURRENT"),
                            CCPoint(0, -kCaptionHeight * s / 2));
  // The text is a placeholder; ShowPanel replaces it when a piece is equipped and hides the label
  // otherwise.
  panel->equippedName = AddLeftLabel(panel->root, "EquipedWeaponName", CCPoint(kNameWidth * s, -kCaptionHeight * s / 2));
  const std::string damage = GetUITextByKey("GAME_UI_ARMORY_PROP_LAB_DAMAGE");
  for (int row = 0; row < kRows; ++row) {
    SRow& line = panel->rows[row];
    // Centre of the row, with y falling below the caption: at scale 1 row 0 lies at -(30 + 15) =
    // -45 and row 6 at -(30 + 195) = -225.
    const float y = -(kCaptionHeight + kRowHeight * (static_cast<float>(row) + 0.5f)) * s;
    // The damage rows read "<damage><PVE>", the texts joined, never a format.
    const std::string name = gun && row < 2 ? damage + GetUITextByKey(names[row]) : GetUITextByKey(names[row]);
    line.name = AddLeftLabel(panel->root, name, CCPoint(0, y));
    for (int side = 0; side < 2; ++side) {
      // The selected bar sits above the row's centre and the equipped one below, 6 units each at
      // scale 1, so two bars 10 high stay 2 apart.
      const float barY = y + (side == 0 ? 1 : -1) * (kBarHeight * 0.6f) * s;
      // Values normally stand right of the bar, at 110 + 114 = 224 for scale 1. The gun's last row
      // has no bars, so its two texts share one line, at 110 and 180.
      const float valueX = (kNameWidth + (gun && row == kRows - 1 ? 0 : kBarWidth + 4)) * s;
      line.value[side] = AddLeftLabel(panel->root, "0", CCPoint(valueX + (gun && row == kRows - 1 ? side * 70 * s : 0),
                                                            gun && row == kRows - 1 ? y : barY));
      // Both bar pointers stay null for this row, so code that walks the bars has to accept null.
      if (gun && row == kRows - 1) continue;
      line.bar[side] = GameUI_progress::create(CreateUIPicture("components", kBars[side][0]),
                                               CreateUIPicture("components", kBars[side][1]),
                                               CCSize(kBarWidth * s, kBarHeight * s));
      if (line.bar[side] == nullptr) continue;
      line.bar[side]->setMinimumValue(0);
      line.bar[side]->setMaximumValue(100);
      line.bar[side]->setPosition(CCPoint((kNameWidth + kBarWidth / 2) * s, barY));
      panel->root->addChild(line.bar[side], 1);
    }
    if (line.value[1] != nullptr) line.value[1]->setColor(kEquippedColor);
  }
  panel->root->setVisible(false);
}

void CArmoryShopComparison::Hide() {
  ShowNode(m_Gun.root, false);
  ShowNode(m_Armor.root, false);
}

void CArmoryShopComparison::FillColumn(SPanel* panel, int side, const SFigure* figures) {
  for (int row = 0; row < kRows; ++row) {
    SRow& line = panel->rows[row];
    if (line.value[side] != nullptr) line.value[side]->setString(figures[row].text.c_str());
    if (line.bar[side] != nullptr) line.bar[side]->setValue(figures[row].fill * 100.0f);
  }
}

void CArmoryShopComparison::ShowPanel(SPanel* panel, const SFigure* selected, const SFigure* equipped,
                                      const SEquipped& piece) {
  ShowNode(panel->root, true);
  FillColumn(panel, 0, selected);
  for (SRow& line : panel->rows) {
    ShowNode(line.bar[1], piece.present);
    ShowNode(line.value[1], piece.present);
  }
  ShowNode(panel->equippedName, piece.present);
  ShowNode(panel->caption, piece.present);
  // Without an equipped piece the figures in equipped are not used. The names must still be reset,
  // or a pulse from the previously shown piece would go on.
  if (!piece.present) {
    for (SRow& line : panel->rows) StopLabelPulse(line.name, kEven);
    return;
  }
  SetItemNameLabel(panel->equippedName, piece.name, piece.quality, true);
  // Set after the name call, so this colour holds whatever that call does with the quality.
  if (panel->equippedName != nullptr) panel->equippedName->setColor(kEquippedColor);
  FillColumn(panel, 1, equipped);
  for (int row = 0; row < kRows; ++row) {
    CCLabelTTF* name = panel->rows[row].name;
    // The numbers decide, not the texts or bar fills: capacities of 30/90 and 30/120 count as
    // equal.
    if (selected[row].value > equipped[row].value) {
      PulseLabelWithColor(name, kBetter);
    } else if (selected[row].value < equipped[row].value) {
      PulseLabelWithColor(name, kWorse);
    } else {
      StopLabelPulse(name, kEven);
    }
  }
}

// The equipped record is read even when piece.present is false, so the caller must pass a valid
// one; its figures are then dropped.
void CArmoryShopComparison::ShowGun(const SGunAttribute& selected, const SGunAttribute& equipped,
                                    const SEquipped& piece) {
  SFigure mine[kRows];
  SFigure worn[kRows];
  GunFigures(selected, mine);
  GunFigures(equipped, worn);
  ShowPanel(&m_Gun, mine, worn, piece);
}

void CArmoryShopComparison::ShowArmor(const SArmorAttribute& selected, const SArmorAttribute& equipped,
                                      const SEquipped& piece) {
  SFigure mine[kRows];
  SFigure worn[kRows];
  ArmorFigures(selected, mine);
  ArmorFigures(equipped, worn);
  ShowPanel(&m_Armor, mine, worn, piece);
}
