/*
 * Sets up everything a record test needs and takes it down again. The doubles write into one
 * shared call list, so a test can check the order of calls across server, reporting, battle and
 * interface. SetUp points the globals at the doubles before it loads the catalogue and adds my
 * record, and TearDown ends waiting requests before it detaches them. Tests derive from
 * RecordTest, change the doubles' public fields to choose answers, and complete requests by hand.
 */
#pragma once
// Doubles of the game server's requests, the reporting service, the battle
// seen from the records and the server clock; and a fixture that installs
// them with a store of its own, a catalogue of table rows written with the
// table writer, and my record logged in. Recording doubles write one line
// per call into a call list; the requests keep their completions until the
// test completes them.
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "GameSystem/src/config/IFormulaAccessHost.h"
#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/CGameSystem.h"
#include "GameSystem/src/system/hooks/IGameReporting.h"
#include "GameSystem/src/system/hooks/IGameServerRequests.h"
#include "GameSystem/src/system/hooks/IRecordBattle.h"
#include "GameSystem/src/tables/progress/CExcelAchievement.h"
#include "GameSystem/src/tables/weapons/CExcelArmor.h"
#include "GameSystem/src/tables/weapons/CExcelGun.h"
#include "GameSystem/src/tables/weapons/CExcelGunModify.h"
#include "GameSystem/src/tables/weapons/CExcelGunParts.h"
#include "GameSystem/src/tables/goods/CExcelItem.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/src/tables/goods/CExcelMerchandise.h"
#include "GameSystem/src/tables/levels/CExcelMonsters.h"
#include "GameSystem/src/tables/progress/CExcelQuest.h"
#include "GameSystem/src/tables/progress/CExcelRankExp.h"
#include "GameSystem/src/tables/goods/CExcelVIP.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/system/GameNeighbourDoubles.h"
#include "GameSystem/tables/TableReaderTest.h"

// The server clock, set by the test.
class CManualServerClock : public IFormulaAccessHost {
 public:
  int64_t GetServerTime() const override { return m_nNow; }
  int IsVIPSureUpgrade() const override { return 0; }
  // Tests assign this directly; time stands still between assignments, so nothing here depends on
  // the real clock.
  int64_t m_nNow = 1700000000;
};

// A local calendar time as server seconds (day 0 is a fixed date).
inline int64_t LocalTime(int day, int hour, int minute) {
  // Zeroed so that the seconds are 0 and no field reaches mktime uninitialised.
  std::tm calendar{};
  calendar.tm_year = 2024 - 1900;
  // Months count from 0, so this is March.
  calendar.tm_mon = 2;
  // Day 1 is the 11th. A day past the end of the month would still work, because mktime normalises
  // it.
  calendar.tm_mday = 10 + day;
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  // A negative value lets mktime work out whether daylight saving time applies; a fixed 0 or 1
  // could shift the result by an hour in some time zones.
  calendar.tm_isdst = -1;
  // The result depends on the time zone of the machine, so tests should build their times here and
  // not write seconds by hand: midnight then falls where local-time code expects it.
  return static_cast<int64_t>(std::mktime(&calendar));
}

// Turns each request into a line starting with "server " and a completion that waits in m_Waiting.
// Nothing is answered until CompleteAll runs, which lets a test look at the state while a request
// is still out.
class CRecordingRequests : public IGameServerRequests {
 public:
  explicit CRecordingRequests(CallList* calls) : m_pCalls(calls) {}

