// The lucky house's draw screen through the director against zorvo-server
// in this process: a guest entered with its clock at a fixed second of the
// content's first period, the time zone fixed. The advanced house's prices
// come from the server, a draw is refused before it is sent when the
// credits are short, a batch is announced gift by gift without a spin and
// the house asked again when the last announcement closes, a single or free
// draw runs the light trail first, a free draw is one draw at no cost, a
// refusal gives the buttons back after its box, and the house argument, the
// missing price and the deadline behave.
#include <json-c/json.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/system/BattleAccessors.h"
#include "GameSystem/src/tables/TableStatus.h"
#include "GameSystem/src/tables/goods/MerchandiseTableReaders.h"
#include "cocos2d/extensions/CCNotificationCenter.h"
#include "cocos2d/scene/CCDirector.h"
#include "cocos2d/sprites/CCSprite.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseDraw.h"
#include "net/requests/event/CGameHttp_Event_LuckyHouseInfo.h"
#include "net/wire/CWireReader.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_imgBtn.h"
#include "screens/lobby/menu/CLobbyMenuNeighbours.h"
#include "screens/rewards/ComJumpToUI.h"
#include "screens/rewards/lucky/CGameUI_Scene_Lottery_Luck_Play.h"
#include "screens/rewards/lucky/CLuckyHouseWheel.h"
#include "screens/rewards/lucky/LuckyHouseScreens.h"
#include "tests/screens/support/GuestServerTest.h"
#include "tests/screens/support/NodeFinders.h"
#include "tests/support/PinnedTimeZone.h"
#include "tests/support/Quietly.h"

namespace lucky_play_test {

using Play = CGameUI_Scene_Lottery_Luck_Play;
namespace Record = ApiNames::Record;
namespace Event = ApiNames::Event;
using shell_test::LabelText;
using shell_test::Shown;

// Three days and a half into the content's first seven-day period (which
// starts 2025-12-01 00:00 UTC): it ends 2025-12-08 00:00 UTC.
constexpr int64_t kLuckyNow = 1764547200 + 3 * 86400 + 43200;
// The end works out at 1764547200 + 604800 = 1765152000, three and a half days after kLuckyNow, so
// the deadline is still ahead in a test that leaves the clock alone.
constexpr int64_t kLuckyPeriodEnd = 1764547200 + 7 * 86400;
// The head, middle and tail frames in colours a read-back tells apart (the
// spin tints them yellow: the blue goes).
constexpr unsigned char kLuckyHeadRgb[3] = {250, 40, 200};
// The three frames are told apart by red and green: 250/40, 40/250 and 140/140 lie at least 100
// apart, well beyond the tolerance of 30 the pixel checks allow. Keep that distance when changing
// a colour.
constexpr unsigned char kLuckyMiddleRgb[3] = {40, 250, 200};
constexpr unsigned char kLuckyTailRgb[3] = {140, 140, 200};

// Counts the info replies posted to the screens.
class CLuckyInfoCounter : public cocos2d::CCObject {
 public:
  // The notification's object is ignored; what matters to the tests is how often the event came,
  // compared with a count taken beforehand.
  void OnInfo(cocos2d::CCObject*) { ++count; }
  int count = 0;
};

// One entry for each time the winners' dialog is built, holding the house and the gifts as decoded
// from the screen arguments.
struct SPassGiftPush {
  int house;
  std::vector<SLuckyHouseGift> gifts;
};
// Global because the screen builder is registered as a plain function and has no fixture to write
// to. SetUp empties it, so the counts start at zero in each test.
std::vector<SPassGiftPush> g_LuckyPassGiftPushes;
// Takes the place of the winners' dialog: it decodes the arguments with PassGiftListFromArgs,
// which puts that decoding under test too, and returns an empty scene so that the push itself goes
// through as usual.
cocos2d::CCScene* RecordLuckyPassGift(const SScreenArgs& args) {
  g_LuckyPassGiftPushes.push_back({args.values[0], PassGiftListFromArgs(args)});
  return cocos2d::CCScene::create();
}

// Fixture that opens the draw screen over a lobby scene and drives it by taps, keys and elapsed
// time. A test usually calls EnterWith for the balances, Open for the screen, then taps and lets
// Answered deliver the reply.
class LuckyHousePlayTest : public shell_test::GuestServerTest {
 protected:
  // Set in the constructor because GuestServerTest::SetUp runs after it and must find the window
  // size and the device name in place.
  LuckyHousePlayTest() {
    m_wide = 960;
    m_high = 640;
    m_strDevice = "device-lucky-1";
  }

