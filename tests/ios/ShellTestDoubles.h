/*
 * Lets a test drive shell code through the shell's own interfaces, with no running battle, server
 * or sound behind them. A test sets a fake's public answer fields, runs the code and then reads
 * the counters and lists the calls left behind. Methods with empty bodies or constant answers
 * leave no trace. Besides the fakes, ScopedSaveFolder redirects the process-wide save folder, and
 * ReadAnalyticsEvents parses a log into events that CountEvents can tally.
 */
#pragma once
// Stand-ins for the game behind the shell's interfaces, a temporary save
// folder and a reader for the analytics log, shared by the shell's tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "cocos2d/platform/CCFileUtils.h"
#include "ios/IGameServices.h"
#include "ios/IGameSystem.h"
#include "ios/IMasterVolume.h"
#include "tests/support/TempFolder.h"

// A game system whose answers the test sets and whose calls it counts.
class FakeGameSystem : public IGameSystem {
 public:
  // Keeps only the device class, the right and bottom edges and the save folder; the unnamed
  // arguments are dropped. The folder is copied into a std::string, so it must not be null.
  void Init(uint32_t deviceClass, int, int, int, int, int right, int bottom, int, const char* saveFolder) override {
    initDeviceClass = deviceClass;
    initRight = right;
    initBottom = bottom;
    initSaveFolder = saveFolder;
    ++inits;
  }
  int LoadResourceFromPackage(const char*) override { return 0; }
  void LoadResourceFromPath(const char*) override {}
  void OnGLReloaded() override {}
  bool IsRunning() override { return running; }
  // Pause and Resume flip the flag IsRunning reports, but count every call, even a redundant one:
  // Pause, Pause, Resume leaves pauses at 2, resumes at 1 and running true.
  void Pause() override {
    running = false;
    ++pauses;
  }
  void Resume() override {
    running = true;
    ++resumes;
  }
  void Update(float, int) override { ++updates; }
  void Render3DExtra(float, int) override {}
  void Render3D(float frameTime, int reserved) override {
    // Calling an empty std::function would throw, so the hook is optional. It runs inside the
    // render call, which lets a test act or look in the middle of a frame.
    if (onRender3D) onRender3D(frameTime, reserved);
  }
  void OnTouchBegan(float, float, int) override {}
  void OnTouchMoved(float, float, int) override {}
  void OnTouchEnded(float, float, int) override {}
  void OnDeviceMotion(float, float, float) override {}
  void SetScreenRect(int, int, int right, int bottom) override {
    screenRight = right;
    screenBottom = bottom;
  }
  bool IsDebugMode() override { return false; }
  void SetDetailLevel(int level) override { detailLevel = level; }
  void SetQualitySwitch(int on) override { qualitySwitch = on; }
  int GetConfiguredLowQuality() override { return configuredLowQuality; }
  int GetPostEffectState() override { return 0; }
  uint32_t GetPostEffectColor() override { return 0; }
  float GetPostEffectColorFactor() override { return 0.0f; }
  bool GetBspSceneColorParams(float*, float*, float*) override { return false; }
  // Shares hasLevel with GetLevelDesign, so a battle and its level design are present or absent
  // together.
  bool IsInBattle() override { return hasLevel; }
  bool IsInTraining() override { return training; }
  bool GetLevelDesign(int* gameMode, int* levelNumber) override {
    // Without a level the caller's two variables stay untouched, so only a true result makes them
    // readable.
    if (!hasLevel) return false;
    *gameMode = levelMode;
    *levelNumber = levelNumberValue;
    return true;
  }
  int GetCompetitionRulesState() override { return rulesState; }
  // Adds up over calls: 30 and then 45 seconds give 75.
  void AddBackgroundSeconds(int seconds) override { backgroundSeconds += seconds; }
  void ScheduleGameNotifications() override { ++scheduledNotifications; }

  // Answers.
  bool running = true;
  bool training = false;
  bool hasLevel = false;
  int levelMode = 0;
  int levelNumberValue = 0;
  int rulesState = 0;
  int configuredLowQuality = 0;
  std::function<void(float, int)> onRender3D;
  // Records.
  int inits = 0;
  uint32_t initDeviceClass = 0;
  int initRight = 0;
  int initBottom = 0;
  std::string initSaveFolder;
  int pauses = 0;
  int resumes = 0;
  int updates = 0;
  int screenRight = 0;
  int screenBottom = 0;
  // Here and in qualitySwitch, -1 means not set yet, which tells no call apart from a call with 0.
  int detailLevel = -1;
  int qualitySwitch = -1;
  int backgroundSeconds = 0;
  int scheduledNotifications = 0;
};

