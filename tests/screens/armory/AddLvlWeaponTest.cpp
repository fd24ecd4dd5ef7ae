// The gun level-up against zorvo-server in this process, through the real
// director with taps and keys, the dialog's draws injected: the material
// cells and the real weapon picker, the preview's figures from the level-up
// functions (pure, then on the screen), the checks before sending, the body
// sent, a level-up the server checks and draws with my record following its
// reply, the result toasts one per second, and a refund the server computes
// otherwise shown in a box with both records untouched.
#include <json-c/json.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/functions/PlayerRecordPrices.h"
#include "GameSystem/src/records/save/SWebSaveGunInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "screens/armory/CGameUI_WeaponAddLvl_Resource.h"
#include "screens/armory/GameUI_Scene_AddLvl_Weapon.h"
#include "screens/armory/GameUI_Scene_Select_Weapon.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/stores/GameUI_Scene_Store_Weapon.h"
#include "server/rules/CServerRandom.h"
#include "tests/screens/armory/AddLvlTestBase.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace addlvl_weapon_test {

namespace Record = ApiNames::Record;
using armory_test::NewItem;
using armory_test::SetJsonInt;
using Dialog = GameUI_Scene_AddLvl_Weapon;
using Picker = GameUI_Scene_Select_Weapon;
using shell_test::Shown;

// A carbine whose row brings no skills.
constexpr int32_t kPlainRow = 100310;
// A carbine that takes the timed sight: 100 credits for 7 days.
constexpr int32_t kCarbineRow = 100950;
constexpr int32_t kTimedSight = 100951;
// My guns.
constexpr int32_t kObject = 901;    // carbine, level 3, ten damage upgrades, skill 3 (10)
// This gun and the next tie on skill 5 with a first value of 7. Their second values, 1 and 2, show
// which offer was kept.
constexpr int32_t kLowGun = 902;    // carbine, level 1, five damage upgrades, skills 3 (12), 5 (7, 1)
// The only gun here with a part to refund. It has no damage upgrades, so it adds nothing to the
// damage chance.
constexpr int32_t kHighGun = 903;   // timed-sight carbine, level 4, the sight with 36 h left, skills 3 (8), 5 (7, 2), 8 (2)
constexpr int32_t kFullGun = 904;   // carbine, level 2, skills 1 to 4 (4) and 5 (30)
constexpr int32_t kMaxedGun = 905;  // carbine at the player's level
// Used as a material to show what a slot does when its gun can no longer be found.
constexpr int32_t kGoneGun = 999;   // in no record
constexpr int kPlayerLevel = 8;
const unsigned char kAddLvlWeaponFrame[3] = {200, 120, 30};

// The real picker, with what it was opened with kept.
struct SAddLvlWeaponPick {
  int32_t* slot = nullptr;
  std::vector<int32_t> ids;
  int32_t first = 0;
};
std::vector<SAddLvlWeaponPick> g_AddLvlWeaponPicks;
// Notes the arguments and then passes them on unchanged to the real picker, so a test can check
// what was handed over and still make a choice on the screen, which is written into the dialog's
// own slot.
cocos2d::CCScene* AddLvlWeaponPicker(const SScreenArgs& args) {
  g_AddLvlWeaponPicks.push_back({args.slot, args.ids, args.values[0]});
  return Picker::scene(args.values[0], args.slot, args.ids);
}

// Makes one gun for the record, with its skills given as type, first and second value. The skill
// key is written even for an empty list, so such a gun surely has no skills of its own.
json_object* AddLvlWeaponGun(int64_t upid, int32_t row, int32_t level, int32_t damageUpgrades,
                             const std::vector<std::tuple<int, int, int>>& skills) {
  json_object* gun = NewItem(upid, row, 100);
  SetJsonInt(gun, Record::kUpgradeLevel, level);
  SetJsonInt(gun, Record::kDamageUpgrades, damageUpgrades);
  json_object* list = json_object_new_array();
  for (const auto& [type, value1, value2] : skills) {
    json_object* skill = json_object_new_object();
    SetJsonInt(skill, Record::kSkillType, type);
    SetJsonInt(skill, Record::kSkillValue1, value1);
    SetJsonInt(skill, Record::kSkillValue2, value2);
    json_object_array_add(list, skill);
  }
  // The gun takes over the list, and whoever adds the gun to the record takes over the gun, so
  // neither is released here.
  json_object_object_add(gun, Record::kSkillList, list);
  return gun;
}

