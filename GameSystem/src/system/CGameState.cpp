/*
 * Runs one battle from map load to teardown. LoadScene clears any earlier battle, loads the map
 * into the state's own scene manager, sets up a camera, and calls EnterBattle, which fills the
 * subsystem slots in a fixed order. Update, DrawOverlay and DestroyBattleObjects then walk the
 * same slots, each by its own order table. The battle world, the HUD and the room are reached
 * through g_GameNeighbours and may be absent. m_bInBattle, m_bCamera and m_bExited record what has
 * to be undone, so Exit and a second LoadScene tear down in the right order.
 */
#include "GameSystem/src/system/CGameState.h"

#include <cstring>
#include <iterator>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/world/CDropItemSystem.h"
#include "Actor/src/world/CDynamicObjManager.h"
#include "Actor/src/world/CEffectEntitySystem.h"
#include "Actor/src/world/CTaskObjManager.h"
#include "Actor/src/world/CTrapObjManager.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "GameSystem/src/player/fighter/ReviveNowOffer.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/CDeadObjMng.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/IBattleWorld.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IPlayerPreview.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/weapons/CBulletManager.h"
#include "VoEngine/src/bsp/VoBspSceneManager.h"
#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/scene/VoSceneManager.h"
#include "VoEngine/src/scene/VoSceneSystem.h"

