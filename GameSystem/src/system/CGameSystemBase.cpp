/*
 * Starts and stops the engine with the managers around it, loads the resource folder and advances
 * the game once per frame. Init comes first, because the loaders fill managers that it creates;
 * LoadResourceFromPath follows, and Start then lets Update past its early return. Update limits
 * the raw frame time to a step, runs the timers on it, and passes it on to the room and, scaled,
 * to the state manager. Touches take a separate path, through the pause test and the rotation to
 * screen coordinates. Exit undoes Init and may be called repeatedly.
 */
#include "GameSystem/src/system/CGameSystemBase.h"

#include <malloc.h>
#include <zzip/zzip.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GameSystem/src/config/CUICfgSystem.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CRecordKillProgress.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IPlayerRecordStore.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/LevelDataVersion.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SoundFunctions.h"
#include "GameSystem/src/tables/progress/CTableDefaultKeyMap.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoPlatform.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/render/VoRenderFlow.h"
#include "VoEngine/src/render/VoRenderSolution.h"
#include "VoEngine/src/render/VoRenderStage.h"
#include "VoEngine/src/render/VoRenderSystem.h"
#include "VoEngine/src/scene/VoCamera3D.h"
#include "VoEngine/src/sound/VoSound.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace {

const char kSourceFile[] = "GameSystemBase";
// The position in this list is the language number kept in the options, so reordering it would
// change the language of stored options.
const char* const kLanguageCodes[CGameSystemBase::kLanguageCount] = {"en_US", "zh_CN", "zh_TW", "ja_JP", "ko_KR"};
const char* const kQualitySolutions[] = {"Low", "Medium", "High", "Ultra"};
constexpr float kPi = 3.14159265358979f;
// The easing reaches its target in this many updates per second asked for.
constexpr float kEasingUpdatesPerSecond = 30.0f;
constexpr float kNearPlaneWhileWide = 0.01f;

// All bits set until the first SetLocalPSID call.
uint32_t g_localPSID = 0xFFFFFFFFu;

IDebugConsole* Console() { return IDebugConsole::Get(); }

// The target must hold kPathSize bytes. Longer text is cut to 259 characters plus the terminator,
// and null becomes an empty string.
void CopyPath(char* out, const char* text) {
  std::snprintf(out, CGameSystemBase::kPathSize, "%s", text != nullptr ? text : "");
}

// The view of the quality solutions' "stage2": the local player's horizontal
// field of view turned into the vertical one of the viewport.
struct SStage2View {
  // The system that installed the callbacks; its viewport shapes the view.
  const CGameSystemBase* m_pOwner = nullptr;
  // Carries the camera's own angle, in degrees, from Stage2Begin to Stage2End.
  float m_fSavedFov = 0.0f;
};
// The stage callbacks are plain functions that receive just the stage, so what they share has to
// live outside any object. There is a single owner: the last object to install the callbacks.
SStage2View g_stage2;

// Leaves the camera untouched and still returns 1 when the battle, the owner, the camera or the
// local player's angle is missing.
int Stage2Begin(Engine::CRenderStage*) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle == nullptr) return 1;
  float fovX = 0.0f;
  Engine::CCamera3D* camera = battle->GetCurrentSceneCamera();
  const CGameSystemBase* system = g_stage2.m_pOwner;
  if (system == nullptr || camera == nullptr || !battle->GetLocalPlayerFovX(&fovX)) return 1;
  const float width = static_cast<float>(system->GetViewportWidth());
  const float height = static_cast<float>(system->GetViewportHeight());
  // Keeps the division below away from a zero or negative width, which a right edge lying left of
  // the left edge would give.
  if (!(width > 0.0f)) return 1;
  // The half angle's tangent is scaled by height over width. For 90 degrees on a 1600 x 900
  // viewport, tan(45) = 1 becomes 0.5625, whose arctangent is about 29.4 degrees, so the vertical
  // angle is about 58.7 degrees.
  const float fov = 2.0f * std::atan(std::tan(fovX * kPi / 180.0f * 0.5f) * height / width) * 180.0f / kPi;
  // Has to be read before SetFov replaces it.
  g_stage2.m_fSavedFov = camera->GetFov();
  camera->SetFov(fov);
  camera->SetNear(kNearPlaneWhileWide);
  return 1;
}

int Stage2End(Engine::CRenderStage*) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  Engine::CCamera3D* camera = battle != nullptr ? battle->GetCurrentSceneCamera() : nullptr;
  if (camera != nullptr) camera->SetFov(g_stage2.m_fSavedFov);
  return 1;
}

}  // namespace