class FakeGameServices : public IGameServices {
 public:
  void DispatchAllHttpResponses() override { ++httpDispatches; }
  void UpdateMatchmakingAgent(float) override {}
  bool IsInRoom() override { return inRoom; }
  // Only the newest mode is kept, while the count covers all calls.
  void Disconnect(int mode) override {
    ++disconnects;
    lastDisconnectMode = mode;
  }
  void ShowSocketDisconnectNotice(int errorCode) override { notices.push_back(errorCode); }
  int GetMultiPlayerTimeOut() override { return timeOutSeconds; }
  void SaveChangedPlayerRecords() override { ++recordSaves; }
  void UpdateRoleTimers(float secondsAway) override { lastRoleTimerSeconds = secondsAway; }
  bool IsLoadingSceneShowing() override { return loadingShown; }
  void OpenBattlePauseScene(int gameMode) override { pauseScenes.push_back(gameMode); }
  void RefreshPlayerBar() override { ++playerBarRefreshes; }
  // Both scene factories run anew on each call and their pointer is passed on as it is; with no
  // factory set, the caller gets null.
  cocos2d::CCScene* CreateFirstScene() override { return firstScene ? firstScene() : nullptr; }
  cocos2d::CCScene* CreateCoverScene() override { return coverScene ? coverScene() : nullptr; }
  // Key downs and ups go into one list, so a test can check their order as well as their number.
  void PostUIKeyDown(int keyCode) override { keys.push_back("down " + std::to_string(keyCode)); }
  void PostUIKeyUp(int keyCode) override { keys.push_back("up " + std::to_string(keyCode)); }
  void NotifyReadyToLogin() override { logins.push_back("ready"); }
  // The three texts are joined into one string and must not be null. Channel "a", uid "b", session
  // "c" and success give "record a|b|c|true".
  void NotifyPartnerLoginCallback(const char* channel, const char* partnerUid, const char* session,
                                  bool succeeded) override {
    logins.push_back(std::string("record ") + channel + "|" + partnerUid + "|" + session + "|" +
                     (succeeded ? "true" : "false"));
  }
  void NotifyPartnerLogout() override { logins.push_back("logout"); }

  bool inRoom = false;
  int timeOutSeconds = 6;
  bool loadingShown = false;
  std::function<cocos2d::CCScene*()> firstScene;
  std::function<cocos2d::CCScene*()> coverScene;
  // "down 9010", "up 9010"...
  std::vector<std::string> keys;
  // "ready", then "record <channel>|<partner uid>|<session>|<succeeded>"; "logout".
  std::vector<std::string> logins;
  int httpDispatches = 0;
  int disconnects = 0;
  int lastDisconnectMode = -1;
  std::vector<int> notices;
  int recordSaves = 0;
  // Negative until the first call, so an absence of 0 seconds can still be told from no call.
  float lastRoleTimerSeconds = -1.0f;
  std::vector<int> pauseScenes;
  int playerBarRefreshes = 0;
};

class FakeMasterVolume : public IMasterVolume {
 public:
  float GetMasterVolume() override { return volume; }
  // Stores the value unclamped and appends it to history, so a fade can be checked step by step.
  // The starting 0.8 is not in the history.
  void SetMasterVolume(float value) override {
    volume = value;
    history.push_back(value);
  }
  float volume = 0.8f;
  std::vector<float> history;
};

// A fresh save folder, made the process's save folder while it lives.
class ScopedSaveFolder {
 public:
  explicit ScopedSaveFolder(const std::string& name) : m_folder(name) {
    cocos2d::CCFileUtils::setSaveFolder(m_folder.path().c_str());
  }
  // Runs before m_folder is destroyed, so the setting is cleared first. An earlier save folder is
  // not put back, so two of these should not be nested.
  ~ScopedSaveFolder() { cocos2d::CCFileUtils::setSaveFolder(""); }
  const std::string& path() const { return m_folder.path(); }

 private:
  TempFolder m_folder;
};

// One event of the analytics log as the given client wrote it.
struct SLoggedEvent {
  std::string event;
  // Tells an event without a fourth field from one whose fourth field is empty.
  bool hasPayload = false;
  std::string payload;
};

// Keeps the log's order. A file that cannot be opened gives an empty list, the same as a log
// without events for this client.
inline std::vector<SLoggedEvent> ReadAnalyticsEvents(const std::string& path, const std::string& client) {
  std::vector<SLoggedEvent> events;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    size_t start = 0;
    // Splits at every tab and keeps empty fields, so positions stay fixed: "a\t\tb" gives "a", ""
    // and "b". The last field has no tab after it and ends the loop.
    for (;;) {
      size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    // The client is the second field and the event the third; shorter lines are skipped before
    // those are read. Fields after the fourth are ignored.
    if (fields.size() < 3 || fields[1] != client) continue;
    SLoggedEvent event;
    event.event = fields[2];
    event.hasPayload = fields.size() > 3;
    if (event.hasPayload) event.payload = fields[3];
    events.push_back(event);
  }
  return events;
}

// Names must match exactly; payloads play no part.
inline int CountEvents(const std::vector<SLoggedEvent>& events, const std::string& name) {
  int count = 0;
  for (const SLoggedEvent& event : events) count += event.event == name ? 1 : 0;
  return count;
}
