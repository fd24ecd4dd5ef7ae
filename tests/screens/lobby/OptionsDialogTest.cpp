// The options dialog headless on the real director: real drags of its
// sliders and taps of its switches and buttons, the controller's keys
// walking its focus, the option file read back through the option loader
// after every change, and the slider pictures read back from the frame.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/extensions/CCControlSlider.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/widgets/CGameUI_CheckBox.h"
#include "screens/framework/widgets/GameUI_control.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/lobby/options/CGameUI_Dialog_AdvanceOptions.h"
#include "screens/lobby/options/CGameUI_Dialog_Options.h"
#include "screens/rewards/ComJumpToUI.h"
#include "tests/screens/lobby/OptionsTestBed.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace options_dialog_test {

using cocos2d::CCDirector;
using cocos2d::CCPoint;
using cocos2d::CCScene;
using cocos2d::extension::CCControlSlider;
using Dialog = CGameUI_Dialog_Options;

// The track's filled part, as the content draws it.
constexpr int kSliderLime[3] = {150, 214, 40};

// Each test sets g_GameOption after SetUp has put in fresh options and before ShowDialog builds
// the controls from them. Results are then checked in the dialog, in the saved file and in the
// list of sounds played.
class OptionsDialogTest : public screens_test::ScreensTest {
 protected:
  OptionsDialogTest() {
    m_wide = 960;
    m_high = 640;
  }
  // The base class has to come first, as the kit and the picture folder used below are its
  // members. The world comes next, because it resets the options and sets up the game system the
  // dialog runs on.
  void SetUp() override {
    ScreensTest::SetUp();
    m_pWorld = std::make_unique<options_bed::COptionsWorld>(m_wide, m_high);
    ASSERT_TRUE(m_pWorld->IsLoaded());
    options_bed::UseShortButtonCaptions(m_kit.get());
    for (const char* picture : {"GameUI_components_sliderBg_0.png", "GameUI_components_sliderBg_1.png",
                                "GameUI_components_sliderThumb.png", "GameUI_components_switch_on.png",
                                "GameUI_components_switch_off.png", "GameUI_components_shellBtn_0.png",
                                "GameUI_components_shellBtn_1.png"}) {
      // Throws when a picture is missing from the content folder or already in the test's folder,
      // which gtest reports as a failure of the test.
      std::filesystem::copy_file(std::filesystem::path(ZORVO_CONTENT_DIR) / picture, m_folder / picture);
    }
  }
  // The world goes last. It owns the game system and the platform double that the global
  // neighbours point to, and its destructor puts the saved globals back.
  void TearDown() override {
    ScreensTest::TearDown();
    m_pWorld.reset();
  }

  // Pushes the dialog over the scene already there, so one open dialog makes a scene count of 2.
  // An openFrom of -1 means outside a battle. Returns null when no scene was made or the running
  // scene holds no such dialog; a test that opens several pops each one itself.
  Dialog* ShowDialog(int openFrom) {
    CCScene* scene = Dialog::scene(openFrom);
    if (scene == nullptr) return nullptr;
    CCDirector::sharedDirector()->pushScene(scene);
    Run(0.2);
    return options_bed::RunningDialog<Dialog>();
  }
  void Press(int code) {
    KeyDown(code);
    KeyUp(code);
    Run(0.05);
  }
  void TapAndRun(cocos2d::CCNode* node) {
    TapNode(node);
    Run(0.05);
  }
  // Phase 0 puts the finger down, 1 moves it and 2 lifts it. The director is not run here, so what
  // a touch changes at once can be checked right after it.
  void TouchAt(int phase, const CCPoint& at) { Touch(phase, at.x, at.y); }
  int Slides() const {
    return static_cast<int>(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), "ui_slide.ogg"));
  }
  // Each channel may be up to 7 away from the lime, so a red of 157 still counts and 158 does not.
  // The point is in window coordinates, and DrawWholeFrames must have been called before.
  bool IsLimeAt(const CCPoint& at) {
    const SPixel pixel = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    return std::abs(pixel.r - kSliderLime[0]) < 8 && std::abs(pixel.g - kSliderLime[1]) < 8 &&
           std::abs(pixel.b - kSliderLime[2]) < 8;
  }

  std::unique_ptr<options_bed::COptionsWorld> m_pWorld;
};

