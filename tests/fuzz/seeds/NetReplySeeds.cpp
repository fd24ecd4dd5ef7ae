// Seeds of what comes over the network: game-server replies and requests, stores, room
// records and the room and proxy servers' streams.
#include <zip.h>
#include <zlib.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "GameSystem/src/records/RecordServices.h"
#include "Actor/src/world/DropItemMessages.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "Actor/src/world/WorldMessages.h"
#include "ai/manager/AIMessages.h"
#include "ai/monster/MonsterMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "tests/support/RoomGoldenFrames.h"
#include "ai/rules/CompetitionMessages.h"
#include "net/CSerializer.h"
#include "net/room/SGameMsgHeader.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireWriter.h"
#include "Actor/src/physics/MemoryOutputStream.h"
#include "VoEngine/src/core/VoHashName.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "tools/lib/CPackageWriter.h"
#include "tests/fuzz/seeds/RecordRequestSamples.h"
#include "tests/fuzz/support/RecordRequestPaths.h"
#include "tests/fuzz/support/RequestReplyNames.h"
#include "net/room/gamemessages/RoomMessageBodies.h"

#include "tests/fuzz/seeds/SeedGroups.h"
#include "tests/fuzz/seeds/SeedWriting.h"

namespace fuzz_seeds {

// Runs of texts as messages carry them, behind the byte that sizes the
// reads: short and long texts, an empty one, one cut short.
void SerializerStringSeeds() {
  auto texts = [](uint8_t sizing, const std::vector<std::string>& list) {
    Bytes body = WriteGameMessageBodyBytes(4096, [&](CSerializer& out) {
      for (const std::string& text : list) out.WriteString(text.c_str());
    });
    body.insert(body.begin(), sizing);
    return body;
  };
  Put("serializer_string", "names", texts(7, {"Zorvo", "depot.bmap3d", "", std::string(300, 'a'), "x"}));
  Put("serializer_string", "long", texts(63, {std::string(1000, 'b'), "tail"}));
  Bytes cut = texts(1, {"a text cut short"});
  cut.resize(cut.size() - 5);
  Put("serializer_string", "cut", cut);
}

// Game-server replies as they come: signed with the fuzz target's secret,
// plain and gzipped, with nested members, a wrong secret, and bodies that
// are not replies at all.
void GameHttpReplySeeds() {
  const std::string secret = "fuzz-secret1";
  CWireWriter reply;
  reply.SetJsonInt("code", 0).Set("msg", "ok").Set("user_gold", "1200").Set("user_point", "35");
  const std::string json = reply.ToJson();
  const std::string nested =
      "{\"code\":1000,\"msg\":\"refused\",\"list\":[{\"pid\":\"7\",\"n\":null,\"ok\":true},[1,2.5,\"x\"]],"
      "\"map\":{\"a\":{\"b\":{}}}}";
  PutText("game_http_reply", "plain", CWireCodec::Encode(json, secret));
  PutText("game_http_reply", "nested", CWireCodec::Encode(nested, secret));
  PutText("game_http_reply", "json", nested);
  PutText("game_http_reply", "other_secret", CWireCodec::Encode(json, "000000000000"));
  PutText("game_http_reply", "array", CWireCodec::Encode("[0,\"msg\"]", secret));
  // gzip as a server compresses the body.
  const std::string body = CWireCodec::Encode(json, secret);
  z_stream stream{};
  Bytes gzip(compressBound(body.size()) + 64);
  if (deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return Fail("gzip");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = gzip.data();
  stream.avail_out = static_cast<uInt>(gzip.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) Fail("gzip");
  gzip.resize(stream.total_out);
  deflateEnd(&stream);
  Put("game_http_reply", "gzip", gzip);
}

// Start-up replies: a zone list, an update list with a safe and two unsafe
// entries, a "file:" address; versions and package names as plain texts.
void BootstrapReplySeeds() {
  PutText("bootstrap_reply", "zones",
          R"({"code":0,"zone_list":[{"zone_id":"1","zone_name":"Z","game_server_url":"http://127.0.0.1:1/z/1"},7],)"
          R"("invite_code_open":"1","invite_code_user_res_id":"100021","client_down_url":"https://a.example/c"})");
  PutText("bootstrap_reply", "updates",
          R"({"code":0,"lvl_update_list":[{"url":"http://127.0.0.1:1/a/files/lvl_2.zip","name":"lvl_2.zip",)"
          R"("md5":"00","size":"292","unzip_size":"73"},{"url":"file:///x","name":"a.zip"},)"
          R"({"url":"http://h/x","name":"../x.zip","size":"-5"}],"res_update_list":"none"})");
  PutText("bootstrap_reply", "file_address", R"({"http_api_adr":"file:///etc","client_down_url":"file:///etc"})");
  PutText("bootstrap_reply", "version", "1.25.3");
  PutText("bootstrap_reply", "package_name", "lvl_123456789.zip");
}

// Zone lists as the server sends them at device registration, each with a
// saved zone history: one that names a listed zone, one that names none
// (the top zone then), hand-edited commas, and values of the wrong kind.
void ZoneStoreSeeds() {
  auto reply = [](const std::vector<std::pair<int, bool>>& zones) {
    CWireWriter list = CWireWriter::Array();
    for (const auto& zone : zones) {
      CWireWriter entry;
      entry.SetInt("zone_id", zone.first)
          .Set("zone_name", "zone " + std::to_string(zone.first))
          .Set("game_server_url", "http://127.0.0.1:1/api/v1/zone/" + std::to_string(zone.first))
          .Set("room_server_url", "127.0.0.1:2")
          .Set("top", zone.second ? "1" : "0")
          .SetInt("status", zone.first % 3)
          .SetInt("new", zone.first % 2);
      list.AppendValue(std::move(entry));
    }
    CWireWriter body;
    body.SetJsonInt("code", 0).SetValue("zone_list", std::move(list)).Set("invite_code_open", "1");
    return body.ToJson();
  };
  const std::string three = reply({{1, false}, {2, true}, {3, false}});
  PutText("zone_store", "history", three + kPart + "3,1");
  PutText("zone_store", "top", three + kPart + "5");
  PutText("zone_store", "commas", three + kPart + ",,3,,2,");
  PutText("zone_store", "no_history", reply({{7, false}, {8, false}}));
  PutText("zone_store", "odd_values",
          R"({"code":0,"zone_list":[{"zone_id":"01","top":"01"},{"zone_id":"x","top":true},)"
          R"({"zone_id":{"a":1},"zone_name":[1]},7,null,{"zone_id":"2147483648"},{"zone_id":"-4","top":"1"}]})" +
              kPart + "01,x,-4,2147483648");
}

// Login replies: the server's own form, a uid past 32 bits as a number, and
// values out of range, of the wrong type or missing.
void LoginReplySeeds() {
  PutText("login_reply", "server",
          R"({"code":0,"msg":"ok","uid":"4294967297","account_type":"0","login_token":"0123456789abcdef0123456789abcdef",)"
          R"("info_level":"1","extend_info":{"user_title":"t","nickname":"n","avatar_url":"https://a/b.png"},)"
          R"("partner_uid":"partner-1001"})");
  PutText("login_reply", "number_uid", R"({"uid":2147483649,"login_token":"t","extend_info":{"nickname":7}})");
  PutText("login_reply", "bad_uid", R"({"uid":"99999999999999999999","login_token":"t","info_level":"x"})");
  PutText("login_reply", "no_token", R"({"uid":"5","extend_info":[1,2]})");
  PutText("login_reply", "negative", R"({"uid":"-4294967297","login_token":"t"})");
}

// Room lists as the agent takes them: the server's own form, ids past 32
// bits, texts longer than their fields, settings of every length, entries of
// the wrong type, and more entries than a page.
void RoomListEntrySeeds() {
  auto entry = [](const std::string& id, const std::string& name, const std::string& setting,
                  const std::string& ip) {
    return R"({"room_id":)" + id + R"(,"room_pwd":"0","name":")" + name + R"(","map_id":2001,"max_player":12,)" +
           R"("curr_player":4,"competion_mode":301,"game_status":1,"room_setting":")" + setting + R"(","ps_ip":")" +
           ip + R"(","ps_port":7000})";
  };
  PutText("room_list_entry", "server",
          R"({"code":0,"msg":"ok","room_cnt":3,"room_list":[)" + entry("1", "room 1", "11", "127.0.0.1") + "," +
              entry("2", "room 2", "01", "127.0.0.1") + "," + entry("3", "room 3", "10", "10.0.0.7") + "]}");
  PutText("room_list_entry", "wide_ids",
          R"({"room_cnt":2,"room_list":[)" + entry("4294967297", "wide", "1", "127.0.0.1") + "," +
              entry("-5", "negative", "", "127.0.0.1") + "," + entry("\"7\"", "text id", "0", "1.2.3.4") + "]}");
  const std::string longText(400, 'x');
  PutText("room_list_entry", "long_texts",
          R"({"room_cnt":1,"room_list":[)" + entry("9", longText, longText, longText) + "]}");
  PutText("room_list_entry", "wrong_types",
          R"({"room_cnt":"x","room_list":[1,"two",null,{"room_id":{"a":1}},{"name":[1]},{"room_id":3}]})");
  PutText("room_list_entry", "not_a_list", R"({"room_cnt":5,"room_list":{"room_id":1}})");
  std::string many = R"({"room_cnt":80,"room_list":[)";
  for (int id = 1; id <= 80; ++id) many += (id > 1 ? "," : "") + entry(std::to_string(id), "r", "11", "127.0.0.1");
  PutText("room_list_entry", "many", many + "]}");
}

// Room list replies as the room list screen takes them, written the way
// zorvo-server writes them: locked and playing rooms, a full one, names of
// many bytes cut inside a character, settings of odd lengths, and entries of
// the wrong types.
void RoomListReplySeeds() {
  auto room = [](int64_t id, bool locked, const std::string& name, int32_t current, int32_t status,
                 const std::string& setting) {
    CWireWriter entry;
    entry.SetInt("room_id", id).Set("room_pwd", locked ? "1" : "0").Set("name", name).SetInt("map_id", 3111);
    entry.SetInt("max_player", 8).SetInt("curr_player", current).SetInt("competion_mode", 101);
    entry.SetInt("game_status", status).Set("room_setting", setting).Set("ps_ip", "127.0.0.1");
    entry.SetInt("ps_port", 7000);
    return entry;
  };
  auto reply = [](int64_t count, std::vector<CWireWriter> rooms) {
    CWireWriter list = CWireWriter::Array();
    for (CWireWriter& entry : rooms) list.AppendValue(std::move(entry));
    CWireWriter body;
    body.SetInt("code", 0).Set("msg", "ok").SetInt("room_cnt", count).SetValue("room_list", std::move(list));
    return body.ToJson();
  };
  std::vector<CWireWriter> page;
  page.push_back(room(1, false, "Open", 3, 1, "11"));
  page.push_back(room(2, true, "Locked", 1, 1, "01"));
  page.push_back(room(3, false, "Running", 5, 3, "10"));
  page.push_back(room(4, false, "Full", 8, 1, "1"));
  PutText("room_list_reply", "server", reply(30, std::move(page)));
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\u623f";
  std::vector<CWireWriter> cut;
  cut.push_back(room(4294967297LL, true, std::string(300, 'n'), 0, 2, "111"));
  PutText("room_list_reply", "long_texts", reply(1, std::move(cut)));
  PutText("room_list_reply", "wide_name",
          R"({"code":0,"room_cnt":1,"room_list":[{"room_id":5,"room_pwd":"1","name":")" + wide +
              R"(","ps_port":-1}]})");
  PutText("room_list_reply", "wrong_types",
          R"({"code":0,"room_cnt":"x","room_list":[{"room_pwd":1,"name":7,"room_setting":11},null,[1],)"
          R"({"room_id":"12","max_player":"8","curr_player":"9"}]})");
  PutText("room_list_reply", "empty", reply(0, {}));
}

