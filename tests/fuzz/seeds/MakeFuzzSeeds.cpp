// Writes the seed inputs of every fuzz target, one folder per target, from
// our own tools and the built demo content:
//
//   zorvo_fuzz_seeds OUTPUT_FOLDER CONTENT_FOLDER
//
// Seeds are the files as the parsers meet them: resource files de-scrambled
// where the target hands its input straight to a stream, scrambled files and
// packages for the stream target, everything else as written on disk.
#include <cstdio>
#include <system_error>

#include "tests/fuzz/seeds/SeedGroups.h"
#include "tests/fuzz/seeds/SeedWriting.h"

using namespace fuzz_seeds;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zorvo_fuzz_seeds OUTPUT_FOLDER CONTENT_FOLDER\n");
    return 2;
  }
  g_output = argv[1];
  g_content = argv[2];
  std::error_code ignored;
  fs::remove_all(g_output, ignored);
  CompressedSeeds();
  GameServerRequestSeeds();
  ServerRecordSeeds();
  DamageRecordSeeds();
  EquipInfoSeeds();
  AIScriptCommandSeeds();
  MonsterAndRulesSeeds();
  AIMessageSeeds();
  StrikeMessageSeeds();
  MonsterMessageSeeds();
  PlayerMessageSeeds();
  WorldMessageSeeds();
  DropMessageSeeds();
  HostMessageSeeds();
  ImageSeeds();
  TextureSeeds();
  StreamSeeds();
  BundledResourceSeeds();
  ModelSeeds();
  MapSeeds();
  XmlSeeds();
  ActorSeeds();
  TestConfigSeeds();
  TableSeeds();
  SoundSeeds();
  SaveSeeds();
  KeywordSeeds();
  TextSeeds();
  BMFontSeeds();
  CookedMeshSeeds();
  LevelDesignSeeds();
  HudLayoutSeeds();
  SerializerStringSeeds();
  ProgramBinaryFileSeeds();
  GameHttpReplySeeds();
  UpdatePackageSeeds();
  UpdateListEntrySeeds();
  BootstrapReplySeeds();
  ZoneStoreSeeds();
  LoginReplySeeds();
  RoomListEntrySeeds();
  RoomListReplySeeds();
  FightGiftReplySeeds();
  LuckyHouseReplySeeds();
  CapsuleRepliesSeeds();
  NoticeOnlineSeeds();
  MailRowsSeeds();
  ChatRowsSeeds();
  RankRowsSeeds();
  ServerEnterReplySeeds();
  GiftRecordSeeds();
  RecordRequestSeeds();
  RoomRecordSeeds();
  SessionClientStreamSeeds();
  RoomServerFrameSeeds();
  ProxyServerClientStreamSeeds();
  GameMessageDispatchSeeds();
  RoomMessageSeeds();
  PlayerEnterRecordSeeds();
  NoticeDownloadSeeds();
  NoticeVipSeeds();
  NoticeBoardSeeds();
  NoticeSignSeeds();
  ExchangeLadderSeeds();
  ExchangeCodeSeeds();
  GiftNoticesPopupSeeds();
  GiftNoticesQuestSeeds();
  ExchangePrivilegeSeeds();
  return g_ok ? 0 : 1;
}