  void SetUp() override {
    // POSIX zone strings count westward, so "<+08>-8" is UTC+8. It is pinned before the base SetUp
    // so that nothing started there works with the machine's own zone.
    m_Zone.emplace("<+08>-8");
    GuestServerTest::SetUp();
    // A fatal assertion in the base SetUp leaves just that function; without this check the lines
    // below would go on with a half-built bed.
    if (HasFatalFailure()) return;
    // The server's clock takes milliseconds while SetServerTime below takes seconds, hence the
    // factor 1000 here and none there. It is set before Enter, so the guest is created inside the
    // content's first period.
    m_Server.Server().Clock().Set(kLuckyNow * 1000);
    Enter();
    SettleRequests();
    SetServerTime(kLuckyNow);
    PrepareCampaignLobby();
    CLobbyMenuNeighbours::Install();
    RegisterLuckyHouseScreens();
    // Registered after RegisterLuckyHouseScreens, so that the recording builder is the one in
    // force when a test opens the winners' dialog.
    RegisterScreenBuilder(kScreenLuckyHousePassGift, &RecordLuckyPassGift);
    g_LuckyPassGiftPushes.clear();
    WriteSolid("GameUI_frame_Lucky_Play_Select_0.png", kLuckyHeadRgb);
    WriteSolid("GameUI_frame_Lucky_Play_Select_1.png", kLuckyMiddleRgb);
    WriteSolid("GameUI_frame_Lucky_Play_Select_2.png", kLuckyTailRgb);
    // Texts with placeholders are supplied so the labels show their numbers, for example "Advanced
    // 1". A key left out of the kit appears as itself, which several expectations rely on.
    m_kit->texts["GAME_UI_LUCK_PLAY_DEADLINE"] = "%d-%02d-%02d";
    m_kit->texts["GAME_UI_LUCK_PLAY_ADVANCE"] = "Advanced %d";
    m_kit->texts["GAME_UI_LUCK_PLAY_PRIMARY"] = "Primary %d";
    // A fixed seed makes the server's draws the same from run to run, so a failure can be
    // repeated.
    m_Server.Server().Random().Seed(85);
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &m_Infos, callfuncO_selector(CLuckyInfoCounter::OnInfo), Play::kInfoEvent, nullptr);
  }
  // The observer goes first, because the notification centre is shared and m_Infos dies with the
  // fixture. The zone was pinned before the base SetUp and is released last, after the base has
  // been torn down.
  void TearDown() override {
    cocos2d::extension::CCNotificationCenter::sharedNotificationCenter()->removeObserver(&m_Infos, Play::kInfoEvent);
    GuestServerTest::TearDown();
    SetMenuNeighbours(nullptr);
    m_Zone.reset();
  }

  // The requests are shared instances, so what they were last asked and answered can still be read
  // after the reply, and carries over from one opening of the screen to the next.
  static CGameHttp_Event_LuckyHouseDraw* Draw() { return CGameHttp_Event_LuckyHouseDraw::GetSharedInstance(); }
  static CGameHttp_Event_LuckyHouseInfo* Info() { return CGameHttp_Event_LuckyHouseInfo::GetSharedInstance(); }

