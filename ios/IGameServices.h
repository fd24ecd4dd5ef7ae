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
  // Logs "error_rtmp" and shows the disconnection message box.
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
};
