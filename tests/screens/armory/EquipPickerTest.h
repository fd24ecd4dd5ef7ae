#pragma once
// The level-up's gun and armour pickers pushed by their registry names over
// a plain scene whose slot they write, both clocks standing still, the
// "nothing" picture and the time text known; what both must do without a
// record.
#include <json-c/json.h>

#include <cstdint>
#include <vector>

#include "cocos2d/scene/CCDirector.h"
#include "screens/armory/ArmoryScreens.h"
#include "screens/framework/base/IMenuNeighbours.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "tests/screens/armory/ArmoryServerTest.h"

namespace armory_test {

// Skills of types 1..count, value 1 ten times the type: for "sk_ls".
inline json_object* NumberedSkills(int count) {
  json_object* skills = json_object_new_array();
  for (int type = 1; type <= count; ++type) {
    json_object* skill = json_object_new_object();
    SetJsonInt(skill, Record::kSkillType, type);
    SetJsonInt(skill, Record::kSkillValue1, type * 10);
    SetJsonInt(skill, Record::kSkillValue2, 0);
    json_object_array_add(skills, skill);
  }
  return skills;
}

// Items a picker leaves out or shows with its time: one still on its way
// (an hour), one expired a minute ago, both of `row`, and a rental of
// `rentalRow` with `left` seconds to run; `now` is the server's time.
struct STimedItems {
  json_object* pending;
  json_object* expired;
  json_object* rental;
};
inline STimedItems NewTimedItems(const int64_t (&upids)[3], int32_t row, int32_t rentalRow, int64_t now,
                                 int64_t left) {
  STimedItems items{NewItem(upids[0], row, 100), NewItem(upids[1], row, 100), NewItem(upids[2], rentalRow, 100)};
  SetJsonInt(items.pending, Record::kEffectiveTime, now + 3600);
  SetJsonInt(items.expired, Record::kExpiryTime, now - 60);
  SetJsonInt(items.rental, Record::kExpiryTime, now + left);
  return items;
}

template <class Picker>
class EquipPickerTest : public ArmoryServerTest {
 protected:
  static constexpr unsigned char kInvalidFace[3] = {200, 40, 160};

  explicit EquipPickerTest(const char* screen) : m_szScreen(screen) {}

  void SetUp() override {
    ArmoryServerTest::SetUp();
    if (HasFatalFailure()) return;
    CLobbyMenuNeighbours::Install();
    RegisterArmoryScreens();
    WriteSolid("FightUI_icon_weapon_invalid.png", kInvalidFace);
    m_kit->texts["GAME_UI_ITEM_LAB_MY_TIME_DHMS"] = "%dd %02d:%02d:%02d";
    const int64_t now = m_Server.Server().Clock().NowSeconds();
    m_Server.Server().Clock().Set(now * 1000);
    SetServerTime(now);
  }
  void TearDown() override {
    RegisterScreenBuilder(m_szScreen, nullptr);
    ArmoryServerTest::TearDown();
    SetMenuNeighbours(nullptr);
  }

  // The picker pushed by name over the plain scene, with its slot, entered.
  Picker* Open(const std::vector<int32_t>& taken, int32_t* slot) {
    SScreenArgs args;
    args.values[0] = -1;
    args.slot = slot;
    args.ids = taken;
    if (!PushScreen(m_szScreen, args, 0)) return nullptr;
    Run(0.2);
    return RunningLayer<Picker>();
  }
  // The plain scene is back on top.
  bool Left() const { return cocos2d::CCDirector::sharedDirector()->getRunningScene() == m_scene; }

  // Without a record: an empty list the pad cannot step through, select
  // writes 0 and goes back; without a slot select stays.
  void ExpectEmptyWithoutRecord(const std::vector<int32_t>& taken) {
    ASSERT_EQ(Mine(), nullptr);
    Picker* picker = Open(taken, &m_nSlot);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->GetList().empty());
    EXPECT_FALSE(shell_test::Shown(picker->GetInfoPanel().root));
    Press(9002);
    Press(9006);
    EXPECT_EQ(picker->GetIndex(), -1);
    Press(9010);
    Run(0.2);
    EXPECT_EQ(m_nSlot, 0);
    EXPECT_TRUE(Left());
    picker = Open(taken, nullptr);
    ASSERT_NE(picker, nullptr);
    TapNode(picker->GetSelectButton());
    Run(0.2);
    EXPECT_EQ(RunningLayer<Picker>(), picker);
  }

  int32_t m_nSlot = -7;

 private:
  const char* m_szScreen;
};

}  // namespace armory_test
