#pragma once
// The engine-facing half of the game system: it starts VoEngine and the
// shared managers, keeps the game clock, the pause state and the time scale,
// runs the per-frame update in a fixed order, turns touches into screen
// coordinates, loads the resource folder with its device, HUD, table and
// language files, and holds the per-device settings. CGameSystem adds the
// configuration files, the game mode and the battle.
//
// The managers it owns: the state manager, the table manager, the HUD
// configuration, the player-record store and the save files. What it drives
// of the rest of the game (input, HUD, player records, room, battle,
// preview) lives behind the interfaces in g_GameNeighbours, each used only
// when installed; its own store is installed there unless another is.
//
// Console lines go to the installed debug console, error lines through
// GameLog and loader lines to the engine log. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "GameSystem/src/config/CDeviceSettings.h"
#include "GameSystem/src/saves/ISaveFileHost.h"
#include "VoEngine/src/render/VoRenderFlowHooks.h"
#include "VoEngine/src/resource/VoResourceSystemHooks.h"
#include "VoEngine/src/resource/VoTypedResourcePtr.h"
#include "VoEngine/src/scene/VoSceneSystemHooks.h"
#include "VoEngine/src/sound/VoSoundSystemHooks.h"
#include "VoEngine/src/ui/VoUISystemHooks.h"

namespace Engine {
class CStream;
}
class CActorBase;
class CGameDesign;
class CGameStateManager;
class CLevelDesign;
namespace Engine {
class CSceneManager;
}
class CSaveFileSystem;
class IHudInput;
class CTableDefaultKeyMap;
class CTableMng;
class CUICfgSystem;
class CRecordKillProgress;
class CWebSaveSystem;
struct SDevParams;
typedef struct zzip_dir ZZIP_DIR;

class CGameSystemBase {
 public:
  static constexpr int kPathSize = 260;
  static constexpr int kLanguageCount = 5;
  static constexpr int kDebugTextSize = 256;

  // Where the engine's systems come from. A null member keeps the default:
  // the GL ES device of the render kind, OpenAL sound, the scene, the
  // resource and the UI systems.
  struct SEngineHooks {
    Engine::IEngineRenderHooks* render = nullptr;
    Engine::IEngineSoundHooks* sound = nullptr;
    Engine::IEngineSceneHooks* scene = nullptr;
    Engine::IEngineResourceHooks* resource = nullptr;
    Engine::IEngineUIHooks* ui = nullptr;
  };

  CGameSystemBase();
  // Runs Exit.
  virtual ~CGameSystemBase();
  CGameSystemBase(const CGameSystemBase&) = delete;
  CGameSystemBase& operator=(const CGameSystemBase&) = delete;

  // Before Init.
  void SetEngineHooks(const SEngineHooks& hooks) { m_EngineHooks = hooks; }

  // Stores the device class and the inclusive pixel rectangle, starts the
  // engine (windowHandle 0 leaves it off) with the render device of the kind,
  // copies the save folder and creates the managers. Paused and not running
  // afterwards. A second Init exits first.
  virtual void Init(uint32_t deviceClass, int renderDeviceType, int windowHandle, int left, int top, int right,
                    int bottom, int reserved, const char* savePath);
  // Deletes the managers, forgets the sounds and stops the engine.
  virtual void Exit();

  // The engine registers every entry of the package with its managers.
  virtual int LoadResourceZip(const char* path);
  // The folders, the resource files, "RenderFlow.xml", "DeviceSetting.xml",
  // "UIParamsCfg.xml", the data and language tables and the render-flow
  // callbacks, each step run even after one failed: 1 when all succeeded.
  virtual int LoadResourceFromPath(const char* root);
  virtual int LoadResourceFromConfig(const char* root);
  // After the director rebuilt the GL context.
  virtual void Reload();

  virtual int IsNotPaused() const { return m_bPaused == 0; }
  // Releases the touch keys and stops the actors' sounds.
  virtual void Pause();
  // Also cancels a delayed pause.
  virtual void Resume();
  // The pause comes once this much game time (scaled) has passed.
  virtual void SetPauseDelay(float seconds) { m_fPauseDelay = seconds; }