  void UseFatigue(int32_t fightType, int32_t percent, Completion done) override {
    Note("UseFatigue " + std::to_string(fightType) + " " + std::to_string(percent), std::move(done));
  }
  // Each item is appended as kind:value, so items 1 with 5 and 2 with 7 give "ConfirmNotices 1:5
  // 2:7". An empty list gives the bare name.
  void ConfirmNotices(const std::vector<SConfirmNoticeItem>& items, Completion done) override {
    std::string line = "ConfirmNotices";
    for (const SConfirmNoticeItem& item : items) {
      line += " " + std::to_string(item.m_nKind) + ":" + std::to_string(item.m_nValue);
    }
    Note(line, std::move(done));
  }
  // Each unit is appended as merchandise:ready/building, for example "SaveSupportUnits 800:2/1".
  void SaveSupportUnits(const std::vector<SSupportUnitSave>& units, Completion done) override {
    std::string line = "SaveSupportUnits";
    for (const SSupportUnitSave& unit : units) {
      line += " " + std::to_string(unit.m_nMerchandiseId) + ":" + std::to_string(unit.m_nReady) + "/" +
              std::to_string(unit.m_nBuilding);
    }
    Note(line, std::move(done));
  }
  void BuySupportUnit(const SMSvrInfo& info, int32_t count, Completion done) override {
    Note("BuySupportUnit " + std::to_string(info.m_nMerchandiseId) + " " + std::to_string(count), std::move(done));
  }
  void UpdateTaskTarget(int32_t goalType, Completion done) override {
    Note("UpdateTaskTarget " + std::to_string(goalType), std::move(done));
  }
  void UpdateOneTaskTarget(int32_t taskId, Completion done) override {
    Note("UpdateOneTaskTarget " + std::to_string(taskId), std::move(done));
  }
  void RefreshTaskList(Completion done) override { Note("RefreshTaskList", std::move(done)); }
  // The fight kind is written as its number, not its name, so expected lines must use the number
  // too.
  void FightStart(EFight kind, int32_t levelId, Completion done) override {
    Note("FightStart " + std::to_string(kind) + " " + std::to_string(levelId), std::move(done));
  }
  void FightEnd(EFight kind, Completion done) override { Note("FightEnd " + std::to_string(kind), std::move(done)); }
  void SaveSetting(Completion done) override { Note("SaveSetting", std::move(done)); }
  void SaveBag(int32_t bagKey, Completion done) override { Note("SaveBag " + std::to_string(bagKey), std::move(done)); }
  void SavePlayerState(Completion done) override { Note("SavePlayerState", std::move(done)); }
  void UpdateAchievement(int32_t id, int32_t value, int32_t alert, Completion done) override {
    Note("UpdateAchievement " + std::to_string(id) + " " + std::to_string(value) + " " + std::to_string(alert),
         std::move(done));
  }
  // Answers at once and logs no line, unlike the other requests. An unknown id, or a known one
  // under another class, gives false and leaves info untouched.
  bool GetMerchInfo(SMSvrInfo* info, int32_t merchClass, int32_t merchandiseId) override {
    auto found = m_MerchInfo.find(merchandiseId);
    if (found == m_MerchInfo.end() || found->second.m_nClass != merchClass) return false;
    *info = found->second;
    return true;
  }

  // Completes every request waiting, in the order sent.
  void CompleteAll(bool success) {
    std::vector<Completion> waiting;
    // The waiting list is emptied before any completion runs. A completion may send a new request,
    // which then goes into the fresh m_Waiting and stays for the next CompleteAll, and the loop
    // does not walk a vector that is growing under it.
    waiting.swap(m_Waiting);
    for (Completion& done : waiting) {
      // A request may have been sent without a completion; it leaves the waiting list without a
      // call.
      if (done) done(success);
    }
  }
  // Counts every request not yet completed, including those sent without a completion.
  size_t Waiting() const { return m_Waiting.size(); }

  // Keyed by merchandise id and empty at first, so GetMerchInfo fails until a test adds entries.
  std::map<int32_t, SMSvrInfo> m_MerchInfo;

 private:
  // Logging and queuing happen together, so each logged request has exactly one entry in
  // m_Waiting.
  void Note(const std::string& line, Completion done) {
    m_pCalls->push_back("server " + line);
    m_Waiting.push_back(std::move(done));
  }
  // Not owned. The list must outlive this double.
  CallList* m_pCalls;
  std::vector<Completion> m_Waiting;
};

// Writes analytics events and leaderboard scores into the shared call list at once; there is
// nothing to complete later.
class CRecordingReporting : public IGameReporting {
 public:
  explicit CRecordingReporting(CallList* calls) : m_pCalls(calls) {}
  int LogAnalyticsEvent(const char* name, const char* label) override {
    // A null label is written as "-", so a test can tell it from an empty one and no string is
    // built from null.
    m_pCalls->push_back(std::string("event ") + name + " " + (label != nullptr ? label : "-"));
    return 3;
  }
  void ReportLeaderboardScore(int index, int32_t score) override {
    m_pCalls->push_back("board " + std::to_string(index) + " " + std::to_string(score));
  }

