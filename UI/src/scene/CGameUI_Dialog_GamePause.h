#pragma once
// The dialog over the battle scene while the player pauses: the four item
// and equipment screens (only where the battle can reach the shops), help,
// options and quitting the battle, each with its controller button. Back
// (the back button, the controller's back keys, the keyboard's Escape)
// resumes the battle. The screens it opens come through the screen
// builders; one not registered yet is logged and not opened, but for the
// screen that follows a quit battle: without it the game ends. Main thread
// only.
#include <cstdint>

#include "screens/framework/base/CGameUI_Dialog_normalDialog.h"
#include "screens/framework/bridge/ScreenBuilders.h"

namespace cocos2d {
class CCLabelTTF;
class CCScene;
class CCSprite;
}  // namespace cocos2d
class GameUI_customBtn;

// Names of the screens the dialog opens (their rooms register them); the
// lobbies' and the shops' names are the screen builders'.
extern const char* const kScreenHelp;
extern const char* const kScreenOptions;

class CGameUI_Dialog_GamePause : public CGameUI_Dialog_normalDialog {
 public:
  // A scene holding one new dialog for the game mode.
  static cocos2d::CCScene* scene(int mode);
  static CGameUI_Dialog_GamePause* create();
  // Registers scene() as the screen builders' pause dialog.
  static void Register();

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void OnBack() override;
  bool OnKeyDown(CUIKeyEvent* event) override;

  void OnArmoryShop(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnUAVShop(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnStorage(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnItemShop(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnHelp(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnOptions(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);
  void OnQuitBattle(cocos2d::CCObject* sender = nullptr, unsigned int event = 0);

  void SetGameMode(int mode) { m_nGameMode = mode; }
  int GetGameMode() const { return m_nGameMode; }
  // Campaign, arena and real-time battles; with mode -1, a reachable network.
  bool AreShopsReachable() const;
  void SetShopsActive(bool on);
  cocos2d::CCSprite* GetShopArea() const { return m_pShopArea; }
  GameUI_customBtn* GetShopButton(int index) const { return index >= 0 && index < 4 ? m_Shops[index].button : nullptr; }

  // The network status the shop rule and the battle scene's join prompt
  // read (tests set a fixed one); null restores the machine's.
  using NetworkStatusSource = int (*)();
  static void SetNetworkStatusSource(NetworkStatusSource source);
  static int GetNetworkStatus();

 private:
  struct SShop {
    GameUI_customBtn* button = nullptr;
    cocos2d::CCLabelTTF* description = nullptr;
  };

  int32_t m_nGameMode = -1;
  cocos2d::CCSprite* m_pShopArea = nullptr;
  SShop m_Shops[4];
};