  // My stored and local credits; with `seniorFreeAt` the senior free draw
  // was last taken then (0: never).
  void EnterWith(int32_t credits, int64_t seniorFreeAt) {
    // Edits the record on the server's side and enters again, so the stored and the local copy
    // start out equal. It may also be called with the draw screen already open, to change the
    // balance under it.
    EnterEdited([credits, seniorFreeAt](json_object* record) {
      json_object_object_add(json_object_object_get(record, Record::kRoleInfo), Record::kPoint,
                             json_object_new_int(credits));
      // The new object belongs to the record once it is added at the end of the edit, so it is not
      // released here. Adding it under an existing key replaces the former house state as a whole.
      json_object* house = json_object_new_object();
      json_object_object_add(house, Event::kSeniorFreeLast, json_object_new_int64(seniorFreeAt));
      json_object_object_add(record, Event::kHouseState, house);
    });
    // Taken from the server's clock and not from kLuckyNow, since a test may have advanced that
    // clock by a day before entering again.
    SetServerTime(m_Server.Server().Clock().NowSeconds());
  }
  // The draw screen of the house pushed over the test's scene, its info
  // answered.
  Play* Open(int house) {
    // Returns null when the screen cannot be built or another layer is running at the end. The
    // director switches to a pushed scene on a later frame, so time has to run before the info
    // request can be answered.
    SScreenArgs args;
    args.values[0] = house;
    cocos2d::CCScene* scene = BuildScreen(kScreenLuckyHousePlay, args);
    if (scene == nullptr) return nullptr;
    cocos2d::CCDirector::sharedDirector()->pushScene(scene);
    Run(0.1);
    EXPECT_TRUE(Answered(Info()));
    Run(0.1);
    return RunningLayer<Play>();
  }
  // The request in flight answered by `reply` in place of the server's.
  bool AnsweredInstead(CGameHttpBase* request, int32_t code, const std::string& reply) {
    // The real transfer is allowed to finish first, as its reply would otherwise arrive later and
    // overwrite this one. Since the server has handled the request by itself, its record need not
    // match the replaced reply; tests that use this helper do not compare the two.
    WaitFor([request] { return !request->IsInFlight(); });
    request->StoreReply(code, "", CWireReader::Parse(reply), "");
    return Answered(request);
  }
  size_t Sounds(const std::string& name) const {
    return static_cast<size_t>(std::count(m_kit->sounds.begin(), m_kit->sounds.end(), name));
  }
  // Matches the whole line, value included: "action_expend_credits|Lucky=200" does not count a
  // line that ends in 1000.
  size_t Events(const std::string& line) const {
    return static_cast<size_t>(std::count(m_Reporting.events.begin(), m_Reporting.events.end(), line));
  }
  // True when the one, ten and fifty draw buttons all take input. False means at least one does
  // not, which is how the tests see the lock during a draw.
  static bool DrawButtonsUsable(Play* play) {
    for (int i = 0; i < 3; ++i) {
      if (!IsControlUsable(play->GetDrawButton(i))) return false;
    }
    return true;
  }
  // The gift announcements and the cell descriptions are both pop messages added as children of
  // the screen, so an empty list means that the last of them has closed.
  static std::vector<CGameUI_popMessage*> Toasts(Play* play) { return shell_test::ChildrenOfKind<CGameUI_popMessage>(play); }
  // My balances and the pool's goods as the server keeps them.
  void ExpectRecordAsStored(Play* play) {
    // The parsed record is held for the whole method, because the role object below is borrowed
    // from it and would dangle if it were freed earlier.
    CWireReader::JsonPtr stored = m_pStored->Parsed();
    json_object* role = json_object_object_get(stored.get(), Record::kRoleInfo);
    EXPECT_EQ(Mine()->m_Role.GetCredits(), json_object_get_int(json_object_object_get(role, Record::kPoint)));
    EXPECT_EQ(Mine()->m_Role.GetCoins(), json_object_get_int(json_object_object_get(role, Record::kGold)));
    EXPECT_EQ(Mine()->m_Role.GetPop(), json_object_get_int(json_object_object_get(role, Record::kPop)));
    for (const SLuckyHouseGift& gift : play->GetPoolList()) {
      // Counted goods; a timed one is counted by its end, not its units.
      SMerchandiseDesc row;
      // The row is looked up only for merchandise, since for the other kinds the resource number
      // is an amount or unused. A gift whose row is missing or whose row type is not 5 is left out
      // of the comparison.
      if (gift.m_nGiftType != SLuckyHouseGift::kMerchandise ||
          FillMerchandiseDesc(RecordTables(), gift.m_nResId, &row) != kTableOk || row.m_nType != 5) {
        continue;
      }
      EXPECT_EQ(Mine()->GetItemCount(gift.m_nResId), StoredItemCount(gift.m_nResId)) << gift.m_nResId;
    }
  }
  CLuckyInfoCounter m_Infos;
  // The advanced house opened with the credits (the free draw taken today)
  // and the paid draw of the button (0 one, 1 ten, 2 fifty) answered code 0.
  Play* OpenAndDraw(int32_t credits, int button) {
    // Giving kLuckyNow as the last free draw marks today's as taken, so the paid buttons are what
    // the screen offers.
    EnterWith(credits, kLuckyNow);
    Play* play = Open(Play::kAdvanceHouse);
    if (play == nullptr) return nullptr;
    TapNode(play->GetDrawButton(button));
    EXPECT_TRUE(Answered(Draw()));
    EXPECT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
    // Null on a refusal as well, so the caller's ASSERT_NE ends the test instead of letting it
    // wait for announcements that will not come.
    return Draw()->GetCode() == 0 ? play : nullptr;
  }
  // Reads the middle of the node, where a highlight frame placed over a cell covers the cell's own
  // picture.
  SPixel PixelOver(cocos2d::CCNode* node) {
    const cocos2d::CCPoint middle = MiddleOf(node);
    return Pixel(static_cast<int>(middle.x), static_cast<int>(middle.y));
  }
  // Optional, so that the zone can be pinned at a chosen moment in SetUp and given up at a chosen
  // moment in TearDown, not with the fixture's construction and destruction.
  std::optional<CPinnedTimeZone> m_Zone;
};

