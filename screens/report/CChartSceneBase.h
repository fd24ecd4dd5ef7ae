#pragma once
// What the screens after a versus or co-operative battle share (the winner
// tab, the versus chart and the co-operative chart): the menu frame without
// its top buttons over a battle that is still active, the game mode, the
// result and the death-screen flag handed on from the report, the shared
// player bar with its back button hidden and its keys off while the screen
// shows, and three areas that each entry empties and builds anew (the
// content area, the right panel and the button corner at the bottom). The
// title, the result's title and the corner's button with its controller key
// are built alike. Main thread only.
#include <string>

#include "cocos2d/extensions/CCControl.h"
#include "screens/framework/base/GameUI_normalScene.h"

namespace cocos2d {
class CCLabelTTF;
class CCLayer;
class CCScene;
}  // namespace cocos2d
class GameUI_customBtn;

class CChartSceneBase : public GameUI_normalScene {
 public:
  // The confirming keys: the configured one (A) and the main key.
  static constexpr int kConfirmKey = 9010;
  static constexpr int kMainKey = 9060;
  static constexpr float kSceneFade = 0.5f;

  bool init() override;
  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExit() override;
  // The player bar's back (its button stays hidden): back to the battle,
  // its music stopped and the game resumed.
  void OnBackPressed();

  int GetMode() const { return m_nMode; }
  int GetResult() const { return m_nResult; }
  bool IsDead() const { return m_bDead; }
  cocos2d::CCLayer* GetListArea() { return m_pListArea; }
  cocos2d::CCLayer* GetSideArea() { return m_pSideArea; }
  cocos2d::CCLayer* GetButtonArea() { return m_pButtonArea; }
  cocos2d::CCLabelTTF* GetTitle() { return m_pTitle; }

  // The title of the local player's result (1 won, 2 lost, 3 draw); any
  // other result is logged and named as unknown.
  static std::string ResultTitle(int result);
  // Presses a button as a key does when it exists, shows and is enabled:
  // the click, then its action. False, silent, otherwise.
  static bool PressIfUsable(cocos2d::extension::CCControl* button);
  // Where closing a chart leads: the arena lobby after an arena battle
  // (modes 201 to 203), else the given room.
  static const char* ScreenAfterChart(int mode, const char* room);
  // The battle left as the report screens leave it, and the room's next
  // level taken by its rotation.
  static void LeaveBattle();
  static void TakeNextRoomLevel();

 protected:
  CChartSceneBase() = default;
  // A new screen initialised, tagged and autoreleased; null (deleted) when
  // its init fails.
  template <class TScreen>
  static TScreen* InitScreen(TScreen* screen, int tag) {
    if (!screen->init()) {
      delete screen;
      return nullptr;
    }
    screen->setTag(tag);
    screen->autorelease();
    return screen;
  }
  // A scene holding the screen with the report's values; null without one.
  static cocos2d::CCScene* SceneOf(CChartSceneBase* screen, int mode, int result, bool dead);
  // The screen's content, built on each entry into the emptied areas.
  virtual void BuildChart() = 0;
  // The title in the title font at the top of the right panel.
  cocos2d::CCLabelTTF* AddTitle(const std::string& text);
  // A confirming button in the bottom corner with the confirm key's icon.
  GameUI_customBtn* AddConfirmButton(const char* captionKey, cocos2d::extension::SEL_CCControlHandler action);

 private:
  int m_nMode = 0;
  int m_nResult = 0;
  bool m_bDead = false;
  cocos2d::CCLayer* m_pListArea = nullptr;
  cocos2d::CCLayer* m_pSideArea = nullptr;
  cocos2d::CCLayer* m_pButtonArea = nullptr;
  cocos2d::CCLabelTTF* m_pTitle = nullptr;
};
