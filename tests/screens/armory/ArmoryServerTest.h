#pragma once
// The armory's widgets and screens with a guest logged in to zorvo-server
// in this process: my stored record edited to hold worn, upgraded, rented
// and whole guns and armour pieces, then entered again, and the pictures
// the armory draws written in colours a read-back tells apart.
#include <json-c/json.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "cocos2d/core/CCString.h"
#include "cocos2d/scene/CCDirector.h"
#include "net/requests/prop/CGameHttp_prop_shop_list.h"
#include "net/wire/ApiNames.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/support/Quietly.h"

namespace armory_test {

namespace Record = ApiNames::Record;

// Guns of the "worn rifle" row (repair base 200, maximum durability 100,
// not in the shop, so without a server price), of the "rifle" row (sold
// for 800 coins), a rented one and armour of the "worn vest" row.
constexpr int32_t kRifleRow = 100006;
constexpr int32_t kShopRifleRow = 100002;
// Sold by days: never repaired.
constexpr int32_t kRentedRifleRow = 100007;
constexpr int32_t kVestRow = 100011;
// Boots of move speed -10.
constexpr int32_t kHeavyBootsRow = 100015;
constexpr int32_t kGun = 501;
constexpr int32_t kSecondGun = 503;
constexpr int32_t kRentedGun = 502;

inline void SetJsonInt(json_object* object, const char* key, int64_t value) {
  json_object_object_add(object, key, json_object_new_int64(value));
}

inline json_object* NewItem(int64_t upid, int32_t row, int32_t durability) {
  json_object* item = json_object_new_object();
  SetJsonInt(item, Record::kUpid, upid);
  SetJsonInt(item, Record::kRid, row);
  SetJsonInt(item, Record::kDurability, durability);
  SetJsonInt(item, Record::kUpgradeLevel, 1);
  return item;
}

inline json_object* FindItem(json_object* record, const char* list, int64_t upid) {
  json_object* items = json_object_object_get(record, list);
  for (size_t i = 0; items != nullptr && i < json_object_array_length(items); ++i) {
    json_object* item = json_object_array_get_idx(items, i);
    if (json_object_get_int64(json_object_object_get(item, Record::kUpid)) == upid) return item;
  }
  return nullptr;
}

// A bag of my record: its server id, its merchandise (whose column 13 is
// the client's key of the bag) and its three armour slots (-1 empty).
struct SBagSeed {
  int64_t bagId;
  int32_t merchandiseId;
  int64_t helmet;
  int64_t vest;
  int64_t shoes;
};

// My record's armour list becomes the pieces, its bags the seeds, the
// current bag the one of that id.
inline void SeedArmour(json_object* record, const std::vector<json_object*>& pieces,
                       const std::vector<SBagSeed>& bags, int64_t currentBagId) {
  json_object* armour = json_object_new_array();
  for (json_object* piece : pieces) json_object_array_add(armour, piece);
  json_object_object_add(record, Record::kArmorList, armour);
  json_object* list = json_object_new_array();
  for (const SBagSeed& seed : bags) {
    json_object* bag = json_object_new_object();
    SetJsonInt(bag, Record::kBagId, seed.bagId);
    SetJsonInt(bag, Record::kResId, seed.merchandiseId);
    SetJsonInt(bag, Record::kMasterGunId, -1);
    SetJsonInt(bag, Record::kSlaveGunId, -1);
    SetJsonInt(bag, Record::kHelmetId, seed.helmet);
    SetJsonInt(bag, Record::kVestId, seed.vest);
    SetJsonInt(bag, Record::kShoesId, seed.shoes);
    json_object_array_add(list, bag);
  }
  json_object_object_add(record, Record::kBagList, list);
  SetJsonInt(record, Record::kCurrBagId, currentBagId);
}

class ArmoryServerTest : public shell_test::GuestServerTest {
 protected:
  static constexpr unsigned char kFillGood[3] = {60, 220, 90};
  static constexpr unsigned char kFillWorn[3] = {240, 50, 40};
  static constexpr unsigned char kBackGood[3] = {20, 70, 30};
  static constexpr unsigned char kBackWorn[3] = {90, 20, 20};

  void SetUp() override {
    GuestServerTest::SetUp();
    if (HasFatalFailure()) return;
    WriteSolid("GameUI_components_repairProgress_0.png", kFillGood);
    WriteSolid("GameUI_components_repairProgress_1.png", kFillWorn);
    WriteSolid("GameUI_components_repairProgressBG_0.png", kBackGood);
    WriteSolid("GameUI_components_repairProgressBG_1.png", kBackWorn);
    GameUI_normalScene::SetNetworkStatusSource(&ArmoryNetworkUp);
  }
  void TearDown() override {
    GameUI_normalScene::SetNetworkStatusSource(nullptr);
    GuestServerTest::TearDown();
  }