// The fixture mirrors the armour one for guns. It also stops both clocks, since a part's refund
// depends on the hours it has left, and strips the bags so that no gun is worn.
class AddLvlWeaponTest : public addlvl_test::AddLvlTestBase<Dialog> {
 protected:
  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    g_AddLvlWeaponPicks.clear();
    SetUpDialog(kScreenSelectWeapon, &AddLvlWeaponPicker, kAddLvlWeaponFrame,
                {
                    {"GAME_UI_ADDLVL_RESULT_DAMAGE_UPGRADE", "Damage x%d"},
                    {"GAME_UI_ADDLVL_RESULT_MODIFY_BACK_CREDITS", "Back %d credits"},
                    {"GAME_ITEM_EFFECT_3", "Hit +%d"},
                    {"GAME_ITEM_EFFECT_5", "Reload +%d"},
                    // A damaged text is shown as written, never used as a format.
                    {"GAME_ITEM_EFFECT_8", "%s%n"},
                    {"GAME_UI_ADDLVL_WEAPON_LVL", "Lv %d"},
                });
    // As the content draws it: nothing to see over the frame.
    picture_fixture::WritePicture(m_folder / "GameUI_components_RankList_transparent.png", "size 8 8\nfill 0 0 0 0\n");
    // Both clocks stand still: the sight's hours left stay whole.
    const int64_t now = m_Server.Server().Clock().NowSeconds();
    // The clock is set in milliseconds but read in seconds, hence the factor. The client is given
    // the same second, so both sides count the same hours left. This must come before Seed, which
    // dates the sight from the server time.
    m_Server.Server().Clock().Set(now * 1000);
    SetServerTime(now);
    Seed();
  }
  void TearDown() override {
    g_AddLvlWeaponPicks.clear();
    AddLvlTestBase::TearDown();
  }

  // My record: the guns above, my bags wearing none of them; entered.
  void Seed() {
    // The same stopped second the server has, so the expiry written below is exact on both sides.
    const int64_t now = GetServerTime();
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetJsonInt(role, Record::kLevel, kPlayerLevel);
      SetJsonInt(role, Record::kGold, 200000);
      SetJsonInt(role, Record::kPoint, 5000);
      json_object* guns = json_object_object_get(record, Record::kGunList);
      // Ten damage upgrades are the base against which the materials' upgrades are weighed: five
      // on a material are half of it, which at 20 for a full share makes a chance of 10.
      json_object_array_add(guns, AddLvlWeaponGun(kObject, kPlainRow, 3, 10, {{3, 10, 0}}));
      json_object_array_add(guns, AddLvlWeaponGun(kLowGun, kPlainRow, 1, 5, {{3, 12, 0}, {5, 7, 1}}));
      json_object* high = AddLvlWeaponGun(kHighGun, kCarbineRow, 4, 0, {{3, 8, 0}, {5, 7, 2}, {8, 2, 0}});
      json_object* parts = json_object_new_array();
      json_object* sight = json_object_new_object();
      SetJsonInt(sight, Record::kRid, kTimedSight);
      // 36 and a half hours ahead. The extra 1800 seconds keep the count of whole hours at 36,
      // well away from the point where it would drop to 35.
      SetJsonInt(sight, Record::kExpiryTime, now + 36 * 3600 + 1800);
      SetJsonInt(sight, Record::kEquip, 1);
      json_object_array_add(parts, sight);
      json_object_object_add(high, Record::kGunPartList, parts);
      json_object_array_add(guns, high);
      // Five skills, so no new type can join. Against the materials, 3 (4) loses to 12 while 5
      // (30) stays above 7.
      json_object_array_add(guns,
                            AddLvlWeaponGun(kFullGun, kPlainRow, 2, 0, {{1, 4, 0}, {2, 4, 0}, {3, 4, 0}, {4, 4, 0}, {5, 30, 0}}));
      json_object_array_add(guns, AddLvlWeaponGun(kMaxedGun, kPlainRow, kPlayerLevel, 0, {}));
      json_object* bags = json_object_object_get(record, Record::kBagList);
      // Takes the guns out of the bags, because a dialog opened without an object would otherwise
      // find a worn gun to use. The null test comes first, so a record without bags skips the
      // loop.
      for (size_t i = 0; bags != nullptr && i < json_object_array_length(bags); ++i) {
        SetJsonInt(json_object_array_get_idx(bags, i), Record::kMasterGunId, -1);
        SetJsonInt(json_object_array_get_idx(bags, i), Record::kSlaveGunId, -1);
      }
    });
  }
  Dialog* Open(int32_t object, int fromStore = 0) { return AddLvlTestBase::Open(kScreenAddLvlWeapon, object, fromStore); }
  // What a refused level-up must leave alone in my record.
  static std::string MineSnapshot() {
    // As for the armour, but with the credits as well, because a gun level-up can pay a refund.
    // Skills are only counted here.
    std::ostringstream out;
    const SWebSavePlayerData* mine = Mine();
    out << mine->m_Role.GetCoins() << ' ' << mine->m_Role.GetCredits() << ' ' << mine->m_Role.GetExp() << ' '
        << mine->m_Role.GetLevel() << '\n';
    for (const SWebSaveGunInfo& gun : mine->m_Guns) {
      out << gun.m_nUserItemId << ' ' << gun.GetLevel() << ' ' << gun.m_nDamageUpgrades << ' '
          << gun.m_DamagePVE.Get() << ' ' << gun.GetSkillCount() << '\n';
    }
    return out.str();
  }
  // Reads one number of a stored gun, with INT64_MIN both for a gun that is gone and for a key
  // that is not there.
  int64_t StoredGun(int64_t upid, const char* key) {
    const auto parsed = m_pStored->Parsed();
    json_object* gun = armory_test::FindItem(parsed.get(), Record::kGunList, upid);
    json_object* value = gun != nullptr ? json_object_object_get(gun, key) : nullptr;
    return value != nullptr ? json_object_get_int64(value) : INT64_MIN;
  }
  // Flattens the map to plain tuples that can be compared and written in a table. The map is
  // sorted by type, so the expected lists have to run in rising type order.
  static std::vector<std::tuple<int, int, int>> Skills(const std::map<int32_t, SInheritableSkill>& map) {
    std::vector<std::tuple<int, int, int>> skills;
    for (const auto& [type, skill] : map) skills.emplace_back(type, skill.m_nValue, skill.m_nValue2);
    return skills;
  }
};