TEST_F(OptionsDialogTest, EveryValueChangeOfAVolumeDragRewritesTheFileAndPlaysTheSlideSound) {
  g_GameOption.m_nSoundVolume = 50;
  Dialog* dialog = ShowDialog(-1);
  ASSERT_NE(dialog, nullptr);
  CCControlSlider* slider = dialog->GetSoundSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_FALSE(m_pWorld->HasOptionFile()) << "building the dialog saves nothing";
  m_kit->sounds.clear();
  // 20.3 and 20.7 store the same whole volume: the second still saves and sounds.
  const float drag[] = {20.3f, 20.7f, 73.0f, 100.0f, 0.0f};
  // The first value puts the finger down and the others move it, so the loop is one unbroken drag
  // and not five taps.
  int phase = 0;
  for (float value : drag) {
    // With the file gone before each step, its presence afterwards shows that this very step
    // saved.
    m_pWorld->RemoveOptionFile();
    const int slides = Slides();
    TouchAt(phase, options_bed::SliderPointFor(slider, value));
    phase = 1;
    ASSERT_TRUE(m_pWorld->HasOptionFile()) << value;
    // The volume is cut to a whole number, not rounded: 20.3 and 20.7 both give 20 and the text
    // 20/100. Each still has to add exactly one slide sound.
    const int32_t stored = static_cast<int32_t>(slider->getValue());
    EXPECT_EQ(stored, static_cast<int32_t>(value)) << value;
    EXPECT_EQ(m_pWorld->ReadOptionFile().m_nSoundVolume, stored) << value;
    EXPECT_EQ(Slides(), slides + 1) << value;
    EXPECT_EQ(std::string(dialog->GetSoundValueLabel()->getString()), std::to_string(stored) + "/100");
  }
  // Lifts the finger where the drag ended, at 0. The music volume of 40 comes from the fresh
  // options and must not follow the sound slider.
  TouchAt(2, options_bed::SliderPointFor(slider, 0.0f));
  EXPECT_EQ(m_pWorld->ReadOptionFile().m_nMusicVolume, 40) << "the music stays";
}

TEST_F(OptionsDialogTest, TheVolumeTextCountsFromTheConfiguredMinimum) {
  struct SCase {
    int32_t minimum, maximum, volume;
    const char* shown;
  };
  // The text shows the volume less the minimum, over the width of the range. With a range of 10 to
  // 110, a volume of 40 reads 30/100 and 110 reads 100/100, while the slider itself keeps the raw
  // limits.
  const SCase cases[] = {{0, 100, 40, "40/100"}, {10, 110, 40, "30/100"}, {10, 110, 110, "100/100"}};
  for (const SCase& c : cases) {
    // The limits must be in place before the dialog is built. The world restores the settings when
    // it is destroyed, so they do not reach the next test.
    g_GameSettings.n_MinVolume = c.minimum;
    g_GameSettings.n_MaxVolume = c.maximum;
    g_GameOption.m_nSoundVolume = c.volume;
    g_GameOption.m_nMusicVolume = c.volume;
    Dialog* dialog = ShowDialog(-1);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->GetSoundValueLabel()->getString(), c.shown);
    EXPECT_STREQ(dialog->GetMusicValueLabel()->getString(), c.shown);
    EXPECT_EQ(dialog->GetSoundSlider()->getMinimumValue(), static_cast<float>(c.minimum));
    EXPECT_EQ(dialog->GetSoundSlider()->getMaximumValue(), static_cast<float>(c.maximum));
    CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(OptionsDialogTest, AQualityDragWithinOneLevelWritesNothingAndACrossingIsStoredOnce) {
  // Automatic quality must be off, because it hides the slider and makes it deaf to touches.
  g_GameOption.m_bAutoQuality = 0;
  g_GameOption.m_nRenderQuality = 1;
  Dialog* dialog = ShowDialog(-1);
  ASSERT_NE(dialog, nullptr);
  CCControlSlider* slider = dialog->GetQualitySlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->getMaximumValue(), 1.0f) << "a phone reaches Medium at most";
  m_kit->sounds.clear();
  // Both 0.9 and 0.6 still count as level 1, where cutting the fraction off as for the volume
  // would give 0. Only the move to 0.2 crosses to level 0, and lifting the finger there must not
  // store it again.
  TouchAt(0, options_bed::SliderPointFor(slider, 0.9f));
  TouchAt(1, options_bed::SliderPointFor(slider, 0.6f));
  EXPECT_FALSE(m_pWorld->HasOptionFile());
  EXPECT_EQ(Slides(), 0);
  TouchAt(1, options_bed::SliderPointFor(slider, 0.2f));
  TouchAt(2, options_bed::SliderPointFor(slider, 0.2f));
  ASSERT_TRUE(m_pWorld->HasOptionFile());
  EXPECT_EQ(m_pWorld->ReadOptionFile().m_nRenderQuality, 0);
  EXPECT_EQ(Slides(), 1);
}