uint32_t GetLocalPSID() { return g_localPSID; }

// The room learns the id only if it is installed at the time of this call; one installed later has
// to ask GetLocalPSID.
void SetLocalPSID(uint32_t psid) {
  g_localPSID = psid;
  ConsolePrintf(Console(), 1, "我的psid = %u\n", psid);
  if (IRoomServices* room = g_GameNeighbours.room) room->SetSessionId(psid);
}

// The folder is filled by SetFolders, so the version belongs to the loaded root only once
// LoadResourceFromPath has run.
int CGameSystemBase::CSaveHost::GetInstalledLevelDataVersion() const {
  return ReadInstalledLevelDataVersion(m_pOwner->m_szConfigPath);
}

CGameSystemBase::CGameSystemBase() {
  for (const char* code : kLanguageCodes) {
    // English shares the Simplified Chinese font: "en_US" maps to "zh_CN_littlefont.font", while
    // "ja_JP" maps to "ja_JP_littlefont.font".
    const bool english = std::strcmp(code, "en_US") == 0;
    m_mapSmallFont[Engine::HashName(code)] = std::string(english ? "zh_CN" : code) + "_littlefont.font";
  }
}

// A derived override of Exit cannot run from here, as the derived part is already destroyed; a
// derived class must do its own cleanup in its own destructor.
CGameSystemBase::~CGameSystemBase() { CGameSystemBase::Exit(); }

void CGameSystemBase::Init(uint32_t deviceClass, int renderDeviceType, int windowHandle, int left, int top, int right,
                           int bottom, int reserved, const char* savePath) {
  // Exit resets both of these, so the managers created below do not overwrite live ones.
  if (m_bEngineStarted || m_pStateManager != nullptr) Exit();
  ConsolePrintf(Console(), 1, "Init engine ... ");
  SetViewport(left, top, right, bottom);
  m_nDeviceClass = deviceClass;

  Engine::CEngine* engine = Engine::GetEngine();
  // Each hook left null falls back to a default that is a member of this object. The engine
  // therefore holds pointers into this object until Exit takes them back.
  engine->SetRenderHooks(m_EngineHooks.render != nullptr ? m_EngineHooks.render : &m_DefaultRenderHooks);
  engine->SetSoundHooks(m_EngineHooks.sound != nullptr ? m_EngineHooks.sound : &m_DefaultSoundHooks);
  engine->SetSceneHooks(m_EngineHooks.scene != nullptr ? m_EngineHooks.scene : &m_DefaultSceneHooks);
  engine->SetResourceHooks(m_EngineHooks.resource != nullptr ? m_EngineHooks.resource : &m_DefaultResourceHooks);
  engine->SetUIHooks(m_EngineHooks.ui != nullptr ? m_EngineHooks.ui : &m_DefaultUIHooks);
  // The configuration is not read yet: the channel count is its default.
  engine->Init(windowHandle, renderDeviceType, 1, reserved, g_GameSettings.n_maxchannels);
  m_bEngineStarted = true;
  if (Engine::CRenderSystem* device = engine->GetRenderSystem()) device->SetClearColour(0.0f, 0.0f, 0.0f);
  ConsolePrintf(Console(), 1, "OK.\n");

  // With null, the path of an earlier Init stays, since Exit does not clear it.
  if (savePath != nullptr) CopyPath(m_szAppSavePath, savePath);
  m_pStateManager = new CGameStateManager();
  m_pTableMng = new CTableMng();
  // The key sets' defaults come from the key-map table once it is loaded.
  m_pDefaultKeyMap = new CTableDefaultKeyMap(m_pTableMng);
  // An implementation that is already installed is kept. Exit compares the pointers for the same
  // reason, so that it clears just the slots this object filled.
  if (g_GameNeighbours.defaultKeyMap == nullptr) g_GameNeighbours.defaultKeyMap = m_pDefaultKeyMap;
  m_pUICfgSystem = new CUICfgSystem();
  m_pWebSaveSystem = new CWebSaveSystem();
  if (g_GameNeighbours.playerRecords == nullptr) g_GameNeighbours.playerRecords = m_pWebSaveSystem;
  // Kills move the quests and achievements of my record.
  m_pKillProgress = new CRecordKillProgress(m_pWebSaveSystem);
  if (g_GameNeighbours.killProgress == nullptr) g_GameNeighbours.killProgress = m_pKillProgress;
  // The host answers with this object's save path and current screen size, so the save files
  // follow later changes of either.
  m_pSaveFileSystem = new CSaveFileSystem(&m_SaveHost, &g_GameOption);
  // The clock supplies both the session id and the random seed, so each Init draws new ones.
  SetLocalPSID(Engine::GetMicroseconds());
  std::srand(Engine::GetMicroseconds());
}