namespace {

using Slot = IBattleSubsystem::ESlot;

// Shared by all battle states: Activate sets it to zero, Update advances it, and the two free
// functions below read it. Loading another map does not reset it.
float g_fBattleTime = 0.0f;
// Counts up only, so no two states of one run get the same scene manager id.
int g_nNextSceneManagerId = 0;

// Maps whose "High" look costs too much: they draw with "Medium".
const char* const kMediumOnlyMaps[] = {"m_01_construction_site_safe.bmap3d", "tdm_construction_site_a.bmap3d",
                                       "m_01_goods_yard_a.bmap3d", "m_01_goods_yard_b.bmap3d",
                                       "m_01_goods_yard_c.bmap3d"};
const char* const kQualitySolutions[] = {"Low", "Medium", "High"};

// How a subsystem starts after it is made.
enum EStart { kNoInit, kInit, kCheckedInit };
// With kInit a failed Initialise is ignored and the subsystem stays; with kCheckedInit a negative
// result removes it; with kNoInit Initialise is not called.
struct SCreateStep {
  Slot slot;
  EStart start;
};
const SCreateStep kCreateOrder[] = {
    {IBattleSubsystem::kDamageQueue, kNoInit},      {IBattleSubsystem::kDeadObjects, kNoInit},
    {IBattleSubsystem::kBulletPool, kCheckedInit},  {IBattleSubsystem::kTaskObjects, kCheckedInit},
    {IBattleSubsystem::kDynamicObjects, kCheckedInit}, {IBattleSubsystem::kTraps, kCheckedInit},
    {IBattleSubsystem::kAIManager, kCheckedInit},   {IBattleSubsystem::kPlayerManager, kCheckedInit},
    {IBattleSubsystem::kWaves, kNoInit},            {IBattleSubsystem::kAimSystem, kInit},
    {IBattleSubsystem::kRageSystem, kInit},         {IBattleSubsystem::kWorldEffects, kNoInit},
    {IBattleSubsystem::kDropItems, kInit},          {IBattleSubsystem::kTutorial, kInit},
    {IBattleSubsystem::kHintTexts, kInit},          {IBattleSubsystem::kSlowCamera, kInit},
    {IBattleSubsystem::kRevivePoints, kNoInit},     {IBattleSubsystem::kInteractPoints, kNoInit},
};
// The video state is reset before this one is made, and stepped before
// this one in the update, and reset before it when the battle ends.
constexpr Slot kAfterVideoOnCreate = IBattleSubsystem::kPlayerManager;
constexpr Slot kAfterVideoOnUpdate = IBattleSubsystem::kSlowCamera;
// Waves, drop items and the tutorial are created but not stepped from this table; Update handles
// the drops separately. A new slot has to be added here to receive updates.
const Slot kUpdateOrder[] = {
    IBattleSubsystem::kDamageQueue,   IBattleSubsystem::kDeadObjects,  IBattleSubsystem::kBulletPool,
    IBattleSubsystem::kTaskObjects,   IBattleSubsystem::kDynamicObjects, IBattleSubsystem::kTraps,
    IBattleSubsystem::kRageSystem,    IBattleSubsystem::kWorldEffects, IBattleSubsystem::kHintTexts,
    IBattleSubsystem::kAIManager,     IBattleSubsystem::kPlayerManager, IBattleSubsystem::kAimSystem,
    IBattleSubsystem::kRevivePoints,  IBattleSubsystem::kInteractPoints, IBattleSubsystem::kSlowCamera,
};
const Slot kOverlayOrder[] = {IBattleSubsystem::kTaskObjects, IBattleSubsystem::kAimSystem,
                              IBattleSubsystem::kHintTexts};
// Not the reverse of the creation order. The dead objects go before the player manager because
// CDeadObjMng hands remote and AI players to CPlayerManager and leaves them undeleted once that
// singleton is gone. Every created slot must be listed here too, or its Release is not called when
// the battle ends.
const Slot kDestroyOrder[] = {
    IBattleSubsystem::kBulletPool,   IBattleSubsystem::kDeadObjects,   IBattleSubsystem::kTaskObjects,
    IBattleSubsystem::kDynamicObjects, IBattleSubsystem::kTraps,       IBattleSubsystem::kAIManager,
    IBattleSubsystem::kPlayerManager, IBattleSubsystem::kWaves,        IBattleSubsystem::kAimSystem,
    IBattleSubsystem::kRageSystem,   IBattleSubsystem::kWorldEffects,  IBattleSubsystem::kDropItems,
    IBattleSubsystem::kTutorial,     IBattleSubsystem::kHintTexts,     IBattleSubsystem::kRevivePoints,
    IBattleSubsystem::kInteractPoints, IBattleSubsystem::kDamageQueue, IBattleSubsystem::kSlowCamera,
};
constexpr Slot kAfterVideoOnDestroy = IBattleSubsystem::kSlowCamera;

// The HUD of a battle, in the order it is made.
const char* const kHudElements[] = {
    "ScreenEffectUI", "RotateControlUI", "MoveControlUI",     "SprintUI",          "WeaponInfoUI",
    "RadMapUI",       "RageUI",          "FireUI",            "AimUI",             "KnifeUI",
    "ItemUI",         "PosCustomDialogUI", "SoldierStanceUI", "ComboTimerUI",      "PlayerInfoUI",
    "GamePauseUI",    "SprintHPUI",      "MunitionUI",        "PickWeaponUI",      "StoryHintUI",
    "CommonHintUI",   "LevelConditionUI", "FinishLevelHintUI", "MilitarySupportUI", "LevelCountDownUI",
    "HeadShotHintUI", "ComboHintUI",     "WaveNumHintUI"};

// The lens of the scene manager's camera while no game camera exists.
constexpr float kFallbackFov = 60.0f;
constexpr float kFallbackNear = 0.1f;
constexpr float kFallbackFar = 1000.0f;

IBattleWorld* World() { return g_GameNeighbours.battleWorld; }

// Null for a slot that has no class here, which lets CreateSubsystem go on to the HUD.
IBattleSubsystem* CreateOwnSubsystem(int slot) {
  switch (slot) {
    case IBattleSubsystem::kDamageQueue:
      return new CDamageQueue();
    case IBattleSubsystem::kDeadObjects:
      return new CDeadObjMng();
    case IBattleSubsystem::kBulletPool:
      return new CBulletManager();
    case IBattleSubsystem::kTaskObjects:
      return new CTaskObjManager();
    case IBattleSubsystem::kDynamicObjects:
      return new CDynamicObjManager();
    case IBattleSubsystem::kTraps:
      return new CTrapObjManager();
    case IBattleSubsystem::kWorldEffects:
      return new CEffectEntitySystem();
    case IBattleSubsystem::kDropItems:
      return new CDropItemSystem();
    default:
      return nullptr;
  }
}

}  // namespace

float GetBattleTime() { return g_fBattleTime; }

uint32_t GetBattleTimeMs() {
  const float ms = g_fBattleTime * 1000.0f;
  // Converting a negative float to an unsigned integer is undefined, hence the test. 1.5 seconds
  // give 1500, and a fraction of a millisecond is cut off.
  return ms > 0.0f ? static_cast<uint32_t>(ms) : 0u;
}

int CGameState::TakeSceneManagerId() { return g_nNextSceneManagerId++; }

