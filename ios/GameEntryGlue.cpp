/*
 * Connects the director's frame, pause and resume hooks to the installed game system and services,
 * and keeps the device, quality and version answers that other code asks for. InitGameSystem
 * registers the hooks; each looks up the installed objects when called and skips those that are
 * absent. Leaving the application mutes the sound, pauses an ordinary level and, in a multiplayer
 * room, arms a time-out. Frame ticks and the wall clock both run that time-out down, and either
 * the tick or the resume hook ends the match. The state is plain globals without locking.
 */
#include "ios/GameEntryGlue.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VoEngine/src/core/VoStream.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/textures/CCPostProcessing.h"
#include "ios/AnalyticsBridge.h"
#include "ios/IGameServices.h"
#include "ios/IGameSystem.h"
#include "ios/IMasterVolume.h"
#include "platform/app/IClock.h"

namespace {

// The real-time game modes: the game keeps running while they are paused.
constexpr int kRealTimeModeA = 301;
constexpr int kRealTimeModeB = 302;
constexpr int kRulesPlaying = 3;
// One character more in either of the first two words makes the whole version read fail.
constexpr size_t kVersionWordMax = 259;
constexpr size_t kVersionFileMax = 4096;
constexpr size_t kPathMax = 4095;

// Everything ResetGameEntryGlue puts back to its defaults. In backgroundTimeOut and
// savedMasterVolume, -1 means that no countdown runs and no volume is waiting to be restored.
struct SGlueState {
  int inBackground = 0;
  double backgroundStart = 0.0;
  float backgroundTimeOut = -1.0f;
  int timeOutArmed = 0;
  // The whole time-out as armed, to compare with the wall-clock time away.
  double timeOutSeconds = 0.0;
  float savedMasterVolume = -1.0f;
  std::string qualityName = "Medium";
  float uiContentScale = 1.0f;
  int lowMemoryDevice = 0;
  int detailSwitch = 1;
  float postProcessingScale = 1.0f;
  std::string versionFilePath;
  std::string versionText;
};

// Borrowed pointers, never deleted here. They are kept apart from SGlueState so that a reset
// leaves them installed.
struct SInstalled {
  IGameSystem* game = nullptr;
  IGameServices* services = nullptr;
  IMasterVolume* volume = nullptr;
};

SGlueState g_state;
SInstalled g_installed;

// On failure the output keeps its old value, so callers give it one beforehand or set it
// themselves.
bool NowSeconds(double* out) {
  platform::STimeValue now;
  if (!platform::GetClock()->Now(&now)) return false;
  *out = static_cast<double>(now.seconds) + now.microseconds / 1e6;
  return true;
}

// Seconds since the pause hook; 0 when the clock cannot be read or went back.
double SecondsAway() {
  double now = 0.0;
  if (!NowSeconds(&now)) return 0.0;
  double away = now - g_state.backgroundStart;
  return away > 0.0 ? away : 0.0;
}

bool IsRealTimeMode(int mode) { return mode == kRealTimeModeA || mode == kRealTimeModeB; }

// False without a game or when the game reports no level design. The level may be null when only
// the mode matters; the mode pointer is passed on as it is.
bool LevelDesign(int* mode, int* level) {
  int ignoredLevel = 0;
  return g_installed.game && g_installed.game->GetLevelDesign(mode, level ? level : &ignoredLevel);
}

bool IsInTraining() { return g_installed.game && g_installed.game->IsInTraining(); }

// The player stayed away from a real-time match too long: leave it.
void AbandonRealTimeMatch() {
  // Outside a battle the label stays empty; the event is logged and the connection closed all the
  // same.
  std::string label;
  int mode = 0, level = 0;
  if (g_installed.game && g_installed.game->IsInBattle() && LevelDesign(&mode, &level)) {
    label = std::to_string(level);
  }
  LogAnalyticsEventToBoth("state_rtmp_level_BGTimeout", label.c_str());
  if (g_installed.services) {
    g_installed.services->Disconnect(0);
    g_installed.services->ShowSocketDisconnectNotice(2);
  }
}

// The words of the version file, or false when it is missing or invalid.
bool ReadVersionWords(std::vector<std::string>* words) {
  words->clear();
  if (g_state.versionFilePath.empty()) return false;
  // Scrambled like every resource file (an update package's copy too).
  Engine::CStream stream;
  if (!stream.LoadFromFile(g_state.versionFilePath.c_str()) || stream.GetSize() > kVersionFileMax) return false;
  const std::string data(reinterpret_cast<const char*>(stream.GetCurrentPointer()), stream.GetSize());
  std::string word;
  // Runs one step past the last character, so that a word ending with the data is stored like the
  // others.
  for (size_t i = 0; i <= data.size(); ++i) {
    // A zero byte separates words just as white space does.
    const bool space = i == data.size() || std::isspace(static_cast<unsigned char>(data[i])) || data[i] == '\0';
    if (!space) {
      word += data[i];
      if (word.size() > kVersionWordMax) return false;
      continue;
    }
    if (!word.empty()) words->push_back(word);
    word.clear();
    // Two words are all the readers need. Anything after them is not looked at, not even for its
    // length.
    if (words->size() == 2) break;
  }
  return true;
}

// The integer at the start of a word, as "%d" reads it.
bool LeadingInt(const std::string& word, int* out) {
  // A digit is required before strtol runs, since strtol would turn a word without one into 0. So
  // "12abc" gives 12 and "-7" gives -7, while "abc" and "+" are refused.
  size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  if (i >= word.size() || !std::isdigit(static_cast<unsigned char>(word[i]))) return false;
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(word.c_str(), &end, 10);
  // long can be wider than int, so the range is checked as well as errno. A refused value leaves
  // the output alone.
  if (errno != 0 || value < INT_MIN || value > INT_MAX) return false;
  *out = static_cast<int>(value);
  return true;
}

}  // namespace