// Fight gift replies: the server's nine cards with balances, a list longer
// than the cards, entries of every wrong kind, the won gift on no card, an
// empty and a missing list.
void FightGiftReplySeeds() {
  auto reply = [](int32_t won, const std::vector<int32_t>& cards) {
    CWireWriter list = CWireWriter::Array();
    for (size_t i = 0; i < cards.size(); ++i) {
      const int32_t row = 1 + static_cast<int32_t>(i % 9) / 3;
      list.AppendValue(std::move(CWireWriter().SetInt("draw_type", row).SetInt("res_id", cards[i])));
    }
    CWireWriter body;
    body.SetInt("code", 0).SetInt("res_id", won).SetInt("user_prop_id", 12).SetInt("effected_time", 1700000000);
    body.SetInt("expired_time", 0).SetValue("gift_list", std::move(list)).SetInt("user_point", 90);
    return body.ToJson();
  };
  PutText("fight_gift_reply", "server",
          reply(21003, {21001, 21001, 21002, 21003, 21005, 21005, 21005, 21003, 21005}));
  PutText("fight_gift_reply", "twelve",
          reply(21001, {21002, 21002, 21002, 21002, 21002, 21002, 21002, 21002, 21002, 21002, 21001, 21002}));
  PutText("fight_gift_reply", "won_on_none", reply(21005, {21001, 21002, 21003}));
  PutText("fight_gift_reply", "wrong_types",
          R"({"code":0,"res_id":"x","gift_list":[{"draw_type":"3","res_id":"9.5"},"7",null,[1],)"
          R"({"res_id":"99999999999"},{"res_id":"-4"},{"draw_type":{},"res_id":"21001"}]})");
  PutText("fight_gift_reply", "empty", reply(21001, {}));
  PutText("fight_gift_reply", "no_list", R"({"code":0,"res_id":21001,"user_prop_id":3})");
  PutText("fight_gift_reply", "list_not_array", R"({"code":0,"res_id":21001,"gift_list":{"res_id":21001}})");
}

// Lucky-house replies: the server's house of twenty with a draw of ten and
// balances, a winners' list, a pool beyond the ring with the won gift past
// it, counts out of bounds, entries and lists of every wrong kind.
void LuckyHouseReplySeeds() {
  auto gifts = [](int count, int firstId, int64_t cnt) {
    CWireWriter list = CWireWriter::Array();
    for (int i = 0; i < count; ++i) {
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt("gift_id", firstId + i)
                                     .SetInt("gift_type", i % 5)
                                     .SetInt("res_id", i % 5 == 0 ? 126001 : 100 * (i + 1))
                                     .SetInt("user_prop_id", 9000 + i)
                                     .SetInt("cnt", cnt)));
    }
    return list;
  };
  auto reply = [&](int pool, int won, int wonFirst, int64_t cnt) {
    CWireWriter body;
    body.SetInt("code", 0).SetInt("period_num", 2).SetInt("end_time", 1765152000).SetInt("pool_point", 1200);
    body.SetValue("all_gift_list", gifts(pool, 1, cnt)).SetValue("top_gift_list", gifts(3, 1, cnt));
    body.SetValue("user_gift_list", gifts(won, wonFirst, cnt));
    body.SetValue("junior_info", std::move(CWireWriter().SetInt("today_free_cnt", 1).SetInt("today_use_cnt", 0)));
    body.SetValue("senior_info", std::move(CWireWriter().SetInt("free_draw", 0).SetInt("pay_point", 20)));
    body.SetInt("user_gold", 500).SetInt("user_point", 800).SetInt("user_pops", 3);
    return body.ToJson();
  };
  PutText("lucky_house_reply", "server_ten", reply(20, 10, 4, 2));
  PutText("lucky_house_reply", "single_on_first", reply(20, 1, 1, 1));
  PutText("lucky_house_reply", "pool_beyond_ring", reply(25, 1, 23, 1));
  PutText("lucky_house_reply", "won_not_in_pool", reply(5, 2, 40, 1));
  PutText("lucky_house_reply", "counts_out_of_bounds", reply(3, 3, 1, 100000000000LL));
  PutText("lucky_house_reply", "winners",
          R"({"code":0,"history_list":[{"nickname":"A","user_title":"T","avatar_url":"http://x/a.png","res_id":5,)"
          R"("gift_type":2},{"nickname":{"x":1}},7]})");
  PutText("lucky_house_reply", "wrong_types",
          R"({"code":0,"period_num":"x","pool_point":[1],"all_gift_list":[1,"a",null,{"gift_id":{"a":1}},)"
          R"({"gift_type":"9.5","cnt":"-3"}],"top_gift_list":{"gift_id":1},"user_gift_list":"none",)"
          R"("junior_info":[1],"senior_info":"x","history_list":{}})");
  PutText("lucky_house_reply", "empty", R"({"code":0,"all_gift_list":[],"user_gift_list":[]})");
}