TEST_F(LuckyHousePlayTest, TenDrawsArePricedByTheServerAnnouncedOneASecondAndTheHouseAskedAgainAfterTheLast) {
  // One credit below the price of ten draws, 10 x 20 = 200, to test the edge of the check made
  // before sending.
  EnterWith(199, kLuckyNow);
  Play* play = Open(Play::kAdvanceHouse);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->GetPrice(), 20);
  EXPECT_EQ(play->GetPoolList().size(), 20u);
  EXPECT_FALSE(Shown(play->GetFreeOnceButton())) << "the free draw was taken today";
  ASSERT_TRUE(DrawButtonsUsable(play));
  const char* prices[3] = {"20", "200", "1000"};
  // The labels are the server's price of 20 times the 1, 10 and 50 draws of the buttons.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LabelText(play->GetPriceLabel(i)), prices[i]);
  EXPECT_EQ(LabelText(play->GetPeriodLabel()), "Advanced 1");

  TapNode(play->GetDrawButton(1));
  EXPECT_FALSE(Draw()->IsPending()) << "199 credits do not buy ten draws";
  EXPECT_EQ(Events("action_expend_credits|Lucky=200"), 0u);

  // The balance is raised while the screen stays open, so the next tap shows that the credits are
  // read at the tap and not kept from the opening.
  EnterWith(1000, kLuckyNow);
  // Counted from here, since the shared sound list may already hold this sound from before the
  // draw.
  const size_t before = Sounds("ui_levelup.ogg");
  TapNode(play->GetDrawButton(1));
  ASSERT_TRUE(Draw()->IsPending());
  EXPECT_EQ(Draw()->GetGiftLevel(), 1);
  EXPECT_EQ(Draw()->GetDrawCount(), 10);
  EXPECT_EQ(Draw()->GetFreeDraw(), 0);
  // The spending is reported when the request goes out: the reply has not been delivered yet at
  // this point.
  EXPECT_EQ(Events("action_expend_credits|Lucky=200"), 1u);
  EXPECT_FALSE(DrawButtonsUsable(play));
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  // The first announcement comes with the reply, the others a second apart.
  ASSERT_EQ(play->GetWonGifts().size(), 9u);
  EXPECT_EQ(Sounds("ui_levelup.ogg") - before, 1u);
  EXPECT_EQ(Toasts(play).size(), 1u);
  EXPECT_FALSE(play->IsSpinning());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(play->GetHighlightFrame(i))) << "a batch runs no spin";
  EXPECT_FALSE(IsControlUsable(play->GetPassGiftButton(1))) << "input locked while announcing";

  // Taken before time runs on, so that the new request after the last announcement can be counted
  // as exactly one.
  const int infos = m_Infos.count;
  Run(0.95);
  EXPECT_EQ(Sounds("ui_levelup.ogg") - before, 1u) << "0.95 s on";
  // The first step adds 0.1 s to the 0.95 s above, which puts the checks at 1.05, 2.05 and so on
  // to 9.05 s, just past each announcement. At the last one ten sounds have played and 9 - 9 = 0
  // gifts wait.
  for (int second = 1; second < 10; ++second) {
    Run(second == 1 ? 0.1 : 1.0);
    EXPECT_EQ(Sounds("ui_levelup.ogg") - before, static_cast<size_t>(second + 1)) << second;
    EXPECT_EQ(play->GetWonGifts().size(), static_cast<size_t>(9 - second)) << second;
  }
  EXPECT_FALSE(Info()->IsPending()) << "six announcements have closed, not all";
  // Compared here, before the house is asked again, and once more at the end, so that a correct
  // balance cannot be owed to the second info reply alone.
  ExpectRecordAsStored(play);
  // The waiting list has been empty since the tenth announcement opened; the request for the house
  // depends on the messages closing, so it is those that are waited for.
  ASSERT_TRUE(PumpUntil([&] { return Toasts(play).empty(); }));
  ASSERT_TRUE(Answered(Info()));
  EXPECT_EQ(m_Infos.count, infos + 1) << "asked again once, as the tenth announcement closed";
  Run(0.1);
  EXPECT_TRUE(DrawButtonsUsable(play));
  EXPECT_TRUE(IsControlUsable(play->GetPassGiftButton(1)));
  ExpectRecordAsStored(play);
}

TEST_F(LuckyHousePlayTest, ASingleDrawSpinsToTheWonCellFirstAndAnnouncesFiveSecondsAfterTheReply) {
  // Needed for the colour checks below, which read pixels from what was drawn.
  DrawWholeFrames();
  Play* play = OpenAndDraw(100, 0);
  ASSERT_NE(play, nullptr);
  // In a single draw the gift stays in the list while the trail runs; in a batch the first gift
  // has already left it when the reply has been handled.
  ASSERT_EQ(play->GetWonGifts().size(), 1u);
  EXPECT_TRUE(play->IsSpinning());
  // PlanSpin counts its target from 1, hence the + 1 on the index. Zero stays for a won gift that
  // is not in the pool, and the assertion after the loop stops there.
  int target = 0;
  for (size_t i = 0; i < play->GetPoolList().size(); ++i) {
    if (play->GetPoolList()[i].m_nGiftId == play->GetWonGifts()[0].m_nGiftId) target = static_cast<int>(i) + 1;
  }
  ASSERT_GT(target, 0);
  std::array<CLuckyHouseWheel::STrack, 3> tracks;
  // The same plan as the screen's is worked out again from the won gift and the pool of 20, so the
  // test knows where each frame must stop without asking the screen.
  ASSERT_TRUE(CLuckyHouseWheel::PlanSpin(target, 20, &tracks));

  // By 3.05 s the trail has stopped, while the announcement due at 5 s is still ahead, so the
  // frames can be examined at rest.
  Run(3.05);
  const unsigned char* colours[3] = {kLuckyHeadRgb, kLuckyMiddleRgb, kLuckyTailRgb};
  for (int i = 0; i < 3; ++i) {
    cocos2d::CCSprite* frame = play->GetHighlightFrame(i);
    const int cell = CLuckyHouseWheel::Path(tracks[static_cast<size_t>(i)]).back();
    const cocos2d::CCPoint at = play->GetRingPositions()[static_cast<size_t>(cell)];
    EXPECT_NEAR(frame->getPosition().x, at.x, 0.5f) << i;
    EXPECT_NEAR(frame->getPosition().y, at.y, 0.5f) << i;
    // Over its cell, in its own colour, tinted yellow.
    const SPixel pixel = PixelOver(play->GetCellButton(cell));
    EXPECT_NEAR(pixel.r, colours[i][0], 30) << i;
    EXPECT_NEAR(pixel.g, colours[i][1], 30) << i;
    // The pictures have a blue of 200; a value below 40 shows that the yellow tint was applied,
    // since it multiplies the blue away and leaves red and green.
    EXPECT_LT(pixel.b, 40) << i;
  }
  EXPECT_FALSE(play->IsSpinning());
  EXPECT_GE(Sounds("ui_levelup.ogg"), 1u) << "the head arrived";
  // 3.05 + 1.8 = 4.85 s, and the next step of 0.3 s leads to 5.15 s: the two checks enclose the
  // five seconds from both sides.
  Run(1.8);
  EXPECT_EQ(play->GetWonGifts().size(), 1u) << "4.85 s after the reply";
  Run(0.3);
  EXPECT_TRUE(play->GetWonGifts().empty()) << "5.15 s after the reply";
  ASSERT_TRUE(PumpUntil([&] { return Toasts(play).empty(); }));
  // The frames are still shown after the spin has ended; they must be gone once the announcement
  // has closed.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(play->GetHighlightFrame(i)));
  ASSERT_TRUE(Answered(Info()));
  ExpectRecordAsStored(play);
}

