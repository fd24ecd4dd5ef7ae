#pragma once
// The shell's view of the game system (IGameSystem) over GameSystem(): the
// director's hooks, touches and pause reach the game through it. "Running"
// here means "not paused". The render-quality switch becomes the game
// system's texture reductions (low quality: scene textures halved once,
// actor textures three times). The questions about the battle answer from
// the game system's battle state; colour grading, level designs and the
// game's reminders come with the battle and are answered "none" until then;
// the post effect reads the game system's screen effects.
#include "ios/IGameSystem.h"

class CGameSystem;

class CGameSystemEntry : public IGameSystem {
 public:
  explicit CGameSystemEntry(CGameSystem* system);

  void Init(uint32_t deviceClass, int one, int window, int left, int top, int right, int bottom, int extra,
            const char* saveFolder) override;
  int LoadResourceFromPackage(const char* path) override;
  void LoadResourceFromPath(const char* path) override;
  // What the last LoadResourceFromPath answered (0 before one).
  int GetLastLoadResult() const { return m_nLastLoadResult; }
  void OnGLReloaded() override;

  bool IsRunning() override;
  void Pause() override;
  void Resume() override;
  void Update(float frameTime, int reserved) override;
  void Render3DExtra(float frameTime, int reserved) override;
  void Render3D(float frameTime, int reserved) override;

  void OnTouchBegan(float x, float y, int touchId) override;
  void OnTouchMoved(float x, float y, int touchId) override;
  void OnTouchEnded(float x, float y, int touchId) override;
  void OnDeviceMotion(float roll, float yaw, float pitch) override;

  void SetScreenRect(int left, int top, int right, int bottom) override;
  bool IsDebugMode() override;
  void SetDetailLevel(int level) override { m_nDetailLevel = level; }
  int GetDetailLevel() const { return m_nDetailLevel; }
  void SetQualitySwitch(int on) override;
  int GetConfiguredLowQuality() override;

  // The game system's screen effects: the flash's state, its colour as
  // 0xRRGGBB and its intensity; the battle map's overlay colour (packed, red
  // low, as a float), overlay factor and bloom luminance.
  int GetPostEffectState() override;
  uint32_t GetPostEffectColor() override;
  float GetPostEffectColorFactor() override;
  bool GetBspSceneColorParams(float* first, float* second, float* third) override;
  float GetRageEffectLevel() override;

  bool IsInBattle() override;
  bool IsInTraining() override;
  bool GetLevelDesign(int*, int*) override { return false; }
  int GetCompetitionRulesState() override;
  void AddBackgroundSeconds(int seconds) override;
  // While no game camera exists, --level looks at the battle from the
  // level design's first waypoint, at eye height, towards its first link
  // (+x without one). False with a game camera, or without a battle camera
  // or a waypoint.
  bool ViewBattleFromFirstWaypoint();
  // The game's reporting service schedules its reminders.
  void ScheduleGameNotifications() override;

 private:
  CGameSystem* m_pSystem;
  int m_nDetailLevel = 0;
  int m_nLastLoadResult = 0;
};