CGameState::CGameState()
    : m_nSceneManagerId(TakeSceneManagerId()),
      m_uRenderSolution(Engine::HashName("Medium")),
      m_uHUDDrawGroup(Engine::HashName("Low")) {
  const int quality = g_GameOption.m_nRenderQuality;
  // Options 0, 1 and 2 pick "Low", "Medium" and "High"; a value outside the table falls back to
  // "Medium" instead of indexing past its end.
  SetRenderSolution(quality >= 0 && quality <= 2 ? kQualitySolutions[quality] : "Medium");
  Create();
}

// Teardown also happens when nobody called Exit; if somebody did, m_bExited makes this call do
// nothing. The qualified name shows that a derived override is not reached from a destructor.
CGameState::~CGameState() { CGameState::Exit(); }

void CGameState::Create() {
  CGameStateBase::Create();
  Engine::CSceneSystem* scenes = Engine::GetEngine()->GetSceneSystem();
  // Without a scene system the state still exists but has no scene manager: LoadScene then returns
  // 0 and Render3D draws nothing.
  if (scenes == nullptr) return;
  Engine::CBspSceneManager::Install();
  scenes->CreateSceneManager(static_cast<uint32_t>(m_nSceneManagerId), Engine::CSceneSystem::kSceneBsp);
}

Engine::CSceneManager* CGameState::GetSceneManager() const {
  Engine::CSceneSystem* scenes = Engine::GetEngine()->GetSceneSystem();
  return scenes != nullptr ? scenes->GetSceneManager(static_cast<uint32_t>(m_nSceneManagerId)) : nullptr;
}

void CGameState::Activate() { g_fBattleTime = 0.0f; }

IBattleSubsystem* CGameState::GetSubsystem(int slot) const {
  return slot >= 0 && slot < IBattleSubsystem::kSlotCount ? m_Subsystems[slot].get() : nullptr;
}

// The first source to return an object wins: the battle world, then the game's own classes, then
// the HUD. The world can therefore replace a built-in subsystem, and a slot that all three decline
// stays null, which every walk over the slots allows for.
void CGameState::CreateSubsystem(int slot) {
  IBattleWorld* world = World();
  IBattleSubsystem* subsystem = world != nullptr ? world->CreateSubsystem(slot, this) : nullptr;
  // The damage queue, the dead-object list and the world objects are the
  // game's own.
  if (subsystem == nullptr) subsystem = CreateOwnSubsystem(slot);
  // The HUD makes the ones it draws (the hint texts).
  IHudInput* hud = g_GameNeighbours.hud;
  if (subsystem == nullptr && hud != nullptr) subsystem = hud->CreateBattleSubsystem(slot);
  // The slot is filled only after construction, so a subsystem cannot find itself through
  // GetSubsystem in its constructor. A previous occupant would be deleted without Release, so the
  // slot should be emptied by DestroySubsystem beforehand.
  m_Subsystems[slot].reset(subsystem);
}

void CGameState::DestroySubsystem(int slot) {
  // Moved out first, so the slot already reads as null while Release runs and a nested destroy of
  // the same slot does nothing. The object is deleted when this function returns.
  std::unique_ptr<IBattleSubsystem> subsystem = std::move(m_Subsystems[slot]);
  if (subsystem != nullptr) subsystem->Release();
}

void CGameState::EnterBattle() {
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  IBattleWorld* world = World();
  if (battle != nullptr) battle->ResetMilitarySupportBattles();
  // No revive offer of an earlier battle stands in this one.
  ClearReviveNowOffer();
  // Set before the first subsystem is made, so that a later LoadScene knows there are battle
  // objects to destroy.
  m_bInBattle = true;
  for (const SCreateStep& step : kCreateOrder) {
    if (step.slot == kAfterVideoOnCreate && world != nullptr) world->ResetVideoPlayback();
    CreateSubsystem(step.slot);
    IBattleSubsystem* subsystem = m_Subsystems[step.slot].get();
    if (subsystem == nullptr || step.start == kNoInit) continue;
    // A subsystem that cannot start is left out of the battle.
    if (subsystem->Initialise() < 0 && step.start == kCheckedInit) DestroySubsystem(step.slot);
  }
  CLevelDesign* design = GetLevelDesign();
  if (world != nullptr) {
    // Revive and interact points are planted after their subsystems are made and before the local
    // player is created, so the player enters a level that already has them.
    if (design != nullptr) {
      design->PlantTeamRevivePoints();
      design->PlantSingleRevivePoints();
      design->PlantInteractPoints();
    }
    CreateLocalPlayer();
    world->PrepareLocalPlayer();
    // Without a battle hook the rules cannot be training rules, so the meter is prepared.
    if (battle == nullptr || !battle->IsTrainingRules()) world->PrepareRageMeter();
  }
  ActiveGameSystem()->PreloadDropItemActors();
}