// Capsule-machine replies: the game's machine with a draw of ten, guns among
// props with a row the tables lack and one lent for days, a list past the
// cap, counts out of bounds, entries and lists of every wrong kind.
void CapsuleRepliesSeeds() {
  auto prizes = [](std::initializer_list<int64_t> ids, int64_t cnt) {
    CWireWriter list = CWireWriter::Array();
    int64_t userItem = 7000;
    for (int64_t id : ids) {
      list.AppendValue(
          std::move(CWireWriter().SetInt("res_id", id).SetInt("cnt", cnt).SetInt("user_prop_id", ++userItem)));
    }
    return list;
  };
  auto reply = [](CWireWriter top, CWireWriter drawn) {
    CWireWriter body;
    body.SetInt("code", 0).SetInt("free_use_time", 1765800000).SetInt("free_interval", 86400).SetInt("pay_point", 10);
    body.SetValue("top_gift_list", std::move(top)).SetValue("draw_gift_list", std::move(drawn));
    body.SetInt("user_gold", 500).SetInt("user_point", 800).SetInt("user_pops", 3);
    return body.ToJson();
  };
  const std::initializer_list<int64_t> machine = {100029, 100020, 100022, 100021, 100705,
                                                  100700, 100701, 100702, 100704, 100703};
  PutText("capsule_replies", "server_ten",
          reply(prizes(machine, 1),
                prizes({100021, 100700, 100705, 100020, 100021, 100703, 100022, 100021, 100029, 100701}, 1)));
  PutText("capsule_replies", "guns_and_missing_rows",
          reply(prizes({100700, 999999, 100701, 100705, 100702, 0, 100703, 100704, -5}, 2), prizes({100705}, 1)));
  std::vector<int64_t> many(300, 100021);
  CWireWriter longList = CWireWriter::Array();
  for (int64_t id : many) longList.AppendValue(std::move(CWireWriter().SetInt("res_id", id).SetInt("cnt", 1)));
  PutText("capsule_replies", "past_the_cap", reply(std::move(longList), prizes({}, 1)));
  PutText("capsule_replies", "counts_out_of_bounds",
          reply(prizes({100705, 100700}, 100000000000LL), prizes({100705, 100021}, -2147483647LL)));
  PutText("capsule_replies", "wrong_types",
          R"({"code":0,"top_gift_list":[1,"a",null,{"res_id":{"a":1}},{"res_id":"100700","cnt":"x"}],)"
          R"("draw_gift_list":{"res_id":100700},"free_use_time":"soon","pay_point":[10]})");
  PutText("capsule_replies", "empty", R"({"code":0,"top_gift_list":[],"draw_gift_list":[]})");
}

// Mail lists: the three boxes as the server writes them (senders past
// 2^32), a full box past the cap, rows without usable ids, names and
// subjects that are not UTF-8 or pass their bounds, times at the ends of
// the clock, entries and lists of every wrong kind.
void MailRowsSeeds() {
  auto row = [](int64_t id, int64_t sender, const std::string& name, const std::string& subject, int64_t sent) {
    return std::move(CWireWriter()
                         .SetInt("mail_id", id)
                         .SetInt("mail_type", id % 5)
                         .Set("sender_nickname", name)
                         .Set("sender_name", name)
                         .SetInt("sender_uid", sender)
                         .Set("subject", subject)
                         .SetInt("read", id % 2)
                         .SetInt("result", id % 3)
                         .SetInt("send_time", sent));
  };
  auto reply = [](CWireWriter list) {
    CWireWriter body;
    body.SetInt("code", 0).SetValue("mail_list", std::move(list));
    body.SetValue("mail_unread", std::move(CWireWriter().SetInt("sys_cnt", 3).SetInt("user_cnt", 2).SetInt("req_cnt", 1)));
    return body.ToJson();
  };
  CWireWriter boxes = CWireWriter::Array();
  boxes.AppendValue(row(1, 0, "Zorvo Command", "Welcome to Zorvo", 1700000000));
  boxes.AppendValue(row(2, 8589934593LL, "Vanguard", "Good to have you", 1700000060));
  boxes.AppendValue(row(3, 8589934594LL, "\xE5\xA4\x9C\xE9\xB9\xB0", "\xE4\xBD\xA0\xE5\xA5\xBD", 0));
  PutText("mail_rows", "three_boxes", reply(std::move(boxes)));
  CWireWriter full = CWireWriter::Array();
  for (int64_t id = 1; id <= 300; ++id) full.AppendValue(row(id, 4294967297LL + id, "P" + std::to_string(id), "S", id));
  PutText("mail_rows", "past_the_cap", reply(std::move(full)));
  CWireWriter bad = CWireWriter::Array();
  bad.AppendValue(row(0, 1, "zero id", "s", 1));
  bad.AppendValue(row(-4, 1, "negative id", "s", 1));
  bad.AppendValue(row(5, 1, "\x80lone\xC0\xAFoverlong\xED\xA0\x80surrogate", "cut \xE4\xBD", -99999999999LL));
  bad.AppendValue(row(6, -1, std::string(90, 'n') + "\xF0\x9F\x99", std::string(200, 's') + "\xC3", 99999999999999LL));
  bad.AppendValue(row(7, 1, std::string(25, '\x7F') + "\xF4\x90\x80\x80", std::string("a\0b", 3), INT64_MIN));
  PutText("mail_rows", "bad_texts_and_ids", reply(std::move(bad)));
  PutText("mail_rows", "wrong_types",
          R"({"code":0,"mail_list":[7,"x",null,[1],{"mail_id":"9.5"},{"mail_id":"99999999999"},)"
          R"({"mail_id":"3","sender_uid":"x","sender_nickname":{"a":1},"subject":[1],"send_time":"1e9",)"
          R"("read":"-","result":{}}],"mail_unread":{"sys_cnt":"-1","user_cnt":"x","req_cnt":[]}})");
  PutText("mail_rows", "no_list", R"({"code":0,"mail_unread":{"sys_cnt":1}})");
  PutText("mail_rows", "list_not_array", R"({"code":0,"mail_list":{"mail_id":1}})");
  PutText("mail_rows", "empty", R"({"code":0,"mail_list":[]})");
}

// Chat replies: world and private rows, a row met twice, a system line,
// bad UTF-8 and a body past the shown bound, uids past 32 bits, wrong types.
void ChatRowsSeeds() {
  const std::string longBody(700, 'x');
  PutText("chat_rows", "rows",
          R"({"code":0,"global_list":[{"chat_id":1,"send_uid":0,"send_nickname":"","body":"System","send_time":5}],)"
          R"("private_list":[{"chat_id":2,"send_uid":4294967301,"send_nickname":"Bob","body":"hi","send_time":6},)"
          R"({"chat_id":2,"send_uid":4294967301,"send_nickname":"Bob","body":"hi","send_time":6},)"
          R"({"chat_id":3,"send_uid":8589934593,"send_nickname":"Carol\u00e9","body":"%s%n","send_time":7}]})");
  PutText("chat_rows", "odd",
          "{\"code\":0,\"private_list\":[{\"chat_id\":9,\"send_uid\":-1,\"send_nickname\":\"\xC3\",\"body\":\"" +
              longBody + "\"},{\"chat_id\":\"x\",\"send_uid\":{}},7,null],\"global_list\":\"none\"}");
  PutText("chat_rows", "empty", R"({"code":0,"global_list":[],"private_list":[]})");
}

