// The armour level-up against zorvo-server in this process, through the
// real director with taps and keys, the dialog's draws injected: the
// preview's figures from the formulas, the checks before sending, the body
// sent, a level-up the server checks, draws and stores with my record
// following its reply (a worn material's bag slot emptied on both sides),
// the result toasts one per second, refused figures shown in a box with
// both records untouched, the cells' keys and the ways to the pickers.
#include <json-c/json.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/config/FormulaAccessors.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/records/save/SWebSaveArmorInfo.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/prop/CGameHttp_prop_addlvl.h"
#include "screens/armory/CGameUI_ArmorAddLvl_Resource.h"
#include "screens/armory/GameUI_Scene_AddLvl_Armor.h"
#include "screens/armory/GameUI_Scene_Select_Armory.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/boxes/CGameUI_popMessage.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/CUITexts.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/stores/GameUI_Scene_Store_Armor.h"
#include "server/rules/CServerRandom.h"
#include "tests/screens/armory/AddLvlTestBase.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace addlvl_armor_test {

namespace Record = ApiNames::Record;
namespace Upgrade = ApiNames::Upgrade;
using armory_test::NewItem;
using armory_test::SBagSeed;
using armory_test::SetJsonInt;
using Dialog = GameUI_Scene_AddLvl_Armor;
using shell_test::Shown;

// Rows (skills of the rows: light helmet 3 (10); kevlar field vest 5 (15)
// and 7 (5, 2); guard vest 5 (20) and 6 (1); guard helmet 3 (12)).
constexpr int32_t kLightHelmet = 100906;
// Several of my pieces share these rows, so a piece is found by its own id and the row only
// settles its picture, name and starting skills. The guard vest row serves the target, the
// five-skill vest and the vest at the player's level.
constexpr int32_t kFieldVest = 100907;
constexpr int32_t kGuardVest = 100207;
constexpr int32_t kGuardHelmet = 100206;
constexpr int32_t kStarterPack = 100050;
constexpr int32_t kSecondPack = 100260;
// My pieces.
constexpr int32_t kTarget = 811;       // guard vest, level 2, worn in the first bag
// The only piece seeded with a defence upgrade, and it is worn as well. Used as a material it
// gives the target a chance of a step and also makes a bag slot that must be emptied.
constexpr int32_t kWornHelmet = 801;   // light helmet, level 3, worn in the first bag, one defence upgrade
constexpr int32_t kSpareVest = 812;    // field vest, level 1
constexpr int32_t kSpareHelmet = 802;  // guard helmet, level 3
constexpr int32_t kFullVest = 813;     // guard vest of five skills, level 5
constexpr int32_t kMaxedVest = 814;    // guard vest at the player's level
// The maxed vest is seeded with this same constant, so the "player's level" check still holds if
// the number changes.
constexpr int kPlayerLevel = 8;
// SetUpDialog paints the frame picture in this one colour, and the cells test reads it back from
// the screen. The two uses must stay the same array.
const unsigned char kCellFrame[3] = {200, 120, 30};

// The picker that is not built: what it was opened with.
struct SPickerCall {
  // Points at the dialog's own slot, not at a copy. The tests compare it with GetSlot and write
  // through it to play the part of a choice made in the picker, so it may be used only while that
  // dialog lives.
  int32_t* slot = nullptr;
  std::vector<int32_t> ids;
  int32_t first = 0;
};
std::vector<SPickerCall> g_PickerCalls;
// Takes the place of the armour picker under its registry name. It keeps the arguments and gives
// back an empty scene, so the dialog really leaves the screen and the test has to pop that scene
// itself.
cocos2d::CCScene* RecordPicker(const SScreenArgs& args) {
  g_PickerCalls.push_back({args.slot, args.ids, args.values[0]});
  return cocos2d::CCScene::create();
}

// Builds the skill list as the record stores it, from pairs of type and first value; the second
// value is written as 0. The caller owns the list until it hands it to a JSON object.
json_object* SkillList(const std::vector<std::pair<int, int>>& skills) {
  json_object* list = json_object_new_array();
  for (const auto& [type, value] : skills) {
    json_object* skill = json_object_new_object();
    SetJsonInt(skill, Record::kSkillType, type);
    SetJsonInt(skill, Record::kSkillValue1, value);
    SetJsonInt(skill, Record::kSkillValue2, 0);
    // The array takes over the reference to the skill, so nothing is released here.
    json_object_array_add(list, skill);
  }
  return list;
}

