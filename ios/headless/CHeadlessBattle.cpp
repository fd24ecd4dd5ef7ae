/*
 * Sets up a whole game around one battle, drives it frame by frame and takes it down again. Start
 * installs the clock and random sources, makes the view, wires the system into the director and
 * enters the level; after that, time passes only through Step. The process-wide hooks point at
 * this object's own members, so the destructor has to clear them before those members die.
 */
#include "ios/headless/CHeadlessBattle.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "Actor/src/physics/PhysXWorld.h"
#include "GameSystem/src/player/SPlayerInit.h"
#include "GameSystem/src/player/fighter/CActorPlayer.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "UI/src/input/BattleActions.h"
#include "UI/src/input/CRotateControlUI.h"
#include "UI/src/input/UIKeyInput.h"
#include "UI/src/scene/BattleScreens.h"
#include "ai/player/SpreadBots.h"
#include "ai/rules/CCompetitionRulesBase.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "ios/CGameSystemEntry.h"
#include "ios/EAGLView.h"
#include "ios/GameEntryGlue.h"
#include "ios/headless/CHeadlessView.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/util/kit/CUIKit.h"
#include "screens/framework/util/kit/IUIKit.h"

const float CHeadlessBattle::kStep = kPxStepTime;

namespace {

enum ETouchPhase { kBegin, kMove, kEnd };

}  // namespace

CHeadlessBattle::CHeadlessBattle(const SOptions& options)
    : m_Options(options), m_Random(options.seed),
      m_EffectRandom(options.seed), m_pSystem(std::make_unique<CGameSystem>()) {}

// Also runs after a failed Start, hence the tests for a view and a running scene. The scenes go
// first, while the system and the director's hooks are still there for their last frame.
CHeadlessBattle::~CHeadlessBattle() {
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Fingers still down are the process's: the next battle starts with none.
  if (m_pView != nullptr) EAGLView::cancelAllTouches(m_pView);
  // The script's captures may be gone already (a caller's locals made after
  // the battle die before it): the purge's frame runs no script.
  m_Script = nullptr;
  if (m_bSceneRunning) {
    while (director->getSceneCount() > 0) director->popScene();
    Step();  // the purge
  }
  // The entry holds a raw pointer to the system, so it is taken out before the system is left and
  // freed.
  InstallGameEntry(nullptr, nullptr);
  m_pSystem->Exit();
  m_pSystem.reset();
  m_Battle.Remove();
  director->setFrameTickHook(nullptr);
  director->setRender3DHook(nullptr);
  director->setRender3DExtraHook(nullptr);
  director->setRender3DClearsFrameHook(nullptr);
  ReleaseBattleScreens(m_pView != nullptr);
  ResetGameEntryGlue();
  SetUIKit(nullptr);
  Engine::SetRandomSource(nullptr);
  Engine::SetEffectRandomSource(nullptr);
  platform::SetClock(nullptr);
}

bool CHeadlessBattle::Start(std::string* error) {
  // Installed before anything is made or loaded, so that time and random draws during loading
  // already come from the manual clock and the seed.
  platform::SetClock(&m_Clock);
  Engine::SetRandomSource(&m_Random);
  Engine::SetEffectRandomSource(&m_EffectRandom);
  m_pView = CHeadlessView::Create(m_Options.width, m_Options.height, m_Options.onePixel);
  if (m_pView == nullptr) {
    *error = "no GL ES window";
    return false;
  }
  PrepareBattleScreens(m_pView, m_Options.resourceRoot.c_str());
  EAGLView::cancelAllTouches(m_pView);
  m_pKit = std::make_unique<CUIKit>(m_Options.resourceRoot);
  SetUIKit(m_pKit.get());
  // The touch controls' state lives in the process: a battle starts it
  // afresh, as a new run of the game does.
  CRotateControlUI::ResetFiringState();
  ResetDigitalStickState();
  ResetTriggerStates();

  // As the program starts the game: the battle's neighbours, then the game
  // system through the shell's entry, which hooks it into the director.
  m_Battle.Install();
  m_pEntry = std::make_unique<CGameSystemEntry>(m_pSystem.get());
  InstallGameEntry(m_pEntry.get(), m_Options.services);
  // The size is passed less one: a 960 x 640 window gives 959 and 639.
  InitGameSystem(-1, 0, 0, m_Options.width - 1, m_Options.height - 1, 0, 0, m_Options.saveFolder.c_str());
  // A level started on its own is a campaign battle, as the lobby starts
  // one (its rules run offline), unless the caller's lobby chose another.
  m_pSystem->SetGameMode(m_Options.gameMode);
  m_pEntry->LoadResourceFromPath(m_Options.resourceRoot.c_str());
  // Any result but 1 counts as a failure and ends the start before a level or scene is made.
  if (m_pEntry->GetLastLoadResult() != 1) {
    *error = "the resources in " + m_Options.resourceRoot + " did not load";
    return false;
  }
  if (m_Options.level <= 0) {
    cocos2d::CCDirector::sharedDirector()->runWithScene(cocos2d::CCScene::create());
    m_bSceneRunning = true;
    return true;
  }
  return EnterLevel(error);
}

