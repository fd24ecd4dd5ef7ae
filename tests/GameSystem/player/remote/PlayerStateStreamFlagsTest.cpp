// The stream's optional fields: the aiming goes out when it changes, a
// stance change once, a jump with every state while it lasts; the first
// state is full at relative time 0 whatever the clock.
#include <gtest/gtest.h>

#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/player/remote/CPlayerStateStream.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/system/GameNeighbourDoubles.h"

class PlayerStateStreamFlags : public ::testing::Test {
 protected:
  void SetUp() override {
    g_FormulaConstants = SFormulaConstants();
    g_GameSettings.f_VTsprint = 7.0f;
    g_GameNeighbours = SGameNeighbours();
    g_GameNeighbours.room = &m_room;
  }
  void TearDown() override {
    g_GameNeighbours = SGameNeighbours();
    g_GameSettings = SGameSettings();
  }

  // The stream's decision at the clock; the state read back, if one went.
  bool Step(int32_t now, int32_t aiming, int32_t posture, SSyncPlayerStateMsg* out) {
    SSyncPlayerStateMsg current;
    current.m_nAiming = aiming;
    current.m_nPostureAction = posture;
    const size_t before = m_room.m_Messages.size();
    m_stream.Update(now, current);
    if (m_room.m_Messages.size() == before) return false;
    const CRecordingRoom::SMessage& sent = m_room.m_Messages.back();
    EXPECT_EQ(sent.id, kMsgPlayerState);
    EXPECT_TRUE(ReadPlayerStateBody(sent.body.data(), static_cast<uint32_t>(sent.body.size()), 7.0f, out));
    return true;
  }

  CallList m_calls;
  CRecordingRoom m_room{&m_calls};
  CPlayerStateStream m_stream;
};

TEST_F(PlayerStateStreamFlags, OptionalFieldsGoOutWhenTheyChange) {
  using M = SSyncPlayerStateMsg;
  struct SRow {
    int32_t aiming;
    int32_t posture;
    bool delta;
    uint8_t extra;  // the aiming and jump bits expected
  };
  const SRow rows[] = {
      {0, M::kPostureNone, false, 0},
      {1, M::kPostureNone, true, M::kFlagAiming},
      {1, M::kPostureNone, true, 0},
      {0, M::kPostureNone, true, M::kFlagAiming},
      {0, M::kPostureNone, true, 0},
      {0, M::kCrouchDown, true, M::kFlagJump},
      {0, M::kCrouchDown, true, 0},
      {0, M::kFreeJump, true, M::kFlagJump},
      {0, M::kFreeJump, true, M::kFlagJump},
      {0, M::kStandUp, true, M::kFlagJump},
  };
  // A clock already past the full-state interval: the first is full anyway
  // and its relative time is 0.
  int32_t now = 5000;
  for (size_t i = 0; i < sizeof rows / sizeof rows[0]; ++i) {
    const SRow& row = rows[i];
    SSyncPlayerStateMsg sent;
    ASSERT_TRUE(Step(now, row.aiming, row.posture, &sent)) << i;
    EXPECT_EQ(sent.IsDelta(), row.delta) << i;
    EXPECT_EQ(sent.m_uFlags & (M::kFlagAiming | M::kFlagJump), row.extra) << i;
    if ((row.extra & M::kFlagAiming) != 0) {
      EXPECT_EQ(sent.m_nAiming, row.aiming) << i;
    }
    if ((row.extra & M::kFlagJump) != 0) {
      EXPECT_EQ(sent.m_nPostureAction, row.posture) << i;
    }
    EXPECT_EQ(sent.m_nTime, i == 0 ? 0 : 126) << i;
    // Not again within the rate's 125 ms.
    EXPECT_FALSE(Step(now + 125, row.aiming, row.posture, &sent)) << i;
    now += 126;
  }
  EXPECT_EQ(m_stream.GetFirstStateTime(), 5000);
}
