// The player's saves and purchases end to end: each request class sent
// without screens to the real server, my record and the stored one equal
// for the keys it touched; every value the client could decide that the
// server recomputes, refused or clamped with both records unchanged.
#include <json-c/json.h>

#include <sstream>

#include "RecordRequestBed.h"
#include "net/requests/player/CGameHttp_BuyRevive.h"
#include "net/requests/player/CGameHttp_Change_Brokerage_Price.h"
#include "net/requests/player/CGameHttp_SaveBag.h"
#include "net/requests/player/CGameHttp_SavePlayerState.h"
#include "net/requests/player/CGameHttp_UseGameTiredValue.h"
#include "net/requests/player/CGameHttp_prop_BuyStamina.h"
#include "net/requests/player/CGameHttp_use_consumable.h"
#include "screens/social/friends/MyBrokeragePrice.h"

namespace {

namespace Record = ApiNames::Record;

// The JSON texts in the tests write these ids out again as digits, so a changed id has to be
// changed there too.
constexpr int32_t kUnitRid = 100040;     // a support unit
constexpr int32_t kMedkitRid = 100021;   // a counted prop
constexpr int32_t kCharmRid = 100029;    // the prop that halves a fight's fatigue
constexpr int32_t kCampaignFight = 101;  // costs 10 ("fatigue_deduct")
constexpr int32_t kStaminaVip = 4;       // three stamina purchases a day

// Gives null both for an absent key and for a JSON null. The value found still belongs to its
// parent, so callers must not release it.
json_object* Member(json_object* object, const char* key) {
  json_object* value = nullptr;
  return json_object_object_get_ex(object, key, &value) ? value : nullptr;
}

// An absent member reads as INT64_MIN, which no test expects, so it cannot pass for a stored 0 or
// -1. A null object ends the same way, because the lookup in Member finds nothing in it.
int64_t IntOf(json_object* object, const char* key) {
  json_object* value = Member(object, key);
  return value != nullptr ? json_object_get_int64(value) : INT64_MIN;
}

// The record takes ownership of the new number; a value already under the key is replaced and
// released.
void SetRole(json_object* record, const char* key, int64_t value) {
  json_object_object_add(Member(record, Record::kRoleInfo), key, json_object_new_int64(value));
}

// Replaces a list of the record with the entry's JSON text.
void SetList(json_object* record, const char* key, const char* entries) {
  // The parsed tree passes to the record. Text that does not parse would put a JSON null in place
  // of the list, so the entries must be valid JSON.
  json_object_object_add(record, key, json_tokener_parse(entries));
}

}  // namespace

// The tests compare two copies of one record: Mine(), which the requests read and their replies
// update, and the stored one, fetched again from the server for each check. Changes to the stored
// copy go through EditStoredRecord, which enters again and so replaces whatever a test had written
// into Mine() before.
class PlayerRequestsTest : public RecordRequestBed {
 protected:
  // What my record holds of everything these requests touch.
  std::string MineDigest() {
    // Flattens the values into one text, so that a single string comparison covers them all. A
    // field that a new request touches has to be added here, or the "unchanged" checks will not
    // notice a change to it.
    const SWebSavePlayerData* mine = Mine();
    const SWebSaveRoleInfo& role = mine->m_Role;
    std::ostringstream out;
    out << role.GetCoins() << ' ' << role.GetCredits() << ' ' << role.GetPop() << ' ' << role.m_nPower << ' '
        << role.m_nEnergy << ' ' << role.m_nGuideStep << ' ' << role.m_nAgentHost << role.m_nAgentAutoMatch << ' '
        << role.m_nAgentMode << ' ' << role.m_nAgentMapId << ' ' << mine->m_nSpecialText << ' '
        << mine->m_nSpecialSound << ' ' << g_nMyBrokeragePrice << " |";
    for (int32_t counter : role.m_anDaily) out << ' ' << counter;
    for (const auto& bag : mine->m_Bags) {
      out << " bag" << bag.second.m_nBagId << ':' << bag.second.m_nMasterGun << ',' << bag.second.m_nSlaveGun << ','
          << bag.second.m_nHelmet << ',' << bag.second.m_nVest << ',' << bag.second.m_nShoes;
    }
    // The labels before the ids keep a unit and a prop with equal numbers apart in the text.
    for (const SWebSaveConsumableInfo& unit : mine->m_Units) out << " unit" << unit.m_nMerchandiseId << ':' << unit.m_Ready.Get();
    for (const SWebSaveItemInfo& prop : mine->m_Props) out << " prop" << prop.m_nMerchandiseId << ':' << prop.m_Count.Get();
    return out.str();
  }