// Either pointer may be null, which uninstalls it. The objects must outlive their installation,
// since the hooks use them on every call.
void InstallGameEntry(IGameSystem* game, IGameServices* services) {
  g_installed.game = game;
  g_installed.services = services;
}

void SetMasterVolumeControl(IMasterVolume* volume) { g_installed.volume = volume; }

IMasterVolume* GetMasterVolumeControl() { return g_installed.volume; }

IGameSystem* GetInstalledGameSystem() { return g_installed.game; }
IGameServices* GetInstalledGameServices() { return g_installed.services; }

void ResetGameEntryGlue() { g_state = SGlueState(); }

// Exact sizes only, in either orientation: 640 x 960 is found as 960 x 640.
uint32_t GetDeviceClassByResolution(int width, int height) {
  struct SEntry {
    int width, height;
    uint32_t deviceClass;
  };
  static const SEntry kClasses[] = {
      {480, 320, kDeviceClass480x320},     {960, 640, kDeviceClass960x640},     {1024, 768, kDeviceClass1024x768},
      {2048, 1536, kDeviceClass2048x1536}, {1136, 640, kDeviceClass1136x640},   {800, 480, kDeviceClass800x480},
      {854, 480, kDeviceClass854x480},     {1280, 800, kDeviceClass1280x800},   {960, 540, kDeviceClass960x540},
      {1280, 720, kDeviceClass1280x720},   {1366, 720, kDeviceClass1366x720},   {1920, 1080, kDeviceClass1920x1080},
  };
  for (const SEntry& entry : kClasses) {
    if ((width == entry.width && height == entry.height) || (width == entry.height && height == entry.width)) {
      return entry.deviceClass;
    }
  }
  return kDeviceClassUnknown;
}

