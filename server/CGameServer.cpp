/*
 * Builds the whole server in one call, Start, and takes it down in Stop. Start loads the settings
 * and rules, opens the folder and the store, and makes the handler groups, which enter their paths
 * in m_Handlers. The pipeline is built on that table, and the front end passes its requests to the
 * pipeline. The parts share the clock, the rules, the settings and the log held here as members.
 * Requests are taken only at the end of Start, when the addresses and the room directory are in
 * place.
 */
#include "server/CGameServer.h"

#include "server/handlers/account/CAccountHandlers.h"
#include "server/handlers/fight/CArenaHandlers.h"
#include "server/handlers/social/CChatHandlers.h"
#include "server/handlers/social/CNewsHandlers.h"
#include "server/handlers/event/CCapsuleHandlers.h"
#include "server/handlers/event/CLuckyHouseHandlers.h"
#include "server/handlers/startup/CDeviceHandlers.h"
#include "server/handlers/startup/CEntryHandlers.h"
#include "server/handlers/fight/CFightHandlers.h"
#include "server/handlers/account/CInviteHandlers.h"
#include "server/handlers/social/CLobbyHandlers.h"
#include "server/handlers/account/CPartnerHandlers.h"
#include "server/handlers/player/CPlayerPurchaseHandlers.h"
#include "server/handlers/player/CPlayerSaveHandlers.h"
#include "server/handlers/account/CProfileHandlers.h"
#include "server/handlers/startup/CServerHandlers.h"
#include "server/handlers/shop/CShopHandlers.h"
#include "server/handlers/player/CTaskHandlers.h"
#include "server/handlers/social/CMailHandlers.h"
#include "server/handlers/social/CRelationHandlers.h"
#include "server/handlers/player/CGiftHandlers.h"
#include "server/handlers/player/COnlineHandlers.h"
#include "server/handlers/startup/CUpdateHandlers.h"
#include "server/handlers/shop/CUpgradeHandlers.h"
#include "server/http/CHttpFrontEnd.h"
#include "server/http/NumberedFileName.h"
#include "server/http/CRequestPipeline.h"
#include "server/records/CSeedPlayers.h"
#include "server/rules/CArenaSettings.h"
#include "server/room/CRoomServer.h"

namespace {

// The pictures the client's resource host names: "loadingshow<number>.jpg"
// for the loading screen and "moregame<number>.jpg" for the more-games
// dialog, each on its own path, from the content folder; nothing else. The
// arena bots' portraits have theirs (CArenaSettings).
constexpr const char* kLoadingPicturesPrefix = "/down/loadingshow/";
constexpr const char* kMoreGamesPicturesPrefix = "/down/moregame/";

}  // namespace

CGameServer::CGameServer(CServerLog::Sink logSink) : m_Log(std::move(logSink)) {}

// Stopping here, before the members are destroyed, matters because the front end's callbacks go
// through this object to m_pPipeline.
CGameServer::~CGameServer() { Stop(); }