TEST_F(LuckyHousePlayTest, TheFreeDrawAfterTenIsOneDrawAtNoCostAndSpins) {
  // 200 credits pay for exactly ten draws of 20, the upper side of the edge that 199 tests above.
  Play* play = OpenAndDraw(200, 1);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return play->GetWonGifts().empty() && Toasts(play).empty(); }));
  // A day on, the free draw is offered when the house is asked again.
  m_Server.Server().Clock().Advance(86400 * 1000);
  ASSERT_TRUE(Answered(Info()));
  // The last free draw is written as kLuckyNow while the server's clock is a day further on, so
  // the free draw is due again. With no credits left, a draw that goes through cannot have been
  // paid for.
  EnterWith(0, kLuckyNow);
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.6);
  play = Open(Play::kAdvanceHouse);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(IsControlUsable(play->GetFreeOnceButton()));
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 0);
  // The ten draws before have already reported this line, so the count is compared with its value
  // now and not with zero.
  const size_t spent = Events("action_expend_credits|Lucky=200");
  TapNode(play->GetFreeOnceButton());
  ASSERT_TRUE(Draw()->IsPending()) << "no credits needed";
  EXPECT_EQ(Draw()->GetDrawCount(), 1);
  EXPECT_EQ(Draw()->GetFreeDraw(), 1);
  EXPECT_EQ(Events("action_expend_credits|Lucky=200"), spent);
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  EXPECT_EQ(play->GetWonGifts().size(), 1u);
  EXPECT_TRUE(play->IsSpinning());
  ExpectRecordAsStored(play);
}

TEST_F(LuckyHousePlayTest, ARefusedDrawShowsItsBoxAndGivesTheButtonsBack) {
  EnterWith(100, kLuckyNow);
  Play* play = Open(Play::kAdvanceHouse);
  ASSERT_NE(play, nullptr);
  TapNode(play->GetDrawButton(0));
  bool answered = false;
  // The code is passed to the request as well as written in the body, because StoreReply takes the
  // two separately.
  Quietly([&] { answered = AnsweredInstead(Draw(), ApiNames::kCodeCreditsShort, R"({"code":5002})"); });
  ASSERT_TRUE(answered);
  Run(0.1);
  std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  // The kit has no text for this key, so the title shows the key itself, which names the message
  // without depending on its wording.
  EXPECT_EQ(LabelText(boxes.back()->GetTitleLabel()), "GAMEHTTP_COMMON_ERR_TITLE");
  // The lock outlasts the reply: the buttons come back when the box is pressed, not when the
  // refusal arrives.
  EXPECT_FALSE(DrawButtonsUsable(play));
  EXPECT_TRUE(play->GetWonGifts().empty());
  PressBox(boxes.back(), 1);
  Run(0.3);
  EXPECT_TRUE(DrawButtonsUsable(play));
  ASSERT_TRUE(Answered(Info()));
  Run(0.1);
  EXPECT_TRUE(DrawButtonsUsable(play));
  // The price is not taken from the local balance on a refusal, so the 100 credits are still
  // there.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 100);

  // A failed transfer likewise.
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  TapNode(play->GetDrawButton(0));
  Quietly([&] { answered = Answered(Draw()); });
  ASSERT_TRUE(answered);
  // The address is global state, so it is put back as soon as the failed transfer has been
  // delivered and before the box is pressed, which may lead to a new request.
  g_AccountInfo.m_strGameServerUrl = zone;
  Run(0.1);
  boxes = Boxes();
  ASSERT_FALSE(boxes.empty());
  PressBox(boxes.back(), 1);
  Run(0.3);
  EXPECT_TRUE(DrawButtonsUsable(play));
}

