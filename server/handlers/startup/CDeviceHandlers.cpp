/*
 * Registers a device at start-up and tells the client where to go next. The version is compared
 * first, then the device texts are bounded, the device row is written and the zone list is built
 * from the settings. Each zone's address is derived from the API base by ZoneBase.
 */
#include "server/handlers/startup/CDeviceHandlers.h"

#include "net/wire/ApiNames.h"
#include "server/CServerClock.h"
#include "server/CServerConfig.h"
#include "server/handlers/account/CClientVersion.h"
#include "server/handlers/CHandlerTable.h"
#include "server/http/CReply.h"
#include "server/http/CRequestFields.h"
#include "server/http/CRequestPipeline.h"
#include "server/store/CDatabase.h"

namespace Boot = ApiNames::Bootstrap;

void CDeviceHandlers::AddTo(CHandlerTable& table) {
  CHandlerTable::SEntry init;
  // A device registers before any player is known, so this path must be open to requests without
  // an account.
  init.needsAccount = false;
  init.handler = [this](SRequestContext& request) { return Init(request); };
  table.Add(ApiNames::Path::kDeviceInit, init);
}

// Swaps the API suffix for the zone path: a base ending in "/a" gives, for zone 5, the same root
// followed by "/z/5". A base without that suffix is kept whole and the zone path is added to it.
std::string CDeviceHandlers::ZoneBase(const std::string& apiBase, int zoneId) {
  std::string root = apiBase;
  const std::string suffix = CRequestPipeline::kApiBase;
  // The size is compared first because the subtraction is unsigned and would wrap for a base
  // shorter than the suffix.
  if (root.size() >= suffix.size() && root.compare(root.size() - suffix.size(), suffix.size(), suffix) == 0) {
    root.erase(root.size() - suffix.size());
  }
  return root + CRequestPipeline::kZoneBase + std::to_string(zoneId);
}

int CDeviceHandlers::Init(SRequestContext& request) {
  const CServerConfig::SBootstrap& settings = m_Config.bootstrap;
  // Comes before the field checks, so an outdated client learns the download address even if its
  // other fields would be refused.
  if (CClientVersion::IsBelow(request.fields.Text(Boot::kGameVersion), settings.minGameVersion)) {
    request.reply.Set(Boot::kClientDownUrl, settings.clientDownUrl);
    return ApiNames::kCodeRefused2001;
  }
  const std::string& device = request.fields.Text(Boot::kDeviceUniqueId);
  const std::string& plat = request.fields.Text(Boot::kPlat);
  const std::string& channel = request.fields.Text(Boot::kChannelId);
  const std::string& version = request.fields.Text(Boot::kGameVersion);
  if (device.empty() || device.size() > kMaxDeviceId || plat.size() > kMaxDeviceText ||
      channel.size() > kMaxDeviceText || version.size() > kMaxDeviceText) {
    return ApiNames::kCodeInvalidArgument;
  }
  const int64_t now = m_Clock.NowSeconds();
  // One row per device id. A repeat visit overwrites the platform, channel, version and last_seen,
  // but first_seen is absent from the update list and keeps the time of the first visit.
  request.db
      ->Query(
          "INSERT INTO device (device_id, plat, channel_id, game_version, first_seen, last_seen) "
          "VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (device_id) DO UPDATE SET plat = excluded.plat, "
          "channel_id = excluded.channel_id, game_version = excluded.game_version, last_seen = excluded.last_seen")
      .Bind(1, device)
      .Bind(2, plat)
      .Bind(3, channel)
      .Bind(4, version)
      .Bind(5, now)
      .Bind(6, now)
      .Run();

  CWireWriter zones = CWireWriter::Array();
  for (const CServerConfig::SZone& zone : m_Config.zones) {
    CWireWriter entry;
    // The top flag is sent as the text "1" or "0", while status and the new flag go out as
    // numbers.
    entry.SetInt(Boot::kZoneId, zone.id)
        .Set(Boot::kZoneName, zone.name)
        .Set(Boot::kGameServerUrl, ZoneBase(m_ApiBase, zone.id))
        .Set(Boot::kRoomServerUrl, settings.roomServerUrl)
        .Set(Boot::kTop, zone.top ? "1" : "0")
        .SetInt(Boot::kStatus, zone.status)
        .SetInt(Boot::kNew, zone.isNew);
    zones.AppendValue(std::move(entry));
  }
  request.reply.SetValue(Boot::kZoneList, std::move(zones))
      .SetInt(Boot::kInviteCodeOpen, m_Config.invite.open)
      .SetInt(Boot::kInviteCodeUserResId, m_Config.invite.userResId)
      .Set(Boot::kClientDownUrl, settings.clientDownUrl);
  return ApiNames::kCodeOk;
}
