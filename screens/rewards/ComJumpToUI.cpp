/*
 * Resolves a numeric mark to a table row and acts on the row's way of opening. Com_JumpToUI finds
 * the row, leaves the process for the exit way, shows a shell panel for the panel way, and
 * otherwise fills two builder arguments and pushes a screen or replaces the root. The queries
 * meant for buttons read the same table through FindJumpTarget, so a label and its jump cannot
 * disagree. A failed open and an unknown mark end in the same console line and a false result.
 */
#include "screens/rewards/ComJumpToUI.h"

#include <cstdlib>
#include <vector>

#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "cocos2d/core/CCArray.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/scene/CCLayer.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/shell/GameUI_Shell_normalUI.h"
#include "screens/shell/ShellPanels.h"

namespace {

constexpr int32_t kJumpNoValue = -1;

// Built on first use: the names are other rooms' extern constants.
const std::vector<SJumpTarget>& JumpTable() {
  using W = EJumpWay;
  // Lookup takes the first row whose mark matches, so marks must stay unique. Where the fifth
  // field is true, the first number of the pair is ignored.
  static const std::vector<SJumpTarget> table = {
      {100, kScreenNews, W::kPush, {7, 0}, false, "GAME_UI_MAINMENU_NEWS"},
      {101, kScreenMainMenu, W::kReplaceFromRoot, {0, 0}, false, "GAME_UI_MAINMENU_CHART"},
      {102, kScreenSignature, W::kPush, {0, 0}, false, "GAME_UI_MAINMENU_SIGNATURE"},
      {103, kScreenLobbyCampaign, W::kReplaceFromRoot, {0, 0}, false, "GAME_UI_LOBBY_CAMPAIGN"},
      {104, kScreenLobbyArena, W::kReplaceFromRoot, {0, 0}, false, "GAME_UI_LOBBY_ARENA"},
      {105, kScreenLobbyRealTime, W::kReplaceFromRoot, {0, 0}, false, "GAME_UI_LOBBY_MULTIPLAYER"},
      {200, kScreenArmoryBar, W::kPush, {0, 0}, false, "GAME_UI_NORMAL_ARMORY"},
      {201, kScreenWeaponUpgrade, W::kPush, {kJumpNoValue, 0}, false, "GAME_UI_UPGRADE_DAMAGE_TYPE"},
      {202, kScreenWeaponUpgrade, W::kPush, {kJumpNoValue, 1}, false, "GAME_UI_UPGRADE_ROF_TYPE"},
      {206, kScreenArmorUpgrade, W::kPush, {kJumpNoValue, 0}, false, "GAME_UI_JUMP_ARMOR_UPGRADE"},
      {207, kScreenArmoryShop, W::kPush, {0, 0}, true, "GAME_UI_NORMAL_WEAPON_BUY"},
      {208, kScreenArmoryShop, W::kPush, {0, 0}, true, "GAME_UI_NORMAL_ARMOR_BUY"},
      {300, kScreenItemBoost, W::kPush, {kJumpNoValue, kJumpNoValue}, false, "GAME_UI_ITEM_BOOST"},
      {301, kScreenItemMunition, W::kPush, {kJumpNoValue, kJumpNoValue}, false, "GAME_UI_ITEM_MUNITION"},
      {302, kScreenUAVShop, W::kPush, {kJumpNoValue, 1}, false, "GAME_UI_ITEM_UAV"},
      {400, kScreenLuckyHousePlay, W::kPush, {0, 0}, true, "GAME_UI_GLOBAL_LAB_LOTTERY"},
      {kJumpMarkUserCenter, kShellPanelUserCenter, W::kPanel, {1, 0}, false, nullptr},
      {502, kScreenMailSystem, W::kPush, {kJumpNoValue, 0}, false, "GAME_UI_ASSISTANT_BTN_EMAIL"},
      {503, kScreenFriends, W::kPush, {0, 0}, false, "GAME_UI_MAIL_BTN_FRIENDS"},
      {504, kScreenAssistant, W::kPush, {0, 0}, false, "GAME_UI_NORMAL_ASSISATNT"},
      {505, kScreenOptions, W::kPush, {kJumpNoValue, 0}, false, "GAME_UI_GLOBAL_LAB_OPTIONS"},
      {506, kScreenGashapon, W::kPush, {0, 0}, false, "GAME_UI_MAINMENU_BTN_GASHAPON"},
      {kJumpMarkExit, nullptr, W::kExit, {0, 0}, false, nullptr},
  };
  return table;
}

void PrintJumpNotFound(int32_t mark) {
  ConsolePrintf(IDebugConsole::Get(), 0, "Com_JumpToUI(eUIMark=%d) , doesn't found!!\n", mark);
}

// The layer of the running screen that panels go into: its last layer.
cocos2d::CCLayer* RunningScreenLayer() {
  cocos2d::CCScene* running = cocos2d::CCDirector::sharedDirector()->getRunningScene();
  cocos2d::CCArray* children = running != nullptr ? running->getChildren() : nullptr;
  // Counts down from the top child; i stays one above the index so that the unsigned counter stops
  // at zero instead of wrapping. With three children it looks at 2, 1, 0.
  for (unsigned int i = children != nullptr ? children->count() : 0; i > 0; --i) {
    if (auto* layer = dynamic_cast<cocos2d::CCLayer*>(children->objectAtIndex(i - 1))) return layer;
  }
  return nullptr;
}

bool ShowJumpPanel(const SJumpTarget& target) {
  cocos2d::CCLayer* parent = RunningScreenLayer();
  if (parent == nullptr || !IsShellPanelAvailable(target.screen)) return false;
  GameUI_Shell_normalUI* panel = CreateShellPanel(target.screen);
  if (panel == nullptr) return false;
  // Row 501 holds {1, 0}, so its panel gets true here.
  panel->ShowPanel(parent, nullptr, target.values[0] == 1);
  return true;
}

[[noreturn]] void ExitFromJump() {
  if (IGamePlatformBridge* platform = g_GameNeighbours.platform) platform->ExitApplication();
  // A bridge that leaves the process running does not keep it.
  std::exit(0);
}

}  // namespace

