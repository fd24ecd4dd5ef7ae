// The shop's settings and price list: what "server.json" may say of the
// shop, and the prices the server lists and charges from the game's table.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "net/wire/CWireReader.h"
#include "server/CServerConfig.h"
#include "server/handlers/shop/CShopPrices.h"
#include "server/rules/CGameRules.h"

namespace {

// Checks the shop in two stages: CServerConfig reading the "shop" part of the settings, and
// CShopPrices joining such settings with the game's tables into SMSvrInfo entries. Parsing tests
// use the content's own text or put another shop into it with WithShop. Price tests take the
// content through LoadContent, or build an SShopSettings in place where they need known class
// values. In CShopPrices, List gives what a class shows and Find what can be bought, so an entry
// may be listed and still not be found.
std::string ContentSettings() {
  std::ifstream file(std::string(ZORVO_SERVER_CONTENT) + "/" + CServerConfig::kFileName);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The content's settings with "shop" replaced.
std::string WithShop(const std::string& shop) {
  // Starting from the content's settings keeps everything outside "shop" valid, so a refusal comes
  // from the shop under test.
  CWireReader::JsonPtr root = CWireReader::Parse(ContentSettings());
  // Adding under an existing key replaces the old value, and the root takes ownership of the
  // parsed one, so it needs no release of its own.
  json_object_object_add(root.get(), "shop", json_tokener_parse(shop.c_str()));
  // The returned text belongs to the root object; the conversion to std::string copies it before
  // the root is freed.
  return json_object_to_json_string(root.get());
}

// The game's tables and server settings as the server loads them.
void LoadContent(CGameRules& rules, CServerConfig& config) {
  std::string error;
  // A failed ASSERT leaves only this helper, not the test. Callers therefore wrap the call in
  // ASSERT_NO_FATAL_FAILURE, without which they would go on with tables that did not load.
  ASSERT_TRUE(rules.Load(ZORVO_SERVER_CONTENT, error)) << error;
  ASSERT_TRUE(config.Parse(ContentSettings(), error)) << error;
}

TEST(ShopSettingsTest, TheContentsShopReads) {
  CServerConfig config;
  std::string error;
  ASSERT_TRUE(config.Parse(ContentSettings(), error)) << error;
  // Stops the test before the pointer is followed in the next line.
  ASSERT_NE(config.shop.FindClass(1), nullptr);
  EXPECT_EQ(config.shop.FindClass(1)->deliverSeconds, 3600);
  EXPECT_EQ(config.shop.FindClass(5)->discount, 90);
  EXPECT_EQ(config.shop.FindClass(6), nullptr);
  EXPECT_EQ(config.shop.promotion.discount, 70);
  // The size is asserted first because the lines below index up to the fourth code.
  ASSERT_EQ(config.shop.giftCodes.size(), 4u);
  EXPECT_EQ(config.shop.giftCodes[2].giftType, 0);
  EXPECT_EQ(config.shop.giftCodes[2].giftCount, 300);
  EXPECT_EQ(config.shop.giftCodes[3].useLimit, 100);
}

// The rows also fix rules between fields: a class or item needs an id that no other one has, a
// merchandise may be listed by one class only, and a gift code gives its type and count together
// or neither. A discount of 0 is out of range just as 101 is.
TEST(ShopSettingsTest, BadShopSettingsAreRefusedWithTheirName) {
  const struct {
    const char* shop;
    const char* named;
  } rows[] = {
      {"[]", "\"shop\" must be an object"},
      {"{\"classes\": [{\"cls\": 13}]}", "\"cls\""},
      {"{\"classes\": [{\"cls\": 1, \"dis\": 0}]}", "\"dis\""},
      {"{\"classes\": [{\"cls\": 1, \"dis\": 101}]}", "\"dis\""},
      {"{\"classes\": [{\"cls\": 1}, {\"cls\": 1}]}", "its own \"cls\""},
      {"{\"classes\": [{\"dis\": 50}]}", "its own \"cls\""},
      {"{\"classes\": [{\"cls\": 1, \"de_t\": -1}]}", "\"de_t\""},
      {"{\"promotion\": {\"discount\": 0}}", "\"discount\""},
      {"{\"promotion\": {\"stock\": \"many\"}}", "\"stock\""},
      {"{\"gift_codes\": [{\"code_num\": \"\", \"res_id\": 100060}]}", "\"code_num\""},
      {"{\"gift_codes\": [{\"code_num\": \"A\"}]}", "\"res_id\""},
      {"{\"gift_codes\": [{\"code_num\": \"A\", \"res_id\": 7, \"gift_type\": 2, \"gift_cnt\": 1}]}", "\"gift_type\""},
      {"{\"gift_codes\": [{\"code_num\": \"A\", \"res_id\": 7, \"gift_type\": 0}]}", "\"gift_cnt\""},
      {"{\"gift_codes\": [{\"code_num\": \"A\", \"res_id\": 7, \"gift_cnt\": 5}]}", "\"gift_type\""},
      {"{\"gift_codes\": [{\"code_num\": \"A\", \"res_id\": 7, \"limit\": -1}]}", "\"limit\""},
      {"{\"classes\": [{\"cls\": 12, \"rids\": 7}]}", "\"rids\" must be a list"},
      {"{\"classes\": [{\"cls\": 12, \"rids\": [0]}]}", "\"rids\""},
      {"{\"classes\": [{\"cls\": 12, \"rids\": [\"7\"]}]}", "\"rids\""},
      {"{\"classes\": [{\"cls\": 12, \"rids\": [7, 7]}]}", "each listed once"},
      {"{\"classes\": [{\"cls\": 4, \"rids\": [7]}, {\"cls\": 12, \"rids\": [7]}]}", "each listed once"},
      {"{\"items\": {}}", "\"items\" must be a list"},
      {"{\"items\": [{\"dis\": 50}]}", "its own \"rid\""},
      {"{\"items\": [{\"rid\": 7}, {\"rid\": 7}]}", "its own \"rid\""},
      {"{\"items\": [{\"rid\": 7, \"dis\": 0}]}", "\"dis\""},
      {"{\"items\": [{\"rid\": 7, \"h\": 2}]}", "\"h\""},
      {"{\"items\": [{\"rid\": 7, \"free\": 2}]}", "\"free\""},
      {"{\"items\": [{\"rid\": 7, \"cos\": 3}]}", "\"cos\""},
  };
  for (const auto& row : rows) {
    CServerConfig config;
    std::string error;
    EXPECT_FALSE(config.Parse(WithShop(row.shop), error)) << row.shop;
    // The message must name the field, since a refusal for some other reason would otherwise pass
    // as the right one.
    EXPECT_NE(error.find(row.named), std::string::npos) << row.shop << ": " << error;
  }
}

TEST(ShopSettingsTest, PricesComeFromTheTableAtTheClasssDiscount) {
  CGameRules rules;
  std::string error;
  ASSERT_TRUE(rules.Load(ZORVO_SERVER_CONTENT, error)) << error;
  SShopSettings settings;
  // Class 1 gets discount 50, delivery time 60 and the hot mark; class 5 gets discount 80 and no
  // marks. The numbers differ from the content's, so the entries below can only have them from
  // here.
  settings.classes = {{1, 50, 60, 0, 1, {}}, {5, 80, 0, 0, 0, {}}};
  CShopPrices prices(settings, rules.Tables());
  SMSvrInfo entry;
  ASSERT_TRUE(prices.Find(100002, &entry));
  // The entry keeps the table's price, and GetGoldPrice applies the discount to it: 800 at 50
  // gives 400.
  EXPECT_EQ(entry.m_nGoldPrice, 800);
  EXPECT_EQ(entry.GetGoldPrice(), 400);
  EXPECT_EQ(entry.m_nDeliverTime, 60);
  EXPECT_TRUE(entry.m_bHot);
  ASSERT_TRUE(prices.Find(100004, &entry));
  EXPECT_EQ(entry.m_nPayType, SMSvrInfo::kPayCredits);
  EXPECT_EQ(entry.m_nPointPrice, 30);
  EXPECT_EQ(entry.m_nLevel, 5);
  // Find is false both for rows the table has but the shop does not sell and, two lines down, for
  // an id that is not found at all.
  EXPECT_FALSE(prices.Find(100005, &entry)) << "a hidden row is not sold";
  EXPECT_FALSE(prices.Find(100010, &entry)) << "armour is not on sale here";
  EXPECT_FALSE(prices.Find(999999, &entry));
  // Pistol, rifle, shotgun, sniper, the rented carbine, the VIP rifle and
  // the armory's eight offers of every button type and the armory shop's four
  // primary and two secondary guns.
  EXPECT_EQ(prices.List(1).size(), 20u);
  // Class 3 is not among the settings above, and its list is empty.
  EXPECT_TRUE(prices.List(3).empty());
}

// A merchandise's "cos" mark goes into its price-list entry; others keep 1.
TEST(ShopSettingsTest, AMerchandisesCosMarkIsListed) {
  CGameRules rules;
  CServerConfig config;
  ASSERT_NO_FATAL_FAILURE(LoadContent(rules, config));
  CShopPrices prices(config.shop, rules.Tables());
  SMSvrInfo entry;
  ASSERT_TRUE(prices.Find(100800, &entry));
  EXPECT_EQ(entry.m_nCos, 2);
  EXPECT_EQ(entry.GetGoldPrice(), 75);
  ASSERT_TRUE(prices.Find(100801, &entry));
  // The entry still held 2 from the first call, so this also shows that Find writes the mark even
  // when the merchandise has none of its own.
  EXPECT_EQ(entry.m_nCos, 1);
  EXPECT_EQ(entry.GetPointPrice(), 1);
}

// A merchandise's own setting wins where it has one, and its class's setting fills in where it has
// none.
TEST(ShopSettingsTest, AMerchandisesOwnMarksAndDiscountGoBeforeItsClasss) {
  CGameRules rules;
  CServerConfig config;
  ASSERT_NO_FATAL_FAILURE(LoadContent(rules, config));
  CShopPrices prices(config.shop, rules.Tables());
  // {rid, units, dis, new, hot}: the medkit takes its class's settings.
  const struct {
    int32_t rid;
    int32_t units;
    int32_t discount;
    bool isNew;
    bool isHot;
  } rows[] = {{100021, 1, 90, false, true}, {21001, 2, 100, false, false}, {21002, 3, 90, true, false},
              {21003, 1, 100, false, true}, {21005, 5, 80, true, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.rid);
    SMSvrInfo entry;
    ASSERT_TRUE(prices.Find(row.rid, &entry));
    EXPECT_EQ(entry.m_nUnits, row.units);
    EXPECT_EQ(entry.m_nDiscount, row.discount);
    EXPECT_EQ(entry.m_bNew, row.isNew);
    EXPECT_EQ(entry.m_bHot, row.isHot);
  }
}

// A class can list merchandise of other types through its rids. Such merchandise moves to that
// class altogether: it takes the class's number and discount and leaves the list of the class of
// its own type.
TEST(ShopSettingsTest, AClassSellsTheMerchandiseItListsOfOtherTypesTheirOwnClassesNot) {
  CGameRules rules;
  std::string error;
  ASSERT_TRUE(rules.Load(ZORVO_SERVER_CONTENT, error)) << error;
  SShopSettings settings;
  // Class 12 has discount 90 and the other two 100, so the discount of an entry tells which class
  // it was priced by.
  settings.classes = {{4, 100, 0, 0, 0, {}}, {7, 100, 0, 0, 0, {}}, {12, 90, 0, 0, 0, {}}};
  // A boost pack and a victory text pack, and a withdrawn pack listed though not sold.
  settings.classes[2].rids = {100521, 100522, 100526};
  CShopPrices prices(settings, rules.Tables());
  // Collects the ids in list order and checks on the way that each entry carries the class that
  // was asked for, also when its type belongs to another class.
  auto ids = [&prices](int32_t merchClass) {
    std::vector<int32_t> listed;
    for (const SMSvrInfo& entry : prices.List(merchClass)) {
      EXPECT_EQ(entry.m_nClass, merchClass);
      listed.push_back(entry.m_nMerchandiseId);
    }
    return listed;
  };
  // After the class's own type: the unlock offer and the recruit pack.
  EXPECT_EQ(ids(12), (std::vector<int32_t>{100903, 100103, 100521, 100522, 100526}));
  for (int32_t merchClass : {4, 7}) {
    // Left in these lists too, a pack would be offered twice, at 100 here and at 90 in class 12.
    for (int32_t id : ids(merchClass)) EXPECT_TRUE(id != 100521 && id != 100522) << merchClass;
  }
  SMSvrInfo entry;
  ASSERT_TRUE(prices.Find(100522, &entry));
  EXPECT_EQ(entry.m_nClass, 12);
  // The 90 is class 12's; pricing by the pack's own type would give 100.
  EXPECT_EQ(entry.m_nDiscount, 90);
  EXPECT_FALSE(prices.Find(100526, &entry)) << "a withdrawn pack is not sold";
}

// Being listed lets a free signature be shown, while Find refusing it keeps it from being bought
// for nothing.
TEST(ShopSettingsTest, AFreeKillSignatureIsListedAtPayTypeMinusOneAndNeverSold) {
  CGameRules rules;
  CServerConfig config;
  ASSERT_NO_FATAL_FAILURE(LoadContent(rules, config));
  CShopPrices prices(config.shop, rules.Tables());
  // {class, free rid, priced rid}.
  const struct {
    int32_t merchClass;
    int32_t freeRid;
    int32_t pricedRid;
  } rows[] = {{7, 100550, 100551}, {8, 100555, 100556}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.merchClass);
    // The checks in the loop run only when the entry is met, so without the count a missing one
    // would pass unnoticed. It also catches an entry listed twice.
    int free = 0;
    for (const SMSvrInfo& entry : prices.List(row.merchClass)) {
      if (entry.m_nMerchandiseId != row.freeRid) continue;
      ++free;
      EXPECT_EQ(entry.m_nPayType, SShopSettings::kPayFree);
      // The sum covers the three currencies in one check.
      EXPECT_EQ(entry.m_nGoldPrice + entry.m_nPointPrice + entry.m_nPopPrice, 0);
    }
    EXPECT_EQ(free, 1);
    SMSvrInfo entry;
    EXPECT_FALSE(prices.Find(row.freeRid, &entry));
    EXPECT_TRUE(prices.Find(row.pricedRid, &entry));
    // IsFree answers from the settings alone, by the merchandise's id, and must agree with what
    // the price list shows.
    EXPECT_TRUE(config.shop.IsFree(row.freeRid));
    EXPECT_FALSE(config.shop.IsFree(row.pricedRid));
  }
}

}  // namespace