// Objects go before the ones they were built on: the kill progress before the record store, the
// key map before the table manager. Each pointer is set to null after its delete, which makes a
// second call harmless.
void CGameSystemBase::Exit() {
  delete m_pStateManager;
  m_pStateManager = nullptr;
  delete m_pUICfgSystem;
  m_pUICfgSystem = nullptr;
  // The slot is emptied before the delete, so no neighbour can reach a deleted object through it.
  if (g_GameNeighbours.killProgress == m_pKillProgress) g_GameNeighbours.killProgress = nullptr;
  delete m_pKillProgress;
  m_pKillProgress = nullptr;
  if (g_GameNeighbours.playerRecords == m_pWebSaveSystem) g_GameNeighbours.playerRecords = nullptr;
  delete m_pWebSaveSystem;
  m_pWebSaveSystem = nullptr;
  delete m_pSaveFileSystem;
  m_pSaveFileSystem = nullptr;
  if (g_GameNeighbours.defaultKeyMap == m_pDefaultKeyMap) g_GameNeighbours.defaultKeyMap = nullptr;
  delete m_pDefaultKeyMap;
  m_pDefaultKeyMap = nullptr;
  delete m_pTableMng;
  m_pTableMng = nullptr;
  // Drops the sound references while the engine is still up; its shutdown comes further down.
  m_mapSounds.clear();
  CloseResourcePackage();
  m_bRunning = 0;
  m_bPaused = 1;
  // The callbacks may still be set on the stages; without an owner Stage2Begin returns before it
  // uses this object.
  if (g_stage2.m_pOwner == this) g_stage2.m_pOwner = nullptr;
  // Everything above works without an engine; everything below needs one that was started.
  if (!m_bEngineStarted) return;
  ResetBackgroundMusic();
  Engine::CEngine* engine = Engine::GetEngine();
  engine->UnloadResources();
  engine->Shutdown();
  // The default hooks are members of this object and would dangle in the engine once it is
  // destroyed.
  engine->SetRenderHooks(nullptr);
  engine->SetSoundHooks(nullptr);
  engine->SetSceneHooks(nullptr);
  engine->SetResourceHooks(nullptr);
  engine->SetUIHooks(nullptr);
  m_bEngineStarted = false;
  ConsolePrintf(Console(), 1, "Exit engine.");
}

int CGameSystemBase::LoadResourceZip(const char* path) { return Engine::GetEngine()->LoadResourceZip(path); }

// All seven folders get the same string: the root "data" gives "data/" for each of them.
void CGameSystemBase::SetFolders(const char* root) {
  char folder[kPathSize];
  std::snprintf(folder, sizeof folder, "%s/", root);
  for (char* path : {m_szActorPath, m_szScenePath, m_szDesignPath, m_szUIPath, m_szTablePath, m_szLanguagePath,
                     m_szConfigPath}) {
    CopyPath(path, folder);
  }
}

int CGameSystemBase::LoadResourceFromPath(const char* root) {
  // The 2 stands for the added slash and the terminator. With kPathSize at 260 a root of 258
  // characters just fits, and one of 259 is refused before anything is changed.
  if (root == nullptr || std::strlen(root) + 2 > static_cast<size_t>(kPathSize)) return 0;
  // Comes before the loaders, which build their file names from these folders.
  SetFolders(root);
  Engine::CEngine* engine = Engine::GetEngine();
  int ok = engine->LoadResourcePath(root);
  Engine::CRenderFlow* flow = engine->GetRenderFlow();
  const std::string flowPath = std::string(root) + "/RenderFlow.xml";
  // && binds tighter than ?:, so the right side is exactly 1 or 0. &= does not short-circuit, so
  // the later steps still run, and a 0 once stored stays.
  ok &= flow != nullptr && flow->LoadFromFile(flowPath.c_str()) ? 1 : 0;
  // Must come before the HUD configuration: LoadUICfgFromStream passes on GetDevParams, which
  // looks in the settings read here.
  ok &= LoadDevCfgFormFile("DeviceSetting.xml");
  ok &= LoadUICfgFormFile("UIParamsCfg.xml");
  ok &= m_pTableMng != nullptr && m_pTableMng->LoadAll(m_szTablePath) ? 1 : 0;
  ok &= m_pTableMng != nullptr && m_pTableMng->LoadLanguageTables(m_szLanguagePath, 0) ? 1 : 0;
  // The stages are looked up by name in the render flow, so this has to follow its loading.
  InstallStage2ViewCallbacks();
  return ok;
}

