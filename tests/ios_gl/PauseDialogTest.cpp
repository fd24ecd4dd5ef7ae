// The pause dialog as a player meets it in the depot battle, through the
// battle driver and the built content: opened by a tap on the HUD's pause
// button, it shows real texts in English and Chinese with every caption
// inside its button and every picture found; Escape closes it and the battle
// goes on; leaving the battle while the lobby is a screen still to come ends
// the game with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IHudElement.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "ai/rules/CompetitionTypes.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/extensions/CCControlButton.h"
#include "cocos2d/input/CCKeypadDispatcher.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/text/CCLabelProtocol.h"
#include "ios/headless/CHeadlessBattle.h"
#include "platform/image/CImageEncoder.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/actions/LevelExitEvent.h"
#include "support/TempFolder.h"

namespace {

using cocos2d::CCDirector;
using cocos2d::CCNode;
using cocos2d::CCPoint;
using cocos2d::CCRect;

// Frames of the game's fixed step for about `seconds`.
int Frames(float seconds) { return static_cast<int>(seconds / CHeadlessBattle::kStep + 0.5f); }

// The node's own rectangle in window points (origin bottom left).
CCRect WorldRect(CCNode* node) {
  const cocos2d::CCSize size = node->getContentSize();
  const CCPoint a = node->convertToWorldSpace(CCPoint(0, 0));
  const CCPoint b = node->convertToWorldSpace(CCPoint(size.width, size.height));
  return CCRect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Inside(const CCRect& inner, const CCRect& outer) {
  const float slack = 0.5f;
  return inner.getMinX() >= outer.getMinX() - slack && inner.getMaxX() <= outer.getMaxX() + slack &&
         inner.getMinY() >= outer.getMinY() - slack && inner.getMaxY() <= outer.getMaxY() + slack;
}

template <class Visit>
void Walk(CCNode* node, const Visit& visit) {
  if (node == nullptr) return;
  visit(node);
  cocos2d::CCArray* children = node->getChildren();
  if (children == nullptr) return;
  for (unsigned int i = 0; i < children->count(); ++i) Walk(static_cast<CCNode*>(children->objectAtIndex(i)), visit);
}

// The analytics events as "name label" lines.
class CEventRecorder : public IGameReporting {
 public:
  int LogAnalyticsEvent(const char* name, const char* label) override {
    lines.push_back(std::string(name) + " " + (label != nullptr ? label : ""));
    return 1;
  }
  void ReportLeaderboardScore(int, int32_t) override {}
  std::vector<std::string> lines;
};

class PauseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CHeadlessBattle::SOptions options;
    options.resourceRoot = ZORVO_CONTENT_DIR;
    options.saveFolder = m_save.path();
    m_battle = std::make_unique<CHeadlessBattle>(options);
    std::string error;
    testing::internal::CaptureStdout();
    const bool started = m_battle->Start(&error);
    if (started) {
      m_battle->RunUntil([&] { return Rules() != nullptr && Rules()->GetState() == kCompetitionPlaying; }, 300);
      // The pause button answers a fighter who stands and may act.
      m_battle->RunUntil([&] { return m_battle->Fighter() != nullptr && m_battle->Fighter()->CanControl(); }, 300);
    }
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << error;
    ASSERT_NE(Rules(), nullptr);
  }
  void TearDown() override {
    if (g_GameNeighbours.reporting == &m_events) g_GameNeighbours.reporting = nullptr;
    testing::internal::CaptureStdout();
    m_battle.reset();
    testing::internal::GetCapturedStdout();
    g_GameOption.SetLanguage(0);
  }

  CCompetitionRulesBase* Rules() { return m_battle->Rules(); }

  // A tap at a point of the window (origin top left), as a finger of the
  // platform view: a frame runs while the finger is down, none after it is
  // lifted.
  void Tap(float x, float y) {
    m_battle->TouchDown(1, x, y);
    m_battle->Step();
    m_battle->TouchUp(1, x, y);
  }
  // A tap on a node's middle.
  void Tap(CCNode* node) {
    const CCRect r = WorldRect(node);
    Tap(r.origin.x + r.size.width / 2, static_cast<float>(m_battle->GetHeight()) - (r.origin.y + r.size.height / 2));
  }