  // Runs a seam request and the frames until its completion came.
  bool Complete(const std::function<void(IGameServerRequests::Completion)>& send) {
    // The completion writes into these two locals, so it has to come before this method returns. A
    // completion that never comes fails the test and also returns false, which keeps it distinct
    // from a plain refusal: there the expectation on came holds.
    bool came = false;
    bool success = false;
    send([&](bool ok) {
      came = true;
      success = ok;
    });
    // The seam does not tell which request object it used, so every registered one is delivered.
    for (CGameHttpBase* request : CGameHttpBase::Registered()) Deliver(request);
    EXPECT_TRUE(came) << "no completion after the dispatch";
    return success;
  }

  // Waits for the worker to finish the request, without a frame's dispatch.
  static bool WaitIdle(CGameHttpBase* request) {
    // Polls every 2 ms and gives up after 45 s with false. The steady clock keeps the limit
    // independent of changes to the wall clock. Since nothing is dispatched here, the caller can
    // look at the state between the worker's end and the frame.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    while (request->IsInFlight()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // The entry returned is part of the record, so the caller must keep its JsonPtr alive while
  // reading it; the tests hold it in a local named stored for that reason. No list, or an index
  // past its end, gives null, which IntOf then turns into INT64_MIN.
  json_object* StoredList(const CWireReader::JsonPtr& record, const char* key, size_t index = 0) {
    json_object* list = Member(record.get(), key);
    return list != nullptr && index < json_object_array_length(list) ? json_object_array_get_idx(list, index) : nullptr;
  }
};

TEST_F(PlayerRequestsTest, ABagSavedHoldsItsSlotsOnBothSides) {
  ASSERT_FALSE(Mine()->m_Bags.empty());
  // Written straight into my record: the request is later given just the bag's key and takes the
  // slots from here.
  SWebSaveBagInfo& bag = Mine()->m_Bags.begin()->second;
  bag.m_nMasterGun = 1;
  bag.m_nSlaveGun = -1;
  bag.m_nVest = 2;
  CGameHttp_SaveBag* save = CGameHttp_SaveBag::GetSharedInstance();
  // This is the key of the map, which is not the same thing as the bag's own m_nBagId.
  save->SetBagKey(Mine()->m_Bags.begin()->first);
  ASSERT_EQ(Send(save), ApiNames::kCodeOk) << save->GetMsg();
  CWireReader::JsonPtr stored = StoredRecord();
  json_object* entry = StoredList(stored, Record::kBagList);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(IntOf(entry, Record::kMasterGunId), 1);
  EXPECT_EQ(IntOf(entry, Record::kSlaveGunId), -1);
  EXPECT_EQ(IntOf(entry, Record::kVestId), 2);
  // The helmet was not touched above; its -1 shows that the save sends the other slots along
  // unchanged.
  EXPECT_EQ(IntOf(entry, Record::kHelmetId), -1);
  // Taken before the entry, which rebuilds my record from the stored one. Equal digests then mean
  // that the save lost nothing the digest covers.
  const std::string before = MineDigest();
  Enter();
  EXPECT_EQ(MineDigest(), before) << "my record is the stored one";
}

TEST_F(PlayerRequestsTest, TheChosenTextSoundAndBagAreKeptWhenOwned) {
  EditStoredRecord([](json_object* record) {
    SetList(record, Record::kSpecialTextList, "[{\"upid\": 7, \"rid\": 80002, \"cnt\": 1}]");
  });
  // Set after the edit, because the edit enters again and would overwrite it. The text has to be
  // in the stored list first, as the request names something the player owns.
  Mine()->m_nSpecialText = 80002;
  ASSERT_EQ(Send(CGameHttp_SavePlayerState::GetSharedInstance()), ApiNames::kCodeOk);
  CWireReader::JsonPtr stored = StoredRecord();
  EXPECT_EQ(IntOf(stored.get(), Record::kSpfTxtRid), 80002);
  EXPECT_EQ(IntOf(stored.get(), Record::kSpfSoundRid), Record::kDefaultSpfSoundRid);
  // My record points to the current bag by its map key, while the stored field holds that bag's
  // id, hence the lookup.
  EXPECT_EQ(IntOf(stored.get(), Record::kCurrBagId), Mine()->m_Bags.at(Mine()->m_nCurrentBagKey).m_nBagId);
  const std::string before = MineDigest();
  Enter();
  EXPECT_EQ(MineDigest(), before);
}

TEST_F(PlayerRequestsTest, TheAgentSettingsComeBackAtTheNextEntry) {
  SWebSaveRoleInfo& role = Mine()->m_Role;
  role.m_nAgentHost = 1;
  role.m_nAgentAutoMatch = 1;
  role.m_nAgentMode = 3;
  role.m_nAgentMapId = 1007;
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.SaveSetting(done); }));
  EXPECT_EQ(StoredRoleInt(Record::kAgentMode), 3);
  EXPECT_EQ(StoredRoleInt(Record::kAgentMid), 1007);
  // Wipes the role so that the four values below can come from nowhere but the entry. Enter takes
  // the uid from g_AccountInfo, so it still works with an empty role.
  role = SWebSaveRoleInfo();
  Enter();
  EXPECT_EQ(Mine()->m_Role.m_nAgentHost, 1);
  EXPECT_EQ(Mine()->m_Role.m_nAgentAutoMatch, 1);
  EXPECT_EQ(Mine()->m_Role.m_nAgentMode, 3);
  EXPECT_EQ(Mine()->m_Role.m_nAgentMapId, 1007);
}

