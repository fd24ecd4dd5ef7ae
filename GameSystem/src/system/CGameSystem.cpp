/*
 * Brings the game up, runs its frame and takes battles down. Init installs this system and its
 * helpers into the global hooks, LoadResourceFromPath reads the configuration and calls Start, and
 * Update and Render3D add the supports, screen effects and 3D preview to the base frame. A battle
 * state is handed over through EnterBattleState and deleted by ExitBattle, Stop or Exit. These
 * teardowns share an order: the state goes first, then the things its destruction may still use.
 */
#include "GameSystem/src/system/CGameSystem.h"

#include <string>

#include "Actor/src/actor/CActor.h"
#include "Actor/src/object/CCRIDTable.h"
#include "Actor/src/object/GameObjRegistry.h"
#include "GameSystem/src/config/CFormulaConfigReader.h"
#include "GameSystem/src/config/CGameConfigReader.h"
#include "GameSystem/src/config/SDevParams.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/CBattleWorld.h"
#include "GameSystem/src/player/CGamePlayerBattle.h"
#include "GameSystem/src/player/SPlayerNeighbours.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/system/CGameStateBase.h"
#include "GameSystem/src/system/CGameStateManager.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IPlayerPreview.h"
#include "GameSystem/src/system/hooks/IPlayerRecordStore.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoStream.h"
#include "VoEngine/src/sound/VoSoundSystem.h"

namespace {

const char kSourceFile[] = "GameSystem";

IDebugConsole* Console() { return IDebugConsole::Get(); }

// Serves the console output only; a number outside the enum is shown as "None".
const char* ModeName(int mode) {
  switch (mode) {
    case CGameSystem::kModeSinglePlayerOffline: return "SinglePlayer_Offline";
    case CGameSystem::kModeCampaign: return "SinglePlayer_Campaign";
    case CGameSystem::kModeArenaChallenge: return "SinglePlayer_Arena_Challenge";
    case CGameSystem::kModeArenaVS: return "SinglePlayer_Arena_VS";
    case CGameSystem::kModeArenaCooperation: return "SinglePlayer_Arena_Cooperation";
    case CGameSystem::kModeMultiPlayerVS: return "MultiPlayer_VS";
    case CGameSystem::kModeMultiPlayerCooperation: return "MultiPlayer_Cooperation";
    default: return "None";
  }
}

}  // namespace

namespace {

CGameSystem* g_pActiveSystem = nullptr;

}  // namespace

CGameSystem* GameSystem() {
  static CGameSystem s_gameSystem;
  return &s_gameSystem;
}

CGameSystem* ActiveGameSystem() { return g_pActiveSystem != nullptr ? g_pActiveSystem : GameSystem(); }

float GetGameTime() { return static_cast<float>(GameSystem()->GetGameTime()); }

// Without device parameters the device counts as a phone.
int CGameSystem::CConfigHost::IsPhoneDevice() const {
  const SDevParams* device = m_pOwner->GetDevParams();
  return device != nullptr ? device->phone : 1;
}

void CGameSystem::CConfigHost::SetSocketLogLevel(int level) {
  if (IRoomServices* room = g_GameNeighbours.room) room->SetSocketLogLevel(level);
}

CGameSystem::CGameSystem()
    : m_pBattleWorld(std::make_unique<CBattleWorld>()), m_pPlayerBattle(std::make_unique<CGamePlayerBattle>(this)) {}

CGameSystem::~CGameSystem() { CGameSystem::Exit(); }

void CGameSystem::Init(uint32_t deviceClass, int renderDeviceType, int windowHandle, int left, int top, int right,
                       int bottom, int reserved, const char* savePath) {
  // The hooks are set after the base part. The configuration host is always replaced, while the
  // other hooks are filled only when empty, so one installed beforehand stays in use.
  CGameSystemBase::Init(deviceClass, renderDeviceType, windowHandle, left, top, right, bottom, reserved, savePath);
  IGameConfigHost::Install(&m_ConfigHost);
  // The formulas read the server's clock; a host installed first (tests) stays.
  if (IFormulaAccessHost::Get() == nullptr) IFormulaAccessHost::Install(&m_FormulaHost);
  g_pActiveSystem = this;
  // The armory rates guns with the weapon code's own models.
  if (g_GameNeighbours.gunMeasures == nullptr) g_GameNeighbours.gunMeasures = &m_GunMeasures;
  if (g_GameNeighbours.battleWorld == nullptr) g_GameNeighbours.battleWorld = m_pBattleWorld.get();
  if (g_PlayerNeighbours.battle == nullptr) g_PlayerNeighbours.battle = m_pPlayerBattle.get();
}

