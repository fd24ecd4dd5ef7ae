// The unread mail total and the mail box it calls for, read from the
// player's record: requests before player mail before system mail, nothing
// without a record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "cocos2d/scene/CCScene.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/actions/MailBoxes.h"

namespace mail_boxes_test {

// Filled by the builders below and shared by every test in the process, so each test has to clear
// it before looking at it.
std::vector<std::string> g_MailBoxesOpened;

// The template argument is the address of a name constant, so each instantiation is a plain
// function of its own that already knows its name and can be registered as a builder. Returning
// null keeps a real scene out of the test.
template <const char* const* Name>
cocos2d::CCScene* BuildMailBoxNoted(const SScreenArgs&) {
  g_MailBoxesOpened.emplace_back(*Name);
  return nullptr;
}

struct SMailCase {
  int32_t system, user, request;
  int total;
  const char* const* box;
};

class MailBoxesTest : public ::testing::TestWithParam<SMailCase> {
 protected:
  void SetUp() override {
    g_MailBoxesOpened.clear();
    // With a builder under all three names, a wrong choice shows up as the wrong name in the list.
    RegisterScreenBuilder(kScreenMailSystem, &BuildMailBoxNoted<&kScreenMailSystem>);
    RegisterScreenBuilder(kScreenMailPlayer, &BuildMailBoxNoted<&kScreenMailPlayer>);
    RegisterScreenBuilder(kScreenMailApply, &BuildMailBoxNoted<&kScreenMailApply>);
  }
  void TearDown() override { ClearScreenBuilders(); }
};

TEST_P(MailBoxesTest, TotalAndBoxFollowTheRecord) {
  const SMailCase& row = GetParam();
  CWebSaveSystem store;
  store.AddPlayerData(77, true);
  store.GetMyOnlinePlayerDataPtr()->SetUnreadMailCounts(row.system, row.user, row.request);
  EXPECT_EQ(GetUnreadMailTotal(), row.total);
  OpenMailBoxScene();
  EXPECT_EQ(g_MailBoxesOpened, std::vector<std::string>{*row.box});
}

// All counts zero still opens the system box; 4, 2 and 6 add up to 12 and the request decides.
INSTANTIATE_TEST_SUITE_P(Counts, MailBoxesTest,
                         ::testing::Values(SMailCase{0, 0, 0, 0, &kScreenMailSystem},
                                           SMailCase{4, 0, 0, 4, &kScreenMailSystem},
                                           SMailCase{4, 2, 0, 6, &kScreenMailPlayer},
                                           SMailCase{4, 2, 6, 12, &kScreenMailApply},
                                           SMailCase{0, 0, 1, 1, &kScreenMailApply}));

TEST(MailBoxesWithoutRecordTest, NoRecordGivesMinusOneAndOpensNothing) {
  g_MailBoxesOpened.clear();
  // The builder is registered so that an empty list means no box was asked for. The store gets no
  // AddPlayerData, hence no record.
  RegisterScreenBuilder(kScreenMailSystem, &BuildMailBoxNoted<&kScreenMailSystem>);
  CWebSaveSystem store;
  EXPECT_EQ(GetUnreadMailTotal(), -1);
  EXPECT_FALSE(OpenMailBoxScene());
  EXPECT_TRUE(g_MailBoxesOpened.empty());
  ClearScreenBuilders();
}

}  // namespace mail_boxes_test