TEST_F(PlayerRequestsTest, UnitsUsedLowerTheStoredCountAndAHigherCountIsClampedToIt) {
  EditStoredRecord([](json_object* record) {
    // The starting point of both steps below is this one entry, with c_cnt 5.
    SetList(record, Record::kUavList,
            "[{\"rid\": 100040, \"c_cnt\": 5, \"b_cnt\": 0, \"b_s_t\": 0, \"b_p_t\": 0}]");
  });
  ASSERT_FALSE(Mine()->m_Units.empty());
  SSupportUnitSave unit;
  unit.m_nMerchandiseId = kUnitRid;
  // The steps depend on their order. Sending 3 against the stored 5 lowers the count to 3; sending
  // 9 is then held against that 3, not against the first 5, and stays 3.
  for (const auto& step : {std::make_pair(3, 3), std::make_pair(9, 3)}) {
    unit.m_nReady = step.first;
    // The clamped step is expected to succeed too: too high a count is corrected, not refused.
    ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.SaveSupportUnits({unit}, done); }));
    CWireReader::JsonPtr stored = StoredRecord();
    EXPECT_EQ(IntOf(StoredList(stored, Record::kUavList), Record::kUnitsReady), step.second) << "sent " << step.first;
    EXPECT_EQ(Mine()->m_Units.front().m_Ready.Get(), step.second) << "the reply's count is mine";
  }
}

TEST_F(PlayerRequestsTest, AConfirmedNoticeIsMarkedOnTheStoredGun) {
  EditStoredRecord([](json_object* record) {
    json_object* gun = json_object_array_get_idx(Member(record, Record::kGunList), 0);
    // Cleared first, so that the 1 read at the end is the work of the confirmation.
    json_object_object_add(gun, Record::kEffectiveNotice, json_object_new_int(0));
  });
  SConfirmNoticeItem item;
  item.m_nKind = 1;
  item.m_nValue = 1;
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.ConfirmNotices({item}, done); }));
  CWireReader::JsonPtr stored = StoredRecord();
  EXPECT_EQ(IntOf(StoredList(stored, Record::kGunList), Record::kEffectiveNotice), 1);
}