  // The frame update with the director's frame time (seconds).
  virtual void Update(float dt);
  virtual void Render(float frameTime, int arg);
  virtual void DrawOverlay(float frameTime, int arg);
  virtual void Render3D(float frameTime, int arg);

  // Touches reach the virtual input while the game runs, or while the HUD
  // layout is being edited, turned into screen coordinates.
  virtual void TouchBegan(float x, float y, int touchId);
  virtual void TouchMoved(float x, float y, int touchId);
  virtual void TouchEnded(float x, float y, int touchId);
  virtual void TouchCancelled();
  virtual void ResetInput();

  virtual void Start();
  virtual void Stop();
  // Started (resources loaded), whether paused or not.
  virtual int IsRunning() const { return m_bRunning; }

  virtual uint32_t GetDeviceClass() const { return m_nDeviceClass; }
  // The option record's language, null for an index outside 0 to 4.
  virtual const char* GetLanguageCode() const;
  virtual const char* GetLanguageCodeByIndex(int index) const;

  virtual void SetViewport(int left, int top, int right, int bottom);
  virtual void GetViewport(int* left, int* top, int* right, int* bottom) const;
  virtual int GetViewportWidth() const { return m_rcViewport[2] + 1 - m_rcViewport[0]; }
  virtual int GetViewportHeight() const { return m_rcViewport[3] + 1 - m_rcViewport[1]; }
  // In the current orientation.
  virtual int GetScreenWidth() const;
  virtual int GetScreenHeight() const;
  virtual void SetOrientation(int orientation) { m_nOrientation = orientation; }
  virtual int GetOrientation() const { return m_nOrientation; }
  virtual void SetDebugMode(int on) { m_bShowDebugInfo = on; }
  virtual int GetDebugMode() const { return m_bShowDebugInfo; }
  // The aim assist's hover scan runs only while this debug switch is on.
  void SetDebugAssist(int on) { m_bDebugAssist = on; }
  int GetDebugAssist() const { return m_bDebugAssist; }
  virtual CGameStateManager* GetStateManager() const { return m_pStateManager; }
  virtual CTableMng* GetTableMng() const { return m_pTableMng; }

  virtual int LoadUICfgFormFile(const char* file);
  virtual int LoadUICfgFormZip(const char* entry);
  virtual int LoadUICfgFromStream(Engine::CStream* stream);
  virtual int LoadDevCfgFormFile(const char* file);
  virtual int LoadDevCfgFormZip(const char* entry);
  virtual int LoadDevCfgFromStream(Engine::CStream* stream);
  virtual int OpenResourcePackage(const char* path);
  virtual void CloseResourcePackage();

  // Level loading. File names come from data: a name with a folder part
  // ("/", "\\", "..") or too long for a path is refused with a log line.
  // The current state (registered as "GameState") loads the design unless
  // it has content and flag is 0, then runs its start script: 1, or 0.
  virtual int LoadLevel(const char* file, int flag);
  // LoadLevel of the level table's design file; 0 for an id without one.
  virtual int LoadLevelById(int levelId, int flag);
  // With flag 0 a level design first takes its level record from the table;
  // then the file from the package or the design folder. 1, or 0 logged.
  virtual int LoadDesign(CGameDesign* design, const char* file, int flag);
  virtual void ReleaseDesign(CGameDesign* design);
  // A fresh physics world, the map from the package or the scene folder,
  // and the map's geometry cooked into the physics scene: 1, or 0.
  virtual int LoadScene(Engine::CSceneManager* sceneManager, const char* file);
  // Every node and entity of the scene, unused resources, and the physics
  // world go.
  virtual void ReleaseScene(Engine::CSceneManager* sceneManager);
  // A map for a scene nothing queries (the menu's 3D preview): loaded like
  // LoadScene but without a physics world, and released without touching
  // one, so a battle's world is left as it is.
  virtual int LoadPreviewScene(Engine::CSceneManager* sceneManager, const char* file);
  virtual void ReleasePreviewScene(Engine::CSceneManager* sceneManager);
  // Design items make no actors: null.
  virtual CActorBase* CreateDesignActor(int32_t waypointId, CLevelDesign* design, int value);
  virtual void ReleaseDesignActor(CActorBase* actor);