// Ranking replies: a full page with uids past 32 bits and an own place, a
// short page, an empty one, bad UTF-8 and texts past the row bound, more
// rows than the span, wrong types.
void RankRowsSeeds() {
  auto rankRow = [](int64_t uid, const std::string& nick, const std::string& clan, int64_t value) {
    CWireWriter row;
    row.SetInt("uid", uid).Set("portrait_url", "http://127.0.0.1/p.png").Set("clan_name", clan);
    row.Set("nick_name", nick).SetInt("rank_level", 12).SetInt("curr_rank_val", value);
    return row;
  };
  auto rankReply = [](CWireWriter rows, int64_t mine) {
    CWireWriter reply;
    reply.SetInt("code", 0).SetValue("rank_list", std::move(rows)).SetInt("my_rank", mine);
    return reply.ToJson();
  };
  CWireWriter page = CWireWriter::Array();
  for (int64_t i = 0; i < 4; ++i) page.AppendValue(rankRow(8589934593LL + i, "Seed " + std::to_string(i), "Wolves", 5 + i));
  PutText("rank_rows", "full_page", rankReply(std::move(page), 7));
  CWireWriter shortPage = CWireWriter::Array();
  shortPage.AppendValue(rankRow(1005, "Recruit", "Garrison", 5));
  PutText("rank_rows", "short_page", rankReply(std::move(shortPage), -1));
  PutText("rank_rows", "empty_page", rankReply(CWireWriter::Array(), 0));
  CWireWriter bad = CWireWriter::Array();
  bad.AppendValue(rankRow(-1, "\x80lone\xC0\xAFoverlong\xED\xA0\x80", std::string(300, 'c'), INT64_MIN));
  bad.AppendValue(rankRow(9223372036854775807LL, std::string(254, 'n') + "\xE4\xBD\xA0", "%s%n", 99999999999LL));
  PutText("rank_rows", "bad_texts_and_values", rankReply(std::move(bad), 2147483647));
  CWireWriter many = CWireWriter::Array();
  for (int64_t i = 0; i < 130; ++i) many.AppendValue(rankRow(4294967297LL + i, "P", "C", i));
  PutText("rank_rows", "past_the_span", rankReply(std::move(many), 3));
  PutText("rank_rows", "wrong_types",
          R"({"code":0,"rank_list":[7,"x",null,[1],{"uid":"9.5"},{"uid":{},"nick_name":[1],"curr_rank_val":"1e9"}],)"
          R"("my_rank":"x"})");
  PutText("rank_rows", "no_list", R"({"code":0,"my_rank":4})");
  PutText("rank_rows", "list_not_array", R"({"code":0,"rank_list":{"uid":1}})");
  // The hero ranking reads the same bytes for its "top_list".
  auto heroRow = [](int64_t uid, const std::string& nick, const std::string& portrait, int64_t rank, int64_t last) {
    CWireWriter row;
    row.SetInt("uid", uid).Set("portrait_url", portrait).Set("clan_name", "Wolves").Set("nick_name", nick);
    row.SetInt("rank_level", 0).SetInt("challenge_win", 12).SetInt("challenge_lost", 3);
    row.SetInt("hero_rank", rank).SetInt("last_hero_rank", last);
    return row;
  };
  CWireWriter heroes = CWireWriter::Array();
  heroes.AppendValue(heroRow(8589934593LL, "Vanguard", "https://127.0.0.1/v.png", 1, -1));
  heroes.AppendValue(heroRow(8589934594LL, "Nightjar", "file:///etc/passwd", 2, 2));
  heroes.AppendValue(heroRow(-1, "\xC0\xAF%s%n" + std::string(300, 'n'), "javascript:x", 2147483647, -2147483647 - 1));
  CWireWriter heroReply;
  heroReply.SetInt("code", 0).SetValue("top_list", std::move(heroes));
  PutText("rank_rows", "hero_top_list", heroReply.ToJson());
}

// Update packages: safe names in folders, every unsafe form, an empty entry.
void UpdatePackageSeeds() {
  auto zipOf = [](const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = Folder("update_package") + "/" + name;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return Fail("zip " + name);
    for (const auto& entry : entries) {
      zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
      if (source == nullptr || zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_ENC_RAW) < 0) {
        zip_source_free(source);
        Fail("zip entry " + entry.first);
      }
    }
    if (zip_close(archive) != 0) Fail("zip " + name);
  };
  zipOf("levels", {{"level/a.lvl", "alpha"}, {"level/", ""}, {"b.bin", std::string(5000, 'b')}, {"empty", ""}});
  zipOf("dotdot", {{"ok.txt", "1"}, {"../x", "escaped"}});
  zipOf("absolute", {{"/x", "escaped"}});
  zipOf("backslash", {{"a\\x", "escaped"}});
  zipOf("drive", {{"C:x", "escaped"}});
}

// Update lists as the cover applies them: entries of a real package made by
// our package writer (its MD5 and sizes), then every fault an entry may
// carry: upper-case and short checksums, names with folders or dots, other
// schemes, sizes negative, too long or not numbers, values of other kinds,
// empty objects.
void UpdateListEntrySeeds() {
  const std::string path = Folder("update_list_entry") + "/package.tmp";
  tools::CPackageWriter writer;
  writer.SetScrambled(false);
  const std::string media(3000, 'm');
  if (!writer.Open(path) || !writer.AddData("version", "3 r1", 4) ||
      !writer.AddData("Media/a.txt", media.data(), media.size()) || !writer.Close()) {
    return Fail("update list package");
  }
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
    std::fclose(file);
  }
  std::remove(path.c_str());
  const std::string md5 = CWireCodec::Md5Hex(bytes);
  std::string upper = md5;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto entry = [](const std::string& url, const std::string& name, const std::string& sum, const std::string& size,
                  const std::string& unzipSize) {
    return R"({"url":")" + url + R"(","name":")" + name + R"(","md5":")" + sum + R"(","size":")" + size +
           R"(","unzip_size":")" + unzipSize + R"("})";
  };
  const std::string url = "http://127.0.0.1:1/a/files/lvl_3.zip";
  const std::string size = std::to_string(bytes.size());
  PutText("update_list_entry", "valid",
          R"({"code":0,"lvl_update_list":[)" + entry(url, "lvl_3.zip", md5, size, "3004") + R"(],)" +
              R"("res_update_list":[{},)" + entry(url, "res_2.zip", md5, size, "3004") + "]}");
  PutText("update_list_entry", "faults",
          R"({"code":0,"lvl_update_list":[)" + entry(url, "lvl_3.zip", upper, size, "3004") + "," +
              entry(url, "../lvl_3.zip", md5, size, "1") + "," + entry(url, "..", md5, size, "1") + "," +
              entry("file:///etc/passwd", "lvl_3.zip", md5, size, "1") + "," +
              entry(url, "lvl_3.zip", "0123", size, "1") + "," + entry(url, "lvl_3.zip", md5, "-5", "1") + "," +
              entry(url, "lvl_3.zip", md5, "9999999999999999999", "1") + "," +
              entry(url, "lvl_3.zip", md5, size, "x") + R"(],"res_update_list":"none"})");
  PutText("update_list_entry", "kinds",
          R"({"lvl_update_list":[1,"two",null,{"url":5,"name":[1],"md5":{"a":1},"size":12,"unzip_size":7}]})");
}

// Game-server requests: a URL path, the part mark, a JSON body (signed by
// the target itself); paths under each base, refusals, lists and numbers.
void GameServerRequestSeeds() {
  auto request = [](const std::string& name, const std::string& path, const std::string& json) {
    PutText("game_server_request", name, path + kPart + json);
  };
  request("game_info", "/api/v1/server/game_info", R"({"game_type":"1001","plat":"linux"})");
  request("register", "/a/api/v1/account/register",
          R"({"account_type":"1","user_name":"Zorvo","password":"pw","device_unique_id":"d","uid":"0","client_time":"1700000000"})");
  request("front_login", "/a/api/v1/account/front_login",
          R"({"account_type":"0","user_name":"guest_4294967297","password":"","device_unique_id":"d"})");
  request("wrong_base", "/z/1/api/v1/account/register", R"({"uid":"12abc"})");
  request("zone", "/z/1/api/v1/account/change_password", R"({"uid":"4294967297","login_token":"00","rows":[{"a":"1","b":2}]})");
  request("numbers", "/z/77/api/v1/x", R"({"uid":-1,"zone_id":2147483648,"area_id":1.5,"game_lvl":"007"})");
  request("bad", "/api/v1/", R"({"uid":{},"list":[1],"flag":true,"none":null})");
}

// Server-entry replies: the record tests' full record with the entry's own
// values, one with values of every wrong kind, and an empty one.
void ServerEnterReplySeeds() {
  const Bytes file = ReadPlain(std::string(ZORVO_RECORD_FIXTURES) + "/server_enter_record.json");
  std::string record(file.begin(), file.end());
  const size_t close = record.rfind('}');
  if (close == std::string::npos) return Fail("the full record");
  record.erase(close);
  const std::string entry =
      ",\"code\":0,\"msg\":\"\",\"level\":9,\"server_time\":1700000000,\"exp_ratio\":2,\"re_a\":0.5,"
      "\"bc_a\":25,\"config_info\":{\"prop_upgrade_freeze_time\":600,\"show_nav_ad_bar\":1,"
      "\"map_day_fight_ratio\":1.5,\"lucky_house_open\":0,\"capsule_toy_open\":1},\"relive_price\":30,"
      "\"brokerage_price\":140,\"lost_point\":3,"
      "\"gift_list\":[{\"title\":\"Invite\",\"cnt\":\"1\",\"type\":\"201\",\"rid\":\"100021\"}],"
      "\"instance_list\":[{\"iid\":1007,\"su\":1}],\"energy_time_list\":[{\"hour\":12,\"minute\":30}],"
      "\"fatigue_deduct_list\":[{\"fight_type\":101,\"val\":10}]}";
  PutText("server_enter_reply", "full", record + entry);
  PutText("server_enter_reply", "wrong_kinds",
          "{\"code\":0,\"msg\":\"\",\"role_info\":{\"uid\":\"1e5\",\"gold\":4294967296,\"vip\":{},"
          "\"nickname\":[1]},\"gun_list\":[\"x\",{\"rid\":\"-\",\"atth_list\":{}}],\"uav_list\":"
          "[{\"b_p_t\":1e39}],\"bag_list\":{},\"level\":\"\",\"server_time\":-1,\"gift_list\":7}");
  PutText("server_enter_reply", "empty", "{}");
}

