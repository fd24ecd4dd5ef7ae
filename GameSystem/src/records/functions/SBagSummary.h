#pragma once
// What the armory and the lobbies show of one bag (GLI_GetBagInfo): which
// bag it is, the merchandise that is the bag, its five pieces, their figures
// and the bag's combat power. Slots in the order master gun, slave gun,
// helmet, vest, shoes.
#include <cstdint>

struct SBagSummary {
  static constexpr int kSlots = 5;
  static constexpr int kArmorSlots = 3;
  // m_nState values.
  static constexpr int32_t kNotFound = 0;
  static constexpr int32_t kCurrentBag = 1;
  static constexpr int32_t kOtherBag = 2;

  // Every field back to its reset value.
  void Reset() { *this = SBagSummary(); }

  int32_t m_nState = kNotFound;
  int32_t m_anMerchandiseId[kSlots] = {-1, -1, -1, -1, -1};
  int32_t m_anUserItemId[kSlots] = {-1, -1, -1, -1, -1};
  // The first two figures of each gun's rating: its two damage values.
  int32_t m_anMasterGunValue[2] = {0, 0};
  int32_t m_anSlaveGunValue[2] = {0, 0};
  // Helmet, vest, shoes.
  int32_t m_anArmorDefence[kArmorSlots] = {0, 0, 0};
  // 0 to 9999.
  int32_t m_nCombatPower = 0;
  // "Armor.txt" column 6 of helmet, vest, shoes.
  int32_t m_anArmorTableValue[kArmorSlots] = {0, 0, 0};
  // The bag's merchandise row; for a bag I do not own, the row that sells
  // it ("Merchandise.txt" type 0, column 13 the bag's key). -1 none.
  int32_t m_nBagMerchandiseId = -1;

  // The attributes the armory bar shows, each a base (0 as filled here) and
  // the figure of the pieces: head, body and leg defence, the move-speed
  // figure (the combat power, made of the speed factors), head, body and
  // leg armour.
  enum EShownAttribute {
    kHeadDefence, kBodyDefence, kLegDefence, kMoveSpeed, kHeadArmour, kBodyArmour, kLegArmour, kShownAttributes
  };
  int32_t m_anShownBase[kShownAttributes] = {0, 0, 0, 0, 0, 0, 0};
  // Base plus figure; 0 out of range.
  int32_t GetShownAttribute(int attribute) const {
    if (attribute < 0 || attribute >= kShownAttributes) return 0;
    int32_t figure = m_nCombatPower;
    if (attribute < kMoveSpeed) figure = m_anArmorDefence[attribute];
    if (attribute > kMoveSpeed) figure = m_anArmorTableValue[attribute - kHeadArmour];
    return m_anShownBase[attribute] + figure;
  }
};
