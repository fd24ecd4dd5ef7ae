// The room list, its filter and its password dialog headless through the
// real director against zorvo-server in this process: its game API lists
// the rooms of its own room server, where owners without a socket open
// them, and the game's room client enters the one chosen. The room scenes
// the flow opens are small test scenes registered under their names.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "GameSystem/src/config/SFormulaConstants.h"
#include "GameSystem/src/config/SGameSettings.h"
#include "GameSystem/src/records/CWebSaveSystem.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/records/functions/LevelEntryChecks.h"
#include "GameSystem/src/records/save/SWebSavePlayerData.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "GameSystem/src/tables/levels/CExcelLevel.h"
#include "GameSystem/support/TableTestFiles.h"
#include "ai/room/CNetRoomManager.h"
#include "cocos2d/extensions/CCTableViewCell.h"
#include "cocos2d/text/CCIMEDispatcher.h"
#include "cocos2d/text/CCLabelTTF.h"
#include "net/http/CGameHttpWorker.h"
#include "net/http/SAccountInfo.h"
#include "net/requests/server/CGameHttp_roomList.h"
#include "net/room/CProxyServerClient.h"
#include "net/room/ProxyServerClientSlot.h"
#include "net/room/RoomPasswordNotice.h"
#include "net/room/SocketLog.h"
#include "net/room/records/RoomLevelQueries.h"
#include "net/room/records/SRoomInfo.h"
#include "net_requests/GameServerBed.h"
#include "net_requests/GuestLogin.h"
#include "net_requests/InProcessGameServer.h"
#include "screens/framework/boxes/CGameUI_messagebox.h"
#include "screens/framework/bridge/CGameUIBridge.h"
#include "screens/framework/bridge/ScreenBuilders.h"
#include "screens/framework/util/kit/UIUtilities.h"
#include "screens/framework/widgets/GameUI_TextBox.h"
#include "screens/framework/widgets/GameUI_customBtn.h"
#include "screens/framework/widgets/GameUI_picker.h"
#include "screens/lobby/menu/GameUI_playerBar.h"
#include "screens/rooms/CGameUI_Dialog_RoomFilter.h"
#include "screens/rooms/CGameUI_Dialog_RoomPassword.h"
#include "screens/rooms/CGameUI_Scene_Room_List.h"
#include "screens/rooms/CRoomFlowController.h"
#include "screens/rooms/CRoomIcon.h"
#include "screens/rooms/GameUI_netInterface.h"
#include "screens/rooms/RoomFilterCompetitionMode.h"
#include "screens/rooms/RoomScreens.h"
#include "server/room/CRoomServer.h"
#include "tests/screens/support/CEventLog.h"
#include "tests/screens/support/ScreenLevelRows.h"
#include "tests/screens/support/ScreensTestBed.h"