// Ignores its argument, loads nothing and reports failure; a derived class can override it.
int CGameSystemBase::LoadResourceFromConfig(const char*) { return 0; }

void CGameSystemBase::Reload() {
  Engine::CEngine* engine = Engine::GetEngine();
  if (Engine::CRenderSystem* device = engine->GetRenderSystem()) device->Reload();
  engine->RebuildDeviceResources();
}

// Once paused, ForwardTouch drops touches unless the HUD is being edited. The end of a touch
// already down may then not arrive, so held keys are released here.
void CGameSystemBase::Pause() {
  m_bPaused = 1;
  if (IHudInput* hud = g_GameNeighbours.hud) hud->ReleaseTouchKeys();
  if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->StopAllActorSounds();
}

void CGameSystemBase::Resume() {
  m_bPaused = 0;
  // A negative delay counts as none in UpdatePauseDelay, so a pause still pending does not strike
  // after the resume.
  m_fPauseDelay = -1.0f;
}

// The negated comparison also catches NaN, which becomes the upper limit. With limits of 0.01 and
// 0.1, a frame time of 0.5 gives 0.1 and one of 0.001 gives 0.01. The lower limit is applied last,
// so it wins if the two are set the wrong way round.
float CGameSystemBase::ClampStep(float dt) {
  float step = dt;
  if (!(step <= g_GameSettings.f_MaxFrameInterval)) step = g_GameSettings.f_MaxFrameInterval;
  if (step < g_GameSettings.f_MinFrameInterval) step = g_GameSettings.f_MinFrameInterval;
  return step;
}

// The heartbeat, the game clock and the gamepad use the raw frame time and run even before Start.
// The rest uses the limited step, and only part of it stops during a pause.
void CGameSystemBase::Update(float dt) {
  IRoomServices* room = g_GameNeighbours.room;
  IHudInput* hud = g_GameNeighbours.hud;
  if (room != nullptr) {
    room->TickServerHeartbeat(dt);
    if (room->HasClient()) room->GetClientByteCounts(&m_nReceivedBytes, &m_nSentBytes);
  }
  // One NaN or infinite frame time added here would spoil the sum for good.
  if (std::isfinite(dt)) m_fGameTime += dt;
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  if (hud != nullptr && platform != nullptr && platform->IsGamepadConnected()) hud->PollGamepad(dt);
  const float step = ClampStep(dt);
  if (!IsRunning()) return;

  UpdateRoomClient(step);
  UpdatePlayerRecords(step);
  UpdateLevelLoadDelay(step);
  int customising = 0;
  // The flag keeps its last value when there is no HUD or the HUD gives no answer.
  if (hud != nullptr && hud->GetCustomiseMode(&customising)) m_bHUDCustomise = customising == 1 ? 1 : 0;
  UpdateTimeScaleEasing();
  UpdatePauseDelay(step);

  Engine::CEngine* engine = Engine::GetEngine();
  if (Engine::CRenderSystem* device = engine->GetRenderSystem()) device->ResetStatistics();
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  // Read after UpdatePauseDelay, so a pause falling due this frame already holds it back. The copy
  // is used to the end of the frame, which keeps the physics wait and advance together even if the
  // state update pauses the game.
  const bool running = IsNotPaused() != 0;
  // Collects what AdvancePhysics started at the end of an earlier frame, before the game logic
  // reads or moves anything.
  if (running && battle != nullptr) battle->WaitPhysicsResults();
  // Taken after the physics wait, so the game time shown in the debug text leaves that wait out.
  m_dwUpdateBeginTime = Engine::GetMicroseconds();
  if (room != nullptr) room->RoomCountdownTick(step);
  if (running) {
    // The room gets both times: the plain step and the one slowed or sped up by the time scale.
    if (room != nullptr) room->RoomBattleUpdate(step, step * m_fTimeScale);
    ApplySoundVolumes();
    if (hud != nullptr) hud->UpdateVirtualInput(step);
    if (m_pStateManager != nullptr) m_pStateManager->Update(step * m_fTimeScale);
  }
  // Does not ask for a running game, so the HUD editor keeps responding during a pause.
  if (m_bHUDCustomise && hud != nullptr && hud->GetCustomiseMode(&customising)) {
    hud->UpdateVirtualInput(step);
    hud->UpdateHudRegistry(step * m_fTimeScale);
  }
  m_dwUpdateEndTime = Engine::GetMicroseconds();
  if (m_bShowDebugInfo) ComposeDebugText();
  if (running && battle != nullptr) battle->AdvancePhysics(step);
}