TEST_F(OptionsDialogTest, AutomaticQualityHidesTheSliderAndItsCaptionsAndTakesNoTouch) {
  DrawWholeFrames();
  g_GameOption.m_bAutoQuality = 0;
  g_GameOption.m_nRenderQuality = 1;
  Dialog* dialog = ShowDialog(-1);
  ASSERT_NE(dialog, nullptr);
  CCControlSlider* slider = dialog->GetQualitySlider();
  // The point is worked out while the slider shows and used again once it is hidden. At level 1
  // the thumb stands at the right end, so 0.25 lies on the filled part of the track.
  const CCPoint onTrack = options_bed::SliderPointFor(slider, 0.25f);
  Run(0.05);
  EXPECT_TRUE(IsLimeAt(onTrack)) << "the filled track shows at Medium";

  TapAndRun(dialog->GetSwitch(Dialog::kSwitchAutoQuality)->GetTouchArea());
  EXPECT_EQ(m_pWorld->ReadOptionFile().m_bAutoQuality, 1);
  EXPECT_FALSE(slider->isVisible());
  EXPECT_FALSE(slider->isEnabled());
  EXPECT_FALSE(dialog->GetHighPropertyLabel()->isVisible());
  EXPECT_FALSE(dialog->GetHighPictureLabel()->isVisible());
  Run(2.5);  // the toast
  EXPECT_FALSE(IsLimeAt(onTrack));
  // The tap on the switch has just saved the file, so it is removed to let the next check see only
  // what the touch on the hidden slider does.
  m_pWorld->RemoveOptionFile();
  TouchAt(0, onTrack);
  // On a live slider this drag to 0 would lower the quality from 1 to 0, so an unchanged 1 shows
  // that the touch went nowhere.
  TouchAt(2, options_bed::SliderPointFor(slider, 0.0f));
  EXPECT_FALSE(m_pWorld->HasOptionFile()) << "the hidden slider took a touch";
  EXPECT_EQ(g_GameOption.m_nRenderQuality, 1);
}

// One setup of the dialog, with the focus expected after each press down and then after each press
// up. The length of each list also sets the number of presses.
struct SFocusCase {
  int motion;
  int autoQuality;
  std::vector<int> down;
  std::vector<int> up;
};

class OptionsFocusTest : public OptionsDialogTest, public ::testing::WithParamInterface<SFocusCase> {};

TEST_P(OptionsFocusTest, TheDpadWalksTheRowsSkippingTheHiddenOnes) {
  const SFocusCase& c = GetParam();
  // Set before the dialog is shown, since the rows on offer depend on the motion sensors and on
  // automatic quality.
  m_pWorld->platform.motion = c.motion;
  g_GameOption.m_bAutoQuality = c.autoQuality;
  Dialog* dialog = ShowDialog(-1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetSwitch(Dialog::kSwitchGyroscope)->isVisible(), c.motion != 0);
  std::vector<int> walked;
  for (size_t i = 0; i < c.down.size(); ++i) {
    Press(9006);
    walked.push_back(dialog->GetFocus());
  }
  EXPECT_EQ(walked, c.down);
  walked.clear();
  // Goes on from where the way down ended, at 0, so the first press up wraps round to the last
  // row.
  for (size_t i = 0; i < c.up.size(); ++i) {
    Press(9002);
    walked.push_back(dialog->GetFocus());
  }
  EXPECT_EQ(walked, c.up);
}

// With motion sensors and automatic quality, row 3 is walked and row 7, the hidden quality slider,
// is left out; the second case is the reverse, without the gyroscope's row 3. Focus 5 comes before
// 4 on the way down, so the walk does not follow the numbers.
INSTANTIATE_TEST_SUITE_P(Rows, OptionsFocusTest,
                         ::testing::Values(SFocusCase{1, 1, {1, 2, 3, 5, 4, 6, 0}, {6, 4, 5, 3, 2, 1, 0}},
                                           SFocusCase{0, 0, {1, 2, 5, 4, 6, 7, 0}, {7, 6, 4, 5, 2, 1, 0}}));