// Calls the functions without a dialog, so a wrong figure here points at the formulas, and one
// that is wrong only in the next test points at the screen.
TEST_F(AddLvlWeaponTest, TheLevelUpFunctionsGiveTheFiguresOfTheFormulas) {
  // Object level 3 with ten damage upgrades; materials of levels 1 and 4
  // with five and none: 5 × 20 ÷ 10 per cent, 100 + 900 experience,
  // ⌊(15·27 + 30·9 + 100) ÷ 100⌋ × 2 × 100 coins; the sight's 36 hours of
  // 7 days at 100 credits and K 0.5 give 10 credits.
  int32_t damage = -1;
  // The results start at -1, so a function that wrote nothing could not pass for one that wrote 0.
  int32_t rof = -1;
  GLI_GetGunAddLevelGains(kObject, {kLowGun, kHighGun}, &damage, &rof);
  EXPECT_EQ(damage, 10);
  EXPECT_EQ(rof, 0);
  EXPECT_EQ(GLI_GetAddLevelExp({1, 4}), 1000);
  // The price takes the number of materials and not their ids, which is why a slot whose gun is
  // gone still costs.
  EXPECT_EQ(GLI_GetAddLevelPrice(kObject, 2), 1400);
  int32_t coins = -1;
  int32_t credits = -1;
  // 36 of 168 hours at 100 credits and a factor of 0.5 are about 10.7, rounded down to 10.
  EXPECT_TRUE(GLI_GetPartsRefund({kLowGun, kHighGun}, &coins, &credits));
  EXPECT_EQ(coins, 0);
  EXPECT_EQ(credits, 10);

  // In the first row the low gun's 3 (12) beats the object's 10 and the high gun's 8, its 5 (7, 1)
  // comes before the equal 5 (7, 2), and only the high gun brings 8. In the five-skill row 5 (7)
  // loses to 30, and 8 is left out as a new type.
  const struct {
    const char* what;
    int32_t object;
    std::vector<int32_t> materials;
    std::vector<std::tuple<int, int, int>> skills;
  } merges[] = {
      {"the best of each type; a tie keeps the first; weaker than the object's is passed over",
       kObject,
       {kLowGun, kHighGun},
       {{3, 12, 0}, {5, 7, 1}, {8, 2, 0}}},
      {"the other order keeps the other tie", kObject, {kHighGun, kLowGun}, {{3, 12, 0}, {5, 7, 2}, {8, 2, 0}}},
      {"five skills: only its own types, and only the stronger", kFullGun, {kLowGun, kHighGun}, {{3, 12, 0}}},
      {"a vanished material gives nothing", kObject, {kGoneGun}, {}},
  };
  for (const auto& merge : merges) {
    // A new map for each row, so nothing merged for one order of materials can be mistaken for the
    // result of the other.
    std::map<int32_t, SInheritableSkill> map;
    GLI_GetInheritableSkills(merge.object, merge.materials, &map);
    EXPECT_EQ(Skills(map), merge.skills) << merge.what;
  }
}

