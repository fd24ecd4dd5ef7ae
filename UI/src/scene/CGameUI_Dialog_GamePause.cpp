/*
 * Builds the pause dialog of a battle and carries out what is chosen in it: opening a shop, help
 * or the options over it, going back to the game, or leaving the battle. Clicks and key presses
 * end in the same handlers, with the game mode deciding which shops are open and where leaving
 * leads. Entering and leaving the stage keep the shared battle UI state informed that the dialog
 * is open. Leaving the battle replaces the scene stack first and ends the battle afterwards.
 */
#include "UI/src/scene/CGameUI_Dialog_GamePause.h"

#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/functions/GameLog.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "UI/src/input/CUIKeyEvent.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCScene.h"
#include "cocos2d/scene/CCTransitionFade.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "cocos2d/textures/CCTextureCache.h"
#include "platform/services/CNetworkStatus.h"
#include "screens/framework/bridge/GameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/LevelExitEvent.h"
#include "screens/framework/util/kit/IUIKit.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"

using namespace cocos2d;

namespace {

constexpr float kScreenFade = 0.5f;
// One source for the whole program, not per dialog. While it is null the platform's own status is
// used, so setting null restores the normal behaviour.
CGameUI_Dialog_GamePause::NetworkStatusSource g_NetworkStatus = nullptr;

bool IsRealTime(int mode) { return mode == 301 || mode == 302; }

void SetBattlePauseFlag(bool open) { BattleUIState().pauseDialogOpen = open; }

// The screen of the name over the dialog, in a fade through black.
void PushScreen(const char* name, int32_t a = 0, int32_t b = 0) {
  // The meaning of the two values is up to the builder of the target screen; the options, for
  // instance, receive the game mode in the first.
  SScreenArgs args;
  args.values[0] = a;
  args.values[1] = b;
  ::PushScreen(name, args, kScreenFade);
}

// The position is a fraction of the frame's size, so 0.4 in a frame 1000 wide puts the button's
// centre at 400.
struct SShopButton {
  float x, y;
  const char* normal;
  const char* pressed;
  const char* nameKey;
  const char* descriptionKey;
  int key;
  void (CGameUI_Dialog_GamePause::*handler)(CCObject*, unsigned int);
};

// The key column only selects the icon drawn on the button. OnKeyDown has its own list of codes,
// so a change here must be made there as well.
const SShopButton kShopButtons[4] = {
    {0.4f, 0.33f, "GameUI_components_shopBtn_Armory_0.png", "GameUI_components_shopBtn_Armory_1.png",
     "GAME_UI_NORMAL_ARMORY", "GAME_UI_LOBBYMENU_SHOP_WAEPON", 9020, &CGameUI_Dialog_GamePause::OnArmoryShop},
    {0.4f, 0.78f, "GameUI_components_shopBtn_UAV_0.png", "GameUI_components_shopBtn_UAV_1.png", "GAME_UI_ITEM_UAV",
     "GAME_UI_LOBBYMENU_SHOP_UAV", 9021, &CGameUI_Dialog_GamePause::OnUAVShop},
    {0.8f, 0.33f, "GameUI_components_shopBtn_Package_0.png", "GameUI_components_shopBtn_Package_1.png",
     "GAME_UI_GAMEPAD_LOBBY_STROAGE1", "GAME_UI_LOBBYMENU_SHOP_STORAGE", 9010, &CGameUI_Dialog_GamePause::OnStorage},
    {0.8f, 0.78f, "GameUI_components_shopBtn_Item_0.png", "GameUI_components_shopBtn_Item_1.png",
     "GAME_UI_NORMAL_ITEM", "GAME_UI_LOBBYMENU_SHOP_PROPERTY", 9011, &CGameUI_Dialog_GamePause::OnItemShop},
};

// The offset counts from the middle of the frame and is multiplied by the UI scale: 120 at a scale
// of 0.5 is 60 upwards.
struct STextButton {
  float dy;
  const char* captionKey;
  int key;
  void (CGameUI_Dialog_GamePause::*handler)(CCObject*, unsigned int);
};

const STextButton kTextButtons[3] = {
    {120.0f, "GAME_UI_GLOBAL_LAB_HELP", 9051, &CGameUI_Dialog_GamePause::OnHelp},
    {0.0f, "GAME_UI_GLOBAL_LAB_OPTIONS", 9053, &CGameUI_Dialog_GamePause::OnOptions},
    {-120.0f, "GAME_UI_CHEAT_WARNING_TITLE", 9050, &CGameUI_Dialog_GamePause::OnQuitBattle},
};

void AddKeyIcon(int key, CCNode* parent, const CCPoint& position, const CCPoint& anchor, float size) {
  if (IUIKit* kit = GetUIKit()) kit->CreateGamepadKeyIcon(key, parent, position, anchor, CCSize(size, size), 0, nullptr);
}

}  // namespace