TEST_F(PlayerRequestsTest, FatigueIsTakenFromEnergyFirstAndItsCompletionComesWithALaterFrame) {
  EditStoredRecord([](json_object* record) {
    // The cost of 10 empties the 4 energy first and takes the other 6 from power: 50 - 6 = 44.
    SetRole(record, Record::kEnergy, 4);
    SetRole(record, Record::kPower, 50);
  });
  bool came = false;
  bool success = false;
  // Goes through the role instead of the seam, and without Complete, since Complete would dispatch
  // the reply at once and hide the moment between arrival and frame.
  ASSERT_TRUE(Mine()->m_Role.UseFatigue(kCampaignFight, 10, [&](bool ok) {
    came = true;
    success = ok;
  }));
  CGameHttp_UseGameTiredValue* fatigue = CGameHttp_UseGameTiredValue::GetSharedInstance();
  // Once the worker is idle the reply is there, so a completion that has not run yet is waiting
  // for the dispatch and not for the network.
  ASSERT_TRUE(WaitIdle(fatigue));
  EXPECT_FALSE(came) << "the reply waits for the frame";
  DispatchAllHttpResponses();
  ASSERT_TRUE(came);
  EXPECT_TRUE(success);
  EXPECT_EQ(Mine()->m_Role.m_nEnergy, 0);
  EXPECT_EQ(Mine()->m_Role.m_nPower, 44);
  EXPECT_EQ(StoredRoleInt(Record::kEnergy), 0);
  EXPECT_EQ(StoredRoleInt(Record::kPower), 44);
}

TEST_F(PlayerRequestsTest, TheServerTakesTheFatiguePercentOfTheOwnedCharm) {
  EditStoredRecord([](json_object* record) {
    SetList(record, Record::kItemList, "[{\"upid\": 9, \"rid\": 100029, \"cnt\": 1, \"ed_t\": 0}]");
    // With no energy the whole cost shows up in power: 50 percent of 10 is 5, and 50 - 5 = 45. The
    // same percent without the charm is refused in the table of refusals below.
    SetRole(record, Record::kEnergy, 0);
    SetRole(record, Record::kPower, 50);
  });
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.UseFatigue(kCampaignFight, 50, done); }));
  EXPECT_EQ(StoredRoleInt(Record::kPower), 45);
  EXPECT_EQ(Mine()->m_Role.m_nPower, 45);
}

TEST_F(PlayerRequestsTest, AFightStartsWithTheStaminaThatTheCharmLeavesItToTake) {
  // The campaign's cost is 10; the charm leaves 5, all the player has.
  EditStoredRecord([](json_object* record) {
    SetList(record, Record::kItemList, "[{\"upid\": 9, \"rid\": 100029, \"cnt\": 1, \"ed_t\": 0}]");
    SetRole(record, Record::kEnergy, 0);
    SetRole(record, Record::kPower, 5);
  });
  // The 5 power would not cover the full cost of 10, so the start succeeds because the server
  // counts the charm's half.
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) {
    m_Requests.FightStart(IGameServerRequests::kFightSingle, 1007, done);
  })) << Log();
  // The 5 are still there to be taken after the start, so starting checks the stamina and this
  // request is what spends it.
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.UseFatigue(kCampaignFight, 50, done); }));
  EXPECT_EQ(StoredRoleInt(Record::kPower), 0);
  EXPECT_EQ(Mine()->m_Role.m_nPower, 0);
}

TEST_F(PlayerRequestsTest, StaminaPurchasesPayTheDaysRisingPrice) {
  EditStoredRecord([](json_object* record) {
    SetRole(record, Record::kVip, kStaminaVip);
    SetRole(record, Record::kPoint, 100);
    SetRole(record, Record::kPower, 0);
  });
  CGameHttp_prop_BuyStamina* buy = CGameHttp_prop_BuyStamina::GetSharedInstance();
  // Each row builds on the one before. From 100 credits and 0 power, the first purchase at 20
  // leaves 80 and gives 20 power; the second at 25 leaves 55 and brings the power to 40. The
  // second price is right only after one purchase has been made.
  const struct {
    int32_t price, credits, power, count;
  } purchases[] = {{20, 80, 20, 1}, {25, 55, 40, 2}};
  for (const auto& purchase : purchases) {
    // The price is what the client believes it to be; the server compares it with its own and
    // refuses another.
    buy->SetPayPoint(purchase.price);
    ASSERT_EQ(Send(buy), ApiNames::kCodeOk) << buy->GetMsg();
    EXPECT_EQ(Mine()->m_Role.GetCredits(), purchase.credits);
    EXPECT_EQ(Mine()->m_Role.m_nPower, purchase.power);
    EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kPowerBuys], purchase.count);
    EXPECT_EQ(StoredRoleInt(Record::kPoint), purchase.credits);
    EXPECT_EQ(StoredRoleInt(Record::kPower), purchase.power);
    EXPECT_EQ(StoredRoleInt("power_day_buy_cnt"), purchase.count);
  }
}