// Makes one piece of armour for the record. The upgrade key is written only above 0, so a piece
// without upgrades keeps whatever NewItem gave it.
json_object* Piece(int64_t upid, int32_t row, int32_t level, int32_t defenceUpgrades = 0) {
  json_object* piece = NewItem(upid, row, 100);
  SetJsonInt(piece, Record::kUpgradeLevel, level);
  if (defenceUpgrades > 0) SetJsonInt(piece, Record::kDefenceUpgrades, defenceUpgrades);
  return piece;
}

// The fixture seeds my armour, opens the dialog on a chosen piece and reads both records back:
// mine through Mine(), the server's through m_pStored. Tests that change constants or the current
// bag count on a fresh set-up for the next one.
class AddLvlArmorTest : public addlvl_test::AddLvlTestBase<Dialog> {
 protected:
  void SetUp() override {
    // The grandparent is called directly, because AddLvlTestBase has no SetUp of its own and
    // offers SetUpDialog instead, which needs this test's picker, frame and texts.
    ArmoryServerTest::SetUp();
    // A fatal failure inside the call above ends only that call, so without this check the rest
    // would run on a server or director that never started.
    if (HasFatalFailure()) return;
    g_PickerCalls.clear();
    SetUpDialog(kScreenSelectArmory, &RecordPicker, kCellFrame,
                {
                    {"GAME_UI_ADDLVL_RESULT_DEFENCE_UPGRADE", "Defence x%d"},
                    {"GAME_ITEM_EFFECT_3", "Defence +%d"},
                    {"GAME_ITEM_EFFECT_5", "Armour +%d"},
                    // A damaged text is shown as written, never used as a format.
                    {"GAME_ITEM_EFFECT_7", "%s%n"},
                });
    Seed();
  }
  // The base gives up the picker's registry name and puts the constants, the hint and the draws
  // back; only this file's own list of calls is cleared here.
  void TearDown() override {
    g_PickerCalls.clear();
    AddLvlTestBase::TearDown();
  }

  // My record: armour of levels, skills, upgrades and worn marks; entered.
  void Seed() {
    EnterEdited([&](json_object* record) {
      json_object* role = json_object_object_get(record, Record::kRoleInfo);
      SetJsonInt(role, Record::kLevel, kPlayerLevel);
      // A round sum well above the prices in these tests; the level-up test expects exactly 200000
      // less the cost afterwards.
      SetJsonInt(role, Record::kGold, 200000);
      SetJsonInt(role, Record::kPoint, 5000);
      json_object* full = Piece(kFullVest, kGuardVest, 5);
      // The values are picked against the materials' skills: the light helmet's 3 (10) beats the 4
      // here, the field vest's 5 (15) loses to the 30, and its 7 has no place because five skills
      // are already held.
      json_object_object_add(full, Record::kSkillList, SkillList({{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 30}}));
      // The order of the pieces matters: the real picker's list is later expected in this same
      // order, which is also the order of their ids. The first bag wears the helmet and the
      // target, the second wears neither.
      armory_test::SeedArmour(
          record,
          {Piece(kWornHelmet, kLightHelmet, 3, 1), Piece(kSpareHelmet, kGuardHelmet, 3), Piece(kTarget, kGuardVest, 2),
           Piece(kSpareVest, kFieldVest, 1), full, Piece(kMaxedVest, kGuardVest, kPlayerLevel)},
          {SBagSeed{1, kStarterPack, kWornHelmet, kTarget, -1}, SBagSeed{2, kSecondPack, -1, -1, -1}}, 1);
    });
  }
  // A target below 1 leaves the choice to the dialog, which takes the vest of the current bag if
  // there is one. A fromStorage of 1 makes the back key return to the storage below.
  Dialog* Open(int32_t target, int fromStorage = 0) { return AddLvlTestBase::Open(kScreenAddLvlArmor, target, fromStorage); }
  // What a refused level-up must leave alone in my record.
  static std::string MineSnapshot() {
    // Writes the balances, each piece and each bag's slots into one text, so two moments are
    // compared at once and a mismatch prints both. Skills are only counted, so a changed skill
    // value would not show here.
    std::ostringstream out;
    const SWebSavePlayerData* mine = Mine();
    out << mine->m_Role.GetCoins() << ' ' << mine->m_Role.GetExp() << ' ' << mine->m_Role.GetLevel() << '\n';
    for (const SWebSaveArmorInfo& armor : mine->m_Armor) {
      out << armor.m_nUserItemId << ' ' << armor.GetLevel() << ' ' << armor.m_nDefenceUpgrades << ' '
          << armor.m_Defence.Get() << ' ' << armor.GetSkillCount() << '\n';
    }
    for (const auto& bag : mine->m_Bags) out << bag.second.m_nHelmet << ' ' << bag.second.m_nVest << '\n';
    return out.str();
  }
  // Reads one number of a piece from the stored record, parsed anew on each call so that it shows
  // the present state. INT64_MIN stands both for a missing piece and for a missing key, so the
  // tests ask for the id itself when they mean that the piece is gone.
  int64_t StoredPiece(int64_t upid, const char* key) {
    // The piece and the value below are borrowed from this tree, so it has to live until the
    // number has been read.
    const auto parsed = m_pStored->Parsed();
    json_object* piece = armory_test::FindItem(parsed.get(), Record::kArmorList, upid);
    json_object* value = piece != nullptr ? json_object_object_get(piece, key) : nullptr;
    return value != nullptr ? json_object_get_int64(value) : INT64_MIN;
  }
};

