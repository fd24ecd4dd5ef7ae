/*
 * Turns a typed line into a debug command and carries it out, in builds with ZORVO_DEBUG_CONSOLE.
 * MatchDebugCommand looks the line up in a static table and fills the call with the table's word,
 * the text after it and that text as a number; it hands back the entry without running it. The
 * handlers share one signature, so one handler can serve several words and tell them apart by the
 * word in the call. They reach the room, battle, HUD and UI through g_GameNeighbours, and do
 * without whichever is not installed.
 */
#include "GameSystem/src/system/functions/DebugCommands.h"

#ifdef ZORVO_DEBUG_CONSOLE

#include <strings.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "Actor/src/damage/CDamageQueue.h"
#include "Actor/src/damage/SDamagePara.h"
#include "Actor/src/living/CLivingObj.h"
#include "GameSystem/src/config/STestSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/system/CGameState.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/GameFlowHooks.h"
#include "GameSystem/src/system/hooks/IBattleNeighbours.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGameUIBridge.h"
#include "GameSystem/src/system/hooks/IHudInput.h"
#include "GameSystem/src/system/hooks/IRoomServices.h"
#include "GameSystem/src/system/queries/PlayerQueries.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/system/functions/SMatchEndRequest.h"
#include "GameSystem/src/tables/levels/LevelTableReaders.h"
#include "VoEngine/src/core/VoHashName.h"