// Goes through four fillings of the slots: none, two guns with a gap between them, one real gun
// beside a vanished one, and a vanished one alone.
TEST_F(AddLvlWeaponTest, ThePreviewShowsTheFiguresAndAVanishedGunCountsOnlyForGainsCostAndTheSet) {
  Dialog* dialog = Open(kObject);
  ASSERT_NE(dialog, nullptr);
  // No material: no gains, no chance, no experience, cost 0, no refund.
  ASSERT_TRUE(Shown(dialog->GetObjectLayer()));
  for (int row = 0; row < Dialog::kAttributeCount; ++row) {
    EXPECT_EQ(Text(dialog->GetGainLabel(row)), "0") << row;
    EXPECT_TRUE(cocos2d::ccc3BEqual(dialog->GetGainLabel(row)->getColor(), cocos2d::ccc3(0, 255, 0)));
  }
  EXPECT_EQ(Text(dialog->GetDamageChanceLabel()), "Chance 0");
  EXPECT_EQ(Text(dialog->GetExperienceLabel()), "0");
  EXPECT_EQ(Text(dialog->GetCostLabel()), "0");
  // With no parts to pay back, the heading and the credits are hidden and not shown as 0.
  EXPECT_FALSE(Shown(dialog->GetRefundHeading()));
  EXPECT_FALSE(Shown(dialog->GetRefundCreditsLabel()));
  EXPECT_EQ(Text(dialog->GetLevelLabel()), "Lv 3");

  // The empty slot in the middle is passed over: the figures equal those of two materials, with
  // experience 100 + 900 and a price of 7 × 2 × 100.
  Choose(dialog, {kLowGun, 0, kHighGun});
  EXPECT_EQ(dialog->GetDamageChance(), 10);
  EXPECT_EQ(Text(dialog->GetDamageChanceLabel()), "Chance 10");
  EXPECT_EQ(Text(dialog->GetExperienceLabel()), "1000");
  EXPECT_EQ(Text(dialog->GetCostLabel()), "1400");
  EXPECT_TRUE(Shown(dialog->GetRefundHeading()));
  EXPECT_EQ(Text(dialog->GetRefundCreditsLabel()), "10");
  EXPECT_TRUE(cocos2d::ccc3BEqual(dialog->GetRefundCreditsLabel()->getColor(), cocos2d::ccc3(255, 255, 100)));
  EXPECT_EQ(Text(dialog->GetRefundCoinsLabel()), "0");
  EXPECT_GT(dialog->GetExperienceLabel()->numberOfRunningActions(), 0u) << "the figures pulse";
  EXPECT_EQ(Skills(dialog->GetSkills()), (std::vector<std::tuple<int, int, int>>{{3, 12, 0}, {5, 7, 1}, {8, 2, 0}}));
  // A next level gains something on the damage rows.
  EXPECT_NE(Text(dialog->GetGainLabel(0)), "0");
  // A real gain carries a plus sign, unlike the plain "0" of an empty set.
  EXPECT_EQ(Text(dialog->GetGainLabel(0)).compare(0, 1, "+"), 0);

  // A slot whose gun is gone: counted for the gains and the cost only.
  Choose(dialog, {kLowGun, kGoneGun});
  // Still 10, because the five upgrades of the low gun made the whole chance before. The
  // experience drops to the 100 of the level-1 gun, and no part is left to refund.
  EXPECT_EQ(dialog->GetDamageChance(), 10);
  EXPECT_EQ(Text(dialog->GetExperienceLabel()), "100");
  EXPECT_EQ(Text(dialog->GetCostLabel()), "1400");
  EXPECT_FALSE(Shown(dialog->GetRefundHeading()));
  EXPECT_EQ(Skills(dialog->GetSkills()), (std::vector<std::tuple<int, int, int>>{{3, 12, 0}, {5, 7, 1}}));
  EXPECT_TRUE(Shown(dialog->GetCell(1)->GetHintLabel()));
  EXPECT_NE(Text(dialog->GetGainLabel(0)), "0");
  Choose(dialog, {kGoneGun});
  EXPECT_EQ(dialog->GetDamageChance(), 0);
  EXPECT_EQ(Text(dialog->GetExperienceLabel()), "0");
  // The price counts the filled slot as one material although its gun gives no experience, chance
  // or skill.
  EXPECT_EQ(Text(dialog->GetCostLabel()), std::to_string(GetEquipmentAddLvlPrice(3, 1)));
  EXPECT_TRUE(dialog->GetSkills().empty());
  EXPECT_NE(Text(dialog->GetGainLabel(0)), "0");
}