 private:
  CallList* m_pCalls;
};

// Stands in for the battle. Questions are answered from the public fields below, and actions on
// the battle leave a line starting with "battle ".
class CRecordingRecordBattle : public IRecordBattle {
 public:
  explicit CRecordingRecordBattle(CallList* calls) : m_pCalls(calls) {}
  // On false the caller's rules are left as they were; the query itself is not logged.
  bool GetRules(SRulesView* rules) override {
    if (!m_bRules) return false;
    *rules = m_Rules;
    return true;
  }
  void ApplyRulesResults(SWebSavePlayerData* record) override {
    m_pCalls->push_back("battle ApplyRulesResults");
    // The line is logged first, then the test's function may change the record. Without a function
    // the line is all that happens.
    if (m_ApplyResults) m_ApplyResults(record);
  }
  int GetDMLeaderRelation() override { return m_nDMLeader; }
  // The offset keeps teams apart from sides: side 1 is team 11, so code that mixes up the two
  // gives a wrong number.
  int GetTeamOfSide(int side) override { return side + 10; }
  bool HasLocalPlayer() override { return m_bLocalPlayer; }
  // The presence of the key decides, not the value stored: an effect mapped to false still counts
  // as carried. Erase the entry to take the item away.
  bool LocalPlayerCarries(int effect) override { return m_Carried.count(effect) != 0; }
  void AddLocalPlayerItem(int effect, int32_t count) override {
    m_pCalls->push_back("battle AddLocalPlayerItem " + std::to_string(effect) + " " + std::to_string(count));
  }
  void InitLocalPlayerItem(int effect, int32_t value1, int32_t value2, int32_t count) override {
    m_pCalls->push_back("battle InitLocalPlayerItem " + std::to_string(effect) + " " + std::to_string(value1) + " " +
                        std::to_string(value2) + " " + std::to_string(count));
  }
  void RefreshLocalSpecialItems() override { m_pCalls->push_back("battle RefreshLocalSpecialItems"); }
  void NotifyLocalPassiveProp(int effect) override {
    m_pCalls->push_back("battle NotifyLocalPassiveProp " + std::to_string(effect));
  }
  bool AddMySupportCharges(int kind, int32_t count) override {
    m_pCalls->push_back("battle AddMySupportCharges " + std::to_string(kind) + " " + std::to_string(count));
    return true;
  }
  bool HasAIManager() override { return m_bAIManager; }
  bool FindSupportUnitSpot(int64_t uid, SSupportUnitSpot* spot) override {
    // Logged before the check, so a failed search shows up in the call list too.
    m_pCalls->push_back("battle FindSupportUnitSpot " + std::to_string(uid));
    if (!m_bSpot) return false;
    *spot = m_Spot;
    return true;
  }
  int32_t CreateSupportUnit(const SSupportUnitSpot& spot, int32_t code) override {
    m_pCalls->push_back("battle CreateSupportUnit " + std::to_string(code) + " " + std::to_string(spot.m_nOwnerId));
    // The same id comes back for each unit until the test changes m_nCreatedId, so tests that need
    // several distinct units must set it between calls.
    return m_nCreatedId;
  }
  void RetireOwnedSupportUnits(int32_t type, int32_t owner, int32_t except) override {
    m_pCalls->push_back("battle RetireOwnedSupportUnits " + std::to_string(type) + " " + std::to_string(owner) + " " +
                        std::to_string(except));
  }

  // Off by default, so a test that needs rules must set this as well as m_Rules.
  bool m_bRules = false;
  SRulesView m_Rules;
  std::function<void(SWebSavePlayerData*)> m_ApplyResults;
  int m_nDMLeader = 3;
  bool m_bLocalPlayer = false;
  std::map<int, bool> m_Carried;
  bool m_bAIManager = true;
  bool m_bSpot = true;
  SSupportUnitSpot m_Spot;
  int32_t m_nCreatedId = 0x3000010;

 private:
  CallList* m_pCalls;
};

