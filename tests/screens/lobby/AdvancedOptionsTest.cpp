// The advanced options headless on the real director with a virtual
// controller attached: the controller's sensitivity set edited within the
// configured stick limits by real drags and d-pad steps, the switches, and
// the reset of every input mode's set, each read back from the option file
// through the option loader.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameSystem/src/config/SDeviceSensitivityRange.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/lobby/options/CGameUI_Dialog_AdvanceOptions.h"
#include "screens/lobby/options/CGameUI_Dialog_Options.h"
#include "tests/screens/lobby/OptionsTestBed.h"
#include "tests/screens/support/GamepadScreensTest.h"

namespace advanced_options_test {

using cocos2d::CCDirector;
using cocos2d::CCScene;
using cocos2d::extension::CCControlSlider;
using Advanced = CGameUI_Dialog_AdvanceOptions;

// Tests change the global g_GameOption before ShowDialog and read results back with
// ReadOptionFile, so a pass means that the value was saved and not just shown.
class AdvancedOptionsTest : public screens_test::GamepadScreensTest {
 protected:
  AdvancedOptionsTest() {
    // The size has to be known before the base SetUp runs, hence the constructor.
    m_wide = 960;
    m_high = 640;
  }
  void SetUp() override {
    GamepadScreensTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is asked for here
    // before anything builds on it.
    if (HasFatalFailure()) return;
    m_pWorld = std::make_unique<options_bed::COptionsWorld>(m_wide, m_high);
    ASSERT_TRUE(m_pWorld->IsLoaded());
    options_bed::UseShortButtonCaptions(m_kit.get());
    m_pWorld->platform.gamepad = 1;
    for (const char* picture : {"GameUI_components_sliderBg_0.png", "GameUI_components_sliderBg_1.png",
                                "GameUI_components_sliderThumb.png"}) {
      std::filesystem::copy_file(std::filesystem::path(ZORVO_CONTENT_DIR) / picture, m_folder / picture);
    }
    // The fixture's stick limits, apart from every other device's.
    SDeviceSensitivityRange& stick = g_GameSettings.m_SensitivityRange[SGameSettings::kSensitivityStick];
    // The two axes get different defaults, 4.0 and 2.0, so mixing them up would show in the reset
    // test.
    stick.m_fMaxSensitivity = 6.0f;
    stick.m_fMinSensitivity = 0.5f;
    stick.m_fDefaultSensX = 4.0f;
    stick.m_fDefaultSensY = 2.0f;
    stick.m_fMaxAimScale = 1.5f;
    stick.m_fMinAimScale = 0.2f;
    stick.m_fDefaultAimScale = 0.4f;
  }
  void TearDown() override {
    GamepadScreensTest::TearDown();
    // The world goes after the base has torn down the screens, so that a closing dialog does not
    // outlive it.
    m_pWorld.reset();
  }