  // My record with the gun at the durability and upgrade counts, a second
  // whole gun, a rented gun and the vest, entered.
  void EnterWithGun(int32_t durability, int32_t damageUpgrades, int32_t rofUpgrades,
                    const std::function<void(json_object*)>& more = nullptr, int32_t row = kRifleRow) {
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetJsonInt(role, Record::kGold, 200000);
      SetJsonInt(role, Record::kPoint, 5000);
      json_object* guns = json_object_object_get(record, Record::kGunList);
      // Entered again: the guns of the last entry make way.
      for (size_t i = json_object_array_length(guns); i-- > 0;) {
        const int64_t upid = json_object_get_int64(json_object_object_get(json_object_array_get_idx(guns, i),
                                                                          Record::kUpid));
        if (upid == kGun || upid == kRentedGun || upid == kSecondGun) json_object_array_del_idx(guns, i, 1);
      }
      json_object* gun = NewItem(kGun, row, durability);
      SetJsonInt(gun, Record::kDamageUpgrades, damageUpgrades);
      SetJsonInt(gun, Record::kSpeedUpgrades, rofUpgrades);
      json_object_array_add(guns, gun);
      json_object* rented = NewItem(kRentedGun, kRentedRifleRow, 10);
      SetJsonInt(rented, Record::kExpiryTime, 1900000000);
      json_object_array_add(guns, rented);
      json_object_array_add(guns, NewItem(kSecondGun, kRifleRow, 100));
      if (more) more(record);
    });
  }

  // The stored bag's slot, by its bag id; INT64_MIN without the bag.
  int64_t StoredSlot(int64_t bagId, const char* slot) {
    const auto parsed = m_pStored->Parsed();
    json_object* bags = json_object_object_get(parsed.get(), Record::kBagList);
    for (size_t i = 0; bags != nullptr && i < json_object_array_length(bags); ++i) {
      json_object* bag = json_object_array_get_idx(bags, i);
      if (json_object_get_int64(json_object_object_get(bag, Record::kBagId)) == bagId) {
        return json_object_get_int64(json_object_object_get(bag, slot));
      }
    }
    return INT64_MIN;
  }

  // A battle runs from here to the end of the test.
  void EnterBattle() {
    Quietly([&] { m_pSystem->System().CreateGameState(); });
    ASSERT_TRUE(IsInBattle());
  }

  // A toast or box on the running scene shows the text.
  static bool HasToast(const std::string& text) {
    cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
    return running != nullptr && shell_test::ShowsText(running, text);
  }

  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }

  // A screen pushed by its registry name with three values, entered once
  // any price list it asked for is answered; null unless it runs on top.
  template <class Screen>
  Screen* PushByName(const char* name, int32_t first, int32_t second, int32_t third, float settle = 0.1f) {
    SScreenArgs args;
    args.values[0] = first;
    args.values[1] = second;
    args.values[2] = third;
    cocos2d::CCScene* scene = BuildScreen(name, args);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Run(0.1);
    PumpUntil([] { return !CGameHttp_prop_shop_list::GetSharedInstance()->IsPending(); });
    Run(settle);
    return RunningLayer<Screen>();
  }

  // The comparison's row names (`gun` or armour side): colour and whether
  // each pulses, as "green+", "red+", "white-"...
  template <class Comparison>
  static std::vector<std::string> RowLooks(Comparison& panels, bool gun) {
    std::vector<std::string> looks;
    for (int row = 0; row < Comparison::kRows; ++row) {
      cocos2d::CCLabelTTF* name = panels.GetRowName(gun, row);
      const cocos2d::ccColor3B c = name->getColor();
      const char* kind = c.r == 0 && c.g == 255 && c.b == 0   ? "green"
                         : c.r == 255 && c.g == 0 && c.b == 0 ? "red"
                         : c.r == 255 && c.g == 255 && c.b == 255 ? "white"
                                                                   : "other";
      looks.push_back(std::string(kind) + (name->numberOfRunningActions() > 0 ? "+" : "-"));
    }
    return looks;
  }

  // The server's clock and mine move on together.
  void Advance(int64_t seconds) {
    m_Server.Server().Clock().Advance(seconds * 1000);
    SetServerTime(GetServerTime() + seconds);
  }
  // A read-back pixel within a few steps of the colour.
  static bool Near(const SPixel& pixel, const unsigned char* rgb) {
    return std::abs(pixel.r - rgb[0]) <= 12 && std::abs(pixel.g - rgb[1]) <= 12 && std::abs(pixel.b - rgb[2]) <= 12;
  }
  // The option record as the option file keeps it; the live one is left alone.

  // The middle of a list cell's own layer; nothing when the cell is empty.
  SPixel PickerCellMiddle(GameUI_picker* picker, int index) {
    cocos2d::CCNode* cell = picker != nullptr ? picker->GetCellNode(index) : nullptr;
    if (cell == nullptr || cell->getChildrenCount() == 0) return SPixel{};
    const cocos2d::CCPoint at = MiddleOf(static_cast<cocos2d::CCNode*>(cell->getChildren()->objectAtIndex(0)));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }

  static int ArmoryNetworkUp() { return 1; }
};

}  // namespace armory_test