  // Touch point to screen point and back, by the orientation.
  virtual void TouchToScreen(float* x, float* y) const;
  virtual void ScreenToTouch(float* x, float* y) const;

  // Seconds since start-up, whatever the pause or the time scale.
  double GetGameTime() const { return m_fGameTime; }
  float GetTimeScale() const { return m_fTimeScale; }
  float GetInvTimeScale() const { return m_fInvTimeScale; }
  int IsTimeScaleEasing() const { return m_bTimeScaleEasing; }
  // Eases the time scale to target, one equal step per update over
  // seconds x 30 updates.
  void StartTimeScaleEasing(float target, float seconds);
  int IsPaused() const { return m_bPaused; }
  float GetPauseDelay() const { return m_fPauseDelay; }
  // The battle report of a won offline battle leaves the option record's
  // rating-prompt counter alone while this is set (clear at start).
  bool IsReportCounterResetSkipped() const { return m_bSkipReportCounterReset; }
  void SetReportCounterResetSkipped(bool skip) { m_bSkipReportCounterReset = skip; }
  // Monsters and fighters draw their overhead markers while this is on (on
  // at start).
  bool AreOverheadMarkersOn() const { return m_bOverheadMarkers; }
  void SetOverheadMarkersOn(bool on) { m_bOverheadMarkers = on; }
  // The level-load hook fires once this delay has run out (-1: none).
  void SetLevelLoadDelay(float seconds) { m_fLevelLoadDelay = seconds; }
  float GetLevelLoadDelay() const { return m_fLevelLoadDelay; }

  int HasSavePath() const { return m_szAppSavePath[0] != '\0'; }
  const char* GetSavePath() const { return m_szAppSavePath; }
  void SetSceneTextureReduce(int n) { m_nSceneTextureReduce = n; }
  void SetActorTextureReduce(int n) { m_nActorTextureReduce = n; }
  int GetSceneTextureReduce() const { return m_nSceneTextureReduce; }
  int GetActorTextureReduce() const { return m_nActorTextureReduce; }
  // The small font of the language code, else of "en_US", else null.
  const char* GetSmallFontName(const char* languageCode) const;
  // Keeps the sound alive for the rest of the run.
  void RegisterSound(const Engine::CSoundPtr& sound);
  int GetRegisteredSoundCount() const { return static_cast<int>(m_mapSounds.size()); }

  // The current device's settings, or null.
  const SDevParams* GetDevParams() const { return m_DeviceSettings.Find(m_nDeviceClass); }
  const CDeviceSettings& GetDeviceSettings() const { return m_DeviceSettings; }
  CUICfgSystem* GetUICfgSystem() const { return m_pUICfgSystem; }
  CWebSaveSystem* GetWebSaveSystem() const { return m_pWebSaveSystem; }
  CSaveFileSystem* GetSaveFileSystem() const { return m_pSaveFileSystem; }
  ZZIP_DIR* GetResourcePackage() const { return m_pResourcePackage; }
  // The folder strings: the resource root followed by "/".
  const char* GetConfigPath() const { return m_szConfigPath; }
  const char* GetTablePath() const { return m_szTablePath; }
  const char* GetLanguagePath() const { return m_szLanguagePath; }
  // The folder of the HUD layout files.
  const char* GetUIPath() const { return m_szUIPath; }

  // The "stage2" stages of the quality solutions widen the field of view to
  // the local player's horizontal one while they draw.
  void InstallStage2ViewCallbacks();

 protected:
  void SetRunning(int running) { m_bRunning = running; }
  // The step the state update gets: the frame time within the configured
  // frame interval limits.
  static float ClampStep(float dt);
  // Reads the whole file into the stream; false when it cannot.
  static bool LoadFileStream(Engine::CStream* stream, const char* path);
  // The folder and the file, or false (logged, with the operation's name)
  // for an unsafe name or a path too long.
  static bool MakeResourcePath(const char* folder, const char* file, const char* operation, std::string* path);
  const char* GetActorPath() const { return m_szActorPath; }

 private:
  class CSaveHost : public ISaveFileHost {
   public:
    explicit CSaveHost(const CGameSystemBase* owner) : m_pOwner(owner) {}
    const char* GetSavePath() const override { return m_pOwner->m_szAppSavePath; }
    int GetScreenWidth() const override { return m_pOwner->GetScreenWidth(); }
    int GetScreenHeight() const override { return m_pOwner->GetScreenHeight(); }
    int GetInstalledLevelDataVersion() const override;

