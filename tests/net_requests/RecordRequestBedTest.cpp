// The bed of the record requests' tests: a guest logged in and entered on
// the real server, my record the stored one, and a stored change reaching
// mine at the next entry.
#include "RecordRequestBed.h"

class RecordRequestBedTest : public RecordRequestBed {};

TEST_F(RecordRequestBedTest, MyRecordIsTheStoredOneAndFollowsAStoredChange) {
  EXPECT_EQ(Uid(), 4294967297LL);
  EXPECT_EQ(Mine()->m_Role.m_nUid, Uid());
  EXPECT_EQ(Mine()->m_Role.GetCoins(), StoredRoleInt(ApiNames::Record::kGold));
  EditStoredRecord([](json_object* record) {
    json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
    json_object_object_add(role, ApiNames::Record::kGold, json_object_new_int(4321));
  });
  EXPECT_EQ(Mine()->m_Role.GetCoins(), 4321);
  EXPECT_EQ(StoredRoleInt(ApiNames::Record::kGold), 4321);
}
