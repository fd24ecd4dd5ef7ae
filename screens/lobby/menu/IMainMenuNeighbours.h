#pragma once
// What the main menu needs of the reward screens that are not built yet:
// whether the news dialog is on screen (the entry waits for it to close)
// and the gift pop-up shown once the entry's boxes are answered. Installed
// with SetMainMenuNeighbours by whoever builds them; without them the news
// dialog counts as closed and no gift pop-up shows (said once in the log).
// Not owned. Main thread only.
namespace cocos2d {
class CCNode;
}

class IMainMenuNeighbours {
 public:
  virtual ~IMainMenuNeighbours() = default;
  virtual bool IsNewsDialogOpen() = 0;
  // Creates the gift pop-up and shows it over the scene.
  virtual void ShowGiftPopup(cocos2d::CCNode* scene) = 0;
};

void SetMainMenuNeighbours(IMainMenuNeighbours* neighbours);
IMainMenuNeighbours* GetMainMenuNeighbours();
