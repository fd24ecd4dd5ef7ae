#pragma once
// One bag (loadout) of a player: the master and slave guns and the helmet,
// vest and shoes it holds, by user item id. Its key is the bag's slot
// number, the unit value of the bag's merchandise row.
#include <cstdint>

struct SWebSaveBagInfo {
  // merchandise id = id; the key from the row's unit value (0 for id 0,
  // unchanged when the row cannot be read).
  void SetMerchandise(int32_t merchandiseId);
  // One of the five slots holds the user item id.
  bool Contains(int32_t userItemId) const;

  int32_t m_nZero = 0;
  int32_t m_nBagId = 0;            // "bag_id"
  int32_t m_nMerchandiseId = -1;   // "res_id"
  int32_t m_nBagKey = 0;
  int32_t m_nMasterGun = 0;        // "master_gun_id"
  int32_t m_nSlaveGun = 0;         // "slave_gun_id"
  int32_t m_nHelmet = 0;           // "helmet_id"
  int32_t m_nVest = 0;             // "vest_id"
  int32_t m_nShoes = 0;            // "shoes_id"
};
