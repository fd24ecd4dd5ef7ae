/*
 * Two compile-time tables of JSON text share one row type. In kRecordRequestSamples a row is keyed
 * by a request path such as player/save_bag and holds a request body; in kRequestReplySamples the
 * key is a slash-free name such as task_get_gift and the text is a reply whose code is 0. Nothing
 * here parses the text, so a typing slip inside a body still compiles. Being constexpr at
 * namespace scope, the tables have internal linkage, so several source files can include the
 * header without clashing definitions.
 */
#pragma once
// Bodies the game's record requests send, as seeds of the handlers' target.
struct SRecordRequestSample {
  // Unique within each table, so it is enough to pick a row there. The two tables spell the same
  // operation differently, stage/fight_end among the requests and stage_fight_end among the
  // replies, so a key taken from one finds nothing in the other.
  const char* path;
  // Labels the case and is not unique by itself: "first" stands on player/fill_power,
  // stage/fight_start and other rows. Only path and name together identify a row, so a second
  // sample for the same path needs a different name.
  const char* name;
  // Points at a raw string literal, so the JSON's quotes need no escapes and the text lives as
  // long as the program; nothing has to free it. No length is stored, so the text ends at its
  // first null byte. The literal closes at the first parenthesis followed by a quote, so a body
  // containing that pair would need a custom delimiter.
  const char* json;
};

// Rows fill the members by position, and as all three are const char*, swapped values would still
// compile. Numbers appear both bare ("bag_id":1) and quoted ("pay_point":"20"); making them
// uniform would drop one of the two JSON forms from the samples. The defender 2147483649 is 2
// above the largest signed 32-bit value, 2147483647, so it needs an unsigned or wider type.
// Matching start and end rows agree on map_id: 1008 for stage, 1004 for multi, 1009 for arena,
// 1010 for the tangled fight.
constexpr SRecordRequestSample kRecordRequestSamples[] = {
    {"player/save_bag", "bag", R"({"bag_id":1,"master_gun_id":1,"slave_gun_id":-1,"helmet_id":-1,"vest_id":2,"shoes_id":-1})"},
    {"player/use_fatigue", "campaign", R"({"fight_type":"101","percent":"100"})"},
    {"player/save_state", "current", R"({"specific_text_res_id":"80001","specific_sound_res_id":"80021","curr_bag_id":"1"})"},
    {"player/save_setting", "agent", R"({"agent_host":"1","agent_auto_match":"0","agent_mode":"3","agent_mid":"1007"})"},
    {"player/save_uavs", "brute", R"({"uav_list":[{"rid":"100040","c_cnt":"3","b_cnt":"0","b_s_t":"0","b_p_t":"0.000"}]})"},
    {"player/confirm_notice", "one", R"({"notice_list":[{"notice_type":"1","notice_val":"1","status":"1"}]})"},
    {"player/fill_power", "first", R"({"pay_point":"20"})"},
    {"player/use_consumable", "medkit", R"({"res_id":"100021","cnt":"1"})"},
    {"player/update_guide", "five", R"({"guide_step":"5"})"},
    {"player/change_brokerage_price", "five_hundred", R"({"brokerage_price":"500"})"},
    {"player/buy_relive", "price", R"({"pay_point":"20"})"},
    {"stage/fight_start", "first", R"({"map_id":"1008"})"},
    {"multi/fight_start", "first", R"({"map_id":"1004"})"},
    {"arena/fight_start", "past31", R"({"map_id":"1009","defender":"2147483649"})"},
    {"arena/tangled_fight_start", "first", R"({"map_id":"1010"})"},
    {"stage/fight_end", "won", R"({"map_id":"1008","user_fight_id":"1","result":"1","rating":"5","kills":"20","deaths":"1","headshots":"10","max_combo":"10","revives":"0","fight_sec":"100","got_gold":"100","got_pop":"10","got_exp":"100"})"},
    {"multi/fight_end", "won", R"({"map_id":"1004","win_tie_lose":"1","user_fight_id":"1","result":"1","rating":"5","kills":"20","deaths":"1","headshots":"10","max_combo":"10","revives":"0","fight_sec":"100","got_gold":"100","got_pop":"10","got_exp":"100"})"},
    {"arena/fight_end", "won", R"({"map_id":"1009","defender":"2147483649","user_fight_id":"1","result":"1","rating":"5","kills":"20","deaths":"1","headshots":"10","max_combo":"10","revives":"0","fight_sec":"100","got_gold":"100","got_pop":"10","got_exp":"100"})"},
    {"arena/tangled_fight_end", "won", R"({"map_id":"1010","user_fight_id":"1","result":"1","rating":"5","kills":"20","deaths":"1","headshots":"10","max_combo":"10","revives":"0","fight_sec":"100","got_gold":"100","got_pop":"10","got_exp":"100"})"},
    {"event/fight_gift", "blue", R"({"fight_type":"101","user_fight_id":"1","draw_type":"2"})"},
    {"task/update_target", "one", R"({"task_list":[{"task_id":"3101","target_a":"2","task_status":"0"}]})"},
    {"task/get_gift", "one", R"({"task_id":"3101"})"},
    {"player/update_achieve", "one", R"({"achieve_id":"20","achieve_val":"3","is_alert":"1"})"},
    {"arena/lobby", "five", R"({"num":"5","client_lvl":"1"})"},
    {"arena/auto_match", "three", R"({"num_oppo":"3","client_lvl":"1"})"},
    {"arena/hero_rank", "five", R"({"num":"5"})"},
    {"arena/buy_fight_cnt", "one", R"({"pay_point":"10"})"},
    {"arena/buy_unfreeze", "one", R"({"pay_point":"5"})"},
    {"server/get_file", "bots", R"({"get_uids":"1001,1002"})"},
    {"server/get_base_file", "bot", R"({"get_uids":"1001"})"},
    {"prop/repair", "first", R"({"pay_gold":1,"user_prop_id_list":1})"},
    {"prop/upgrade", "credits", R"({"user_prop_id":1,"upgrade_type":1,"result":1,"upgrade_val_1":2,"upgrade_val_2":2,"pay_gold":0,"pay_point":5,"hold_point":0})"},
    {"prop/upgrade_unfreeze", "three", R"({"pay_point":3})"},
    {"prop/upgrade_ex", "one", R"({"user_prop_id":1,"destroy_list":[{"user_prop_id":2}],"skill_list":[],"strengthen_list":[],"get_exp":100,"recover_gold":0,"recover_point":0,"use_gold":100})"},
    {"prop/shop_list", "three", R"({"merch_class":"1,2,10"})"},
    {"prop/buy", "rifle", R"({"prop_id":"100002","count":"1","gun_id":"-1"})"},
    {"prop/buy_deliver", "one", R"({"user_prop_id":"3","pay_point":"60"})"},
    {"prop/gun_atth_equip", "sight", R"({"gun_id":"3","equip_res_id":"60001","unload_res_id":"0"})"},
    {"prop/promote_deal", "decline", R"({"res_id":"100003","is_buy":"0"})"},
    {"prop/group_exchange", "code", R"({"code_num":"ZORVO-SUPPLIES"})"},
};