// Takes back only the hooks that still point at this system's own members, so another owner's hook
// survives. The battle state is deleted while the battle world and player battle are still
// installed.
void CGameSystem::Exit() {
  if (IGameConfigHost::Get() == &m_ConfigHost) IGameConfigHost::Install(nullptr);
  if (IFormulaAccessHost::Get() == &m_FormulaHost) IFormulaAccessHost::Install(nullptr);
  if (g_GameNeighbours.gunMeasures == &m_GunMeasures) g_GameNeighbours.gunMeasures = nullptr;
  DeleteBattleState();
  ReleaseActorCache();
  m_bPreviewStarted = false;
  if (g_PlayerNeighbours.battle == m_pPlayerBattle.get()) g_PlayerNeighbours.battle = nullptr;
  if (g_GameNeighbours.battleWorld == m_pBattleWorld.get()) {
    m_pBattleWorld->DeleteMainCamera();
    g_GameNeighbours.battleWorld = nullptr;
  }
  CGameSystemBase::Exit();
  // Cleared last: deleting the battle state runs CGameStateBase::Exit, which releases the level
  // design through ActiveGameSystem(). With the pointer gone earlier, that call would go to
  // GameSystem() instead.
  if (g_pActiveSystem == this) g_pActiveSystem = nullptr;
}

int CGameSystem::LoadResourceFromPath(const char* root) {
  const char* shown = root != nullptr ? root : "";
  // A failure of the base loading or of "Game.xml" is only remembered, so one run logs every step
  // that fails. The formula step is the last and can return at once.
  bool failed = false;
  if (!CGameSystemBase::LoadResourceFromPath(root)) {
    GameLog("Error! CGameSystem::LoadResourceFromPath(%s) CGameSystemBase::LoadResourceFromPath() failed!", shown);
    failed = true;
  }
  if (!LoadConfig(CFG_FILE_GAME)) {
    GameLog("Error! CGameSystem::LoadResourceFromPath(%s) LoadConfig(CFG_FILE_GAME) failed!", shown);
    failed = true;
  }
  if (!LoadConfig(CFG_FILE_FORMULA)) {
    GameLog("Error! CGameSystem::LoadResourceFromPath(%s) LoadConfig(CFG_FILE_FORMULA) failed!", shown);
    return 0;
  }
  if (failed) return 0;
  Start();
  if (Engine::CSoundSystem* sounds = Engine::GetEngine()->GetSoundSystem()) {
    sounds->Set3DSettings(g_GameSettings.f_dopplerscale, g_GameSettings.f_distancefactor, g_GameSettings.f_rolloffscale,
                          g_GameSettings.f_MinDistance, g_GameSettings.f_MaxDistance);
  }
  return 1;
}

int CGameSystem::LoadConfig(int type) {
  const char* file = type == CFG_FILE_GAME ? "Game.xml" : type == CFG_FILE_FORMULA ? "Formula.xml" : nullptr;
  // An unknown type counts as success, because there is nothing to read.
  if (file == nullptr) return 1;
  Engine::CStream stream;
  // The source is either the package or the folder, with no fallback: a file absent from an open
  // package fails even if the folder has it.
  const bool fromZip = GetResourcePackage() != nullptr;
  const char* error = nullptr;
  int line = 0;
  if (fromZip) {
    Engine::LogMessage("Load cfg file<%s> from zip ... ", file);
    if (!stream.LoadFromZip(GetResourcePackage(), file)) {
      Engine::LogMessage("failed in loading zip !!!\n");
      error = "Load zip fail.";
      line = __LINE__;
    }
  } else {
    // The two parts are joined without a separator, so the configuration path has to end with one.
    const std::string path = std::string(GetConfigPath()) + file;
    Engine::LogMessage("Load cfg file<%s> from file ... ", path.c_str());
    if (!LoadFileStream(&stream, path.c_str())) {
      Engine::LogMessage("failed in loading file !!!\n");
      error = "Load file fail.";
      line = __LINE__;
    }
  }
  if (error == nullptr) {
    const int read = type == CFG_FILE_GAME ? LoadConfig_GameParams(&stream) : LoadGlobalParamsFormFile(&stream);
    if (!read) {
      Engine::LogMessage("failed in loading stream !!!\n");
      error = type == CFG_FILE_GAME ? "Load stream CFG_FILE_GAME fail." : "Load stream CFG_FILE_FORMULA fail.";
      line = __LINE__;
    }
  }
  // Failures above only record their text and line, so they all leave through this one message. A
  // failed read leaves error set, which also keeps the parser from running on an empty stream.
  if (error != nullptr) {
    Engine::LogMessage(fromZip ? "LoadConfig From Zip Error: %s %s %d\n" : "LoadConfig From File Error: %s %s %d\n",
                       error, kSourceFile, line);
    return 0;
  }
  Engine::LogMessage("Succeeded!\n");
  return 1;
}