// Gift records as the shop's and the rewards' replies carry them: each gift
// type, a pack with a part, currencies and a pack inside, a rented gun.
void GiftRecordSeeds() {
  PutText("gift_record", "coins", R"({"gift_id":"3","gift_type":"0","cnt":"500","gift_desc":"Coins","gift_sign":"+"})");
  PutText("gift_record", "gun",
          R"({"gift_id":"0","gift_type":"2","cnt":"1","res_id":"100100","user_prop_id":"12","parent_upid":"-1",)"
          R"("ef_t":"1700003600"})");
  PutText("gift_record", "part", R"({"gift_type":"2","cnt":"2","res_id":"60001","parent_upid":"1"})");
  PutText("gift_record", "pack",
          R"({"gift_type":"2","cnt":"1","res_id":"100103","sub_gift_info_list":[{"gift_type":"0","cnt":"500"},)"
          R"({"gift_type":"1","cnt":"30"},{"gift_type":"3","cnt":"200"},{"gift_type":"4","cnt":"5"},)"
          R"({"gift_type":"2","cnt":"1","res_id":"100002","user_prop_id":"13"},)"
          R"({"gift_type":"2","res_id":"100060","sub_gift_info_list":[{"gift_type":"2","res_id":"100021","cnt":"3"}]},)"
          R"("x",{"gift_type":"7"}]})");
  PutText("gift_record", "odd", R"({"gift_type":"two","cnt":"-5","res_id":{},"sub_gift_info_list":7,"gift_desc":[1]})");
}

// A stored record with every list the clock touches, gifts of each kind and
// clock steps of a few seconds, a day and years.
void ServerRecordSeeds() {
  auto record = [](const std::string& name, const std::string& json, const std::string& gift, const std::string& elapsed) {
    PutText("server_record", name, json + kPart + gift + kPart + elapsed);
  };
  const std::string full =
      R"({"role_info":{"power":0,"power_mark_time":1699990000,"energy":"3","gold":"2147483000","point":1,"pop":2,)"
      R"("upgrade_effected_time":1700000100,"upgrade_type":1,"power_day_buy_cnt":2,"login_days":3},)"
      R"("level_list":[{"mid":1007,"lvl":3,"cnt":2}],"item_list":[{"upid":4,"rid":100020,"cnt":1}],)"
      R"("uav_list":[{"rid":100040,"c_cnt":1,"b_cnt":3,"b_s_t":1699998000,"b_p_t":0.5}]})";
  record("full_gold", full, R"({"title":"Invite","cnt":900,"type":101,"rid":0})", "7200");
  record("full_item", full, R"({"title":"Medkits","cnt":"3","type":"201","rid":"100021"})", "86400");
  record("years", full, R"({"title":"Pop","cnt":1,"type":103})", "99999999999");
  record("bare", R"({"role_info":{}})", R"({"cnt":0,"type":201,"rid":-1})", "0");
  record("odd", R"({"role_info":{"power":"x","enter_time":-5},"uav_list":[1,{"b_cnt":-2,"b_s_t":5}],"level_list":{},)"
                R"("gift_list":null,"mail_unread":7,"code":"9","x":null})",
         "[]", "-60");
}

// The record handlers: for each path its byte and a body of the fields
// its request sends (an empty one for each path, and samples).
void RecordRequestSeeds() {
  const std::vector<std::string>& paths = fuzz::RecordRequestPaths();
  auto put = [&](const std::string& path, const std::string& name, const std::string& json) {
    for (size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] != path) continue;
      std::string flat = path;
      for (char& c : flat) c = c == '/' ? '_' : c;
      PutText("game_server_handlers", flat + "_" + name, std::string(1, static_cast<char>(i)) + json);
      return;
    }
    std::fprintf(stderr, "no record request path %s\n", path.c_str());
    g_ok = false;
  };
  for (const std::string& path : paths) put(path, "empty", "{}");
  for (const auto& sample : kRecordRequestSamples) put(sample.path, sample.name, sample.json);
  for (const auto& sample : kRequestReplySamples) {
    size_t i = 0;
    while (i < fuzz::kRequestReplyCount && std::string(fuzz::kRequestReplyNames[i]) != sample.path) ++i;
    if (i == fuzz::kRequestReplyCount) {
      std::fprintf(stderr, "no request class %s\n", sample.path);
      g_ok = false;
      continue;
    }
    PutText("request_replies", std::string(sample.path) + "_" + sample.name, std::string(1, static_cast<char>(i)) + sample.json);
  }
  for (size_t i = 0; i < fuzz::kRequestReplyCount; ++i) {
    PutText("request_replies", std::string(fuzz::kRequestReplyNames[i]) + "_empty", std::string(1, static_cast<char>(i)) + "{}");
  }
}

// Room settings and room players as peers send them, behind the byte that
// picks the record (bit 0) and the room's password flag (bit 3): whole,
// cut, and with texts longer than their fields.
void RoomRecordSeeds() {
  auto record = [](uint8_t pick, auto& value) {
    Bytes body = WriteGameMessageBodyBytes(4096, [&](CSerializer& out) { value.Serialize(out); });
    body.insert(body.begin(), pick);
    return body;
  };
  SRoomInfo room;
  room.m_uFlags = 0x0B;
  room.SetName("Docks \xE6\x88\xBF\xE9\x97\xB4");
  room.SetPassword("pw");
  room.m_nLevelId = 1011;
  Put("room_record", "settings", record(0x00, room));
  Put("room_record", "settings_with_password", record(0x08, room));
  Bytes cut = record(0x08, room);
  cut.resize(cut.size() - 3);
  Put("room_record", "settings_cut", cut);
  SPlayerRoomAttrib player;
  Put("room_record", "player_empty", record(0x01, player));
  player.SetUid(4294967297ull);
  player.SetUserTitle("\xE9\x98\x9F\xE9\x95\xBF");
  player.SetNickname("Vela");
  player.SetAvatarUrl("https://a.example/v.png");
  player.m_nSlotIndex = 3;
  player.m_eTeam = 1;
  player.m_nPSID = 77;
  player.m_eStateInRoom = 2;
  player.m_nLevel = 45;
  Put("room_record", "player", record(0x01, player));
  cut = record(0x01, player);
  cut.resize(cut.size() - 6);
  Put("room_record", "player_cut", cut);
  Bytes longTitle = WriteGameMessageBodyBytes(4096, [](CSerializer& out) {
    uint64_t uid = 7;
    out.U64(uid);
    std::string title;
    for (int i = 0; i < 150; ++i) title += "\xC3\xA9";
    out.WriteString(title.c_str());
  });
  longTitle.insert(longTitle.begin(), 0x01);
  Put("room_record", "player_long_title", longTitle);
  Bytes block = room_golden::SessionBlock(7, 7, "Docks", "pw", 1011, 11, 2);
  block.insert(block.begin(), 0x02);
  Put("room_record", "session_block", block);
  auto relayed = [&](uint16_t id, int32_t target, auto& value) {
    SGameMsgHeader header;
    header.m_uMessageId = id;
    header.m_nTargetId = target;
    Bytes message = WriteGameMessageBodyBytes(4096, [&](CSerializer& out) {
      header.Serialize(out);
      value.Serialize(out);
    });
    message.insert(message.begin(), 0x03);
    return message;
  };
  Put("room_record", "relayed_settings", relayed(401, -1, room));
  Put("room_record", "relayed_player", relayed(402, 9, player));
  Bytes header = relayed(407, 9, player);
  header.resize(6);
  Put("room_record", "relayed_header_cut", header);
}

