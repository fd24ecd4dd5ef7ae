// The local fighter's move-state stream on the depot map, in frames of
// 16 ms on a manual clock: the rate, the full states among the deltas,
// the full states after a reset and after a change a delta cannot carry,
// and what a receiver rebuilds of the stream.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameSystem/player/PlayerOnDepot.h"
#include "GameSystem/src/player/remote/CPlayerMoveStateSyncManager.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/SSyncPlayerStateMsg.h"

namespace {

// A state message as it went out, with the clock it left at.
// The difference of two facings, wrapped into (-pi, pi].
float FacingDifference(float a, float b) { return std::remainder(a - b, 6.2831853f); }

struct SSentState {
  int32_t clock = 0;
  SSyncPlayerStateMsg state;
};

}  // namespace

class PlayerStateStream : public PlayerOnDepot {
 protected:

  void SetUp() override {
    PlayerOnDepot::SetUp();
    ASSERT_EQ(Build(4.5f, 0.0f), 0) << m_log;
    Frames(2);  // settles on the floor
  }

  // One frame (16 ms unless set), then the stream's decision at the clock.
  void StreamFrame() {
    m_nClock += m_nFrameMs;
    const float frame = static_cast<float>(m_nFrameMs) / 1000.0f;
    m_player->UpdateBody();
    m_player->UpdateLifeState(frame);
    m_player->Update(frame);
    const size_t before = m_room.m_Messages.size();
    m_player->UpdateStateSync(m_nClock);
    for (size_t i = before; i < m_room.m_Messages.size(); ++i) Collect(m_room.m_Messages[i]);
  }
  void StreamFor(int32_t milliseconds) {
    const int32_t end = m_nClock + milliseconds;
    while (m_nClock < end) StreamFrame();
  }

  void Collect(const CRecordingRoom::SMessage& message) {
    if (message.id != kMsgPlayerState) return;
    EXPECT_EQ(message.target, -1);
    SSentState sent;
    sent.clock = m_nClock;
    EXPECT_TRUE(ReadPlayerStateBody(message.body.data(), static_cast<uint32_t>(message.body.size()),
                                    g_GameSettings.f_VTsprint, &sent.state));
    m_Sent.push_back(sent);
  }

  int32_t m_nClock = 0;
  int32_t m_nFrameMs = 16;
  std::vector<SSentState> m_Sent;
};

TEST_F(PlayerStateStream, FiveSecondsKeepTheRateAndAFullStateEveryTwoSeconds) {
  // Running and turning all along, the crosshair raised part of the time.
  Frames(20);
  ASSERT_EQ(m_player->MoveByAxes(0.0f, -1.0f), 1);
  CPlayerMoveStateSyncManager receiver;
  int32_t time = 0;
  while (m_nClock < 5000) {
    m_player->Rotate(m_nClock < 2500 ? 0.002f : -0.002f, 0.008f);
    const size_t before = m_Sent.size();
    StreamFrame();
    if (m_Sent.size() == before) continue;
    const SSyncPlayerStateMsg& got = m_Sent.back().state;
    if (got.IsDelta()) {
      ASSERT_EQ(receiver.PushDelta(got), 1);
      time += got.m_nTime;
    } else {
      receiver.Push(got);
      time = got.m_nTime;
    }
    // What the receiver rebuilds is where the fighter was, within the steps.
    const SSyncPlayerStateMsg* rebuilt = receiver.FindAfter(time - 1);
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_EQ(rebuilt->m_nTime, time);
    EXPECT_EQ(time, m_Sent.back().clock - m_Sent.front().clock);
    const SSyncPlayerStateMsg& whole = m_player->GetStateStream().GetLastSent();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(rebuilt->m_vPosition[k], m_player->GetPositionRef()[k], 0.25f) << m_nClock;
      EXPECT_EQ(whole.m_vPosition[k], m_player->GetPositionRef()[k]);
    }
    EXPECT_NEAR(FacingDifference(rebuilt->m_fYaw, m_player->GetLookYaw()), 0.0f, 0.01f) << m_nClock;
    EXPECT_NEAR(rebuilt->m_fPitch, m_player->GetLookPitch(), 0.1f) << m_nClock;
    EXPECT_NEAR(rebuilt->m_fSpeed, m_player->GetMoveSpeed(), 2.0f * 7.0f / 255.0f) << m_nClock;
  }
  // The fighter did run.
  EXPECT_GT(std::fabs(m_player->GetPositionRef()[2]), 0.5f * kMetre);
  ASSERT_GE(m_Sent.size(), 30u);
  EXPECT_FALSE(m_Sent.front().state.IsDelta());
  EXPECT_EQ(m_Sent.front().state.m_nTime, 0);
  int32_t lastFull = m_Sent.front().clock;
  int fulls = 0;
  for (size_t i = 0; i < m_Sent.size(); ++i) {
    const SSentState& s = m_Sent[i];
    if (i > 0) {
      EXPECT_GE(s.clock - m_Sent[i - 1].clock, 125) << i;
    }
    EXPECT_NE(s.state.m_uFlags & SSyncPlayerStateMsg::kFlagSpeed, 0) << i;
    if (!s.state.IsDelta()) {
      ++fulls;
      EXPECT_LE(s.clock - lastFull, 2100) << i;
      lastFull = s.clock;
    }
  }
  EXPECT_LE(m_nClock - lastFull, 2100);
  // One full state at the start and one every two seconds: all else deltas.
  EXPECT_EQ(fulls, 3);
}

