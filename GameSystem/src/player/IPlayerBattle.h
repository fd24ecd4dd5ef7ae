#pragma once
// What a fighter asks of the battle around it that is built elsewhere: the
// actor file loader, the room's record of its person, the game mode and
// clock, the locks that level scripts, the wave system and the kill camera
// put on movement and look, the device's touch scale and input mode, sounds
// and the console. Installed in g_PlayerNeighbours.battle; a fighter cannot
// be built without it. The host test and the messages go through the
// room (g_GameNeighbours.room). Main thread only.
#include <cstdint>

class CActor;
class CTableMng;

// A person's record in the room (or, outside a room, the one the room logic
// makes of the player's own record). Texts are zero-terminated.
struct SPlayerRoomRecord {
  int64_t m_nUid = 0;
  int32_t m_nSlot = 0;
  int32_t m_nTeam = 0;
  int32_t m_nLevel = 1;
  char m_szNickname[260] = {};
  char m_szTitle[260] = {};
  char m_szAvatarUrl[1024] = {};
};

class IPlayerBattle {
 public:
  // Input modes of the option record.
  enum { kInputTouch = 0, kInputMotion = 1, kInputRemote = 2, kInputGamepad = 3 };

  virtual ~IPlayerBattle() = default;

  // Loads the named actor file into the actor; 0 on failure.
  virtual int LoadActorFile(CActor* actor, const char* file) = 0;
  // The data tables (armour and gun rows), or null.
  virtual const CTableMng* GetTables() = 0;
  // False when the room has no record of the user id.
  virtual bool FindRoomPlayer(int64_t uid, SPlayerRoomRecord* out) = 0;
  virtual bool IsRealTimeOnlineMode() = 0;
  // The game's time scale (slow motion).
  virtual float GetTimeScale() = 0;
  // The time scale and the grey screen (0..1) eased to the target over the
  // seconds; a battle without a game system eases nothing.
  virtual void EaseTimeScale(float, float) {}
  virtual void EaseGreyScreen(float, float) {}
  // Level scripts and the wave system stop movement or look.
  virtual bool IsMovementLocked() = 0;
  virtual bool IsLookLocked() = 0;
  // The slow-motion kill camera is running.
  virtual bool IsKillCameraRunning() = 0;
  // The device's "dipScale".
  virtual float GetDipScale() = 0;
  // Stick deflections (points) at which walking and running start: the
  // phone or the pad values of "UIOperation".
  virtual void GetMoveLimits(int32_t* walk, int32_t* run) = 0;
  // The enemy marker of "UIOperation" centred at the screen point (pixels
  // from the top left), sized and shifted by the device's sprite scale;
  // nothing without a game system or a marker material.
  virtual void DrawEnemyMarker(float, float) {}
  virtual int GetInputMode() = 0;
  // A touch drag turned into look angle changes (drag ratio of the device,
  // inverted look).
  virtual void TouchDeltaToAngles(float dx, float dy, float* dPitch, float* dYaw) = 0;
  // An interface sound without position, default volume, once.
  virtual void PlaySound2D(const char* name) = 0;
  // A looping sound at the position (null: without one) kept by its handle
  // (0: it could not start), then moved and stopped by the handle. A
  // battle without sound starts none.
  virtual uint64_t StartLoopSound(const char*, const float*) { return 0; }
  virtual void MoveLoopSound(uint64_t, const float*) {}
  virtual void StopLoopSound(uint64_t) {}
  // A line on the debug console.
  virtual void Print(const char* text) = 0;
};