// The random generators are not reseeded, so the new battle draws on from where the last one
// stopped and need not repeat it.
bool CHeadlessBattle::Restart(std::string* error) {
  m_pSystem->ExitBattle(0);
  return EnterLevel(error);
}

bool CHeadlessBattle::EnterLevel(std::string* error) {
  if (!m_pSystem->LoadLevelById(m_Options.level, 0)) {
    *error = "level " + std::to_string(m_Options.level) + " did not load";
    return false;
  }
  m_pEntry->ViewBattleFromFirstWaypoint();
  m_pEntry->Resume();
  cocos2d::CCScene* scene = COfflineBattle::CreateBattleScene();
  if (scene == nullptr) {
    *error = "the battle scene could not be made";
    return false;
  }
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  // Only a director with no scene at all gets its first one through runWithScene; on a restart the
  // old battle scene is still there and is replaced.
  if (director->getRunningScene() == nullptr && director->getSceneCount() == 0) {
    director->runWithScene(scene);
  } else {
    director->replaceScene(scene);
  }
  m_bSceneRunning = true;
  return true;
}

// The script goes first so that its touches are in before the director's update. The count rises
// last, so the script reads frame 0 during the first frame.
void CHeadlessBattle::Step() {
  if (m_Script) m_Script(*this);
  m_Clock.AdvanceSeconds(kStep);
  cocos2d::CCDirector::sharedDirector()->mainLoop();
  ++m_nFrame;
}

// The condition is asked before each frame and once more after the last: a limit of 3 allows four
// checks and three frames, and a limit of 0 runs no frame and just returns the answer.
bool CHeadlessBattle::RunUntil(const std::function<bool()>& done, int limit) {
  for (int i = 0; i < limit; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

int CHeadlessBattle::AddBots(int count, int64_t firstUid, int32_t firstNetId) {
  return AddSpreadBots(m_pSystem.get(), &m_Battle.Neighbours(), Fighter(), count, firstUid, firstNetId);
}

// Carries one finger a call, as arrays of length one; without a view the touch is dropped.
void CHeadlessBattle::Touch(int phase, int finger, float x, float y) {
  if (m_pView == nullptr) return;
  const int ids[1] = {finger};
  const float xs[1] = {x};
  const float ys[1] = {y};
  if (phase == kBegin) m_pView->handleTouchesBegin(1, ids, xs, ys);
  if (phase == kMove) m_pView->handleTouchesMove(1, ids, xs, ys);
  if (phase == kEnd) m_pView->handleTouchesEnd(1, ids, xs, ys);
}

std::vector<uint8_t> CHeadlessBattle::StepAndCapture() {
  std::vector<uint8_t> pixels;
  if (m_pView != nullptr) m_pView->CaptureNextFrame(&pixels);
  Step();
  // Withdraws the pointer in case the frame presented nothing; otherwise a later frame would write
  // into a vector that no longer exists.
  if (m_pView != nullptr) m_pView->CaptureNextFrame(nullptr);
  // Empty without a view, in one-pixel mode or when nothing was presented.
  if (pixels.empty()) return pixels;
  // GL reads bottom up.
  const size_t row = static_cast<size_t>(m_Options.width) * 4;
  std::vector<uint8_t> flipped(pixels.size());
  for (int y = 0; y < m_Options.height; ++y) {
    // With 640 rows, y = 0 copies source row 639 and y = 639 copies row 0.
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>((m_Options.height - 1 - y) * row), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  return flipped;
}

void CHeadlessBattle::TouchDown(int finger, float x, float y) { Touch(kBegin, finger, x, y); }
void CHeadlessBattle::TouchMove(int finger, float x, float y) { Touch(kMove, finger, x, y); }
void CHeadlessBattle::TouchUp(int finger, float x, float y) { Touch(kEnd, finger, x, y); }

CActorPlayer* CHeadlessBattle::Fighter() const { return CActorPlayer::GetLocalPlayer(); }

CCompetitionRulesBase* CHeadlessBattle::Rules() { return m_Battle.Room().GetCompetitionRules(); }