namespace room_list_test {

using cocos2d::CCScene;
using RoomList = CGameUI_Scene_Room_List;
using Clock = std::chrono::steady_clock;

// Drives the room list screen from rooms opened on the room server to the entry frames it receives
// back. Each test opens its rooms first, because ShowList sends the list request and waits for the
// answer as soon as the screen is up. Taps and keys then act on the picker cells, while results
// are read from the screen, from the scene builder's log and from the server's frame log. The
// fixture swaps many process-wide globals for its own members, so what SetUp changes TearDown has
// to put back, or the next test inherits it.
constexpr int32_t kTeamLevel = 3111;
constexpr int32_t kDeathmatchLevel = 3112;
constexpr int kTeamDeathmatch = 101;
constexpr int kDeathmatch = 100;
constexpr uint32_t kLocalPSID = 1;
// Id of the client's entry request; Entries and EnteredBytes pick the frames with this id out of
// the server's log.
constexpr uint16_t kEnterSession = 106;
constexpr uint16_t kSettingAimAssist = 1u << 1;
// OpenRoom sets this bit itself for a room with a password, so a test fills in only the password.
constexpr uint16_t kSettingPassword = 1u << 3;
constexpr uint16_t kStatusPrepare = 1;
constexpr uint16_t kStatusGaming = 3;

// Written by the scene builder, which is a plain function and so has no fixture to store into.
// SetUp empties it; a test that waits for it to fill knows the room flow has reached its scene.
std::vector<std::string> g_Opened;

CCScene* BuildVersusRoom(const SScreenArgs&) {
  g_Opened.emplace_back("vs");
  return CCScene::create();
}

// A room an owner without a socket opens.
struct SVirtualRoom {
  // The defaults describe a joinable room: a level that is in the fixture's table, in preparation,
  // no password, seven free places beside the owner. A test changes just the field it is about.
  std::string name = "Room";
  int32_t level = kTeamLevel;
  uint16_t mode = kTeamDeathmatch;
  uint16_t settings = 0;
  uint16_t status = kStatusPrepare;
  uint8_t maxPlayers = 8;
  uint32_t version = 0;  // 0: the installed level data's
  std::string password;
};

// Joins the screen bed, a live server and the game's room client. The two saved settings structs
// and the neighbours are copies of globals taken in SetUp and written back in TearDown.
class RoomListTest : public screens_test::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    if (HasFatalFailure()) return;
    SetSocketLogLevel(0);
    m_SavedSettings = g_GameSettings;
    m_SavedFormulas = g_FormulaConstants;
    // Just deathmatch and team deathmatch are open, which fixes the filter's choices: all modes,
    // 301/101 and 301/100. Opening another mode here would change the option lists the filter test
    // compares.
    g_GameSettings.b_MP_CompetitionMode_DM_Open = 1;
    g_GameSettings.b_MP_CompetitionMode_TDM_Open = 1;
    g_GameSettings.b_MP_CompetitionMode_Conquer_Open = 0;
    g_GameSettings.b_MP_CompetitionMode_CTF_Open = 0;
    g_GameSettings.b_MP_CompetitionMode_DE_Open = 0;
    g_GameSettings.b_MP_CompetitionMode_VIP_Open = 0;
    g_FormulaConstants.n_LoginProxyServerTimeOut = 2;
    TableRows rows{screens_test::LevelHeaderRow()};
    rows.push_back(screens_test::LevelRow(kTeamLevel, 301, kTeamDeathmatch));
    rows.push_back(screens_test::LevelRow(kDeathmatchLevel, 301, kDeathmatch));
    const std::string path = m_TableFiles.WriteRows("LevelTable.txt", rows);
    ASSERT_EQ(m_Tables.AddTable("LevelTable.txt", new CExcelLevel(0, path.c_str(), nullptr)), 1);
    SetRecordTables(&m_Tables);
    // The real pictures are needed because the first test tells selection, plain face and lock
    // apart by the colour of single pixels.
    for (const char* picture : {"GameUI_frame_normal_3.png", "GameUI_frame_normal_5.png", "GameUI_icon_suo.png"}) {
      std::filesystem::copy_file(std::filesystem::path(ZORVO_CONTENT_DIR) / picture, m_folder / picture);
    }
    m_SavedNeighbours = g_GameNeighbours;
    g_GameNeighbours.reporting = &m_Events;
    g_GameNeighbours.ui = &m_Bridge;
    g_GameNeighbours.room = &m_Manager;
    RegisterRoomScreens();
    // Has to follow RegisterRoomScreens: registering the same name later replaces the real versus
    // room with the small scene that logs "vs".
    RegisterScreenBuilder(kScreenRoomVS, &BuildVersusRoom);
    g_Opened.clear();
    RoomFilterCompetitionMode = -1;
    s_bRoomPasswordNoticeShown = true;
    // The server must be up before the two addresses below are built from its BaseUrl, and before
    // the guest login that goes through them.
    m_Server.Start(ZORVO_SERVER_CONTENT, true);
    if (HasFatalFailure()) return;
    // Switched on before the client can send anything, since the entry checks count the logged
    // frames and would miss earlier ones.
    Rooms().TestHooks().KeepFrameLog(1u << 20);
    g_AccountInfo.m_strApiBaseUrl = m_Server.BaseUrl() + CRequestPipeline::kApiBase;
    g_AccountInfo.m_strGameServerUrl = m_Server.BaseUrl() + CRequestPipeline::kZoneBase + "1";
    // The request is sent and answered inside the callback, so the login is complete on return and
    // m_nUid below holds the account's id.
    LogInGuest("device-room-list", [](CGameHttpBase* request) { return request->Send() && Deliver(request); });
    m_Store.AddPlayerData(g_AccountInfo.m_nUid, true);
    SWebSaveRoleInfo& role = m_Store.GetMyOnlinePlayerDataPtr()->m_Role;
    role.SetNickname("Rook");
    // Enough for the energy check that guards entering a room; the short energy test takes it away
    // again.
    role.m_nPower = 100;
    g_RoomInfo.Reset();
    SetLocalPSID(kLocalPSID);
    SetProxyServerClient(&m_Client);
    GameUI_netInterface::GetSharedInstance()->Reset();
    CRoomFlowController::Install();
  }

  // Goes from the users to what they use: the flow and the client let go first, then the
  // outstanding requests are answered, then the HTTP worker and the server stop. The remaining
  // lines put globals back to neutral values.
  void TearDown() override {
    GameUI_netInterface::GetSharedInstance()->Reset();
    CRoomFlowController::Uninstall();
    m_Client.Disconnect();
    SetProxyServerClient(nullptr);
    // Requests still under way are answered while the server runs, so that none is left to report
    // into a later test.
    for (CGameHttpBase* request : CGameHttpBase::Registered()) Deliver(request);
    CGameHttpWorker::Shared().Stop();
    m_Server.Stop();
    ClearAllHttpRequestCaches();
    // The list request is one shared object, so the map id the first test plants in it would
    // otherwise outlive that test.
    CGameHttp_roomList::GetSharedInstance()->SetMapId(-1);
    g_AccountInfo.m_strApiBaseUrl.clear();
    g_AccountInfo.m_strGameServerUrl.clear();
    g_AccountInfo.m_nUid = 0;
    g_AccountInfo.m_strLoginToken.clear();
    g_RoomInfo.Reset();
    SetLocalPSID(0xFFFFFFFFu);
    for (const char* name : {kScreenRoomVS, kScreenRoomCP, kScreenRoomSettings, kScreenRoomList, kScreenRoomFilter,
                             kScreenRoomPassword}) {
      RegisterScreenBuilder(name, nullptr);
    }
    RoomFilterCompetitionMode = -1;
    s_bRoomPasswordNoticeShown = true;
    ScreensTest::TearDown();
    // Put back after the base teardown, which therefore still runs with this fixture's bridge and
    // manager in place. It must happen before the fixture is destroyed, as the globals point at
    // its members.
    g_GameNeighbours = m_SavedNeighbours;
    SetRecordTables(nullptr);
    g_GameSettings = m_SavedSettings;
    g_FormulaConstants = m_SavedFormulas;
    SetSocketLogLevel(1);
  }

  static bool Deliver(CGameHttpBase* request) { return GameServerBed::Deliver(request); }
  // Turns the game loop by hand: HTTP answers, then the room client, then one frame, then the
  // condition. The limit is real time, not frame time, because the server answers at its own pace.
  // The condition is tested before the deadline, so it is checked at least once even with zero
  // seconds.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 10.0) {
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (;;) {
      DispatchAllHttpResponses();
      m_Client.Update(0.0f);
      Frame(1.0 / 60);
      if (done()) return true;
      if (Clock::now() > end) return false;
      // Gives the server's threads a chance to work between frames instead of spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The list's request answered and its frame drawn.
  void Settle() {
    // Waits on the shared list request, so it also works for a request that ends in an error. A
    // failed assertion leaves just this helper; the calling test goes on.
    ASSERT_TRUE(Deliver(CGameHttp_roomList::GetSharedInstance()));
    Frame(1.0 / 60);
  }

  CRoomServer& Rooms() { return *m_Server.Server().RoomServer(); }

  // The room's id on the room server.
  uint32_t OpenRoom(const SVirtualRoom& room) {
    // Builds the room description byte by byte: four 16-bit values, two single bytes, a 32-bit
    // version and two texts of 32 bytes, 78 bytes in all. The order of the appends is the format,
    // so moving one shifts everything after it.
    std::string body;
    // Low byte first: level 3111 is 0x0C27 and goes out as 27 0C.
    auto u16 = [&body](uint16_t value) { body += {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; };
    u16(static_cast<uint16_t>(room.level));
    u16(room.mode);
    // The password bit is added to the room's own settings: settings 0 with password "pw" become
    // 8, without a password they stay 0.
    u16(static_cast<uint16_t>(room.settings | (room.password.empty() ? 0 : kSettingPassword)));
    u16(room.status);
    body += '\xFF';
    body += static_cast<char>(room.maxPlayers);
    const uint32_t version = room.version != 0 ? room.version : static_cast<uint32_t>(GetInstalledLevelDataVersion());
    // Four bytes, lowest first, matching the 16-bit values above.
    for (int shift = 0; shift < 32; shift += 8) body += static_cast<char>((version >> shift) & 0xFF);
    for (const std::string* text : {&room.name, &room.password}) {
      std::string field = *text;
      // Pads a short text with zero bytes and cuts a long one at 32, so the password starts at the
      // same offset whatever the name is.
      field.resize(32, '\0');
      body += field;
    }
    // Every room gets an owner number of its own from the counter. An id of 0 is taken as a
    // refusal; it is reported with EXPECT because this function returns a value and ASSERT needs a
    // void one.
    const uint32_t id = Rooms().TestHooks().OpenVirtualRoom(m_nNextOwner++, body);
    EXPECT_NE(id, 0u);
    return id;
  }
  // Opens default team deathmatch rooms named "Room 1", "Room 2" and so on, in that order.
  void OpenRooms(int count) {
    for (int i = 0; i < count; ++i) {
      SVirtualRoom room;
      room.name = "Room " + std::to_string(i + 1);
      OpenRoom(room);
    }
  }
  // The members come on top of the owner: a room filled with 7 holds 8 players.
  void FillRoom(uint32_t room, int members) {
    for (int i = 0; i < members; ++i) ASSERT_TRUE(Rooms().TestHooks().AddVirtualMember(room, m_nNextOwner++));
  }

  // Returns with the first answer already in the list, or null if the screen did not come up,
  // which callers assert on before using it.
  RoomList* ShowList() {
    RoomList* list = ShowScreen<RoomList>(kScreenRoomList);
    if (list != nullptr) Settle();
    return list;
  }
  // The cells on a page of the picker, once it is shown.
  std::vector<CRoomIcon*> PageCells(RoomList* list, int page) {
    // Jumps without animation, and the frame after it lets the picker build the page's cells
    // before they are looked up.
    list->GetPicker()->ScrollToIndex(page, false);
    Frame(1.0 / 60);
    std::vector<CRoomIcon*> cells;
    cocos2d::CCNode* node = list->GetPicker()->GetCellNode(page);
    // A page without a node or children counts as an empty page, not as a failure; the page size
    // checks rely on this.
    if (node == nullptr || node->getChildren() == nullptr) return cells;
    for (unsigned i = 0; i < node->getChildren()->count(); ++i) {
      // Keeps the order of the children, which the tests use as the cell index: 0 and 1 are the
      // top row, 2 and 3 the next. Children of other types are skipped.
      if (auto* cell = dynamic_cast<CRoomIcon*>(node->getChildren()->objectAtIndex(i))) cells.push_back(cell);
    }
    return cells;
  }
  // The picture's pixel `units` in from the cell's left edge, half way up.
  SPixel LeftEdge(CRoomIcon* cell, float units) {
    const cocos2d::CCSize size = cell->getContentSize();
    // The units are those of kCellWidth, so they are scaled to the cell's actual width and stay on
    // the same part of the picture when the cell is drawn at another size.
    const cocos2d::CCPoint at =
        cell->convertToWorldSpace(cocos2d::CCPoint(size.width * units / CRoomIcon::kCellWidth, size.height / 2));
    return Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  std::vector<int64_t> ListedIds(RoomList* list) {
    std::vector<int64_t> ids;
    for (const SRoomListEntry& entry : list->GetEntries()) ids.push_back(entry.m_nRoomId);
    return ids;
  }
  // The room ids the room server was asked to enter, oldest first.
  std::vector<uint32_t> Entries() {
    std::vector<uint32_t> rooms;
    for (const IRoomTestHooks::SFrame& frame : Rooms().TestHooks().FrameLog()) {
      // The room id sits in bytes 6 to 9, so a frame shorter than 10 bytes is passed over instead
      // of being read past its end.
      if (!frame.incoming || frame.id != kEnterSession || frame.bytes.size() < 10) continue;
      uint32_t room = 0;
      std::memcpy(&room, frame.bytes.data() + 6, 4);
      rooms.push_back(room);
    }
    return rooms;
  }
  // Strings all entry frames together, so that a test can search them for a typed password without
  // knowing where in the frame it lies.
  std::string EnteredBytes() {
    std::string bytes;
    for (const IRoomTestHooks::SFrame& frame : Rooms().TestHooks().FrameLog()) {
      if (frame.incoming && frame.id == kEnterSession) bytes += frame.bytes;
    }
    return bytes;
  }
  // Looks at direct children only. A box on the dialog is therefore not counted for the scene,
  // which lets the password test tell the two apart. A null node gives an empty list.
  static std::vector<CGameUI_messagebox*> BoxesOn(cocos2d::CCNode* node) {
    std::vector<CGameUI_messagebox*> boxes;
    cocos2d::CCArray* children = node != nullptr ? node->getChildren() : nullptr;
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
      if (auto* box = dynamic_cast<CGameUI_messagebox*>(children->objectAtIndex(i))) boxes.push_back(box);
    }
    return boxes;
  }
  void PressKey(int code) {
    KeyDown(code);
    KeyUp(code);
    Frame(1.0 / 60);
  }
  void TapCell(CRoomIcon* cell) {
    TapNode(cell);
    Frame(1.0 / 60);
  }
  // Goes through the input dispatcher, as a keyboard would, so a text box has to be attached
  // before anything typed arrives. The length is in bytes.
  static void Type(const std::string& text) {
    cocos2d::CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.c_str(), static_cast<int>(text.size()));
  }

  InProcessGameServer m_Server;
  TableTestFiles m_TableFiles;
  CTableMng m_Tables;
  CWebSaveSystem m_Store;
  SGameSettings m_SavedSettings;
  SFormulaConstants m_SavedFormulas;
  SGameNeighbours m_SavedNeighbours;
  CEventLog m_Events;
  CGameUIBridge m_Bridge;
  CNetRoomManager m_Manager;
  CProxyServerClient m_Client;
  // Shared by OpenRoom and FillRoom, so no number is handed out twice in a test; it starts well
  // away from kLocalPSID.
  uint32_t m_nNextOwner = 500;
};