TEST_F(PlayerRequestsTest, TheDaysShareGivesItsPowerOnce) {
  // Starting at 100, one share makes 110. A second and third share are accepted as well, as the
  // test of the fourth share shows, but their effect on power is not measured here.
  EditStoredRecord([](json_object* record) { SetRole(record, Record::kPower, 100); });
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.ShareGift(done); }));
  EXPECT_EQ(Mine()->m_Role.m_nPower, 110);
  EXPECT_EQ(StoredRoleInt(Record::kPower), 110);
  EXPECT_EQ(StoredRoleInt("user_share_day_cnt"), 1);
  EXPECT_EQ(Mine()->m_Role.m_anDaily[SWebSaveRoleInfo::kShares], 1);
}

TEST_F(PlayerRequestsTest, AConsumableUsedLeavesTheRestOnBothSides) {
  EditStoredRecord([](json_object* record) {
    SetList(record, Record::kItemList, "[{\"upid\": 9, \"rid\": 100021, \"cnt\": 3}]");
  });
  CGameHttp_use_consumable* use = CGameHttp_use_consumable::GetSharedInstance();
  // Two of the three are used, so the entry stays in the list with 1 and can still be read as the
  // first one on both sides.
  use->SetConsumable(kMedkitRid, 2);
  ASSERT_EQ(Send(use), ApiNames::kCodeOk) << use->GetMsg();
  CWireReader::JsonPtr stored = StoredRecord();
  EXPECT_EQ(IntOf(StoredList(stored, Record::kItemList), Record::kCnt), 1);
  ASSERT_FALSE(Mine()->m_Props.empty());
  EXPECT_EQ(Mine()->m_Props.front().m_Count.Get(), 1);
}

TEST_F(PlayerRequestsTest, TheGuideStepMovesOnAndComesBack) {
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.UpdateGuide(12, done); }));
  EXPECT_EQ(StoredRoleInt(Record::kGuideStep), 12);
  // Read without a new entry, so the step got here through the request itself.
  EXPECT_EQ(Mine()->m_Role.m_nGuideStep, 12);
}

TEST_F(PlayerRequestsTest, MyBrokeragePriceIsKept) {
  CGameHttp_Change_Brokerage_Price* change = CGameHttp_Change_Brokerage_Price::GetSharedInstance();
  change->SetPrice(2448);
  ASSERT_EQ(Send(change), ApiNames::kCodeOk);
  EXPECT_EQ(StoredRoleInt(Record::kBrokeragePrice), 2448);
  EXPECT_EQ(g_nMyBrokeragePrice, 2448);
  // The price lives in a global beside the record. Clearing it makes sure that the value below was
  // brought by the entry and is not left over from the request.
  g_nMyBrokeragePrice = 0;
  Enter();
  EXPECT_EQ(g_nMyBrokeragePrice, 2448) << "the next entry brings it back";
}

TEST_F(PlayerRequestsTest, ARevivePaysTheServersPriceAndTheReplysBalanceWins) {
  EditStoredRecord([](json_object* record) { SetRole(record, Record::kPoint, 30); });
  // The sums below rest on this price: 30 - 20 = 10.
  ASSERT_EQ(g_RecordServerConfig.m_nRevivePrice, 20);
  // A deduction made locally meanwhile does not survive the reply.
  Mine()->m_Role.SetCredits(0);
  CGameHttp_BuyRevive* revive = CGameHttp_BuyRevive::GetSharedInstance();
  ASSERT_EQ(Send(revive), ApiNames::kCodeOk) << revive->GetMsg();
  // The reply must also end the pending state of the shared request object.
  EXPECT_FALSE(revive->IsPending());
  EXPECT_EQ(StoredRoleInt(Record::kPoint), 10);
  // My balance was 0 when the request went out, so a local subtraction could not give 10; the
  // number is the one the server replied with.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 10);
}

