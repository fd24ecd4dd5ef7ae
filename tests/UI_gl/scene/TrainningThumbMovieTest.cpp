// The training thumb movies over a headless director: their texts and
// pictures by input mode and channel, the battle scene making and removing
// them from the sticks' values, and a movie destroyed while its thumb runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/effects/CGameUI_TrainningThumbMovie.h"
#include "UI/src/input/CStickUI.h"
#include "UI/src/scene/GameUI_fightScene.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "tests/GameSystem/system/GameNeighbourDoubles.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace {

using cocos2d::CCDirector;
using screens_test::ScreensTest;

// Checks the training movies in two ways: made directly, for their texts, pictures and moving
// thumb, and made by the battle scene from the static values of the sticks. The input mode and
// channel come from a recording platform that the fixture puts into the global neighbours, so a
// test sets them before it creates a movie. The scene reacts to the stick values during a frame,
// so each change is followed by one before the result is read.
constexpr unsigned char kGrey[3] = {128, 128, 128};

// The movie's texts from top to bottom.
std::vector<std::string> Texts(CGameUI_TrainningThumbMovie* movie) {
  // Labels are taken in child order and other children, such as the sprites, are passed over. A
  // node that never had a child may have no array at all, hence the null check.
  std::vector<std::string> texts;
  cocos2d::CCArray* children = movie->getChildren();
  for (unsigned int i = 0; children != nullptr && i < children->count(); ++i) {
    if (auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(children->objectAtIndex(i))) texts.push_back(label->getString());
  }
  return texts;
}

class TrainningThumbMovieTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    // Only the ordinary frames are written. The television box's frames are left out on purpose,
    // so that asking for them shows up in the missing list.
    for (const char* name :
         {"GameUI_frame_drag_screen.png", "GameUI_frame_thumb_left.png", "GameUI_frame_thumb_right.png",
          "GameUI_frame_stick_left_01.png", "GameUI_frame_stick_left_02.png", "GameUI_frame_stick_right_01.png",
          "GameUI_frame_stick_right_02.png"}) {
      WriteSolid(name, kGrey);
    }
    m_pSavedPlatform = g_GameNeighbours.platform;
    g_GameNeighbours.platform = &m_platform;
    // Forgets what was missed during setup, so the list holds only what the movies ask for.
    m_kit->missing.clear();
  }
  void TearDown() override {
    // The stick values are static and would otherwise make movies in the next test's scene.
    CStickUI::SetThumbMovieValue(0, 0);
    CStickUI::SetThumbMovieValue(1, 0);
    ScreensTest::TearDown();
    // Put back only after the base teardown, so screens being taken down still find a platform. It
    // must happen before the fixture dies, since the global points to one of its members.
    g_GameNeighbours.platform = m_pSavedPlatform;
  }

  CRecordingPlatform m_platform;
  IGamePlatformBridge* m_pSavedPlatform = nullptr;
};

TEST_F(TrainningThumbMovieTest, TextsFollowTheInputModeAndOnlyTheRightHalfHasASecond) {
  // Kind 1 is the left half and kind 0 the right. The channel matters in one row only: with a
  // gamepad on the television box, the right half's hold text changes, while its first text and
  // the left half's stay as they are.
  const struct {
    int gamepad;
    const char* channel;
    int kind;
    std::vector<std::string> texts;
  } cases[] = {
      {0, "CHANNEL_Test", 1, {"GAME_UI_TRAINNING_THUMB_LEFT"}},
      {0, "CHANNEL_Test", 0, {"GAME_UI_TRAINNING_THUMB_RIGHT", "GAME_UI_TRAINNING_THUMB_RIGHT_HOLD"}},
      {1, "CHANNEL_Test", 1, {"GAME_UI_TRAINNING_THUMB_LEFT_STICK"}},
      {1, "CHANNEL_Test", 0, {"GAME_UI_TRAINNING_THUMB_RIGHT_STICK", "GAME_UI_TRAINNING_THUMB_RIGHT_HOLD_STICK"}},
      {1, "CHANNEL_Android_ATET_TV", 1, {"GAME_UI_TRAINNING_THUMB_LEFT_STICK"}},
      {1,
       "CHANNEL_Android_ATET_TV",
       0,
       {"GAME_UI_TRAINNING_THUMB_RIGHT_STICK", "GAME_UI_TRAINNING_THUMB_RIGHT_HOLD_STICK_ATET"}},
  };
  for (const auto& c : cases) {
    m_platform.m_bGamepad = c.gamepad;
    m_platform.m_sChannel = c.channel;
    CGameUI_TrainningThumbMovie* movie = CGameUI_TrainningThumbMovie::CreateTrainningThumbMovie(c.kind);
    ASSERT_NE(movie, nullptr);
    EXPECT_EQ(Texts(movie), c.texts) << c.gamepad << " " << c.channel << " " << c.kind;
    ASSERT_NE(movie->GetDemonstration(), nullptr);
    // The movie is in no scene here. An action started on such a node is paused but still counted,
    // so this shows that the demonstration was started at creation.
    EXPECT_GT(movie->GetDemonstration()->numberOfRunningActions(), 0u);
  }
}

