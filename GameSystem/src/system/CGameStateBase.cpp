/*
 * Carries the parts every game state shares. It owns the level design from Create to Exit, steps
 * that design and then the HUD registry each frame, and fixes the drawing order of a frame: the 3D
 * world first, the overlay on top of it. The drawing hooks are empty here, so a derived state
 * overrides the passes it needs.
 */
#include "GameSystem/src/system/CGameStateBase.h"

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"

namespace {

// Music kinds of the battle.
constexpr int kBattleMusic = 2;
constexpr int kFinalBattleMusic = 3;

}  // namespace

CGameStateBase::CGameStateBase() = default;

// Inside a destructor the call can reach only this class's Exit, so a derived state has to run its
// own Exit from its own destructor.
CGameStateBase::~CGameStateBase() { CGameStateBase::Exit(); }

void CGameStateBase::Create() {
  if (m_pLevelDesign == nullptr) m_pLevelDesign = new CLevelDesign();
}

void CGameStateBase::Update(float dt) {
  UpdateDesign(dt);
  if (IHudInput* hud = g_GameNeighbours.hud) hud->UpdateHudRegistry(dt);
}

void CGameStateBase::Exit() {
  if (m_pLevelDesign != nullptr) {
    ActiveGameSystem()->ReleaseDesign(m_pLevelDesign);
    delete m_pLevelDesign;
    m_pLevelDesign = nullptr;
    // Checked only when a design was really released, so a repeated Exit cannot cut off music
    // started since. Kinds other than 2 and 3 keep playing.
    const int music = GetMusicKind();
    if (music == kBattleMusic || music == kFinalBattleMusic) PlayBackgroundMusic(0);
  }
}

void CGameStateBase::Render(float frameTime, int arg) {
  Render3D(frameTime, arg);
  DrawOverlay(frameTime, arg);
}

void CGameStateBase::DrawOverlay(float, int) {}

void CGameStateBase::Render3D(float, int) {}

void CGameStateBase::UpdateDesign(float dt) {
  if (m_pLevelDesign != nullptr) m_pLevelDesign->Update(dt);
}

bool CGameStateBase::CreateUI(const char* name) {
  IHudInput* hud = g_GameNeighbours.hud;
  return hud != nullptr && name != nullptr && hud->CreateHudElement(name);
}

int CGameStateBase::LoadLevelDesign(const char* fileName) {
  if (m_pLevelDesign == nullptr) return 0;
  CGameSystem* system = ActiveGameSystem();
  // Released before loading, so after a failed load the design no longer holds the former level.
  system->ReleaseDesign(m_pLevelDesign);
  return system->LoadDesign(m_pLevelDesign, fileName, 0);
}
