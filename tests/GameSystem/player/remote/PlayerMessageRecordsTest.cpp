// The player-message records and the newcomer answer: each written with
// values off their defaults, read back into a fresh record and written
// again gives the same bytes, of the body's fixed size; one byte short or
// one byte more is refused.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "GameSystem/src/player/remote/SSyncPlayerStateMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerAddPlayerMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerAddMerchandiseMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerBattleReportMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerBuildPickedWeapon.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerDamageAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerDeadBroadcastMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerEnterGameMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerFillBulletMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerForceDeadMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerResetInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerReviveMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerSatelliteScanHiddenMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncPlayerSatelliteScanMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncWeaponActionMsg.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/system/functions/GameMessages.h"

namespace {

// Measures a default equipment block by writing it out, so the sizes of the reset, enter-game and
// add-player rows follow its layout. Those rows therefore pin the bytes around the block, not the
// block itself.
uint32_t EquipSize() {
  SPlayerEquipInfo equip;
  return static_cast<uint32_t>(
      WriteGameMessageBodyBytes(kMaxGameMessageBody, [&](CSerializer& out) { equip.Serialize(out); }).size());
}

struct SRecordCase {
  const char* name;
  uint16_t id;
  uint32_t size;
  // A record filled off its defaults, and a fresh one.
  std::function<std::unique_ptr<SSyncMsgBase>(bool filled)> make;
};

// Msg appears only inside the std::function parameter, so it cannot be deduced from a lambda and
// each call has to name it.
template <class Msg>
std::function<std::unique_ptr<SSyncMsgBase>(bool)> Maker(std::function<void(Msg*)> fill) {
  // Captures fill by copy, because the returned function outlives this call. Each run builds a new
  // record, so one row can supply several independent ones.
  return [fill](bool filled) {
    auto msg = std::make_unique<Msg>();
    if (filled) fill(msg.get());
    return std::unique_ptr<SSyncMsgBase>(std::move(msg));
  };
}

// The plain numbers fix the wire format: a field added to a record's body fails its row until the
// size here follows. A fill must change at least one field the codec writes, or its row fails the
// comparison with a fresh record; force dead, with no body, is exempt.
std::vector<SRecordCase> Cases() {
  const uint32_t equip = EquipSize();
  return {
      {"weapon action", 1, 10, Maker<SSyncWeaponActionMsg>([](SSyncWeaponActionMsg* m) {
         m->m_nAction = 4;
         m->m_nWeaponId = 1203;
         m->m_nPack = 5;
         m->m_nPosition = 1;
       })},
      {"damage affirm", 2, SDamagePara::kStreamSize + 5,
       Maker<SSyncPlayerDamageAffirmMsg>([](SSyncPlayerDamageAffirmMsg* m) {
         m->m_Damage.m_fDamage = 35.5f;
         m->m_fHealth = 64.5f;
         m->m_nLifeState = 2;
       })},
      {"reset", 3, equip + 21, Maker<SSyncPlayerResetInfoMsg>([](SSyncPlayerResetInfoMsg* m) {
         m->m_vPosition[1] = -12.5f;
         m->m_fYaw = 1.5f;
         m->m_nPack = 3;
         m->m_nPosition = -1;
       })},
      {"enter game", 6, equip + 29, Maker<SSyncPlayerEnterGameMsg>([](SSyncPlayerEnterGameMsg* m) {
         // The id needs more than 32 bits: a reader that kept only the low half, 0x56789ABC, would
         // write zeros where 0x1234 was and fail the byte comparison.
         m->m_uUid = 0x123456789ABCull;
         m->m_nPack = 2;
         m->m_nPosition = 1;
         m->m_vStartPosition[2] = 640.0f;
         m->m_fStartFacing = -0.75f;
       })},
      {"fill bullet", 8, 9, Maker<SSyncPlayerFillBulletMsg>([](SSyncPlayerFillBulletMsg* m) {
         m->m_nPack = 1;
         m->m_nPosition = 1;
         m->m_nAmount = 90;
       })},
      {"picked weapon", 9, SGunInit::kStreamSize + 5,
       Maker<SSyncPlayerBuildPickedWeapon>([](SSyncPlayerBuildPickedWeapon* m) {
         m->m_Gun.m_dwEquipID = 4042;
         m->m_Gun.m_bUsable = 1;
         m->m_nPack = 4;
         m->m_nPosition = 1;
       })},
      {"dead broadcast", 10, 19, Maker<SSyncPlayerDeadBroadcastMsg>([](SSyncPlayerDeadBroadcastMsg* m) {
         m->m_Report.m_nKind = 1;
         m->m_Report.m_nKillerId = 0x1000004;
         m->m_Report.m_nVictimId = 0x1000005;
         m->m_Report.m_bHeadShot = 1;
         m->m_Report.m_nWeaponId = 1203;
         m->m_Report.m_nKillIcon = 7;
       })},
      {"revive", 11, 4, Maker<SSyncPlayerReviveMsg>([](SSyncPlayerReviveMsg* m) { m->m_nPlayerId = 0x1000003; })},
      {"satellite scan", 12, 1,
       Maker<SSyncPlayerSatelliteScanMsg>([](SSyncPlayerSatelliteScanMsg* m) { m->m_nTeam = 1; })},
      {"scan hidden", 13, 1,
       Maker<SSyncPlayerSatelliteScanHiddenMsg>([](SSyncPlayerSatelliteScanHiddenMsg* m) { m->m_nHidden = 1; })},
      {"merchandise", 14, 8, Maker<SSyncPlayerAddMerchandiseMsg>([](SSyncPlayerAddMerchandiseMsg* m) {
         m->m_nMerchandiseId = 31001;
         m->m_nCount = 3;
       })},
      {"force dead", 15, 0, Maker<SSyncPlayerForceDeadMsg>([](SSyncPlayerForceDeadMsg*) {})},
      {"battle report", 16, SBattleStatistics::kWireSize,
       Maker<SSyncPlayerBattleReportMsg>([](SSyncPlayerBattleReportMsg* m) {
         m->m_Statistics.m_nKills = 12;
         m->m_Statistics.m_nDeaths = 3;
       })},
      {"add player", 202, equip + SBattleStatistics::kWireSize + 14,
       Maker<SRequirePlayerAddPlayerMsg>([](SRequirePlayerAddPlayerMsg* m) {
         m->m_Statistics.m_nKills = 5;
         m->m_uUid = 0xFFFFFFFF00000001ull;
         m->m_nPack = 5;
         m->m_nPosition = 0;
         m->m_bVIP = 1;
       })},
  };
}

}  // namespace