// The pointer leads into the static table, so it stays good after the call.
const SJumpTarget* FindJumpTarget(int32_t mark) {
  for (const SJumpTarget& target : JumpTable()) {
    if (target.mark == mark) return &target;
  }
  return nullptr;
}

const char* GetJumpTargetTextKey(int32_t mark) {
  const SJumpTarget* target = FindJumpTarget(mark);
  return target != nullptr ? target->textKey : nullptr;
}

bool IsJumpScreenMark(int32_t mark) {
  const SJumpTarget* target = FindJumpTarget(mark);
  // The panel mark 501 passes this test although its text key is null.
  return target != nullptr && target->way != EJumpWay::kExit;
}

bool Com_JumpToUI(int32_t eUIMark, int32_t jumpParameter) {
  const SJumpTarget* target = FindJumpTarget(eUIMark);
  if (target == nullptr) {
    PrintJumpNotFound(eUIMark);
    return false;
  }
  // Has to come before the screen check: the exit row's screen is null, and this call does not
  // return.
  if (target->way == EJumpWay::kExit) ExitFromJump();
  bool opened = false;
  if (target->way == EJumpWay::kPanel) {
    opened = ShowJumpPanel(*target);
  } else if (IsScreenAvailable(target->screen)) {
    SScreenArgs args;
    // Mark 207 with parameter 12 builds {12, 0}; mark 201 with the same parameter builds {-1, 0}.
    args.values[0] = target->takesParameter ? jumpParameter : target->values[0];
    args.values[1] = target->values[1];
    opened = target->way == EJumpWay::kPush ? PushScreen(target->screen, args, kJumpFadeSeconds)
                                            : ReplaceRootScreen(target->screen, args, kJumpFadeSeconds);
  }
  // A known mark lands here too when its panel or screen could not be opened.
  if (!opened) PrintJumpNotFound(eUIMark);
  return opened;
}
