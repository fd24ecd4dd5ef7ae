#pragma once
// The names the game client and the game server agree on: the address form,
// every API path, the reply codes and the shared field names. Both sides use
// these constants, never their own literals.
#include <cstddef>
#include <cstdint>

namespace ApiNames {

// "%s/api/v1/%s": the base address (no trailing "/") and the path.
constexpr const char* kUrlForm = "%s/api/v1/%s";
// Bodies travel as text in both directions.
constexpr const char* kContentType = "text/plain";
// The signing secret has this many characters.
constexpr std::size_t kSecretLength = 12;
// Neither side reads a body (raw or inflated) past this size.
constexpr std::size_t kMaxBodyBytes = 4u * 1024u * 1024u;

// Fields every request carries.
constexpr const char* kUid = "uid";
constexpr const char* kLoginToken = "login_token";
constexpr const char* kClientTime = "client_time";
// Fields every reply carries.
constexpr const char* kCode = "code";
constexpr const char* kMsg = "msg";
// Balances a successful reply may carry; the client sets them on its record.
constexpr const char* kUserGold = "user_gold";
constexpr const char* kUserPoint = "user_point";
constexpr const char* kUserPops = "user_pops";
// The bootstrap reply's API base address.
constexpr const char* kHttpApiAdr = "http_api_adr";

// Reply codes.
constexpr int32_t kCodeNoReply = -1;  // client side only: no valid reply
constexpr int32_t kCodeOk = 0;
constexpr int32_t kCodeMalformed = 1;
constexpr int32_t kCodeBadToken = 3;
constexpr int32_t kCodeUnknownPath = 4;
// Codes 1..999 are errors the client shows in its box; 1000 and above are
// refusals the screens read themselves.
constexpr int32_t kCodeLastError = 999;
constexpr int32_t kCodeFirstRefusal = 1000;
constexpr int32_t kCodeClientOutdated = 1002;
constexpr int32_t kCodeRefused2001 = 2001;
constexpr int32_t kCodeRefused3013 = 3013;
constexpr int32_t kCodeRefused201801 = 201801;
// An invite code the account has already used once.
constexpr int32_t kCodeRefused201803 = 201803;
constexpr int32_t kCodePartnerSessionInvalid = 307401;
constexpr int32_t kCodeCoinsShort = 5001;
constexpr int32_t kCodeCreditsShort = 5002;
constexpr int32_t kCodePopsShort = 5003;
constexpr int32_t kCodeValueDiffers = 5004;
constexpr int32_t kCodeLimitReached = 5005;
constexpr int32_t kCodeNotFound = 5006;
constexpr int32_t kCodeWrongState = 5007;
constexpr int32_t kCodeInvalidArgument = 5008;
constexpr int32_t kCodeNameTaken = 5009;
constexpr int32_t kCodeTooFrequent = 5010;

// Path prefixes that go to the API base; "server/game_info" goes to the
// bootstrap address, everything else to the zone's game server.
constexpr const char* kApiBasePrefixes[] = {"device/", "update/", "partner/", "account/"};

// Paths.
namespace Path {
constexpr const char* kServerGameInfo = "server/game_info";
constexpr const char* kServerEnter = "server/enter";
constexpr const char* kServerHeart = "server/heart";
constexpr const char* kServerRoomList = "server/room_list";
constexpr const char* kServerFreePsList = "server/free_ps_list";
constexpr const char* kServerGetBaseFile = "server/get_base_file";
constexpr const char* kServerGetFile = "server/get_file";
constexpr const char* kServerRankList = "server/rank_list";
constexpr const char* kServerSearchUid = "server/search_uid";
constexpr const char* kDeviceInit = "device/init";
constexpr const char* kUpdateList = "update/list";
constexpr const char* kPartnerLogin = "partner/login";
constexpr const char* kPartnerBackLogin = "partner/back_login";
constexpr const char* kAccountFrontLogin = "account/front_login";
constexpr const char* kAccountBackLogin = "account/back_login";
constexpr const char* kAccountRegister = "account/register";
constexpr const char* kAccountChkUsername = "account/chk_username";
constexpr const char* kAccountChangePassword = "account/change_password";
constexpr const char* kAccountChangeUserTitle = "account/change_user_title";
constexpr const char* kAccountUpdateInfo = "account/update_info";
constexpr const char* kAccountRndNickname = "account/rnd_nickname";
constexpr const char* kAccountUseInviteCode = "account/use_invite_code";
constexpr const char* kAccountGetInviteCode = "account/get_invite_code";
constexpr const char* kAccountUpdateAvatar = "account/update_avatar";
constexpr const char* kPlayerSyncAvatar = "player/sync_avatar";
constexpr const char* kPlayerSaveBag = "player/save_bag";
constexpr const char* kPlayerSaveState = "player/save_state";
constexpr const char* kPlayerSaveSetting = "player/save_setting";
constexpr const char* kPlayerSaveUavs = "player/save_uavs";
constexpr const char* kPlayerUpdateAchieve = "player/update_achieve";
constexpr const char* kPlayerUpdateGuide = "player/update_guide";
constexpr const char* kPlayerConfirmNotice = "player/confirm_notice";
constexpr const char* kPlayerFillPower = "player/fill_power";
constexpr const char* kPlayerShareGift = "player/share_gift";
constexpr const char* kPlayerUseFatigue = "player/use_fatigue";
constexpr const char* kPlayerUseConsumable = "player/use_consumable";
constexpr const char* kPlayerChangeBrokeragePrice = "player/change_brokerage_price";
constexpr const char* kPlayerGetLoginGift = "player/get_login_gift";
constexpr const char* kPlayerGetOnlineGift = "player/get_online_gift";
constexpr const char* kPlayerGetSignGift = "player/get_sign_gift";
constexpr const char* kPlayerGetSignList = "player/get_sign_list";
constexpr const char* kPlayerLoginGiftList = "player/login_gift_list";
constexpr const char* kPlayerLvlDownGift = "player/lvl_down_gift";
constexpr const char* kPlayerVipGiftInfo = "player/vip_gift_info";
constexpr const char* kPropShopList = "prop/shop_list";
// "user_gold", "user_point" and "user_pops" of its reply are the balances
// after the payment and after every currency the bought pack grants: the
// client adds none of the gift's currencies on top.
constexpr const char* kPropBuy = "prop/buy";
constexpr const char* kPropBuyDeliver = "prop/buy_deliver";
constexpr const char* kPropGroupExchange = "prop/group_exchange";
constexpr const char* kPropGunAtthEquip = "prop/gun_atth_equip";
constexpr const char* kPropPromoteDeal = "prop/promote_deal";
constexpr const char* kPropRepair = "prop/repair";
constexpr const char* kPropUpgrade = "prop/upgrade";
constexpr const char* kPropUpgradeEx = "prop/upgrade_ex";
constexpr const char* kPropUpgradeUnfreeze = "prop/upgrade_unfreeze";
constexpr const char* kStageFightStart = "stage/fight_start";
constexpr const char* kMultiFightStart = "multi/fight_start";
constexpr const char* kArenaFightStart = "arena/fight_start";
constexpr const char* kArenaFightEnd = "arena/fight_end";
constexpr const char* kArenaTangledFightStart = "arena/tangled_fight_start";
constexpr const char* kArenaAutoMatch = "arena/auto_match";
constexpr const char* kArenaBuyFightCnt = "arena/buy_fight_cnt";
constexpr const char* kArenaBuyUnfreeze = "arena/buy_unfreeze";
constexpr const char* kArenaGetRankGift = "arena/get_rank_gift";
constexpr const char* kArenaHeroRank = "arena/hero_rank";
constexpr const char* kArenaLobby = "arena/lobby";
constexpr const char* kTaskRefreshList = "task/refresh_list";
constexpr const char* kTaskUpdateTarget = "task/update_target";
constexpr const char* kTaskGetGift = "task/get_gift";
constexpr const char* kChatFullList = "chat/full_list";
constexpr const char* kChatNewList = "chat/new_list";
constexpr const char* kChatSend = "chat/send";
constexpr const char* kMailList = "mail/list";
constexpr const char* kMailDetail = "mail/detail";
constexpr const char* kMailDelete = "mail/delete";
constexpr const char* kMailSend = "mail/send";
constexpr const char* kMailConfirmReq = "mail/confirm_req";
constexpr const char* kRelationAdd = "relation/add";
constexpr const char* kRelationGetList = "relation/get_list";
constexpr const char* kRelationRemove = "relation/remove";
constexpr const char* kEventCapsuleToyInfo = "event/capsule_toy_info";
constexpr const char* kEventCapsuleToyDraw = "event/capsule_toy_draw";
constexpr const char* kEventFightGift = "event/fight_gift";
constexpr const char* kEventLuckyHouseInfo = "event/lucky_house_info";
constexpr const char* kEventLuckyHouseDraw = "event/lucky_house_draw";
constexpr const char* kEventLuckyHouseHistory = "event/lucky_house_history";
constexpr const char* kNewsList = "news/list";
constexpr const char* kNewsDetail = "news/detail";
// Player requests.
constexpr const char* kPlayerBuyRelive = "player/buy_relive";
// Fights: the ends the start paths pair with.
constexpr const char* kStageFightEnd = "stage/fight_end";
constexpr const char* kMultiFightEnd = "multi/fight_end";
constexpr const char* kArenaTangledFightEnd = "arena/tangled_fight_end";
}  // namespace Path

// The player record in the server-entry reply (and "server/get_file"):
// containers at the top of the reply, then the entry's own values. Both
// sides keep a record in this shape.
namespace Record {
constexpr const char* kRoleInfo = "role_info";            // object
constexpr const char* kBagList = "bag_list";
constexpr const char* kGunList = "gun_list";
constexpr const char* kGunPartList = "atth_list";         // in a gun: {"rid", "ep_t", "equip"}
constexpr const char* kArmorList = "armor_list";
constexpr const char* kItemList = "item_list";            // a timed prop ends at "ed_t"
constexpr const char* kItemEndTime = "ed_t";
constexpr const char* kSpecialTextList = "spf_txt_list";
constexpr const char* kSpecialSoundList = "spf_sound_list";
constexpr const char* kLicenceList = "licence_list";
constexpr const char* kUavList = "uav_list";
constexpr const char* kLevelList = "level_list";
constexpr const char* kStatInfo = "stat_info";            // object
constexpr const char* kQuestList = "quest_list";
constexpr const char* kAchieveList = "achieve_list";
constexpr const char* kRelationList = "relation_list";
constexpr const char* kRelationType = "relation_type";
constexpr const char* kOnlineGiftList = "online_gift_list";
constexpr const char* kEmployList = "employ_list";
// Top-level values of the entry reply.
constexpr const char* kServerTime = "server_time";        // 64-bit seconds
constexpr const char* kEnergyTimeList = "energy_time_list";  // [{"hour", "minute"}]
constexpr const char* kHour = "hour";
constexpr const char* kMinute = "minute";
constexpr const char* kFatigueDeductList = "fatigue_deduct_list";  // [{"fight_type", "val"}]
constexpr const char* kFightType = "fight_type";
constexpr const char* kVal = "val";
constexpr const char* kMailUnread = "mail_unread";        // {"sys_cnt", "user_cnt", "req_cnt"}
constexpr const char* kSysCnt = "sys_cnt";
constexpr const char* kUserCnt = "user_cnt";
constexpr const char* kReqCnt = "req_cnt";
constexpr const char* kConfigInfo = "config_info";        // server settings, "show_nav_ad_bar" too
constexpr const char* kShowNavAdBar = "show_nav_ad_bar";
// The lucky house and the capsule machine are offered (not 0).
constexpr const char* kLuckyHouseOpen = "lucky_house_open";
constexpr const char* kCapsuleToyOpen = "capsule_toy_open";
constexpr const char* kFatiguePowerInterval = "fatigue_power_interval";    // also at the top
constexpr const char* kFatiguePowerRecoverVal = "fatigue_power_recover_val";  // also at the top
constexpr const char* kLevel = "level";
constexpr const char* kGiftList = "gift_list";            // [{"title", "cnt", "type", "rid"}], sent once
constexpr const char* kLostPoint = "lost_point";
constexpr const char* kInstanceList = "instance_list";
constexpr const char* kRelivePrice = "relive_price";
constexpr const char* kBrokeragePrice = "brokerage_price";
// The record's title ("role_info" and "relation_list"; the Parts name no
// key for the role's title, so the account's "user_title" serves).
constexpr const char* kUserTitle = "user_title";
// Top-level values of a record beside its containers: the bag in use and
// the chosen kill text and sound.
constexpr const char* kCurrBagId = "curr_bag_id";
constexpr const char* kSpfTxtRid = "spf_txt_rid";
constexpr const char* kSpfSoundRid = "spf_sound_rid";
// Top-level server times of the entry reply (64-bit seconds).
constexpr const char* kArenaCdTime = "arena_cd_time";
constexpr const char* kRewardsTime = "rewards_time";
// "instance_list" entries.
constexpr const char* kIid = "iid";
constexpr const char* kSu = "su";
// A gun part of "atth_list": installed when not 0.
constexpr const char* kEquip = "equip";
// The element keys of the record's containers.
// "role_info".
constexpr const char* kNickname = "nickname";
constexpr const char* kGold = "gold";
constexpr const char* kPoint = "point";
constexpr const char* kAvatarUrl = "avatar_url";
constexpr const char* kPower = "power";
constexpr const char* kPowerMarkTime = "power_mark_time";
constexpr const char* kEnergy = "energy";
constexpr const char* kEnergyMarkTime = "energy_mark_time";
constexpr const char* kPop = "pop";
constexpr const char* kVip = "vip";
constexpr const char* kExp = "exp";
// The role's daily counters, in the record's order.
constexpr const char* kDailyCounters[] = {
    "prop_deliver_day_buy_cnt", "upgrade_unfreeze_day_buy_cnt", "arena_unfreeze_day_buy_cnt",
    "power_day_buy_cnt",        "user_share_day_cnt",           "gold_buy_day_cnt",
    "chat_global_day_cnt",      "lvl_down_gift_state",          "day_online_sec",
    "day_online_last_gift_sec", "pay_once_gift_status",         "pay_once_gift_type",
    "pay_once_gift_res_id",     "pay_once_gift_cnt"};
constexpr const char* kUpgradeUserPropId = "upgrade_user_prop_id";
constexpr const char* kUpgradeEffectedTime = "upgrade_effected_time";
constexpr const char* kUpgradeType = "upgrade_type";
constexpr const char* kUpgradeNotice = "upgrade_notice";
constexpr const char* kCapsuleToyFreeUseTime = "capsule_toy_free_use_time";
constexpr const char* kWeiboFirst = "weibo_first";
constexpr const char* kArenaFightDayCnt = "arena_fight_day_cnt";
constexpr const char* kArenaFightDayBuyCnt = "arena_fight_day_buy_cnt";
constexpr const char* kGuideStep = "guide_step";
// Every owned thing (guns, armour, props, special texts and sounds,
// licences, gun parts).
constexpr const char* kUpid = "upid";
constexpr const char* kRid = "rid";
constexpr const char* kEffectiveNotice = "ef_n";
constexpr const char* kDurability = "dur";
constexpr const char* kCnt = "cnt";
constexpr const char* kEffectiveTime = "ef_t";
constexpr const char* kExpiryTime = "ep_t";
constexpr const char* kBuyTime = "by_t";
constexpr const char* kUpgradeLevel = "mup_lvl";
constexpr const char* kSkillList = "sk_ls";  // [{"sk_t", "sk_1", "sk_2"}]
constexpr const char* kSkillType = "sk_t";
constexpr const char* kSkillValue1 = "sk_1";
constexpr const char* kSkillValue2 = "sk_2";
// Guns.
constexpr const char* kDamageUpgrades = "ak_ucnt";
constexpr const char* kDamagePve = "ak_e";
constexpr const char* kDamagePvp = "ak_p";
constexpr const char* kLastDamagePve = "l_ak_e";
constexpr const char* kLastDamagePvp = "l_ak_p";
constexpr const char* kSpeedUpgrades = "sp_ucnt";  // rate of fire, or armour's move speed
constexpr const char* kSpeed = "sp";
constexpr const char* kLastSpeed = "l_sp";
// Armour.
constexpr const char* kDefence = "df";
constexpr const char* kLastDefence = "l_df";
constexpr const char* kDefenceUpgrades = "df_ucnt";
// Bags.
constexpr const char* kBagId = "bag_id";
constexpr const char* kResId = "res_id";
constexpr const char* kMasterGunId = "master_gun_id";
constexpr const char* kSlaveGunId = "slave_gun_id";
constexpr const char* kHelmetId = "helmet_id";
constexpr const char* kVestId = "vest_id";
constexpr const char* kShoesId = "shoes_id";
// Support units.
constexpr const char* kUnitsReady = "c_cnt";
constexpr const char* kBuildStart = "b_s_t";
constexpr const char* kBuilding = "b_cnt";
constexpr const char* kBuildProgress = "b_p_t";
// Level results.
constexpr const char* kMid = "mid";
constexpr const char* kLvl = "lvl";
// Statistics: "hero_rank", "maxcombo" and per block the prefix with
// "kills", "deaths", "headshot", "maxcombo", "cnt", "win", "tie", "lose"
// (stage up to "cnt"; arena attack with "attackcnt", "attackwin",
// "attacktie", "attacklose"; arena defence only "defencecnt" to
// "defencelose").
constexpr const char* kHeroRank = "hero_rank";
constexpr const char* kMaxCombo = "maxcombo";
// Quests and achievements.
constexpr const char* kTid = "tid";
constexpr const char* kTrgA = "trg_a";
constexpr const char* kAid = "aid";
constexpr const char* kAVal = "a_val";
constexpr const char* kAlt = "alt";
// Online gifts.
constexpr const char* kGiftSec = "gift_sec";
constexpr const char* kGiftType = "gift_type";
// "config_info".
constexpr const char* kFatiguePowerMaxVal = "fatigue_power_max_val";
constexpr const char* kFatigueEnergyMaxVal = "fatigue_energy_max_val";
constexpr const char* kUserSharePower = "user_share_power";
constexpr const char* kWeiboFirstPoint = "weibo_first_point";
constexpr const char* kPropUpgradeFreezeTime = "prop_upgrade_freeze_time";
constexpr const char* kMapDayFightRatio = "map_day_fight_ratio";
// In "role_info", kept by the server: the server time of the last entry
// (daily resets and energy supplies count from it) and the local days in a
// row the player has entered.
constexpr const char* kEnterTime = "enter_time";
constexpr const char* kLoginDays = "login_days";
// Player requests: the matchmaking agent's settings in "role_info" (the
// player's own brokerage price is kept there too, as "brokerage_price").
constexpr const char* kAgentHost = "agent_host";
constexpr const char* kAgentAutoMatch = "agent_auto_match";
constexpr const char* kAgentMode = "agent_mode";
constexpr const char* kAgentMid = "agent_mid";
// The kill text and sound a record without a choice stands for.
constexpr int32_t kDefaultSpfTxtRid = 80001;
constexpr int32_t kDefaultSpfSoundRid = 80021;
// Shop: the promotion offered to the player ({"res_id", "discount",
// "first"}) and the gift codes already exchanged (texts).
constexpr const char* kPromoteInfo = "promote_info";
constexpr const char* kDiscount = "discount";
constexpr const char* kFirst = "first";
constexpr const char* kUsedGiftCodes = "used_code_list";
// Arena slice: the record's arena values (in "role_info"): the level-data
// version the player last sent, the rank carried into the current rewards
// period and that period's index, the last period whose rank gift was
// taken; at the top, the defence records the arena fights write.
constexpr const char* kGameLvl = "game_lvl";
constexpr const char* kArenaLastRank = "arena_last_rank";
constexpr const char* kArenaRankPeriod = "arena_rank_period";
constexpr const char* kArenaGiftPeriod = "arena_gift_period";
constexpr const char* kArenaBattleRecords = "arena_br_list";
// Quests and achievements: the quests whose reward was given, with the
// local day it was given on (a daily quest comes back the next day).
constexpr const char* kQuestDone = "quest_done";  // [{"tid", "day"}]
constexpr const char* kDay = "day";
// Rewards slice (in "role_info"): the local day of the Sunday that starts
// the sign-in week and its signed days (bit n for week day n, 1 to 8); the
// local day the login-ladder gift was last taken; when heart-beats were
// last credited; the level-data version sent at the last entry; the
// download gift taken (not 0).
constexpr const char* kSignWeek = "sign_week";
constexpr const char* kSignMask = "sign_mask";
constexpr const char* kLoginGiftDay = "login_gift_day";
constexpr const char* kOnlineCreditTime = "online_credit_time";
constexpr const char* kEntryLvlVersion = "entry_game_lvl";
constexpr const char* kLvlDownGiftState = "lvl_down_gift_state";
constexpr const char* kDayOnlineSec = "day_online_sec";
constexpr const char* kDayOnlineLastGiftSec = "day_online_last_gift_sec";
}  // namespace Record

// The account values the logins carry and the panels send.
namespace Account {
constexpr const char* kAccountType = "account_type";
constexpr const char* kUserName = "user_name";
constexpr const char* kPassword = "password";
constexpr const char* kOldPassword = "old_password";
constexpr const char* kNewPassword = "new_password";
constexpr const char* kPartnerUid = "partner_uid";
constexpr const char* kPartnerSession = "partner_session";
constexpr const char* kInfoLevel = "info_level";
constexpr const char* kExtendInfo = "extend_info";  // {"user_title", "nickname", "avatar_url"}
constexpr const char* kUserTitle = "user_title";
constexpr const char* kNickname = "nickname";
constexpr const char* kAvatarUrl = "avatar_url";
constexpr const char* kAvatarId = "avatar_id";
constexpr const char* kNewAvatarUrl = "new_avatar_url";
constexpr const char* kInviteCode = "invite_code";
// The invite reply's gifts: the inviting player's and the invited player's.
constexpr const char* kSenderResId = "sender_res_id";
constexpr const char* kUserResId = "user_res_id";
// A gift's body as the invites write it and the entry's "gift_list" sends it.
constexpr const char* kGiftTitle = "title";
constexpr const char* kGiftCount = "cnt";
constexpr const char* kGiftType = "type";
constexpr const char* kGiftResId = "rid";
// Texts the panels send, in bytes.
constexpr std::size_t kMaxUserTitle = 20;
constexpr std::size_t kMaxNickname = 20;
constexpr std::size_t kMaxAvatarUrl = 1023;
constexpr std::size_t kInviteCodeLength = 19;
constexpr int32_t kMaxAvatarId = 5;
}  // namespace Account

// The shop: the price list, purchases, deliveries, parts, the promotion
// and gift codes.
namespace Shop {
constexpr const char* kMerchClass = "merch_class";  // class numbers joined by commas
constexpr const char* kPropList = "prop_list";      // [{"cls", "pid", "rid", "gold", ...}]
constexpr const char* kCls = "cls";
constexpr const char* kPid = "pid";
constexpr const char* kRid = "rid";
constexpr const char* kGold = "gold";
constexpr const char* kPoint = "point";
constexpr const char* kPop = "pop";
constexpr const char* kLvl = "lvl";
constexpr const char* kDeliverSeconds = "de_t";
constexpr const char* kPayType = "type";
constexpr const char* kNew = "n";
constexpr const char* kHot = "h";
constexpr const char* kNum = "num";
constexpr const char* kDis = "dis";
constexpr const char* kCos = "cos";
constexpr const char* kPropId = "prop_id";
constexpr const char* kCount = "count";
constexpr const char* kGunId = "gun_id";
constexpr const char* kUserPropId = "user_prop_id";
constexpr const char* kPayPoint = "pay_point";
constexpr const char* kEquipResId = "equip_res_id";
constexpr const char* kUnloadResId = "unload_res_id";
constexpr const char* kResId = "res_id";
constexpr const char* kIsBuy = "is_buy";
constexpr const char* kCodeNum = "code_num";
// The gift record of a reply: what the player received.
constexpr const char* kGiftInfo = "gift_info";
constexpr const char* kGiftId = "gift_id";
constexpr const char* kGiftType = "gift_type";  // 0 coins, 1 pops, 2 merchandise, 3 experience, 4 credits
constexpr const char* kCnt = "cnt";
constexpr const char* kParentUpid = "parent_upid";
constexpr const char* kGiftDesc = "gift_desc";
constexpr const char* kGiftSign = "gift_sign";
constexpr const char* kSubGiftList = "sub_gift_info_list";
// A bought piece whose delivery is pending: when it arrives (server seconds).
constexpr const char* kEffectiveTime = "ef_t";
// Counts a purchase may have.
constexpr int32_t kMinCount = 1;
constexpr int32_t kMaxCount = 99;
constexpr int32_t kGiftMerchandise = 2;
// Merchandise classes 0 to 12.
constexpr int32_t kClassCount = 13;
}  // namespace Shop
// Quests ("task/...") and achievements ("player/update_achieve").
namespace Task {
constexpr const char* kTaskList = "task_list";  // [{"task_id", "target_a", "task_status"}]
constexpr const char* kTaskId = "task_id";
constexpr const char* kTargetA = "target_a";
constexpr const char* kTaskStatus = "task_status";
constexpr int32_t kStatusOpen = 0;
constexpr int32_t kStatusDone = 1;
// A quest's reward as gift records: [{"gift_id", "gift_type", "cnt", "res_id"}].
constexpr const char* kGiftList = "gift_list";
constexpr const char* kGiftId = "gift_id";
constexpr const char* kGiftType = "gift_type";
constexpr const char* kGiftCount = "cnt";
constexpr const char* kGiftResId = "res_id";
constexpr int32_t kGiftCoins = 0;
constexpr int32_t kGiftPops = 1;
constexpr int32_t kGiftExp = 3;
constexpr int32_t kGiftCredits = 4;
// The experience and level after a reward.
constexpr const char* kAttrInfo = "attr_info";  // {"exp", "level"}
constexpr const char* kExp = "exp";
constexpr const char* kLevel = "level";
constexpr const char* kAchieveId = "achieve_id";
constexpr const char* kAchieveVal = "achieve_val";
constexpr const char* kIsAlert = "is_alert";
constexpr const char* kGetPoint = "get_point";
constexpr const char* kGetPop = "get_pop";
constexpr const char* kGetGold = "get_gold";
constexpr const char* kGetExp = "get_exp";
// Most quests one list carries, either way.
constexpr unsigned int kMaxTasks = 200;
}  // namespace Task

// Bootstrap: what the cover sends and reads at start-up, device
// registration with its zone list, and the update list.
namespace Bootstrap {
constexpr const char* kGameType = "game_type";
// Also sent by server entry, with "client_type".
constexpr const char* kClientType = "client_type";
constexpr const char* kPlat = "plat";
constexpr const char* kChannelId = "channel_id";
constexpr const char* kAppKey = "app_key";
constexpr const char* kBid = "bid";
constexpr const char* kDeviceUniqueId = "device_unique_id";
constexpr const char* kDeviceMac = "device_mac";
constexpr const char* kIdfa = "idfa";
constexpr const char* kDeviceType = "device_type";
constexpr const char* kDeviceVersion = "device_version";
constexpr const char* kDeviceRegion = "device_region";
constexpr const char* kDeviceLang = "device_lang";
constexpr const char* kDeviceNotifyToken = "device_notify_token";
constexpr const char* kGameVersion = "game_version";
constexpr const char* kGameLvl = "game_lvl";
constexpr const char* kGameBuild = "game_build";
constexpr const char* kGameLang = "game_lang";
constexpr const char* kAreaId = "area_id";
constexpr const char* kResVersion = "res_version";
// Where a new client is got (device registration at 2001, the update list
// at 1002).
constexpr const char* kClientDownUrl = "client_down_url";
constexpr const char* kZoneList = "zone_list";  // [{"zone_id", "zone_name", ...}]
constexpr const char* kZoneId = "zone_id";
constexpr const char* kZoneName = "zone_name";
constexpr const char* kGameServerUrl = "game_server_url";
constexpr const char* kRoomServerUrl = "room_server_url";
constexpr const char* kTop = "top";
constexpr const char* kStatus = "status";
constexpr const char* kNew = "new";
constexpr const char* kInviteCodeOpen = "invite_code_open";
constexpr const char* kInviteCodeUserResId = "invite_code_user_res_id";
constexpr const char* kResUpdateList = "res_update_list";  // [{"url", "name", "md5", "size", "unzip_size"}]
constexpr const char* kLvlUpdateList = "lvl_update_list";
constexpr const char* kUrl = "url";
constexpr const char* kName = "name";
constexpr const char* kMd5 = "md5";
constexpr const char* kSize = "size";
constexpr const char* kUnzipSize = "unzip_size";
}  // namespace Bootstrap

// The fields and reply values of the "player/" requests.
namespace Player {
// "player/save_state".
constexpr const char* kSpecificTextResId = "specific_text_res_id";
constexpr const char* kSpecificSoundResId = "specific_sound_res_id";
// "player/save_bag" sends "bag_id" and the five slots of ApiNames::Record;
// an empty slot is -1.
constexpr int32_t kEmptySlot = -1;
// "player/save_uavs": "uav_list" [{"rid", "c_cnt", "b_cnt", "b_s_t", "b_p_t"}].
constexpr const char* kUavList = "uav_list";
// "player/confirm_notice": "notice_list" [{"notice_type", "notice_val", "status"}].
constexpr const char* kNoticeList = "notice_list";
constexpr const char* kNoticeType = "notice_type";
constexpr const char* kNoticeVal = "notice_val";
constexpr const char* kStatus = "status";
// "player/use_fatigue" sends "fight_type" and "percent"; its reply and that
// of "player/fill_power" carry "power" (and "energy").
constexpr const char* kPercent = "percent";
// "player/fill_power" and "player/buy_relive": the credits the client expects
// to pay.
constexpr const char* kPayPoint = "pay_point";
// "player/use_consumable".
constexpr const char* kResId = "res_id";
constexpr const char* kCnt = "cnt";
// Counts a request may name.
constexpr int32_t kMinCount = 1;
constexpr int32_t kMaxCount = 99;
}  // namespace Player
// Fight starts and ends and the gift drawn after a won campaign fight.
namespace Fight {
// Every start replies it; the end and the gift name it (64-bit).
constexpr const char* kUserFightId = "user_fight_id";
constexpr const char* kMapId = "map_id";
constexpr const char* kDefender = "defender";  // the challenged uid, 64-bit
// The end's settlement.
constexpr const char* kResult = "result";  // 1 won, 0 not
constexpr const char* kRating = "rating";  // 0 to 5
constexpr const char* kKills = "kills";
constexpr const char* kDeaths = "deaths";
constexpr const char* kHeadshots = "headshots";
constexpr const char* kMaxCombo = "max_combo";
constexpr const char* kRevives = "revives";
constexpr const char* kFightSec = "fight_sec";
constexpr const char* kGotGold = "got_gold";
constexpr const char* kGotPop = "got_pop";
constexpr const char* kGotExp = "got_exp";
constexpr const char* kWinTieLose = "win_tie_lose";
constexpr int32_t kOutcomeNone = 0;
constexpr int32_t kOutcomeWin = 1;
constexpr int32_t kOutcomeTie = 2;
constexpr int32_t kOutcomeLose = 3;
// What an end replies beside the balances: the role's experience and
// level, the whole "stat_info", the level's "level_list" entry; the arena
// challenge also "hero_rank" and "got_coins".
constexpr const char* kExp = "exp";
constexpr const char* kLevel = "level";
constexpr const char* kHeroRank = "hero_rank";
constexpr const char* kGotCoins = "got_coins";
// The level's entry of the record after a start or an end: {"mid", "lvl",
// "cnt"}.
constexpr const char* kLevelInfo = "level_info";
// The start's formula ratios.
constexpr const char* kExpRatio = "exp_ratio";
constexpr const char* kGoldPackRatios[] = {"gold_pack_big_ratio", "gold_pack_middle_ratio", "gold_pack_small_ratio"};
// "event/fight_gift".
constexpr const char* kFightType = "fight_type";
constexpr const char* kDrawType = "draw_type";  // 1 free, 2 green, 3 blue
constexpr const char* kResId = "res_id";
constexpr const char* kUserPropId = "user_prop_id";
constexpr const char* kGiftList = "gift_list";  // [{"draw_type", "res_id"}], one per card
constexpr const char* kEffectedTime = "effected_time";
constexpr const char* kExpiredTime = "expired_time";
constexpr int32_t kFirstDrawType = 1;
constexpr int32_t kLastDrawType = 3;
// Cards per draw type.
constexpr int32_t kCardsPerRow = 3;
}  // namespace Fight
// The arena lobby, hero ranks, rank gifts, challenge and cooldown purchases
// and other players' files.
namespace Arena {
constexpr const char* kNum = "num";
constexpr const char* kNumOppo = "num_oppo";
constexpr const char* kClientLvl = "client_lvl";
constexpr const char* kPayPoint = "pay_point";
constexpr const char* kGetUids = "get_uids";
// Lobby reply.
constexpr const char* kHeroRank = "hero_rank";
constexpr const char* kRewardsTime = "rewards_time";
constexpr const char* kRewardsCoins = "rewards_coins";
constexpr const char* kRewardsPops = "rewards_pops";
constexpr const char* kCdTime = "cd_time";
constexpr const char* kRemainNoc = "remain_noc";
constexpr const char* kCurPrice = "cur_price";
constexpr const char* kIsLastRev = "is_last_rev";
constexpr const char* kLastHeroRankReply = "last_herorank";
constexpr const char* kLastCoins = "last_coins";
constexpr const char* kLastPops = "last_pops";
constexpr const char* kOppoList = "oppo_list";
constexpr const char* kBrList = "br_list";
constexpr const char* kTopList = "top_list";
constexpr const char* kFileList = "file_list";
// Rank gift reply.
constexpr const char* kGetGold = "get_gold";
constexpr const char* kGetPop = "get_pop";
// A public profile (and an arena list row).
constexpr const char* kUid = "uid";
constexpr const char* kPortraitUrl = "portrait_url";
constexpr const char* kClanName = "clan_name";
constexpr const char* kNickName = "nick_name";
constexpr const char* kRankLevel = "rank_level";
constexpr const char* kGameLvl = "game_lvl";
constexpr const char* kChallengeWin = "challenge_win";
constexpr const char* kChallengeLost = "challenge_lost";
constexpr const char* kPvpKill = "pvp_kill";
constexpr const char* kPvpDeath = "pvp_death";
constexpr const char* kLastHeroRank = "last_hero_rank";
constexpr const char* kBrokeragePrice = "brokerage_price";
constexpr const char* kIsFriend = "is_friend";
constexpr const char* kIsEnemy = "is_enmey";
constexpr const char* kIsBodyguard = "is_bodyguard";
constexpr const char* kIsHirer = "is_hirer";
// A defence record.
constexpr const char* kResult = "result";
constexpr const char* kTime = "time";
constexpr const char* kMyHeroRankTo = "my_herorank_to";
constexpr const char* kCoinsSpoiled = "coins_spoiled";
// Lists and uid lists a request may ask for.
constexpr int32_t kMaxListCount = 20;
}  // namespace Arena

// Upgrades, finish-now, repair and level-up of guns and armour pieces.
namespace Upgrade {
constexpr const char* kUserPropId = "user_prop_id";
constexpr const char* kUpgradeType = "upgrade_type";
// 1 success, 0 failure: the client's claim in the request, the server's
// own draw in the reply.
constexpr const char* kResult = "result";
constexpr const char* kUpgradeVal1 = "upgrade_val_1";
constexpr const char* kUpgradeVal2 = "upgrade_val_2";
constexpr const char* kPayGold = "pay_gold";
constexpr const char* kPayPoint = "pay_point";
constexpr const char* kHoldPoint = "hold_point";
// The reply: the attribute's upgrade count and its values over the base.
constexpr const char* kUpgradeCnt = "upgrade_cnt";
constexpr const char* kVal1 = "val_1";
constexpr const char* kVal2 = "val_2";
// Repair: the one item's id.
constexpr const char* kUserPropIdList = "user_prop_id_list";
// Level-up.
constexpr const char* kDestroyList = "destroy_list";  // [{"user_prop_id"}]
constexpr const char* kSkillList = "skill_list";      // [{"skill_type", "skill_val_1", "skill_val_2"}]
constexpr const char* kSkillType = "skill_type";
constexpr const char* kSkillVal1 = "skill_val_1";
constexpr const char* kSkillVal2 = "skill_val_2";
// [{"upgrade_type", "upgrade_val_1", "upgrade_val_2"}]: the new values;
// in the reply, the upgrades the server drew.
constexpr const char* kStrengthenList = "strengthen_list";
constexpr const char* kGetExp = "get_exp";
constexpr const char* kRecoverGold = "recover_gold";
constexpr const char* kRecoverPoint = "recover_point";
constexpr const char* kUseGold = "use_gold";
// A level-up's reply: my experience and level after it, the piece's new
// level ("mup_lvl") and, in "skill_list", the skills the piece received.
constexpr const char* kExp = "exp";
constexpr const char* kLevel = "level";
constexpr const char* kObjectLevel = "mup_lvl";
// The attributes: 1 damage (PVE and PVP), 2 rate of fire, 3 defence, 4
// move speed.
enum EType { kTypeDamage = 1, kTypeRateOfFire = 2, kTypeDefence = 3, kTypeMoveSpeed = 4 };
// Upgrades per attribute, and materials per level-up.
constexpr int32_t kMaxUpgrades = 20;
constexpr int32_t kMaxMaterials = 5;
}  // namespace Upgrade

// Mail: three boxes of one player, the applications among them.
namespace Mail {
constexpr const char* kMailChannel = "mail_channel";
constexpr const char* kChannelSystem = "sys";
constexpr const char* kChannelUser = "user";
constexpr const char* kChannelRequest = "req";
constexpr const char* kMailList = "mail_list";
constexpr const char* kMailUnread = "mail_unread";  // {"sys_cnt", "user_cnt", "req_cnt"}
constexpr const char* kMailId = "mail_id";
constexpr const char* kMailType = "mail_type";
constexpr const char* kSenderNickname = "sender_nickname";
constexpr const char* kSenderName = "sender_name";
constexpr const char* kSenderUid = "sender_uid";
constexpr const char* kSubject = "subject";
constexpr const char* kRead = "read";
constexpr const char* kResult = "result";
constexpr const char* kSendTime = "send_time";
constexpr const char* kMailBody = "mail_body";
constexpr const char* kDeleteAll = "delete_all";
constexpr const char* kDestUid = "dest_uid";
constexpr const char* kDestNickname = "dest_nickname";
constexpr const char* kBody = "body";
constexpr int32_t kResultOpen = 0;
constexpr int32_t kResultAgree = 1;
constexpr int32_t kResultRefuse = 2;
// Byte limits of a written mail.
constexpr size_t kMaxSubjectBytes = 60;
constexpr size_t kMaxBodyBytes = 1000;
// Most rows one list carries, either way.
constexpr unsigned int kMaxMails = 256;
}  // namespace Mail

// Relations: friends, enemies, bodyguards and hirers.
namespace Relation {
constexpr const char* kRelationType = "relation_type";
constexpr const char* kRelationList = "relation_list";  // [{"uid", "nickname", "user_title", "avatar_url", "level"}]
constexpr const char* kTargetUid = "target_uid";
constexpr const char* kMailBody = "mail_body";
constexpr int32_t kFriend = 1;
constexpr int32_t kEnemy = 2;
constexpr int32_t kBodyguard = 3;
constexpr int32_t kHirer = 4;
constexpr int32_t kMostBodyguards = 5;
constexpr unsigned int kMaxRelations = 500;
}  // namespace Relation

// Sign-in week, login ladder, online and download gifts, VIP gift
// information and the heart-beat.
namespace Gift {
// A gift record of a reply ("gift_info"): 0 coins, 1 pops, 2 merchandise,
// 3 experience, 4 credits; groups one level deep.
constexpr const char* kGiftInfo = "gift_info";
constexpr const char* kGiftType = "gift_type";
constexpr const char* kCnt = "cnt";
constexpr const char* kResId = "res_id";
constexpr const char* kUserPropId = "user_prop_id";
constexpr const char* kSubGiftList = "sub_gift_info_list";
constexpr const char* kGiftSign = "gift_sign";  // online gift: the step's "gift_sec"
constexpr int32_t kRecordCoins = 0;
constexpr int32_t kRecordPops = 1;
constexpr int32_t kRecordItem = 2;
constexpr int32_t kRecordExp = 3;
constexpr int32_t kRecordCredits = 4;
// The sign-in list and the download gift name their gifts 101 coins, 102
// credits, 103 pops, 201 merchandise.
constexpr int32_t kPaidCoins = 101;
constexpr int32_t kPaidCredits = 102;
constexpr int32_t kPaidPops = 103;
constexpr int32_t kPaidItem = 201;
// "player/get_sign_list" and "player/get_sign_gift".
constexpr const char* kSignList = "sign_list";
constexpr const char* kWeekDay = "week_day";  // 1 Sunday .. 7 Saturday, 8 the big gift
constexpr const char* kGiftCnt = "gift_cnt";
constexpr const char* kStatus = "status";
constexpr const char* kPayPoint = "pay_point";
constexpr int32_t kWeekDays = 7;
constexpr int32_t kBigGiftDay = 8;
// "player/login_gift_list".
constexpr const char* kCurrGiftStep = "curr_gift_step";
constexpr const char* kCurrGiftList = "curr_gift_list";
constexpr const char* kNextGiftStep = "next_gift_step";
constexpr const char* kNextGiftList = "next_gift_list";
constexpr const char* kLoginDays = "login_days";
constexpr const char* kIsGetGift = "is_get_gift";
constexpr const char* kDay = "day";
constexpr const char* kImgId = "img_id";
constexpr const char* kColorR = "c_r";
constexpr const char* kColorG = "c_g";
constexpr const char* kColorB = "c_b";
constexpr unsigned int kMaxLadderEntries = 64;
// "server/heart": the seconds reported, whole beats of 30; the reply's
// "online_sec" is what was counted and "day_online_sec" today's total.
constexpr const char* kOnlineSec = "online_sec";
constexpr const char* kDayOnlineSec = "day_online_sec";
constexpr int32_t kBeatSeconds = 30;
constexpr int32_t kMaxReportSeconds = 300;
// "player/lvl_down_gift": the level-data version that holds the second
// package; the entry reply names the gift (101 coins, 102 credits, 103
// pops, 201 merchandise).
constexpr int32_t kMinLvlDataVersion = 2;
constexpr const char* kLvlDownGiftType = "lvl_down_gift_type";
constexpr const char* kLvlDownGiftCnt = "lvl_down_gift_cnt";
constexpr const char* kLvlDownGiftId = "lvl_down_gift_id";
// "player/vip_gift_info".
constexpr const char* kVipLvl = "vip_lvl";
constexpr const char* kDayGiftStatus = "day_gift_status";
constexpr const char* kVipGiftList = "vip_gift_list";
constexpr const char* kLvlGiftStatus = "lvl_gift_status";
constexpr const char* kDayGiftType = "day_gift_type";
constexpr const char* kDayGiftResId = "day_gift_res_id";
constexpr const char* kDayGiftCnt = "day_gift_cnt";
constexpr const char* kLvlGiftType = "lvl_gift_type";
constexpr const char* kLvlGiftResId = "lvl_gift_res_id";
constexpr const char* kLvlGiftCnt = "lvl_gift_cnt";
}  // namespace Gift

// Chat lines of the world channel and private conversations
// ("chat/..."). Uids are 64-bit.
namespace Chat {
constexpr const char* kChatType = "chat_type";
constexpr const char* kSendUid = "send_uid";
constexpr const char* kTargetUid = "target_uid";
constexpr const char* kBody = "body";
constexpr int32_t kTypeWorld = 1;
constexpr int32_t kTypePrivate = 2;
// Replies: lists of rows {"chat_id", "send_uid", "send_nickname", "body",
// "send_time"}, oldest first.
constexpr const char* kChatList = "chat_list";
constexpr const char* kGlobalList = "global_list";
constexpr const char* kPrivateList = "private_list";
constexpr const char* kChatId = "chat_id";
constexpr const char* kSendNickname = "send_nickname";
constexpr const char* kSendTime = "send_time";
// World shouts sent today; the send reply carries the new count.
constexpr const char* kGlobalDayCnt = "chat_global_day_cnt";
// The credits of a world shout once the day's free ones are used.
constexpr const char* kGlobalPayPoint = "chat_global_pay_point";
// The chat input's own limit.
constexpr size_t kMaxBodyBytes = 500;
// Rows a list carries at most.
constexpr unsigned int kMaxRows = 50;
}  // namespace Chat

// The news board ("news/...").
namespace News {
constexpr const char* kZoneId = "zone_id";
constexpr const char* kNewsList = "news_list";  // [{"news_id", "subject"}]
constexpr const char* kNewsId = "news_id";
constexpr const char* kSubject = "subject";
constexpr const char* kBody = "body";
constexpr const char* kRedirect = "redirect";
constexpr const char* kImgTag = "img_tag";
// The bounds of the client's copies.
constexpr size_t kMaxSubjectBytes = 511;
constexpr size_t kMaxBodyBytes = 4095;
constexpr size_t kMaxImgTagBytes = 511;
// Items a list carries at most.
constexpr unsigned int kMaxItems = 50;
}  // namespace News

// Rooms, rankings and the player search.
namespace Lobby {
// "server/room_list": the query and the reply's rooms.
constexpr const char* kCompetionMode = "competion_mode";
constexpr const char* kPageSize = "page_size";
constexpr const char* kPageIndex = "page_index";
constexpr const char* kJoinFilter = "join_filter";
constexpr const char* kRoomLvl = "room_lvl";
constexpr const char* kCltType = "clt_type";
constexpr const char* kMapId = "map_id";
constexpr const char* kRoomCnt = "room_cnt";
constexpr const char* kRoomList = "room_list";
constexpr const char* kRoomId = "room_id";
constexpr const char* kRoomPwd = "room_pwd";
constexpr const char* kName = "name";
constexpr const char* kMaxPlayer = "max_player";
constexpr const char* kCurrPlayer = "curr_player";
constexpr const char* kGameStatus = "game_status";
constexpr const char* kRoomSetting = "room_setting";
constexpr const char* kPsIp = "ps_ip";
constexpr const char* kPsPort = "ps_port";
// A room's "game_status".
constexpr int32_t kRoomWaiting = 1;
constexpr int32_t kRoomPlaying = 2;
// Pages are 1-based, 1 to kMaxPageSize rooms each.
constexpr int32_t kMaxPageSize = 50;
// "server/free_ps_list": the room servers that take a new room.
constexpr const char* kPsList = "ps_list";
constexpr const char* kIp = "ip";
constexpr const char* kPort = "port";
// "server/rank_list".
constexpr const char* kRankType = "rank_type";
constexpr const char* kRankCycle = "rank_cycle";
constexpr const char* kRankStart = "rank_start";
constexpr const char* kRankEnd = "rank_end";
constexpr const char* kRankList = "rank_list";
constexpr const char* kMyRank = "my_rank";
constexpr const char* kCurrRankVal = "curr_rank_val";
// The list types and periods, by the index the ranking screen keeps.
constexpr const char* kRankTypes[] = {"arena", "max_combos", "user_lvl", "multi_kills", "multi_scores", "single_scores"};
constexpr const char* kRankCycles[] = {"day", "week", "all"};
// At most this many places a page.
constexpr int32_t kMaxRankSpan = 100;
// "server/search_uid": the nickname asked for, and the uid found (0 none).
constexpr const char* kSearchNickname = "search_nickname";
constexpr const char* kSearchUid = "search_uid";
}  // namespace Lobby

// Capsule toys ("event/capsule_toy_...") and the lucky house
// ("event/lucky_house_...").
namespace Event {
constexpr const char* kDrawCnt = "draw_cnt";
constexpr const char* kFreeDraw = "free_draw";
constexpr const char* kTopGiftList = "top_gift_list";    // [{"res_id", "cnt"}] capsule; lucky adds "gift_id", "gift_type"
constexpr const char* kDrawGiftList = "draw_gift_list";  // [{"res_id", "cnt", "user_prop_id"}]
constexpr const char* kFreeUseTime = "free_use_time";
constexpr const char* kFreeInterval = "free_interval";
constexpr const char* kPayPoint = "pay_point";
constexpr const char* kResId = "res_id";
constexpr const char* kCnt = "cnt";
constexpr const char* kUserPropId = "user_prop_id";
constexpr const char* kGiftId = "gift_id";
constexpr const char* kGiftType = "gift_type";
constexpr const char* kGiftLvl = "gift_lvl";
constexpr const char* kSeniorDrawCnt = "senior_draw_cnt";
constexpr const char* kSeniorFreeDraw = "senior_free_draw";
constexpr const char* kJuniorInfo = "junior_info";
constexpr const char* kTodayFreeCnt = "today_free_cnt";
constexpr const char* kTodayUseCnt = "today_use_cnt";
constexpr const char* kFollowingDay = "following_day";
constexpr const char* kLastTime = "last_time";
constexpr const char* kSeniorInfo = "senior_info";
constexpr const char* kPeriodNum = "period_num";
constexpr const char* kEndTime = "end_time";
constexpr const char* kPoolPoint = "pool_point";
constexpr const char* kAllGiftList = "all_gift_list";
constexpr const char* kUserGiftList = "user_gift_list";  // [{"gift_id", "gift_type", "res_id", "user_prop_id", "cnt"}]
constexpr const char* kHistoryList = "history_list";    // [{"nickname", "user_title", "avatar_url", "res_id", "gift_type"}]
constexpr const char* kNickname = "nickname";
constexpr const char* kUserTitle = "user_title";
constexpr const char* kAvatarUrl = "avatar_url";
// The houses.
constexpr int32_t kJunior = 0;
constexpr int32_t kSenior = 1;
// Lucky-house gift types.
constexpr int32_t kGiftMerchandise = 0;
constexpr int32_t kGiftCoins = 1;
constexpr int32_t kGiftCredits = 2;
constexpr int32_t kGiftPops = 3;
constexpr int32_t kGiftJackpot = 4;
// Paid draws come in these counts only.
constexpr int32_t kDrawCounts[] = {1, 10, 50};
constexpr unsigned int kMaxHistory = 50;
// The player's lucky-house state in the stored record (top level): the
// local day of the junior draws counted, their count that day, the last
// one's time, the run of days with one, and the last free senior draw.
constexpr const char* kHouseState = "lucky_house";
constexpr const char* kJuniorDay = "junior_day";
constexpr const char* kJuniorUsed = "junior_used";
constexpr const char* kJuniorLast = "junior_last";
constexpr const char* kJuniorRun = "junior_run";
constexpr const char* kSeniorFreeLast = "senior_free_last";
// Quest events of a draw.
constexpr int32_t kQuestLuckyHouse = 602;
constexpr int32_t kQuestCapsule = 603;
}  // namespace Event

}  // namespace ApiNames