// Each step leaves its own message in error and ends the start at once. What was built before a
// failure stays in the members, so Stop has to cope with pointers that are still null.
bool CGameServer::Start(const SSettings& settings, std::string& error) {
  if (!m_Config.Load(settings.contentFolder + "/" + CServerConfig::kFileName, error)) return false;
  if (!m_Rules.Load(settings.contentFolder, error)) return false;
  // The folder's lock is taken before the store inside it is opened, so a second server is turned
  // away before it touches the data.
  if (!m_Folder.Open(settings.dataFolder, error)) return false;
  if (!m_Store.Open(m_Folder.Path(), error)) return false;
  // Each handler group is owned by a member and entered in m_Handlers right after it is made.
  // m_ApiBase is still empty here on a first start, since the port it contains is not known before
  // Bind.
  m_pServerHandlers = std::make_unique<CServerHandlers>(m_ApiBase);
  m_pServerHandlers->AddTo(m_Handlers);
  m_pAccountHandlers = std::make_unique<CAccountHandlers>(m_Config.firstUid, m_Clock, m_Limits,
                                                          settings.passwordIterations);
  m_pAccountHandlers->AddTo(m_Handlers);
  for (const CServerConfig::SPartnerSession& session : m_Config.partnerSessions) {
    m_PartnerPlatform.AddSession(session.partnerUid, session.session);
  }
  m_pPartnerHandlers = std::make_unique<CPartnerHandlers>(m_Config.firstUid, m_Clock, m_Limits, m_PartnerPlatform);
  m_pPartnerHandlers->AddTo(m_Handlers);
  m_pProfileHandlers = std::make_unique<CProfileHandlers>();
  m_pProfileHandlers->AddTo(m_Handlers);
  m_pInviteHandlers = std::make_unique<CInviteHandlers>(m_Config.invite, m_Clock);
  m_pInviteHandlers->AddTo(m_Handlers);
  // Start-up: device registration, the update list and its files.
  m_pDeviceHandlers = std::make_unique<CDeviceHandlers>(m_Config, m_ApiBase, m_Clock);
  m_pDeviceHandlers->AddTo(m_Handlers);
  m_pUpdateHandlers = std::make_unique<CUpdateHandlers>(m_Config, m_ApiBase, settings.contentFolder, m_Log);
  m_pUpdateHandlers->AddTo(m_Handlers);
  m_pEntryHandlers = std::make_unique<CEntryHandlers>(m_Config.entry, m_Config.welcomeMails, m_Clock, m_Log);
  m_pEntryHandlers->AddTo(m_Handlers);
  m_pPlayerSaveHandlers = std::make_unique<CPlayerSaveHandlers>(m_Config, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pPlayerSaveHandlers->AddTo(m_Handlers);
  m_pPlayerPurchaseHandlers = std::make_unique<CPlayerPurchaseHandlers>(m_Config, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pPlayerPurchaseHandlers->AddTo(m_Handlers);
  m_pFightHandlers = std::make_unique<CFightHandlers>(m_Config, m_Rules, m_Random, m_RecordClock, m_Clock, m_Log);
  m_pFightHandlers->AddTo(m_Handlers);
  m_pShopHandlers = std::make_unique<CShopHandlers>(m_Config.shop, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pShopHandlers->AddTo(m_Handlers);
  m_pArenaHandlers = std::make_unique<CArenaHandlers>(m_Config, m_Rules, m_Random, m_RecordClock, m_Clock, m_Log);
  m_pArenaHandlers->AddTo(m_Handlers);
  m_pTaskHandlers = std::make_unique<CTaskHandlers>(m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pTaskHandlers->AddTo(m_Handlers);
  m_pMailHandlers = std::make_unique<CMailHandlers>(m_Config, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pMailHandlers->AddTo(m_Handlers);
  m_pRelationHandlers = std::make_unique<CRelationHandlers>(m_Config, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pRelationHandlers->AddTo(m_Handlers);
  m_pCapsuleHandlers = std::make_unique<CCapsuleHandlers>(m_Config.events, m_Rules, m_Random, m_RecordClock, m_Clock, m_Log);
  m_pCapsuleHandlers->AddTo(m_Handlers);
  m_pLuckyHouseHandlers = std::make_unique<CLuckyHouseHandlers>(m_Config.events, m_Rules, m_Random, m_RecordClock, m_Clock, m_Log);
  m_pLuckyHouseHandlers->AddTo(m_Handlers);
  m_pUpgradeHandlers = std::make_unique<CUpgradeHandlers>(m_Config, m_Rules, m_Random, m_Clock, m_RecordClock, m_Log);
  m_pUpgradeHandlers->AddTo(m_Handlers);
  m_pGiftHandlers = std::make_unique<CGiftHandlers>(m_Config.gifts, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pGiftHandlers->AddTo(m_Handlers);
  // The gift handlers join in when a player enters, through two steps hung on the entry handlers,
  // so both objects must exist by now. The lambdas hold this and look m_pGiftHandlers up when they
  // run.
  m_pEntryHandlers->AddEntryStep([this](SRequestContext& r, json_object* record) { m_pGiftHandlers->OnEnter(r, record); });
  m_pEntryHandlers->AddReplyStep([this](CReply& reply, const json_object* record) { m_pGiftHandlers->OnEntryReply(reply, record); });
  m_pOnlineHandlers = std::make_unique<COnlineHandlers>(m_Config.gifts, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pOnlineHandlers->AddTo(m_Handlers);
  m_pChatHandlers = std::make_unique<CChatHandlers>(m_Config.chat, m_Rules, m_RecordClock, m_Clock, m_Log);
  m_pChatHandlers->AddTo(m_Handlers);
  m_pNewsHandlers = std::make_unique<CNewsHandlers>(m_Config);
  m_pNewsHandlers->AddTo(m_Handlers);
  m_pLobbyHandlers = std::make_unique<CLobbyHandlers>(m_Config, m_pRooms, m_Clock);
  m_pLobbyHandlers->AddTo(m_Handlers);
  // The seeds need the open store and the parsed new-player settings, and they are planted before
  // any request is served. A failure ends the start with Plant's message.
  if (!CSeedPlayers(m_Config.seeds, m_Config.entry.newPlayer, m_Log).Plant(m_Store, m_Clock.NowSeconds(), error)) {
    return false;
  }
  m_pPipeline = std::make_unique<CRequestPipeline>(m_Config, m_Handlers, m_Store, m_Log);
  m_pFrontEnd = std::make_unique<CHttpFrontEnd>(
      [this](const SHttpRequest& request) { return m_pPipeline->Handle(request); },
      [this](const std::string& path, int status) { m_pPipeline->LogRefused(path, status); });
  m_pFrontEnd->SetKeepAliveSeconds(settings.keepAliveSeconds);
  // The update handlers serve files as well as paths, and can register them only now that the
  // front end exists.
  m_pUpdateHandlers->ServeFiles(*m_pFrontEnd);
  // A copy for the lambdas below to capture by value: settings belongs to the caller and may be
  // gone when a picture is asked for.
  const std::string pictures = settings.contentFolder;
  m_pFrontEnd->ServeFiles(kLoadingPicturesPrefix, [pictures](const std::string& name) {
    // The name is tested before it becomes part of a path. "loadingshow3.jpg" gives that file
    // directly in the content folder, and a name that fails the test gives an empty string instead
    // of a path.
    return IsNumberedFileName(name, "loadingshow", ".jpg") ? pictures + "/" + name : std::string();
  });
  m_pFrontEnd->ServeFiles(kMoreGamesPicturesPrefix, [pictures](const std::string& name) {
    return IsNumberedFileName(name, "moregame", ".jpg") ? pictures + "/" + name : std::string();
  });
  m_pFrontEnd->ServeFiles(CArenaSettings::kOwnPortraitPrefix, [pictures](const std::string& name) {
    return CArenaSettings::IsOwnPortraitName(name) ? pictures + "/" + name : std::string();
  });
  // The port Bind answers is the one used from here on, in the addresses, in HttpPort and in
  // ReadyLine, because the settings may ask for port 0. A negative answer means failure.
  m_nHttpPort = m_pFrontEnd->Bind(settings.httpPort, error);
  if (m_nHttpPort < 0) return false;
  // Before the first request: the bots' portraits here now have an address.
  m_Config.arena.ResolveOwnPortraits(std::string("http://") + CHttpFrontEnd::kHost + ":" + std::to_string(m_nHttpPort));
  m_ApiBase = std::string("http://") + CHttpFrontEnd::kHost + ":" + std::to_string(m_nHttpPort) + CRequestPipeline::kApiBase;
  if (settings.roomPort >= 0) {
    CRoomServer::SSettings room;
    room.port = settings.roomPort;
    // At least one room is allowed. 64 stays 64, while 0 or -1 becomes 1; cast as it is, -1 would
    // turn into a huge size_t.
    room.maxRooms = static_cast<size_t>(settings.roomMax > 0 ? settings.roomMax : 1);
    room.frameLogBytes = settings.roomFrameLogBytes;
    m_pRoomServer = std::make_unique<CRoomServer>(m_Log);
    if (!m_pRoomServer->Start(room, error)) return false;
    // Published only after the room server has started, so the room list is not pointed at a
    // directory whose server failed to start.
    SetRoomDirectory(&m_pRoomServer->Directory());
  }
  // Last of the steps that can matter to a request: the handlers, the addresses and the room
  // directory are all set by now.
  m_pFrontEnd->Start();
  m_Log.Line("serving on %s:%d, data in %s", CHttpFrontEnd::kHost, m_nHttpPort, m_Folder.Path().c_str());
  return true;
}

// The front end stops first, so that requests end before the rooms they may ask about. Both tests
// are needed because the destructor calls this even when Start failed early or never ran.
void CGameServer::Stop() {
  if (m_pFrontEnd) m_pFrontEnd->Stop();
  if (m_pRoomServer) {
    // Points m_pRooms back to the empty directory before the room server stops. The server object
    // itself is kept, so a pointer from RoomServer() stays valid until this object goes.
    SetRoomDirectory(nullptr);
    m_pRoomServer->Stop();
  }
}

std::string CGameServer::ReadyLine() const {
  // Without a room server the bare word null goes into the JSON, as in
  // {"ready":1,"http_port":8080,"room_port":null}. Before a successful Bind the HTTP port reads
  // -1.
  const std::string room = m_pRoomServer ? std::to_string(m_pRoomServer->Port()) : "null";
  return "{\"ready\":1,\"http_port\":" + std::to_string(m_nHttpPort) + ",\"room_port\":" + room + "}";
}