void CGameSystem::Start() {
  // While this is 0, Update does no more than the base step.
  SetRunning(0);
  if (IPlayerRecordStore* records = g_GameNeighbours.playerRecords) {
    // A store that cannot work is dropped for the rest of the run.
    if (records->Init() < 0) {
      records->Shutdown();
      // Later users test this pointer before each use, as ExitBattle does, so clearing it is
      // enough to switch the records off.
      g_GameNeighbours.playerRecords = nullptr;
    }
  }
  CGameSystemBase::Start();
  if (CSaveFileSystem* saves = GetSaveFileSystem()) {
    // Loading has to come before saving, or the option file would be overwritten with values that
    // were not yet read from it.
    saves->LoadAll();
    saves->Save(CSaveFileSystem::kTypeOption);
  }
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) battle->ClearMilitarySupport();
  if (IPlayerPreview* preview = g_GameNeighbours.preview) {
    preview->Restart();
    // Update and Render3D touch the preview only once this is set, so it is never stepped or drawn
    // before its Restart.
    m_bPreviewStarted = true;
  }
}

void CGameSystem::Stop() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  if (battle != nullptr) battle->ClearMilitarySupport();
  // The state goes before the runtime ids and the CRID table are cleared, so its teardown can
  // still look objects up by id.
  DeleteBattleState();
  if (battle != nullptr) battle->ClearRuntimeIds();
  GetCRIDTable()->Clear();
  SetRunning(0);
  CGameSystemBase::Stop();
}

void CGameSystem::Update(float dt) {
  CGameSystemBase::Update(dt);
  // Tested after the base step, so if that step stops the game, the supports, effects and preview
  // already stand still in the same frame.
  if (!IsRunning()) return;
  if (IBattleNeighbours* battle = g_GameNeighbours.battle) battle->UpdateMilitarySupport(dt);
  m_ScreenEffects.Update(dt);
  IPlayerPreview* preview = g_GameNeighbours.preview;
  if (m_bPreviewStarted && preview != nullptr) preview->Update(dt);
}

void CGameSystem::Render3D(float frameTime, int arg) {
  CGameSystemBase::Render3D(frameTime, arg);
  IPlayerPreview* preview = g_GameNeighbours.preview;
  if (m_bPreviewStarted && preview != nullptr) preview->Render3D(frameTime, arg);
}

Engine::SBspHeader* CGameSystem::CurrentBattleMapHeader() {
  // The cast gives null both without a scene manager and for one that is not a BSP scene.
  // m_ScreenEffects holds this function rather than a header pointer, so it asks for the current
  // map anew and keeps no pointer to a released one.
  auto* map = dynamic_cast<Engine::CBspSceneManager*>(GetCurrentSceneManager());
  return map != nullptr ? &map->GetHeader() : nullptr;
}

int CGameSystem::LoadScene(Engine::CSceneManager* sceneManager, const char* file) {
  if (!CGameSystemBase::LoadScene(sceneManager, file)) return 0;
  // Done only after the base load succeeded, when the header holds this map's values.
  if (auto* map = dynamic_cast<Engine::CBspSceneManager*>(sceneManager)) m_ScreenEffects.SaveLevelOverlay(map->GetHeader());
  return 1;
}

