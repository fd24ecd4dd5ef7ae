// The lobbies' record functions against the real server: bag changes and
// the bag in use are saved as they are made, a campaign or arena entry
// holds the caller until the server has spent (or refused) the energy, and
// a battle's achievements go out one after the other.
#include <chrono>
#include <thread>
#include <json-c/json.h>

#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/functions/PlayerRecordBags.h"
#include "GameSystem/src/records/functions/PlayerRecordProgress.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "RecordRequestBed.h"
#include "net/requests/player/CGameHttp_SaveBag.h"
#include "net/requests/player/CGameHttp_SavePlayerState.h"
#include "net/requests/player/CGameHttp_UseGameTiredValue.h"
#include "net/requests/task/CGameHttp_UpdateAchievement.h"

namespace {

// The bag that the tests change: without merchandise it is bag 0 of my
// record, holding the new player's gun 1 and vest 2.
constexpr int kSpareBagId = 2;
constexpr int kCampaignLevel = 1001;

class PlayerRecordFunctionsTest : public RecordRequestBed {
 protected:
  void SetUp() override {
    RecordRequestBed::SetUp();
    if (HasFatalFailure()) return;
    EditStoredRecord([](json_object* record) {
      json_object* bags = nullptr;
      ASSERT_TRUE(json_object_object_get_ex(record, ApiNames::Record::kBagList, &bags));
      json_object* bag = json_object_new_object();
      json_object_object_add(bag, ApiNames::Record::kBagId, json_object_new_int(kSpareBagId));
      json_object_object_add(bag, ApiNames::Record::kResId, json_object_new_int(0));
      json_object_object_add(bag, ApiNames::Record::kMasterGunId, json_object_new_int(1));
      json_object_object_add(bag, ApiNames::Record::kVestId, json_object_new_int(2));
      json_object_array_add(bags, bag);
    });
    ASSERT_NE(Mine()->GetBag(0), nullptr);
    ASSERT_EQ(Mine()->GetBag(0)->m_nBagId, kSpareBagId);
  }