// Opens the real picker twice, by tap and by key. The first time a gun is chosen, the second time
// the empty entry, and the dialog's slot is read after each return.
TEST_F(AddLvlWeaponTest, TheCellHandsThePickerItsSlotAndTheTakenIdsAndTheEmptyChoiceWritesZero) {
  DrawWholeFrames();
  Dialog* dialog = Open(kObject);
  ASSERT_NE(dialog, nullptr);
  // The cell's frame, beside its picture, in the frame's own colour.
  CGameUI_WeaponAddLvl_Resource* cell = dialog->GetCell(1);
  // This cell's frame is sampled 3 from its left edge, at half height, and turned into screen
  // coordinates for reading the pixel.
  const cocos2d::CCPoint edge = cell->convertToWorldSpace(cocos2d::CCPoint(3, cell->getContentSize().height / 2));
  Run(0.05);
  const SPixel pixel = Pixel(static_cast<int>(edge.x), static_cast<int>(edge.y));
  EXPECT_TRUE(Near(pixel, kAddLvlWeaponFrame)) << int(pixel.r) << ',' << int(pixel.g) << ',' << int(pixel.b);

  Choose(dialog, {kLowGun, 0, kHighGun});
  EXPECT_TRUE(Shown(dialog->GetCell(0)->GetNameLabel()));
  EXPECT_FALSE(Shown(dialog->GetCell(0)->GetHintLabel()));
  EXPECT_TRUE(Shown(dialog->GetCell(1)->GetHintLabel()));
  // A tap on the empty cell: the picker on its slot, all five slots and
  // the object taken; the guns left are offered.
  TapNode(dialog->GetCell(1)->GetFrameButton());
  // Lets the scene change finish, so that the picker is the running layer when it is looked up
  // below.
  Run(0.6);
  ASSERT_EQ(g_AddLvlWeaponPicks.size(), 1u);
  EXPECT_EQ(g_AddLvlWeaponPicks[0].slot, dialog->GetSlot(1));
  EXPECT_EQ(g_AddLvlWeaponPicks[0].ids, (std::vector<int32_t>{kLowGun, 0, kHighGun, 0, 0, kObject}));
  EXPECT_EQ(g_AddLvlWeaponPicks[0].first, -1);
  Picker* picker = RunningLayer<Picker>();
  ASSERT_NE(picker, nullptr);
  // A reference into the picker, so it may be used only until the choice closes that screen.
  const std::vector<int32_t>& listed = picker->GetList();
  // The taken ids must be missing from the list: a gun offered twice could fill two slots, and the
  // object could be made its own material.
  for (int32_t taken : {kLowGun, kHighGun, kObject}) {
    EXPECT_EQ(std::count(listed.begin(), listed.end(), taken), 0) << taken;
  }
  const auto full = std::find(listed.begin(), listed.end(), kFullGun);
  // Checked before the subtraction below, because the end of the list would give an index past the
  // last entry.
  ASSERT_NE(full, listed.end());
  picker->SelectIndex(static_cast<int>(full - listed.begin()));
  TapNode(picker->GetSelectButton());
  Run(0.8);
  // The same dialog is running again, so its other slots were kept while the picker was open.
  ASSERT_EQ(RunningLayer<Dialog>(), dialog);
  EXPECT_EQ(dialog->GetMaterial(1), kFullGun);
  EXPECT_TRUE(Shown(dialog->GetCell(1)->GetNameLabel()));
  // The preview now counts levels 1, 2 and 4, which shows that the chosen gun reached the figures
  // and not only the cell.
  EXPECT_EQ(Text(dialog->GetExperienceLabel()),
            std::to_string(GetEquipmentAddLvlExp(1) + GetEquipmentAddLvlExp(2) + GetEquipmentAddLvlExp(4)));

  // X on the focused cell (moved there by the pad, wrapping) opens the
  // picker on it, its own gun among the taken; the empty entry writes 0.
  const struct {
    int key;
    int focus;
  } steps[] = {{9002, 4}, {9006, 0}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(dialog->GetFocus(), step.focus) << step.key;
  }
  Press(9020);
  Run(0.6);
  ASSERT_EQ(g_AddLvlWeaponPicks.size(), 2u);
  EXPECT_EQ(g_AddLvlWeaponPicks[1].slot, dialog->GetSlot(0));
  // The gun picked a moment ago stands in slot 1 of the list, so the ids are read from the slots
  // at the time of opening.
  EXPECT_EQ(g_AddLvlWeaponPicks[1].ids, (std::vector<int32_t>{kLowGun, kFullGun, kHighGun, 0, 0, kObject}));
  picker = RunningLayer<Picker>();
  ASSERT_NE(picker, nullptr);
  // The picker starts on the empty entry at index 0, so pressing select without moving clears the
  // slot.
  EXPECT_EQ(picker->GetIndex(), 0);
  TapNode(picker->GetSelectButton());
  Run(0.8);
  ASSERT_EQ(RunningLayer<Dialog>(), dialog);
  EXPECT_EQ(dialog->GetMaterial(0), 0);
  EXPECT_TRUE(Shown(dialog->GetCell(0)->GetHintLabel()));
  EXPECT_FALSE(Shown(dialog->GetCell(0)->GetNameLabel()));
}

