// The demo tables, as our table tool builds them, hold a blast row for each
// strike the game settings name and a bot row for every IQ.
#include <gtest/gtest.h>

#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/weapons/DummyRowReaders.h"
#include "GameSystem/src/tables/weapons/SDummyDesc.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "ai/monster/MonsterDescReaders.h"
#include "ai/monster/SMonsterDesc.h"
#include "support/Quietly.h"

namespace {

TEST(SupportRowsTest, TheDemoTablesHoldStrikeAndBotRows) {
  CTableMng tables;
  Quietly([&] { ASSERT_EQ(tables.LoadAll(ZORVO_CONTENT_DIR "/"), 1); });
  const SGameSettings settings;
  for (int32_t row : {settings.n_BlastKineticStrikeID, settings.n_BlastAirStrikeID, settings.n_BlastCarpetBombingID}) {
    SCOPED_TRACE(row);
    SDummyDesc strike;
    ASSERT_EQ(FillDummyDesc(&tables, row, &strike), kTableOk);
    EXPECT_GT(strike.m_fBlastRadius, 0.0f);
    EXPECT_GT(strike.m_nBlastDamage, 0);
    EXPECT_GT(strike.m_fFuseTime, 0.0f);
  }
  for (int32_t iq = settings.n_AIPlayer_MinIQ; iq <= settings.n_AIPlayer_MaxIQ; ++iq) {
    SMonsterDesc bot;
    EXPECT_EQ(FillMonsterDesc(&tables, settings.n_AIPlayer_BaseMonsterID + iq, &bot), kTableOk) << iq;
  }
}

}  // namespace