void CGameUI_Dialog_GamePause::SetNetworkStatusSource(NetworkStatusSource source) { g_NetworkStatus = source; }

int CGameUI_Dialog_GamePause::GetNetworkStatus() {
  return g_NetworkStatus != nullptr ? g_NetworkStatus() : platform::CNetworkStatus::Get();
}

// Null only when the scene itself cannot be made; if the dialog fails, an empty scene is returned.
// The mode is set after create, so init cannot depend on it, and the choice of shops waits for
// onEnter.
CCScene* CGameUI_Dialog_GamePause::scene(int mode) {
  CCScene* scene = CCScene::create();
  if (scene == nullptr) return nullptr;
  if (CGameUI_Dialog_GamePause* dialog = create()) {
    dialog->SetGameMode(mode);
    scene->addChild(dialog);
  }
  return scene;
}

// A dialog whose init fails is deleted directly, as it has not reached the autorelease pool yet.
CGameUI_Dialog_GamePause* CGameUI_Dialog_GamePause::create() {
  auto* dialog = new CGameUI_Dialog_GamePause();
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

void CGameUI_Dialog_GamePause::Register() {
  RegisterScreenBuilder(kScreenGamePause, [](const SScreenArgs& args) { return scene(args.values[0]); });
}

bool CGameUI_Dialog_GamePause::init() {
  if (!CGameUI_Dialog_normalDialog::init()) return false;
  const float s = GetUIScale();
  if (m_pTitleOrnament != nullptr) {
    if (CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(
            CheckImageFile("frame", "GameUI_frame_dialogTitle_0.png").c_str())) {
      if (auto* ornament = dynamic_cast<CCSprite*>(m_pTitleOrnament)) ornament->setTexture(texture);
    }
  }
  if (m_pTitleLabel != nullptr) m_pTitleLabel->setString(GetUITextByKey("GAME_UI_GAMEPAUSE_TITLE").c_str());
  CCNode* frame = GetContentLayer();
  // Without a content layer the dialog still counts as made, with its title but without shops and
  // buttons.
  if (frame == nullptr) return true;
  const CCSize f = frame->getContentSize();
  const float font = GetUIFontSize(0);

  m_pShopArea = CreateUIPicture("bg", "GameUI_bg_write_mail_box.png");
  if (m_pShopArea != nullptr) {
    ScaleNodeToSize(m_pShopArea, CCSize(f.width - 240 * s, 0.8f * f.height));
    m_pShopArea->setAnchorPoint(CCPoint(0, 0.51f));
    m_pShopArea->setPosition(CCPoint(230 * s, f.height / 2));
    frame->addChild(m_pShopArea);
  }
  for (int i = 0; i < 4; ++i) {
    const SShopButton& shop = kShopButtons[i];
    GameUI_customBtn* button =
        GameUI_customBtn::create("", shop.normal, shop.pressed, this,
                                 static_cast<extension::SEL_CCControlHandler>(shop.handler), CCSize(80 * s, 80 * s));
    // A button that cannot be made loses its description and key icon too, and its entry in
    // m_Shops is not filled; the loop goes on with the next shop.
    if (button == nullptr) continue;
    const CCPoint at(shop.x * f.width, shop.y * f.height);
    button->setAnchorPoint(CCPoint(0.5f, 0.5f));
    button->setPosition(at);
    frame->addChild(button, 14);
    if (CCLabelTTF* name = CreateUILabel(GetUITextByKey(shop.nameKey).c_str(), 0, font)) {
      name->setAnchorPoint(CCPoint(0.5f, 1.0f));
      name->setPosition(CCPoint(40 * s, s));
      button->addChild(name);
    }
    AddKeyIcon(shop.key, button, CCPoint(40 * s, 80 * s), CCPoint(0.5f, 0.5f), 32 * s);
    CCLabelTTF* description =
        CCLabelTTF::create(GetUITextByKey(shop.descriptionKey).c_str(),
                           CCSize(0.4f * (f.width - 240 * s), 3 * font), kCCTextAlignmentCenter,
                           kCCVerticalTextAlignmentTop, GetUIFontName(0), font);
    if (description != nullptr) {
      description->setAnchorPoint(CCPoint(0.5f, 1.0f));
      // Leaves room for the name, which hangs below the button: 40 is half the button's height of
      // 80, and one and a half font sizes follow. At scale 1 and font size 20 the description
      // starts 70 below the button's centre.
      description->setPosition(CCPoint(at.x, at.y - 40 * s - 1.5f * font));
      frame->addChild(description);
    }
    m_Shops[i] = SShop{button, description};
  }
  // These buttons are not stored in m_Shops, so SetShopsActive leaves them alone and help, options
  // and leaving stay usable in any mode.
  for (const STextButton& entry : kTextButtons) {
    GameUI_customBtn* button = GameUI_customBtn::create(
        GetUITextByKey(entry.captionKey).c_str(), "GameUI_components_normalBtn_0.png",
        "GameUI_components_normalBtn_1.png", this, static_cast<extension::SEL_CCControlHandler>(entry.handler),
        CCSize(180 * s, 60 * s));
    if (button == nullptr) continue;
    button->setAnchorPoint(CCPoint(0, 0.5f));
    button->setPosition(CCPoint(10 * s, f.height / 2 + entry.dy * s));
    frame->addChild(button, 14);
    AddKeyIcon(entry.key, button, CCPoint(4 * s, 30 * s), CCPoint(0, 0.5f), 32 * s);
  }
  return true;
}

// The listed modes open the shops without asking for the network; mode -1 asks each time. Any
// other mode keeps them closed, so a new mode has to be added here.
bool CGameUI_Dialog_GamePause::AreShopsReachable() const {
  switch (m_nGameMode) {
    case 101:
    case 201:
    case 202:
    case 203:
    case 301:
    case 302:
      return true;
    case -1:
      return GetNetworkStatus() != platform::CNetworkStatus::kNotReachable;
    default:
      return false;
  }
}

void CGameUI_Dialog_GamePause::SetShopsActive(bool on) {
  if (m_pShopArea != nullptr) m_pShopArea->setVisible(on);
  for (SShop& shop : m_Shops) {
    if (shop.description != nullptr) shop.description->setVisible(on);
    if (shop.button != nullptr) shop.button->SetActive(on);
  }
}

// Runs again when a pushed screen is popped and the dialog returns, so a network that came or went
// meanwhile is noticed.
void CGameUI_Dialog_GamePause::onEnter() {
  CGameUI_Dialog_normalDialog::onEnter();
  SetBattlePauseFlag(true);
  SetShopsActive(AreShopsReachable());
}

// Also runs when a pushed screen takes the dialog's place, so the flag means that the dialog is on
// stage, not merely on the scene stack.
void CGameUI_Dialog_GamePause::onExit() {
  CGameUI_Dialog_normalDialog::onExit();
  SetBattlePauseFlag(false);
}

// The director changes scenes later, on its next frame, and onExit comes with that change.
// Clearing the flag here already lets the resumed game see the dialog as closed.
void CGameUI_Dialog_GamePause::OnBack() {
  CCDirector::sharedDirector()->popScene();
  ResumeGame();
  SetBattlePauseFlag(false);
}

// A null event counts as key 0 and goes to the base class, as does a shop key while the shops are
// closed. Reachability is asked anew here, so the keys follow the current network even if the
// buttons were set earlier.
bool CGameUI_Dialog_GamePause::OnKeyDown(CUIKeyEvent* event) {
  using Handler = void (CGameUI_Dialog_GamePause::*)(CCObject*, unsigned int);
  Handler handler = nullptr;
  const bool shops = AreShopsReachable();
  switch (event != nullptr ? event->GetKeyCode() : 0) {
    case 9010:
      if (shops) handler = &CGameUI_Dialog_GamePause::OnStorage;
      break;
    case 9011:
      if (shops) handler = &CGameUI_Dialog_GamePause::OnItemShop;
      break;
    case 9020:
      if (shops) handler = &CGameUI_Dialog_GamePause::OnArmoryShop;
      break;
    case 9021:
      if (shops) handler = &CGameUI_Dialog_GamePause::OnUAVShop;
      break;
    case 9040:
    case 9050:
      handler = &CGameUI_Dialog_GamePause::OnQuitBattle;
      break;
    case 9041:
    case 9051:
      handler = &CGameUI_Dialog_GamePause::OnHelp;
      break;
    case 9043:
    case 9053:
      handler = &CGameUI_Dialog_GamePause::OnOptions;
      break;
    default:
      break;
  }
  if (handler == nullptr) return CGameUI_Dialog_normalDialog::OnKeyDown(event);
  PlayUISound("ui_click.ogg");
  (this->*handler)(nullptr, 0);
  return true;
}

void CGameUI_Dialog_GamePause::OnArmoryShop(CCObject*, unsigned int) { PushScreen(kScreenArmoryShop, 0, 0); }
void CGameUI_Dialog_GamePause::OnUAVShop(CCObject*, unsigned int) { PushScreen(kScreenUAVShop, -1, 1); }
void CGameUI_Dialog_GamePause::OnStorage(CCObject*, unsigned int) { PushScreen(kScreenArmoryBar); }
void CGameUI_Dialog_GamePause::OnItemShop(CCObject*, unsigned int) { PushScreen(kScreenItemShop, -1, -1); }
void CGameUI_Dialog_GamePause::OnHelp(CCObject*, unsigned int) { PushScreen(kScreenHelp); }
void CGameUI_Dialog_GamePause::OnOptions(CCObject*, unsigned int) { PushScreen(kScreenOptions, m_nGameMode); }

void CGameUI_Dialog_GamePause::OnQuitBattle(CCObject*, unsigned int) {
  // While the battle still runs: the event names its mode and level.
  LogLevelExitEvent();
  const int mode = m_nGameMode;
  // Mode -1 and modes without a lobby of their own lead to the cover; 202, for example, leads to
  // the arena lobby.
  const char* target = kScreenCover;
  if (mode == 201 || mode == 202 || mode == 203) target = kScreenLobbyArena;
  if (IsRealTime(mode)) target = kScreenLobbyRealTime;
  if (mode == 101) target = kScreenLobbyCampaign;
  // Keep this dialog alive past the pop that releases its scene.
  retain();
  CCDirector* director = CCDirector::sharedDirector();
  // Popping to the root first means that replaceScene swaps the root itself, leaving no battle
  // scene underneath the new screen.
  director->popToRootScene();
  if (IsScreenAvailable(target)) {
    if (CCScene* scene = BuildScreen(target, SScreenArgs())) {
      director->replaceScene(CCTransitionFade::create(kScreenFade, scene));
    }
  } else {
    // Without the screen that follows the battle there is nothing left to
    // show: the game ends (popping the last scene ends the program's loop)
    // rather than leave the bare battle view behind.
    GameLog("Waring: the screen \"%s\" is not available yet: leaving the battle ends the game", target);
    director->popScene();
  }
  CGameSystem* game = ActiveGameSystem();
  if (mode != -1) {
    // Leaving a campaign battle is reported as the end of the fight; a real-time battle leaves its
    // room instead, if there is a room service.
    if (mode == 101) ReportFightEnd();
    if (IsRealTime(mode) && g_GameNeighbours.room != nullptr) g_GameNeighbours.room->ExitRoom(0);
  }
  // Whatever the mode, a battle left behind would keep running unseen.
  if (game != nullptr && game->GetBattleState() != nullptr) game->ExitBattle(0);
  // Balances the retain above and may destroy the dialog, so no member may be used after it.
  release();
}
