/*
 * Gives the replies' target one fixed table of request names and its length, so that an index
 * taken from the input can be turned into a name.
 */
#pragma once
// The request classes of the replies' target, in the order its first byte
// picks them (its seeds are written by index).
#include <cstddef>

namespace fuzz {

// The position is part of the seed format: index 0 is update_avatar, 4 is update_achieve. A name
// inserted or removed in the middle shifts all later ones, and seeds written by index would then
// reach another request.
constexpr const char* kRequestReplyNames[] = {
    "update_avatar",
    "task_update_target",
    "task_refresh_list",
    "task_get_gift",
    "update_achieve",
    "arena_lobby",
    "arena_auto_match",
    "arena_hero_rank",
    "arena_rank_gift",
    "arena_buy_fight",
    "arena_buy_unfreeze",
    "get_file",
    "get_file_protector",
    "get_base_file",
    "repair",
    "upgrade",
    "upgrade_unfreeze",
    "upgrade_ex",
    "shop_list",
    "buy",
    "buy_uav",
    "buy_deliver",
    "gun_atth_equip",
    "promote_deal",
    "group_exchange",
    "stage_fight_start",
    "multi_fight_start",
    "arena_fight_start",
    "arena_tangled_fight_start",
    "stage_fight_end",
    "multi_fight_end",
    "arena_fight_end",
    "arena_tangled_fight_end",
    "fight_gift",
    "save_bag",
    "save_state",
    "save_setting",
    "save_uavs",
    "confirm_notice",
    "use_fatigue",
    "fill_power",
    "share_gift",
    "use_consumable",
    "update_guide",
    "change_brokerage_price",
    "buy_relive",
    "capsule_toy_info",
    "capsule_toy_draw",
    "lucky_house_info",
    "lucky_house_draw",
    "lucky_house_history",
};
// Taken from the array itself, 51 entries now, so it follows the list without a second edit.
constexpr size_t kRequestReplyCount = sizeof(kRequestReplyNames) / sizeof(kRequestReplyNames[0]);

}  // namespace fuzz