// The catalogue the record tests share. Merchandise: guns 100 (item 10001,
// primary type 51, wears), 101 (10002, secondary type 20), 102 (10003,
// type 52, rented by the day), 103 (10004, type 52, never wears); armour
// 200 (helmet 20001) and 201 (vest 20002); gun parts 300 (slot 1) and 301
// (slot 2) of gun 100; timed prop 400; counted props 500 (class 1,
// effect 3), 501 (revive, value 3), 502 (build speed 50), 503 (fatigue
// 50 %), 504 (call cooldown 100), 505 and 506 (revive, values 1 and 5),
// 507 (class 2, special item type 1); special text 600 and sound 601;
// licences 700 (type 1, level 1) and 701 (type 1, level 2); support units
// 800 (type 1, level 1, 600 s) and 801 (type 1, level 2, 600 s); bag 900
// (key 3); 999 of quality 5.
namespace RecordCatalogue {
// Builds one merchandise row of 24 cells from the values that differ between goods. The defaults
// describe goods without a period, with rental 1 and quality 1. Cells not listed are left to
// WideRow. Numbers are column positions, so they must change together with the layout the reader
// expects.
inline std::vector<std::string> Merch(int id, int type, int item, int units, int durability, float period = 0.0f,
                                      int rental = 1, int quality = 1) {
  return WideRow(24, {{0, std::to_string(id)},
                      {4, std::to_string(type)},
                      {5, std::to_string(item)},
                      {13, std::to_string(units)},
                      {14, std::to_string(durability)},
                      {15, std::to_string(period)},
                      {17, "1"},
                      {20, "100"},
                      {21, std::to_string(rental)},
                      {22, std::to_string(quality)}});
}
// Item.txt: id, type, column 4, effect, class, column 9, values.
inline std::vector<std::string> Item(int id, int type, int column4, int effect, int itemClass, int column9,
                                     int value1, int value2 = 0) {
  // Just the listed columns differ between the items. Column 4 and column 9 go by their numbers
  // because their use depends on the item.
  return WideRow(12, {{0, std::to_string(id)},
                      {3, std::to_string(type)},
                      {4, std::to_string(column4)},
                      {6, std::to_string(effect)},
                      {7, std::to_string(itemClass)},
                      {9, std::to_string(column9)},
                      {10, std::to_string(value1)},
                      {11, std::to_string(value2)}});
}
// A gun row has 252 cells, of which these nine are set. The pve and pvp values differ for most
// guns below, so a test notices when the wrong one is read.
inline std::vector<std::string> Gun(int id, int type, int rate, int pve, int pvp) {
  return WideRow(252, {{0, std::to_string(id)},
                       {8, std::to_string(type)},
                       {12, std::to_string(rate)},
                       {15, "0"},
                       {28, "-1"},
                       {44, "-1"},
                       {203, std::to_string(pve)},
                       {204, std::to_string(pvp)},
                       {237, "0"}});
}
// One table written into the folder and handed to the manager.
template <class TTable>
void Add(TableTestFiles* files, CTableMng* mng, const std::string& name, const TableRows& rows) {
  const std::string path = files->WriteRows(name, rows);
  // ASSERT_EQ returns from this function alone, which is why it must return void. Load goes on
  // with the next table after a failure, so one bad table can bring further failures behind it.
  ASSERT_EQ(mng->AddTable(name.c_str(), new TTable(0, path.c_str(), nullptr)), 1);
}

// The catalogue's tables into the folder and the manager.
inline void Load(TableTestFiles* files, CTableMng* mng) {
  // The first row of each table is its heading. Ids are linked across tables: merchandise 100
  // names gun 10001 and merchandise 300 names part 40011, each of which needs a row in its own
  // table below. 700 and 800 both name monster 1051, and 701 and 801 both name 1052. 999 sells the
  // same item as 500, but 1 unit instead of 5 and with quality 5.
  Add<CExcelMerchandise>(
      files, mng, "Merchandise.txt",
      {WideRow(24, {{0, "MerchID"}}), Merch(1, -1, -1, 1, -1), Merch(100, 1, 10001, 1, 100, 0, 1, 2),
       Merch(101, 1, 10002, 1, 100), Merch(102, 1, 10003, 1, 100, 0, 2), Merch(103, 1, 10004, 1, -1),
       Merch(200, 3, 20001, 1, 100), Merch(201, 3, 20002, 1, 100), Merch(300, 2, 40011, 1, -1),
       Merch(301, 2, 40012, 1, -1), Merch(400, 4, 30008, 1, -1), Merch(500, 5, 30002, 5, -1),
       Merch(501, 5, 30003, 1, -1), Merch(502, 5, 30004, 1, -1), Merch(503, 5, 30005, 1, -1),
       Merch(504, 5, 30006, 1, -1), Merch(505, 5, 30007, 1, -1), Merch(506, 5, 30009, 1, -1),
       Merch(507, 5, 30010, 1, -1), Merch(600, 7, 60001, 1, -1), Merch(601, 8, 60002, 1, -1),
       Merch(700, 9, 1051, 1, -1), Merch(701, 9, 1052, 2, -1), Merch(800, 10, 1051, 1, -1, 600.0f),
       Merch(801, 10, 1052, 2, -1, 600.0f), Merch(900, 0, 0, 3, -1), Merch(999, 5, 30002, 1, -1, 0, 1, 5)});
  // The revive items 30003, 30007 and 30009 share effect 27 and differ in their values 3, 1 and 5,
  // and in column 4. Item 30011 is sold by no merchandise row; its column 9 holds 1053, which is
  // also a row of Monsters.txt.
  Add<CExcelItem>(files, mng, "Item.txt",
                  {WideRow(12, {{0, "ItemID"}}), Item(1, -1, 0, -1, 2, 0, 0), Item(30002, 0, 0, 3, 1, 0, 10, 20),
                   Item(30003, 0, 77, 27, 1, 0, 3), Item(30004, 0, 0, 8, 0, 0, 50), Item(30005, 0, 0, 32, 0, 0, 50),
                   Item(30006, 0, 0, 7, 0, 0, 100), Item(30007, 0, 71, 27, 1, 0, 1), Item(30008, 0, 0, 12, 0, 0, 4),
                   Item(30009, 0, 75, 27, 1, 0, 5), Item(30010, 1, 0, -1, 2, 0, 0),
                   Item(30011, 0, 0, -1, 2, 1053, 0)});
  // 10003 and 10004 have the same values on purpose of comparison: merchandise 102 and 103, which
  // sell them, then differ in wear and rental but not in strength.
  Add<CExcelGun>(files, mng, "GunData.txt",
                 {WideRow(252, {{0, "GunID"}}), Gun(1, 51, 600, 33, 33), Gun(10001, 51, 500, 40, 30),
                  Gun(10002, 20, 300, 20, 15), Gun(10003, 52, 700, 50, 45), Gun(10004, 52, 700, 50, 45)});
  // This table is keyed by the merchandise id 100, not by the gun id 10001, and it names the parts
  // by merchandise id too. The way to a part's values is therefore 100, then 300, then item 40011
  // in GunParts.txt.
  Add<CExcelGunModify>(files, mng, "GunModify.txt",
                       WideRows(17, {{{0, "GunID"}},
                                     {{0, "0"}, {2, "0"}, {3, "-1"}, {4, "-1"}, {5, "-1"}, {6, "-1"}, {7, "0"},
                                      {8, "-1"}, {9, "-1"}, {10, "-1"}, {11, "-1"}, {12, "0"}, {13, "-1"},
                                      {14, "-1"}, {15, "-1"}, {16, "-1"}},
                                     {{0, "100"}, {2, "1"}, {3, "300"}, {7, "1"}, {8, "301"}}}));
  // Keyed by the item ids that merchandise 300 and 301 name. The two parts have different factors
  // in column 11, 1.5 and 2, so a test can tell which one was applied.
  Add<CExcelGunParts>(files, mng, "GunParts.txt",
                      WideRows(16, {{{0, "PartID"}},
                                    {{0, "0"}, {11, "1"}, {12, "1"}, {13, "1"}, {14, "1"}, {15, "1"}},
                                    {{0, "40011"}, {11, "1.5"}},
                                    {{0, "40012"}, {11, "2"}}}));
  // The helmet and the vest differ in every column that both fill, so a value read from the wrong
  // piece shows. Columns 10 to 12 are set for the helmet alone.
  Add<CExcelArmor>(files, mng, "Armor.txt",
                   WideRows(22, {{{0, "ArmorID"}},
                                 {{0, "1"}, {9, "0"}},
                                 {{0, "20001"}, {4, "0"}, {6, "5"}, {7, "100"}, {8, "10"}, {9, "1"}, {10, "4"},
                                  {11, "2"}, {12, "3"}},
                                 {{0, "20002"}, {4, "1"}, {6, "7"}, {7, "50"}, {8, "5"}, {9, "0"}}}));
  // Column 14 is the number of stamina purchases a day: 5 at VIP level 1. The row -1 serves a
  // player of VIP level 0, who gets 2. Other levels have no row.
  Add<CExcelVIP>(files, mng, "vip.txt",
                 WideRows(25, {{{0, "VIP"}},
                               {{0, "1"}, {10, "3"}, {14, "5"}, {17, "1"}},
                               {{0, "-1"}, {10, "3"}, {14, "2"}, {17, "0"}}}));
  const Cells questHeading{{0, "QuestID"}};
  // Column 16 is the goal type, 17 the target and 18 the parameter. Quest 3003, for example, has
  // goal 300, target 10 and parameter 7.
  Add<CExcelQuest>(files, mng, "QuestMain.txt",
                   WideRows(22, {questHeading,
                                 {{0, "1"}},
                                 {{0, "3001"}, {16, "103"}, {17, "10"}, {18, "3"}},
                                 {{0, "3002"}, {16, "103"}, {17, "10"}, {18, "1"}},
                                 {{0, "3003"}, {16, "300"}, {17, "10"}, {18, "7"}},
                                 {{0, "3004"}, {16, "101"}, {17, "20"}},
                                 {{0, "3005"}, {16, "102"}, {17, "1"}, {18, "8"}}}));
  // 3001 stands here again with target 5 instead of 10, so that a test can see which table wins
  // when an id is in both.
  Add<CExcelQuest>(files, mng, "QuestDaily.txt",
                   WideRows(22, {questHeading,
                                 {{0, "1"}},
                                 {{0, "3001"}, {16, "103"}, {17, "5"}},
                                 {{0, "4001"}, {16, "702"}, {17, "3"}, {18, "1"}}}));
  std::vector<Cells> achievements = {{{0, "ID"}}, {{0, "1"}, {3, "one"}, {4, "1"}}};
  for (int id : {8, 20, 21, 30, 44, 45, 46}) {
    // Gives 8 the target 5, the meta achievements 44, 45 and 46 the targets 1, 2 and 3, and the
    // others 2. With one, two and three achievements needed, reaching a single one can set off the
    // whole chain of meta achievements.
    const int target = id == 8 ? 5 : (id >= 44 ? id - 43 : 2);
    achievements.push_back({{0, std::to_string(id)}, {3, "ach" + std::to_string(id)}, {4, std::to_string(target)}});
  }
  Add<CExcelAchievement>(files, mng, "Achievement.txt", WideRows(13, achievements));
  // The design file name is derived from the id, so level 1001 names "level1001.design".
  auto level = [](int id, int mode, int restriction, int competition, int limit) {
    return Cells{{0, std::to_string(id)},          {3, std::to_string(mode)},
                 {4, std::to_string(restriction)}, {5, "level" + std::to_string(id) + ".design"},
                 {13, std::to_string(competition)}, {50, std::to_string(limit)}};
  };
  // 1002 and 1003 share mode 202 and differ in competition, 5 and 10. 1001 and 1005 share mode
  // 101, but 1005 has a restriction.
  Add<CExcelLevel>(files, mng, "LevelTable.txt",
                   WideRows(60, {{{0, "LevelID"}}, level(1, 0, 0, 0, 0), level(1001, 101, 0, 0, 3),
                                 level(1002, 202, 0, 5, 0), level(1003, 202, 0, 10, 0), level(1004, 0, 0, 0, 0),
                                 level(1005, 101, 1, 0, 0), level(1006, 301, 0, 100, 0)}));
  // Each value is the experience needed on top of the rank before, not a total: rank 2 starts at
  // 100, rank 3 at 300 and rank 4 at 600. An experience of 250 is therefore rank 2.
  Add<CExcelRankExp>(files, mng, "RankExp.txt",
                     {{"Rank", "", "", "", "Exp"},
                      {"1", "", "", "", "0"},
                      {"2", "", "", "", "100"},
                      {"3", "", "", "", "200"},
                      {"4", "", "", "", "300"}});
  // Column 4 is 1 for the two monsters that merchandise names, 1051 and 1052, and 101 for 1053.
  Add<CExcelMonsters>(files, mng, "Monsters.txt",
                      WideRows(86, {{{0, "MonsterID"}},
                                    {{0, "1"}, {4, "0"}},
                                    {{0, "1051"}, {4, "1"}},
                                    {{0, "1052"}, {4, "1"}},
                                    {{0, "1053"}, {4, "101"}}}));
}
}  // namespace RecordCatalogue