namespace {

// Bytes of the argument read as a number, and below as text; both limits count bytes, not
// characters.
constexpr size_t kNumberLimit = 19;
constexpr size_t kTextLimit = 259;

IDebugConsole* Console() { return IDebugConsole::Get(); }
// Read afresh at each use, so a neighbour installed or removed between two commands is noticed.
// The result may be null.
IRoomServices* Room() { return g_GameNeighbours.room; }
IBattleNeighbours* Battle() { return g_GameNeighbours.battle; }
IHudInput* Hud() { return g_GameNeighbours.hud; }
IGameUIBridge* UI() { return g_GameNeighbours.ui; }

// The local player, or null after the dead check printed its line.
CLivingObj* LivingLocalPlayer() {
  // With no local player the result is null too, but no line is printed.
  CLivingObj* player = GetLocalPlayerObj();
  if (player != nullptr && player->IsDead()) {
    ConsolePrintf(Console(), 1, "主角已经死亡，指令无效！\n");
    return nullptr;
  }
  return player;
}

// Sends the hit through TakeDamage instead of lowering the health directly, then commits the
// damage queue at once if there is one. Without a living local player nothing is hit.
void DamageLocalPlayer(float amount, int hitPart) {
  CLivingObj* player = LivingLocalPlayer();
  if (player == nullptr) return;
  SDamagePara record;
  record.m_fDamage = amount;
  record.m_nHitPart = hitPart;
  // The player is attacker and owner of the hit at once, so no second actor is needed.
  record.m_AttackerCRID = static_cast<int32_t>(player->GetCRID());
  record.m_OwnerCRID = record.m_AttackerCRID;
  record.m_dwFlags = 0;  // applied on this device
  player->TakeDamage(record);
  if (CDamageQueue* queue = CDamageQueue::GetSingleton()) queue->Commit();
}

// Ends nothing itself: it leaves the flag and the result in g_MatchEndRequest, where a later
// request overwrites an earlier one. The result is 1 for a win and 0 for a loss.
void RequestMatchEnd(int32_t result) {
  g_MatchEndRequest.m_bRequested = true;
  g_MatchEndRequest.m_nResult = result;
}

void StartSupport(CLivingObj* player, int kind) {
  if (player != nullptr && Battle() != nullptr) Battle()->StartMilitarySupport(player, kind);
}

// Without a battle the list stays empty and the result is null, which StartSupport ignores.
CLivingObj* FirstAIPlayer() {
  std::vector<CLivingObj*> players;
  if (Battle() != nullptr) Battle()->GetAIPlayers(&players);
  return players.empty() ? nullptr : players.front();
}

void Help(const SDebugCommandCall&) { PrintDebugCommandHelp(); }

void CreateRoom(const SDebugCommandCall& call) {
  // The level and the server address come from the test settings; text typed after the command is
  // not used.
  const int32_t levelId = g_TestSettings.n_LevelID;
  const int32_t configured = GetLevelGameMode(call.m_pSystem->GetTableMng(), levelId);
  const int mode = call.m_pSystem->GetGameMode();
  // The level table's mode for the test level must equal the mode the game system is in now.
  // Otherwise both modes are printed and no room is requested.
  if (mode != configured) {
    ConsolePrintf(Console(), 1,
                  "指定的游戏模式【%d】与指定的关卡ID【%d】在关卡表中配置的游戏模式【%d】不匹配，创建房间失败！！ \n", mode,
                  levelId, configured);
    return;
  }
  if (Room() != nullptr) Room()->CreateTestRoom(levelId, g_TestSettings.sz_ProxyServer_IP, g_TestSettings.n_ProxyServer_Port);
}

void EnumRoom(const SDebugCommandCall&) {
  // The null test comes first, so missing room services and a failed listing end in the same line.
  if (Room() == nullptr || !Room()->EnumRooms()) ConsolePrintf(Console(), 1, "你没有登陆PS，列举房间失败！\n");
}

void EnterRoom(const SDebugCommandCall& call) {
  if (Room() != nullptr) {
    Room()->EnterTestRoom(call.m_nNumber, g_TestSettings.sz_ProxyServer_IP, g_TestSettings.n_ProxyServer_Port);
  }
}

void ExitRoom(const SDebugCommandCall&) {
  if (Room() != nullptr) Room()->ExitRoom(0);
}

void ExitBattle(const SDebugCommandCall& call) { call.m_pSystem->ExitBattle(0); }

void SetReady(const SDebugCommandCall& call) {
  // Serves set_ready and set_prepare. The word compared is the table's own spelling, so the exact
  // strcmp still works when the command was typed in capitals.
  if (Room() != nullptr) Room()->SetRoomReady(std::strcmp(call.m_szWord, "set_ready") == 0);
}

void BeginGame(const SDebugCommandCall&) {
  if (Room() != nullptr) Room()->BeginGame();
}

void ChangeTeam(const SDebugCommandCall&) {
  if (Room() != nullptr) Room()->RequestChangeTeam();
}

void HeadshotKill(const SDebugCommandCall&) { DamageLocalPlayer(10000.0f, SDamagePara::kHitHead); }
void OrdinaryKill(const SDebugCommandCall&) { DamageLocalPlayer(10000.0f, SDamagePara::kHitLeg); }
void UpperHit(const SDebugCommandCall&) { DamageLocalPlayer(0.1f, SDamagePara::kHitHead); }
void LowerHit(const SDebugCommandCall&) { DamageLocalPlayer(10.0f, SDamagePara::kHitLeg); }

void Revive(const SDebugCommandCall&) {
  if (Battle() != nullptr) Battle()->ReviveLocalPlayer();
}

void FillRage(const SDebugCommandCall& call) {
  // The living check runs first because it prints: a dead player gets the message in every mode.
  // The mode test then limits the command to offline and campaign play.
  if (LivingLocalPlayer() == nullptr || !call.m_pSystem->IsOfflineOrCampaignMode()) return;
  if (Battle() != nullptr) Battle()->FillRage();
}

void ComboCountdown(const SDebugCommandCall&) {
  if (Hud() != nullptr) Hud()->SetComboCountdown(3.0f);
}

void BuyItem(const SDebugCommandCall& call) {
  CWebSaveSystem* store = GetWebSaveSystem();
  if (GetLocalPlayerObj() != nullptr && store != nullptr) store->GrantMerchandiseToMe(call.m_nNumber);
}

void JumpWave(const SDebugCommandCall& call) {
  if (Battle() != nullptr) Battle()->JumpWaves(call.m_nNumber);
}

void SetExp(const SDebugCommandCall& call) {
  CWebSaveSystem* store = GetWebSaveSystem();
  // Stays null without a store, so the single test below covers a missing store and missing player
  // data.
  SWebSavePlayerData* mine = store != nullptr ? store->GetMyPlayerDataPtr() : nullptr;
  if (GetLocalPlayerObj() != nullptr && mine != nullptr) mine->m_Role.SetExp(call.m_nNumber);
}

void SetHP(const SDebugCommandCall& call) {
  CLivingObj* player = GetLocalPlayerObj();
  if (player == nullptr) return;
  // Keeps the health within 0 to 100: 250 becomes 100 and -5 becomes 0. A bare set_hp has no
  // digits, reads as 0 and sets the health to 0. Unlike the damage commands, this one does not ask
  // whether the player is dead.
  const int32_t hp = call.m_nNumber < 0 ? 0 : (call.m_nNumber > 100 ? 100 : call.m_nNumber);
  player->SetHP(static_cast<float>(hp));
}

void AddCommon(const SDebugCommandCall& call) { NotifyUI_ShowFloatText(call.m_sText.c_str()); }

void AddMessage(const SDebugCommandCall& call) {
  if (Room() != nullptr) Room()->AddGeneralMessage(call.m_sText.c_str());
}

void AddKillMessage(const SDebugCommandCall& call) {
  CLivingObj* player = GetLocalPlayerObj();
  if (Room() != nullptr && Room()->HasRoomManager() && player != nullptr) {
    // The local player stands on both sides of the message, so it can be shown without a real
    // kill. The typed number is passed on as the third value.
    Room()->AddKillMessage(player, player, call.m_nNumber);
  }
}

void Level(const SDebugCommandCall& call) {
  const int32_t levelId = call.m_nNumber;
  // A missing or unreadable number arrives as 0 and is turned away here, as is any call during a
  // battle.
  if (levelId <= 0 || IsInBattle()) return;
  SLevelInfoDesc level;
  // Anything but 0 means the level's record could not be filled, so the mode below must not be
  // read.
  if (FillLevelInfoDesc(call.m_pSystem->GetTableMng(), levelId, &level) != 0) return;
  // Only single-player offline and campaign levels can be started this way; other modes are
  // ignored without a line.
  if (level.m_eGameMode != CGameSystem::kModeSinglePlayerOffline && level.m_eGameMode != CGameSystem::kModeCampaign) {
    return;
  }
  call.m_pSystem->SetGameMode(level.m_eGameMode);
  if (UI() != nullptr) UI()->StartLevelFromConsole(levelId);
}

void CreateAIPlayer(const SDebugCommandCall&) {
  if (CGameState* state = GetBattleState()) state->CreateAIPlayer(GetLocalPSID());
}

void CreateMonster(const SDebugCommandCall& call) {
  CLivingObj* player = GetLocalPlayerObj();
  if (!IsInBattle() || Battle() == nullptr) return;
  // Numbers up to 100 are short forms and are multiplied by ten: 7 becomes 70 and 100 becomes
  // 1000, while 101 and above are taken as full ids.
  const int32_t id = call.m_nNumber < 101 ? call.m_nNumber * 10 : call.m_nNumber;
  Battle()->CreateMonsterNear(id, player, nullptr);
}

void CreateUAV(const SDebugCommandCall& call) {
  CLivingObj* player = GetLocalPlayerObj();
  // Unlike CreateMonster, this needs a local player, since the player is also handed over as the
  // last argument, where a monster gets null. The id follows the same short form: 12 becomes 120.
  if (!IsInBattle() || Battle() == nullptr || player == nullptr) return;
  const int32_t id = call.m_nNumber <= 100 ? call.m_nNumber * 10 : call.m_nNumber;
  Battle()->CreateMonsterNear(id, player, player);
}

void Fps(const SDebugCommandCall&) {
  if (UI() != nullptr) UI()->ToggleFrameRateDisplay();
}

// "251".."254" and "261".."264": support 0..3 of the local or first AI player.
void Support(const SDebugCommandCall& call) {
  // The digits come from the table's word. For "253" the last one gives '3' - '1' = 2 and the '5'
  // picks the local player; "261" gives 0 and the first AI player. New words for this handler must
  // keep that three-character pattern.
  const int kind = call.m_szWord[2] - '1';
  StartSupport(call.m_szWord[1] == '5' ? GetLocalPlayerObj() : FirstAIPlayer(), kind);
}

// Lets one handler serve an open_ and close_ pair: a word that does not begin with open_ counts as
// off. It tests the table's word, so the spelling in kCommands decides.
bool IsOpenWord(const char* word) { return std::strncmp(word, "open_", 5) == 0; }

void RoomPasswordSwitch(const SDebugCommandCall& call) {
  if (Room() != nullptr) Room()->SetRoomPasswordEnabled(IsOpenWord(call.m_szWord));
}

void RoomAimAssist(const SDebugCommandCall& call) {
  if (Room() != nullptr) Room()->SetRoomAimAssist(IsOpenWord(call.m_szWord));
}

void RoomTeamBalance(const SDebugCommandCall& call) {
  if (Room() != nullptr) Room()->SetRoomTeamBalance(IsOpenWord(call.m_szWord));
}

void RoomPassword(const SDebugCommandCall& call) {
  if (Room() != nullptr) Room()->SetRoomPassword(call.m_sText.c_str());
}

void GameOver(const SDebugCommandCall& call) {
  // A device without a room or a room manager is refused with the same line as one that is not the
  // host. The typed number becomes the result unchanged, and a missing one is 0. Win and Lose do
  // not pass through this test.
  if (Room() != nullptr && Room()->HasRoomManager() && Room()->IsHost()) {
    RequestMatchEnd(call.m_nNumber);
  } else {
    ConsolePrintf(Console(), 1, "本地不是主机，game_over 命令无效！\n");
  }
}

void Win(const SDebugCommandCall&) { RequestMatchEnd(1); }
void Lose(const SDebugCommandCall&) { RequestMatchEnd(0); }

void EnterCustomise(const SDebugCommandCall& call) {
  int customising = 0;
  // Leaves when the HUD cannot tell its mode or is already customising. Entering twice therefore
  // pauses once, which keeps each Pause here matched by one Resume in LeaveCustomise.
  if (Hud() == nullptr || !Hud()->GetCustomiseMode(&customising) || customising) return;
  Hud()->SetCustomiseMode(1);
  call.m_pSystem->Pause();
}

void LeaveCustomise(const SDebugCommandCall& call) {
  int customising = 0;
  if (Hud() == nullptr || !Hud()->GetCustomiseMode(&customising) || !customising) return;
  Hud()->SetCustomiseMode(0);
  call.m_pSystem->Resume();
}

void ToggleMoveStick(const SDebugCommandCall&) {
  const int mode = g_GameOption.m_nMoveStickMode;
  // Swaps the modes 0 and 1, as 1 - 0 = 1 and 1 - 1 = 0; another value is left alone, since the
  // subtraction would give a mode outside the pair.
  if (mode == 0 || mode == 1) g_GameOption.SetMoveStickMode(1 - mode);
}

void ShowComboHint(const SDebugCommandCall&) {
  if (Hud() != nullptr) Hud()->ShowComboText(5.0f, 0, 5, false);
}

void ShowHeadshotHint(const SDebugCommandCall&) {
  if (Hud() != nullptr) Hud()->ShowHeadshotText(5.0f, 56, false);
}

void ReloadUI(const SDebugCommandCall&) {
  if (Hud() != nullptr) Hud()->ReloadHudLayouts(g_GameOption.m_bLeftHanded != 0);
}

void ShiftUI(const SDebugCommandCall& call) {
  // Flipped before the options are saved. ReloadUI hands the same flag to the HUD when it loads
  // the layouts.
  g_GameOption.m_bLeftHanded = g_GameOption.m_bLeftHanded ? 0 : 1;
  if (CSaveFileSystem* saves = call.m_pSystem->GetSaveFileSystem()) saves->Save(CSaveFileSystem::kTypeOption);
}

void DebugMode(const SDebugCommandCall& call) { call.m_pSystem->SetDebugMode(IsOpenWord(call.m_szWord) ? 1 : 0); }

// The aim assist's hover scan (its overlay shows with the debug display).
void AimHoverScan(const SDebugCommandCall& call) {
  call.m_pSystem->SetDebugAssist(IsOpenWord(call.m_szWord) ? 1 : 0);
}

using K = SDebugCommand;
// Searched from the top, and the first match wins. A prefix word also matches longer input, so a
// new one such as "add" placed above "add_msg" would hide it. A kWhole word must be the entire
// line, so it takes no argument; a command that needs one must be kPrefix.
const SDebugCommand kCommands[] = {
    {"?", K::kWhole, Help, false},
    {"create_room", K::kPrefix, CreateRoom, false},
    {"enum_room", K::kPrefix, EnumRoom, false},
    {"enter_room", K::kPrefix, EnterRoom, false},
    {"exit_room", K::kPrefix, ExitRoom, false},
    {"exit_battle", K::kPrefix, ExitBattle, false},
    {"set_ready", K::kPrefix, SetReady, false},
    {"set_prepare", K::kPrefix, SetReady, false},
    {"begin_game", K::kPrefix, BeginGame, false},
    {"108", K::kWhole, ChangeTeam, false},
    {"201", K::kWhole, HeadshotKill, false},
    {"202", K::kWhole, OrdinaryKill, false},
    {"203", K::kWhole, Revive, false},
    {"204", K::kWhole, UpperHit, false},
    {"205", K::kWhole, LowerHit, false},
    {"206", K::kWhole, FillRage, false},
    {"207", K::kWhole, ComboCountdown, false},
    {"buy_item", K::kPrefix, BuyItem, false},
    {"jump_wave", K::kPrefix, JumpWave, false},
    {"set_exp", K::kPrefix, SetExp, false},
    {"set_hp", K::kPrefix, SetHP, false},
    {"add_common", K::kPrefix, AddCommon, false},
    {"add_msg", K::kPrefix, AddMessage, false},
    {"add_kill_msg", K::kPrefix, AddKillMessage, false},
    {"level", K::kPrefix, Level, false},
    {"create_ai_player", K::kPrefix, CreateAIPlayer, false},
    {"create_monster", K::kPrefix, CreateMonster, false},
    {"create_uav", K::kPrefix, CreateUAV, false},
    {"fps", K::kPrefix, Fps, false},
    {"251", K::kWhole, Support, false},
    {"252", K::kWhole, Support, false},
    {"253", K::kWhole, Support, false},
    {"254", K::kWhole, Support, false},
    {"261", K::kWhole, Support, false},
    {"262", K::kWhole, Support, false},
    {"263", K::kWhole, Support, false},
    {"264", K::kWhole, Support, false},
    {"open_room_pw", K::kWhole, RoomPasswordSwitch, false},
    {"close_room_pw", K::kWhole, RoomPasswordSwitch, false},
    {"open_room_auto_aim", K::kWhole, RoomAimAssist, false},
    {"close_room_auto_aim", K::kWhole, RoomAimAssist, false},
    {"open_room_auto_balance", K::kWhole, RoomTeamBalance, false},
    {"close_room_auto_balance", K::kWhole, RoomTeamBalance, false},
    {"set_room_pw", K::kPrefix, RoomPassword, true},
    {"game_over", K::kPrefix, GameOver, false},
    {"7777", K::kWhole, Win, false},
    {"8888", K::kWhole, Lose, false},
    {"301", K::kWhole, EnterCustomise, false},
    {"302", K::kWhole, LeaveCustomise, false},
    {"303", K::kWhole, ToggleMoveStick, false},
    {"show_combo_ui", K::kWhole, ShowComboHint, false},
    {"show_headshot_ui", K::kWhole, ShowHeadshotHint, false},
    {"reload_ui", K::kWhole, ReloadUI, false},
    {"shift_ui", K::kWhole, ShiftUI, false},
    {"open_debug", K::kWhole, DebugMode, false},
    {"close_debug", K::kWhole, DebugMode, false},
    {"open_aim_hover", K::kWhole, AimHoverScan, false},
    {"close_aim_hover", K::kWhole, AimHoverScan, false},
};

// Written by hand and not derived from kCommands, so a new command needs its own line here. The
// leading numbers are menu labels and not always what is typed: entry 208 is run by typing
// buy_item.
const char* const kHelpLines[] = {
    "==================================\n",
    "指令菜单：\n",
    "0、显示指令菜单\n",
    "101、在线模式下，创建房间 命令格式：create_room\n",
    "102、在线模式下，列举房间 命令格式：enum_room\n",
    "103、在线模式下，加入房间 命令格式：enter_room[空格][房间ID]\n",
    "104、在线模式下，退出房间 命令格式：exit_room\n",
    "105、在线模式下，房客设置在房间中的状态为就绪 命令格式：set_ready\n",
    "106、在线模式下，房客设置在房间中的状态为准备 命令格式：set_prepare\n",
    "107、在线模式下，房主开始游戏 命令格式：begin_game\n",
    "108、在线模式下，玩家在房间准备时换队\n",
    "108、在线模式下，退出战斗\n",
    " \n",
    "==========测试功能指令开始==========\n",
    "201、主角被爆头击杀\n",
    "202、主角被普通击杀\n",
    "203、主角复活\n",
    "204、主角被击中上半身\n",
    "205、主角被击中下半身\n",
    "206、主角满怒\n",
    "207、连击倒计时\n",
    "208、购买物品 命令格式：buy_item[空格][物品ID]、\n",
    "209、生存模式跳波次 命令格式：jump_wave[空格][待跳波次数量]\n",
    "210、设置经验 命令格式：set_exp[空格][经验数量]\n",
    "211、设置通用提示 命令格式：add_common[空格][信息内容]\n",
    "212、设置血量 命令格式：set_hp[空格][血量]\n",
    "\t\t\t  参数说明：附件索引值：0-3 ：当前武器在改装数据表中对应的附件索引值\n",
    "220、添加游戏综合信息 命令格式：add_msg[空格][信息内容]\n",
    "223、强制比赛结束  命令格式：game_over[空格][结束状态]\n",
    "\t\t\t\t   参数说明：结束状态：0：表示失败，1：表示胜利，此参数只对单人游戏模式有效\n",
    "224、添加击杀信息 命令格式：add_kill_msg\n",
    "225、切换Cocos2D fps  显示功能\n",
    "226、显示连杀提示UI 命令格式：show_combo_ui\n",
    "227、显示爆头提示UI 命令格式：show_headshot_ui\n",
    "230、添加一个AIPlayer 命令格式：create_ai_player\n",
    "231、添加一个AIMonster  命令格式：create_monster[空格][Monster复合ID]\n",
    "232、添加一个UAV  命令格式：create_uav[空格][Monster复合ID]\n",
    "234、开启房间密码设置 命令格式：open_room_pw\n",
    "235、关闭房间密码设置 命令格式：close_room_pw\n",
    "236、设置房间密码 命令格式：set_room_pw\n",
    "237、开启房间辅助瞄准设置 命令格式：open_room_auto_aim\n",
    "238、关闭房间辅助瞄准设置 命令格式：close_room_auto_aim\n",
    "239、开启房间自动平衡设置 命令格式：open_room_auto_balance\n",
    "240、关闭房间自动平衡设置 命令格式：close_room_auto_balance\n",
    "251、开启卫星扫描功能\n",
    "252、开启动能打击\n",
    "253、空中打击\n",
    "254、地毯轰炸\n",
    "261、AIPlayer开启卫星扫描功能\n",
    "262、AIPlayer开启动能打击\n",
    "263、AIPlayer空中打击\n",
    "264、AIPlayer地毯轰炸\n",
    "==========测试功能指令结束==========\n",
    " \n",
    "==========操作控制功能指令开始==========\n",
    "301、进入UI自定义状态\n",
    "302、离开UI自定义状态\n",
    "303、切换移动操作模式\n",
    "304、切换开火模式【自动-非自动】\n",
    "305、重新加载UI 命令格式 reload_ui\n",
    "306、左右手UI切换 命令格式 shift_ui\n",
    "307、开启调试状态 命令格式 open_debug\n",
    "308、关闭调试状态 命令格式 close_debug\n",
    "==========操作控制功能指令结束==========\n",
    " \n",
    "==================================\n",
};

}  // namespace