TEST_F(OptionsDialogTest, ADpadStepOnAFocusedSliderMovesItOneUnitAndSaves) {
  g_GameOption.m_nMusicVolume = 40;
  Dialog* dialog = ShowDialog(-1);
  ASSERT_NE(dialog, nullptr);
  // The count relies on the motion double being left at 1, which gives the walk 1, 2, 3, 5, 4.
  // Without the gyroscope row the fifth press would land on 6.
  for (int i = 0; i < 5; ++i) Press(9006);  // past the switches and the sound row
  ASSERT_EQ(dialog->GetFocus(), Dialog::kFocusMusic);
  m_kit->sounds.clear();
  Press(9000);
  EXPECT_EQ(m_pWorld->ReadOptionFile().m_nMusicVolume, 41);
  EXPECT_EQ(m_kit->sounds, (std::vector<std::string>{"ui_slide.ogg"}));
  // Two steps back from 41 give 39, one below the starting 40, so both directions are covered.
  Press(9004);
  Press(9004);
  EXPECT_EQ(m_pWorld->ReadOptionFile().m_nMusicVolume, 39);
  EXPECT_STREQ(dialog->GetMusicValueLabel()->getString(), "39/100");
}

TEST_F(OptionsDialogTest, ResetAnsweredOkShowsTheDefaultsInAFreshDialogAndCancelChangesNothing) {
  // Answer -1 is cancel and 1 is OK. Cancel comes first and ends by popping its dialog, so the
  // round with OK starts from the same single scene below.
  for (int answer : {-1, 1}) {
    // The five values all differ from the defaults checked further down, so a default read back
    // can only come from the reset.
    g_GameOption.m_nSoundVolume = 7;
    g_GameOption.m_nMusicVolume = 90;
    g_GameOption.m_bAutoQuality = 0;
    g_GameOption.m_nRenderQuality = 0;
    g_GameOption.m_nCrouchMode = 1;
    Dialog* dialog = ShowDialog(-1);
    ASSERT_NE(dialog, nullptr);
    m_pWorld->RemoveOptionFile();
    Press(9010);
    CGameUI_messagebox* box = options_bed::OptionsBoxOn(dialog);
    ASSERT_NE(box, nullptr);
    TapAndRun(box->GetButton(answer));
    // Long enough for the box to close and, after OK, for the new dialog to take the old one's
    // place. From here on the old pointer is only compared when OK was the answer.
    Run(1.5);
    Dialog* shown = options_bed::RunningDialog<Dialog>();
    ASSERT_NE(shown, nullptr) << answer;
    if (answer != 1) {
      EXPECT_EQ(shown, dialog);
      EXPECT_FALSE(m_pWorld->HasOptionFile());
      EXPECT_EQ(g_GameOption.m_nSoundVolume, 7);
      EXPECT_EQ(g_GameOption.m_bAutoQuality, 0);
      CCDirector::sharedDirector()->popScene();
      Run(0.1);
      continue;
    }
    EXPECT_NE(shown, dialog) << "a fresh dialog shows the defaults";
    const SGameOption read = m_pWorld->ReadOptionFile();
    EXPECT_EQ(read.m_nSoundVolume, 100);
    EXPECT_EQ(read.m_nMusicVolume, 40);
    EXPECT_EQ(read.m_bAutoQuality, 1);
    EXPECT_EQ(read.m_nRenderQuality, 1);
    EXPECT_EQ(read.m_nCrouchMode, 0);
    EXPECT_STREQ(shown->GetSoundValueLabel()->getString(), "100/100");
    EXPECT_STREQ(shown->GetMusicValueLabel()->getString(), "40/100");
    EXPECT_TRUE(shown->GetSwitch(Dialog::kSwitchAutoQuality)->IsChecked());
    EXPECT_FALSE(shown->GetQualitySlider()->isVisible());
    EXPECT_FALSE(shown->GetSwitch(Dialog::kSwitchCrouch)->IsChecked());
    EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 2u) << "the old dialog was popped";
  }
}