TEST_F(LuckyHousePlayTest, AnUnknownHouseOpensThePrimaryOneByNameAndByMark) {
  Play* play = Open(5);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->GetHouse(), Play::kPrimaryHouse);
  EXPECT_TRUE(Shown(play->GetDetailsButton(0)));
  EXPECT_FALSE(Shown(play->GetDetailsButton(1)));
  EXPECT_FALSE(Shown(play->GetDrawButton(0)));
  // Exactly one of the two is shown: the free start while today's draw is open, the way to the
  // advanced house otherwise.
  EXPECT_TRUE(Shown(play->GetFreeStartButton()) != Shown(play->GetChangeAdvanceButton()));
  EXPECT_EQ(Info()->GetGiftLevel(), 0);
  EXPECT_EQ(LabelText(play->GetPeriodLabel()), "Primary 1");

  // The same unknown house given through the jump by number, whose second argument is the house.
  // The pause lets the change of scene finish before the running layer is read.
  ASSERT_TRUE(Com_JumpToUI(400, 5));
  Run(0.7);
  ASSERT_TRUE(Answered(Info()));
  Play* jumped = RunningLayer<Play>();
  ASSERT_NE(jumped, nullptr);
  // The jump builds a new screen; the pointer to the first one must not be used for what follows.
  EXPECT_NE(jumped, play);
  EXPECT_EQ(jumped->GetHouse(), Play::kPrimaryHouse);
  ASSERT_TRUE(Com_JumpToUI(400, 1));
  Run(0.7);
  ASSERT_TRUE(Answered(Info()));
  ASSERT_NE(RunningLayer<Play>(), nullptr);
  EXPECT_EQ(RunningLayer<Play>()->GetHouse(), Play::kAdvanceHouse);

  // The pass gift opens the winners' dialog by name with the house's top prizes.
  Play* advance = RunningLayer<Play>();
  Run(0.2);
  TapNode(advance->GetPassGiftButton(1));
  Run(0.7);
  ASSERT_EQ(g_LuckyPassGiftPushes.size(), 1u);
  EXPECT_EQ(g_LuckyPassGiftPushes[0].house, 1);
  // Places count from 1, so the third entry carries place 3, and the jackpot comes first.
  ASSERT_EQ(g_LuckyPassGiftPushes[0].gifts.size(), 3u);
  EXPECT_EQ(g_LuckyPassGiftPushes[0].gifts[0].m_nGiftType, SLuckyHouseGift::kJackpot);
  EXPECT_EQ(g_LuckyPassGiftPushes[0].gifts[2].m_nPlace, 3);
}

TEST_F(LuckyHousePlayTest, ADrawBeforeAnyAdvancedPriceShowsTheRequestBoxWhoseOkLeaves) {
  EnterWith(1000, kLuckyNow);
  const std::string zone = g_AccountInfo.m_strGameServerUrl;
  g_AccountInfo.m_strGameServerUrl = UnreachableZoneUrl();
  Play* play = nullptr;
  // The info request fails here, yet Open returns the screen, because a failed transfer counts as
  // answered too.
  Quietly([&] { play = Open(Play::kAdvanceHouse); });
  g_AccountInfo.m_strGameServerUrl = zone;
  ASSERT_NE(play, nullptr);
  // The labels show these prices although no reply has brought one, so what a label says does not
  // prove that the screen may draw.
  const char* prices[3] = {"20", "200", "1000"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LabelText(play->GetPriceLabel(i)), prices[i]);
  EXPECT_TRUE(Boxes().empty()) << "the info's failure shows nothing here";
  // The 1000 credits would cover fifty draws at 20, so it is the missing price and not the balance
  // that keeps the request back.
  TapNode(play->GetDrawButton(2));
  EXPECT_FALSE(Draw()->IsPending());
  Run(0.1);
  std::vector<CGameUI_messagebox*> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.back()->GetTag(), Play::kRequestErrorBoxTag);
  PressBox(boxes.back(), 1);
  Run(0.3);
  EXPECT_EQ(RunningLayer<Play>(), nullptr);
  // Pressing the box pops the draw screen and the scene below it runs again.
  EXPECT_EQ(cocos2d::CCDirector::sharedDirector()->getRunningScene(), m_scene);
}

