#pragma once
// The game system: CGameSystemBase plus the configuration files ("Game.xml",
// "Formula.xml"), the start of the game once the resources are loaded, the
// game mode, the battle state and the end of a battle. One object for the
// process, reached through GameSystem(); tests may build their own.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "GameSystem/src/config/IGameConfigHost.h"
#include "GameSystem/src/records/CRecordFormulaHost.h"
#include "GameSystem/src/weapons/CGunMeasures.h"
#include "GameSystem/src/system/CGameSystemBase.h"
#include "GameSystem/src/system/CScreenEffects.h"

class CActor;
class CBattleWorld;
class CGamePlayerBattle;
class CGameState;
class CGameStateBase;

class CGameSystem : public CGameSystemBase {
 public:
  // Configuration files of LoadConfig.
  enum { CFG_FILE_GAME = 1, CFG_FILE_FORMULA = 2 };
  // Game modes (EGameMode).
  enum {
    kModeInvalid = -1,
    kModeSinglePlayerOffline = 0,
    kModeCampaign = 101,
    kModeArenaChallenge = 201,
    kModeArenaVS = 202,
    kModeArenaCooperation = 203,
    kModeMultiPlayerVS = 301,
    kModeMultiPlayerCooperation = 302,
  };
  // The name of the battle state.
  static constexpr const char* kBattleStateName = "GameState";

  CGameSystem();
  ~CGameSystem() override;

  // Also installs this system as the configuration readers' host.
  void Init(uint32_t deviceClass, int renderDeviceType, int windowHandle, int left, int top, int right, int bottom,
            int reserved, const char* savePath) override;
  void Exit() override;

  // The base loading, then "Game.xml" and "Formula.xml"; when everything
  // loaded, Start and the sound system's 3D settings: 1. Otherwise 0 with the
  // failure logged, and the game stays paused and not running.
  int LoadResourceFromPath(const char* root) override;
  // 1 when the file of the type read (any other type does nothing: 1).
  int LoadConfig(int type);

  // Starts the player records, loads the local files and saves the option
  // file again, resets the kill-streak supports and the 3D preview.
  void Start() override;
  // Ends the supports and the battle state, forgets the runtime ids.
  void Stop() override;
  void Update(float dt) override;
  void Render3D(float frameTime, int arg) override;

  // A negative mode is stored as -1; prints the mode's class on the console.
  // Level loading: a new battle state first. A level whose content is
  // incomplete (the fighter's actor file missing, or a refusal during its
  // start script) is refused with one error line: 0, and a battle it had
  // begun is left again.
  int LoadLevel(const char* file, int flag) override;
  // The level being loaded cannot be played, for the reason (one clause,
  // written into the load's error line); outside a load the reason is
  // logged at once.
  void RefuseLevel(const std::string& reason);
  // Every monster the wave table names has a row in "Monsters.txt" and its
  // actor file is in the resources; otherwise the level is refused (false).
  bool CheckWaveContent(const char* waveTable);
  // The actor file is in the resource folder or package (nothing logged).
  bool HasActorFile(const char* file) const;
  // A gun that the level being loaded hands out: its first-person models
  // (both teams') are in the resources; otherwise false, and the first such
  // gap of the load is kept. The game still plays the level (the gun shows
  // no model in hand); the program refuses to start it.
  bool CheckGunModels(int32_t gunId);
  // What the last level load found missing that it could do without (empty:
  // nothing).
  const std::string& GetLevelContentGap() const { return m_sLevelContentGap; }
  // Replaces a battle state that exists by a new one, registered; the
  // runtime-id table is built, the room prepares the battle, the supports
  // and the time scale are reset. 1.
  int CreateGameState();
  // Actor templates of this scene manager go first.
  void ReleaseScene(Engine::CSceneManager* sceneManager) override;
  void ReleasePreviewScene(Engine::CSceneManager* sceneManager) override;
  // The actor (may be null: preload only) from the file: a copy of the
  // cached template, made on first use (or, on low-memory devices, the file
  // itself); sceneManager null is the current battle's. 1, or 0 logged.
  int LoadActorFile(CActor* actor, const char* file, Engine::CSceneManager* sceneManager);
  // The battle's actor files: weapons, then support units; drop items.
  void PreloadActors();
  void PreloadDropItemActors();
  void PreloadSupportUnitActors();
  void ReleaseActorCache();
  int GetActorCacheSize() const { return static_cast<int>(m_mapActorCache.size()); }

