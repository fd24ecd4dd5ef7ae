#pragma once
// The seed writers of the fuzz targets, by what the targets read.
#include <string>

namespace fuzz_seeds {

// FileFormatSeeds.cpp
void CompressedSeeds();
void ProgramBinaryFileSeeds();
void ImageSeeds();
void TextureSeeds();
void StreamSeeds();
void BundledResourceSeeds();
void ModelSeeds();
void MapSeeds();
void XmlSeeds();
void ActorSeeds();
void TestConfigSeeds();
void TableSeeds();
void SoundSeeds();
void SaveSeeds();
void TextSeeds();
void BMFontSeeds();
void KeywordSeeds();
void LevelDesignSeeds();
void CookedMeshSeeds();
void HudLayoutSeeds();

// GameMessageSeeds.cpp
void AIScriptCommandSeeds();
void DamageRecordSeeds();
void MonsterAndRulesSeeds();
void StrikeMessageSeeds();
void AIMessageSeeds();
void MonsterMessageSeeds();
void EquipInfoSeeds();
void DropMessageSeeds();
void HostMessageSeeds();
void WorldMessageSeeds();
void PlayerMessageSeeds();
void GameMessageDispatchSeeds();
void PlayerEnterRecordSeeds();
void RoomMessageSeeds();

// NetReplySeeds.cpp
void SerializerStringSeeds();
void GameHttpReplySeeds();
void BootstrapReplySeeds();
void ZoneStoreSeeds();
void LoginReplySeeds();
void RoomListEntrySeeds();
void RoomListReplySeeds();
void FightGiftReplySeeds();
void LuckyHouseReplySeeds();
void CapsuleRepliesSeeds();
void MailRowsSeeds();
void ChatRowsSeeds();
void RankRowsSeeds();
void UpdatePackageSeeds();
void UpdateListEntrySeeds();
void GameServerRequestSeeds();
void NoticeOnlineSeeds();
void ServerEnterReplySeeds();
void GiftRecordSeeds();
void ServerRecordSeeds();
void RecordRequestSeeds();
void RoomRecordSeeds();
void SessionClientStreamSeeds();
void RoomServerFrameSeeds();
void ProxyServerClientStreamSeeds();
void NoticeDownloadSeeds();

// NetReplySeeds.cpp, the notice tabs' replies ("notice_replies")
void NoticeVipSeeds();
void NoticeBoardSeeds();
void NoticeSignSeeds();

// NetReplySeeds.cpp, the login ladder, the invite code and the gift codes of
// the exchange replies ("exchange_replies")
void ExchangeLadderSeeds();
void ExchangeCodeSeeds();

// NetReplySeeds.cpp, the gift pop-up's server-entry gift lists ("gift_notices")
void GiftNoticesPopupSeeds();
void GiftNoticesQuestSeeds();
// NetReplySeeds.cpp, the privilege offers of the exchange replies ("exchange_replies")
void ExchangePrivilegeSeeds();

}  // namespace fuzz_seeds