// The table is static: the pointer stays valid for the whole run and must not be freed. The count
// pointer is written without a test and must not be null.
const SDebugCommand* GetDebugCommands(size_t* count) {
  *count = sizeof(kCommands) / sizeof(kCommands[0]);
  return kCommands;
}

// Runs nothing itself; the caller invokes the returned entry. The call's word, text and number are
// written only on a match, and its m_pSystem is not touched, so the caller must set that before
// running a handler that uses it.
const SDebugCommand* MatchDebugCommand(const char* text, SDebugCommandCall* call) {
  if (text == nullptr) return nullptr;
  // Hashed once ahead of the loop, as it is compared with every whole-word entry that is reached.
  const uint32_t wholeHash = Engine::HashName(text);
  for (const SDebugCommand& command : kCommands) {
    const size_t length = std::strlen(command.m_szWord);
    if (command.m_eKind == SDebugCommand::kWhole) {
      if (wholeHash != Engine::HashName(command.m_szWord)) continue;
    } else if (strncasecmp(text, command.m_szWord, length) != 0) {
      continue;
    }
    call->m_szWord = command.m_szWord;
    const char* argument = text + length;
    // Exactly one character is dropped, whichever it is: "set_hp 50" and "set_hp=50" both leave
    // "50". At the end of the line the pointer stays on the terminator, because a step further
    // would leave the string.
    if (*argument != '\0') ++argument;  // the separating character
    // Keeps what follows as typed, inner spaces included, so a message can have several words.
    call->m_sText.assign(argument, strnlen(argument, kTextLimit));
    const std::string number(argument, strnlen(argument, kNumberLimit));
    // Reading stops at the first character that is not part of a number, so "12abc" gives 12 and
    // "abc" gives 0.
    const long long value = std::strtoll(number.c_str(), nullptr, 10);
    // Held to the 32-bit range before the cast, which would otherwise change the value: 3000000000
    // becomes 2147483647. Input too large for strtoll has already been cut to the limit of long
    // long and ends at the same bound.
    call->m_nNumber = static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : (value > INT32_MAX ? INT32_MAX : value));
    return &command;
  }
  return nullptr;
}

void PrintDebugCommandHelp() {
  // Passed as an argument and not as the format, so a percent sign in a help line would be printed
  // as it stands.
  for (const char* line : kHelpLines) ConsolePrintf(Console(), 1, "%s", line);
}

#endif  // ZORVO_DEBUG_CONSOLE
