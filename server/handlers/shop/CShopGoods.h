#pragma once
// Puts merchandise into a stored player record the way the client's record
// takes it from the reply's gift record: guns, armour and licences as new
// pieces with the record's next user item id (arriving after the class's
// delivery time), parts onto their gun, props, special texts and sounds,
// support units into production, and a group as its members. Each gift
// record it writes says what was given.
#include <cstdint>

#include "GameSystem/src/tables/goods/SMerchandiseDesc.h"
#include "server/handlers/shop/SShopSettings.h"

class CTableMng;
class CWireWriter;
struct json_object;

class CShopGoods {
 public:
  // Merchandise types (column 4).
  enum EType {
    kBag = 0, kGun = 1, kGunPart = 2, kArmor = 3, kTimedProp = 4, kCountedProp = 5,
    kSpecialText = 7, kSpecialSound = 8, kLicence = 9, kSupportUnit = 10, kGroup = 12,
  };
  static constexpr int64_t kDaySeconds = 86400;

  CShopGoods(const CTableMng& tables, json_object* record, int64_t now) : m_Tables(tables), m_pRecord(record), m_nNow(now) {}

  // Types of which a player holds one at most, and types bought one piece
  // at a time.
  static bool IsUnique(int32_t type);
  static bool IsSinglePiece(int32_t type);
  // The record holds the merchandise already (a bag: also by its key).
  bool Owns(const SMerchandiseDesc& row) const;
  // A bag of the record is the bag of that key (column 13 of its row).
  bool HoldsBagKey(int32_t key) const;
  // The gun entry of the user item id, or null.
  json_object* FindGun(int64_t userItemId) const;
  // Units of the support type being built (all levels).
  int64_t UnitsBuilding(int32_t unitType) const;
  // The support type of a unit or licence merchandise; -1 none.
  int32_t UnitType(int32_t merchandiseId) const;

  // Gives count units of the row: gunUserItemId names the gun a part is
  // for, deliverSeconds the delay of a piece or licence. Writes the gift
  // record into `gift`; false (nothing given) for a kind the shop cannot
  // hand out. A group gives its members one level deep.
  bool Give(const SMerchandiseDesc& row, int32_t count, int64_t gunUserItemId, int32_t deliverSeconds,
            CWireWriter& gift);
  // The currencies packs grant beside their members (not owned; null none).
  void SetPacks(const std::vector<SShopSettings::SPack>* packs) { m_pPacks = packs; }
  // The support-unit entry the last Give of a unit changed, or null.
  json_object* LastUnit() const { return m_pLastUnit; }

 private:
  bool GiveOne(const SMerchandiseDesc& row, int32_t count, int64_t gunUserItemId, int32_t deliverSeconds,
               CWireWriter& gift, int depth);
  json_object* List(const char* name) const;
  json_object* FindByRid(const char* listName, int32_t merchandiseId) const;
  int64_t NextUserItemId() const;
  int64_t NextBagId() const;
  json_object* NewPiece(const SMerchandiseDesc& row, int64_t userItemId, int32_t deliverSeconds) const;
  void GiveUnits(const SMerchandiseDesc& row, int64_t units);
  // The pack's currencies added to the role, each as a member gift record.
  void GivePackCurrencies(int32_t group, int32_t count, CWireWriter& contents);

  const CTableMng& m_Tables;
  json_object* m_pRecord;
  int64_t m_nNow;
  const std::vector<SShopSettings::SPack>* m_pPacks = nullptr;
  json_object* m_pLastUnit = nullptr;
};