void CGameState::Update(float dt) {
  // Advanced before the subsystems run, so GetBattleTime gives each of them the end of this frame,
  // not its start.
  g_fBattleTime += dt;
  IBattleWorld* world = World();
  if (world != nullptr) world->ReadDeviceAttitude();
  for (Slot slot : kUpdateOrder) {
    if (slot == kAfterVideoOnUpdate && world != nullptr) world->UpdateVideoPlayback(dt);
    if (IBattleSubsystem* subsystem = m_Subsystems[slot].get()) subsystem->Update(dt);
  }
  // The game-mode rules step the drops in their playing state; a battle
  // without rules steps them here.
  IBattleNeighbours* battle = g_GameNeighbours.battle;
  IBattleSubsystem* drops = m_Subsystems[IBattleSubsystem::kDropItems].get();
  if (drops != nullptr && (battle == nullptr || battle->GetRulesType() == -1)) drops->Update(dt);
  // The camera moves after the subsystems, so it works from this frame's positions and not the
  // last one's.
  if (world != nullptr && m_bCamera) world->UpdateMainCamera(dt);
  CGameStateBase::Update(dt);
}

// Can be called again without harm: slots already empty are skipped. Clearing m_bInBattle at the
// end lets LoadScene enter a new battle without a second teardown.
void CGameState::DestroyBattleObjects() {
  IBattleWorld* world = World();
  for (Slot slot : kDestroyOrder) {
    if (slot == kAfterVideoOnDestroy && world != nullptr) world->ResetVideoPlayback();
    DestroySubsystem(slot);
  }
  m_bInBattle = false;
}

void CGameState::Exit() {
  if (m_bExited) return;
  // Set before any work, so a call that comes back here during the teardown returns at once.
  m_bExited = true;
  ClearReviveNowOffer();
  CGameSystem* system = ActiveGameSystem();
  if (IHudInput* hud = g_GameNeighbours.hud) hud->EndBattleHud();
  // Saved while the subsystems still exist, since the next step destroys them.
  if (CSaveFileSystem* saves = system->GetSaveFileSystem()) saves->SaveAll();
  DestroyBattleObjects();
  CGameStateBase::Exit();
  system->ReleaseActorCache();
  if (m_bCamera && World() != nullptr) World()->DeleteMainCamera();
  m_bCamera = false;
  Engine::CSceneManager* scene = GetSceneManager();
  if (scene != nullptr) {
    // The scene's contents are released through the live manager first; after DestroySceneManager
    // the pointer must not be used.
    system->ReleaseScene(scene);
    Engine::GetEngine()->GetSceneSystem()->DestroySceneManager(static_cast<uint32_t>(m_nSceneManagerId));
  }
}

// Later calls draw over earlier ones: subsystem overlays, HUD, virtual input, then the screen fade
// above them all. Hiding the HUD stops only its registry, so the virtual input is still drawn.
void CGameState::DrawOverlay(float frameTime, int arg) {
  for (Slot slot : kOverlayOrder) {
    if (IBattleSubsystem* subsystem = m_Subsystems[slot].get()) subsystem->DrawOverlay(frameTime, arg);
  }
  if (IHudInput* hud = g_GameNeighbours.hud) {
    if (IsHUDVisible()) hud->DrawHudRegistry(m_uHUDDrawGroup, arg);
    hud->DrawVirtualInput();
  }
  if (IBattleWorld* world = World()) world->DrawScreenFade(frameTime);
}

void CGameState::Render3D(float frameTime, int arg) {
  if (GetSceneManager() == nullptr) return;
  Engine::CEngine* engine = Engine::GetEngine();
  engine->Update(m_nSceneManagerId, -1, frameTime);
  engine->Render(m_nSceneManagerId, -1, m_uRenderSolution, arg);
}

Engine::CCamera3D* CGameState::GetCamera() {
  IBattleWorld* world = World();
  // m_bCamera alone is not enough, because LoadScene sets it even if the world then has no main
  // camera to give; in that case the scene manager's camera is used.
  Engine::CCamera3D* camera = world != nullptr && m_bCamera ? world->GetMainCamera() : nullptr;
  if (camera != nullptr) return camera;
  Engine::CSceneManager* scene = GetSceneManager();
  return scene != nullptr ? scene->GetCamera() : nullptr;
}

