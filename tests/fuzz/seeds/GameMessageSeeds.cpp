// Seeds of the battle's game messages and records, as the game's own writers make them.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/system/functions/SSyncAIScriptCmdMsg.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "Actor/src/area/CMultiField.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "Actor/src/world/SBlastPara.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "Actor/src/world/SBombObjInit.h"
#include "Actor/src/world/WorldMessages.h"
#include "ai/manager/AIMessages.h"
#include "ai/monster/MonsterMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "ai/monster/SMonsterInit.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "ai/rules/CTDMCompetitionRules.h"
#include "tests/support/RoomGoldenFrames.h"
#include "ai/rules/CompetitionMessages.h"
#include "net/CSerializer.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "Actor/src/physics/MemoryOutputStream.h"
#include "VoEngine/src/core/VoHashName.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "tests/fuzz/support/RecordRequestPaths.h"
#include "tests/fuzz/support/RequestReplyNames.h"
#include "tests/fuzz/support/HostMessageFuzz.h"
#include "GameSystem/src/player/remote/messages/SRequireHostVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerBeAimed.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostAddPlayerAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostNoUseInteractMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostSelectVIPPlayerMsg.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribAckMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribLvlMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/room/gamemessages/SSyncRoomChangeTeamColorMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelFinishMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelMsg.h"
#include "net/room/gamemessages/SSyncRoomPlayersWithMasterEnterGameMsg.h"
#include "net/room/gamemessages/SSyncRoomSettingMsg.h"

#include "tests/fuzz/seeds/SeedGroups.h"
#include "tests/fuzz/seeds/SeedWriting.h"