TEST_F(OptionsDialogTest, ResetTutorialAsksNothingAndShowsEveryHintAgain) {
  // Everything the tutorial reset should restore is set to its used-up state first. The sound
  // volume of 7 is no default either, so it shows whether the reset touches ordinary settings.
  g_GameOption.m_nSettingA = 0;
  g_GameOption.SetHintCounter(SGameOption::kHintReload, 0);
  g_GameOption.m_nAdvControlHintCount = 0;
  g_GameOption.m_abFirstVisit[SGameOption::kUI1stHint_Campaign] = 1;
  g_GameOption.m_nSoundVolume = 7;
  Dialog* dialog = ShowDialog(-1);
  ASSERT_NE(dialog, nullptr);
  Press(9020);
  EXPECT_EQ(options_bed::OptionsBoxOn(dialog), nullptr);
  const SGameOption read = m_pWorld->ReadOptionFile();
  EXPECT_EQ(read.m_nSettingA, 1) << "the training again";
  // The hint counters are refilled from the game settings, not from fixed numbers, so the expected
  // values are read from there too.
  EXPECT_EQ(read.GetHintCounter(SGameOption::kHintReload), g_GameSettings.n_RealoadHintMaxNum);
  EXPECT_EQ(read.m_nAdvControlHintCount, g_GameSettings.n_AdvControlHintMaxNum);
  EXPECT_EQ(read.m_abFirstVisit[SGameOption::kUI1stHint_Campaign], 0);
  EXPECT_EQ(read.m_nSoundVolume, 7) << "the settings stay";
}

TEST_F(OptionsDialogTest, TheCustomiseButtonShowsOnlyInABattle) {
  for (int openFrom : {-1, 202}) {
    Dialog* dialog = ShowDialog(openFrom);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetContentLayer()->getChildByTag(Dialog::kCustomControlsTag) != nullptr, openFrom != -1)
        << openFrom;
    CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
}

TEST_F(OptionsDialogTest, AScreenPushedOverTheDialogAndPoppedLeavesOneSetOfControls) {
  Dialog* dialog = ShowDialog(-1);
  ASSERT_NE(dialog, nullptr);
  const unsigned int children = dialog->GetContentLayer()->getChildrenCount();
  CCControlSlider* sound = dialog->GetSoundSlider();
  // Pushing a scene makes the dialog leave the stage and popping it makes the dialog enter again.
  // Controls built anew on each entry would add children or change the slider's pointer; two
  // rounds would make such growth plain.
  for (int i = 0; i < 2; ++i) {
    CCScene* over = CCScene::create();
    over->addChild(screens_test::KeyScene::create());
    CCDirector::sharedDirector()->pushScene(over);
    Run(0.1);
    CCDirector::sharedDirector()->popScene();
    Run(0.1);
  }
  ASSERT_EQ(options_bed::RunningDialog<Dialog>(), dialog);
  EXPECT_EQ(dialog->GetContentLayer()->getChildrenCount(), children);
  EXPECT_EQ(dialog->GetSoundSlider(), sound);
}

TEST_F(OptionsDialogTest, TheAdvancedButtonReplacesTheDialogOnceAndTheJumpMarkOpensItOutsideABattle) {
  Dialog* dialog = ShowDialog(202);
  ASSERT_NE(dialog, nullptr);
  TapNode(dialog->GetAdvOptionsButton());
  // Sent without running the director in between, so the second tap meets a dialog whose
  // replacement has already been asked for. The scene count of 2 below shows that it opened
  // nothing more.
  TapNode(dialog->GetAdvOptionsButton());  // during the fade
  Run(1.0);
  auto* advanced = options_bed::RunningDialog<CGameUI_Dialog_AdvanceOptions>();
  ASSERT_NE(advanced, nullptr);
  // The place the dialog was opened from has to travel on to the advanced dialog.
  EXPECT_EQ(advanced->GetOpenFrom(), 202);
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 2u) << "replaced, not stacked";
  CCDirector::sharedDirector()->popScene();
  Run(0.1);

  Dialog::Register();
  Com_JumpToUI(505, -1);
  Run(1.0);
  Dialog* jumped = options_bed::RunningDialog<Dialog>();
  ASSERT_NE(jumped, nullptr);
  EXPECT_EQ(jumped->GetOpenFrom(), -1);
  // The registry of builders outlives the test, so the entry made by Register is taken out again.
  RegisterScreenBuilder(kScreenOptions, nullptr);
}

}  // namespace options_dialog_test