uint32_t GetDeviceClassForScreen(int width, int height, int margin) {
  // One side at a time is shifted by the margin, never both, and the exact size goes first. With a
  // margin of 20, 800 x 460 misses three times and then matches as 800 x 480.
  const int tries[5][2] = {{width, height},
                           {width + margin, height},
                           {width - margin, height},
                           {width, height + margin},
                           {width, height - margin}};
  for (const auto& size : tries) {
    uint32_t found = GetDeviceClassByResolution(size[0], size[1]);
    if (found != kDeviceClassUnknown) return found;
  }
  bool aspectTest = false;
  // Only sizes that matched no table entry, even with the margin, get here. At width 1024 the
  // heights from 569 to 767 take the fallback at once; other heights are judged by aspect ratio.
  if (width == 1024) {
    if (height >= 569 && height <= 767) return kDeviceClassFallback;
    aspectTest = true;
  }
  if (!aspectTest) {
    // The larger class is tested first, because a screen that big would pass the second test as
    // well. Both limits allow one pixel less than the nominal size.
    if (width >= 2047 && height >= 1535) return kDeviceClass2048x1536;
    if (width >= 1919 && height >= 1079) return kDeviceClass1920x1080;
  }
  // A window with no height has no aspect ratio to speak of.
  if (height <= 0 || width <= 0) return kDeviceClassFallback;
  // With no margin, 1000 x 800 has a ratio of 1.25 and takes the fallback, while 1200 x 800 with
  // 1.5 is treated as 960 x 640.
  return static_cast<float>(width) / static_cast<float>(height) < 1.4f ? kDeviceClassFallback : kDeviceClass960x640;
}

void InitGameSystem(int window, int left, int top, int right, int bottom, int margin, int extra,
                    const char* saveFolder) {
  // The right and bottom edges belong to the screen: left 0 and right 1023 make a width of 1024.
  const int width = right - left + 1;
  const int height = bottom - top + 1;
  const uint32_t deviceClass = GetDeviceClassForScreen(width, height, margin);
  if (g_installed.game) {
    g_installed.game->Init(deviceClass, 1, window, left, top, right, bottom, extra, saveFolder ? saveFolder : "");
  }
  // The hooks are set even without a game, so one installed later still receives ticks and pauses.
  // It does not get the Init call above, however, which is made only here.
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->setReloadFinishedHook(OnGLReloadFinished);
  director->setPauseHook(OnDirectorPause);
  director->setResumeHook(OnDirectorResume);
  director->setFrameTickHook(OnDirectorFrameTick);
  director->setRender3DExtraHook(OnDirectorRender3DExtra);
  director->setRender3DHook(OnDirectorRender3D);
  director->setRender3DClearsFrameHook(OnDirectorRender3DClearsFrame);
}

void ApplyQualityPreset(const char* tierName, int level, int firstBudget, int secondBudget, const char* deviceModel,
                        int left, int top, int right, int bottom, float screenScale) {
  g_state.qualityName = tierName ? tierName : "Medium";
  // Edges are inclusive again and scaled to pixels. A rectangle from 0 to 567 by 0 to 319 at scale
  // 2 gives 1136 x 640, hence content scale 2 and post-processing at 0.5. A 960 x 640 rectangle at
  // scale 1 also gets 0.5 but keeps content scale 1.
  const int pixelWidth = static_cast<int>(static_cast<float>(right - left + 1) * screenScale);
  const int pixelHeight = static_cast<int>(static_cast<float>(bottom - top + 1) * screenScale);
  const bool highResolution = (pixelWidth == 2048 && pixelHeight == 1536) || (pixelWidth == 960 && pixelHeight == 640) ||
                              (pixelWidth == 1136 && pixelHeight == 640) || (pixelWidth == 568 && pixelHeight == 320);
  // Two pixels per point need a surface with that many: a window whose
  // surface has one pixel per point keeps content scale 1, or everything
  // would be drawn twice the size of the surface.
  const bool doublePixels = highResolution && screenScale >= 2.0f;
  g_state.uiContentScale = doublePixels ? 2.0f : 1.0f;
  g_state.postProcessingScale = highResolution ? 0.5f : 1.0f;
  cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
  director->setContentScaleFactor(g_state.uiContentScale);
  director->createPostProcessing(g_state.postProcessingScale);
  if (cocos2d::CCPostProcessing* post = director->getPostProcessing()) post->setEnabledForDevice(deviceModel, 0);
  if (g_installed.game) g_installed.game->SetScreenRect(left, top, right, bottom);
  // Must be set before ApplyRenderQuality(true), which reads it. A second budget of 259 counts as
  // low memory, 260 does not.
  g_state.lowMemoryDevice = secondBudget < 260 ? 1 : 0;
  ApplyRenderQuality(true);
  // Only ever switched off here. A later preset with higher values does not switch it on again;
  // ResetGameEntryGlue does.
  if (level < 2 || firstBudget < 500) g_state.detailSwitch = 0;
}