  void SetGameMode(int mode);
  int GetGameMode() const { return m_eGameMode; }
  bool IsOfflineMode() const;
  bool IsWeakOnlineMode() const;
  bool IsOfflineOrCampaignMode() const;
  bool IsNotOfflineOrCampaignMode() const { return !IsOfflineOrCampaignMode(); }
  bool IsVersusMode() const;
  bool IsNotVersusMode() const { return !IsVersusMode(); }
  bool IsRealTimeOnlineMode() const;

  // Registers the battle state under its name and makes it current; the
  // game system owns it from then on. 0 (the caller keeps it) when a state
  // of that name is registered already.
  int EnterBattleState(CGameStateBase* state);
  CGameStateBase* GetBattleState() const { return m_pGameState; }
  // Ends the battle: supports, pending record values, the battle state, the
  // runtime ids, the room (by mode and reason) and unused resources. 1.
  int ExitBattle(int reason);

  // A battle map's own overlay values are kept for the level fade.
  int LoadScene(Engine::CSceneManager* sceneManager, const char* file) override;

  // The screen effects the post-processing reads (CScreenEffects).
  CScreenEffects& GetScreenEffects() { return m_ScreenEffects; }
  float GetRageEffectLevel() const { return m_ScreenEffects.GetRageEffectLevel(); }
  uint32_t GetFlashColor() const { return m_ScreenEffects.GetFlashColor(); }
  float GetFlashIntensity() const { return m_ScreenEffects.GetFlashIntensity(); }
  uint32_t GetSceneOverlayColor() const { return m_ScreenEffects.GetSceneOverlayColor(); }
  float GetSceneOverlayFactor() const { return m_ScreenEffects.GetSceneOverlayFactor(); }
  float GetSceneBloomLuminance() const { return m_ScreenEffects.GetSceneBloomLuminance(); }
  void StartRageEffectRamp(float target, float seconds) { m_ScreenEffects.StartRageEffectRamp(target, seconds); }
  void StartOverlayFadeToRage(float seconds) { m_ScreenEffects.StartOverlayFadeToRage(seconds); }
  void StartOverlayFadeToLevel(float seconds) { m_ScreenEffects.StartOverlayFadeToLevel(seconds); }
  void StartScreenFlash() { m_ScreenEffects.StartScreenFlash(); }

  // The debug console: one line of text runs one test command (builds with
  // ZORVO_DEBUG_CONSOLE; elsewhere it does nothing).
  void RunCommand(const char* text);
  void PrintConsoleHelp();

  // The game's seconds spent in the background, as the shell counts them.
  void AddBackgroundSeconds(int seconds) { m_nBackgroundSeconds += seconds; }
  int64_t GetBackgroundSeconds() const { return m_nBackgroundSeconds; }

 private:
  // The configuration readers' view of this system.
  class CConfigHost : public IGameConfigHost {
   public:
    explicit CConfigHost(CGameSystem* owner) : m_pOwner(owner) {}
    int GetScreenWidth() const override { return m_pOwner->GetScreenWidth(); }
    int GetScreenHeight() const override { return m_pOwner->GetScreenHeight(); }
    int IsPhoneDevice() const override;
    void SetSocketLogLevel(int level) override;
    void SetGameMode(int mode) override { m_pOwner->SetGameMode(mode); }

   private:
    CGameSystem* m_pOwner;
  };

  void DeleteBattleState();
  void ReleaseActorTemplatesOf(Engine::CSceneManager* sceneManager);
  // Each file of the battle world's list, through the cache.
  void PreloadList(int list);

  CGameStateBase* m_pGameState = nullptr;
  std::map<uint32_t, std::unique_ptr<CActor>> m_mapActorCache;
  int m_eGameMode = kModeInvalid;
  // The level load under way and why its level is refused (empty: it is not).
  bool m_bLoadingLevel = false;
  std::string m_sLevelRefusal;
  std::string m_sLevelContentGap;
  bool m_bPreviewStarted = false;
  int64_t m_nBackgroundSeconds = 0;
  CConfigHost m_ConfigHost{this};
  CRecordFormulaHost m_FormulaHost;
  CGunMeasures m_GunMeasures;
  CScreenEffects m_ScreenEffects{&CurrentBattleMapHeader};
  // The battle's camera, players and revive points, and the fighter's view
  // of this system; installed by Init where nothing else is.
  std::unique_ptr<CBattleWorld> m_pBattleWorld;
  std::unique_ptr<CGamePlayerBattle> m_pPlayerBattle;

  // The current state's battle map header, null without one.
  static Engine::SBspHeader* CurrentBattleMapHeader();
};

// The one game system of the process; never null.
CGameSystem* GameSystem();
// The game system the game runs on: the last one initialised and not yet
// exited (tests build their own), else GameSystem().
CGameSystem* ActiveGameSystem();
// Seconds since start-up (the game clock).
float GetGameTime();