  // A field of the stored bag, or INT64_MIN.
  int64_t StoredBagInt(const char* key) {
    CWireReader::JsonPtr record = StoredRecord();
    json_object* bags = nullptr;
    if (!record || !json_object_object_get_ex(record.get(), ApiNames::Record::kBagList, &bags)) return INT64_MIN;
    for (size_t i = 0; i < json_object_array_length(bags); ++i) {
      json_object* bag = json_object_array_get_idx(bags, i);
      json_object* id = nullptr;
      json_object* value = nullptr;
      if (json_object_object_get_ex(bag, ApiNames::Record::kBagId, &id) && json_object_get_int(id) == kSpareBagId &&
          json_object_object_get_ex(bag, key, &value)) {
        return json_object_get_int64(value);
      }
    }
    return INT64_MIN;
  }
  int64_t StoredStamina() {
    return StoredRoleInt(ApiNames::Record::kPower) + StoredRoleInt(ApiNames::Record::kEnergy);
  }
  int64_t MyStamina() { return static_cast<int64_t>(Mine()->m_Role.m_nPower) + Mine()->m_Role.m_nEnergy; }
};

TEST_F(PlayerRecordFunctionsTest, BagChangesAndTheBagInUseReachTheServer) {
  CGameHttp_SaveBag* save = CGameHttp_SaveBag::GetSharedInstance();
  const std::string before = Log();
  EXPECT_EQ(GLI_SetBagGun(6, 0, 1), 6);
  EXPECT_EQ(GLI_SetBagGun(0, 2, 1), 0);
  EXPECT_FALSE(save->IsInFlight());
  EXPECT_EQ(Log(), before) << "refused changes send nothing";

  EXPECT_EQ(GLI_SetBagGun(0, 0, 999), 1) << "a gun I do not own empties the slot";
  ASSERT_TRUE(Deliver(save));
  EXPECT_EQ(save->GetCode(), ApiNames::kCodeOk) << save->GetMsg();
  EXPECT_NE(Log().find(ApiNames::Path::kPlayerSaveBag), std::string::npos) << Log();
  EXPECT_EQ(StoredBagInt(ApiNames::Record::kMasterGunId), ApiNames::Player::kEmptySlot);
  EXPECT_EQ(StoredBagInt(ApiNames::Record::kVestId), 2);

  EXPECT_EQ(GLI_SetBagGun(0, 1, 1), 1);
  ASSERT_TRUE(Deliver(save));
  EXPECT_EQ(StoredBagInt(ApiNames::Record::kSlaveGunId), 1);

  EXPECT_EQ(GLI_SetCurrentBag(0), 1);
  CGameHttp_SavePlayerState* state = CGameHttp_SavePlayerState::GetSharedInstance();
  ASSERT_TRUE(Deliver(state));
  EXPECT_EQ(state->GetCode(), ApiNames::kCodeOk) << state->GetMsg();
  CWireReader::JsonPtr stored = StoredRecord();
  ASSERT_TRUE(stored);
  EXPECT_EQ(json_object_get_int(json_object_object_get(stored.get(), ApiNames::Record::kCurrBagId)), kSpareBagId);
}

TEST_F(PlayerRecordFunctionsTest, TheEntryReturnsOnceTheServerHasSpentOrRefusedTheEnergy) {
  const int64_t stamina = StoredStamina();
  ASSERT_EQ(MyStamina(), stamina);
  EXPECT_EQ(GLI_CheckSingleLevelEntry(kCampaignLevel, false), kLevelEntryAllowed);
  EXPECT_FALSE(CGameHttp_UseGameTiredValue::GetSharedInstance()->IsInFlight()) << "answered before the return";
  EXPECT_EQ(StoredStamina(), stamina - 10);
  EXPECT_EQ(MyStamina(), stamina - 10) << "the reply's values are mine already";

  GLI_SetGameMode(201);
  EXPECT_EQ(GLI_CheckFatigueValue(), kFatigueCheckPassed);
  EXPECT_EQ(StoredStamina(), stamina - 25);
  EXPECT_EQ(MyStamina(), stamina - 25);

  EditStoredRecord([](json_object* record) {
    json_object* role = json_object_object_get(record, ApiNames::Record::kRoleInfo);
    json_object_object_add(role, ApiNames::Record::kPower, json_object_new_int(0));
    json_object_object_add(role, ApiNames::Record::kEnergy, json_object_new_int(0));
  });
  // My record still believes in its power: the server has the last word.
  Mine()->m_Role.m_nPower = 100;
  EXPECT_EQ(GLI_CheckSingleLevelEntry(kCampaignLevel, false), kLevelEntryNoEnergy);
  EXPECT_EQ(GLI_CheckFatigueValue(), kFatigueCheckFailed);
  EXPECT_EQ(StoredStamina(), 0);
  GLI_SetGameMode(-1);
}

TEST_F(PlayerRecordFunctionsTest, ABattlesAchievementsReachTheServerInOrderSkippingThoseAtTarget) {
  // My record holds every achievement with a target of 2; three are at it.
  for (int32_t id = SWebSaveAchievementList::kFirstId; id <= SWebSaveAchievementList::kLastId; ++id) {
    Mine()->m_Achievements.LoadAchievement(id, 0, 0);
    Mine()->m_Achievements.m_Achievements[id].m_Desc.m_nTargetCount = 2;
  }
  for (int32_t reached : {3, 40, 32}) Mine()->m_Achievements.m_Achievements[reached].m_Stored.Set(2);
  auto answered = [this] {
    const std::string log = Log();
    const std::string line = std::string(ApiNames::Path::kPlayerUpdateAchieve) + " uid=";
    size_t count = 0;
    for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  };
  const size_t before = answered();
  // Each goes out once the one before it is answered: the one in flight is
  // read before its reply is delivered.
  CGameHttp_UpdateAchievement* report = CGameHttp_UpdateAchievement::GetSharedInstance();
  std::vector<int32_t> sent;
  const int count = GLI_SendBattleAchievements(101, 0, 5);
  // Pending, not in flight: a fast reply may already have come back.
  while (report->IsPending() && sent.size() < 64) {
    sent.push_back(report->GetAchievementId());
    ASSERT_TRUE(Deliver(report));
  }
  const std::vector<int32_t> expected = {1,  2,  4,  5,  6,  7,  8,  9,  10, 17, 18, 19, 20,
                                         21, 22, 23, 39, 41, 42, 43, 31, 33};
  EXPECT_EQ(sent, expected);
  EXPECT_EQ(count, static_cast<int>(expected.size()));
  // The server writes its log line after its reply has gone out.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (answered() < before + expected.size() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(answered(), before + expected.size());
}

}  // namespace
