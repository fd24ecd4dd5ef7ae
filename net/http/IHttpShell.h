#pragma once
// What the request layer asks of the application shell when the server says
// the login is no longer valid: leave a running battle and the room, and
// make a new cover scene. Installed by the shell at start-up.
namespace cocos2d {
class CCScene;
}

class IHttpShell {
 public:
  virtual ~IHttpShell() = default;
  virtual void LeaveBattleAndRoom() = 0;
  // Autoreleased; null when it cannot be made.
  virtual cocos2d::CCScene* CreateCoverScene() = 0;
};