// Base of the record tests. The table folder, the table manager and the console come from its own
// base class; the other doubles and the store live here. A new fixture object is made for each
// test, but the globals it installs are shared by the whole program, which is why SetUp and
// TearDown both reset them.
class RecordTest : public TableReaderTest {
 protected:
  // 2^32 + 5. Code that cuts the id to 32 bits would see 5 and no longer find my record.
  static constexpr int64_t kMyUid = 4294967301LL;  // above 2^32

  void SetUp() override {
    // The globals are reset before the doubles go in, so that a value left by an earlier test does
    // not reach this one.
    g_GameNeighbours = SGameNeighbours();
    g_GameNeighbours.serverRequests = &m_requests;
    g_GameNeighbours.reporting = &m_reporting;
    g_GameNeighbours.recordBattle = &m_battle;
    g_GameNeighbours.ui = &m_ui;
    g_FormulaConstants = SFormulaConstants();
    g_GameSettings = SGameSettings();
    g_RecordServerConfig = SRecordServerConfig();
    g_RecordSwitches = SRecordSwitches();
    IFormulaAccessHost::Install(&m_clock);
    IDebugConsole::Install(&m_console);
    SetRecordTables(&m_mng);
    ActiveGameSystem()->SetGameMode(CGameSystem::kModeCampaign);
    // The tables have to be filled before my record is made and used, because items, quests and
    // levels are looked up in them.
    LoadCatalogue();
    m_store.Init();
    m_store.AddPlayerData(kMyUid, true);
    // Fetched after the record was added. The lines below use it unchecked, so a store that failed
    // to add the record would crash here and not in a test.
    m_pMine = m_store.GetPlayerDataPtr(kMyUid);
    m_pMine->m_Role.m_nUid = kMyUid;
    m_pMine->m_Role.m_nVIPLevel = 0;
    // Setting up may log calls of its own. Clearing them last lets a test compare the whole list.
    m_calls.clear();
    m_console.m_Lines.clear();
  }

