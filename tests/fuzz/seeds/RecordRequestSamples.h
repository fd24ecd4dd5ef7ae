#pragma once
// Bodies the game's record requests send, as seeds of the handlers' target.
struct SRecordRequestSample {
  const char* path;
  const char* name;
  const char* json;
};

constexpr SRecordRequestSample kRecordRequestSamples[] = {
    {"player/save_bag", "bag", R"({"bag_id":1,"master_gun_id":1,"slave_gun_id":-1,"helmet_id":-1,"vest_id":2,"shoes_id":-1})"},
    {"player/use_fatigue", "campaign", R"({"fight_type":101,"percent":100})"},
    {"stage/fight_start", "first", R"({"map_id":1007})"},
};

// Replies of the record requests, by the class's name (RequestReplyNames.h).
constexpr SRecordRequestSample kRequestReplySamples[] = {
    {"update_avatar", "new", R"({"code":0,"msg":"","new_avatar_url":"https://avatars.zorvo.test/b.png","user_gold":12})"},
};