// The connection is sampled before UpdateClient runs, so a loss that happens inside that call is
// noticed on the next frame.
void CGameSystemBase::UpdateRoomClient(float step) {
  IRoomServices* room = g_GameNeighbours.room;
  if (room == nullptr || !room->HasClient()) return;
  const bool connected = room->IsClientConnected();
  if (connected) room->UpdateClient(step);
  // A connection lost since the last frame is reported once, and only when
  // the client flags it as lost.
  if (m_bRoomWasConnected && !connected && room->IsConnectionLost()) {
    if (IGameUIBridge* ui = g_GameNeighbours.ui) ui->NotifySocketDisconnected(1);
  }
  // Stored whether or not a report went out: the change from connected to not connected is seen on
  // one frame only, and a loss flagged later is not reported.
  m_bRoomWasConnected = connected;
}

// Hands over the time gathered, not the last step. With an interval of 1 second and steps of 0.4,
// the third call passes 1.2 and the timer restarts at 0; the extra 0.2 is not carried over.
void CGameSystemBase::UpdatePlayerRecords(float step) {
  IPlayerRecordStore* records = g_GameNeighbours.playerRecords;
  if (records == nullptr) return;
  m_fRecordTimer += step;
  if (m_fRecordTimer >= g_GameSettings.f_WebSaveSystemUpdateInterval) {
    records->Update(m_fRecordTimer);
    m_fRecordTimer = 0.0f;
  }
}

// Counts in unscaled steps. A delay of 0.05 with steps of 0.02 goes to 0.03, 0.01 and -0.01, and
// fires on the third update.
void CGameSystemBase::UpdateLevelLoadDelay(float step) {
  if (m_fLevelLoadDelay <= 0.001f) return;
  m_fLevelLoadDelay -= step;
  if (m_fLevelLoadDelay < 0.001f) {
    // Cleared before the hook runs, so a new delay set from inside the hook is not overwritten.
    m_fLevelLoadDelay = -1.0f;
    EAI_OnLoadLevel(false);
  }
}

void CGameSystemBase::StartTimeScaleEasing(float target, float seconds) {
  m_fTargetTimeScale = target;
  // From 1.0 to 0.4 over 0.5 seconds makes 15 updates of -0.04 each. Zero seconds divides by zero,
  // and the infinite or NaN result makes the next UpdateTimeScaleEasing jump to the target.
  m_fTimeScaleStep = (target - m_fTimeScale) / (seconds * kEasingUpdatesPerSecond);
  m_bTimeScaleEasing = 1;
}

// Moves one fixed step per call whatever the frame time, so the real duration depends on the frame
// rate.
void CGameSystemBase::UpdateTimeScaleEasing() {
  if (!m_bTimeScaleEasing) return;
  m_fTimeScale += m_fTimeScaleStep;
  // Arrived means close to the target, past it in the direction of the step, or no longer a finite
  // number. Without the tests for passing it, a step that jumps over the narrow band around the
  // target would run on forever.
  const bool arrived = std::fabs(m_fTimeScale - m_fTargetTimeScale) < 0.001f ||
                       (m_fTimeScaleStep < 0.0f && m_fTimeScale < m_fTargetTimeScale) ||
                       (m_fTimeScaleStep > 0.0f && m_fTimeScale > m_fTargetTimeScale) ||
                       !std::isfinite(m_fTimeScale);
  if (!arrived) return;
  // Removes the rounding error or overshoot left by the steps.
  m_fTimeScale = m_fTargetTimeScale;
  // The inverse is renewed only on arrival and keeps its former value while the easing runs.
  m_fInvTimeScale = 1.0f / m_fTargetTimeScale;
  m_bTimeScaleEasing = 0;
}

// Counts in scaled time: at a time scale of 0.5, a delay of 1 second takes 2 seconds of steps.
void CGameSystemBase::UpdatePauseDelay(float step) {
  if (!(m_fPauseDelay > 0.0f)) return;
  m_fPauseDelay -= step * m_fTimeScale;
  if (m_fPauseDelay < 0.00001f) {
    m_fPauseDelay = -1.0f;
    Pause();
  }
}