// Ten entries are expected: the locked room, the running one, seven plain ones and the one on the
// other map; the room with newer level data is left out. Eight go on the first page and two on the
// second.
TEST_F(RoomListTest, TenRoomsFillTwoPagesTheFirstSelectedWithLockAndPlayingShown) {
  DrawWholeFrames();
  // Eight rooms, a locked and a running one among them, and another map's.
  SVirtualRoom locked;
  locked.name = "Locked";
  locked.password = "pw";
  OpenRoom(locked);
  SVirtualRoom running;
  running.name = "Running";
  running.status = kStatusGaming;
  OpenRoom(running);
  OpenRooms(7);
  SVirtualRoom newer;  // made with newer level data than installed: not for this client
  newer.version = static_cast<uint32_t>(GetInstalledLevelDataVersion()) + 1;
  OpenRoom(newer);
  SVirtualRoom other;  // another map, as the agent's last search left in the request
  other.level = kDeathmatchLevel;
  other.mode = kDeathmatch;
  // Plants a leftover map id in the shared request. If the list did not ask for any map again, the
  // deathmatch room would be missing and nine entries would come back.
  CGameHttp_roomList::GetSharedInstance()->SetMapId(kTeamLevel);
  const uint32_t otherId = OpenRoom(other);

  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetEntries().size(), 10u) << m_Server.Log();
  EXPECT_EQ(ListedIds(list).back(), otherId) << "any map is asked for";
  const std::vector<CRoomIcon*> first = PageCells(list, 0);
  ASSERT_EQ(first.size(), 8u);
  EXPECT_EQ(list->GetSelectedCell(), first[0]);
  EXPECT_EQ(list->GetSelectedIndex(), 0);
  // The locked room is the selected one, so this also shows that a password does not disable Next.
  EXPECT_TRUE(list->GetNextButton()->isEnabled());
  // Two columns, four rows, left to right and top to bottom.
  EXPECT_LT(first[0]->getPositionX(), first[1]->getPositionX());
  EXPECT_EQ(first[0]->getPositionY(), first[1]->getPositionY());
  // The vertical axis points up, so the first row has the larger y.
  EXPECT_GT(first[1]->getPositionY(), first[2]->getPositionY());
  const SPixel chosen = LeftEdge(first[0], 3);
  EXPECT_TRUE(chosen.g > 180 && chosen.r < 100 && chosen.b < 140) << "the green selection frame";
  const SPixel plain = LeftEdge(first[1], 3);
  EXPECT_TRUE(plain.g < 150) << "a cell not chosen keeps its plain face";
  const SPixel lock = LeftEdge(first[0], 12);
  EXPECT_TRUE(lock.r > 180 && lock.g > 140 && lock.b < 120) << "the gold lock of the room with a password";
  // Cell 2 is the first plain room, after the locked and the running one.
  EXPECT_FALSE(LeftEdge(first[2], 12).r > 180) << "no lock on an open room";

  const std::string playing = GetUITextByKey("GAME_UI_JOINROOM_STATE_PLAYING");
  // Counts labels that carry the playing text and are red as well; the text in another colour, or
  // red on another text, does not count.
  int red = 0;
  for (CRoomIcon* cell : first) {
    for (unsigned i = 0; i < cell->getChildren()->count(); ++i) {
      auto* label = dynamic_cast<cocos2d::CCLabelTTF*>(cell->getChildren()->objectAtIndex(i));
      if (label != nullptr && playing == label->getString() && label->getColor().r == 255 &&
          label->getColor().g == 0) {
        ++red;
      }
    }
  }
  EXPECT_EQ(red, 1) << "only the running room plays, in red";

  const struct {
    int page;
    size_t cells;
  } pages[] = {{1, 2}, {2, 0}, {0, 8}};
  // Ends on page 0 again, so the first page is also checked after it was scrolled away. Cell
  // pointers taken earlier should not be used past this point, since a page may have been rebuilt.
  for (const auto& page : pages) EXPECT_EQ(PageCells(list, page.page).size(), page.cells) << "page " << page.page;
  EXPECT_EQ(list->GetSelectedIndex(), 0) << "a rebuilt page keeps the selected index";
}

