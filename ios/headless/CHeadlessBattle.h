#pragma once
// A battle of a level run headless, as the game runs it and replayable: the
// program's offline battle wiring (COfflineBattle), the game system loading
// the level as a campaign battle, the battle scene with its HUD over a
// headless window's GL ES context, each frame stepped by a manual clock at
// the game's fixed step with the engine's random numbers from a seed. The
// local player's input comes from a script that runs before every frame:
// touches handed to the director's view, the path the platform view's
// touches take into the battle scene and the HUD's keys. The same level,
// seed and script give the same battle. One at a time; main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/player/SpreadBots.h"
#include "ios/COfflineBattle.h"
#include "ios/headless/CSeededRandom.h"
#include "platform/app/CManualClock.h"

class CActorPlayer;
class CCompetitionRulesBase;
class CGameSystem;
class CGameSystemEntry;
class CHeadlessView;
class IGameServices;
class CUIKit;

class CHeadlessBattle {
 public:
  // The game's fixed step: one physics step a frame.
  static const float kStep;

  struct SOptions {
    // 0: no level; an empty scene runs until the room's loading scene
    // replaces it (an online start).
    int level = 1007;
    // The window, in points (the HUD's layout is laid out for 960 x 640).
    int width = 960;
    int height = 640;
    // Drawn into a one-pixel surface (CHeadlessView): for runs that read no
    // frame back; StepAndCapture then returns nothing.
    bool onePixel = false;
    uint32_t seed = 1;
    // The game mode the lobby sets before the level loads: a campaign
    // battle (101) unless an arena lobby's (201 to 203) is given.
    int gameMode = 101;
    // The built content; the save folder is made empty by the caller.
    std::string resourceRoot;
    std::string saveFolder;
    // The shell's services (room client, server replies), the caller's;
    // null for an offline battle.
    IGameServices* services = nullptr;
  };
  // What the script runs before each frame; it may read the battle and
  // touch the screen.
  using Script = std::function<void(CHeadlessBattle&)>;

  explicit CHeadlessBattle(const SOptions& options);
  // The scene goes, the level is left and everything installed is removed.
  ~CHeadlessBattle();
  CHeadlessBattle(const CHeadlessBattle&) = delete;
  CHeadlessBattle& operator=(const CHeadlessBattle&) = delete;

  // Opens the window, loads the resources and the level and shows the
  // battle scene. False with the reason in *error.
  bool Start(std::string* error);
  void SetScript(Script script) { m_Script = std::move(script); }
  // The battle left as the game leaves one and the level loaded anew under
  // a new battle scene; the frame count and the clock go on.
  bool Restart(std::string* error);

  // One frame: the script, the clock a step on, the director's frame (the
  // game's update, the 3D pass and the scene).
  void Step();
  // Computer-driven fighters of the local record's loadout, spread over
  // the level's first waypoints' stretch (x from 1 to 29 m, as the depot's
  // rooms lie), every other one on the local player's team, under user ids
  // and net ids counting up from the first ones; the number made.
  int AddBots(int count, int64_t firstUid = kFirstSpreadBotUid, int32_t firstNetId = kFirstSpreadBotNetId);
  // One frame (as Step), its picture read back before it is presented:
  // RGBA rows, the top row first, GetWidth() x GetHeight() pixels.
  std::vector<uint8_t> StepAndCapture();
  // Frames until `done` answers true or `limit` frames have run; true when
  // `done` did.
  bool RunUntil(const std::function<bool()>& done, int limit);

  // Touches in window points (origin top left), as fingers of the platform
  // view: `finger` tells them apart.
  void TouchDown(int finger, float x, float y);
  void TouchMove(int finger, float x, float y);
  void TouchUp(int finger, float x, float y);

  int GetFrame() const { return m_nFrame; }
  double GetBattleSeconds() const { return m_nFrame * static_cast<double>(kStep); }
  CGameSystem& System() { return *m_pSystem; }
  COfflineBattle& Battle() { return m_Battle; }
  CActorPlayer* Fighter() const;
  // The level's rules, null before they exist.
  CCompetitionRulesBase* Rules();
  // The director's view, null before Start.
  CHeadlessView* View() const { return m_pView; }
  int GetWidth() const { return m_Options.width; }
  int GetHeight() const { return m_Options.height; }

 private:
  void Touch(int phase, int finger, float x, float y);
  // The level loaded and running under a new battle scene.
  bool EnterLevel(std::string* error);

  SOptions m_Options;
  Script m_Script;
  platform::CManualClock m_Clock;
  CSeededRandom m_Random;
  // The effects' own draws: what is on the screen does not change the battle.
  CSeededRandom m_EffectRandom;
  COfflineBattle m_Battle;
  std::unique_ptr<CUIKit> m_pKit;
  std::unique_ptr<CGameSystem> m_pSystem;
  std::unique_ptr<CGameSystemEntry> m_pEntry;
  CHeadlessView* m_pView = nullptr;  // the director's
  int m_nFrame = 0;
  bool m_bSceneRunning = false;
};
