/*
 * Passes the shell's frame, touch and pause calls to the one CGameSystem given at construction and
 * hands back its answers in the form the shell asks for. That pointer must be non-null and outlive
 * this object. Questions about the battle take other routes: the current game state, or the slots
 * of g_GameNeighbours, which are filled and emptied elsewhere and so are tested for null on each
 * use. Apart from the last path-load result and the detail level nothing is cached here, so
 * answers follow the game at the moment of the call.
 */
#include "ios/CGameSystemEntry.h"

#include <cmath>

#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/system/CGameStateBase.h"
#include "VoEngine/src/scene/VoCamera3D.h"

#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"

namespace {

// Texture halvings on devices that must save memory.
constexpr int kLowSceneTextureReduce = 1;
constexpr int kLowActorTextureReduce = 3;
// Eye height over a waypoint, in map units.
constexpr float kEyeHeight = 1.6f;

}  // namespace

CGameSystemEntry::CGameSystemEntry(CGameSystem* system) : m_pSystem(system) {}

void CGameSystemEntry::Init(uint32_t deviceClass, int one, int window, int left, int top, int right, int bottom,
                            int extra, const char* saveFolder) {
  m_pSystem->Init(deviceClass, one, window, left, top, right, bottom, extra, saveFolder);
}

int CGameSystemEntry::LoadResourceFromPackage(const char* path) { return m_pSystem->LoadResourceZip(path); }

// The interface call returns nothing, so the result is kept for GetLastLoadResult.
// LoadResourceFromPackage returns its result directly and leaves that field alone.
void CGameSystemEntry::LoadResourceFromPath(const char* path) {
  m_nLastLoadResult = m_pSystem->LoadResourceFromPath(path);
}

void CGameSystemEntry::OnGLReloaded() { m_pSystem->Reload(); }

bool CGameSystemEntry::IsRunning() { return m_pSystem->IsNotPaused() != 0; }

void CGameSystemEntry::Pause() { m_pSystem->Pause(); }

void CGameSystemEntry::Resume() { m_pSystem->Resume(); }

void CGameSystemEntry::Update(float frameTime, int) { m_pSystem->Update(frameTime); }

void CGameSystemEntry::Render3DExtra(float frameTime, int reserved) { m_pSystem->DrawOverlay(frameTime, reserved); }

void CGameSystemEntry::Render3D(float frameTime, int reserved) { m_pSystem->Render3D(frameTime, reserved); }

void CGameSystemEntry::OnTouchBegan(float x, float y, int touchId) { m_pSystem->TouchBegan(x, y, touchId); }

void CGameSystemEntry::OnTouchMoved(float x, float y, int touchId) { m_pSystem->TouchMoved(x, y, touchId); }

void CGameSystemEntry::OnTouchEnded(float x, float y, int touchId) { m_pSystem->TouchEnded(x, y, touchId); }

void CGameSystemEntry::OnDeviceMotion(float roll, float yaw, float pitch) {
  if (IHudInput* hud = g_GameNeighbours.hud) hud->OnDeviceMotion(roll, yaw, pitch);
}

void CGameSystemEntry::SetScreenRect(int left, int top, int right, int bottom) {
  m_pSystem->SetViewport(left, top, right, bottom);
}

bool CGameSystemEntry::IsDebugMode() { return m_pSystem->GetDebugMode() != 0; }

// Nonzero means full textures, not low quality. With 0, a 512-pixel side goes down to 256 for the
// scene (one halving) and to 64 for actors (three). Both values are set on each call, so switching
// on again puts both back to 0.
void CGameSystemEntry::SetQualitySwitch(int on) {
  m_pSystem->SetSceneTextureReduce(on ? 0 : kLowSceneTextureReduce);
  m_pSystem->SetActorTextureReduce(on ? 0 : kLowActorTextureReduce);
}

// Has the opposite sense to SetQualitySwitch: 1 here means low quality, so the answer must be
// inverted before it is used as that switch.
int CGameSystemEntry::GetConfiguredLowQuality() { return g_GameOption.m_nRenderQuality == 0 ? 1 : 0; }

bool CGameSystemEntry::IsInBattle() {
  CGameStateManager* states = m_pSystem->GetStateManager();
  return states != nullptr && states->GetCurrentState() != nullptr;
}