// Replies of the record requests, by the class's name (RequestReplyNames.h).
constexpr SRecordRequestSample kRequestReplySamples[] = {
    {"update_avatar", "new", R"({"code":0,"msg":"","new_avatar_url":"https://avatars.zorvo.test/b.png","user_gold":12})"},
    {"task_update_target", "done", R"({"code":0,"task_list":[{"task_id":3101,"target_a":5,"task_status":1}]})"},
    {"task_refresh_list", "one", R"({"code":0,"task_list":[{"task_id":3101,"target_a":0}]})"},
    {"task_get_gift", "paid", R"({"code":0,"gift_list":[{"gift_id":3101,"gift_type":0,"cnt":200,"res_id":-1}],"attr_info":{"exp":120,"level":2},"task_list":[],"user_gold":1200})"},
    {"update_achieve", "paid", R"({"code":0,"achieve_id":20,"achieve_val":3,"is_alert":1,"get_point":5,"get_pop":10,"get_gold":100,"get_exp":60,"attr_info":{"exp":60,"level":1},"user_gold":1100,"user_point":25,"user_pops":10})"},
    {"get_file", "warden", R"({"code":0,"file_list":[{"role_info":{"uid":"1001","nickname":"Warden","level":"12"},"gun_list":[],"employ_list":[{"uid":"1002"}]}]})"},
    {"get_file_protector", "warden", R"({"code":0,"file_list":[{"role_info":{"uid":"1001","nickname":"Warden","level":"12"},"gun_list":[]}]})"},
    {"repair", "paid", R"({"code":0,"msg":"","user_gold":"970"})"},
    {"upgrade", "won", R"({"code":0,"msg":"","result":"1","upgrade_cnt":"1","val_1":"3","val_2":"3","user_point":"10"})"},
    {"upgrade_unfreeze", "paid", R"({"code":0,"msg":"","user_point":"15"})"},
    {"stage_fight_start", "open", R"({"code":0,"user_fight_id":"7","level_info":{"mid":1008,"lvl":0,"cnt":1},"role_info":{"exp":10}})"},
    {"stage_fight_end", "won", R"({"code":0,"role_info":{"exp":500,"level":2},"stat_info":{"hero_rank":-1},"level_info":{"mid":1008,"lvl":5,"cnt":1},"user_gold":1300})"},
    {"arena_fight_end", "won", R"({"code":0,"hero_rank":3,"got_gold":50,"stat_info":{"hero_rank":3}})"},
    {"fight_gift", "won", R"({"code":0,"res_id":100020,"user_prop_id":9,"effected_time":0,"expired_time":0,"gift_list":[{"draw_type":2,"res_id":100020}],"user_point":10})"},
    {"use_fatigue", "taken", R"({"code":0,"power":190,"energy":50})"},
    {"fill_power", "bought", R"({"code":0,"user_point":0,"power":200})"},
    {"buy_relive", "paid", R"({"code":0,"user_point":80})"},
    {"save_uavs", "kept", R"({"code":0,"uav_list":[{"rid":100040,"c_cnt":2,"b_cnt":0,"b_s_t":0,"b_p_t":0}]})"},
    {"upgrade_ex", "step", R"({"code":0,"msg":"","strengthen_list":[{"upgrade_type":"1","upgrade_val_1":"40","upgrade_val_2":"40"}],"user_gold":"800"})"},
};