// Every value the client could decide: the server refuses it and neither
// record changes.
TEST_F(PlayerRequestsTest, TamperedValuesAreRefusedAndNeitherRecordChanges) {
  // One refusal. The loop below runs the members in their order: edit changes the stored record,
  // prepare changes the client's side after the new entry, request sets up and returns the shared
  // request object, and code is the expected answer.
  struct SRow {
    const char* name;
    std::function<void(json_object*)> edit;
    std::function<void()> prepare;
    // A function and not a pointer, because rows share the same request instances. Values set
    // while the table is built would be overwritten by later rows, so each row sets its own just
    // before sending.
    std::function<CGameHttpBase*()> request;
    int32_t code;
  };
  auto none = [](json_object*) {};
  auto same = [] {};
  auto stamina = [](int32_t price) {
    return [price] {
      CGameHttp_prop_BuyStamina::GetSharedInstance()->SetPayPoint(price);
      return static_cast<CGameHttpBase*>(CGameHttp_prop_BuyStamina::GetSharedInstance());
    };
  };
  // The VIP level leaves purchases open for the day, so that a row fails on its price or its
  // credits and not on the limit.
  auto vipWith = [](int64_t credits) {
    return [credits](json_object* record) {
      SetRole(record, Record::kVip, kStaminaVip);
      SetRole(record, Record::kPoint, credits);
    };
  };
  // The day's purchases all made: a new player's record buys twice a day.
  auto allowanceUsed = [](json_object* record) {
    // 100 credits cover the price of 20, so a shortage cannot be what refuses this purchase.
    SetRole(record, Record::kPoint, 100);
    SetRole(record, "power_day_buy_cnt", 2);
    SetRole(record, "day_mark_time", IntOf(Member(record, Record::kRoleInfo), "power_mark_time"));
  };
  auto consumable = [](int32_t rid, int32_t count) {
    return [rid, count] {
      CGameHttp_use_consumable::GetSharedInstance()->SetConsumable(rid, count);
      return static_cast<CGameHttpBase*>(CGameHttp_use_consumable::GetSharedInstance());
    };
  };
  auto medkits = [](json_object* record) {
    SetList(record, Record::kItemList, "[{\"upid\": 9, \"rid\": 100021, \"cnt\": 3}]");
  };
  auto fatigue = [](int32_t percent) {
    return [percent] {
      CGameHttp_UseGameTiredValue::GetSharedInstance()->Set(kCampaignFight, percent);
      return static_cast<CGameHttpBase*>(CGameHttp_UseGameTiredValue::GetSharedInstance());
    };
  };
  auto revive = [] { return static_cast<CGameHttpBase*>(CGameHttp_BuyRevive::GetSharedInstance()); };
  auto brokerage = [](int32_t price) {
    return [price] {
      CGameHttp_Change_Brokerage_Price::GetSharedInstance()->SetPrice(price);
      return static_cast<CGameHttpBase*>(CGameHttp_Change_Brokerage_Price::GetSharedInstance());
    };
  };
  // Yields a prepare step, not a request: it changes my bag and leaves the stored one alone. The
  // bag is looked up when the step runs, since the entry before each row rebuilds my record.
  auto bagWithMaster = [this](int32_t upid) {
    return [this, upid] {
      Mine()->m_Bags.begin()->second.m_nMasterGun = upid;
      CGameHttp_SaveBag::GetSharedInstance()->SetBagKey(Mine()->m_Bags.begin()->first);
    };
  };
  auto bag = [] { return static_cast<CGameHttpBase*>(CGameHttp_SaveBag::GetSharedInstance()); };
  // Each row breaks one condition and keeps the others. For example, 25 is a valid price after one
  // purchase but not for the first, 19 credits are one short of 20, and 4 medkits are one more
  // than the 3 held.
  const SRow rows[] = {
      {"stamina price below the day's first", vipWith(100), same, stamina(10), ApiNames::kCodeValueDiffers},
      {"stamina price of a later purchase", vipWith(100), same, stamina(25), ApiNames::kCodeValueDiffers},
      {"stamina without an allowance left", allowanceUsed, same, stamina(20), ApiNames::kCodeLimitReached},
      {"stamina short of credits", vipWith(19), same, stamina(20), ApiNames::kCodeCreditsShort},
      {"revive price lowered", none, [] { g_RecordServerConfig.m_nRevivePrice = 1; }, revive,
       ApiNames::kCodeValueDiffers},
      {"revive short of credits", [](json_object* r) { SetRole(r, Record::kPoint, 19); }, same, revive,
       ApiNames::kCodeCreditsShort},
      {"fatigue short", [](json_object* r) {
         // 5 power and 4 energy make 9 together, one less than the cost of 10.
         SetRole(r, Record::kPower, 5);
         SetRole(r, Record::kEnergy, 4);
       }, same, fatigue(100), ApiNames::kCodeLimitReached},
      {"fatigue percent without a charm", none, same, fatigue(50), ApiNames::kCodeValueDiffers},
      {"a consumable not held", none, same, consumable(kMedkitRid, 1), ApiNames::kCodeNotFound},
      {"more consumables than held", medkits, same, consumable(kMedkitRid, 4), ApiNames::kCodeNotFound},
      {"a count of 0", medkits, same, consumable(kMedkitRid, 0), ApiNames::kCodeInvalidArgument},
      {"a count past 99", medkits, same, consumable(kMedkitRid, 100), ApiNames::kCodeInvalidArgument},
      {"a bag naming a gun not owned", none, bagWithMaster(77), bag, ApiNames::kCodeNotFound},
      {"a bag naming armour as a gun", none, bagWithMaster(2), bag, ApiNames::kCodeNotFound},
      {"a negative brokerage price", none, same, brokerage(-1), ApiNames::kCodeInvalidArgument},
      {"a brokerage price past the bound", none, same, brokerage(100001), ApiNames::kCodeInvalidArgument},
  };
  // Taken before the first row, so that no row inherits the edits of another.
  const std::string fresh = StoredBody();
  for (const SRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row starts from the record as it was entered first.
    EditStoredRecord([&](json_object* record) {
      // Parsed anew for each row: the edit below works on values shared with this tree, and the
      // text in fresh stays as it was.
      CWireReader::JsonPtr first = CWireReader::Parse(fresh);
      std::vector<std::string> keys;
      json_object_object_foreach(record, key, value) {
        (void)value;
        // The keys are copied first and deleted afterwards, because deleting an entry while the
        // loop walks the object would break the walk and free the key's text.
        keys.push_back(key);
      }
      for (const std::string& key : keys) json_object_object_del(record, key.c_str());
      json_object_object_foreach(first.get(), firstKey, firstValue) {
        // Adding hands over a reference, and first still holds its own, so the value needs one
        // more through json_object_get. Without it both trees would release the same value.
        json_object_object_add(record, firstKey, json_object_get(firstValue));
      }
      row.edit(record);
    });
    // The row that lowers the price leaves a 1 in this global. It is put back before prepare,
    // which may lower it again.
    g_RecordServerConfig.m_nRevivePrice = 20;
    // Taken after the edit and the entry, so that it holds the row's own starting record.
    const std::string stored = StoredBody();
    row.prepare();
    // Taken after prepare, whose change to my bag is meant to be there; what is checked is that
    // the refusal adds nothing to it.
    const std::string prepared = MineDigest();
    EXPECT_EQ(Send(row.request()), row.code);
    EXPECT_EQ(StoredBody(), stored);
    EXPECT_EQ(MineDigest(), prepared) << "nothing of a refusal reaches my record";
  }
}

