#pragma once
// The rest of the game that the shell's glue calls: server replies, the
// real-time session, the player's records and configuration, and the screens
// it opens. The game installs its object with InstallGameEntry
// (GameEntryGlue.h).
namespace cocos2d {
class CCScene;
}

class IGameServices {
 public:
  virtual ~IGameServices() = default;

  // Delivers every finished game-server request (once per frame).
  virtual void DispatchAllHttpResponses() = 0;

  // Real-time play.
  virtual void UpdateMatchmakingAgent(float frameTime) = 0;
  virtual bool IsInRoom() = 0;
  virtual void Disconnect(int mode) = 0;
  // Tells the room-flow controller that the room connection was lost (2:
  // the background time-out left the room).
  virtual void ShowSocketDisconnectNotice(int errorCode) = 0;
  // Seconds a player may stay in the background inside a real-time room.
  virtual int GetMultiPlayerTimeOut() = 0;

  // The player's records, when they exist: saves the changed support units;
  // counts the fatigue recovery and timed rewards on by the seconds away.
  virtual void SaveChangedPlayerRecords() = 0;
  virtual void UpdateRoleTimers(float secondsAway) = 0;

  // Screens.
  virtual bool IsLoadingSceneShowing() = 0;
  virtual void OpenBattlePauseScene(int gameMode) = 0;
  virtual void RefreshPlayerBar() = 0;
  // Creates the language object and returns the first scene (autoreleased).
  virtual cocos2d::CCScene* CreateFirstScene() = 0;
  // A new cover (start) scene, autoreleased; null when it cannot be made.
  virtual cocos2d::CCScene* CreateCoverScene() = 0;

  // The battle input: a game-controller button went down or up (UI key
  // codes 9000 to 9043); posts "GAME_EVENT_UI_KEY_DOWN" or
  // "GAME_EVENT_UI_KEY_UP".
  virtual void PostUIKeyDown(int keyCode) = 0;
  virtual void PostUIKeyUp(int keyCode) = 0;
  // The controller went while these codes were held: their key-ups, which
  // must still end their battle actions (fire would stay on). The game's
  // services raise those actions without the controller.
  virtual void ReleaseGamepadKeys(const int* codes, int count) {
    for (int i = 0; i < count; ++i) PostUIKeyUp(codes[i]);
  }

  // The partner platform's reports, for the cover scene. Ready to login
  // posts "GAME_EVENT_UI_COVER_READYTOLOGIN"; the login result fills the
  // process's partner login record (the channel the login view was opened
  // with, the partner uid, the session, 1 for a completed login) and posts
  // "GAME_EVENT_UI_COVER_LOGIN_PARNTER_CALLBACK" with it. The session goes
  // to the game server unchanged, for it to verify; it is never logged. A
  // logout leaves real-time play and fades to a new cover scene.
  virtual void NotifyReadyToLogin() = 0;
  virtual void NotifyPartnerLoginCallback(const char* channel, const char* partnerUid, const char* session,
                                          bool succeeded) = 0;
  virtual void NotifyPartnerLogout() = 0;
};
