#pragma once
// The record bed for the shop's requests: a player with money and level
// enough to buy, and a comparison of my record with the stored one for
// what the shop touches (balances, guns with their parts, armour, props,
// special texts, licences, support units, the deliver-now counter).
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <algorithm>

#include "RecordRequestBed.h"
#include "cocos2d/core/CCDictionary.h"
#include "net/requests/CPlayerRecordReader.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"

class ShopBed : public RecordRequestBed {
 protected:
  static constexpr int32_t kPistol = 100001;
  static constexpr int32_t kRifle = 100002;
  static constexpr int32_t kShotgun = 100003;
  static constexpr int32_t kSniper = 100004;
  static constexpr int32_t kVest = 100010;
  static constexpr int32_t kGrenades = 100020;
  static constexpr int32_t kMedkit = 100021;
  static constexpr int32_t kVipGrenades = 100022;
  static constexpr int32_t kKillText = 100023;
  static constexpr int32_t kWalkerLicence = 100030;
  static constexpr int32_t kBruteUnit = 100040;
  static constexpr int32_t kSupplyCrate = 100060;
  static constexpr int32_t kSight = 60001;
  static constexpr int32_t kMagazine = 60011;
  static constexpr int32_t kStarterGun = 1;

  // Level 4, 5000 coins, 300 credits, 40 pops.
  void GiveMeMeans() {
    EditStoredRecord([](json_object* record) {
      json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
      json_object_object_add(role, ApiNames::Record::kLevel, json_object_new_int(4));
      json_object_object_add(role, ApiNames::Record::kGold, json_object_new_int(5000));
      json_object_object_add(role, ApiNames::Record::kPoint, json_object_new_int(300));
      json_object_object_add(role, ApiNames::Record::kPop, json_object_new_int(40));
    });
  }

  // The newest of my guns of the merchandise: the one just bought beside
  // those a new player starts with.
  SWebSaveGunInfo* NewestGun(int32_t merchandise) {
    SWebSaveGunInfo* newest = nullptr;
    for (SWebSaveGunInfo& gun : Mine()->m_Guns) {
      if (gun.m_nMerchandiseId == merchandise && (newest == nullptr || gun.m_nUserItemId > newest->m_nUserItemId))
        newest = &gun;
    }
    return newest;
  }

  // The stored record read the way server entry reads it into mine.
  SWebSavePlayerData StoredAsMine() {
    SWebSavePlayerData stored;
    CWireReader::JsonPtr record = StoredRecord();
    cocos2d::CCDictionary* object = CGameHttpBase::ToCCDictionary(record.get());
    CPlayerRecordReader::Read(object, &stored);
    if (object != nullptr) object->release();
    return stored;
  }