// A preset decides by the memory flag, any other call by the player-independent setting the game
// reports as configured. Both outcomes set the detail level and the quality switch together.
void ApplyRenderQuality(bool fromPreset) {
  if (g_installed.game == nullptr) return;
  const bool high = fromPreset ? g_state.lowMemoryDevice == 0 : g_installed.game->GetConfiguredLowQuality() == 0;
  g_installed.game->SetDetailLevel(high ? 3 : 0);
  g_installed.game->SetQualitySwitch(high ? 1 : 0);
}

int IsLowMemoryDevice() { return g_state.lowMemoryDevice; }
// The pointer goes stale when the next preset or a reset changes the name.
const char* GetQualityName() { return g_state.qualityName.c_str(); }
float GetUIContentScale() { return g_state.uiContentScale; }
int GetDetailSwitch() { return g_state.detailSwitch; }
float GetPostProcessingScale() { return g_state.postProcessingScale; }

// The counterpart of OnDirectorResume: it records the start time, the time-out and the volume that
// the resume hook reads back.
void OnDirectorPause() {
  g_state.inBackground = 1;
  if (!NowSeconds(&g_state.backgroundStart)) g_state.backgroundStart = 0.0;
  const bool inBattle = g_installed.game && g_installed.game->IsInBattle();
  LogAnalyticsEventToBoth("state_goto_background", inBattle ? "InBattle" : "Lobby");
  if (IsInTraining()) LogAnalyticsEventToBoth("state_training_goto_background", nullptr);

  // The limit is stored twice: backgroundTimeOut is counted down by the frame ticks, while
  // timeOutSeconds stays whole for comparison with the clock. Outside a room both the countdown
  // and its flag are cleared, so nothing is left from an earlier pause.
  if (g_installed.services && g_installed.services->IsInRoom()) {
    const int seconds = g_installed.services->GetMultiPlayerTimeOut();
    g_state.backgroundTimeOut = static_cast<float>(seconds);
    g_state.timeOutSeconds = seconds;
    g_state.timeOutArmed = 1;
  } else {
    g_state.timeOutArmed = 0;
    g_state.backgroundTimeOut = -1.0f;
  }

  if (g_installed.game) g_installed.game->ScheduleGameNotifications();

  int mode = 0;
  // An ordinary level is halted while the player is away. A real-time mode runs on, and without a
  // level the game system is set running if it was paused.
  if (LevelDesign(&mode, nullptr)) {
    if (!IsRealTimeMode(mode)) PauseGameSystemIfRunning();
  } else {
    ResumeGameSystemIfPaused();
  }

  if (g_installed.volume) {
    g_state.savedMasterVolume = g_installed.volume->GetMasterVolume();
    g_installed.volume->SetMasterVolume(0.0f);
  }
}