TEST(PlayerMessageRecords, EachRoundTripsThroughItsOneCodecAtItsFixedSize) {
  for (const SRecordCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<SSyncMsgBase> sent = c.make(true);
    // No fill touches the id, so this is the value the record was constructed with.
    EXPECT_EQ(sent->m_uMsgId, c.id);
    const std::vector<uint8_t> body = WriteSyncMsgBody(*sent);
    EXPECT_EQ(body.size(), c.size);
    // Off the defaults: a fresh record writes other bytes (but 15's none).
    std::unique_ptr<SSyncMsgBase> fresh = c.make(false);
    // Without this check, a fill that changed nothing on the wire would let the round trip below
    // pass even if reading did nothing at all. Two empty bodies are equal, so a size of 0 has to
    // be left out.
    if (c.size > 0) {
      EXPECT_NE(WriteSyncMsgBody(*fresh), body);
    }

    // Asserts because the comparison after it means nothing for a refused body; a failure ends the
    // whole test, later rows included. For force dead the vector is empty, so data() may be null,
    // with a size of 0.
    ASSERT_TRUE(ReadSyncMsgBody(*fresh, body.data(), static_cast<uint32_t>(body.size())));
    EXPECT_EQ(WriteSyncMsgBody(*fresh), body);

    std::vector<uint8_t> longer = body;
    longer.push_back(0);
    EXPECT_FALSE(ReadSyncMsgBody(*c.make(false), longer.data(), static_cast<uint32_t>(longer.size())));
    // An empty body cannot be cut: 0 - 1 wraps, and the cast would announce 4294967295 bytes to
    // the reader.
    if (c.size > 0) {
      EXPECT_FALSE(ReadSyncMsgBody(*c.make(false), body.data(), static_cast<uint32_t>(body.size() - 1)));
    }
  }
}

// Compares the generic writer with the state's own one, which needs the sprint speed passed in.
// The size is 1 + 4 + 12 + 4 + 4 + 1 = 26, because the default flags bring neither an aiming nor a
// jump byte.
TEST(PlayerMessageRecords, TheMoveStateIsARecordOverItsOwnCodec) {
  SSyncPlayerStateMsg state;
  state.m_nTime = 1500;
  state.m_vPosition[0] = 320.0f;
  state.m_fSpeed = 0.0f;
  EXPECT_EQ(state.m_uMsgId, 7);
  const std::vector<uint8_t> body = WriteSyncMsgBody(state);
  EXPECT_EQ(body, WritePlayerStateBody(state, g_GameSettings.f_VTsprint));
  // u8 flags, i32 time, 3 x f32, yaw, pitch, u8 speed.
  EXPECT_EQ(body.size(), 26u);
}