  // The dialog when it is the running scene's, else null.
  static CGameUI_Dialog_GamePause* Dialog() {
    cocos2d::CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
    return dynamic_cast<CGameUI_Dialog_GamePause*>(scene->getChildren()->objectAtIndex(0));
  }

  // The HUD's pause button tapped and the dialog's fade run; the log of it.
  std::string OpenByPauseButton() {
    IHudElement* pause = g_GameNeighbours.hud != nullptr ? g_GameNeighbours.hud->FindHudElement("GamePauseUI") : nullptr;
    if (pause == nullptr) {
      ADD_FAILURE() << "no pause button";
      return std::string();
    }
    float x = 0, y = 0, w = 0, h = 0;
    pause->GetScreenPosition(&x, &y);
    EXPECT_TRUE(pause->GetScreenSize(&w, &h));
    testing::internal::CaptureStdout();
    Tap(x + w / 2, y + h / 2);
    m_battle->RunUntil([] { return Dialog() != nullptr; }, Frames(1.0f));
    for (int i = 0; i < Frames(0.5f); ++i) m_battle->Step();
    return testing::internal::GetCapturedStdout();
  }

  // The battle's level id, as the exit event labels it.
  static std::string LevelLabel() {
    const CLevelDesign* level = GetLevelDesign();
    return level != nullptr ? std::to_string(level->GetLevelInfo().m_nLevelId) : "none";
  }

  TempFolder m_save{"save"};
  std::unique_ptr<CHeadlessBattle> m_battle;
  CEventRecorder m_events;
};

TEST_F(PauseDialogTest, ShowsRealTextsInBothLanguagesWithCaptionsInsideTheirButtonsAndEveryPicture) {
  const std::regex key("^[A-Z0-9_]{6,}$");
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    g_GameOption.SetLanguage(language);
    const std::string log = OpenByPauseButton();
    CGameUI_Dialog_GamePause* dialog = Dialog();
    ASSERT_NE(dialog, nullptr) << log;
    EXPECT_FALSE(m_battle->System().IsNotPaused());
    EXPECT_EQ(log.find("Cannot find image file"), std::string::npos) << log;

    std::vector<std::string> texts;
    int captions = 0;
    Walk(dialog, [&](CCNode* node) {
      if (auto* label = dynamic_cast<cocos2d::CCLabelProtocol*>(node)) {
        const std::string text = label->getString() != nullptr ? label->getString() : "";
        if (!text.empty()) texts.push_back(text);
      }
      auto* button = dynamic_cast<cocos2d::extension::CCControlButton*>(node);
      if (button == nullptr || !button->isVisible() || button->getTitleLabel() == nullptr) return;
      auto* caption = dynamic_cast<cocos2d::CCLabelProtocol*>(button->getTitleLabel());
      if (caption == nullptr || caption->getString() == nullptr || caption->getString()[0] == '\0') return;
      ++captions;
      EXPECT_TRUE(Inside(WorldRect(button->getTitleLabel()), WorldRect(button))) << caption->getString();
    });
    // The title, help, options and quit, and the shops of a campaign battle
    // with their names and descriptions.
    EXPECT_GE(texts.size(), 12u);
    EXPECT_EQ(captions, 3);
    for (const std::string& text : texts) EXPECT_FALSE(std::regex_match(text, key)) << text;

    // For the record: the dialog as the player sees it.
    const std::string shot = "PauseDialog_" + std::to_string(language) + ".png";
    const std::vector<uint8_t> frame = m_battle->StepAndCapture();
    std::string error;
    EXPECT_TRUE(platform::CImageEncoder::WritePng(shot, m_battle->GetWidth(), m_battle->GetHeight(), 4, frame.data(),
                                                  &error))
        << shot << ": " << error;

    dialog->OnBack();
    for (int i = 0; i < Frames(0.5f); ++i) m_battle->Step();
  }
}