void OnDirectorResume() {
  // Cleared first; from here on the frame tick no longer applies its wall-clock test.
  g_state.inBackground = 0;
  const double away = SecondsAway();
  // Clamped because converting a double beyond the range of int is undefined. A fraction is cut
  // off: 12.9 seconds count as 12.
  const int awaySeconds = away < static_cast<double>(INT_MAX) ? static_cast<int>(away) : INT_MAX;

  if (g_installed.services) {
    g_installed.services->SaveChangedPlayerRecords();
    g_installed.services->UpdateRoleTimers(static_cast<float>(away));
  }

  const std::string label = std::to_string(awaySeconds);
  LogAnalyticsEventToBoth("state_goto_foreground", label.c_str());
  if (IsInTraining()) LogAnalyticsEventToBoth("state_training_back_foreground", label.c_str());

  if (g_installed.game) g_installed.game->AddBackgroundSeconds(awaySeconds);

  // Done before the time-out check, whose early return would otherwise leave the game muted. A
  // saved volume of 0 needs no restoring.
  if (g_installed.volume && g_state.savedMasterVolume > 0.0f) {
    g_installed.volume->SetMasterVolume(g_state.savedMasterVolume);
    g_state.savedMasterVolume = -1.0f;
  }

  if (g_state.timeOutArmed) {
    // The frame tick may not have run while away (no display-link ticks), so
    // the wall-clock time away decides as well.
    if (g_state.backgroundTimeOut > 0.001f && away < g_state.timeOutSeconds) {
      g_state.backgroundTimeOut = -1.0f;
      g_state.timeOutArmed = 0;
    } else {
      if (g_state.backgroundTimeOut > 0.001f) {
        g_state.backgroundTimeOut = -1.0f;
        AbandonRealTimeMatch();
      }
      return;
    }
  }

  int mode = 0;
  if (LevelDesign(&mode, nullptr)) {
    // A real-time match was not paused on leaving, so it gets no pause scene either.
    if (IsRealTimeMode(mode)) return;
    const bool loadingShown = g_installed.services && g_installed.services->IsLoadingSceneShowing();
    PauseGameSystemIfRunning();
    // The game pointer needs no test, because LevelDesign returns true only with a game installed.
    // The pause scene opens only while the rules are in the playing state and no loading scene was
    // showing.
    if (!loadingShown && g_installed.game->GetCompetitionRulesState() == kRulesPlaying && g_installed.services) {
      g_installed.services->OpenBattlePauseScene(mode);
      g_installed.services->RefreshPlayerBar();
    }
  } else {
    ResumeGameSystemIfPaused();
  }
}

// Network responses and matchmaking are handled before the game's update, so that update already
// sees their effects. The time-out comes last and is independent of both.
void OnDirectorFrameTick(float frameTime, int reserved) {
  if (g_installed.services) {
    g_installed.services->DispatchAllHttpResponses();
    g_installed.services->UpdateMatchmakingAgent(frameTime);
  }
  if (g_installed.game) g_installed.game->Update(frameTime, reserved);

  // Values up to 0.001 count as run out, which avoids comparing a float with exactly zero; -1
  // means no countdown.
  if (g_state.backgroundTimeOut > 0.001f) {
    g_state.backgroundTimeOut -= frameTime;
    // Ticks in the background come with the last frame time, not the time
    // that passed: the wall clock decides too.
    const bool overdue = g_state.inBackground && g_state.timeOutArmed && SecondsAway() >= g_state.timeOutSeconds;
    if (g_state.backgroundTimeOut < 0.001f || overdue) {
      // Switched off before the match is left, so neither the next tick nor the resume hook does
      // it again.
      g_state.backgroundTimeOut = -1.0f;
      if (g_state.timeOutArmed) AbandonRealTimeMatch();
    }
  }
}

void OnDirectorRender3DExtra(float frameTime, int reserved) {
  if (g_installed.game) g_installed.game->Render3DExtra(frameTime, reserved);
}

void OnDirectorRender3D(float frameTime, int reserved) {
  if (g_installed.game) g_installed.game->Render3D(frameTime, reserved);
}

// Without a game the answer is false, meaning that no 3D pass clears the frame.
bool OnDirectorRender3DClearsFrame() { return g_installed.game && g_installed.game->Render3DClearsFrame(); }

void OnGLReloadFinished() {
  if (g_installed.game) g_installed.game->OnGLReloaded();
}

int IsInBackground() { return g_state.inBackground; }
float GetBackgroundTimeOut() { return g_state.backgroundTimeOut; }

