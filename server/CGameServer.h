#pragma once
// zorvo-server as one object: the data folder, the store, the settings,
// the handlers and the HTTP front end. Tests run it in-process; the program
// wraps it with its command line and signals.
#include <atomic>
#include <memory>
#include <string>

#include "server/CDataFolder.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/CServerLog.h"
#include "server/handlers/account/CCredentials.h"
#include "server/handlers/CHandlerTable.h"
#include "server/handlers/account/CLoginLimits.h"
#include "server/handlers/account/CPartnerPlatform.h"
#include "server/records/CRecordClock.h"
#include "server/rules/CGameRules.h"
#include "server/rules/CServerRandom.h"
#include "server/room/CEmptyRoomDirectory.h"
#include "server/store/CStore.h"

class CAccountHandlers;
class CArenaHandlers;
class CChatHandlers;
class CNewsHandlers;
class CCapsuleHandlers;
class CLuckyHouseHandlers;
class CDeviceHandlers;
class CUpdateHandlers;
class CEntryHandlers;
class CFightHandlers;
class CGiftHandlers;
class COnlineHandlers;
class CHttpFrontEnd;
class CInviteHandlers;
class CLobbyHandlers;
class CPartnerHandlers;
class CPlayerPurchaseHandlers;
class CPlayerSaveHandlers;
class CProfileHandlers;
class CRequestPipeline;
class CRoomServer;
class CServerHandlers;
class CShopHandlers;
class CTaskHandlers;
class CMailHandlers;
class CRelationHandlers;
class CUpgradeHandlers;

class CGameServer {
 public:
  struct SSettings {
    std::string dataFolder;
    int httpPort = 0;
    // The folder holding "server.json".
    std::string contentFolder;
    int keepAliveSeconds = 5;
    // The room server's port (0: a free one); below 0 none runs.
    int roomPort = -1;
    int roomMax = 64;
    // The room server's frame log for in-process tests (0: none).
    size_t roomFrameLogBytes = 0;
    // Rounds of a new password hash; tests under sanitizers, whose
    // interceptors slow the hash some twenty-fold, take fewer.
    int passwordIterations = CCredentials::kIterations;
  };

  explicit CGameServer(CServerLog::Sink logSink = CServerLog::Sink());
  ~CGameServer();
  CGameServer(const CGameServer&) = delete;
  CGameServer& operator=(const CGameServer&) = delete;

  // Reads the settings, takes the folder, migrates the store, binds the
  // port and serves; false with a message when any step fails.
  bool Start(const SSettings& settings, std::string& error);
  void Stop();

  int HttpPort() const { return m_nHttpPort; }
  // The room server, null when none runs.
  CRoomServer* RoomServer() { return m_pRoomServer.get(); }
  // The line the program prints once it serves.
  std::string ReadyLine() const;
  CServerClock& Clock() { return m_Clock; }
  CStore& Store() { return m_Store; }
  const CServerConfig& Config() const { return m_Config; }
  CRequestPipeline& Pipeline() { return *m_pPipeline; }
  // The stand-in partner platform the partner logins ask.
  CPartnerPlatform& PartnerPlatform() { return m_PartnerPlatform; }
  // The game's tables and formulas the handlers recompute with.
  const CGameRules& Rules() const { return m_Rules; }
  // The draws of every handler; tests fix the seed.
  CServerRandom& Random() { return m_Random; }
  // The rooms the room list shows; null goes back to none. Any time: the
  // directory must outlive the server or be replaced before it goes.
  void SetRoomDirectory(IRoomDirectory* rooms) { m_pRooms.store(rooms != nullptr ? rooms : &m_NoRooms); }

 private:
  CServerLog m_Log;
  CServerClock m_Clock;
  CServerConfig m_Config;
  CRecordClock m_RecordClock{m_Config.entry};
  CGameRules m_Rules;
  CServerRandom m_Random;
  CDataFolder m_Folder;
  CStore m_Store;
  CLoginLimits m_Limits;
  CHandlerTable m_Handlers;
  std::string m_ApiBase;
  std::unique_ptr<CServerHandlers> m_pServerHandlers;
  std::unique_ptr<CAccountHandlers> m_pAccountHandlers;
  std::unique_ptr<CDeviceHandlers> m_pDeviceHandlers;
  std::unique_ptr<CUpdateHandlers> m_pUpdateHandlers;
  std::unique_ptr<CEntryHandlers> m_pEntryHandlers;
  CPartnerPlatform m_PartnerPlatform;
  std::unique_ptr<CPartnerHandlers> m_pPartnerHandlers;
  std::unique_ptr<CProfileHandlers> m_pProfileHandlers;
  std::unique_ptr<CInviteHandlers> m_pInviteHandlers;
  // The "player/" paths.
  std::unique_ptr<CPlayerSaveHandlers> m_pPlayerSaveHandlers;
  std::unique_ptr<CPlayerPurchaseHandlers> m_pPlayerPurchaseHandlers;
  std::unique_ptr<CFightHandlers> m_pFightHandlers;
  std::unique_ptr<CShopHandlers> m_pShopHandlers;
  std::unique_ptr<CArenaHandlers> m_pArenaHandlers;
  std::unique_ptr<CTaskHandlers> m_pTaskHandlers;
  std::unique_ptr<CMailHandlers> m_pMailHandlers;
  std::unique_ptr<CRelationHandlers> m_pRelationHandlers;
  std::unique_ptr<CUpgradeHandlers> m_pUpgradeHandlers;
  // Sign-in, login, online and download gifts; the heart-beat.
  std::unique_ptr<CGiftHandlers> m_pGiftHandlers;
  std::unique_ptr<COnlineHandlers> m_pOnlineHandlers;
  // Chat lines and the news board.
  std::unique_ptr<CChatHandlers> m_pChatHandlers;
  std::unique_ptr<CNewsHandlers> m_pNewsHandlers;
  // Rooms, rankings and the player search.
  CEmptyRoomDirectory m_NoRooms;
  std::atomic<IRoomDirectory*> m_pRooms{&m_NoRooms};
  std::unique_ptr<CRoomServer> m_pRoomServer;
  std::unique_ptr<CLobbyHandlers> m_pLobbyHandlers;
  std::unique_ptr<CCapsuleHandlers> m_pCapsuleHandlers;
  std::unique_ptr<CLuckyHouseHandlers> m_pLuckyHouseHandlers;
  std::unique_ptr<CRequestPipeline> m_pPipeline;
  std::unique_ptr<CHttpFrontEnd> m_pFrontEnd;
  int m_nHttpPort = -1;
};