// With 30 rooms the server's first page holds 24 and the second the remaining 6; the refresh after
// that begins again with 24. The counter names the page to ask for next, hence 2 at the end.
TEST_F(RoomListTest, RefreshWalksThePagesAndStartsAgainAtTheFirst) {
  OpenRooms(30);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  std::vector<size_t> sizes{list->GetEntries().size()};
  for (int refresh = 0; refresh < 2; ++refresh) {
    TapNode(list->GetRefreshButton());
    Settle();
    sizes.push_back(list->GetEntries().size());
  }
  EXPECT_EQ(sizes, (std::vector<size_t>{24, 6, 24})) << "pages 1, 2, 1";
  EXPECT_EQ(list->GetPageCounter(), 2);
}

TEST_F(RoomListTest, WithTheServerStoppedThePagesAreEmptyAndNextStaysDisabled) {
  OpenRooms(30);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetPageCounter(), 2);
  // Stopped only after the first page has arrived, so the counter already stands at 2 and the
  // failed refresh has something to leave unchanged.
  m_Server.Stop();
  TapNode(list->GetRefreshButton());
  Settle();
  EXPECT_TRUE(list->GetEntries().empty());
  EXPECT_TRUE(list->GetCells().empty());
  // The picker keeps its three pages even with no room to show.
  EXPECT_EQ(list->GetPicker()->GetTotalCells(), 3);
  EXPECT_FALSE(list->GetNextButton()->isEnabled());
  EXPECT_EQ(list->GetPageCounter(), 2) << "the page is asked for again";
  EXPECT_EQ(list->GetSelectedCell(), nullptr);
}