TEST_F(PauseDialogTest, EscapeClosesTheDialogAndTheBattleGoesOn) {
  OpenByPauseButton();
  ASSERT_NE(Dialog(), nullptr);
  // Escape reaches the director as the back key.
  CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(cocos2d::kTypeBackClicked);
  for (int i = 0; i < Frames(0.5f); ++i) m_battle->Step();
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(m_battle->System().IsNotPaused());
  EXPECT_FALSE(BattleUIState().pauseDialogOpen);
  EXPECT_EQ(Rules()->GetState(), kCompetitionPlaying);
}

TEST_F(PauseDialogTest, QuitWithTheLobbyStillToComeLeavesTheBattleAndEndsTheGameWithOneLine) {
  OpenByPauseButton();
  CGameUI_Dialog_GamePause* dialog = Dialog();
  ASSERT_NE(dialog, nullptr);
  CCNode* quit = nullptr;
  Walk(dialog, [&](CCNode* node) {
    auto* button = dynamic_cast<cocos2d::extension::CCControlButton*>(node);
    if (button != nullptr && button->isVisible()) quit = node;  // the last one is quit
  });
  ASSERT_NE(quit, nullptr);
  g_GameNeighbours.reporting = &m_events;
  const std::string label = LevelLabel();
  testing::internal::CaptureStdout();
  Tap(quit);
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(m_battle->System().GetBattleState(), nullptr);
  // The last scene popped: the program's loop ends on it.
  EXPECT_EQ(CCDirector::sharedDirector()->getSceneCount(), 0u);
  EXPECT_TRUE(CCDirector::sharedDirector()->isPurgePending());
  // One line of the game's log, naming the screen still to come.
  int lines = 0;
  for (size_t at = log.find("Cocos2d: "); at != std::string::npos; at = log.find("Cocos2d: ", at + 1)) ++lines;
  EXPECT_EQ(lines, 1) << log;
  EXPECT_NE(log.find("CGameUI_Scene_Lobby_Campaign"), std::string::npos) << log;
  // The exit is reported once, while the battle still named its level.
  EXPECT_EQ(m_events.lines, std::vector<std::string>{"state_sp_level_exit " + label});
}

// Leaving reports an event of the battle's mode; a mode of no family goes by
// the level's competition mode: none is a training level.
TEST_F(PauseDialogTest, TheExitEventFollowsTheBattlesModeAndLevel) {
  g_GameNeighbours.reporting = &m_events;
  CGameSystem& game = m_battle->System();
  const int mode = game.GetGameMode();
  const std::string label = LevelLabel();
  ASSERT_NE(label, "none");
  const int competition = GetLevelDesign()->GetLevelInfo().m_nCompetitionMode;
  const struct {
    int mode;
    std::string event;
  } cases[] = {
      {101, "state_sp_level_exit"},  {201, "state_duel_level_exit"}, {202, "state_atvs_level_exit"},
      {203, "state_atco_level_exit"}, {301, "state_rtmp_level_exit"}, {302, "state_rtmp_level_exit"},
      {0, competition == 0 ? "state_training_exit" : "state_offline_level_exit"},
  };
  for (const auto& c : cases) {
    game.SetGameMode(c.mode);
    m_events.lines.clear();
    LogLevelExitEvent();
    EXPECT_EQ(m_events.lines, std::vector<std::string>{c.event + " " + label}) << c.mode;
  }
  game.SetGameMode(mode);
}

TEST(LevelExitEventTest, LeavingTheTrainingLevelReportsATrainingExit) {
  TempFolder save("save");
  CHeadlessBattle::SOptions options;
  options.resourceRoot = ZORVO_CONTENT_DIR;
  options.saveFolder = save.path();
  options.level = 100;  // no competition mode
  CEventRecorder events;
  {
    CHeadlessBattle battle(options);
    std::string error;
    testing::internal::CaptureStdout();
    const bool started = battle.Start(&error);
    battle.Step();
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(started) << error;
    g_GameNeighbours.reporting = &events;
    battle.System().SetGameMode(0);
    LogLevelExitEvent();
    g_GameNeighbours.reporting = nullptr;
    testing::internal::CaptureStdout();
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(events.lines, std::vector<std::string>{"state_training_exit 100"});
}

}  // namespace