// Returns 1 when the battle is ready and 0 otherwise. A 0 does not restore what was there: the
// previous battle objects and camera may be gone by then, and when the competition rules fail the
// new battle and its HUD already exist.
int CGameState::LoadScene(const char* mapFileName) {
  if (mapFileName == nullptr) return 0;
  if (m_uRenderSolution == Engine::HashName("High")) {
    for (const char* map : kMediumOnlyMaps) {
      // The lower setting is not undone afterwards: later maps in this state also draw with
      // "Medium" until SetRenderSolution is called again.
      if (std::strcmp(map, mapFileName) == 0) SetRenderSolution("Medium");
    }
  }
  if (IPlayerPreview* preview = g_GameNeighbours.preview) preview->Close();
  // A second map in one battle starts from no battle objects.
  if (m_bInBattle) DestroyBattleObjects();
  IBattleWorld* world = World();
  if (m_bCamera && world != nullptr) world->DeleteMainCamera();
  m_bCamera = false;
  CGameSystem* system = ActiveGameSystem();
  Engine::CSceneManager* scene = GetSceneManager();
  if (scene == nullptr) return 0;
  system->ReleaseScene(scene);
  if (!system->LoadScene(scene, mapFileName)) return 0;
  CLevelDesign* design = GetLevelDesign();
  if (design != nullptr) design->BuildWaypointGrid();
  if (world != nullptr) {
    world->CreateMainCamera(design, scene);
    m_bCamera = true;
  }
  if (world == nullptr || world->GetMainCamera() == nullptr) {
    // No game camera yet: the scene manager's own draws the battle.
    const float width = static_cast<float>(system->GetViewportWidth());
    const float height = static_cast<float>(system->GetViewportHeight());
    // A viewport of 1280 by 720 gives about 1.78. If either side is zero the fixed ratio avoids a
    // division by zero.
    const float aspect = width > 0.0f && height > 0.0f ? width / height : 1.5f;
    scene->GetCamera()->SetPerspective(kFallbackFov, aspect, kFallbackNear, kFallbackFar);
  }
  system->PreloadActors();
  EnterBattle();
  SetupHUD();
  if (IRoomServices* room = g_GameNeighbours.room) {
    // Comes after EnterBattle and SetupHUD, so the rules are created with the subsystems and the
    // HUD in place.
    if (room->CreateCompetitionRules() < 0) return 0;
  }
  // The world-effect pools load once the scene is there.
  if (auto* effects = dynamic_cast<CEffectEntitySystem*>(m_Subsystems[IBattleSubsystem::kWorldEffects].get())) {
    // The cast fails if the slot is empty or the battle world supplied a class of its own; the
    // world then fills the pools itself.
    effects->Init();
  } else if (world != nullptr) {
    world->FillEffectPools();
  }
  return 1;
}

void CGameState::SetupHUD() {
  if (IHudInput* hud = g_GameNeighbours.hud) hud->BeginBattleHud();
  const bool rage = ActiveGameSystem()->IsOfflineOrCampaignMode();
  for (const char* name : kHudElements) {
    // The rage display is left out unless the game is in an offline or campaign mode; the other
    // elements are made in every mode.
    if (!rage && std::strcmp(name, "RageUI") == 0) continue;
    CreateUI(name);
  }
}

int CGameState::LoadDesignItem(int32_t itemId) {
  CLevelDesign* design = GetLevelDesign();
  // The actor is requested for its side effect as well as for the answer; here only whether it
  // came back null matters.
  return design != nullptr && design->GetDesignActor(itemId, m_nSceneManagerId) != nullptr ? 1 : 0;
}

// The result tells whether there was a level design, not whether every item loaded: failures of
// single items are ignored.
int CGameState::LoadDesignItems() {
  CLevelDesign* design = GetLevelDesign();
  if (design == nullptr) return 0;
  // By index: the count is read afresh, the records are not held.
  for (int i = 0; i < design->GetWaypointCount(); ++i) LoadDesignItem(design->GetWaypointByIndex(i)->m_nId);
  return 1;
}

// Only the hash is kept, so the string need not outlive the call, and LoadScene compares solutions
// by hash.
void CGameState::SetRenderSolution(const char* name) { m_uRenderSolution = Engine::HashName(name); }

void CGameState::SetHUDDrawGroup(const char* name) { m_uHUDDrawGroup = Engine::HashName(name); }