// The first request is refused with a code, not lost. The refresh that follows must still bring
// the three rooms, which it could not if the list went on waiting for the failed request.
TEST_F(RoomListTest, AnErrorCodeEndsTheRequestAndTheNextRefreshIsHeard) {
  OpenRooms(3);
  RoomFilterCompetitionMode = -2;  // refused by the server as an invalid argument
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  EXPECT_NE(CGameHttp_roomList::GetSharedInstance()->GetCode(), 0);
  EXPECT_TRUE(list->GetEntries().empty());
  RoomFilterCompetitionMode = -1;
  TapNode(list->GetRefreshButton());
  Settle();
  EXPECT_EQ(list->GetEntries().size(), 3u);
}

TEST_F(RoomListTest, UpFromTheRightCellOfTheSecondRowSelectsTheLeftCellOfTheFirst) {
  OpenRooms(6);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  const std::vector<CRoomIcon*> cells = PageCells(list, 0);
  ASSERT_EQ(cells.size(), 6u);
  TapCell(cells[3]);
  EXPECT_EQ(list->GetSelectedIndex(), 3);
  EXPECT_FALSE(cells[0]->IsShownSelected());
  const struct {
    int key;
    int selected;
  } moves[] = {{9002, 0}, {9000, 1}, {9006, 2}, {9004, 2}, {9006, 4}};
  // Starts from cell 3, the right cell of the second row. The keys then lead up to 0, right to 1,
  // down to 2, left with no cell to go to so 2 stays, and down to 4. Moving up or down lands in
  // the left column here, whichever column it began in.
  for (const auto& move : moves) {
    PressKey(move.key);
    EXPECT_EQ(list->GetSelectedIndex(), move.selected) << "key " << move.key;
    EXPECT_TRUE(list->GetSelectedCell()->IsShownSelected());
  }
}