  // My record holds what the stored one holds, for the shop's keys.
  void ExpectMineIsStored() {
    SWebSavePlayerData stored = StoredAsMine();
    const SWebSavePlayerData& mine = *Mine();
    EXPECT_EQ(mine.m_Role.GetCoins(), stored.m_Role.GetCoins());
    EXPECT_EQ(mine.m_Role.GetCredits(), stored.m_Role.GetCredits());
    EXPECT_EQ(mine.m_Role.GetPop(), stored.m_Role.GetPop());
    EXPECT_EQ(mine.m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys],
              stored.m_Role.m_anDaily[SWebSaveRoleInfo::kPropDeliverBuys]);
    auto samePiece = [](const SWebSaveEquipBaseInfo& a, const SWebSaveEquipBaseInfo& b) {
      EXPECT_EQ(a.m_nUserItemId, b.m_nUserItemId);
      EXPECT_EQ(a.m_nMerchandiseId, b.m_nMerchandiseId);
      EXPECT_EQ(a.m_nEffectiveTime, b.m_nEffectiveTime) << a.m_nMerchandiseId;
      EXPECT_EQ(a.m_nExpiryTime, b.m_nExpiryTime) << a.m_nMerchandiseId;
      EXPECT_EQ(a.m_nDurability, b.m_nDurability) << a.m_nMerchandiseId;
    };
    ASSERT_EQ(mine.m_Guns.size(), stored.m_Guns.size());
    for (size_t i = 0; i < mine.m_Guns.size(); ++i) {
      samePiece(mine.m_Guns[i], stored.m_Guns[i]);
      for (int slot = 0; slot < SWebSaveGunInfo::kSlotCount; ++slot) {
        const SGunPartSlot& a = mine.m_Guns[i].m_aSlots[slot];
        const SGunPartSlot& b = stored.m_Guns[i].m_aSlots[slot];
        EXPECT_EQ(a.m_nCurrentPart, b.m_nCurrentPart) << "slot " << slot;
        ASSERT_EQ(a.m_Parts.size(), b.m_Parts.size()) << "slot " << slot;
        for (const auto& part : a.m_Parts) {
          ASSERT_EQ(b.m_Parts.count(part.first), 1u) << part.first;
          EXPECT_EQ(part.second.m_nExpiryTime, b.m_Parts.at(part.first).m_nExpiryTime) << part.first;
        }
      }
    }
    ASSERT_EQ(mine.m_Armor.size(), stored.m_Armor.size());
    for (size_t i = 0; i < mine.m_Armor.size(); ++i) samePiece(mine.m_Armor[i], stored.m_Armor[i]);
    ASSERT_EQ(mine.m_Licences.size(), stored.m_Licences.size());
    for (size_t i = 0; i < mine.m_Licences.size(); ++i) {
      samePiece(mine.m_Licences[i], stored.m_Licences[i]);
      EXPECT_EQ(mine.m_Licences[i].m_nEffectiveNotice, stored.m_Licences[i].m_nEffectiveNotice);
    }
    ASSERT_EQ(mine.m_Props.size(), stored.m_Props.size());
    for (size_t i = 0; i < mine.m_Props.size(); ++i) {
      EXPECT_EQ(mine.m_Props[i].m_nUserItemId, stored.m_Props[i].m_nUserItemId);
      EXPECT_EQ(mine.m_Props[i].m_nMerchandiseId, stored.m_Props[i].m_nMerchandiseId);
      EXPECT_EQ(mine.m_Props[i].m_Count.Get(), stored.m_Props[i].m_Count.Get()) << mine.m_Props[i].m_nMerchandiseId;
      EXPECT_EQ(mine.m_Props[i].m_nEffectEndTime, stored.m_Props[i].m_nEffectEndTime) << mine.m_Props[i].m_nMerchandiseId;
    }
    ASSERT_EQ(mine.m_SpecialTexts.size(), stored.m_SpecialTexts.size());
    for (size_t i = 0; i < mine.m_SpecialTexts.size(); ++i) {
      EXPECT_EQ(mine.m_SpecialTexts[i].m_nMerchandiseId, stored.m_SpecialTexts[i].m_nMerchandiseId);
    }
    ASSERT_EQ(mine.m_Units.size(), stored.m_Units.size());
    for (size_t i = 0; i < mine.m_Units.size(); ++i) {
      EXPECT_EQ(mine.m_Units[i].m_nMerchandiseId, stored.m_Units[i].m_nMerchandiseId);
      EXPECT_EQ(mine.m_Units[i].GetAvailable(), stored.m_Units[i].GetAvailable());
      EXPECT_EQ(mine.m_Units[i].m_Building.Get(), stored.m_Units[i].m_Building.Get());
      EXPECT_EQ(mine.m_Units[i].m_nBuildStart, stored.m_Units[i].m_nBuildStart);
    }
  }

  // The cached entry of the merchandise (after a shop list of its class).
  SMSvrInfo Entry(int32_t merchClass, int32_t merchandiseId) {
    SMSvrInfo entry;
    EXPECT_TRUE(m_Requests.GetMerchInfo(&entry, merchClass, merchandiseId)) << merchandiseId;
    return entry;
  }

  // Asks for the price lists of the classes; the reply's code.
  int LoadShop(std::initializer_list<int32_t> classes) {
    CGameHttp_prop_shop_list* list = CGameHttp_prop_shop_list::GetSharedInstance();
    list->ClearClasses();
    for (int32_t merchClass : classes) list->AddClass(merchClass);
    return Send(list);
  }
};