// The room server's frames as the session client meets them: one per
// chunk, all in one chunk, a list past the client's bound, a frame cut
// across chunks and lengths no frame has.
void SessionClientStreamSeeds() {
  namespace g = room_golden;
  const Bytes cut = {0xFF, 0xFF, 0xFF, 0xFF};
  const Bytes block = g::SessionBlock(7, 7, "Depot", "pw", 5, 8, 2);
  const std::vector<Bytes> frames = {
      g::LoginReply(7, 0), g::SetFlags(1), g::CreateReply(0, 2, 41, 1), g::U32Notice(300, 7), g::U32Notice(301, 8),
      g::Frame(302, block), g::EnterReply(0, 8, 3, 41, block, 2), g::TeamColor(8, 2, 1), g::StateInRoom(8, 3),
      g::PasswordNotice("pw"), g::U16Notice(208, 3), g::U16Notice(209, 3), g::U16Notice(211, 6),
      g::Relay({1, 0, 0, 0, 1, 0, 2, 0, 0, 0}), g::ExitNotice(8, 7, 7, 0), g::EnumReply({block, block}, 2),
      g::ExitNotice(7, 8, 8, 1), g::EnterReply(0, 7, 1, 42, block, 1), g::Frame(204, {}), g::Frame(999, {1, 2})};
  Bytes chunks, batch;
  for (const Bytes& frame : frames) {
    chunks.insert(chunks.end(), frame.begin(), frame.end());
    chunks.insert(chunks.end(), cut.begin(), cut.end());
    batch.insert(batch.end(), frame.begin(), frame.end());
  }
  Put("session_client_stream", "chunks", chunks);
  Put("session_client_stream", "batch", batch);
  Put("session_client_stream", "list", g::EnumReply(std::vector<Bytes>(1100, block), 1100));
  Bytes across = g::LoginReply(7, 0);
  across.insert(across.begin() + 5, cut.begin(), cut.end());
  Put("session_client_stream", "across", across);
  // Length 1, then (in the next chunk) 131,069.
  Put("session_client_stream", "lengths",
      {0x01, 0, 0, 0, 0xC9, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0x01, 0, 0xC9, 0});
}

// Room-server streams: the client's golden frames, and two clients that
// log in, make and enter a room and relay (parts cut at FF FF FF FF).
void RoomServerFrameSeeds() {
  namespace g = room_golden;
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  Put("room_server_frame", "heart", g::HeartBeat());
  Put("room_server_frame", "login", g::LoginPsid1());
  Put("room_server_frame", "to_all", g::SendToAllAABBCC());
  Put("room_server_frame", "create", join({g::LoginPsid1(), g::CreateSessionMaskC3Version7()}));
  const Bytes game = {1, 0, 0, 0, 0x67, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'r', 'u', 'l', 'e', 's'};
  Bytes relayAll = {static_cast<uint8_t>(game.size()), 0};
  relayAll.insert(relayAll.end(), game.begin(), game.end());
  Bytes relayOne = {1, 0, 0, 0};
  relayOne.insert(relayOne.end(), relayAll.begin(), relayAll.end());
  Bytes login2;
  g::PutU32(login2, 2);
  g::PutU32(login2, 1);
  Bytes enter;
  g::PutU32(enter, 1);
  g::PutText32(enter, "");
  Put("room_server_frame", "room",
      join({g::LoginPsid1(), g::CreateSessionMaskC3Version7(), g::HeartBeat(), g::Frame(113, relayAll),
            g::Frame(115, {4}), Bytes{0xFF, 0xFF, 0xFF, 0xFF}, g::Frame(101, login2), g::Frame(106, enter),
            g::Frame(112, relayOne), g::Frame(117, {1}), g::Frame(105, {}), g::Frame(107, {})}));
}

// The room server's frames as the game's room client meets them: a room
// entered and another player greeted, notices and relays (one cut short),
// players leaving, the local exit; one frame per chunk and all in one.
void ProxyServerClientStreamSeeds() {
  namespace g = room_golden;
  const Bytes cut = {0xFF, 0xFF, 0xFF, 0xFF};
  const Bytes block = g::SessionBlock(7, 8, "Docks", "pw", 1011, 8, 2);
  const std::vector<Bytes> frames = {
      g::LoginReply(7, 0), g::EnterReply(0, 7, 1, 42, block, 2), g::EnterReply(0, 9, 2, 42, block, 1),
      g::Frame(302, block), g::U16Notice(208, 11), g::PasswordNotice("pw"), g::U16Notice(209, 3),
      g::U16Notice(211, 1011), g::TeamColor(9, 2, 1), g::TeamColor(7, 1, 0), g::StateInRoom(9, 2),
      g::U32Notice(300, 7), g::U32Notice(301, 7), g::Relay({9, 0, 0, 0, 0x92, 0x01, 7, 0, 0, 0, 1, 2}),
      g::Relay({9, 0, 0}), g::ExitNotice(9, 7, 7, 1), g::EnumReply({block}, 1), g::CreateReply(11, 0, 0, 0),
      g::ExitNotice(7, 7, 7, 0)};
  Bytes chunks, batch;
  for (const Bytes& frame : frames) {
    chunks.insert(chunks.end(), frame.begin(), frame.end());
    chunks.insert(chunks.end(), cut.begin(), cut.end());
    batch.insert(batch.end(), frame.begin(), frame.end());
  }
  Put("proxy_server_client_stream", "chunks", chunks);
  Put("proxy_server_client_stream", "batch", batch);
}

// Download-gift claim replies: coins, credits, pops and an item with its
// user item id, a row the tables lack, experience, no gift record, and
// members of every wrong kind.
void NoticeDownloadSeeds() {
  auto reply = [](const std::string& gift) {
    return R"({"code":0,"msg":"","user_gold":1500,"user_point":830,"user_pops":3)" +
           (gift.empty() ? std::string() : ",\"gift_info\":" + gift) + "}";
  };
  const char* const kFolder = "notice_replies";
  PutText(kFolder, "c_coins", reply(R"({"gift_type":0,"cnt":500,"res_id":-1,"sub_gift_info_list":[]})"));
  PutText(kFolder, "c_credits", reply(R"({"gift_type":4,"cnt":30,"res_id":-1,"sub_gift_info_list":[]})"));
  PutText(kFolder, "c_pops", reply(R"({"gift_type":1,"cnt":5,"res_id":-1,"sub_gift_info_list":[]})"));
  PutText(kFolder, "c_item",
          reply(R"({"gift_type":2,"cnt":1,"res_id":100021,"user_prop_id":7001,"sub_gift_info_list":[]})"));
  PutText(kFolder, "c_missing_row", reply(R"({"gift_type":2,"cnt":1,"res_id":999999,"user_prop_id":7002})"));
  PutText(kFolder, "c_experience", reply(R"({"gift_type":3,"cnt":100})"));
  PutText(kFolder, "c_no_gift", reply(""));
  PutText(kFolder, "c_wrong_types", reply(R"({"gift_type":"two","cnt":[1],"res_id":{"a":1}})"));
  PutText(kFolder, "c_gift_not_object", reply(R"([{"gift_type":0,"cnt":5}])"));
  PutText(kFolder, "c_counts_out_of_bounds", reply(R"({"gift_type":0,"cnt":-2147483648})"));
}

}  // namespace fuzz_seeds

namespace fuzz_seeds {

// VIP gift replies for the notice tabs: the server's levels with nothing
// waiting, a level gift and a day gift waiting, a level past any list, a
// list past the cap, and entries and fields of every wrong kind.
void NoticeVipSeeds() {
  auto levels = [](std::initializer_list<std::pair<int64_t, int64_t>> statuses) {
    CWireWriter list = CWireWriter::Array();
    for (const auto& level : statuses) {
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt("vip_lvl", level.first)
                                     .SetInt("lvl_gift_status", level.second)
                                     .SetInt("day_gift_type", 0)
                                     .SetInt("day_gift_res_id", -1)
                                     .SetInt("day_gift_cnt", 300)
                                     .SetInt("lvl_gift_type", 2)
                                     .SetInt("lvl_gift_res_id", 100021)
                                     .SetInt("lvl_gift_cnt", 1)));
    }
    return list;
  };
  auto reply = [](int64_t vipLevel, int64_t dayStatus, CWireWriter list) {
    CWireWriter body;
    body.SetInt("code", 0).Set("msg", std::string()).SetInt("vip_lvl", vipLevel).SetInt("day_gift_status", dayStatus);
    body.SetValue("vip_gift_list", std::move(list));
    return body.ToJson();
  };
  PutText("notice_replies", "e_vip_server", reply(3, 1, levels({{2, 1}, {3, 1}, {4, 1}})));
  PutText("notice_replies", "e_vip_level_gift", reply(3, 1, levels({{1, 1}, {2, 0}, {3, 1}})));
  PutText("notice_replies", "e_vip_day_gift", reply(2, 0, levels({{1, 1}, {2, 1}})));
  PutText("notice_replies", "e_vip_huge_level", reply(2147483647LL, 1, levels({{-3, 0}, {0, 0}, {1000, 0}})));
  CWireWriter many = CWireWriter::Array();
  for (int64_t i = 1; i <= 200; ++i) many.AppendValue(std::move(CWireWriter().SetInt("vip_lvl", i)));
  PutText("notice_replies", "e_vip_past_the_cap", reply(5, 1, std::move(many)));
  PutText("notice_replies", "e_vip_wrong_types",
          R"({"code":0,"vip_lvl":"3.5","day_gift_status":[0],"vip_gift_list":[1,"a",null,{"vip_lvl":{"a":1}},)"
          R"({"vip_lvl":"2","lvl_gift_status":"x","day_gift_cnt":99999999999}]})");
  PutText("notice_replies", "e_vip_no_list", R"({"code":0,"vip_lvl":1,"day_gift_status":1,"vip_gift_list":{}})");
  PutText("notice_replies", "e_vip_refused", R"({"code":5001,"msg":"refused","vip_lvl":3,"day_gift_status":0})");
}

}  // namespace fuzz_seeds