TEST_F(RoomListTest, NextEntersTheTappedRoomByItsIdAndTheVersusRoomRuns) {
  OpenRooms(2);
  SVirtualRoom chosen;
  chosen.name = "Chosen";
  const uint32_t id = OpenRoom(chosen);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  const std::vector<CRoomIcon*> cells = PageCells(list, 0);
  ASSERT_EQ(cells.size(), 3u);
  TapCell(cells[2]);
  // The agent's search refills the shared request before Next.
  CGameHttp_roomList::GetSharedInstance()->ClearCache();
  TapNode(list->GetNextButton());
  ASSERT_TRUE(PumpUntil([] { return !g_Opened.empty(); })) << m_Server.Log();
  EXPECT_EQ(g_Opened, std::vector<std::string>{"vs"});
  // Exactly one entry, for the third room: neither the preselected first room nor a second attempt
  // shows up.
  EXPECT_EQ(Entries(), std::vector<uint32_t>{id});
  EXPECT_EQ(m_Client.GetSessionId(), id);
}

TEST_F(RoomListTest, AFullRoomCanBeSelectedButNotEntered) {
  SVirtualRoom full;
  full.maxPlayers = 8;
  // Seven members and the owner make 8 of 8.
  FillRoom(OpenRoom(full), 7);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetEntries().size(), 1u);
  EXPECT_EQ(list->GetEntries()[0].m_nCurrPlayers, 8);
  EXPECT_EQ(list->GetSelectedIndex(), 0);
  EXPECT_FALSE(list->GetNextButton()->isEnabled());
  PressKey(9010);
  // Leaves time for a request or a box that should not come, so the empty checks below mean
  // something.
  Run(0.3);
  EXPECT_TRUE(Entries().empty());
  EXPECT_EQ(RunningLayer<RoomList>(), list);
  EXPECT_TRUE(BoxesOn(cocos2d::CCDirector::sharedDirector()->getRunningScene()).empty());
}