// The IsRunning test makes repeated calls harmless: a system that is already paused gets no second
// Pause. ResumeGameSystemIfPaused mirrors this.
void PauseGameSystemIfRunning() {
  if (g_installed.game && g_installed.game->IsRunning()) g_installed.game->Pause();
}

void ResumeGameSystemIfPaused() {
  if (g_installed.game && !g_installed.game->IsRunning()) g_installed.game->Resume();
}

int GameSystem_LoadResourceFromPackage(const char* path) {
  // The result is 0 as well when no game is installed or the path is null.
  return g_installed.game && path ? g_installed.game->LoadResourceFromPackage(path) : 0;
}

void GameSystem_LoadResourceFromPath(const char* path) {
  if (g_installed.game && path) g_installed.game->LoadResourceFromPath(path);
}

void GameSystem_TouchBegan(float x, float y, int touchId) {
  if (g_installed.game) g_installed.game->OnTouchBegan(x, y, touchId);
}

void GameSystem_TouchMoved(float x, float y, int touchId) {
  if (g_installed.game) g_installed.game->OnTouchMoved(x, y, touchId);
}

void GameSystem_TouchEnded(float x, float y, int touchId) {
  if (g_installed.game) g_installed.game->OnTouchEnded(x, y, touchId);
}

bool GameSystem_IsDebugMode() { return g_installed.game && g_installed.game->IsDebugMode(); }

void GameSystem_OnDeviceMotion(float roll, float yaw, float pitch) {
  if (g_installed.game) g_installed.game->OnDeviceMotion(roll, yaw, pitch);
}

void SetVersionFilePath(const char* path) {
  // A null or overlong path clears the stored one instead of keeping the old, so the version
  // readers then return their defaults.
  if (path == nullptr || std::char_traits<char>::length(path) > kPathMax) {
    g_state.versionFilePath.clear();
    return;
  }
  g_state.versionFilePath = path;
}

const char* GetVersionFilePath() { return g_state.versionFilePath.c_str(); }

// For a file holding "105 2.1.0" this returns 105 and ReadVersionFileString returns "2.1.0". A
// missing file, an overlong word or a first word without a leading number gives 1. The file is
// read again on each call.
int ReadVersionFileInt() {
  std::vector<std::string> words;
  int value = 1;
  if (!ReadVersionWords(&words) || words.empty() || !LeadingInt(words[0], &value)) return 1;
  return value;
}

const char* ReadVersionFileString() {
  std::vector<std::string> words;
  // The result lives in the shared state, so the next call or a reset overwrites it; a caller that
  // keeps the text must copy it. Fewer than two words give an empty string.
  g_state.versionText.clear();
  if (ReadVersionWords(&words) && words.size() >= 2) g_state.versionText = words[1];
  return g_state.versionText.c_str();
}

// Without a game the three post-effect getters return zero.
int GetPostEffectState() { return g_installed.game ? g_installed.game->GetPostEffectState() : 0; }
uint32_t GetPostEffectColor() { return g_installed.game ? g_installed.game->GetPostEffectColor() : 0; }
float GetPostEffectColorFactor() { return g_installed.game ? g_installed.game->GetPostEffectColorFactor() : 0.0f; }

namespace {
// Index 0, 1, 2 for the three parameters.
float SceneColorParam(int which) {
  // The values used until the game supplies its own. They are read into a separate array, so a
  // call that returns false cannot leave the defaults partly overwritten. The index must be 0, 1
  // or 2, as it is not checked.
  float params[3] = {0.0f, 0.0f, 0.08f};
  float read[3];
  if (g_installed.game && g_installed.game->GetBspSceneColorParams(&read[0], &read[1], &read[2])) {
    params[0] = read[0];
    params[1] = read[1];
    params[2] = read[2];
  }
  return params[which];
}
}  // namespace

// Each of the three getters asks the game for the whole set again and picks one value, so nothing
// is cached between them.
float GetSceneColorParam1() { return SceneColorParam(0); }
float GetSceneColorParam2() { return SceneColorParam(1); }
float GetSceneColorParam3() { return SceneColorParam(2); }