namespace fuzz_seeds {

// News board replies for the notice tabs: the server's list of three, a
// detail with a line break, a picture and a link, picture names that are
// paths or no .png, ids below 0, texts past their arrays, wrong kinds.
void NoticeBoardSeeds() {
  const char* const kFolder = "notice_replies";
  PutText(kFolder, "a_list",
          R"({"code":0,"news_list":[{"news_id":1,"subject":"Welcome"},{"news_id":2,"subject":"Arena week"},)"
          R"({"news_id":3,"subject":"Supplies"}]})");
  PutText(kFolder, "a_detail",
          R"({"code":0,"news_id":3,"body":"Two lines\\nof news","redirect":4,"img_tag":"news_supply.png"})");
  PutText(kFolder, "a_picture_paths", R"({"code":0,"news_id":2,"body":"x","redirect":11,"img_tag":"../a/x.png"})");
  PutText(kFolder, "a_picture_not_png", R"({"code":0,"news_id":2,"body":"x","redirect":9,"img_tag":"x.jpg"})");
  PutText(kFolder, "a_ids_below_zero",
          R"({"code":0,"news_list":[{"news_id":-1,"subject":"stale"},{"news_id":-2147483648},{"news_id":5}]})");
  PutText(kFolder, "a_long_texts",
          "{\"code\":0,\"news_id\":1,\"subject\":\"" + std::string(700, 'S') + "\",\"body\":\"" +
              std::string(5000, 'b') + "\",\"img_tag\":\"" + std::string(600, 'p') + ".png\"}");
  PutText(kFolder, "a_wrong_types",
          R"({"code":0,"news_list":{"news_id":1},"body":[1],"redirect":"four","img_tag":{"a":1},"news_id":"x"})");
}

// Sign-in week replies for the notice tabs: the server's week in order and
// reversed, duplicates, days outside 1..8, statuses out of range, wrong kinds.
void NoticeSignSeeds() {
  auto week = [](std::initializer_list<int64_t> days, int64_t status) {
    CWireWriter list = CWireWriter::Array();
    for (int64_t day : days) {
      list.AppendValue(std::move(CWireWriter()
                                     .SetInt("week_day", day)
                                     .SetInt("gift_type", 101)
                                     .SetInt("gift_cnt", 100 * day)
                                     .SetInt("status", day == 1 ? 1 : status)
                                     .SetInt("pay_point", 10)));
    }
    CWireWriter body;
    body.SetInt("code", 0).SetValue("sign_list", std::move(list));
    return body.ToJson();
  };
  const char* const kFolder = "notice_replies";
  PutText(kFolder, "b_week", week({1, 2, 3, 4, 5, 6, 7, 8}, 0));
  PutText(kFolder, "b_reversed", week({8, 7, 6, 5, 4, 3, 2, 1}, 0));
  PutText(kFolder, "b_duplicates_and_strangers", week({1, 1, 0, 9, -3, 4, 4, 2147483647}, 1));
  PutText(kFolder, "b_statuses_out_of_range", week({2, 3}, 7));
  PutText(kFolder, "b_wrong_types",
          R"({"code":0,"sign_list":[1,"a",null,{"week_day":"two","status":[0]},{"week_day":3,"gift_cnt":{"a":1}}]})");
}

// Online-gift claims: each gift kind of the ladder's step as the server
// writes it, an item with its user item id, a package, a step that is no
// step of the ladder, no gift record, a refusal, and fields of every wrong
// kind.
void NoticeOnlineSeeds() {
  auto claim = [](int64_t type, int64_t cnt, int64_t resId, int64_t sign) {
    CWireWriter gift;
    gift.SetInt("gift_type", type).SetInt("cnt", cnt).SetInt("res_id", resId).SetInt("gift_sign", sign);
    if (type == 2) gift.SetInt("user_prop_id", 9001);
    CWireWriter body;
    body.SetInt("code", 0).SetValue("gift_info", std::move(gift));
    body.SetInt("user_gold", 1100).SetInt("user_point", 800).SetInt("user_pops", 3);
    return body.ToJson();
  };
  PutText("notice_replies", "d_online_coins", claim(0, 100, 0, 600));
  PutText("notice_replies", "d_online_pops", claim(1, 5, 0, 1800));
  PutText("notice_replies", "d_online_item", claim(2, 1, 100021, 600));
  PutText("notice_replies", "d_online_experience", claim(3, 40, 0, 600));
  PutText("notice_replies", "d_online_credits", claim(4, 7, 0, 600));
  PutText("notice_replies", "d_online_unknown_kind_and_step", claim(9, 2147483647LL, -1, 777));
  PutText("notice_replies", "d_online_no_gift", R"({"code":0,"user_gold":1100})");
  PutText("notice_replies", "d_online_refused", R"({"code":5007,"msg":"wrong state"})");
  PutText("notice_replies", "d_online_package",
          R"({"code":0,"gift_info":{"gift_type":2,"cnt":1,"res_id":100705,"gift_sign":600,)"
          R"("sub_gift_info_list":[{"gift_type":0,"cnt":10},{"gift_type":2,"res_id":100021,"cnt":2}]}})");
  PutText("notice_replies", "d_online_wrong_types",
          R"({"code":0,"gift_info":{"gift_type":"0","cnt":[1],"res_id":{"a":1},"gift_sign":"600"}})");
}

// Login ladders: day 3 of seven, the last day taken (the next ladder
// shown), login days outside the ladder, picture numbers past the pictures,
// an empty ladder and fields of every wrong kind.
void ExchangeLadderSeeds() {
  auto ladder = [](int64_t days, int64_t taken, int64_t imgId, int64_t length) {
    auto list = [imgId, length]() {
      CWireWriter entries = CWireWriter::Array();
      for (int64_t day = 1; day <= length; ++day) {
        entries.AppendValue(std::move(CWireWriter()
                                          .SetInt("day", day)
                                          .SetInt("gift_type", day % 5)
                                          .SetInt("gift_cnt", 100 * day)
                                          .SetInt("res_id", day % 5 == 2 ? 100020 : 0)
                                          .SetInt("img_id", imgId)
                                          .SetInt("c_r", 255)
                                          .SetInt("c_g", 180)
                                          .SetInt("c_b", 0)));
      }
      return entries;
    };
    CWireWriter body;
    body.SetInt("code", 0).SetInt("curr_gift_step", 1).SetValue("curr_gift_list", list());
    body.SetInt("next_gift_step", 2).SetValue("next_gift_list", list());
    body.SetInt("login_days", days).SetInt("is_get_gift", taken);
    return body.ToJson();
  };
  const char* const kFolder = "exchange_replies";
  PutText(kFolder, "h_ladder_day_3", ladder(3, 0, 1, 7));
  PutText(kFolder, "h_ladder_last_day_taken", ladder(7, 1, 4, 7));
  PutText(kFolder, "h_ladder_days_outside", ladder(int64_t{2147483647}, 0, 2, 7));
  PutText(kFolder, "h_ladder_days_negative", ladder(-5, 1, -2147483647 - int64_t{1}, 3));
  PutText(kFolder, "h_ladder_pictures_past_the_end", ladder(2, 0, 2147483647, 7));
  PutText(kFolder, "h_ladder_empty", ladder(1, 0, 1, 0));
  PutText(kFolder, "h_ladder_wrong_types",
          R"({"code":0,"curr_gift_list":[1,"a",null,{"day":"two","img_id":[3]}],"next_gift_list":{"a":1},)"
          R"("login_days":"3","is_get_gift":[1]})");
}

void ExchangeCodeSeeds() {
  const char* const kFolder = "exchange_replies";
  PutText(kFolder, "f_invite_code", R"({"code":0,"invite_code":"5Z79XZEXFT8JVNPFDQ5","sender_res_id":100020})");
  PutText(kFolder, "f_invite_code_odd", R"({"code":0,"invite_code":"A%sB\"\\C\u00e9","sender_res_id":-2147483648})");
  PutText(kFolder, "f_invite_refused", R"({"code":5006,"msg":"no code"})");
  CWireWriter gift;
  gift.SetInt("gift_type", 0)
      .SetInt("cnt", 300)
      .SetInt("res_id", 100860)
      .SetValue("sub_gift_list", CWireWriter::Array());
  CWireWriter exchange;
  exchange.SetInt("code", 0).SetValue("gift_info", std::move(gift)).SetInt("res_id", 100860);
  exchange.SetInt("user_gold", 1300).SetInt("user_point", 20).SetInt("user_pops", 5);
  PutText(kFolder, "f_exchange_coins", exchange.ToJson());
  PutText(kFolder, "f_exchange_wrong_types", R"({"code":0,"gift_info":[1,2],"res_id":"100860","user_gold":{}})");
  PutText(kFolder, "f_exchange_taken", R"({"code":5007})");
}