TEST_F(RoomListTest, ShortEnergyOpensTheReplenishBoxAndSendsNothing) {
  OpenRooms(1);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  SWebSaveRoleInfo& role = m_Store.GetMyOnlinePlayerDataPtr()->m_Role;
  role.m_nPower = 0;
  role.m_nEnergy = 0;
  // Makes sure that emptying both values really fails the energy check; otherwise the test would
  // go on with a normal entry.
  ASSERT_FALSE(GLI_HasEnoughFatigue());
  TapNode(list->GetNextButton());
  Run(0.3);
  const std::vector<CGameUI_messagebox*> boxes = BoxesOn(cocos2d::CCDirector::sharedDirector()->getRunningScene());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->GetTag(), GameUI_playerBar::kReplenishBox);
  EXPECT_TRUE(Entries().empty());
  // The refusal is made on the client: it has not even logged in to the room server.
  EXPECT_FALSE(m_Client.IsLoggedIn());
}

TEST_F(RoomListTest, ALockedRoomAsksForThePasswordAndEachRefusalIsToldOnce) {
  SVirtualRoom locked;
  locked.name = "Locked";
  locked.password = "secret";
  const uint32_t id = OpenRoom(locked);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  TapNode(list->GetNextButton());
  Run(0.7);
  auto* dialog = RunningLayer<CGameUI_Dialog_RoomPassword>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(Entries().empty()) << "nothing entered before the password";
  GameUI_TextBox* box = dialog->GetTextBox();
  ASSERT_NE(box, nullptr);
  // Without this the typed text would have no receiver.
  box->AttachIME();
  Type("pw");
  EXPECT_STREQ(box->getString(), "pw");
  // The text box's own getString gives the typed text; the qualified call goes to the base label
  // and gives what is drawn.
  EXPECT_EQ(std::string(box->cocos2d::CCLabelTTF::getString()), "**") << "masked";

  const std::string wrong = GetUITextByKey("GAMEUI_SHELL_NORMALLOGIN_PASSWORD_WRONG");
  // The dialog's own boxes: the room flow's entry error goes to the scene.
  auto notices = [&] {
    // Counts the boxes on the dialog and checks that each one carries the wrong password text, so
    // any other message there fails the test.
    int count = 0;
    for (CGameUI_messagebox* shown : BoxesOn(dialog)) {
      const std::string text = shown->GetTextLabel() != nullptr ? shown->GetTextLabel()->getString() : "";
      EXPECT_NE(text.find(wrong), std::string::npos) << text;
      ++count;
    }
    return count;
  };
  // Refused twice with the same text, to show that the dialog stays usable and that the second
  // refusal does not bring two notices.
  for (int refusal = 1; refusal <= 2; ++refusal) {
    TapNode(dialog->GetNextButton());
    ASSERT_TRUE(PumpUntil([&] { return notices() > 0; })) << m_Server.Log();
    // The wait ended at the first notice; these frames give a duplicate time to appear before the
    // count.
    Run(0.2);
    EXPECT_EQ(notices(), 1) << "refusal " << refusal;
    // The player closes the notice and the flow's entry error.
    std::vector<CGameUI_messagebox*> boxes = BoxesOn(dialog);
    const std::vector<CGameUI_messagebox*> scene = BoxesOn(cocos2d::CCDirector::sharedDirector()->getRunningScene());
    // Both lists are collected before the first tap, because closing a box changes the children
    // being walked.
    boxes.insert(boxes.end(), scene.begin(), scene.end());
    for (CGameUI_messagebox* shown : boxes) {
      TapNode(shown->GetButton(1));
      Run(0.3);
    }
    EXPECT_EQ(notices(), 0);
  }
  // One entry for each tap on the dialog's Next, both for the locked room.
  EXPECT_EQ(Entries(), (std::vector<uint32_t>{id, id}));
  // The typed text reaches the server, not the masking stars.
  EXPECT_NE(EnteredBytes().find("pw"), std::string::npos);
  EXPECT_EQ(RunningLayer<CGameUI_Dialog_RoomPassword>(), dialog);

  box->setString("");
  PressKey(9002);  // the keyboard again
  // Twenty letters, a to t, just fill the box; the single letter after them is the one refused.
  Type("abcdefghijklmnopqrst");
  Type("u");
  EXPECT_STREQ(box->getString(), "abcdefghijklmnopqrst") << "a 21st byte is refused";
}