// Refusals that depend on what came before: a share past the day's three, a
// guide step behind the stored one, units past the stored count (clamped,
// above), each leaving the records as the requests before made them.
TEST_F(PlayerRequestsTest, AFourthShareAndAStepBackAreRefused) {
  // Uses up the day's three shares; each has to succeed, or the refusal below would prove nothing
  // about the limit.
  for (int share = 1; share <= 3; ++share) {
    ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.ShareGift(done); })) << share;
  }
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.UpdateGuide(12, done); }));
  // Both snapshots come after the accepted requests, so they already hold the three shares and
  // step 12.
  const std::string stored = StoredBody();
  const std::string mine = MineDigest();
  // Complete still expects the completion to come, so false here means a refusal that was reported
  // and not a lost reply.
  EXPECT_FALSE(Complete([&](IGameServerRequests::Completion done) { m_Requests.ShareGift(done); }));
  EXPECT_FALSE(Complete([&](IGameServerRequests::Completion done) { m_Requests.UpdateGuide(11, done); }));
  EXPECT_EQ(StoredBody(), stored);
  EXPECT_EQ(MineDigest(), mine);
}

TEST_F(PlayerRequestsTest, AUidPastThirtyTwoBitsSavesItsOwnRecord) {
  // 4294967296 is 2 to the power of 32. A uid of 4294967297 cut to 32 bits would become 1, and the
  // step would not be found in the record read with the full uid.
  EXPECT_GT(Uid(), int64_t{4294967296});
  ASSERT_TRUE(Complete([&](IGameServerRequests::Completion done) { m_Requests.UpdateGuide(3, done); }));
  EXPECT_EQ(StoredRoleInt(Record::kGuideStep), 3);
}