// Runs on each unpaused update, so a changed option is heard on the next frame.
void CGameSystemBase::ApplySoundVolumes() {
  Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem();
  if (sounds == nullptr) return;
  // The option is doubled: a setting of 0.5 gives a master volume of 1.0. Muting sends 0 and
  // leaves the stored setting alone.
  sounds->SetMasterVolume(g_GameOption.m_bSoundMuted ? 0.0f : 2.0f * g_GameOption.GetSoundVolume());
  ApplyMusicVolume();
}

void CGameSystemBase::ComposeDebugText() {
  Engine::CEngine* engine = Engine::GetEngine();
  Engine::CRenderSystem* device = engine->GetRenderSystem();
  // Unsigned subtraction stays right when the 32-bit microsecond counter wraps between the stamps:
  // 5 minus 0xFFFFFFFB is 10. The added 1 keeps a very short span from counting as zero.
  const uint32_t gameTime = m_dwUpdateEndTime - m_dwUpdateBeginTime + 1;
  const uint32_t engineTime = m_dwRenderEndTime - m_dwRenderBeginTime + 1;
  const uint32_t total = gameTime + engineTime;
  // Every allocation of the process goes through the counted allocator.
  const size_t allocatedBytes = mallinfo2().uordblks;
  // The frame rate is worked out from the measured times, not by counting frames: a total of 20000
  // microseconds shows FPS=50. The shift by 20 turns bytes into megabytes, and text beyond the
  // buffer is cut.
  std::snprintf(m_szDebugText, sizeof m_szDebugText,
                " \n FPS=%d\nGameTime=%d EngineTime=%d\nDP=%d, Faces=%d\nMemory=%dMB\nRecv=%dB Send=%dB",
                static_cast<int>(total != 0 ? 1000000u / total : 0u), static_cast<int>(gameTime),
                static_cast<int>(engineTime), device != nullptr ? device->GetDrawCalls() : 0,
                device != nullptr ? device->GetFaces() : 0, static_cast<int>(allocatedBytes >> 20), m_nReceivedBytes,
                m_nSentBytes);
  if (IHudInput* hud = g_GameNeighbours.hud) hud->ShowDebugText(m_szDebugText);
}

void CGameSystemBase::Render(float frameTime, int arg) {
  if (m_pStateManager != nullptr) m_pStateManager->Render(frameTime, arg);
}

void CGameSystemBase::DrawOverlay(float frameTime, int arg) {
  if (m_pStateManager != nullptr) m_pStateManager->DrawOverlay(frameTime, arg);
}

void CGameSystemBase::Render3D(float frameTime, int arg) {
  if (m_pStateManager != nullptr) m_pStateManager->Render3D(frameTime, arg);
}

// The three touch methods differ only in the handler they pass, so the pause test and the rotation
// are kept in one place.
void CGameSystemBase::ForwardTouch(void (IHudInput::*handler)(float, float, int), float x, float y, int touchId) {
  IHudInput* hud = g_GameNeighbours.hud;
  if (hud == nullptr || (m_bPaused && !m_bHUDCustomise)) return;
  TouchToScreen(&x, &y);
  (hud->*handler)(x, y, touchId);
}

void CGameSystemBase::TouchBegan(float x, float y, int touchId) { ForwardTouch(&IHudInput::TouchBegan, x, y, touchId); }

void CGameSystemBase::TouchMoved(float x, float y, int touchId) { ForwardTouch(&IHudInput::TouchMoved, x, y, touchId); }

void CGameSystemBase::TouchEnded(float x, float y, int touchId) { ForwardTouch(&IHudInput::TouchEnded, x, y, touchId); }

// Has no pause test, unlike ForwardTouch, so touches can be reset while the game is paused.
void CGameSystemBase::TouchCancelled() {
  if (IHudInput* hud = g_GameNeighbours.hud) hud->ResetTouches();
}

void CGameSystemBase::ResetInput() {
  if (g_GameNeighbours.hud != nullptr && m_pStateManager != nullptr) m_pStateManager->NotifyHUD();
}

void CGameSystemBase::Start() { m_bRunning = 1; }

// Clears the running flag, after which Update returns early. The managers, the loaded tables and
// the pause flag stay as they are.
void CGameSystemBase::Stop() {
  Engine::GetEngine()->DropUnusedResources(1);
  m_bRunning = 0;
  if (IRoomServices* room = g_GameNeighbours.room) room->ResetRoom();
}