TEST_F(RoomListTest, TheFilterOffersEveryOpenModeAndTheListAsksWithTheChoice) {
  SVirtualRoom deathmatch;
  deathmatch.level = kDeathmatchLevel;
  deathmatch.mode = kDeathmatch;
  const uint32_t deathmatchId = OpenRoom(deathmatch);
  OpenRooms(2);
  RoomList* list = ShowList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->GetEntries().size(), 3u);
  PressKey(9020);
  Run(0.7);
  auto* dialog = RunningLayer<CGameUI_Dialog_RoomFilter>();
  ASSERT_NE(dialog, nullptr);
  using Option = CGameUI_Dialog_RoomFilter::SOption;
  // All modes comes first, then one option for each mode SetUp opened; the closed ones are absent.
  EXPECT_EQ(dialog->GetOptions(), (std::vector<Option>{{-1, -1}, {301, 101}, {301, 100}}));
  EXPECT_EQ(dialog->GetGameMode(), -1);
  // Two steps down from the first option reach the third, 301/100. The global filter changes with
  // the selection, before the dialog is closed.
  PressKey(9006);
  PressKey(9006);
  EXPECT_EQ(RoomFilterCompetitionMode, kDeathmatch);
  EXPECT_EQ(dialog->GetGameMode(), 301);
  dialog->OnCloseButton();
  Run(0.7);
  ASSERT_EQ(RunningLayer<RoomList>(), list);
  // Closing the dialog makes the list ask again, now with deathmatch as its filter, so just the
  // one deathmatch room is left of three.
  Settle();
  EXPECT_EQ(ListedIds(list), std::vector<int64_t>{deathmatchId});

  // A filter no longer offered falls back to every mode.
  g_GameSettings.b_MP_CompetitionMode_DM_Open = 0;
  PressKey(9020);
  Run(0.7);
  dialog = RunningLayer<CGameUI_Dialog_RoomFilter>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->GetOptions().size(), 2u);
  // The filter still held 100 from the first visit. With deathmatch closed that option is gone,
  // and opening the dialog is enough to reset it.
  EXPECT_EQ(RoomFilterCompetitionMode, -1);
}

// Every picture the list, its cells and its filter show is in the built
// content: the filter's for all modes and for each real-time mode the demo
// switches on.
TEST(RoomListContentTest, ThePicturesShownAreBuilt) {
  const char* const pictures[] = {
      "GameUI_frame_normal_3.png",        "GameUI_frame_normal_5.png",        "GameUI_icon_suo.png",
      "GameUI_icon_aim.png",              "GameUI_frame_textbox_bg.png",      "GameUI_icon_model_-1_-1.png",
      "GameUI_icon_model_301_100.png",    "GameUI_icon_model_301_101.png",    "GameUI_icon_model_301_102.png",
      "GameUI_icon_model_301_103.png",    "GameUI_icon_model_301_104.png",    "GameUI_icon_model_302_1.png",
      "GameUI_icon_model_302_4.png",      "GameUI_icon_model_302_5.png"};
  for (const char* picture : pictures) {
    // A missing picture is reported by name and the loop goes on, so one run lists them all.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(ZORVO_CONTENT_DIR) / picture)) << picture;
  }
}

}  // namespace room_list_test