TEST_F(LuckyHousePlayTest, TheDeadlineShowsTheLocalDayOfTheEndAndHidesOnceItHasPassed) {
  Play* play = Open(Play::kAdvanceHouse);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(Info()->Kept().m_nEndTime, kLuckyPeriodEnd);
  ASSERT_TRUE(Shown(play->GetDeadlineLabel()));
  // The end is midnight UTC, eight in the morning in the pinned zone, and the label gives the date
  // of that local time.
  EXPECT_EQ(LabelText(play->GetDeadlineLabel()), "2025-12-08") << "08:00 at +8";

  // A small pool answered in place of the server's: past its end, a tap on
  // a cell beyond it shows nothing and one on it its gift.
  play->RequestHouseInfo(Play::kAdvanceHouse);
  ASSERT_TRUE(AnsweredInstead(
      Info(), 0,
      R"({"code":0,"period_num":4,"end_time":1000,"pool_point":77,"senior_info":{"free_draw":0,"pay_point":30},)"
      R"("all_gift_list":[{"gift_id":1,"gift_type":1,"res_id":5000},{"gift_id":2,"gift_type":4}],)"
      R"("top_gift_list":[{"gift_id":2,"gift_type":4}]})"));
  Run(0.1);
  EXPECT_FALSE(Shown(play->GetDeadlineLabel()));
  EXPECT_EQ(LabelText(play->GetPeriodLabel()), "Advanced 4");
  // The reply's price of 30 replaces the 20 from before: ten draws now cost 30 x 10 = 300.
  EXPECT_EQ(LabelText(play->GetPriceLabel(1)), "300");
  EXPECT_EQ(LabelText(play->GetPoolLabel()), "77");
  EXPECT_EQ(LabelText(play->GetCellLabel(0)), "x5000");
  EXPECT_EQ(LabelText(play->GetCellLabel(1)), "");
  // The jackpot entry has no amount of its own, so its prize text takes the pool's 77 points,
  // while its cell label above stays empty.
  EXPECT_EQ(LabelText(play->GetPrizeLabel(0)), "GAME_UI_GLOBAL_LAB_CREDIS x77");
  // Cells are counted from 0 and the pool has two gifts, so cell 5 has none behind it.
  TapNode(play->GetCellButton(5));
  Run(0.1);
  EXPECT_TRUE(Toasts(play).empty());
  TapNode(play->GetCellButton(0));
  Run(0.1);
  std::vector<CGameUI_popMessage*> toasts = Toasts(play);
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(LabelText(toasts[0]->GetTextLabel()), "GAME_UI_GLOBAL_LAB_COINS x5000");
}

}  // namespace lucky_play_test