// Each case overrides just the constants it is about, opens the dialog, fills the slots and
// compares the labels. After the cases come the skills of a full vest and the preview with no
// material.
TEST_F(AddLvlArmorTest, ThePreviewFollowsTheFormulas) {
  struct SCase {
    const char* what;
    int32_t target;
    std::vector<int32_t> materials;
    int exp[3];           // GetEXP A, B, C; A below 0 keeps the content's
    int price[3];         // Price A, B, C, likewise
    int maxH;             // below 0 keeps the content's
    int defenceUpgrades;  // of each material; the target has none
    // An empty text means that the case does not look at this label; the chance, in contrast, is
    // compared in every case.
    std::string experience;
    std::string cost;
    int32_t chance;
  };
  // The price is ⌊(A·L³ + B·L² + C) ÷ 100⌋ × materials × 100. A level-1 target with B = 50 gives
  // 50 ÷ 100, rounded down to 0, so it is free. Level 5 with A = 1 gives 125 ÷ 100, rounded down
  // to 1, so 100 for one material and 200 for two. In the last case each material brings the full
  // 60, and two make 120.
  const SCase cases[] = {
      {"two level-3 materials", kTarget, {kWornHelmet, kSpareHelmet}, {10, 0, 100}, {-1, 0, 0}, -1, 0, "200", "", 0},
      {"a level-1 target's cost", kSpareVest, {kWornHelmet}, {-1, 0, 0}, {0, 50, 0}, -1, 0, "", "0", 0},
      {"one material on level 5", kFullVest, {kWornHelmet}, {-1, 0, 0}, {1, 0, 0}, -1, 0, "", "100", 0},
      {"two materials on level 5", kFullVest, {kWornHelmet, kSpareHelmet}, {-1, 0, 0}, {1, 0, 0}, -1, 0, "", "200", 0},
      {"two full shares", kTarget, {kWornHelmet, kSpareHelmet}, {-1, 0, 0}, {-1, 0, 0}, 60, 2, "", "", 120},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from the kept constants keeps one case's overrides out of the next, since a case
    // with A below 0 writes nothing for that formula.
    g_FormulaConstants = m_KeptConstants;
    if (c.exp[0] >= 0) {
      g_FormulaConstants.n_EquipmentAddLvl_GetEXP_A = c.exp[0];
      g_FormulaConstants.n_EquipmentAddLvl_GetEXP_B = c.exp[1];
      g_FormulaConstants.n_EquipmentAddLvl_GetEXP_C = c.exp[2];
    }
    if (c.price[0] >= 0) {
      g_FormulaConstants.n_EquipmentAddLvl_Price_A = c.price[0];
      g_FormulaConstants.n_EquipmentAddLvl_Price_B = c.price[1];
      g_FormulaConstants.n_EquipmentAddLvl_Price_C = c.price[2];
    }
    if (c.maxH >= 0) g_FormulaConstants.n_EquipmentAddLvl_ForUpgrade_ResourceMaxH = c.maxH;
    // Changes my record only, which is enough because the preview is worked out on this side and
    // nothing is sent. It must come before Choose, which draws the preview.
    for (int32_t id : c.materials) Mine()->FindArmor(id)->m_nDefenceUpgrades = c.defenceUpgrades;
    Dialog* dialog = Open(c.target);
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, c.materials);
    ASSERT_TRUE(Shown(dialog->GetRightPanel()));
    if (!c.experience.empty()) {
      EXPECT_EQ(Text(dialog->GetExperienceLabel()), c.experience);
    }
    if (!c.cost.empty()) {
      EXPECT_EQ(Text(dialog->GetCostLabel()), c.cost);
    }
    EXPECT_EQ(dialog->GetDefenceChance(), c.chance);
    // Only the "two full shares" case gets here: at 120 no roll can miss, so the outcome must be a
    // step whatever is drawn.
    if (c.chance > 100) {
      // Every roll, the lowest and the highest draw alike, gives the step.
      const int32_t defence = Mine()->FindArmor(c.target)->GetDefence();
      // The lowest, the middle and the highest number a non-negative 32-bit draw can be.
      for (int32_t draw : {0, 1 << 30, 2147483647}) {
        m_Draws.value = draw;
        // The outcome is rolled when the target is refreshed, so a new draw shows only after this
        // call.
        dialog->RefreshTarget();
        // A second source holding the same number lets the test roll the expected value itself. As
        // it answers each draw alike, it does not matter how many draws either side has taken
        // before.
        addlvl_test::CFixedDraws same;
        same.value = draw;
        EXPECT_EQ(dialog->GetDefenceOutcome(), RollDefenceUpgrade(defence, &same)) << draw;
        EXPECT_GT(dialog->GetDefenceOutcome(), defence) << draw;
      }
      m_Draws.value = 0;
      // The label shows the full sum and is not cut to 100.
      EXPECT_EQ(Text(dialog->GetChanceLabel()), "Chance 120");
    }
    // Takes the materials back to no upgrades. This includes the worn helmet, seeded with one, so
    // the checks after the loop see it without any.
    for (int32_t id : c.materials) Mine()->FindArmor(id)->m_nDefenceUpgrades = 0;
    // Each case pushes its own scene; popping it keeps the next Open from stacking on a dialog
    // that belongs to other constants.
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  g_FormulaConstants = m_KeptConstants;

  // Five skills: only its own types grow; a weaker skill is passed over.
  Dialog* dialog = Open(kFullVest);
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, {kSpareVest, kWornHelmet});
  std::vector<std::pair<int32_t, int32_t>> skills;
  for (const auto& skill : dialog->GetSkills()) skills.emplace_back(skill.first, skill.second.m_nValue);
  EXPECT_EQ(skills, (std::vector<std::pair<int32_t, int32_t>>{{3, 10}})) << "5 (15) is weaker than 30, 7 is new";

  // Five empty slots: nothing changes, gains or costs.
  Choose(dialog, {});
  // A gain of nothing is a plain "0" without a sign, yet in the same green as a real gain.
  for (cocos2d::CCLabelTTF* label : {dialog->GetDefenceChangeLabel(), dialog->GetSpeedChangeLabel()}) {
    EXPECT_EQ(Text(label), "0");
    EXPECT_TRUE(cocos2d::ccc3BEqual(label->getColor(), cocos2d::ccc3(0, 255, 0)));
  }
  EXPECT_EQ(Text(dialog->GetExperienceLabel()), "0");
  EXPECT_EQ(Text(dialog->GetCostLabel()), "0");
}