const char* CGameSystemBase::GetLanguageCode() const { return GetLanguageCodeByIndex(g_GameOption.GetLanguage()); }

const char* CGameSystemBase::GetLanguageCodeByIndex(int index) const {
  return index >= 0 && index < kLanguageCount ? kLanguageCodes[index] : nullptr;
}

// The right and bottom edges belong to the viewport: 0 to 1279 is a width of 1280.
void CGameSystemBase::SetViewport(int left, int top, int right, int bottom) {
  m_rcViewport[0] = left;
  m_rcViewport[1] = top;
  m_rcViewport[2] = right;
  m_rcViewport[3] = bottom;
}

// A null pointer skips that edge.
void CGameSystemBase::GetViewport(int* left, int* top, int* right, int* bottom) const {
  if (left != nullptr) *left = m_rcViewport[0];
  if (top != nullptr) *top = m_rcViewport[1];
  if (right != nullptr) *right = m_rcViewport[2];
  if (bottom != nullptr) *bottom = m_rcViewport[3];
}

// Orientations 0 and 1 keep the axes, and any other value swaps them: a 1280 x 720 viewport is 720
// wide in orientation 2.
int CGameSystemBase::GetScreenWidth() const {
  return m_nOrientation == 0 || m_nOrientation == 1 ? GetViewportWidth() : GetViewportHeight();
}

int CGameSystemBase::GetScreenHeight() const {
  return m_nOrientation == 0 || m_nOrientation == 1 ? GetViewportHeight() : GetViewportWidth();
}

// On a 1280 x 720 viewport the touch (100, 50) becomes (1180, 670) in orientation 1, (670, 100) in
// 2 and (50, 1180) in 3. Other values leave it unchanged.
void CGameSystemBase::TouchToScreen(float* x, float* y) const {
  const float w = static_cast<float>(GetScreenWidth());
  const float h = static_cast<float>(GetScreenHeight());
  // Copies are needed because *x is overwritten before *y is worked out from the old x.
  const float tx = *x;
  const float ty = *y;
  switch (m_nOrientation) {
    case 1: *x = w - tx; *y = h - ty; break;
    case 2: *x = w - ty; *y = tx; break;
    case 3: *x = ty; *y = h - tx; break;
    default: break;
  }
}

// The exact inverse of TouchToScreen, so the two must be changed together. In orientation 2 of a
// 1280 x 720 viewport, (670, 100) goes back to (100, 720 - 670) = (100, 50).
void CGameSystemBase::ScreenToTouch(float* x, float* y) const {
  const float w = static_cast<float>(GetScreenWidth());
  const float h = static_cast<float>(GetScreenHeight());
  const float sx = *x;
  const float sy = *y;
  switch (m_nOrientation) {
    case 1: *x = w - sx; *y = h - sy; break;
    case 2: *x = sy; *y = w - sx; break;
    case 3: *x = h - sy; *y = sx; break;
    default: break;
  }
}

// An unlisted code such as "fr_FR" ends at the "en_US" entry. The pointer leads into the map's own
// string, so callers must not free it.
const char* CGameSystemBase::GetSmallFontName(const char* languageCode) const {
  auto found = m_mapSmallFont.find(Engine::HashName(languageCode));
  if (found == m_mapSmallFont.end()) found = m_mapSmallFont.find(Engine::HashName("en_US"));
  return found != m_mapSmallFont.end() ? found->second.c_str() : nullptr;
}

// Sounds are kept by name: registering a second one under the same name replaces the first and
// drops its reference. Null or invalid sounds are ignored.
void CGameSystemBase::RegisterSound(const Engine::CSoundPtr& sound) {
  if (sound.IsNull() || !sound->IsValid()) return;
  m_mapSounds[sound->GetName()] = sound;
}

bool CGameSystemBase::LoadFileStream(Engine::CStream* stream, const char* path) {
  return stream->LoadFromFile(path) != 0;
}