void CGameSystem::SetGameMode(int mode) {
  // For example, -5 is stored as -1, 203 prints as weak online and 301 as real-time online. A
  // number outside the enum, such as 7, is stored as it is and prints as offline with the name
  // "None".
  m_eGameMode = mode < 0 ? kModeInvalid : mode;
  if (mode < 0) {
    ConsolePrintf(Console(), 1, "当前游戏模式为无效模式！！！\n");
  } else if (IsWeakOnlineMode()) {
    ConsolePrintf(Console(), 1, "当前游戏模式为弱联网模式:%s\n", ModeName(mode));
  } else if (IsRealTimeOnlineMode()) {
    ConsolePrintf(Console(), 1, "当前游戏模式为实时联网模式:%s\n", ModeName(mode));
  } else {
    ConsolePrintf(Console(), 1, "当前游戏模式为离线模式:%s\n", mode == 0 ? ModeName(0) : "None");
  }
}

// Defined by exclusion, so kModeInvalid and unknown numbers count as offline too.
bool CGameSystem::IsOfflineMode() const { return !IsWeakOnlineMode() && !IsRealTimeOnlineMode(); }

bool CGameSystem::IsWeakOnlineMode() const {
  // The arena modes are tested as the range 201 to 203, so their values have to stay consecutive.
  return m_eGameMode == kModeCampaign || (m_eGameMode >= kModeArenaChallenge && m_eGameMode <= kModeArenaCooperation);
}

bool CGameSystem::IsOfflineOrCampaignMode() const {
  // Matches exactly 0 and 101. Unlike IsOfflineMode, it is false for kModeInvalid and true for the
  // campaign, which is a weak online mode.
  return m_eGameMode == kModeSinglePlayerOffline || m_eGameMode == kModeCampaign;
}

bool CGameSystem::IsVersusMode() const {
  return m_eGameMode == kModeArenaChallenge || m_eGameMode == kModeArenaVS || m_eGameMode == kModeMultiPlayerVS;
}

bool CGameSystem::IsRealTimeOnlineMode() const {
  return m_eGameMode == kModeMultiPlayerVS || m_eGameMode == kModeMultiPlayerCooperation;
}

int CGameSystem::EnterBattleState(CGameStateBase* state) {
  CGameStateManager* states = GetStateManager();
  // Only one battle state is held at a time. On any 0 the ownership has not moved, and the caller
  // still has to delete the state.
  if (state == nullptr || states == nullptr || m_pGameState != nullptr) return 0;
  if (!states->RegisterState(state->GetName(), state)) return 0;
  // Stored before SetCurrentState, because that call activates the state and code running there
  // may ask for GetBattleState.
  m_pGameState = state;
  states->SetCurrentState(state->GetName());
  return 1;
}

void CGameSystem::DeleteBattleState() {
  if (m_pGameState == nullptr) return;
  // Has to precede the delete: UnregisterState calls the state's GetName and stops the manager
  // from pointing at it.
  if (CGameStateManager* states = GetStateManager()) states->UnregisterState(m_pGameState);
  delete m_pGameState;
  m_pGameState = nullptr;
}

// The pending values are discarded before the battle state is deleted, and the room is told only
// after the state and its ids are gone.
int CGameSystem::ExitBattle(int reason) {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  IPlayerRecordStore* records = g_GameNeighbours.playerRecords;
  IRoomServices* room = g_GameNeighbours.room;
  if (battle != nullptr) battle->ResetMilitarySupportBattles();
  if (records != nullptr) records->DiscardMyPendingBattleValues();
  DeleteBattleState();
  if (battle != nullptr) battle->ClearRuntimeIds();
  GetCRIDTable()->Clear();
  if (room != nullptr) {
    // The reason counts only outside the real-time modes. Mode 301 ends the room battle whatever
    // the reason; mode 101 keeps the players with reason 1 and resets the room with any other.
    if (IsRealTimeOnlineMode()) {
      room->EndRoomBattle();
    } else if (reason == 1) {
      room->EndBattleKeepPlayers();
    } else {
      room->ResetRoom();
    }
  }
  if (records != nullptr) records->RemoveQueuedRecords();
  // Comes last, since resources held by the battle state become unused only once it has been
  // deleted.
  Engine::GetEngine()->DropUnusedResources(1);
  return 1;
}
