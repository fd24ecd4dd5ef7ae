#pragma once
// The game system as the shell's glue sees it: initialisation, the calls the
// director's hooks make every frame and at pause, resume and GL reload, the
// forwarded input, the render-quality settings and the few values the glue
// reads. The game installs its object with InstallGameEntry (GameEntryGlue.h).
#include <cstdint>

class IGameSystem {
 public:
  virtual ~IGameSystem() = default;

  // Screen parameters and save folder; starts the engine and the managers.
  virtual void Init(uint32_t deviceClass, int one, int window, int left, int top, int right, int bottom, int extra,
                    const char* saveFolder) = 0;
  virtual int LoadResourceFromPackage(const char* path) = 0;
  virtual void LoadResourceFromPath(const char* path) = 0;
  virtual void OnGLReloaded() = 0;

  // True while not paused.
  virtual bool IsRunning() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Update(float frameTime, int reserved) = 0;
  virtual void Render3DExtra(float frameTime, int reserved) = 0;
  virtual void Render3D(float frameTime, int reserved) = 0;
  // True when Render3D clears the whole frame, colour and depth, before it
  // draws; the frame then adds no clear of its own.
  virtual bool Render3DClearsFrame() { return false; }

  virtual void OnTouchBegan(float x, float y, int touchId) = 0;
  virtual void OnTouchMoved(float x, float y, int touchId) = 0;
  virtual void OnTouchEnded(float x, float y, int touchId) = 0;
  virtual void OnDeviceMotion(float roll, float yaw, float pitch) = 0;

  virtual void SetScreenRect(int left, int top, int right, int bottom) = 0;
  virtual bool IsDebugMode() = 0;
  virtual void SetDetailLevel(int level) = 0;
  virtual void SetQualitySwitch(int on) = 0;
  // The configured low-quality value; 0 allows high quality.
  virtual int GetConfiguredLowQuality() = 0;

  // Colour-grading values of the post effect: the screen flash's state
  // (0 idle, 1 rising, 2 holding, 3 falling), colour and intensity.
  virtual int GetPostEffectState() = 0;
  virtual uint32_t GetPostEffectColor() = 0;  // 0xRRGGBB
  virtual float GetPostEffectColorFactor() = 0;
  // The 29th, 30th and 32nd settings of the current battle scene; false when
  // the current scene is not a BSP scene.
  virtual bool GetBspSceneColorParams(float* first, float* second, float* third) = 0;
  // The rage effect level, 0 to 1.
  virtual float GetRageEffectLevel() { return 0.0f; }

  // Battle state.
  virtual bool IsInBattle() = 0;
  virtual bool IsInTraining() = 0;
  // The loaded level design's game mode and level number; false when none
  // is loaded.
  virtual bool GetLevelDesign(int* gameMode, int* levelNumber) = 0;
  // The current battle rules' match state (3 is playing).
  virtual int GetCompetitionRulesState() = 0;

  // Adds to the game's total of seconds spent in the background.
  virtual void AddBackgroundSeconds(int seconds) = 0;
  // Schedules the game's reminders as local notifications.
  virtual void ScheduleGameNotifications() = 0;
};