// Fills a stream from the package or the config folder, then hands it to the parser. The first
// step that fails sets the error and its source line, and parsing is skipped if reading failed. A
// null name or a package that is not open returns 0 without a log line.
int CGameSystemBase::LoadConfigStream(int (CGameSystemBase::*parse)(Engine::CStream*), const char* name,
                                      bool fromZip, const char* operation) {
  if (name == nullptr) return 0;
  if (fromZip && m_pResourcePackage == nullptr) return 0;
  Engine::CStream stream;
  const char* error = nullptr;
  int line = 0;
  if (fromZip) {
    Engine::LogMessage("GameSystemBase::%s from zip: <%s>\n", operation, name);
    if (!stream.LoadFromZip(m_pResourcePackage, name)) {
      error = "Load zip fail.";
      line = __LINE__;
    }
  } else {
    const std::string path = std::string(m_szConfigPath) + name;
    Engine::LogMessage("GameSystemBase::%s from file: %s\n", operation, name);
    if (!LoadFileStream(&stream, path.c_str())) {
      error = "Load file fail.";
      line = __LINE__;
    }
  }
  // The parsers are virtual, and a call through a member pointer still reaches a derived override.
  if (error == nullptr && !(this->*parse)(&stream)) {
    error = "Load stream fail.";
    line = __LINE__;
  }
  if (error == nullptr) return 1;
  // The words "From Zip" are printed for plain files too; the operation name tells which source
  // was used.
  Engine::LogMessage("GameSystemBase::%s From Zip Error: %s %s %d\n", operation, error, kSourceFile, line);
  return 0;
}

int CGameSystemBase::LoadUICfgFormFile(const char* file) {
  return LoadConfigStream(&CGameSystemBase::LoadUICfgFromStream, file, false, "LoadUICfgFormFile");
}

int CGameSystemBase::LoadUICfgFormZip(const char* entry) {
  return LoadConfigStream(&CGameSystemBase::LoadUICfgFromStream, entry, true, "LoadUICfgFormZip");
}

// Needs the HUD configuration object from Init and returns 0 without it. The device settings
// passed along are null when none match the device class.
int CGameSystemBase::LoadUICfgFromStream(Engine::CStream* stream) {
  if (m_pUICfgSystem == nullptr) return 0;
  const char* error = nullptr;
  if (m_pUICfgSystem->LoadFromStream(stream, GetDevParams(), &error)) return 1;
  Engine::LogMessage("LoadUICfgFormFile Error: %s %s %d\n", error != nullptr ? error : "", kSourceFile, __LINE__);
  return 0;
}

int CGameSystemBase::LoadDevCfgFormFile(const char* file) {
  return LoadConfigStream(&CGameSystemBase::LoadDevCfgFromStream, file, false, "LoadDevCfgFormFile");
}

int CGameSystemBase::LoadDevCfgFormZip(const char* entry) {
  return LoadConfigStream(&CGameSystemBase::LoadDevCfgFromStream, entry, true, "LoadDevCfgFormZip");
}

// The settings are read for the screen size of this moment, so the viewport and the orientation
// have to be set beforehand.
int CGameSystemBase::LoadDevCfgFromStream(Engine::CStream* stream) {
  const char* error = nullptr;
  if (m_DeviceSettings.LoadFromStream(stream, GetScreenWidth(), GetScreenHeight(), &error)) return 1;
  Engine::LogMessage("LoadDevCfgFromStream Error: %s %s %d\n", error != nullptr ? error : "", kSourceFile, __LINE__);
  return 0;
}

// A null path leaves the open package alone. Any other path closes it first, so after a failed
// open no package is left.
int CGameSystemBase::OpenResourcePackage(const char* path) {
  if (path == nullptr) return 0;
  CloseResourcePackage();
  zzip_error_t error = ZZIP_NO_ERROR;
  m_pResourcePackage = zzip_dir_open(path, &error);
  return m_pResourcePackage != nullptr ? 1 : 0;
}

void CGameSystemBase::CloseResourcePackage() {
  if (m_pResourcePackage != nullptr) zzip_dir_close(m_pResourcePackage);
  m_pResourcePackage = nullptr;
}

// The last object to call this becomes the owner whose viewport shapes the view. A quality
// solution without a "stage2" is skipped, so a render flow need not define all four.
void CGameSystemBase::InstallStage2ViewCallbacks() {
  Engine::CRenderFlow* flow = Engine::GetEngine()->GetRenderFlow();
  if (flow == nullptr) return;
  g_stage2.m_pOwner = this;
  for (const char* name : kQualitySolutions) {
    Engine::CRenderSolution* solution = flow->GetSolution(name);
    Engine::CRenderStage* stage = solution != nullptr ? solution->GetStage("stage2") : nullptr;
    if (stage == nullptr) continue;
    stage->SetPreRenderCallback(&Stage2Begin);
    stage->SetPostRenderCallback(&Stage2End);
  }
}