// Three parts that build on each other: checks that stop before sending, one accepted level-up
// compared on both sides, and the toasts that follow it. The later parts rely on the first having
// changed nothing.
TEST_F(AddLvlArmorTest, ALevelUpIsCheckedSentAndTheRecordFollowsTheServer) {
  // The checks: nothing is sent.
  struct SCheck {
    const char* what;
    int32_t target;
    std::vector<int32_t> materials;
    const char* key;
  };
  const SCheck checks[] = {
      {"no material", kTarget, {}, "GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_MATERIAL"},
      {"no target", -1, {kSpareVest}, "GAME_UI_ADDLVL_WEAPON_NOT_CHOOSE_OBJECT"},
      {"the player's level", kMaxedVest, {kSpareVest}, "GAME_UI_ADDLVL_LVL_GREAT_RANK"},
  };
  // The whole stored text is kept, so any write by the refused attempts would show, not only one
  // to a field named here.
  const std::string stored = m_pStored->Body();
  for (const SCheck& check : checks) {
    SCOPED_TRACE(check.what);
    // The second bag wears nothing: no default target.
    Mine()->m_nCurrentBagKey = check.target < 1 ? 1 : 0;
    Dialog* dialog = Open(check.target);
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, check.materials);
    TapNode(dialog->GetLevelUpButton());
    Run(0.1);
    // The checks' texts are not among the kit's, so the toast carries the key itself, and the
    // comparison tells the three reasons apart.
    const auto toasts = Toasts(dialog);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, check.key);
    EXPECT_TRUE(cocos2d::ccc3BEqual(toasts[0].second, cocos2d::ccc3(255, 0, 0)));
    // The request object is shared by the whole client, so a pending state here would mean that
    // the tap had sent something.
    EXPECT_FALSE(CGameHttp_prop_addlvl::GetSharedInstance()->IsPending());
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  Mine()->m_nCurrentBagKey = 0;
  EXPECT_EQ(m_pStored->Body(), stored);

  // The worn helmet has one defence upgrade, the target none: a chance of
  // "n_EquipmentAddLvl_ForUpgrade_ResourceMaxH"; the server draws a step.
  const int32_t chance = g_FormulaConstants.n_EquipmentAddLvl_ForUpgrade_ResourceMaxH;
  // Looks for a seed whose first draw from 0 to 100 falls below the chance, so the server's roll
  // is sure to succeed. This holds only while that roll is the first number the server draws for
  // the request, and the search ends only if the chance is above 0.
  uint32_t seed = 1;
  for (CServerRandom probe;; ++seed) {
    probe.Seed(seed);
    if (probe.Between(0, 100) < chance) break;
  }
  // Seeded as late as possible: any number the server drew between this line and the request would
  // shift the roll away from the one probed.
  m_Server.Server().Random().Seed(seed);
  m_Draws.value = 0;
  Dialog* dialog = Open(kTarget);
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, {kWornHelmet, kSpareVest});
  // Kept before the tap, because a successful reply empties the slots and the preview is then
  // drawn for no materials.
  const int32_t rolled = dialog->GetDefenceOutcome();
  ASSERT_GE(rolled, 1) << "a draw of 0 is below any chance";
  // The materials' own levels count for the experience, 3 for the helmet and 1 for the vest; the
  // price goes by the target's level 2 and the number of materials.
  const int32_t exp = GetEquipmentAddLvlExp(3) + GetEquipmentAddLvlExp(1);
  const int32_t cost = GetEquipmentAddLvlPrice(2, 2);
  ASSERT_EQ(Text(dialog->GetCostLabel()), std::to_string(cost));
  TapNode(dialog->GetLevelUpButton());
  // The request is read after the tap has filled it and before the answer comes. The helmet's 3
  // (10) and the vest's 7 (5, 2) are new to the target and go in; the vest's 5 (15) stays out,
  // being weaker than the guard vest's own 20.
  EXPECT_EQ(addlvl_test::CRequestBody::Of(CGameHttp_prop_addlvl::GetSharedInstance()),
            "{\"user_prop_id\":\"811\",\"destroy_list\":[{\"user_prop_id\":\"801\"},{\"user_prop_id\":\"812\"}],"
            "\"skill_list\":[{\"skill_type\":\"3\",\"skill_val_1\":\"10\",\"skill_val_2\":\"0\"},"
            "{\"skill_type\":\"7\",\"skill_val_1\":\"5\",\"skill_val_2\":\"2\"}],"
            "\"strengthen_list\":[{\"upgrade_type\":\"3\",\"upgrade_val_1\":\"" +
                std::to_string(rolled) +
                "\",\"upgrade_val_2\":\"0\"}],"
                "\"get_exp\":\"" +
                std::to_string(exp) + "\",\"recover_gold\":\"0\",\"recover_point\":\"0\",\"use_gold\":\"" +
                std::to_string(cost) + "\"}");
  ASSERT_TRUE(Answered(CGameHttp_prop_addlvl::GetSharedInstance()));
  ASSERT_EQ(CGameHttp_prop_addlvl::GetSharedInstance()->GetCode(), 0)
      << CGameHttp_prop_addlvl::GetSharedInstance()->GetMsg();
  // Gives the dialog a few frames to take in the reply before the record and the labels are looked
  // at.
  Run(0.05);

  // Both records agree on the piece, the balances and the worn slot.
  const SWebSaveArmorInfo* target = Mine()->FindArmor(kTarget);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetLevel(), 3);
  EXPECT_EQ(StoredPiece(kTarget, Record::kUpgradeLevel), 3);
  EXPECT_EQ(target->m_nDefenceUpgrades, 1);
  EXPECT_EQ(StoredPiece(kTarget, Record::kDefenceUpgrades), 1);
  EXPECT_EQ(target->m_Defence.Get(), StoredPiece(kTarget, Record::kDefence)) << "the server's draw, not the client's";
  EXPECT_EQ(Mine()->FindArmor(kWornHelmet), nullptr);
  EXPECT_EQ(Mine()->FindArmor(kSpareVest), nullptr);
  // The id is asked for because a stored piece has one, so INT64_MIN can only mean that the piece
  // has left the list.
  EXPECT_EQ(StoredPiece(kWornHelmet, Record::kUpid), INT64_MIN);
  EXPECT_EQ(StoredPiece(kSpareVest, Record::kUpid), INT64_MIN);
  // Both lines look at the same first bag, which is index 0 in my record and number 1 in the
  // stored one. Empty is any value below 1 here and exactly -1 there.
  EXPECT_LT(Mine()->GetBag(0)->m_nHelmet, 1);
  EXPECT_EQ(StoredSlot(1, Record::kHelmetId), -1);
  // The target was worn before the level-up and must stay in its slot; only the worn material is
  // taken off.
  EXPECT_EQ(Mine()->GetBag(0)->m_nVest, kTarget);
  // Comparing the two records with each other catches a balance that moved on one side only; the
  // exact sum after them catches one that moved wrongly on both.
  EXPECT_EQ(Mine()->m_Role.GetExp(), m_pStored->RoleInt(Record::kExp));
  EXPECT_EQ(Mine()->m_Role.GetLevel(), m_pStored->RoleInt(Record::kLevel));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), m_pStored->RoleInt(Record::kGold));
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 200000 - cost);
  for (int i = 0; i < Dialog::kMaterialCount; ++i) EXPECT_EQ(dialog->GetMaterial(i), 0) << i;
  // The report names rows, not piece ids, gives the level reached, and lists the five slots in
  // order with 0 for the empty ones. It has to be put together from the slots before they are
  // emptied.
  const std::string used = "action_addlevel|To " + std::to_string(kGuardVest) + "(lv=3) cost=" + std::to_string(cost) +
                           " Coins, got Exp=" + std::to_string(exp) + ", use(" + std::to_string(kLightHelmet) + "," +
                           std::to_string(kFieldVest) + ",0,0,0)";
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), used), m_Reporting.events.end()) << used;

  // One toast a second: level and experience, the step, then the skills.
  const std::vector<std::string> expected = {"Level 3\r\nExp " + std::to_string(exp), "Defence x1",
                                             "New skill\r\nDefence +10", "New skill\r\n%s%n"};
  // Each step waits 1.1 seconds, just over the one-second gap, so exactly one toast is added. The
  // fourth is checked after about 3.3 seconds, before the first has had its time, which is why the
  // count can be expected to equal the step.
  for (size_t shown = 1; shown <= expected.size(); ++shown) {
    const auto toasts = Toasts(dialog);
    ASSERT_EQ(toasts.size(), shown);
    EXPECT_EQ(toasts.back().first, expected[shown - 1]);
    EXPECT_TRUE(cocos2d::ccc3BEqual(toasts.back().second, cocos2d::ccc3(0, 255, 0)));
    Run(1.1);
  }
}

