#pragma once
// The screens the framework opens by name (pause and support dialogs, the
// in-battle chart, the battle report, the loading scene), each registered
// by the room that builds it. Asking for one that is not registered logs
// that it is not available and builds nothing. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace cocos2d {
class CCScene;
}

// Names of the screens the bridge opens.
extern const char* const kScreenGamePause;
extern const char* const kScreenInBattleChart;
extern const char* const kScreenMilitarySupport;
extern const char* const kScreenBattleReport;
extern const char* const kScreenLoading;
// The screens that follow the battle report, named after their classes:
// values[0] the game mode, values[1] the result (0 dead, 1 won, 2 lost,
// 3 draw), values[2] 1 for a death screen (the lottery reads only the mode).
extern const char* const kScreenBattleReportLottery;
extern const char* const kScreenBattleReportWinner;
extern const char* const kScreenBattleReportChartVS;
extern const char* const kScreenBattleReportChartCoop;
// The menu screens the frame buttons, the shop keys and the notices open,
// named after their classes.
extern const char* const kScreenArmoryShop;
extern const char* const kScreenUAVShop;
extern const char* const kScreenArmoryBar;
extern const char* const kScreenItemShop;
extern const char* const kScreenAssistant;
extern const char* const kScreenChat;
extern const char* const kScreenMailSystem;
extern const char* const kScreenMailPlayer;
extern const char* const kScreenMailApply;
// The friends dialog: the friend panel alone, a pick opening the card.
extern const char* const kScreenFriends;
extern const char* const kScreenStoreWeapon;
extern const char* const kScreenStoreArmor;
extern const char* const kScreenWeaponUpgrade;
extern const char* const kScreenArmorUpgrade;
// An armour piece's level-up (values[0] its user prop id, values[1] 1 when
// opened from the armour storage, which it returns to).
extern const char* const kScreenAddLvlArmor;
// A gun's modification (values[0] its user prop id, values[1] the part tab:
// 0 sight, 1 muzzle, 2 magazine, -1 chosen from the gun's record) and the help book.
extern const char* const kScreenWeaponModify;
extern const char* const kScreenHelp;
// A gun's level-up (values[0] its user prop id, values[1] 1).
extern const char* const kScreenAddLvlWeapon;
// The level-up's material pickers: a gun or an armour piece chosen into
// `slot` (0 for none), `ids` the user prop ids already taken, which the
// list leaves out.
extern const char* const kScreenSelectWeapon;
extern const char* const kScreenSelectArmory;
// The main menu's sub-screens, the lobbies its next button leads to and the shops of its unlock icons.
extern const char* const kScreenSignature;
extern const char* const kScreenAchievement;
extern const char* const kScreenRanking;
extern const char* const kScreenLobbyCampaign;
// The campaign lobby's neighbours through its tabs and the short trigger press.
extern const char* const kScreenLobbyArena;
extern const char* const kScreenLobbyRealTime;
extern const char* const kScreenGamepadLobby;
extern const char* const kScreenGamepadHelp;
// The more-games dialog, opened from the assistant.
extern const char* const kScreenMoreGames;
extern const char* const kScreenItemBoost;
extern const char* const kScreenItemMunition;
// The arena road: the challenge lobby, another player's card (id its uid,
// values[0] the mode: 0 plain, 1 challenge, 2 revenge; values[1] the price
// of one further challenge) and the dialogs the card and the challenge lobby
// open (the hero ranking, writing mail to id/text, one's brokerage price).
extern const char* const kScreenLobbyArenaChallenge;
extern const char* const kScreenUserInfo;
extern const char* const kScreenArenaHeroRank;
extern const char* const kScreenWriteMail;
extern const char* const kScreenBrokeragePrice;
// The options dialog; values[0] the battle's game mode, -1 outside a battle.
extern const char* const kScreenOptions;
// The start: the main menu, the offline lobby, the real-time room scenes
// (versus and co-operative) and the cover.
extern const char* const kScreenMainMenu;
extern const char* const kScreenLobbyOffline;
extern const char* const kScreenRoomVS;
extern const char* const kScreenRoomCP;
extern const char* const kScreenCover;
// The real-time lobby's room screens: the automatic matching settings
// (values[0] 0 from the quick-match mode, 1 from the agent button), room
// creation (values[0] the game mode) and the room list.
extern const char* const kScreenAutoMatchSettings;
extern const char* const kScreenRoomCreate;
extern const char* const kScreenRoomList;
// The tool bar's screens: the quests (values[0] the jump target, -1 none),
// the news dialog (values[0] its tab), the capsule machine and the lucky
// house.
extern const char* const kScreenQuestMain;
extern const char* const kScreenNews;
extern const char* const kScreenGashapon;
extern const char* const kScreenLuckyHouse;
// The lucky house's draw screen (values[0] the house: 0 primary, 1
// advanced) and its winners' dialog (values[0] the house, `ids` its top
// prizes as PassGiftScreenArgs packs them, screens/rewards/lucky/LuckyHouseScreens.h).
extern const char* const kScreenLuckyHousePlay;
extern const char* const kScreenLuckyHousePassGift;

struct SScreenArgs {
  int32_t values[3] = {0, 0, 0};
  // A user the screen opens with (the chat's partner): name and 64-bit id;
  // empty and 0 for none.
  std::string text;
  int64_t id = 0;
  // Where a picker writes its choice; it must outlive the picker (the
  // caller's scene, under the picker on the stack). Null for none.
  int32_t* slot = nullptr;
  std::vector<int32_t> ids;
};

// An autoreleased scene, or null when it cannot be made.
using ScreenBuilder = cocos2d::CCScene* (*)(const SScreenArgs& args);

// A null builder removes the name.
void RegisterScreenBuilder(const char* name, ScreenBuilder builder);
bool IsScreenAvailable(const char* name);
// The builder registered under the name, null for none.
ScreenBuilder GetScreenBuilder(const char* name);
// Null, with the warning logged, when nothing is registered under the name.
cocos2d::CCScene* BuildScreen(const char* name, const SScreenArgs& args);
void ClearScreenBuilders();
// The named screen pushed over the running one in a fade of `fade` seconds
// through black (at once for 0); false when nothing was built.
bool PushScreen(const char* name, const SScreenArgs& args, float fade);
// The named screen in place of the running one, likewise.
bool ReplaceScreen(const char* name, const SScreenArgs& args, float fade);
// The named screen in place of the whole stack (popped to its root first),
// likewise: nothing is left under it to go back to (a battle left).
bool ReplaceRootScreen(const char* name, const SScreenArgs& args, float fade);
