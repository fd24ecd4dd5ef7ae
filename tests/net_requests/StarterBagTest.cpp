// A new guest as the server's template makes one, with the content's
// tables: the starter pack is one of the six bags the level checks walk, it
// is the bag in use, and it lets the player into the depot level.
#include <algorithm>
#include <vector>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "RecordRequestBed.h"

namespace {

class StarterBagTest : public RecordRequestBed {};

TEST_F(StarterBagTest, TheStarterPackIsTheBagInUseAndOpensTheDepotLevel) {
  SWebSavePlayerData* mine = Mine();
  const SWebSaveBagInfo* bag = mine->GetBag(mine->m_nCurrentBagKey);
  ASSERT_NE(bag, nullptr) << "the bag in use is in my record";
  EXPECT_GE(mine->m_nCurrentBagKey, 0);
  EXPECT_LT(mine->m_nCurrentBagKey, SWebSavePlayerData::kMaxBags);
  EXPECT_EQ(mine->FindBagForRequirement(0), mine->m_nCurrentBagKey) << "a bag without limit is the starter";

  // The depot level (no weapon limit) lets the new guest in; the sniper
  // level still refuses the pistol the starter pack holds.
  const struct {
    int32_t level;
    bool bagFits;
  } cases[] = {{1007, true}, {1014, true}, {1015, false}};
  for (const auto& c : cases) {
    std::vector<int> problems;
    GLI_GetSingleLevelEntryProblems(c.level, &problems);
    const bool weaponFault =
        std::find(problems.begin(), problems.end(), static_cast<int>(kLevelEntryWeaponLimit)) != problems.end();
    EXPECT_EQ(weaponFault, !c.bagFits) << "level " << c.level;
    EXPECT_EQ(GLI_IsCurrentBagValidForLevel(c.level), c.bagFits) << "level " << c.level;
  }
  std::vector<int> depot;
  EXPECT_TRUE(GLI_GetSingleLevelEntryProblems(1007, &depot)) << "nothing keeps the new guest out of the depot";
}

}  // namespace