// The constants are moved on this side only, so the figure sent is not the one the server works
// out. One row does this to the price, the other to the experience.
TEST_F(AddLvlArmorTest, RefusedFiguresShowTheCodesTextAndChangeNeitherRecord) {
  const struct {
    const char* what;
    // A pointer to the member, so that one loop can shift a different constant in each row.
    int32_t SFormulaConstants::*constant;
  } rows[] = {{"use_gold", &SFormulaConstants::n_EquipmentAddLvl_Price_C},
              {"get_exp", &SFormulaConstants::n_EquipmentAddLvl_GetEXP_C}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Puts back the constant the row before has shifted; otherwise two figures would be wrong at
    // once and the row would not show which was refused. The last shift is undone by TearDown.
    g_FormulaConstants = m_KeptConstants;
    // C is added before the division by 100, so 1000 more raises the price by 10 × 100 for the one
    // material, far too much to vanish in the rounding down.
    g_FormulaConstants.*row.constant += 1000;
    Dialog* dialog = Open(kTarget);
    ASSERT_NE(dialog, nullptr);
    Choose(dialog, {kSpareVest});
    // Both states are taken after the dialog is open and filled, so what follows is measured
    // against the moment just before the tap.
    const std::string stored = m_pStored->Body();
    const std::string mine = MineSnapshot();
    TapNode(dialog->GetLevelUpButton());
    ASSERT_TRUE(Answered(CGameHttp_prop_addlvl::GetSharedInstance()));
    Run(0.1);
    EXPECT_EQ(CGameHttp_prop_addlvl::GetSharedInstance()->GetCode(), ApiNames::kCodeValueDiffers);
    CGameUI_messagebox* box = Box(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTag(), Dialog::kErrorBoxTag);
    // The expected text is fetched by the same code number, so the test holds whatever wording the
    // content has.
    char text[CUITexts::kBufferSize];
    GetUITextById(text, sizeof text, ApiNames::kCodeValueDiffers);
    EXPECT_EQ(Text(box->GetTitleLabel()), "GAMEUI_SHELL_ACTIVECODE_MSG_ERR_TITLE");
    EXPECT_EQ(Text(box->GetTextLabel()), text);
    EXPECT_EQ(m_pStored->Body(), stored);
    EXPECT_EQ(MineSnapshot(), mine);
    // A refusal keeps the material in its slot, whereas a success sets the slots to 0.
    EXPECT_EQ(dialog->GetMaterial(0), kSpareVest);
    box->Close(1);
    cocos2d::CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(AddLvlArmorTest, CellsFocusByKeysAndOpenThePickerAndChooseArmourGoesToTheStorage) {
  DrawWholeFrames();
  // No target is given, so the dialog has to find one by itself.
  Dialog* dialog = Open(0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetTarget(), kTarget) << "the vest of the current bag comes first";
  EXPECT_NE(std::find(m_Reporting.events.begin(), m_Reporting.events.end(), "ui_store_addlevel|"),
            m_Reporting.events.end());
  // The cell's frame, beside its picture area, in the frame's own colour.
  CGameUI_ArmorAddLvl_Resource* cell = dialog->GetCell(0);
  // A point 12 from the cell's left edge at half its height lies on the frame outside the picture.
  // It is turned into screen coordinates because the pixel is read from the drawn frame.
  const cocos2d::CCPoint edge = cell->convertToWorldSpace(cocos2d::CCPoint(12, cell->getContentSize().height / 2));
  Run(0.05);
  const SPixel pixel = Pixel(static_cast<int>(edge.x), static_cast<int>(edge.y));
  EXPECT_EQ(pixel.r, kCellFrame[0]);
  EXPECT_EQ(pixel.g, kCellFrame[1]);
  EXPECT_EQ(pixel.b, kCellFrame[2]);

  const struct {
    int key;
    int focus;
  } steps[] = {{9002, 4}, {9006, 0}, {9006, 1}, {9002, 0}};
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(dialog->GetFocus(), step.focus) << step.key;
  }
  // X on the focused cell: the picker on its slot, without the slots' and
  // the target's pieces; its first entry empties the slot.
  *dialog->GetSlot(0) = kSpareVest;
  *dialog->GetSlot(2) = kSpareHelmet;
  Press(9020);
  Run(0.6);
  ASSERT_EQ(g_PickerCalls.size(), 1u);
  EXPECT_EQ(g_PickerCalls[0].slot, dialog->GetSlot(0));
  // The five slots come first, in order and with their zeros, then the target. The focused slot's
  // own piece is in the list too, so it is not offered again.
  EXPECT_EQ(g_PickerCalls[0].ids, (std::vector<int32_t>{kSpareVest, 0, kSpareHelmet, 0, 0, kTarget}));
  EXPECT_EQ(g_PickerCalls[0].first, -1);
  *g_PickerCalls[0].slot = 0;
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.6);
  ASSERT_EQ(RunningLayer<Dialog>(), dialog);
  EXPECT_EQ(dialog->GetMaterial(0), 0);
  // The test calls no refresh after writing the slots, so the hint on cell 0 and the name on cell
  // 2 show that the dialog redraws its cells when it is entered again.
  EXPECT_TRUE(Shown(dialog->GetCell(0)->GetHintLabel()));
  EXPECT_FALSE(Shown(dialog->GetCell(2)->GetHintLabel()));
  EXPECT_TRUE(Shown(dialog->GetCell(2)->GetNameLabel()));
  // A tap on a cell opens the picker on that cell's slot.
  TapNode(dialog->GetCell(3)->GetFrameButton());
  // The tapped cell is not the focused one, so the slot passed must come from the tap and not from
  // the focus.
  Run(0.6);
  ASSERT_EQ(g_PickerCalls.size(), 2u);
  EXPECT_EQ(g_PickerCalls[1].slot, dialog->GetSlot(3));
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.6);

  // Not from the storage: the storage takes the dialog's place.
  const unsigned int depth = cocos2d::CCDirector::sharedDirector()->getSceneCount();
  // The depth was counted with the dialog on the stack; an equal depth afterwards means that the
  // dialog was replaced and not covered.
  TapNode(dialog->GetChooseButton());
  Run(1.2);
  EXPECT_NE(RunningLayer<GameUI_Scene_Store_Armor>(), nullptr);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), depth);
  // From the storage: back to it.
  GameUI_Scene_Store_Armor* store = RunningLayer<GameUI_Scene_Store_Armor>();
  dialog = Open(kTarget, 1);
  ASSERT_NE(dialog, nullptr);
  Press(9021);
  Run(1.2);
  // The same pointer as before shows that the old storage screen came back and that no second one
  // was built.
  EXPECT_EQ(RunningLayer<GameUI_Scene_Store_Armor>(), store);
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getSceneCount(), depth);
}