// The neighbour slot alone does not prove a battle: it can be installed before any game state
// exists, so the state is checked as well.
bool CGameSystemEntry::IsInTraining() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return IsInBattle() && battle != nullptr && battle->IsTrainingRules();
}

// Unlike IsInTraining this does not ask for a running state. 0 is also the answer when no battle
// neighbour is installed.
int CGameSystemEntry::GetCompetitionRulesState() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  return battle != nullptr ? battle->GetRulesState() : 0;
}

void CGameSystemEntry::AddBackgroundSeconds(int seconds) { m_pSystem->AddBackgroundSeconds(seconds); }

bool CGameSystemEntry::ViewBattleFromFirstWaypoint() {
  // The game camera shows the battle from the fighter's eye.
  IBattleWorld* world = g_GameNeighbours.battleWorld;
  if (world != nullptr && world->GetGameCamera() != nullptr) return false;
  CGameStateManager* states = m_pSystem->GetStateManager();
  CGameStateBase* state = states != nullptr ? states->GetCurrentState() : nullptr;
  Engine::CCamera3D* camera = state != nullptr ? state->GetCamera() : nullptr;
  CLevelDesign* design = state != nullptr ? state->GetLevelDesign() : nullptr;
  const SDesignWaypoint* from = design != nullptr ? design->GetWaypointByIndex(0) : nullptr;
  // All refusals come before the first camera call, so a false result leaves the camera as it was.
  if (camera == nullptr || from == nullptr) return false;
  const SDesignWaypoint* to = from->m_Links.empty() ? nullptr : design->FindWaypoint(from->m_Links.front());
  float direction[3] = {1.0f, 0.0f, 0.0f};
  if (to != nullptr) {
    for (int i = 0; i < 3; ++i) direction[i] = to->m_Position[i] - from->m_Position[i];
  }
  // The direction runs between the two waypoints, not from the raised eye, so waypoints of equal
  // height give a level view. From (2, 0, 3) to (5, 0, 7) the difference is (3, 0, 4) with length
  // 5: the camera looks along (0.6, 0, 0.8) from (2, 1.6, 3).
  const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  // The negated test refuses a NaN length as well as zero, which two waypoints at the same spot
  // give; the divisions below need a positive length.
  if (!(length > 0.0f)) return false;
  const float eye[3] = {from->m_Position[0], from->m_Position[1] + kEyeHeight, from->m_Position[2]};
  camera->SetPosition(eye);
  camera->SetDirection(direction[0] / length, direction[1] / length, direction[2] / length);
  camera->SetUp(0.0f, 1.0f, 0.0f);
  return true;
}

int CGameSystemEntry::GetPostEffectState() { return m_pSystem->GetScreenEffects().GetFlashState(); }

uint32_t CGameSystemEntry::GetPostEffectColor() {
  const uint32_t packed = m_pSystem->GetFlashColor();
  // Swaps the outer bytes, since the game system keeps red lowest and the shell wants it highest.
  // 0x332211 becomes 0x112233; a fourth byte above them is dropped.
  return (packed & 0xFFu) << 16 | (packed & 0xFF00u) | (packed >> 16 & 0xFFu);
}

float CGameSystemEntry::GetPostEffectColorFactor() { return m_pSystem->GetFlashIntensity(); }

// All three pointers must be valid, as they are written even when the answer is false. The colour
// is converted as a number, not bit for bit; a float holds 24-bit integers exactly, so a
// three-byte colour survives the trip.
bool CGameSystemEntry::GetBspSceneColorParams(float* first, float* second, float* third) {
  *first = static_cast<float>(m_pSystem->GetSceneOverlayColor());
  *second = m_pSystem->GetSceneOverlayFactor();
  *third = m_pSystem->GetSceneBloomLuminance();
  // The result tells only whether a scene manager exists now, not whether the values differ from
  // their defaults.
  return GetCurrentSceneManager() != nullptr;
}

float CGameSystemEntry::GetRageEffectLevel() { return m_pSystem->GetRageEffectLevel(); }

void CGameSystemEntry::ScheduleGameNotifications() {
  if (IGameReporting* reporting = g_GameNeighbours.reporting) reporting->ScheduleLocalNotifications();
}