  // The order matters. Completions run first, while the doubles, the tables and my record can
  // still be used; after that the globals let go of this object's members, which are destroyed
  // right after the test.
  void TearDown() override {
    // Requests still out end, so that no in-flight mark outlives the test.
    m_requests.CompleteAll(false);
    ActiveGameSystem()->SetGameMode(CGameSystem::kModeInvalid);
    SetRecordTables(nullptr);
    IDebugConsole::Install(nullptr);
    IFormulaAccessHost::Install(nullptr);
    g_RecordSwitches = SRecordSwitches();
    g_RecordServerConfig = SRecordServerConfig();
    g_FormulaConstants = SFormulaConstants();
    g_GameSettings = SGameSettings();
    g_GameNeighbours = SGameNeighbours();
  }

  void LoadCatalogue() { RecordCatalogue::Load(&m_files, &m_mng); }

  // A saved item of the merchandise, as the server-entry parser builds it.
  template <class TRecord>
  TRecord Made(int32_t merchandiseId, int32_t userItemId) {
    TRecord record;
    record.m_nUserItemId = userItemId;
    record.InitFromMerchandise(merchandiseId);
    return record;
  }

  // Picks out one kind of call and keeps the order. The prefix may stop before the arguments, as
  // in "server UseFatigue". A call shorter than the prefix does not match.
  CallList CallsStartingWith(const std::string& prefix) const {
    CallList found;
    for (const std::string& call : m_calls) {
      if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
    }
    return found;
  }

  // Shared by the doubles declared below, which keep its address. Being declared first, it is also
  // destroyed after them.
  CallList m_calls;
  CRecordingRequests m_requests{&m_calls};
  CRecordingReporting m_reporting{&m_calls};
  CRecordingRecordBattle m_battle{&m_calls};
  CRecordingUI m_ui{&m_calls};
  CManualServerClock m_clock;
  CWebSaveSystem m_store;
  // Points into m_store, which owns the record; the fixture must not delete it.
  SWebSavePlayerData* m_pMine = nullptr;
};
