// The quest and achievement paths against the running server: daily quests
// due again on a later local day, and bodies that are not what the paths
// take refused with the record untouched.
#include <gtest/gtest.h>
#include <json-c/json.h>

#include <string>

#include "net/wire/CWireReader.h"
#include "server/records/CRecordClock.h"
#include "server/store/CRecordStore.h"
#include "server/support/ApiPaths.h"
#include "server/support/EnteredGuestFixture.h"

namespace {

// Sends a guest's quest and achievement requests to the fixture's server and checks the reply
// codes, the quests listed and the stored record. SetUp enters the guest at a fixed time, so the
// local day stays the same until a test moves the server's clock. Both tests refresh the quest
// list first and build on the state this leaves.
class TaskHandlersTest : public EnteredGuestFixture {
 protected:
  void SetUp() override {
    // The server has to be running before a guest can enter, so the fixture's SetUp comes first.
    ServerFixture::SetUp();
    EnterGuest("device-task", 1765800000000LL);
  }

  // Quest ids of a reply's "task_list".
  static std::string Ids(const CServerClient::SReply& reply) {
    CWireReader::JsonPtr json = CWireReader::Parse(reply.json);
    // The list is borrowed from the parsed reply and is valid only as long as that lives. A reply
    // without a list gives an empty string.
    json_object* list = json_object_object_get(json.get(), "task_list");
    std::string ids;
    for (size_t i = 0; list != nullptr && i < json_object_array_length(list); ++i) {
      json_object* id = json_object_object_get(json_object_array_get_idx(list, i), "task_id");
      // The conversion also reads a number written as a string, so either form of the id works.
      ids += std::to_string(json_object_get_int64(id)) + " ";
    }
    return ids;
  }
};

TEST_F(TaskHandlersTest, AGivenDailyQuestIsDueAgainOnAnotherLocalDayAMainOneNever) {
  ASSERT_EQ(Ids(Call("task/refresh_list", "")), "3001 3002 3101 4001 4002 4101 ");
  const std::string finish =
      R"("task_list":[{"task_id":"4101","target_a":"3","task_status":"1"},)"
      R"({"task_id":"3101","target_a":"5","task_status":"1"}])";
  ASSERT_EQ(Call("task/update_target", finish).code, 0);
  ASSERT_EQ(Call("task/get_gift", R"("task_id":"4101")").code, 0);
  ASSERT_EQ(Call("task/get_gift", R"("task_id":"3101")").code, 0);
  // Both quests were given, so both are gone for the rest of the day.
  EXPECT_EQ(Ids(Call("task/refresh_list", "")), "3001 3002 4001 4002 ");
  EXPECT_EQ(Call("task/get_gift", R"("task_id":"4101")").code, 5007) << "once a day";
  // The clock takes milliseconds, so the sum in seconds is multiplied by 1000. A full day later is
  // another local day, whatever hour the first one was at.
  Server().Clock().Set((1765800000LL + CRecordClock::kDaySeconds) * 1000);
  CServerClient::SReply next = Call("task/refresh_list", "");
  EXPECT_EQ(Ids(next), "3001 3002 4001 4002 4101 ");
  EXPECT_EQ(Call("task/get_gift", R"("task_id":"3101")").code, 5007) << "a main quest is given once";
}

TEST_F(TaskHandlersTest, BodiesThePathsDoNotTakeAreRefusedAndChangeNothing) {
  ASSERT_EQ(Call("task/refresh_list", "").code, 0);
  // Taken after the refresh, so anything the refresh itself writes is already in it.
  const std::string stored = StoredBody();
  // Values must be plain whole numbers in range: "1e3" and "-" are refused, and so is 4294967296,
  // which is 2^32. In the row with quest 77, a good entry comes before the unknown one, so an
  // update that stored entries as it went would show up as a changed record.
  struct SCase {
    const char* path;
    const char* extra;
    int code;
  } cases[] = {
      {"task/update_target", "", 5008},
      {"task/update_target", R"("task_list":"3101")", 5008},
      {"task/update_target", R"("task_list":[{"task_id":"3101"}])", 5008},
      {"task/update_target", R"("task_list":[{"task_id":"3101","target_a":"1e3"}])", 5008},
      {"task/update_target", R"("task_list":[{"task_id":"3101","target_a":"4294967296"}])", 5008},
      {"task/update_target", R"("task_list":[{"task_id":"3101","target_a":"2"},{"task_id":"77","target_a":"1"}])",
       5006},
      {"task/get_gift", "", 5008},
      {"task/get_gift", R"("task_id":"x")", 5008},
      {"player/update_achieve", R"("achieve_id":"20")", 5008},
      {"player/update_achieve", R"("achieve_id":"20","achieve_val":"-")", 5008},
  };
  for (const SCase& c : cases) {
    EXPECT_EQ(Call(c.path, c.extra).code, c.code) << c.path << " " << c.extra;
    // Compared after each row, so a change is reported with the request that made it.
    EXPECT_EQ(StoredBody(), stored) << c.path << " " << c.extra;
  }
}

}  // namespace
