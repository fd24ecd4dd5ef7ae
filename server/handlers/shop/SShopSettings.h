#pragma once
// What "server.json" says of the shop ("shop"): the merchandise classes on
// sale, each with its discount and the delivery time of what it sells, the
// promotion a player may be offered, and the gift codes players exchange.
// Prices, levels and pay types themselves come from "Merchandise.txt".
#include <cstdint>
#include <string>
#include <vector>

struct SShopSettings {
  // The pay type of a free entry in the price list.
  static constexpr int32_t kPayFree = -1;

  struct SClass {
    int32_t merchClass = 0;
    // Per cent of the list price (100 none).
    int32_t discount = 100;
    // Seconds until a bought gun, armour piece or licence arrives; the
    // production time of a support unit.
    int32_t deliverSeconds = 0;
    // The "n" and "h" marks of the price list.
    int32_t isNew = 0;
    int32_t isHot = 0;
    // Merchandise of other types the class sells too, after its own type's
    // rows and in this order; those leave the class of their type.
    std::vector<int32_t> rids;
  };
  // The promoted merchandise, its price in per cent of the list price and
  // how many may be sold in all (0 none).
  struct SPromotion {
    int32_t resId = 0;
    int32_t discount = 100;
    int64_t stock = 0;
  };
  // One merchandise's own marks and discount, before its class's; -1 keeps the class's.
  // A pops price is paid beside the row's coins or credits; -1 none.
  struct SItem {
    int32_t resId = 0;
    int32_t discount = -1;
    int32_t pop = -1;
    int32_t isNew = -1;
    int32_t isHot = -1;
    // 1: everyone's for nothing (pay type -1), never sold; a kill text or
    // sound chosen without buying it.
    int32_t isFree = 0;
    // The "cos" mark of the price list (2: what it sells runs out in time);
    // -1 keeps 1.
    int32_t cos = -1;
  };
  // A gift code and what it is exchanged for: the merchandise (a group),
  // or with a gift type a currency or experience gift shown as that
  // merchandise. A use limit counts accounts; 0 is none.
  struct SGiftCode {
    std::string code;
    int32_t resId = 0;
    int32_t giftType = -1;
    int32_t giftCount = 0;
    int64_t useLimit = 0;
  };

  // The currencies a pack ("MerchandiseGroup.txt" group) grants beside its
  // members, for each unit bought.
  struct SPack {
    int32_t group = 0;
    int32_t gold = 0;
    int32_t pop = 0;
    int32_t exp = 0;
  };

  std::vector<SClass> classes;
  std::vector<SItem> items;
  SPromotion promotion;
  std::vector<SGiftCode> giftCodes;
  std::vector<SPack> packs;

  const SPack* FindPack(int32_t group) const {
    for (const SPack& entry : packs) {
      if (entry.group == group) return &entry;
    }
    return nullptr;
  }
  const SItem* FindItem(int32_t resId) const {
    for (const SItem& entry : items) {
      if (entry.resId == resId) return &entry;
    }
    return nullptr;
  }
  bool IsFree(int32_t resId) const {
    const SItem* item = FindItem(resId);
    return item != nullptr && item->isFree == 1;
  }
  // The class that lists the merchandise by its id, or null.
  const SClass* FindListingClass(int32_t resId) const {
    for (const SClass& entry : classes) {
      for (int32_t rid : entry.rids) {
        if (rid == resId) return &entry;
      }
    }
    return nullptr;
  }
  const SClass* FindClass(int32_t merchClass) const {
    for (const SClass& entry : classes) {
      if (entry.merchClass == merchClass) return &entry;
    }
    return nullptr;
  }
};