// Refused attempts come first, then one level-up with a refund, followed into both records, the
// report and the toasts. The high gun is put in the first slot on purpose, against the order of
// the ids.
TEST_F(AddLvlWeaponTest, ALevelUpIsCheckedSentAndTheRecordFollowsTheServer) {
  const struct {
    const char* what;
    int32_t object;
    std::vector<int32_t> materials;
    const char* key;
  } checks[] = {
      {"no material", kObject, {}, "GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_MATERIAL"},
      {"no object: my bags wear no gun", 0, {kLowGun}, "GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_OBJECT"},
      {"the player's level", kMaxedGun, {kLowGun}, "GAME_UI_ADDLVL_LVL_GREAT_RANK"},
  };
  const std::string stored = m_pStored->Body();
  for (const auto& check : checks) {
    SCOPED_TRACE(check.what);
    Dialog* dialog = Open(check.object);
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, check.materials);
    TapNode(dialog->GetLevelUpButton());
    Run(0.1);
    const auto toasts = Toasts(dialog);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, check.key);
    EXPECT_TRUE(cocos2d::ccc3BEqual(toasts[0].second, cocos2d::ccc3(255, 0, 0)));
    EXPECT_FALSE(CGameHttp_prop_addlvl::GetSharedInstance()->IsPending());
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  EXPECT_EQ(m_pStored->Body(), stored);
  {
    // Short of coins: the buyer's box, nothing sent.
    SCOPED_TRACE("coins short");
    const int32_t coins = Mine()->m_Role.GetCoins();
    // One coin below the price of 1400 for two materials on level 3. Only my record is changed, so
    // the true sum has to be put back before the real level-up.
    Mine()->m_Role.SetCoins(1399);
    Dialog* dialog = Open(kObject);
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, {kLowGun, kHighGun});
    TapNode(dialog->GetLevelUpButton());
    Run(0.1);
    EXPECT_FALSE(CGameHttp_prop_addlvl::GetSharedInstance()->IsPending());
    // The message comes from a box outside the dialog, so it is found on the screen while the
    // dialog's own list of toasts stays empty.
    EXPECT_TRUE(HasToast("GAME_UI_ITEM_REPLY_FAILED_COINS"));
    EXPECT_TRUE(Toasts(dialog).empty());
    Mine()->m_Role.SetCoins(coins);
    // The boxes are closed before the dialog is popped; one left open would still be there for the
    // level-up below.
    for (CGameUI_messagebox* box : Boxes()) box->Close(0);
    Run(0.1);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  EXPECT_EQ(m_pStored->Body(), stored);

  // The server draws a damage step at this seed (a chance of 10).
  uint32_t seed = 1;
  // Tries seeds until the first draw from 0 to 100 is below 10. The server is then given that
  // seed, so its roll succeeds as long as it is the first number drawn for the request.
  for (CServerRandom probe;; ++seed) {
    probe.Seed(seed);
    if (probe.Between(0, 100) < 10) break;
  }
  m_Server.Server().Random().Seed(seed);
  m_Draws.value = 0;
  Dialog* dialog = Open(kObject);
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, {kHighGun, 0, kLowGun});
  ASSERT_GE(dialog->GetNewDamagePVE(), 1) << "a draw of 0 is below any chance";
  EXPECT_EQ(dialog->GetNewRateOfFire(), 0) << "no chance, no step";
  // The balances are noted before the tap, so the change of -1400 coins and +10 credits can be
  // checked exactly.
  const int64_t coins = Mine()->m_Role.GetCoins();
  const int64_t credits = Mine()->m_Role.GetCredits();
  TapNode(dialog->GetLevelUpButton());
  // The materials are sent in id order, 902 before 903, although the slots hold them the other way
  // round. Skill 5 carries the second value 2 of the high gun, so ties go by slot. The rate of
  // fire has no step and sends no entry.
  EXPECT_EQ(addlvl_test::CRequestBody::Of(CGameHttp_prop_addlvl::GetSharedInstance()),
            "{\"user_prop_id\":\"901\",\"destroy_list\":[{\"user_prop_id\":\"902\"},{\"user_prop_id\":\"903\"}],"
            "\"skill_list\":[{\"skill_type\":\"3\",\"skill_val_1\":\"12\",\"skill_val_2\":\"0\"},"
            "{\"skill_type\":\"5\",\"skill_val_1\":\"7\",\"skill_val_2\":\"2\"},"
            "{\"skill_type\":\"8\",\"skill_val_1\":\"2\",\"skill_val_2\":\"0\"}],"
            "\"strengthen_list\":[{\"upgrade_type\":\"1\",\"upgrade_val_1\":\"" +
                std::to_string(dialog->GetNewDamagePVE()) + "\",\"upgrade_val_2\":\"" +
                std::to_string(dialog->GetNewDamagePVP()) +
                "\"}],\"get_exp\":\"1000\",\"recover_gold\":\"0\",\"recover_point\":\"10\",\"use_gold\":\"1400\"}");
  ASSERT_TRUE(Answered(CGameHttp_prop_addlvl::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_prop_addlvl::GetSharedInstance()->GetCode(), 0)
      << CGameHttp_prop_addlvl::GetSharedInstance()->GetMsg();
  // The frame after the reply brings the first result.
  EXPECT_TRUE(Toasts(dialog).empty());
  // One short run only: a longer one could bring the second toast, and exactly one is expected
  // further down.
  Run(0.02);

  const SWebSaveGunInfo* gun = Mine()->FindGun(kObject);
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->GetLevel(), 4);
  EXPECT_EQ(StoredGun(kObject, Record::kUpgradeLevel), 4);
  // One step on top of the seeded ten. The upgrade count is the same for both sides' draws, so the
  // damage itself is compared with the stored value after it.
  EXPECT_EQ(gun->m_nDamageUpgrades, 11);
  EXPECT_EQ(StoredGun(kObject, Record::kDamageUpgrades), 11);
  EXPECT_EQ(gun->m_DamagePVE.Get(), StoredGun(kObject, Record::kDamagePve)) << "the server's draw";
  // The object had one skill: 3 was raised from 10 to 12, and 5 and 8 were added.
  EXPECT_EQ(gun->GetSkillCount(), 3);
  // Of the two offers of skill 5 at 7, the first slot's, though the server
  // reads the materials in id order.
  ASSERT_NE(gun->FindSkill(5), nullptr);
  // The second value tells the two offers apart, since both have 7 as the first.
  EXPECT_EQ(gun->FindSkill(5)->m_nValue2, 2);
  for (int32_t material : {kLowGun, kHighGun}) {
    EXPECT_EQ(Mine()->FindGun(material), nullptr) << material;
    EXPECT_EQ(StoredGun(material, Record::kUpid), INT64_MIN) << material;
  }
  // The differences prove the amounts, and the comparisons with the stored record after them prove
  // that both sides hold the same balances.
  EXPECT_EQ(Mine()->m_Role.GetCoins(), coins - 1400);
  EXPECT_EQ(Mine()->m_Role.GetCredits(), credits + 10);
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), m_pStored->RoleInt(Record::kPoint));
  EXPECT_EQ(Mine()->m_Role.GetExp(), m_pStored->RoleInt(Record::kExp));
  EXPECT_EQ(Mine()->m_Role.GetLevel(), m_pStored->RoleInt(Record::kLevel));
  for (int i = 0; i < Dialog::kMaterialCount; ++i) EXPECT_EQ(dialog->GetMaterial(i), 0) << i;
  // The preview is drawn again after the reply, for the new level and for empty slots.
  EXPECT_EQ(Text(dialog->GetCostLabel()), "0");
  EXPECT_EQ(Text(dialog->GetLevelLabel()), "Lv 4");
  // The rows are listed in slot order, so the high gun's row comes first and the empty second slot
  // keeps its 0.
  const std::string logged = "action_addlevel|To " + std::to_string(kPlainRow) +
                             "(lv=4) cost=1400 Coins, got Exp=1000, use(" + std::to_string(kCarbineRow) + ",0," +
                             std::to_string(kPlainRow) + ",0,0)";
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), logged), m_Reporting.events.end())
      << logged;

  // One toast a second, the empty rate-of-fire line skipped; each stays
  // four seconds.
  const std::vector<std::string> expected = {"Level 4\r\nExp 1000", "Damage x11", "Stronger\r\nHit +12",
                                             "New skill\r\nReload +7", "New skill\r\n%s%n", "Back 10 credits"};
  ASSERT_EQ(Toasts(dialog).size(), 1u);
  // Six toasts at 1.1 seconds apart take longer than the four seconds each one stays, so the early
  // ones are gone before the last appears. Only the newest is compared, not the count.
  for (const std::string& text : expected) {
    const auto toasts = Toasts(dialog);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back().first, text);
    EXPECT_TRUE(cocos2d::ccc3BEqual(toasts.back().second, cocos2d::ccc3(0, 255, 0)));
    Run(1.1);
  }
  // Longer than the four seconds of the last toast, so anything still on the dialog would be a
  // further result.
  Run(4.5);
  EXPECT_TRUE(Toasts(dialog).empty()) << "nothing more to show";
}

