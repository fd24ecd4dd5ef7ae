#pragma once
// The flat layer between the shell, the director and the game: the device
// class of the screen, the game system's initialisation and the director's
// hooks, the quality preset, the game's background and foreground handling,
// the resource "version" file and a few pass-through calls.
//
// The game is reached through interfaces it installs (InstallGameEntry,
// SetMasterVolumeControl). Until it does, every game call is skipped and the
// hooks do only the shell's part (analytics, the background time-out).
#include <cstdint>

class IGameSystem;
class IGameServices;
class IMasterVolume;

// Not owned; null removes. The sound system's volume may come later than the
// game (the engine creates it).
void InstallGameEntry(IGameSystem* game, IGameServices* services);
void SetMasterVolumeControl(IMasterVolume* volume);
IMasterVolume* GetMasterVolumeControl();
IGameSystem* GetInstalledGameSystem();
IGameServices* GetInstalledGameServices();
// Puts every value of this layer back to its start value (the installed
// objects stay).
void ResetGameEntryGlue();

// Device classes: identifiers of the screen's pixel size.
constexpr uint32_t kDeviceClassUnknown = 0xFFFFFFFFu;
constexpr uint32_t kDeviceClass480x320 = 0x879E57BAu;
constexpr uint32_t kDeviceClass960x640 = 0x40DFAA4Fu;
constexpr uint32_t kDeviceClass1024x768 = 0x05ED7A07u;
constexpr uint32_t kDeviceClass2048x1536 = 0x40778DD6u;
constexpr uint32_t kDeviceClass1136x640 = 0x40DFAA50u;
constexpr uint32_t kDeviceClass800x480 = 0x960208FCu;
constexpr uint32_t kDeviceClass854x480 = 0x9EC2A21Bu;
constexpr uint32_t kDeviceClass1280x800 = 0xC6B26509u;
constexpr uint32_t kDeviceClass960x540 = 0xD5255B3Cu;
constexpr uint32_t kDeviceClass1280x720 = 0xC6B26186u;
constexpr uint32_t kDeviceClass1366x720 = 0xF883788Fu;
constexpr uint32_t kDeviceClass1920x1080 = 0x9CCBD939u;
constexpr uint32_t kDeviceClassFallback = 0x52E135D2u;

// The class of an exact size in either orientation; kDeviceClassUnknown for
// any other size.
uint32_t GetDeviceClassByResolution(int width, int height);
// Always a known class: exact sizes within `margin`, then the large screens,
// then by aspect ratio (below 1.4: the fallback class, else 960 x 640).
uint32_t GetDeviceClassForScreen(int width, int height, int margin);

// Initialises the game system for an inclusive pixel rectangle and installs
// the director's hooks.
void InitGameSystem(int window, int left, int top, int right, int bottom, int margin, int extra,
                    const char* saveFolder);
// Content scale, post-processing resolution, screen rectangle and render
// quality for the device's tier.
void ApplyQualityPreset(const char* tierName, int level, int firstBudget, int secondBudget, const char* deviceModel,
                        int left, int top, int right, int bottom, float screenScale);
void ApplyRenderQuality(bool fromPreset);
int IsLowMemoryDevice();
// What the preset chose.
const char* GetQualityName();
float GetUIContentScale();
int GetDetailSwitch();
// The post-processing target's scale of the window's pixel size (0.5 on the
// high-resolution screens), for when the director builds that target.
float GetPostProcessingScale();

// The director's hooks.
void OnDirectorPause();
void OnDirectorResume();
void OnDirectorFrameTick(float frameTime, int reserved);
void OnDirectorRender3DExtra(float frameTime, int reserved);
void OnDirectorRender3D(float frameTime, int reserved);
// Whether the installed game's 3D pass clears the whole frame itself.
bool OnDirectorRender3DClearsFrame();
void OnGLReloadFinished();

// Background state, as the hooks left it.
int IsInBackground();
float GetBackgroundTimeOut();

void PauseGameSystemIfRunning();
void ResumeGameSystemIfPaused();

int GameSystem_LoadResourceFromPackage(const char* path);
void GameSystem_LoadResourceFromPath(const char* path);
void GameSystem_TouchBegan(float x, float y, int touchId);
void GameSystem_TouchMoved(float x, float y, int touchId);
void GameSystem_TouchEnded(float x, float y, int touchId);
bool GameSystem_IsDebugMode();
void GameSystem_OnDeviceMotion(float roll, float yaw, float pitch);

// The resource "version" file: first the level-data version (an integer),
// then the resource version (a word). Words longer than 259 bytes make the
// file invalid, as does a file over 4 KiB.
void SetVersionFilePath(const char* path);
const char* GetVersionFilePath();
// The first integer; 1 when the file is missing or invalid.
int ReadVersionFileInt();
// The second word; "" when the file is missing or invalid. Valid until the
// next call.
const char* ReadVersionFileString();

// Colour-grading values.
int GetPostEffectState();
uint32_t GetPostEffectColor();
float GetPostEffectColorFactor();
// The current BSP scene's settings, else 0, 0 and 0.08.
float GetSceneColorParam1();
float GetSceneColorParam2();
float GetSceneColorParam3();