// Server-entry replies for the gift pop-up: notices of every kind, an item
// the tables lack, a title that reads like a format, an empty and a missing
// list, and entries and fields of every wrong kind.
void GiftNoticesPopupSeeds() {
  auto entry = [](const std::string& gifts) { return R"({"code":0,"msg":"","lost_point":0,"gift_list":)" + gifts + "}"; };
  const char* const kFolder = "gift_notices";
  PutText(kFolder, "r_three_kinds",
          entry(R"([{"title":"Invite","cnt":"1","type":"201","rid":"100003"},)"
                R"({"title":"Event","cnt":"20","type":"102"},{"title":"Welcome","cnt":"300","type":"101"}])"));
  PutText(kFolder, "r_pops", entry(R"([{"title":"Pops","cnt":5,"type":103}])"));
  PutText(kFolder, "r_unknown_item", entry(R"([{"title":"Lost","cnt":"2","type":"201","rid":"987654"}])"));
  PutText(kFolder, "r_format_title", entry(R"([{"title":"%s%n%d","cnt":"1","type":"101"}])"));
  PutText(kFolder, "r_unknown_type", entry(R"([{"title":"Odd","cnt":"1","type":"999"}])"));
  PutText(kFolder, "r_empty", entry("[]"));
  PutText(kFolder, "r_missing", R"({"code":0,"msg":""})");
  const int64_t kSeedInt32Max = 2147483647;
  PutText(kFolder, "r_bounds",
          entry(R"([{"title":"Big","cnt":")" + std::to_string(kSeedInt32Max) + R"(","type":"101"},)" +
                R"({"title":"Past","cnt":")" + std::to_string(kSeedInt32Max + 1) + R"(","type":"101"},)" +
                R"({"title":"Below","cnt":"-1","type":"102"}])"));
  PutText(kFolder, "r_wrong_kinds",
          entry(R"([1,"a",null,[],{"title":["x"],"cnt":{"a":1},"type":"two"},{"cnt":"3"},{"type":"101"}])"));
  PutText(kFolder, "r_list_not_array", entry(R"({"title":"Welcome","cnt":"1","type":"101"})"));
  PutText(kFolder, "r_long_title", entry(R"([{"title":")" + std::string(600, 'x') + R"(","cnt":"1","type":"103"}])"));
}

// Task lists as the quest screen takes them: finished and open quests of
// both lists, ids with no content row, the same id twice, progress past the
// target and below 0, a claim reply with its gifts, and fields of every
// wrong kind.
void GiftNoticesQuestSeeds() {
  auto taskList = [](const std::vector<std::pair<int64_t, int64_t>>& quests) {
    CWireWriter list = CWireWriter::Array();
    for (const auto& [id, progress] : quests) {
      list.AppendValue(std::move(CWireWriter().SetInt("task_id", id).SetInt("target_a", progress)));
    }
    return list;
  };
  auto reply = [&taskList](const std::vector<std::pair<int64_t, int64_t>>& quests) {
    CWireWriter body;
    body.SetInt("code", 0).Set("msg", "").SetValue("task_list", taskList(quests));
    return body.ToJson();
  };
  const char* const kFolder = "gift_notices";
  PutText(kFolder, "q_both_lists", reply({{3001, 1}, {3002, 0}, {3101, 5}, {4001, 0}, {4002, 3}, {4101, 3}}));
  PutText(kFolder, "q_unknown_and_repeated", reply({{12, 3}, {3101, 5}, {3101, 0}, {-1, 0}, {999999, 1}}));
  PutText(kFolder, "q_progress_out_of_range",
          reply({{3101, int64_t{2147483647}}, {4101, -2147483647 - int64_t{1}}, {3002, -1}}));
  CWireWriter claim;
  claim.SetInt("code", 0).Set("msg", "").SetInt("user_gold", 4321);
  CWireWriter gifts = CWireWriter::Array();
  gifts.AppendValue(std::move(CWireWriter().SetInt("gift_id", 3101).SetInt("gift_type", 0).SetInt("cnt", 200).SetInt(
      "res_id", -1)));
  claim.SetValue("gift_list", std::move(gifts)).SetValue("task_list", taskList({{4002, 3}}));
  claim.SetValue("attr_info", std::move(CWireWriter().SetInt("exp", 120).SetInt("level", 2)));
  PutText(kFolder, "q_claim_with_new_quest", claim.ToJson());
  PutText(kFolder, "q_wrong_types",
          R"({"code":0,"msg":"","task_list":[1,"a",null,{"task_id":"3101","target_a":[5]},{"task_id":3001.5}],)"
          R"("attr_info":"none","gift_list":{"a":1}})");
}

// Shop lists of the privilege classes: the offers of every kind (discount
// 100 and a level out of reach among them), prices and levels at their
// edges, a class not asked for and fields of every wrong kind.
void ExchangePrivilegeSeeds() {
  // One "prop/shop_list" entry; prices and levels in 64 bits so the edge
  // values need no overflow.
  const auto row = [](int64_t cls, int64_t rid, int64_t gold, int64_t point, int64_t type, int64_t lvl, int64_t dis,
                      int64_t cos) -> CWireWriter {
    return std::move(CWireWriter()
        .SetInt("cls", cls)
        .SetInt("pid", rid)
        .SetInt("rid", rid)
        .SetInt("gold", gold)
        .SetInt("point", point)
        .SetInt("pop", 0)
        .SetInt("lvl", lvl)
        .SetInt("type", type)
        .SetInt("num", 1)
        .SetInt("dis", dis)
        .SetInt("cos", cos));
  };
  const auto reply = [](std::vector<CWireWriter> rows) {
    CWireWriter list = CWireWriter::Array();
    for (CWireWriter& each : rows) list.AppendValue(std::move(each));
    CWireWriter body;
    body.SetInt("code", 0).SetValue("prop_list", std::move(list));
    return body.ToJson();
  };
  const char* const kFolder = "exchange_replies";
  std::vector<CWireWriter> offers;
  offers.push_back(row(3, 100802, 400, 0, 1, 1, 50, 1));
  offers.push_back(row(4, 100800, 100, 0, 1, 1, 75, 2));
  offers.push_back(row(5, 100801, 0, 1, 2, 2, 10, 1));
  offers.push_back(row(5, 100804, 50, 0, 1, 1, 100, 1));
  offers.push_back(row(1, 100803, 900, 0, 1, 99, 60, 1));
  PutText(kFolder, "g_privilege_offers", reply(std::move(offers)));
  std::vector<CWireWriter> edges;
  edges.push_back(row(4, 1, -100, 0, 1, 1, 50, 1));
  edges.push_back(row(5, 2, 0, -2147483647 - int64_t{1}, 2, -5, 99, 2));
  edges.push_back(row(1, 3, 2147483647, 2147483647, 1, 2147483647, 1, 1));
  edges.push_back(row(3, 4, 1, 1, 7, 1, 0, 0));
  edges.push_back(row(9, 5, 100, 0, 1, 1, 50, 1));
  PutText(kFolder, "g_privilege_edges", reply(std::move(edges)));
  PutText(kFolder, "g_privilege_wrong_types",
          R"({"code":0,"prop_list":[1,"a",null,{"cls":"4","rid":[1]},{"cls":4,"rid":7,"gold":"9","dis":{}}]})");
  PutText(kFolder, "g_privilege_no_list", R"({"code":0,"prop_list":{"cls":4}})");
}

}  // namespace fuzz_seeds