TEST_F(TrainningThumbMovieTest, AControllerOnAnOrdinaryBuildShowsThePlainStickFrames) {
  m_platform.m_bGamepad = 1;
  CGameUI_TrainningThumbMovie* movie = CGameUI_TrainningThumbMovie::CreateTrainningThumbMovie(0);
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(m_kit->missing, std::vector<std::string>{});
  const cocos2d::CCSize win = CCDirector::sharedDirector()->getWinSize();
  // Kind 0 covers the right half, so it starts at the middle of the window.
  EXPECT_FLOAT_EQ(movie->getPositionX(), win.width / 2);
  // The television box's frames are not among the test's pictures.
  m_platform.m_sChannel = "CHANNEL_Android_ATET_TV";
  CGameUI_TrainningThumbMovie::CreateTrainningThumbMovie(0);
  // The list keeps an entry for each failed request, in order, and not one for each name; the
  // first frame is asked for twice and so appears twice.
  EXPECT_EQ(m_kit->missing, (std::vector<std::string>{"GameUI_frame_stick_right_01_ATET.png",
                                                      "GameUI_frame_stick_right_01_ATET.png",
                                                      "GameUI_frame_stick_right_02_ATET.png"}));
}

TEST_F(TrainningThumbMovieTest, TheSceneMakesAndRemovesTheMoviesFromTheSticksValues) {
  cocos2d::CCScene* holder = GameUI_fightScene::scene();
  ASSERT_NE(holder, nullptr);
  CCDirector::sharedDirector()->pushScene(holder);
  // A pushed scene becomes the running one in the next frame, so one is needed before the sticks
  // can have any effect.
  Frame(1.0 / 60);
  auto* scene = static_cast<GameUI_fightScene*>(holder->getChildren()->objectAtIndex(0));
  EXPECT_EQ(scene->GetThumbMovie(0), nullptr);
  // The two indexes run opposite ways: stick value 1 controls the left movie in slot 0, and stick
  // value 0 the right movie in slot 1.
  CStickUI::SetThumbMovieValue(1, 1);
  Frame(1.0 / 60);
  CGameUI_TrainningThumbMovie* left = scene->GetThumbMovie(0);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->getParent(), scene);
  EXPECT_EQ(left->getZOrder(), 100);
  EXPECT_FLOAT_EQ(left->getPositionX(), 0.0f);
  EXPECT_EQ(scene->GetThumbMovie(1), nullptr);
  Frame(1.0 / 60);
  // The value is still 1, yet the movie is the same object: the scene makes one only when the slot
  // is empty, not in each frame.
  EXPECT_EQ(scene->GetThumbMovie(0), left);
  CStickUI::SetThumbMovieValue(1, 0);
  CStickUI::SetThumbMovieValue(0, 1);
  // Both values changed since the last frame, and this single frame removes the left movie and
  // makes the right one.
  Frame(1.0 / 60);
  EXPECT_EQ(scene->GetThumbMovie(0), nullptr);
  EXPECT_NE(scene->GetThumbMovie(1), nullptr);
}

TEST_F(TrainningThumbMovieTest, DestroyingAMovieWhoseThumbRunsStopsTheThumbFirst) {
  CGameUI_TrainningThumbMovie* movie = CGameUI_TrainningThumbMovie::CreateTrainningThumbMovie(0);
  ASSERT_NE(movie, nullptr);
  m_menu->addChild(movie);
  cocos2d::CCSprite* thumb = movie->GetDemonstration();
  ASSERT_NE(thumb, nullptr);
  // The thumb has to outlive its movie so that its parent and actions can be examined afterwards.
  thumb->retain();
  Run(0.5);
  const cocos2d::CCPoint moving = thumb->getPosition();
  EXPECT_EQ(thumb->numberOfRunningActions(), 1u);
  // Taken away without the cleanup that would stop its children's actions.
  movie->removeFromParentAndCleanup(false);
  // Lets go of autoreleased references, so that the movie is really destroyed before the checks.
  DrainPool();
  EXPECT_EQ(thumb->getParent(), nullptr);
  // Removal without cleanup at most pauses actions, and a paused one is still counted. A count of
  // zero therefore shows that the dying movie stopped them, which the unchanged position alone
  // would not prove.
  EXPECT_EQ(thumb->numberOfRunningActions(), 0u);
  Run(0.5);
  EXPECT_FLOAT_EQ(thumb->getPositionX(), moving.x);
  thumb->release();
}

}  // namespace
