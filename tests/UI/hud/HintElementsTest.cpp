/*
 * Checks how HUD hint elements turn plain numbers into digit pictures, control statuses and
 * visibility. The tests add the controls themselves through AddControls, hand the element a value
 * with its setter, call Step, and then read the controls back. Digits joins what Shown reads from
 * several controls into one string, so a single expectation covers a whole number, while InStatus
 * tells which status a control is in. The story hint is checked by its state, colour and timers
 * instead of by pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/src/effects/CComboHintUI.h"
#include "UI/src/effects/CLevelConditionUI.h"
#include "UI/src/effects/CLevelCountDownUI.h"
#include "UI/src/effects/CStoryHintUI.h"
#include "UI/src/effects/CWaveNumHintUI.h"
#include "VoEngine/src/core/VoHashName.h"

using Engine::HashName;

namespace {

// Shown reads pictures from "normal" alone, so an element has to keep that status filled even
// while the control is switched to "active".
const char* const kStatuses[] = {"normal", "active"};

// Gives the element the controls, each with the statuses "normal" and
// "active" holding an element of the name, and the extra statuses.
void AddControls(CUserInterface* ui, const std::vector<std::string>& controls, const char* element,
                 const std::vector<std::string>& extraStatuses = {}) {
  const int32_t area[4] = {0, 0, 10, 10};
  for (const std::string& name : controls) {
    const uint32_t control = HashName(name.c_str());
    // ASSERT_EQ leaves only this helper when it fails; the calling test runs on with controls
    // missing, so the first failure reported is the one to read.
    ASSERT_EQ(ui->AddControl(control, 0.0f, 0, 0, area, 0, 0, 0), 1);
    std::vector<std::string> statuses(std::begin(kStatuses), std::end(kStatuses));
    statuses.insert(statuses.end(), extraStatuses.begin(), extraStatuses.end());
    for (const std::string& status : statuses) {
      ASSERT_EQ(ui->AddStatus(control, HashName(status.c_str())), 1);
      // Elements are held per status, so the same element is added again under each one.
      ASSERT_EQ(ui->AddElement(control, HashName(status.c_str()), HashName(element), {}), 1);
    }
  }
}

// The picture of the control's element, or "off" while it is not shown,
// or "?" when it names none of the digit pictures of the format.
std::string Shown(CUserInterface& ui, const std::string& control, const char* element, const char* format) {
  const CUserInterface::SUIControl* found = ui.GetControl(HashName(control.c_str()));
  // A control that does not exist also reads as "off", so an expected "off" proves something only
  // if the name is spelled right.
  if (found == nullptr || !found->m_bShown) return "off";
  const CUserInterface::SUIElement* item = ui.GetElement(HashName(control.c_str()), HashName("normal"),
                                                         HashName(element));
  if (item == nullptr) return "?";
  if (item->m_uAnimation == HashName("")) return "blank";
  // The animation is kept as a hash, which cannot be turned back into text, so the ten possible
  // names are built and hashed until one matches. For "condition_red_%d" and the digit 5 the sixth
  // try hashes "condition_red_5".
  for (int d = 0; d < 10; ++d) {
    char name[64];
    std::snprintf(name, sizeof(name), format, d);
    if (item->m_uAnimation == HashName(name)) return std::to_string(d);
  }
  return "?";
}

// The current status is a pointer into the control's own m_Statuses, so comparing addresses is
// enough. A hidden control counts as being in no status.
bool InStatus(CUserInterface& ui, const char* control, const char* status) {
  CUserInterface::SUIControl* found = ui.GetControl(HashName(control));
  return found != nullptr && found->m_bShown && found->m_pCurrentStatus == &found->m_Statuses[HashName(status)];
}

// The order is that of the expected strings: three places of the current number, then three of the
// target, so 5 of 120 reads "blank blank 5 1 2 0".
const std::vector<std::string> kCountControls = {
    "SystemHintUI_CurKillHundred", "SystemHintUI_CurKillTen",   "SystemHintUI_CurKillDig",
    "SystemHintUI_TotalKillHundred", "SystemHintUI_TotalKillTen", "SystemHintUI_TotalKillDig"};
// Three places of minutes, then two of seconds.
const std::vector<std::string> kClockControls = {"SystemHintUI_MiniteHundred", "SystemHintUI_MiniteKillTen",
                                                 "SystemHintUI_MiniteKillDig", "SystemHintUI_SecondKillTen",
                                                 "SystemHintUI_SecondDig"};

// Joins the readings with single spaces in list order, so a word's position in the result tells
// which control it came from.
std::string Digits(CUserInterface& ui, const std::vector<std::string>& controls, const char* element,
                   const char* format) {
  std::string out;
  for (const std::string& control : controls) out += (out.empty() ? "" : " ") + Shown(ui, control, element, format);
  return out;
}

class HintElementsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Counting and clock controls exist side by side, which lets a test see that one kind of
    // objective hides the other's digits.
    AddControls(&m_condition, kCountControls, "normal");
    AddControls(&m_condition, kClockControls, "normal");
    AddControls(&m_condition, {"SystemHintUI_Boss", "SystemHintUI_Kill", "SystemHintUI_Wave", "SystemHintUI_Slant",
                               "SystemHintUI_Colon"},
                "normal");
  }
  CLevelConditionUI m_condition;
};

TEST_F(HintElementsTest, KillObjectiveShowsCurrentRightAndTargetLeftInRedPictures) {
  m_condition.SetCondition(1, 1, CLevelConditionUI::kKills, 5, 120);
  m_condition.Step(0.016f);
  EXPECT_EQ(Digits(m_condition, kCountControls, "normal", "condition_red_%d"), "blank blank 5 1 2 0");
  // The second argument of SetCondition changes two things at once: the digits take the red
  // pictures and the labels go to "active".
  EXPECT_TRUE(InStatus(m_condition, "SystemHintUI_Kill", "active"));
  EXPECT_TRUE(InStatus(m_condition, "SystemHintUI_Slant", "active"));
  EXPECT_FALSE(m_condition.GetControl(HashName("SystemHintUI_Boss"))->m_bShown);
  EXPECT_EQ(Shown(m_condition, "SystemHintUI_MiniteKillDig", "normal", "condition_red_%d"), "off");

  // Not red: the plain pictures and statuses; targets over 999 are cut.
  m_condition.SetCondition(1, 0, CLevelConditionUI::kWaves, 42, 5000);
  m_condition.Step(0.016f);
  // 42 leaves just the hundreds blank. 5000 is held at 999 and not reduced to its last three
  // digits, which would read 0 0 0.
  EXPECT_EQ(Digits(m_condition, kCountControls, "normal", "condition_%d"), "blank 4 2 9 9 9");
  EXPECT_TRUE(InStatus(m_condition, "SystemHintUI_Wave", "normal"));

  m_condition.SetCondition(0, 0, CLevelConditionUI::kWaves, 42, 7);
  m_condition.Step(0.016f);
  // With the first argument 0 the places are hidden, not blanked: "off" comes from m_bShown and
  // not from the picture.
  EXPECT_EQ(Digits(m_condition, kCountControls, "normal", "condition_%d"), "off off off off off off");
}

TEST_F(HintElementsTest, TimeObjectiveShowsTheTimeLeftAsAClock) {
  m_condition.SetCondition(1, 0, CLevelConditionUI::kTime, 10, 125);
  m_condition.Step(0.016f);
  // 10 of 125 seconds gone leaves 115, or 1 minute 55. The hundreds of minutes go blank at zero,
  // but the tens stay as a 0.
  EXPECT_EQ(Digits(m_condition, kClockControls, "normal", "condition_%d"), "blank 0 1 5 5");
  EXPECT_TRUE(InStatus(m_condition, "SystemHintUI_Colon", "normal"));
  EXPECT_EQ(Shown(m_condition, "SystemHintUI_CurKillDig", "normal", "condition_%d"), "off");
  // Past the target the clock stays at zero.
  m_condition.SetCondition(1, 1, CLevelConditionUI::kTime, 200, 125);
  m_condition.Step(0.016f);
  // 125 - 200 would be -75 seconds; the digits are held at 0 and still use the red pictures.
  EXPECT_EQ(Digits(m_condition, kClockControls, "normal", "condition_red_%d"), "blank 0 0 0 0");
}

TEST_F(HintElementsTest, CountDownComboAndWaveDigits) {
  CLevelCountDownUI countDown;
  // The count-down switches the control's status instead of a digit picture, so its control needs
  // statuses of its own beside the usual two.
  AddControls(&countDown, {"LevelCountDownUI_Second"}, "normal", {"count_down_0", "count_down_5"});
  countDown.SetCountDown(1, 7);
  countDown.Step(0.016f);
  // 7 lands on count_down_0 and not on the nearer count_down_5.
  EXPECT_TRUE(InStatus(countDown, "LevelCountDownUI_Second", "count_down_0"));
  countDown.SetCountDown(1, 5);
  countDown.Step(0.016f);
  EXPECT_TRUE(InStatus(countDown, "LevelCountDownUI_Second", "count_down_5"));
  countDown.SetCountDown(0, 5);
  countDown.Step(0.016f);
  EXPECT_FALSE(countDown.GetControl(HashName("LevelCountDownUI_Second"))->m_bShown);

  CComboHintUI combo;
  const std::vector<std::string> comboDigits = {"ComboHintUI_Hundred", "ComboHintUI_Ten", "ComboHintUI_Dig"};
  AddControls(&combo, comboDigits, "normal");
  AddControls(&combo, {"HeadShotHintUI_Text"}, "normal");
  combo.SetCombo(1, 1000);
  combo.Step(0.016f);
  // The combo is held at 999, so 1000 does not wrap round to zeros.
  EXPECT_EQ(Digits(combo, comboDigits, "normal", "combo_%d"), "9 9 9");
  EXPECT_TRUE(InStatus(combo, "HeadShotHintUI_Text", "normal"));
  combo.SetCombo(1, 7);
  combo.Step(0.016f);
  // For 7 all three controls stay shown and two are blank; the flag 0 below hides all three, so
  // "blank" and "off" are separate results.
  EXPECT_EQ(Digits(combo, comboDigits, "normal", "combo_%d"), "blank blank 7");
  combo.SetCombo(0, 7);
  combo.Step(0.016f);
  EXPECT_EQ(Digits(combo, comboDigits, "normal", "combo_%d"), "off off off");

  CWaveNumHintUI wave;
  const std::vector<std::string> places = {"SystemHintUI_Wave_Hint_WaveNum1", "SystemHintUI_Wave_Hint_WaveNum2",
                                           "SystemHintUI_Wave_Hint_WaveNum3"};
  // These controls carry their element under the name "hero", which therefore has to be passed to
  // Digits as well.
  AddControls(&wave, places, "hero");
  AddControls(&wave, {"SystemHintUI_Wave_Hint_WaveImg"}, "hero");
  struct SCase {
    int wave;
    const char* shown;
  };
  // A single digit goes to the middle place, two digits to the first two, and 4000 is held at 999.
  // Unused places are hidden instead of blanked. One element runs through the cases in turn, so
  // the first place, hidden for 7, has to come back for 42.
  for (const SCase& c : {SCase{7, "off 7 off"}, SCase{42, "4 2 off"}, SCase{4000, "9 9 9"}}) {
    wave.SetWave(1, c.wave);
    wave.Step(0.016f);
    EXPECT_EQ(Digits(wave, places, "hero", "condition_red_%d"), c.shown) << c.wave;
    EXPECT_TRUE(InStatus(wave, "SystemHintUI_Wave_Hint_WaveImg", "normal"));
  }
}

TEST_F(HintElementsTest, StoryHintRunsItsStatesOneTimerAtATime) {
  CStoryHintUI story;
  AddControls(&story, {"StoryHintUI_Label"}, "normal");
  // After the id come the seconds of fading in, showing and fading out. Even a fade-in of 0 starts
  // in kFadingIn and takes one Step to leave it.
  story.SetHint(12, 0.0f, 1.0f, 0.5f);
  EXPECT_EQ(story.GetState(), CStoryHintUI::kFadingIn);
  story.Step(0.016f);
  EXPECT_EQ(story.GetState(), CStoryHintUI::kShowing);
  EXPECT_FLOAT_EQ(story.GetColour()[3], 1.0f);
  EXPECT_FALSE(story.GetControl(HashName("StoryHintUI_Label"))->m_bShown);
  // This overruns the 1 s of showing by 0.1 s, and the excess is not carried into the fade: 0.25 s
  // of the 0.5 s fade-out then gives an alpha of 0.5, where a carried excess would give 0.3.
  story.Step(1.1f);
  EXPECT_EQ(story.GetState(), CStoryHintUI::kFadingOut);
  story.Step(0.25f);
  EXPECT_NEAR(story.GetColour()[3], 0.5f, 1e-4f);
  EXPECT_FALSE(story.IsDone(12));
  story.Step(0.3f);
  EXPECT_EQ(story.GetState(), CStoryHintUI::kIdle);
  // Being done belongs to an id: 12 has finished its fade-out, while 13 has not been set yet.
  EXPECT_TRUE(story.IsDone(12));
  EXPECT_FALSE(story.IsDone(13));

  story.SetHint(13, 2.0f, 1.0f, 1.0f);
  story.Step(0.5f);
  // A quarter of the 2 s fade-in has passed.
  EXPECT_NEAR(story.GetColour()[3], 0.25f, 1e-4f);
  // Components are limited to 1, and a tiny one becomes a true 0: EXPECT_FLOAT_EQ would not accept
  // 0.00005 as 0.
  story.SetColour(2.0f, 0.00005f, 0.5f);
  EXPECT_FLOAT_EQ(story.GetColour()[0], 1.0f);
  EXPECT_FLOAT_EQ(story.GetColour()[1], 0.0f);
  EXPECT_FLOAT_EQ(story.GetColour()[2], 0.5f);
  // Ends in kIdle although hint 13 is just a quarter through its fade-in.
  story.SetState(9);
  EXPECT_EQ(story.GetState(), CStoryHintUI::kIdle);
}

}  // namespace