namespace lucky_play_test {

TEST_F(LuckyHousePlayTest, ThePrimaryFreeDrawSpinsThenCountsDownAndOffersTheAdvancedHouse) {
  m_kit->texts["GAME_UI_GASHAPON_FREE_NEXT_TIME"] = "%02d:%02d:%02d";
  Play* play = Open(Play::kPrimaryHouse);
  ASSERT_NE(play, nullptr);
  ASSERT_TRUE(IsControlUsable(play->GetFreeStartButton()));
  EXPECT_FALSE(Shown(play->GetChangeAdvanceButton()));
  EXPECT_EQ(LabelText(play->GetHintLabel()), "GAME_UI_LUCK_PLAY_TRY_HAND");
  TapNode(play->GetFreeStartButton());
  ASSERT_TRUE(Draw()->IsPending());
  EXPECT_EQ(Draw()->GetGiftLevel(), 0);
  // The primary house sends a draw count of 0 and no free mark; the free mark of 1 belongs to the
  // advanced house's free draw.
  EXPECT_EQ(Draw()->GetDrawCount(), 0);
  EXPECT_EQ(Draw()->GetFreeDraw(), 0);
  EXPECT_EQ(Events("action_expend_credits|Lucky=0"), 0u);
  ASSERT_TRUE(Answered(Draw()));
  ASSERT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
  EXPECT_TRUE(play->IsSpinning());
  EXPECT_FALSE(IsControlUsable(play->GetFreeStartButton()));
  ASSERT_TRUE(PumpUntil([&] { return play->GetWonGifts().empty() && Toasts(play).empty(); }));
  ASSERT_TRUE(Answered(Info()));
  Run(0.3);
  EXPECT_FALSE(Shown(play->GetFreeStartButton())) << "today's one free draw is used";
  ASSERT_TRUE(IsControlUsable(play->GetChangeAdvanceButton()));
  // The countdown runs 24 hours from the draw, not to midnight, which is four hours off in the
  // pinned zone. The seconds are left out of the comparison, as they depend on how long the
  // announcement took.
  EXPECT_EQ(LabelText(play->GetHintLabel()).substr(0, 6), "23:59:") << LabelText(play->GetHintLabel());
  ExpectRecordAsStored(play);

  TapNode(play->GetChangeAdvanceButton());
  // The house changes with the tap, before the reply; the hint and the buttons are checked after
  // the info has been answered.
  EXPECT_EQ(play->GetHouse(), Play::kAdvanceHouse);
  EXPECT_EQ(Info()->GetGiftLevel(), 1);
  ASSERT_TRUE(Answered(Info()));
  Run(0.1);
  EXPECT_FALSE(Shown(play->GetHintLabel()));
  EXPECT_TRUE(Shown(play->GetDrawButton(0)));
  EXPECT_TRUE(Shown(play->GetPassGiftButton(1)));
  EXPECT_FALSE(Shown(play->GetPassGiftButton(0)));
}

// A reply without balances in place of the server's: the screen takes the
// price and adds what was won, the jackpot at the reply's own pool, and
// names the winner by uid.
TEST_F(LuckyHousePlayTest, AReplyWithoutBalancesPaysTheJackpotFromItsOwnPool) {
  EnterWith(100, kLuckyNow);
  Play* play = Open(Play::kAdvanceHouse);
  ASSERT_NE(play, nullptr);
  // The pool has points before the draw, so the 1500 expected below must come from the draw's
  // reply and not from the info's.
  ASSERT_GT(play->GetPoolPoints(), 0);
  TapNode(play->GetDrawButton(0));
  ASSERT_TRUE(AnsweredInstead(
      Draw(), 0,
      R"({"code":0,"pool_point":"1500","user_gift_list":[{"gift_id":"1","gift_type":"4","res_id":"1500"},)"
      R"({"gift_id":"7","gift_type":"1","res_id":"500"}]})"));
  // 100 less the price of 20 plus the jackpot of 1500 makes 1580. The numbers in this reply are
  // strings, so the sum also shows that they are read as numbers.
  EXPECT_EQ(Mine()->m_Role.GetCredits(), 100 - 20 + 1500);
  EXPECT_EQ(play->GetPoolPoints(), 1500);
  EXPECT_EQ(LabelText(play->GetPoolLabel()), "1500");
  EXPECT_EQ(Events("action_luck_king|" + std::to_string(g_AccountInfo.m_nUid)), 1u);
}

TEST_F(LuckyHousePlayTest, TheControllerDrawsWithItsKeysAndWithTheTriggerOpensTheWinners) {
  EnterWith(1000, kLuckyNow);
  Play* play = Open(Play::kAdvanceHouse);
  ASSERT_NE(play, nullptr);
  Run(2.1);  // the entry's key cool-down
  // The trigger is held while X is pressed, which turns the key from a draw into the winners'
  // dialog; the pending check below makes sure that no draw went out with it.
  KeyDown(9052);
  Press(Play::kKeyX);
  KeyUp(9052);
  Run(0.7);
  ASSERT_EQ(g_LuckyPassGiftPushes.size(), 1u);
  EXPECT_EQ(g_LuckyPassGiftPushes[0].house, 1);
  EXPECT_FALSE(Draw()->IsPending());
  cocos2d::CCDirector::sharedDirector()->popScene();
  Run(0.7);
  ASSERT_TRUE(Answered(Info())) << "asked again on coming back";
  // Coming back to the screen starts the key cool-down again, so it has to pass before the next
  // key counts.
  Run(2.1);
  Press(Play::kKeyY);
  EXPECT_FALSE(Draw()->IsPending()) << "no free draw is offered today";
  Press(Play::kKeyX);
  ASSERT_TRUE(Draw()->IsPending());
  // X alone draws fifty, and 50 x 20 = 1000 uses the balance to the last credit.
  EXPECT_EQ(Draw()->GetDrawCount(), 50);
  EXPECT_EQ(Events("action_expend_credits|Lucky=1000"), 1u);
  ASSERT_TRUE(Answered(Draw()));
  EXPECT_EQ(Draw()->GetCode(), 0) << Draw()->GetMsg();
}

}  // namespace lucky_play_test

namespace lucky_play_test {

// Replies in place of the server's that would have left input locked: a
// draw that won nothing, and an error code the request layer boxes itself.
TEST_F(LuckyHousePlayTest, ADrawWithNothingWonOrAnErrorTheRequestLayerBoxesNeverLeavesInputLocked) {
  // 100 credits leave enough for the second draw below, at 20 each, so it cannot be held back for
  // want of credits.
  EnterWith(100, kLuckyNow);
  Play* play = Open(Play::kAdvanceHouse);
  ASSERT_NE(play, nullptr);
  const int infos = m_Infos.count;
  TapNode(play->GetDrawButton(0));
  ASSERT_TRUE(AnsweredInstead(Draw(), 0, R"({"code":0,"pool_point":"900","user_gift_list":[]})"));
  // With nothing won there is no cell to run to and no announcement whose closing would unlock the
  // screen, so the house has to be asked again straight from the reply.
  EXPECT_FALSE(play->IsSpinning());
  ASSERT_TRUE(Answered(Info()));
  EXPECT_EQ(m_Infos.count, infos + 1) << "asked again at once";
  Run(0.1);
  EXPECT_TRUE(DrawButtonsUsable(play));
  EXPECT_TRUE(IsControlUsable(play->GetPassGiftButton(1)));

  TapNode(play->GetDrawButton(0));
  bool answered = false;
  Quietly([&] { answered = AnsweredInstead(Draw(), ApiNames::kCodeMalformed, R"({"code":1})"); });
  ASSERT_TRUE(answered);
  Run(0.1);
  EXPECT_TRUE(DrawButtonsUsable(play)) << "the buttons back beside the request layer's own box";
  // Just the request layer's box: the screen adds none of its own, and the buttons are usable
  // without that box having been pressed.
  EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace lucky_play_test