   private:
    const CGameSystemBase* m_pOwner;
  };

  void SetFolders(const char* root);
  // To the virtual input while the game runs or the HUD layout is edited.
  void ForwardTouch(void (IHudInput::*handler)(float, float, int), float x, float y, int touchId);
  void UpdateRoomClient(float step);
  void UpdatePlayerRecords(float step);
  void UpdateLevelLoadDelay(float step);
  void UpdateTimeScaleEasing();
  void UpdatePauseDelay(float step);
  void ApplySoundVolumes();
  void ComposeDebugText();
  // The file stream reader behind the two Form File and Form Zip loaders.
  int LoadConfigStream(int (CGameSystemBase::*parse)(Engine::CStream*), const char* name, bool fromZip,
                       const char* operation);

  uint32_t m_nDeviceClass = 0;
  int m_bShowDebugInfo = 0;
  int m_bDebugAssist = 0;
  int m_bPaused = 1;
  uint32_t m_dwUpdateBeginTime = 0;
  uint32_t m_dwUpdateEndTime = 0;
  uint32_t m_dwRenderBeginTime = 0;
  uint32_t m_dwRenderEndTime = 0;
  int m_rcViewport[4] = {0, 0, 0, 0};
  int m_nOrientation = 0;
  CGameStateManager* m_pStateManager = nullptr;
  CTableMng* m_pTableMng = nullptr;
  CTableDefaultKeyMap* m_pDefaultKeyMap = nullptr;
  CUICfgSystem* m_pUICfgSystem = nullptr;
  CWebSaveSystem* m_pWebSaveSystem = nullptr;
  CRecordKillProgress* m_pKillProgress = nullptr;
  CSaveFileSystem* m_pSaveFileSystem = nullptr;
  ZZIP_DIR* m_pResourcePackage = nullptr;
  char m_szActorPath[kPathSize] = {};
  char m_szScenePath[kPathSize] = {};
  char m_szDesignPath[kPathSize] = {};
  char m_szUIPath[kPathSize] = {};
  char m_szTablePath[kPathSize] = {};
  char m_szLanguagePath[kPathSize] = {};
  char m_szConfigPath[kPathSize] = {};
  std::map<std::string, Engine::CSoundPtr> m_mapSounds;
  int m_bRunning = 0;
  char m_szAppSavePath[kPathSize] = {};
  int m_bTimeScaleEasing = 0;
  float m_fTimeScale = 1.0f;
  float m_fInvTimeScale = 1.0f;
  float m_fTargetTimeScale = 1.0f;
  float m_fTimeScaleStep = 0.0f;
  CDeviceSettings m_DeviceSettings;
  std::map<uint32_t, std::string> m_mapSmallFont;
  float m_fPauseDelay = -1.0f;
  bool m_bSkipReportCounterReset = false;
  bool m_bOverheadMarkers = true;
  int m_bHUDCustomise = 0;
  int m_nSceneTextureReduce = 0;
  int m_nActorTextureReduce = 0;

  double m_fGameTime = 0.0;
  float m_fRecordTimer = 0.0f;
  float m_fLevelLoadDelay = -1.0f;
  bool m_bRoomWasConnected = false;
  int32_t m_nReceivedBytes = 0;
  int32_t m_nSentBytes = 0;
  char m_szDebugText[kDebugTextSize] = {};
  bool m_bEngineStarted = false;
  SEngineHooks m_EngineHooks;
  Engine::CRenderFlowHooks m_DefaultRenderHooks;
  Engine::CSoundSystemHooks m_DefaultSoundHooks;
  Engine::CSceneSystemHooks m_DefaultSceneHooks;
  Engine::CResourceSystemHooks m_DefaultResourceHooks;
  Engine::CUISystemHooks m_DefaultUIHooks;
  CSaveHost m_SaveHost{this};
};

// The session id the room server knows this device by; setting it prints it
// on the console and hands it to the room.
uint32_t GetLocalPSID();
void SetLocalPSID(uint32_t psid);