// Follows one choice the whole way: from the tap to the real picker's list, to the slot it writes,
// to the preview drawn when the dialog is entered again.
TEST_F(AddLvlArmorTest, ATappedCellOpensTheArmourPickerWhoseChoiceTheDialogShowsWhenEnteredAgain) {
  // The real picker in place of the recording one.
  RegisterArmoryScreens();
  // The registration above must come before the tap, because the picker is looked up by name when
  // the cell opens it.
  Dialog* dialog = Open(kTarget);
  ASSERT_NE(dialog, nullptr);
  Choose(dialog, {kSpareHelmet});
  TapNode(dialog->GetCell(1)->GetFrameButton());
  Run(0.6);
  GameUI_Scene_Select_Armory* picker = RunningLayer<GameUI_Scene_Select_Armory>();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(g_PickerCalls.empty());
  // Neither the first slot's helmet nor the object is offered.
  EXPECT_EQ(picker->GetList(), (std::vector<int32_t>{GameUI_Scene_Select_Armory::kNoItem, kWornHelmet, kSpareVest,
                                                     kFullVest, kMaxedVest}));
  // Two steps from the leading empty entry pass the worn helmet at 1 and reach the spare vest at
  // 2.
  Press(9006);
  Press(9006);
  ASSERT_EQ(picker->GetIndex(), 2);
  Press(9010);
  Run(0.6);
  ASSERT_EQ(RunningLayer<Dialog>(), dialog);
  // Slot 0 keeps its helmet, so the picker wrote only through the slot pointer it was given.
  EXPECT_EQ(dialog->GetMaterial(0), kSpareHelmet);
  EXPECT_EQ(dialog->GetMaterial(1), kSpareVest);
  EXPECT_TRUE(Shown(dialog->GetCell(1)->GetNameLabel()));
  EXPECT_FALSE(Shown(dialog->GetCell(1)->GetHintLabel()));
  EXPECT_NE(Text(dialog->GetCell(1)->GetNameLabel()).find("Field Vest"), std::string::npos);
  // The preview counts both materials.
  EXPECT_EQ(Text(dialog->GetExperienceLabel()), std::to_string(GetEquipmentAddLvlExp(3) + GetEquipmentAddLvlExp(1)));
  EXPECT_EQ(Text(dialog->GetCostLabel()), std::to_string(GetEquipmentAddLvlPrice(2, 2)));
}

}  // namespace addlvl_armor_test