// At the game's own step (a frame of 33 ms) the sends come 133 ms apart: a
// full state is still never more than 2.1 s after the one before.
TEST_F(PlayerStateStream, AtTheGamesOwnStepTheFullStatesStayWithinTheirInterval) {
  m_nFrameMs = 33;
  ASSERT_EQ(m_player->MoveByAxes(0.0f, -1.0f), 1);
  StreamFor(7000);
  ASSERT_GE(m_Sent.size(), 40u);
  int32_t lastFull = m_Sent.front().clock;
  int fulls = 0;
  for (const SSentState& sent : m_Sent) {
    if (sent.state.IsDelta()) continue;
    ++fulls;
    EXPECT_LE(sent.clock - lastFull, 2100);
    lastFull = sent.clock;
  }
  EXPECT_EQ(fulls, 4) << "at the start and about every two seconds";
}

TEST_F(PlayerStateStream, AfterAResetTheNextThreeStatesAreFull) {
  StreamFor(1000);
  m_Sent.clear();
  m_player->RestartStateStream();
  StreamFor(1000);
  ASSERT_GE(m_Sent.size(), 7u);
  for (size_t i = 0; i < m_Sent.size(); ++i) {
    EXPECT_EQ(m_Sent[i].state.IsDelta(), i >= 3) << i;
    if (i > 0) {
      EXPECT_GE(m_Sent[i].clock - m_Sent[i - 1].clock, 125) << i;
    }
  }
}

TEST_F(PlayerStateStream, AChangeADeltaCannotCarryGoesOutFull) {
  struct SCase {
    const char* name;
    float x;
    float pitch;
  };
  // From (4.5, 0) m looking up: a step beyond the quantised range (240
  // units, under 4 m), a pitch change beyond a quarter turn.
  const SCase cases[] = {
      {"step of 4.5 m", 9.0f, 1.0f},
      {"pitch from up to down", 4.5f, -1.0f},
  };
  for (const SCase& c : cases) {
    const float start[3] = {4.5f * kMetre, 0.0f, 0.0f};
    m_player->Teleport(start, 0.0f, 1.0f);
    StreamFor(500);
    // The last full state is recent: only the change makes the next full.
    ASSERT_LT(m_nClock - m_player->GetStateStream().GetLastFullStateTime(), 1000) << c.name;
    const float to[3] = {c.x * kMetre, 0.0f, 0.0f};
    m_player->Teleport(to, 0.0f, c.pitch);
    m_Sent.clear();
    StreamFor(300);
    ASSERT_GE(m_Sent.size(), 2u) << c.name;
    EXPECT_FALSE(m_Sent[0].state.IsDelta()) << c.name;
    EXPECT_NEAR(m_Sent[0].state.m_vPosition[0], to[0], 1.0f) << c.name;
    EXPECT_NEAR(m_Sent[0].state.m_fPitch, c.pitch, 0.001f) << c.name;
    EXPECT_TRUE(m_Sent[1].state.IsDelta()) << c.name;
  }
}

TEST_F(PlayerStateStream, MerchandiseIsAnnouncedOnlyForAnIdAndACount) {
  struct SCase {
    int32_t id;
    int32_t count;
    int sent;
  };
  const SCase cases[] = {{-1, 3, 0}, {4001, 0, 0}, {4001, -3, 0}, {4001, 2, 1}};
  for (const SCase& c : cases) {
    m_room.m_Messages.clear();
    EXPECT_EQ(m_player->SendAddMerchandise(c.id, c.count), c.sent) << c.id << " " << c.count;
    ASSERT_EQ(m_room.m_Messages.size(), size_t(c.sent));
    if (c.sent == 0) continue;
    EXPECT_EQ(m_room.m_Messages[0].id, kMsgPlayerAddMerchandise);
    EXPECT_EQ(m_room.m_Messages[0].target, -1);
    EXPECT_EQ(m_room.m_Messages[0].body, WriteMerchandiseBody(4001, 2));
  }
}