namespace fuzz_seeds {

// The bodies of messages 201 and 505 as our serializer writes them: a fresh
// record, one with the extra fields, one for a monster.
void AIScriptCommandSeeds() {
  SSyncAIScriptCmdMsg message;
  message.m_nTarget = 0x3000012;
  message.m_nCommand = 7;
  Put("ai_script_command", "no_arguments.502", WriteAIScriptCmdBody(message));
  // The same message object goes on from the first seed, so the second one keeps the target
  // 0x3000012 and command 7 and differs only by its arguments.
  message.m_byCount = 4;
  // Each tag says which array holds the argument at the same index: tag 0 goes with m_auRaw[0],
  // tag 1 with m_anIntegers[1], tag 2 with m_abyBytes[2]. The fourth tag is a bare 3 with no named
  // constant, and no value is set at index 3.
  const int32_t tags[4] = {SSyncAIScriptCmdMsg::kTagRaw, SSyncAIScriptCmdMsg::kTagInteger,
                           SSyncAIScriptCmdMsg::kTagByte, 3};
  for (int i = 0; i < 4; ++i) message.m_anTags[i] = tags[i];
  message.m_auRaw[0] = 0xDEADBEEFu;
  message.m_anIntegers[1] = -2;
  message.m_abyBytes[2] = 200;
  Put("ai_script_command", "four_arguments.502", WriteAIScriptCmdBody(message));
}

// One hit record is filled step by step and written twice. The second argument of the writer
// decides the form: null for a 201 request, a pointer to the monster's id for a 505 body. It must
// stay a pointer to a live variable during the call, which is why the id has its own local.
void DamageRecordSeeds() {
  Put("damage_record", "fresh.201", WriteDamageRequestBody(SDamagePara(), nullptr));
  SDamagePara hit;
  hit.m_fDamage = 42.5f;
  hit.m_dwFlags = SDamagePara::kFlagExtraFields | SDamagePara::kFlagBlast;
  hit.m_nHitPart = SDamagePara::kHitHead;
  hit.m_AttackerCRID = hit.m_OwnerCRID = 0x3020001;
  hit.m_nWeaponID = 10220;
  hit.m_nExtraID = 7;
  hit.m_bPierceArmor = 1;
  hit.m_vHitPos[1] = 96.0f;
  Put("damage_record", "extra.201", WriteDamageRequestBody(hit, nullptr));
  const int32_t monster = 0x3000004;
  // A plain assignment replaces the whole flag word, so kFlagExtraFields and kFlagBlast from the
  // previous seed are gone. The damage, hit part, weapon and extra id stay in the record as they
  // were set above.
  hit.m_dwFlags = SDamagePara::kFlagNoReaction;
  Put("damage_record", "monster.505", WriteDamageRequestBody(hit, &monster));
}

// A monster's init record, and the rules' five host broadcasts (a first
// byte picks the message) in the middle of a match.
void MonsterAndRulesSeeds() {
  SMonsterInit init;
  init.m_nMonsterId = 1051;
  init.m_nSubLevel = 2;
  init.SetAIOwner(3);
  init.m_vStartPoint[1] = 64.0f;
  init.m_fYaw = 1.5f;
  Put("monster_init", "walker.501", WriteMonsterInit(init));
  CTDMCompetitionRules rules;
  // The match is set up once and never changed below, so the host_rules and rules_modes seeds all
  // describe the same moment: round counter 2, red score 4 and a round time of 33.5.
  rules.SetState(kCompetitionPlaying, true);
  rules.SetRoundCounter(2);
  rules.SetRedScore(4);
  rules.SetRoundTime(33.5f);
  rules.SetDMScores({{5, 3}, {9, 255}});
  // The order matters, because the position in this array becomes the byte that picks the message.
  // Reordering the list gives the seeds different first bytes while their file names, made from
  // the ids, stay the same.
  const uint16_t ids[] = {kMsgHostTDMRules, kMsgHostRoundResult, kMsgHostRoundPassTime, kMsgHostDMRules,
                          kMsgHostTKRules};
  for (uint8_t pick = 0; pick < 5; ++pick) {
    Bytes body = WriteHostRulesBody(ids[pick], rules);
    // The writer returns only the message body, so the pick byte is put in front afterwards. The
    // third id, for example, gets 2 as its first byte.
    body.insert(body.begin(), pick);
    Put("host_rules", std::to_string(ids[pick]) + ".msg", body);
    // The same broadcasts to the rules of several modes (a mode byte, then
    // the message's place in the target's list).
    for (uint8_t mode : {0, 2, 7, 9, 12}) {
      // The body is written again because the one above already begins with its pick byte. Reusing
      // it would leave that byte between the new prefix and the message.
      Bytes moded = WriteHostRulesBody(ids[pick], rules);
      // Mode first, then message: mode 7 with the second id starts with the bytes 7, 1. Five modes
      // by five messages make 25 seeds, and both numbers go into the file name to keep them apart.
      moded.insert(moded.begin(), {mode, pick});
      Put("rules_modes", std::to_string(mode) + "_" + std::to_string(ids[pick]) + ".msg", moded);
    }
  }
}

// The strike notices and marks as the strike owner's device sends them (a
// first byte picks the message).
void StrikeMessageSeeds() {
  // The clip is given by the hash of its name, so the text itself is not passed to the writer. The
  // host broadcast seed 111 uses the same name.
  Bytes notice = WriteStrikeNoticeBody(0x1000001, 2, Engine::HashName("p_f18_pass.ogg"));
  notice.insert(notice.begin(), 0);
  Put("strike_message", "notice.msg", notice);
  const float point[3] = {120.0f, 8.0f, -64.0f};
  Bytes mark = WriteStrikeMarkBody(23, point);
  mark.insert(mark.begin(), 1);
  Put("strike_message", "mark.msg", mark);
}

// The AI manager's messages to a monster's mirrors, as its owner sends them
// (a first byte picks the message).
void AIMessageSeeds() {
  // The body is taken by value, so putting the pick byte in front changes only this copy and not
  // the caller's bytes.
  auto put = [](uint8_t pick, const char* name, Bytes body) {
    body.insert(body.begin(), pick);
    Put("ai_messages", name, body);
  };
  SAICreateMonster create;
  create.m_Init.m_nMonsterId = 105;
  create.m_Init.m_nSubLevel = 1;
  create.m_Init.SetAIOwner(3);
  // The create, action and suicide seeds share the runtime id 0x3010002, so they all speak of one
  // monster.
  create.m_uRuntimeId = 0x3010002;
  create.m_byTeam = 2;
  put(0, "create.501", WriteAICreateMonsterBody(create));
  SAIActionEvent attack;
  attack.m_nRuntimeId = 0x3010002;
  attack.m_byEvent = SAIActionEvent::kStart;
  attack.m_byMelee = 1;
  attack.m_nTarget = 0x3000001;
  put(1, "start.504", WriteAIActionEventBody(attack));
  // Only the event changes here; the melee mark and the target set for the start are still in the
  // message. Both seeds use pick 1, as they are two states of the same message 504.
  attack.m_byEvent = SAIActionEvent::kStop;
  put(1, "stop.504", WriteAIActionEventBody(attack));
  SAISuicide suicide;
  suicide.m_nRuntimeId = 0x3010002;
  suicide.m_byInstant = 1;
  put(2, "suicide.508", WriteAISuicideBody(suicide));
}

// A monster's move states (full and delta), a damage affirmation and a
// head-shot kill, each behind the byte that picks it.
void MonsterMessageSeeds() {
  auto put = [](uint8_t pick, const std::string& name, Bytes body) {
    body.insert(body.begin(), pick);
    Put("monster_messages", name, body);
  };
  SSyncAIMonsterMoveStateMsg state;
  state.m_nSender = 0x3000004;
  state.m_nTime = 250;
  state.m_vPosition[0] = 320.0f;
  state.m_vPosition[1] = 0.64f;
  state.m_fYaw = 1.5f;
  // These bytes are kept without a pick byte, because they are extended below to make the seed
  // with many states.
  Bytes states = WriteMonsterMoveStateBody(state);
  put(0, "full.503", states);
  // The message is reused, so the delta also carries the sender, the time 250, the height 0.64 and
  // the yaw 1.5 of the full state. Only the delta mark and the first coordinate are new.
  state.m_bDelta = 1;
  state.m_vPosition[0] = 4.0f;
  const Bytes delta = WriteMonsterMoveStateBody(state);
  put(0, "delta.503", delta);
  // This appends 30 deltas to the one full state, giving 31 records back to back behind a single
  // pick byte. It works because put added its byte to a copy; otherwise a stray 0 would stand
  // before the first record. The source is a separate vector, so growing states does not
  // invalidate the iterators being read.
  for (int i = 0; i < 30; ++i) states.insert(states.end(), delta.begin(), delta.end());
  put(0, "many.503", states);
  SSyncAIDamageAffirmMsg affirm;
  affirm.m_nId = 0x3000004;
  affirm.m_fHP = 25.0f;
  put(1, "affirm.506", WriteMonsterDamageAffirmBody(affirm));
  SDamagePara hit;
  hit.m_fDamage = 120.0f;
  hit.m_dwFlags = 0;
  hit.m_nHitPart = SDamagePara::kHitHead;
  hit.m_AttackerCRID = 0x1000001;
  put(2, "head.507", WriteMonsterKilledBody(hit, 0x3000004));
}


// A loadout of two bags, three guns with parts from the demo tables and two
// carried items; battle statistics with a long combo.
void EquipInfoSeeds() {
  CTableMng tables;
  // LoadAll reports success with exactly 1, and any other result counts as a failure. The slash is
  // added because g_content is given here without relying on a trailing one.
  if (tables.LoadAll((g_content + "/").c_str()) != 1) Fail("the demo tables do not load");
  // The records get a pointer to a local object, so it has to be taken back before this function
  // returns. The loadouts are filled and written between the two calls, while the tables are
  // registered.
  SetRecordTables(&tables);
  SPlayerEquipInfo empty;
  Put("equip_info", "empty", Serialized(empty));
  SPlayerEquipInfo equip;
  SPlayerBag* bag = equip.GetOrCreateBag(0);
  // The last argument is a position in m_Guns, which is filled only further down. The first bag
  // points at guns 0 and 1 and the other bag at gun 2, so the loop below must push the guns in
  // that order.
  SPlayerEquipInfo::SetBagWeaponIndex(bag, 0, 0);
  SPlayerEquipInfo::SetBagWeaponIndex(bag, 1, 1);
  bag->m_anArmorIds[0] = 20001;
  // The pointer to the first bag is not used after this second bag is requested, so nothing here
  // depends on it staying valid across that call.
  SPlayerEquipInfo::SetBagWeaponIndex(equip.GetOrCreateBag(3), 0, 2);
  const uint32_t ids[3] = {10002, 10005, 35001};
  const int32_t magazines[3] = {60011, 60011, -1};
  for (int i = 0; i < 3; ++i) {
    SGunInit gun;
    gun.m_dwEquipID = ids[i];
    gun.m_nClipAmmo = 30;
    gun.m_nReserveAmmo = 90;
    gun.m_nBulletId = 1;
    // Part position 0 is filled for the first gun only, and -1 stands for no part. With the
    // magazines array this gives 60001 and 60011 for the first gun, -1 and 60011 for the second,
    // and -1 twice for the third.
    gun.m_Parts.SetPartById(0, i == 0 ? 60001 : -1);
    gun.m_Parts.SetPartById(1, magazines[i]);
    equip.m_Guns.push_back(gun);
  }
  equip.m_Items.push_back({20001, 1, 100, 10, 5, 5});
  equip.m_Items.push_back({20003, 2, 50, 0, 100, 100});
  equip.m_aSkills[1].Init(1, 25, 10, 2);
  Put("equip_info", "loadout", Serialized(equip));
  // The same records for the target that reads them against these tables.
  Put("player_records", "empty", Serialized(empty));
  Put("player_records", "loadout", Serialized(equip));
  // This must come before tables goes out of scope, or the records would keep a pointer to a
  // destroyed object. The statistics below are written with no tables registered.
  SetRecordTables(nullptr);
  SBattleStatistics stats;
  stats.m_nKills = 12;
  // 300 does not fit in one byte, so this value exercises a combo count above 255.
  stats.RaiseBestCombo(300);
  Put("equip_info", "statistics", Serialized(stats));
}

// Dropped items' messages: a plain and a respawning pick-up, a dropped gun,
// a state and an id.
void DropMessageSeeds() {
  SActorDropItemInit coins;
  coins.m_nDropID = 1;
  coins.m_vPos[0] = 120.0f;
  coins.SetVanishTime(1, 30.0f);
  Put("drop_message", "coins", WriteDropItemInitBody(0x1000064, coins));
  SActorDropItemInit rifle;
  rifle.m_nDropID = 30;
  rifle.m_nWave = 2;
  rifle.m_bWaveBound = 1;
  rifle.m_fAppearDelay = 3.0f;
  rifle.m_GunInit.m_nGunId = 10002;
  rifle.m_GunInit.m_nGunType = 2;
  Put("drop_message", "rifle", WriteDropItemInitBody(0x1000065, rifle));
  // The same rifle record is written twice: above behind the object id 0x1000065, here by the
  // record writer, which is given no id.
  Put("drop_message", "rifle_request", WriteDropItemRecordBody(rifle));
  Put("drop_message", "state", WriteDropItemStateBody(0x1000064, 3, 0.0f, 1.5f));
  Put("drop_message", "id", WriteDropItemIdBody(0x1000064));
}

// One seed per id of the host broadcast and host request targets: the id's
// place in the target's list, then the body as the game writes it.
static void PutHostMessage(const std::string& target, const uint16_t* ids, size_t count, uint16_t id, Bytes body) {
  // std::find gives the end pointer for an id that is not in the list, and pick would then equal
  // count, one past the last place. An id passed here must therefore be in its target's list. An
  // id in third place gives 2.
  const size_t pick = static_cast<size_t>(std::find(ids, ids + count, id) - ids);
  // The place has to fit in one byte, which holds as long as the list has at most 256 entries.
  body.insert(body.begin(), static_cast<uint8_t>(pick));
  Put(target, std::to_string(id) + ".msg", body);
}

void HostMessageSeeds() {
  // The two helpers bind a folder to its own id list, so a message is written through the one
  // whose list contains its id: broadcasts through sync, requests through request.
  const auto sync = [](uint16_t id, const Bytes& body) {
    PutHostMessage("host_sync", fuzz::kHostSyncIds, std::size(fuzz::kHostSyncIds), id, body);
  };
  const auto request = [](uint16_t id, const Bytes& body) {
    PutHostMessage("host_request", fuzz::kHostRequestIds, std::size(fuzz::kHostRequestIds), id, body);
  };
  // This message is written with its default values.
  SSyncHostAddPlayerAffirmMsg affirm;
  sync(101, WriteSyncMsgBody(affirm));
  CTDMCompetitionRules rules;
  rules.SetState(kCompetitionPlaying, true);
  rules.SetRedScore(4);
  rules.SetRoundTime(20.0f);
  rules.SetDMScores({{5, 3}, {9, 1}});
  for (uint16_t id : {kMsgHostTDMRules, kMsgHostRoundResult, kMsgHostRoundPassTime, kMsgHostDMRules,
                      kMsgHostTKRules}) {
    sync(id, WriteHostRulesBody(id, rules));
  }
  SSyncHostSelectVIPPlayerMsg vip;
  vip.m_nVIPId = 5;
  sync(112, WriteSyncMsgBody(vip));
  // The numbers 2 and 5 match the point and user of the release message that follows, so seeds 114
  // and 115 describe the same point being taken and given up.
  sync(114, WriteInteractBody(2, 5));
  SSyncHostNoUseInteractMsg release;
  release.m_nPointId = 2;
  release.m_nUserId = 5;
  sync(115, WriteSyncMsgBody(release));
  SSyncHostPlayersTopMsg top;
  // The second numbers run 2, 1, 3, so the entries are not sorted by them.
  top.m_Places = {{5, 2}, {9, 1}, {12, 3}};
  sync(117, WriteSyncMsgBody(top));
  SBombObjInit bomb;
  bomb.m_nItemID = 40004;
  bomb.m_fLifeTime = 3.0f;
  bomb.m_nThrowerID = 7;
  sync(102, WriteCreateBombBody(0x3020004, bomb));
  SActorDropItemInit coins;
  coins.m_nDropID = 1;
  sync(104, WriteDropItemInitBody(0x1000064, coins));
  sync(105, WriteDropItemStateBody(0x1000064, 2, 0.0f, 1.5f));
  sync(106, WriteDropItemIdBody(0x1000064));
  sync(110, WriteBlastBody(SBlastPara()));
  sync(111, WriteStrikeNoticeBody(7, 2, Engine::HashName("p_f18_pass.ogg")));
  const float point[3] = {1.0f, 2.0f, 3.0f};
  sync(113, WriteStrikeMarkBody(23, point));

  SDamagePara hit;
  hit.m_fDamage = 30.0f;
  // A null pointer selects the form without a monster id, as in the damage_record seeds for 201.
  request(201, WriteDamageRequestBody(hit, nullptr));
  request(203, WriteDropItemIdBody(0x1000064));
  // Messages 203 and 301 have the same body here, so their seeds differ only in the pick byte and
  // the file name.
  request(301, WriteDropItemIdBody(0x1000064));
  SRequirePlayerShowKillSignMsg sign;
  sign.m_nPlayerId = 9;
  sign.m_nWeaponId = 10002;
  request(204, WriteSyncMsgBody(sign));
  SRequirePlayerBeAimed aimed;
  aimed.m_nAimerId = 9;
  request(205, WriteSyncMsgBody(aimed));
  request(206, WriteRevivePointBody(3));
  request(303, WriteRevivePointBody(9));
  SRequirePlayerVIPInfoMsg vipInfo;
  vipInfo.m_nVIPId = 12;
  request(207, WriteSyncMsgBody(vipInfo));
  request(208, WriteInteractBody(2, 1));
  request(305, WriteInteractBody(9, 2));
  SActorDropItemInit rifle;
  rifle.m_nDropID = 30;
  rifle.m_GunInit.m_nGunId = 10002;
  rifle.m_GunInit.m_nGunType = 2;
  // The request carries the drop record without an object id, unlike broadcast 104 above, which is
  // written with 0x1000064 in front of its record.
  request(302, WriteDropItemRecordBody(rifle));
  SRequireHostVIPInfoMsg ask;
  ask.m_nRequesterId = 9;
  ask.m_bNeedBlue = 1;
  request(304, WriteSyncMsgBody(ask));
  SRequirePlayerAddPlayerMsg present;
  present.m_uUid = 502;
  present.m_bVIP = 1;
  request(202, WriteSyncMsgBody(present));
}

// Area-field lists, blasts (110) and bombs (102) as our serializer writes
// them.
void WorldMessageSeeds() {
  CMultiField empty;
  Put("multi_field", "empty", Serialized(empty));
  CMultiField pushes;
  // This list mixes both kinds of member, one uniform field and one point field, so the seed
  // covers the two forms in one stream.
  pushes.AddHomoField(physx::PxVec3(0.0f, 0.0f, 300.0f));
  pushes.AddPointField(100.0f, physx::PxVec3(10.0f, 6.4f, -3.0f), 320.0f);
  Put("multi_field", "bullet_and_blast", Serialized(pushes));
  CMultiField full;
  // The list is filled to kMaxMembers, the largest count the class names. The first argument runs
  // 0, 1, 2 and so on, which gives the members different values. The seed's name is fixed and does
  // not follow the constant.
  for (int i = 0; i < CMultiField::kMaxMembers; ++i) full.AddPointField(float(i), physx::PxVec3(), 64.0f);
  Put("multi_field", "sixteen", Serialized(full));

  Put("blast_message", "default", WriteBlastBody(SBlastPara()));
  // A request for point 12 by the fighter in slot 3, and the host's answer.
  Put("interact_message", "request", WriteInteractBody(0x1000003, 12));
  // The two numbers change their meaning with the direction: the request holds the fighter's id
  // and then the point, the answer holds the point and then 1 for granted.
  Put("interact_message", "granted", WriteInteractBody(12, 1));
  // The fighter in slot 3 asks for a revive point; the host answers point 7.
  Put("revive_point_message", "request", WriteRevivePointBody(0x1000003));
  // Request and answer share a body of one number, so only the direction tells whether it is a
  // fighter's id or a point.
  Put("revive_point_message", "answer", WriteRevivePointBody(7));
  SBlastPara grenade;
  grenade.m_nCamp = 1;
  grenade.m_vPos[0] = 200.0f;
  grenade.m_fRadius = 320.0f;
  grenade.m_nDamage = 150;
  grenade.m_nOwnerID = 0x3020001;
  grenade.m_nWeaponID = 40004;
  grenade.m_nEffectType = 16;
  // The excluded id differs from the owner's 0x3020001, so a reader that mixed up the two fields
  // would give a visibly different record.
  grenade.m_nExcludeID = 0x3020002;
  Put("blast_message", "grenade", WriteBlastBody(grenade));

  SBombObjInit bomb;
  bomb.m_nItemID = 40004;
  bomb.m_nDummyID = 5;
  bomb.m_vPos[1] = 96.0f;
  // These two components alone give a length of about 0.99, the root of 0.49 plus 0.49, so the
  // direction is close to a unit vector. The speed is a separate field.
  bomb.m_vDir[1] = 0.7f;
  bomb.m_vDir[2] = 0.7f;
  bomb.m_fSpeed = 1.5f;
  bomb.m_nCamp = 2;
  bomb.m_fLifeTime = 3.0f;
  bomb.m_nThrowerID = 0x3020000;
  bomb.m_nEquipID = 40004;
  bomb.m_nAttackerLevel = 12;
  // The bomb's own id is not part of the init record; it is passed beside it and differs from the
  // thrower's id.
  Put("bomb_message", "grenade", WriteCreateBombBody(0x3020004, bomb));
}


// A remote player's messages as its own device writes them, each behind
// the byte that picks its id (id - 1).
void PlayerMessageSeeds() {
  auto put = [](uint16_t id, const std::string& name, Bytes body) {
    // Ids start at 1, so message 7 gets the byte 6. An id of 0 would wrap round to 255.
    body.insert(body.begin(), static_cast<uint8_t>(id - 1));
    Put("player_messages", name, body);
  };
  SSyncPlayerStateMsg state;
  // The flags are added with an or, which keeps whatever the message's constructor has already
  // set.
  state.m_uFlags |= SSyncPlayerStateMsg::kFlagAiming | SSyncPlayerStateMsg::kFlagJump;
  state.m_nTime = 1200;
  state.m_vPosition[0] = 320.0f;
  state.m_fYaw = 1.0f;
  state.m_fSpeed = 5.0f;
  state.m_nAiming = 1;
  state.m_nPostureAction = 3;
  put(kMsgPlayerState, "state_full.7", WritePlayerStateBody(state, 7.0f));
  // A fresh message is used for the delta, so the position, speed and posture of the full state do
  // not leak into it.
  SSyncPlayerStateMsg delta;
  delta.m_uFlags |= SSyncPlayerStateMsg::kFlagDelta;
  delta.m_nTime = 100;
  delta.m_vPosition[2] = 12.0f;
  delta.m_fPitch = 0.2f;
  put(kMsgPlayerState, "state_delta.7", WritePlayerStateBody(delta, 7.0f));
  // The limit of 10 is exactly what the calls write: one byte, four, one byte and four. A field
  // added to the lambda needs a larger limit.
  put(kMsgPlayerWeaponAction, "switch.1", WriteGameMessageBodyBytes(10, [](CSerializer& out) {
        int32_t action = 4, value = -1, pack = 2, position = 1;
        out.Byte(action);
        out.I32(value);
        out.Byte(pack);
        out.I32(position);
      }));
  // The damage record comes first, then the health as a float and the life state as one byte. The
  // record's length is decided by its own Serialize, so the general body limit is used instead of
  // a counted size.
  put(kMsgPlayerDamageAffirm, "dead.2", WriteGameMessageBodyBytes(kMaxGameMessageBody, [](CSerializer& out) {
        SDamagePara hit;
        hit.m_fDamage = 30.0f;
        hit.Serialize(out);
        float health = 0.0f;
        int32_t life = 2;
        out.F32(health);
        out.Byte(life);
      }));
  SPlayerEquipInfo equip;
  const float at[3] = {64.0f, 0.0f, 128.0f};
  put(kMsgPlayerReset, "reset.3", WritePlayerResetBody(equip, at, 0.5f, 0, 0, nullptr));
  // Here the sum is 9: one byte for the pack and four each for the position and the count.
  put(kMsgPlayerFillBullet, "fill.8", WriteGameMessageBodyBytes(9, [](CSerializer& out) {
        int32_t pack = 0, position = 0, count = 30;
        out.Byte(pack);
        out.I32(position);
        out.I32(count);
      }));
  SGunInit gun;
  gun.m_nGunId = 10001;
  put(kMsgPlayerPickedWeapon, "picked.9", WritePickedWeaponBody(gun, 1, 0));
  SPlayerKillReport assist;
  assist.m_nKind = 1;
  assist.m_nKillerId = 0x1000002;
  assist.m_nVictimId = 0x1000003;
  put(kMsgPlayerDeadBroadcast, "death.10",
      WriteGameMessageBodyBytes(kDeadBroadcastSize, [&](CSerializer& out) { SerializeDeadBroadcast(out, &assist); }));
  put(kMsgPlayerRevive, "revive.11", WriteRevivePointBody(0x1000003));
  put(kMsgPlayerSatelliteScan, "scan.12", WriteByteBody(1));
  put(kMsgPlayerScanHidden, "hidden.13", WriteByteBody(1));
  put(kMsgPlayerAddMerchandise, "merchandise.14", WriteMerchandiseBody(50001, 2));
  // This message has no body, so the seed is the single pick byte 14.
  put(kMsgPlayerForceDead, "force_dead.15", Bytes());
  SBattleStatistics report;
  report.m_nKills = 3;
  put(kMsgPlayerBattleReport, "report.16", Serialized(report));
}

// Relayed game messages behind the byte that picks the sender (0 the local
// player, 1 its mirror, 2 a newcomer) and the id, as the dispatch takes
// them: entering and present players, a death, a move state and the room's
// own messages.
void GameMessageDispatchSeeds() {
  auto put = [](const std::string& name, uint8_t sender, uint16_t id, const Bytes& body) {
    // The id goes in low byte first. Message 401 is 0x191, so its seed begins with the sender,
    // then 0x91 and 0x01; ids below 256, such as 202, have 0 as their third byte.
    Bytes seed = {sender, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    seed.insert(seed.end(), body.begin(), body.end());
    Put("game_message_dispatch", name, seed);
  };
  SSyncPlayerEnterGameMsg entered;
  entered.m_uUid = 502;
  put("enter.6", 2, 6, WriteSyncMsgBody(entered));
  SRequirePlayerAddPlayerMsg present;
  present.m_uUid = 502;
  present.m_bVIP = 1;
  put("present.202", 2, 202, WriteSyncMsgBody(present));
  SPlayerKillReport assist;
  assist.m_nKind = 1;
  assist.m_nKillerId = 0x1000000;
  assist.m_nVictimId = 0x1000001;
  put("death.10", 1, 10,
      WriteGameMessageBodyBytes(kDeadBroadcastSize, [&](CSerializer& out) { SerializeDeadBroadcast(out, &assist); }));
  SSyncPlayerStateMsg state;
  state.m_nTime = 40;
  state.m_vPosition[0] = 64.0f;
  put("state.7", 1, 7, WritePlayerStateBody(state, 7.0f));
  SRoomInfo settings;
  settings.SetName("room");
  // The room's messages, 401 to 408, are all given the sender byte 3, a value besides the three
  // used for players.
  put("settings.401", 3, 401, Serialized(settings));
  SPlayerRoomAttrib record;
  record.SetUid(502);
  record.m_nPSID = 13;
  record.SetNickname("newcomer");
  put("record.402", 3, 402, Serialized(record));
  // The same record goes out under 402 and 407, so apart from the id bytes the two seeds are
  // equal.
  put("record_ack.407", 3, 407, Serialized(record));
  // The numbers are written one after another as 32-bit values with no count of their own, and a
  // caller whose message needs a count passes it as the first value. The limit of 64 bytes leaves
  // room for sixteen numbers.
  const auto ids = [](std::initializer_list<int32_t> values) {
    return WriteGameMessageBodyBytes(64, [&](CSerializer& out) {
      for (int32_t value : values) out.I32(value);
    });
  };
  // The leading 2 is the count of the player ids after it, 11 and 13.
  put("with_owner.403", 3, 403, ids({2, 11, 13}));
  put("loaded.404", 3, 404, ids({13}));
  // One entry follows the count: the player's id in four bytes and the team in one. That makes 9
  // bytes in all, below the limit of 16.
  put("teams.405", 3, 405, WriteGameMessageBodyBytes(16, [](CSerializer& out) {
        int32_t count = 1, psid = 13, team = 2;
        out.I32(count);
        out.I32(psid);
        out.Byte(team);
      }));
  put("load.406", 3, 406, Bytes());
  put("level.408", 3, 408, ids({13, 6, 9}));
}

// Both entry records go to one target, with 0 in front for the entering player's message and 1 for
// the present player's answer.
void PlayerEnterRecordSeeds() {
  SSyncPlayerEnterGameMsg entered;
  entered.m_uUid = 77;
  entered.m_nPack = 1;
  entered.m_vStartPosition[0] = 320.0f;
  Bytes body = WriteSyncMsgBody(entered);
  body.insert(body.begin(), 0);
  Put("player_enter_record", "enter_game.6", body);
  SRequirePlayerAddPlayerMsg answer;
  answer.m_uUid = 78;
  answer.m_bVIP = 1;
  // The assignment replaces the old contents, including the first seed's pick byte, so the new
  // body again starts clean before its own byte is added.
  body = WriteSyncMsgBody(answer);
  body.insert(body.begin(), 1);
  Put("player_enter_record", "add_player.202", body);
}

// One valid body per room message (401 to 408), the first byte picking it
// (bit 3: this device owns the room).
void RoomMessageSeeds() {
  auto put = [](const char* name, uint8_t pick, SSyncMsgBase& message) {
    Bytes body;
    // The writer works through the base class and reports failure by its result. The check comes
    // before the pick byte is added, and the seed's name goes into the error to show which message
    // could not be written.
    if (!WriteRoomMessage(message, &body)) Fail(std::string("room message seed ") + name);
    body.insert(body.begin(), pick);
    Put("room_message", name, body);
  };
  SSyncRoomSettingMsg settings;
  settings.m_RoomInfo.SetName("Docks");
  settings.m_RoomInfo.m_nLevelId = 1011;
  put("401_settings", 0x00, settings);
  // The low three bits pick the message, 0 for 401 up to 7 for 408. This seed has the same body as
  // the one above with bit 3 set, so the two differ only in who owns the room.
  put("401_settings_owner", 0x08, settings);
  SSyncPlayerRoomAttribMsg record;
  record.m_Attrib.m_nPSID = 8;
  record.m_Attrib.SetNickname("Vela");
  record.m_Attrib.m_eTeam = 2;
  record.m_Attrib.m_eStateInRoom = 2;
  put("402_record", 0x01, record);
  SSyncRoomPlayersWithMasterEnterGameMsg entering;
  entering.m_Players = {5, 8};
  put("403_entering", 0x02, entering);
  SSyncRoomLoadLevelFinishMsg finished;
  finished.m_nPSID = 8;
  // 0x0B is 8 plus 3: the room's owner receives message 404.
  put("404_finished", 0x0B, finished);
  SSyncRoomChangeTeamColorMsg colors;
  colors.m_Colors = {{8, 1}, {11, 2}};
  put("405_colors", 0x04, colors);
  SSyncRoomLoadLevelMsg load;
  put("406_load", 0x05, load);
  SSyncPlayerRoomAttribAckMsg answer;
  // The answer starts as a copy of the 402 record, with the same nickname, team and state, and
  // only its m_nPSID is changed to 11.
  answer.m_Attrib = record.m_Attrib;
  answer.m_Attrib.m_nPSID = 11;
  put("407_answer", 0x06, answer);
  SSyncPlayerRoomAttribLvlMsg level;
  level.m_nPSID = 8;
  level.m_nLevel = 12;
  level.m_nNetId = 9;
  put("408_level", 0x07, level);
}

}  // namespace fuzz_seeds