  Advanced* ShowDialog() {
    CCScene* scene = Advanced::scene(-1);
    if (scene == nullptr) return nullptr;
    // Pushed over the scene already running, which makes two scenes on the director. Null is
    // returned when no scene was built or no such dialog is running, so callers check it first.
    CCDirector::sharedDirector()->pushScene(scene);
    Run(0.2);
    return options_bed::RunningDialog<Advanced>();
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  // The set each input mode keeps, as the file holds it.
  static std::vector<float> SetOf(const SGameOption& option, int mode) {
    const SLookSensitivity& set = option.m_Sensitivity[mode];
    // X, Y, aim scale: the reset test builds its expected vector in the same order.
    return {set.m_fX, set.m_fY, set.m_fAimScale};
  }

  std::unique_ptr<options_bed::COptionsWorld> m_pWorld;
};

TEST_F(AdvancedOptionsTest, TheSlidersEditTheControllerSetWithinTheStickLimits) {
  Advanced* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  CCControlSlider* x = dialog->GetSlider(Advanced::kFocusSensX);
  CCControlSlider* aim = dialog->GetSlider(Advanced::kFocusAimSens);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(aim, nullptr);
  EXPECT_EQ(x->getMinimumValue(), 0.5f);
  EXPECT_EQ(x->getMaximumValue(), 6.0f);
  EXPECT_EQ(aim->getMinimumValue(), 0.2f);
  EXPECT_EQ(aim->getMaximumValue(), 1.5f);
  const std::vector<float> touchBefore = SetOf(g_GameOption, SGameOption::kInputTouch);

  // A drag beyond the track's end stops at the stick maximum.
  const cocos2d::CCPoint start = options_bed::SliderPointFor(x, 2.0f);
  // The first argument is the phase of the touch: 0 puts the finger down, 1 moves it and 2 lifts
  // it.
  Touch(0, start.x, start.y);
  // Past the track's end, still inside the window.
  Touch(1, static_cast<float>(m_wide - 2), start.y);
  Touch(2, static_cast<float>(m_wide - 2), start.y);
  const SGameOption read = m_pWorld->ReadOptionFile();
  // The drag began at 2.0 and went past the end, so the stored value is the maximum itself and not
  // something the position would extrapolate to.
  EXPECT_FLOAT_EQ(read.m_Sensitivity[SGameOption::kInputGamepad].m_fX, 6.0f);
  EXPECT_STREQ(dialog->GetValueLabel(Advanced::kFocusSensX)->getString(), "6.00");
  EXPECT_EQ(SetOf(read, SGameOption::kInputTouch), touchBefore) << "only the controller's set moves";

  // The aim scale is stored unrounded.
  const cocos2d::CCPoint at = options_bed::SliderPointFor(aim, 0.77f);
  Touch(0, at.x, at.y);
  Touch(2, at.x, at.y);
  EXPECT_FLOAT_EQ(m_pWorld->ReadOptionFile().m_Sensitivity[SGameOption::kInputGamepad].m_fAimScale, aim->getValue());
  // The finger can land slightly beside 0.77, so the slider gets a tolerance of 0.01, while the
  // file above must match the slider's own value, with no rounding to the two decimals of a label.
  EXPECT_NEAR(aim->getValue(), 0.77f, 0.01f);
}

TEST_F(AdvancedOptionsTest, AStepPastTheMaximumStaysThereAndStillSaves) {
  // Set before the dialog opens, so that the page starts with Y already at the stick maximum of
  // 6.0.
  g_GameOption.m_Sensitivity[SGameOption::kInputGamepad].m_fY = 6.0f;
  Advanced* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  // The focus starts at 0 and each 9006 moves it one further, so kFocusSensY presses reach the Y
  // slider.
  for (int i = 0; i < Advanced::kFocusSensY; ++i) Press(9006);
  ASSERT_EQ(dialog->GetFocus(), Advanced::kFocusSensY);
  // With the old file gone, a new one proves that the step saved even though the value could not
  // change.
  m_pWorld->RemoveOptionFile();
  m_kit->sounds.clear();
  Press(9000);
  ASSERT_TRUE(m_pWorld->HasOptionFile());
  EXPECT_FLOAT_EQ(m_pWorld->ReadOptionFile().m_Sensitivity[SGameOption::kInputGamepad].m_fY, 6.0f);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_slide.ogg"}));
  // One step down is 0.02, from 6.00 to 5.98.
  Press(9004);
  EXPECT_NEAR(m_pWorld->ReadOptionFile().m_Sensitivity[SGameOption::kInputGamepad].m_fY, 5.98f, 1e-4f);
  EXPECT_STREQ(dialog->GetValueLabel(Advanced::kFocusSensY)->getString(), "5.98");
  // The focus wraps both ways.
  Press(9006);
  Press(9006);
  EXPECT_EQ(dialog->GetFocus(), 0);
  // The two steps forward went from sensitivity Y over the aim scale to 0, so one step back from 0
  // must land on the aim scale again.
  Press(9002);
  EXPECT_EQ(dialog->GetFocus(), Advanced::kFocusAimSens);
}

TEST_F(AdvancedOptionsTest, TheSwitchesAreStoredFromTheDpad) {
  g_GameOption.m_bAimAssist = 1;
  Advanced* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  // The focus starts on the aim assist, position 0. Two steps down pass position 1 without
  // touching it and reach the left-hand switch at 2; one more reaches the inverted look at 3.
  Press(9000);  // aim assist off
  Press(9006);
  Press(9006);
  Press(9000);  // left hand on
  Press(9006);
  Press(9000);  // inverted look on
  const SGameOption read = m_pWorld->ReadOptionFile();
  EXPECT_EQ(read.m_bAimAssist, 0);
  EXPECT_EQ(read.m_bLeftHanded, 1);
  EXPECT_EQ(read.m_bInvertedLook, 1);
  EXPECT_FALSE(dialog->GetSwitch(Advanced::kSwitchAimAssist)->IsChecked());
  EXPECT_TRUE(dialog->GetSwitch(Advanced::kSwitchLefty)->IsChecked());
}

TEST_F(AdvancedOptionsTest, ResetRestoresEveryInputModesSetAndReopensThePage) {
  for (int mode = 0; mode < SGameOption::kInputModeCount; ++mode) {
    // 9.0 and 8.0 lie above the stick maximum of 6.0, so a set that was merely clamped cannot pass
    // for a reset one.
    g_GameOption.m_Sensitivity[mode] = SLookSensitivity{9.0f, 8.0f, 1.1f};
  }
  g_GameOption.m_bLeftHanded = 1;
  g_GameOption.m_bInvertedLook = 1;
  g_GameOption.m_bAimAssist = 0;
  Advanced* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  // The key only opens a question box. Nothing is reset until its button 1 is tapped.
  Press(9010);
  CGameUI_messagebox* box = options_bed::OptionsBoxOn(dialog);
  ASSERT_NE(box, nullptr);
  ScreensTest::TapNode(box->GetButton(1));
  Run(1.5);
  Advanced* shown = options_bed::RunningDialog<Advanced>();
  ASSERT_NE(shown, nullptr);
  // The old page may be destroyed by now, so its pointer is only compared and never followed.
  EXPECT_NE(shown, dialog);
  const SGameOption read = m_pWorld->ReadOptionFile();
  // Input modes and sensitivity devices have separate indexes. The position in this table is the
  // input mode and the entry is the device whose defaults that mode gets.
  const int devices[SGameOption::kInputModeCount] = {SGameSettings::kSensitivityTouch,
                                                     SGameSettings::kSensitivityGyroscope,
                                                     SGameSettings::kSensitivityMouse,
                                                     SGameSettings::kSensitivityStick};
  for (int mode = 0; mode < SGameOption::kInputModeCount; ++mode) {
    const SDeviceSensitivityRange& range = g_GameSettings.m_SensitivityRange[devices[mode]];
    EXPECT_EQ(SetOf(read, mode),
              (std::vector<float>{range.m_fDefaultSensX, range.m_fDefaultSensY, range.m_fDefaultAimScale}))
        << mode;
  }
  // Each of these three switches was set to the opposite before the reset.
  EXPECT_EQ(read.m_bLeftHanded, 0);
  EXPECT_EQ(read.m_bInvertedLook, 0);
  EXPECT_EQ(read.m_bAimAssist, 1);
  EXPECT_EQ(read.IsAutoFire(), g_GameSettings.b_GameAutofireDefault);
  // A controller is attached, so the reopened page shows the stick's default X.
  EXPECT_STREQ(shown->GetValueLabel(Advanced::kFocusSensX)->getString(), "4.00");
}

TEST_F(AdvancedOptionsTest, TheOptionsKeyReplacesThePageWithTheOptionsDialog) {
  Advanced* dialog = ShowDialog();
  ASSERT_NE(dialog, nullptr);
  Press(9021);
  // The key comes a second time before the change of screens has had its second to finish, and
  // must not stack up another dialog.
  Press(9021);
  Run(1.0);
  auto* options = options_bed::RunningDialog<CGameUI_Dialog_Options>();
  ASSERT_NE(options, nullptr);
  // The scene below and the options dialog: the page was replaced, since pushing the dialog over
  // it would make three.
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 2u);
}

}  // namespace advanced_options_test