// Two refusals with different codes go through the same steps: the list sent, the code, the box
// with its text, and then both records and the slots unchanged.
TEST_F(AddLvlWeaponTest, RefusedLevelUpsShowTheCodesTextAndChangeNeitherRecord) {
  const struct {
    const char* what;
    std::vector<int32_t> materials;
    // Only the first row changes the constant. A factor of 1.0 in place of 0.5 makes the refund 21
    // credits where the server finds 10.
    float refundK;  // below 0: the content's
    int32_t code;
    const char* destroy;
  } rows[] = {
      {"a refund the server computes otherwise", {kHighGun}, 1.0f, ApiNames::kCodeValueDiffers,
       "[{\"user_prop_id\":\"903\"}]"},
      // The duplicate goes once; the vanished gun is sent and refused.
      {"a vanished gun", {kLowGun, kGoneGun, kLowGun}, -1.0f, ApiNames::kCodeNotFound,
       "[{\"user_prop_id\":\"902\"},{\"user_prop_id\":\"999\"}]"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The second row must run with the content's factor, or its refusal might come from the refund
    // and not from the missing gun.
    g_FormulaConstants = m_KeptConstants;
    if (row.refundK >= 0) g_FormulaConstants.f_WeaponAddLvl_RetrieveModify_Price_K = row.refundK;
    Dialog* dialog = Open(kObject);
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, row.materials);
    const std::string stored = m_pStored->Body();
    const std::string mine = MineSnapshot();
    TapNode(dialog->GetLevelUpButton());
    // Read before the answer arrives, while the slots still hold what the tap has sent.
    const std::string body = addlvl_test::CRequestBody::Of(CGameHttp_prop_addlvl::GetSharedInstance());
    // Only this part of the body is compared. The second row fills the slots with 902, 999 and
    // 902, and 902 may stand in the list just once.
    EXPECT_NE(body.find(std::string("\"destroy_list\":") + row.destroy), std::string::npos) << body;
    ASSERT_TRUE(Answered(CGameHttp_prop_addlvl::GetSharedInstance()));
    Run(0.1);
    EXPECT_EQ(CGameHttp_prop_addlvl::GetSharedInstance()->GetCode(), row.code);
    CGameUI_messagebox* box = Box(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), Dialog::kErrorBoxTag);
    char text[CUITexts::kBufferSize];
    GetUITextById(text, sizeof text, row.code);
    EXPECT_EQ(Text(box->GetTextLabel()), text);
    // A vanished gun refuses the whole request: the low gun sent along with it stays in both
    // records and nothing is paid.
    EXPECT_EQ(m_pStored->Body(), stored);
    EXPECT_EQ(MineSnapshot(), mine);
    EXPECT_EQ(dialog->GetMaterial(0), row.materials[0]) << "the slots stay";
    EXPECT_TRUE(Toasts(dialog).empty());
    // The box is closed before the scene is popped, so the next row's search finds only its own
    // box.
    box->Close(1);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

// Covers both ways out to the store: by the choose button when the dialog was opened on its own,
// and by the back key when it was opened from the store.
TEST_F(AddLvlWeaponTest, TheChooseButtonGoesBackToTheStoreOrPutsTheStoreInItsPlace) {
  // Counted before the dialog is pushed, so one more than this means a single screen on top: first
  // the store in the dialog's place, later the same store uncovered.
  const unsigned int depth = cocos2d::CCDirector::sharedDirector()->getSceneCount();
  Dialog* dialog = Open(kObject);
  ASSERT_NE(dialog, nullptr);
  TapNode(dialog->GetChooseButton());
  Run(1.2);
  GameUI_Scene_Store_Weapon* store = RunningLayer<GameUI_Scene_Store_Weapon>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), depth + 1);
  // Opened by the store: back to it.
  dialog = Open(kObject, 1);
  // The old dialog was replaced by the store, so the variable has to point at the new one before
  // it is used again.
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->IsReturnToCaller());
  Press(9021);
  Run(1.2);
  // The same pointer as before shows that the dialog was popped off the store and that no new
  // store was built.
  EXPECT_EQ(RunningLayer<GameUI_Scene_Store_Weapon>(), store);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), depth + 1);
}

}  // namespace addlvl_weapon_test
