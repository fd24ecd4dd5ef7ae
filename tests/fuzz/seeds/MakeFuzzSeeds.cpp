// Writes the seed inputs of every fuzz target, one folder per target, from
// our own tools and the built demo content:
//
//   zorvo_fuzz_seeds OUTPUT_FOLDER CONTENT_FOLDER
//
// Seeds are the files as the parsers meet them: resource files de-scrambled
// where the target hands its input straight to a stream, scrambled files and
// packages for the stream target, everything else as written on disk.
#include <sndfile.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/damage/SDamagePara.h"
#include "GameSystem/src/system/functions/SSyncAIScriptCmdMsg.h"
#include "GameSystem/src/player/SBattleStatistics.h"
#include "GameSystem/src/player/SPlayerEquipInfo.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/tables/CTableMng.h"
#include "Actor/src/area/CMultiField.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/SActorDropItemInit.h"
#include "Actor/src/world/SBlastPara.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "Actor/src/world/SBombObjInit.h"
#include "Actor/src/world/WorldMessages.h"
#include "ai/manager/AIMessages.h"
#include "ai/monster/MonsterMessages.h"
#include "GameSystem/src/player/IPlayerLifeServices.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "ai/monster/SMonsterInit.h"
#include "ai/rules/CTDMCompetitionRules.h"
#include "tests/support/RoomGoldenFrames.h"
#include "ai/rules/CompetitionMessages.h"
#include "ai/support/CMilitarySupportSystem.h"
#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "net/room/SGameMsgHeader.h"
#include "net/room/records/SPlayerRoomAttrib.h"
#include "net/room/records/SRoomInfo.h"
#include "net/wire/CWireCodec.h"
#include "net/wire/CWireWriter.h"
#include "Actor/src/physics/MemoryOutputStream.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/CFolderSaveHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "VoEngine/src/core/VoHashName.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "platform/CAnalyticsLog.h"
#include "platform/CDeviceIdentity.h"
#include "platform/CGameCenterStore.h"
#include "platform/CImageEncoder.h"
#include "platform/CLocalNotifications.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "tools/lib/CBitmapFontWriter.h"
#include "tools/lib/CBspMapWriter.h"
#include "tools/lib/CHudLayoutWriter.h"
#include "tools/lib/CLevelDesignWriter.h"
#include "tools/lib/CMeshWriter.h"
#include "tools/lib/CPackageWriter.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CSkeletonWriter.h"
#include "tools/lib/CTableWriter.h"
#include "tools/lib/CTextureFileWriter.h"
#include "tests/fuzz/seeds/RecordRequestSamples.h"
#include "tests/fuzz/support/RecordRequestPaths.h"
#include "tests/fuzz/support/RequestReplyNames.h"
#include "tests/fuzz/support/HostMessageFuzz.h"
#include "GameSystem/src/player/remote/messages/SRequireHostVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerBeAimed.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerShowKillSignMsg.h"
#include "GameSystem/src/player/remote/messages/SRequirePlayerVIPInfoMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostAddPlayerAffirmMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostNoUseInteractMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostPlayersTopMsg.h"
#include "GameSystem/src/player/remote/messages/SSyncHostSelectVIPPlayerMsg.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribAckMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribLvlMsg.h"
#include "net/room/gamemessages/SSyncPlayerRoomAttribMsg.h"
#include "net/room/gamemessages/SSyncRoomChangeTeamColorMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelFinishMsg.h"
#include "net/room/gamemessages/SSyncRoomLoadLevelMsg.h"
#include "net/room/gamemessages/SSyncRoomPlayersWithMasterEnterGameMsg.h"
#include "net/room/gamemessages/SSyncRoomSettingMsg.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using tools::CResourceScrambler;
using tools::CTextureFileWriter;

std::string g_output;
std::string g_content;
bool g_ok = true;

void Fail(const std::string& message) {
  std::fprintf(stderr, "zorvo_fuzz_seeds: %s\n", message.c_str());
  g_ok = false;
}

std::string Folder(const std::string& target) {
  const std::string folder = g_output + "/" + target;
  fs::create_directories(folder);
  return folder;
}

void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::string error;
  if (!CResourceScrambler::WriteFile(Folder(target) + "/" + name, bytes.data(), bytes.size(), &error)) Fail(error);
}

void PutText(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, Bytes(text.begin(), text.end()));
}

Bytes Cat(Bytes bytes, const std::string& text) {
  bytes.insert(bytes.end(), text.begin(), text.end());
  return bytes;
}

Bytes ReadPlain(const std::string& path) {
  Bytes bytes;
  std::string error;
  if (!CResourceScrambler::ReadFile(path, &bytes, &error)) Fail(error);
  return bytes;
}

// A built content file with its scrambling undone.
Bytes Content(const std::string& name) {
  Bytes bytes = ReadPlain(g_content + "/" + name);
  CResourceScrambler::Unscramble(bytes);
  return bytes;
}

// The separator of targets that take several parts.
const std::string kPart = "\xFF\xFF\xFF\xFF";

Bytes Pattern(size_t size) {
  Bytes bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
  return bytes;
}

void CompressedSeeds() {
  const std::string text = "compressed seed text, compressed seed text, compressed seed text\n";
  Bytes zlib(compressBound(text.size()));
  uLongf length = zlib.size();
  if (compress2(zlib.data(), &length, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9) != Z_OK) {
    Fail("zlib refused the seed");
  }
  zlib.resize(length);
  Put("compressed", "text.zlib", zlib);

  // ".ccz": "CCZ!", type 0, version 2, reserved, big-endian length, stream.
  Bytes ccz = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
  for (int shift = 24; shift >= 0; shift -= 8) ccz.push_back(static_cast<uint8_t>(text.size() >> shift));
  ccz.insert(ccz.end(), zlib.begin(), zlib.end());
  Put("compressed", "text.ccz", ccz);

  const std::string gzipPath = Folder("compressed") + "/text.gz";
  gzFile gzip = gzopen(gzipPath.c_str(), "wb9");
  if (gzip == nullptr || gzwrite(gzip, text.data(), static_cast<unsigned>(text.size())) <= 0 || gzclose(gzip) != Z_OK) {
    Fail("cannot write " + gzipPath);
  }
}

void ImageSeeds() {
  const std::string folder = Folder("image");
  const Bytes rgba = Pattern(8 * 6 * 4);
  std::string error;
  if (!platform::CImageEncoder::WritePng(folder + "/rgba.png", 8, 6, 4, rgba.data(), &error) ||
      !platform::CImageEncoder::WritePng(folder + "/rgb.png", 8, 6, 3, rgba.data(), &error, true) ||
      !platform::CImageEncoder::WriteJpeg(folder + "/rgb.jpg", 8, 6, rgba.data(), 90, &error)) {
    Fail("image seeds: " + error);
  }
}

void TextureSeeds() {
  CTextureFileWriter writer;
  Bytes file;
  auto put = [&](const std::string& target, const std::string& name, bool made) {
    if (!made) Fail(name + ": " + writer.GetError());
    Put(target, name, file);
  };
  put("engine_texture", "rgb.bmp", writer.MakeBitmap(4, 4, 24, 1, Pattern(4 * 4 * 3), &file));
  put("engine_texture", "mipmapped.bmp",
      writer.MakeBitmap(4, 4, 32, 3, Pattern(CTextureFileWriter::RawChainSize(4, 4, 32, 3)), &file));
  put("engine_texture", "dxt1.dds",
      writer.MakeDDS(8, 8, "DXT1", 4, false, CTextureFileWriter::SolidS3TCChain("DXT1", 8, 8, 4, 1, 0xF800), &file));
  put("engine_texture", "dxt5-cube.dds",
      writer.MakeDDS(4, 4, "DXT5", 1, true, CTextureFileWriter::SolidS3TCChain("DXT5", 4, 4, 1, 6, 0x07E0), &file));
  put("engine_texture", "rgba.pvr",
      writer.MakePVR(4, 4, 0x12, 32, 2, false, 0xFF000000u, Pattern(CTextureFileWriter::RawChainSize(4, 4, 32, 3)),
                     &file));
  put("engine_texture", "pvrtc4.pvr", writer.MakePVR(8, 8, 25, 4, 0, false, 0, Pattern(32), &file));
  put("engine_texture", "etc1.pvr", writer.MakePVR(4, 4, 54, 4, 0, false, 0, Pattern(8), &file));
  Put("engine_texture", "demo-light.bmp", Content("demo_light.bmp"));

  // The 2D framework reads the same legacy PVR container.
  put("texture_pvr", "rgba8888.pvr",
      writer.MakePVR(4, 4, 0x12, 32, 2, false, 0xFF000000u, Pattern(CTextureFileWriter::RawChainSize(4, 4, 32, 3)),
                     &file));
  put("texture_pvr", "rgb565.pvr", writer.MakePVR(4, 2, 0x13, 16, 0, false, 0, Pattern(4 * 2 * 2), &file));
  put("texture_pvr", "a8.pvr", writer.MakePVR(2, 2, 0x1B, 8, 1, false, 0xFF, Pattern(5), &file));
}

void StreamSeeds() {
  const std::string folder = Folder("stream");
  std::string error;
  const std::string text = "a resource file, scrambled as the engine stores it";
  if (!CResourceScrambler::WriteScrambledFile(folder + "/file.scrambled", text.data(), text.size(), &error)) {
    Fail(error);
  }
  for (bool stored : {false, true}) {
    tools::CPackageWriter package;
    package.SetStored(stored);
    const Bytes mesh = Content("crate.mesh");
    if (!package.Open(folder + (stored ? "/stored.zip" : "/deflated.zip")) ||
        !package.AddData("Data/Config/Game.xml", text.data(), text.size()) ||
        !package.AddData("crate.mesh", mesh.data(), mesh.size()) || !package.Close()) {
      Fail("package seed: " + package.GetError());
    }
  }
}

// The packed archive of the first start: pictures and data in folders, a
// "version", one base name twice, names that try to leave, kinds not copied.
void BundledResourceSeeds() {
  const std::string folder = Folder("bundled_resources");
  const std::string text = "a data file";
  const Bytes picture = Content("GameUI_bg_logo.png");
  for (bool stored : {false, true}) {
    tools::CPackageWriter package;
    package.SetStored(stored);
    package.SetScrambled(false);
    const bool made = package.Open(folder + (stored ? "/stored.bar" : "/deflated.bar")) &&
                      package.AddData("GameUI_res/sub/Button.PNG", picture.data(), picture.size()) &&
                      package.AddData("Media/Level.txt", text.data(), text.size()) &&
                      package.AddData("a/b/version", "1 471", 5) && package.AddData("one/Dup.xml", "1", 1) &&
                      package.AddData("two/Dup.xml", "2", 1) && package.AddData("../escape.png", "x", 1) &&
                      package.AddData("/abs/evil.cfg", "x", 1) && package.AddData("win\\back.jpg", "x", 1) &&
                      package.AddData("crate.mesh", "mesh", 4) && package.AddData("empty.actor", "", 0) &&
                      package.Close();
    if (!made) Fail("bundled resources seed: " + package.GetError());
  }
}

void ModelSeeds() {
  Put("mesh", "crate.mesh", Content("crate.mesh"));

  tools::CSkeletonWriter skeleton;
  tools::CSkeletonWriter::SBone root;
  root.restPoseA = root.restPoseB = tools::CSkeletonWriter::Translation(0, 0, 0);
  tools::CSkeletonWriter::SBone child = root;
  child.parent = 0;
  child.restPoseA = child.restPoseB = tools::CSkeletonWriter::Translation(0, 1, 0);
  skeleton.AddBone(root);
  skeleton.AddBone(child);
  tools::CSkeletonWriter::SAnimation wave;
  wave.name = "wave";
  wave.key = Engine::HashName("wave");
  wave.length = 1.0f;
  wave.keyTimes = {0.0f, 1.0f};
  wave.keyFrames = {root.restPoseA, child.restPoseA, root.restPoseA, tools::CSkeletonWriter::Translation(1, 1, 0)};
  skeleton.AddAnimation(wave);
  Bytes bytes;
  if (!skeleton.GetBytes(&bytes)) Fail("skeleton seed: " + skeleton.GetError());
  Put("skeleton", "arm.skeleton", bytes);

  // A skinned triangle over that skeleton.
  tools::CMeshWriter mesh;
  tools::CMeshWriter::SSubMesh part = tools::CMeshWriter::MakeSubMesh("skin");
  part.material = Engine::HashName("crate.material");
  part.vertices.resize(3);
  part.vertices[1].position[0] = 1.0f;
  part.vertices[2].position[1] = 1.0f;
  part.indices = {0, 1, 2};
  part.skinWeights = {{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, {{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}};
  part.extra = {1, 2, 3, 4};
  const float minimum[3] = {0, 0, 0}, maximum[3] = {1, 1, 0};
  mesh.SetBounds(minimum, maximum);
  mesh.AddSubMesh(part);
  mesh.SetSkeleton(Engine::HashName("arm.skeleton"));
  if (!mesh.GetBytes(&bytes)) Fail("mesh seed: " + mesh.GetError());
  Put("mesh", "skinned.mesh", bytes);
}

void MapSeeds() {
  const Bytes demo = Content("demo.bmap3d");
  Put("bsp_map", "demo.bmap3d", demo);
  Put("bsp_scene", "demo.bmap3d", demo);

  // One leaf with a surface, a geometry, a volume, an entity and a light.
  using tools::CBspMapWriter;
  CBspMapWriter::SMap map;
  const float minimum[3] = {-4, -1, -4}, maximum[3] = {4, 4, 4};
  CBspMapWriter::SSurface floor;
  floor.material = Engine::HashName("floor.material");
  floor.vertices.resize(3);
  floor.vertices[1].m_Position[0] = 4;
  floor.vertices[2].m_Position[2] = 4;
  floor.indices = {0, 1, 2};
  CBspMapWriter::SNode leaf = CBspMapWriter::MakeLeaf(minimum, maximum);
  leaf.leaf = 1;
  leaf.hasSurfaces = 1;
  leaf.surfaces = {floor};
  map.nodes = {leaf};
  CBspMapWriter::SGroup group;
  group.key = Engine::HashName("door");
  group.surfaces = {floor};
  map.geometries = {group};
  group.key = Engine::HashName("zone");
  map.volumes = {group};
  CBspMapWriter::SEntity crate;
  crate.key = Engine::HashName("crate");
  crate.mesh = Engine::HashName("crate.mesh");
  crate.renderSubMesh = crate.collisionSubMesh = Engine::HashName("box");
  map.entities = {crate};
  CBspMapWriter::SLight light;
  light.key = Engine::HashName("lamp");
  map.lights = {light};
  map.pvs.bits = CBspMapWriter::MakePvs(1, [](int, int) { return true; });
  map.lightmap = Engine::HashName("demo_light.bmp");
  CBspMapWriter writer;
  Bytes bytes;
  if (!writer.GetBytes(map, &bytes)) Fail("map seed failed");
  Put("bsp_map", "room.bmap3d", bytes);
  Put("bsp_scene", "room.bmap3d", bytes);
}

void XmlSeeds() {
  const std::pair<const char*, const char*> files[] = {
      {"game_config", "Game.xml"},
      {"formula_config", "Formula.xml"},
      {"render_flow", "RenderFlow.xml"},
      {"material", "crate.material"},
      {"material", "floor.material"},
      {"shader", "crate_vs.shader"},
      {"shader", "crate_fs.shader"},
      {"shader", "floor_vs.shader"},
      {"shader", "floor_fs.shader"},
      {"effect", "demo.effect"},
      {"font", "demo_font.font"},
      {"sprite", "demo_sprite.bsprite"},
      {"device_settings", "DeviceSetting.xml"},
      {"device_settings", "UIParamsCfg.xml"},
      {"version_file", "version"},
  };
  for (const auto& file : files) Put(file.first, file.second, Content(file.second));
}

// The actor tests' own files: every section, mixed-case names, a malformed one.
void ActorSeeds() {
  for (const auto& entry : std::filesystem::directory_iterator(ZORVO_ACTOR_FIXTURES)) {
    Put("actor", entry.path().filename().string(), ReadPlain(entry.path().string()));
  }
}

// "System.cfg": every section, the proxy keys among them.
void TestConfigSeeds() {
  PutText("test_config", "System.cfg",
          "<System><test><n_GameMode value=\"202\" /><b_PlayerGod value=\"1\" /><n_LevelID value=\"7\" /></test>"
          "<TestServer><sz_ProxyServer_IP value=\"127.0.0.1\" /><n_ProxyServer_Port value=\"8080\" /></TestServer>"
          "</System>\n");
}

void TableSeeds() {
  const char* const dataTables[] = {"Bullet.txt",       "Drop.txt",        "DummyData.txt", "GunData.txt",
                                    "GunModify.txt",    "GunParts.txt",    "Icon.txt",      "Item.txt",
                                    "LevelTable.txt",   "Merchandise.txt", "Monsters.txt",  "RankExp.txt",
                                    "Outpost_Waves.txt"};
  for (const char* name : dataTables) Put("data_tables", name, Content(name));
  for (const char* name : {"Item.txt", "RankExp.txt", "KeyWord.txt"}) Put("table", name, Content(name));
  for (const char* name : {"en_US_String.txt", "zh_TW_String.txt", "ja_JP_Label.txt", "en_US_Http.txt"}) {
    Put("language", name, Content(name));
  }

  // Quoted cells, CR LF row ends and text that is not Latin.
  tools::CTableWriter writer;
  writer.SetCrLf(true);
  if (!writer.AddRow({"id", "name", "note"}) || !writer.AddRow({"1", "\"quoted\ttab\"", "x\"\"y"}) ||
      !writer.AddRow({"2", "\xE4\xBD\xA0\xE5\xA5\xBD", "-3.5e2"})) {
    Fail("table seed: " + writer.GetError());
  }
  Put("table", "quoted.txt", writer.GetBytes());

  // Larger than one part of a file read (64 KiB), with quoted cells across
  // the part boundaries.
  tools::CTableWriter large;
  for (int row = 0; row < 2000 && g_ok; ++row) {
    if (!large.AddRow({std::to_string(row), "\"cell\tof " + std::to_string(row) + "\"", "\xE4\xBD\xA0" + std::to_string(row * 7)})) {
      Fail("large table seed: " + large.GetError());
    }
  }
  Put("table", "large.txt", large.GetBytes());

  // The word filter: its table, then the player's text and the label.
  Put("word_filter", "keywords", Cat(Content("KeyWord.txt"), kPart + "what an aimbot, AIMBOT" + kPart + "***"));
}

void SoundSeeds() {
  const std::string folder = Folder("sound");
  struct SFormat {
    const char* name;
    int format;
    int channels;
  } formats[] = {{"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
                 {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2},
                 {"mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1}};
  for (const SFormat& format : formats) {
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = format.channels;
    info.format = format.format;
    const std::string path = folder + "/" + format.name;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
      Fail(std::string("cannot write ") + format.name + ": " + sf_strerror(nullptr));
      continue;
    }
    std::vector<short> samples(200 * format.channels);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>((i % 40) * 800 - 16000);
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
  }
}

// Files the platform services write, made by running them in a scratch folder.
// The game's four save files as the game writes them, each after the byte
// that picks its type in the target.
void GameSaveSeeds(const std::string& folder) {
  fs::create_directories(folder);
  CFolderSaveHost host(folder + "/");
  SGameOption option;
  CSaveFileSystem saves(&host, &option);
  saves.SetAccountUserId(4294967301LL);
  saves.SetUIPosition("MoveStick", 120, 80, 0);
  saves.SetUIPosition("FireButton", 840, 90, 1);
  saves.AddPassedLevel(1001);
  saves.AddPassedLevel(1002);
  for (int type = 1; type <= 4; ++type) {
    if (saves.Save(type) != 1) Fail("game save seed " + std::to_string(type));
    Bytes seed{static_cast<uint8_t>(type - 1)};
    const Bytes file = ReadPlain(host.GetSavePath() + std::string(saves.GetFileName(type)));
    seed.insert(seed.end(), file.begin(), file.end());
    Put("game_saves", "type" + std::to_string(type) + ".bin", seed);
  }
}

void SaveSeeds() {
  const std::string scratch = g_output + "/.scratch";
  fs::remove_all(scratch);
  fs::create_directories(scratch);

  platform::CGameCenterStore store(scratch + "/scores");
  store.AuthenticateLocalPlayer();
  std::string error;
  if (!store.ReportScore("board.main", 1200, &error) || !store.ReportScore("board.fuzz", -5, &error) ||
      !store.ReportAchievement("achievement.first kill", 50.0, &error)) {
    Fail("score store seed: " + error);
  }
  Put("score_store", "scores.txt", ReadPlain(scratch + "/scores/scores.txt"));
  Put("score_store", "achievements.txt", ReadPlain(scratch + "/scores/achievements.txt"));

  platform::CAnalyticsLog log(scratch + "/analytics.log");
  log.Write("first", "start", nullptr);
  log.Write("second", "level\tend", platform::CAnalyticsLog::JsonObject("level", "3").c_str());
  Put("analytics_log", "analytics.log", ReadPlain(scratch + "/analytics.log"));

  platform::CLocalNotifications notifications(scratch + "/services");
  notifications.SetBadgeNumber(2);
  notifications.Schedule(1700000000, "come back\nsoon");
  Put("save_files", "notifications.txt", ReadPlain(scratch + "/services/notifications.txt"));
  platform::CDeviceIdentity(scratch + "/services").Get("device_id");
  Put("save_files", "device_id", ReadPlain(scratch + "/services/device_id"));

  // The settings file as the store writes it.
  cocos2d::CCFileUtils::setSaveFolder((scratch + "/save").c_str());
  cocos2d::CCUserDefault* defaults = cocos2d::CCUserDefault::sharedUserDefault();
  defaults->setStringForKey("user_name", "seed & <name>");
  defaults->setIntegerForKey("ResVersion", 3);
  defaults->setStringForKey("zone_list", "3,5,\xE4\xBD\xA0");
  cocos2d::CCUserDefault::purgeSharedUserDefault();
  Put("user_default", "UserDefault.xml", ReadPlain(scratch + "/save/UserDefault.xml"));

  GameSaveSeeds(scratch + "/game");
  fs::remove_all(scratch);
}

void TextSeeds() {
  PutText("text", "chat", "Nice shot!\nGG \xE4\xBD\xA0\xE5\xA5\xBD  wrapped words go on and on");
  PutText("text", "broken-utf8", "cut \xE4\xBD and overlong \xC0\xAF and \xF4\x90\x80\x80 end");
}

// Bitmap-font descriptions from zorvo_font's library, each followed by a
// label text and an options byte (wrapping width, break mode, alignment).
void BMFontSeeds() {
  using tools::CBitmapFontWriter;
  CBitmapFontWriter::SDescription font;
  font.size = 16;
  font.lineHeight = 18;
  font.base = 14;
  font.scaleW = font.scaleH = 64;
  font.page = "page.png";
  font.chars.push_back({' ', 0, 0, 0, 0, 0, 14, 5});
  for (uint32_t c = 'A'; c <= 'H'; ++c) {
    font.chars.push_back({c, static_cast<int>(c - 'A') * 8, 0, 7, 12, 1, 2, 8});
  }
  font.chars.push_back({0xE9, 0, 16, 7, 14, 0, 0, 8});
  font.kernings.push_back({'A', 'B', -1});
  const std::string label = kPart + "ABC DEF\nGH \xC3\xA9" "A" + kPart;
  CBitmapFontWriter::SWriteOptions plain;
  PutText("bm_font", "wrapped.fnt", CBitmapFontWriter::Describe(font, plain) + label + "\x05");
  CBitmapFontWriter::SWriteOptions crlf;
  crlf.crlf = true;
  PutText("bm_font", "crlf-right.fnt", CBitmapFontWriter::Describe(font, crlf) + label + "\x85");
  CBitmapFontWriter::SWriteOptions missing;
  missing.omitKeys = {"char.x", "padding"};
  PutText("bm_font", "missing-keys.fnt", CBitmapFontWriter::Describe(font, missing) + label + "\x03");
  CBitmapFontWriter::SDescription twice = font;
  twice.chars.push_back({'A', 40, 40, 20, 20, -3, -3, 30});
  PutText("bm_font", "duplicate.fnt", CBitmapFontWriter::Describe(twice, plain) + label + "\x43");
  CBitmapFontWriter::SDescription outside = font;
  outside.page = "../page.png";
  PutText("bm_font", "page-outside.fnt", CBitmapFontWriter::Describe(outside, plain) + label + "\x02");
  Put("bm_font", "demo-title.fnt", ReadPlain(g_content + "/demo_title.fnt"));
}

void KeywordSeeds() {
  PutText("keywords", "pass",
          "Shininess" + kPart + "32.5" + kPart + "Ambient" + kPart + "0.2 0.2 0.2 1" + kPart + "ShadeMode" + kPart +
              "GL_FLAT" + kPart + "ShaderVertex" + kPart + "crate_vs.shader" + kPart +
              "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
}

class CQuietErrors : public physx::PxErrorCallback {
 public:
  void reportError(physx::PxErrorCode::Enum, const char* message, const char*, int) override { Fail(message); }
};

// Level designs by our writer: the built demo level, a design of every
// record kind and control op, and each malformed form.
void LevelDesignSeeds() {
  using tools::CLevelDesignWriter;
  Put("level_design", "demo.level", Content("demo.level"));
  for (const char* level : {"demo.level", "depot.level", "preview.level"}) Put("level_waypoints", level, Content(level));

  CLevelDesignWriter all;
  CLevelDesignWriter::SWaypoint waypoint;
  waypoint.id = 3;
  waypoint.args = {CLevelDesignWriter::Int(4), CLevelDesignWriter::Float(0.5f), CLevelDesignWriter::String("spawn"),
                   CLevelDesignWriter::Valueless(7)};
  waypoint.links = {3, 9};
  all.AddWaypoint(waypoint);
  CLevelDesignWriter::STrigger trigger;
  trigger.id = 1;
  trigger.script = 2;
  trigger.condition = 3;
  trigger.halfExtent[0] = trigger.halfExtent[1] = trigger.halfExtent[2] = 5.0f;
  trigger.flags = 0x07FF;
  all.AddTrigger(trigger);
  CLevelDesignWriter::CScriptBuilder main(1);
  main.Blank().If(3).Action(20101, {CLevelDesignWriter::Int(1), CLevelDesignWriter::Int(1)});
  main.Else();
  main.Action(20203, {CLevelDesignWriter::Int(3), CLevelDesignWriter::Float(1.0f), CLevelDesignWriter::Float(2.0f),
                      CLevelDesignWriter::Float(3.0f)});
  main.End();
  main.Call(2).Return(1);
  all.AddScript(main);
  all.AddScript(CLevelDesignWriter::CScriptBuilder(2).Action(20051, {CLevelDesignWriter::Int(1)}));
  all.AddScript(CLevelDesignWriter::CScriptBuilder(3).Action(20100, {CLevelDesignWriter::Int(1)}));
  Put("level_design", "all.level", all.Write());
  Put("level_design", "empty.level", CLevelDesignWriter().Write());
  for (int how = 0; how < CLevelDesignWriter::kMalformationCount; ++how) {
    Put("level_design", std::string(CLevelDesignWriter::MalformationName(how)) + ".level",
        CLevelDesignWriter::WriteMalformed(static_cast<CLevelDesignWriter::EMalformation>(how)));
  }
}

void CookedMeshSeeds() {
  physx::PxDefaultAllocator allocator;
  CQuietErrors errors;
  physx::PxFoundation* foundation = physx::PxCreateFoundation(physx::PX_PHYSICS_VERSION, allocator, errors);
  physx::PxCooking* cooking = foundation ? physx::PxCreateCooking(physx::PX_PHYSICS_VERSION, *foundation,
                                                                  physx::PxCookingParams(physx::PxTolerancesScale()))
                                         : nullptr;
  const float points[] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1};
  const uint32_t triangles[] = {0, 1, 2, 1, 3, 2};
  physx::PxTriangleMeshDesc desc;
  desc.points = {4, sizeof(float) * 3, points};
  desc.triangles = {2, sizeof(uint32_t) * 3, triangles};
  PxToolkit::MemoryOutputStream out;
  if (cooking == nullptr || !cooking->cookTriangleMesh(desc, out)) {
    Fail("cooking the seed mesh failed");
  } else {
    Put("cooked_mesh", "square.cooked", Bytes(out.getData(), out.getData() + out.getSize()));
  }
  if (cooking) cooking->release();
  if (foundation) foundation->release();
}

// The bodies of messages 201 and 505 as our serializer writes them: a fresh
// record, one with the extra fields, one for a monster.
void AIScriptCommandSeeds() {
  SSyncAIScriptCmdMsg message;
  message.m_nTarget = 0x3000012;
  message.m_nCommand = 7;
  Put("ai_script_command", "no_arguments.502", WriteAIScriptCmdBody(message));
  message.m_byCount = 4;
  const int32_t tags[4] = {SSyncAIScriptCmdMsg::kTagRaw, SSyncAIScriptCmdMsg::kTagInteger,
                           SSyncAIScriptCmdMsg::kTagByte, 3};
  for (int i = 0; i < 4; ++i) message.m_anTags[i] = tags[i];
  message.m_auRaw[0] = 0xDEADBEEFu;
  message.m_anIntegers[1] = -2;
  message.m_abyBytes[2] = 200;
  Put("ai_script_command", "four_arguments.502", WriteAIScriptCmdBody(message));
}

void DamageRecordSeeds() {
  Put("damage_record", "fresh.201", WriteDamageRequestBody(SDamagePara(), nullptr));
  SDamagePara hit;
  hit.m_fDamage = 42.5f;
  hit.m_dwFlags = SDamagePara::kFlagExtraFields | SDamagePara::kFlagBlast;
  hit.m_nHitPart = SDamagePara::kHitHead;
  hit.m_AttackerCRID = hit.m_OwnerCRID = 0x3020001;
  hit.m_nWeaponID = 10220;
  hit.m_nExtraID = 7;
  hit.m_bPierceArmor = 1;
  hit.m_vHitPos[1] = 96.0f;
  Put("damage_record", "extra.201", WriteDamageRequestBody(hit, nullptr));
  const int32_t monster = 0x3000004;
  hit.m_dwFlags = SDamagePara::kFlagNoReaction;
  Put("damage_record", "monster.505", WriteDamageRequestBody(hit, &monster));
}

// A monster's init record, and the rules' five host broadcasts (a first
// byte picks the message) in the middle of a match.
void MonsterAndRulesSeeds() {
  SMonsterInit init;
  init.m_nMonsterId = 1051;
  init.m_nSubLevel = 2;
  init.SetAIOwner(3);
  init.m_vStartPoint[1] = 64.0f;
  init.m_fYaw = 1.5f;
  Put("monster_init", "walker.501", WriteMonsterInit(init));
  CTDMCompetitionRules rules;
  rules.SetState(kCompetitionPlaying, true);
  rules.SetRoundCounter(2);
  rules.SetRedScore(4);
  rules.SetRoundTime(33.5f);
  rules.SetDMScores({{5, 3}, {9, 255}});
  const uint16_t ids[] = {kMsgHostTDMRules, kMsgHostRoundResult, kMsgHostRoundPassTime, kMsgHostDMRules,
                          kMsgHostTKRules};
  for (uint8_t pick = 0; pick < 5; ++pick) {
    Bytes body = WriteHostRulesBody(ids[pick], rules);
    body.insert(body.begin(), pick);
    Put("host_rules", std::to_string(ids[pick]) + ".msg", body);
    // The same broadcasts to the rules of several modes (a mode byte, then
    // the message's place in the target's list).
    for (uint8_t mode : {0, 2, 7, 9, 12}) {
      Bytes moded = WriteHostRulesBody(ids[pick], rules);
      moded.insert(moded.begin(), {mode, pick});
      Put("rules_modes", std::to_string(mode) + "_" + std::to_string(ids[pick]) + ".msg", moded);
    }
  }
}

// The strike notices and marks as the strike owner's device sends them (a
// first byte picks the message).
void StrikeMessageSeeds() {
  Bytes notice = WriteStrikeNoticeBody(0x1000001, 2, Engine::HashName("p_f18_pass.ogg"));
  notice.insert(notice.begin(), 0);
  Put("strike_message", "notice.msg", notice);
  const float point[3] = {120.0f, 8.0f, -64.0f};
  Bytes mark = WriteStrikeMarkBody(23, point);
  mark.insert(mark.begin(), 1);
  Put("strike_message", "mark.msg", mark);
}

// The AI manager's messages to a monster's mirrors, as its owner sends them
// (a first byte picks the message).
void AIMessageSeeds() {
  auto put = [](uint8_t pick, const char* name, Bytes body) {
    body.insert(body.begin(), pick);
    Put("ai_messages", name, body);
  };
  SAICreateMonster create;
  create.m_Init.m_nMonsterId = 105;
  create.m_Init.m_nSubLevel = 1;
  create.m_Init.SetAIOwner(3);
  create.m_uRuntimeId = 0x3010002;
  create.m_byTeam = 2;
  put(0, "create.501", WriteAICreateMonsterBody(create));
  SAIActionEvent attack;
  attack.m_nRuntimeId = 0x3010002;
  attack.m_byEvent = SAIActionEvent::kStart;
  attack.m_byMelee = 1;
  attack.m_nTarget = 0x3000001;
  put(1, "start.504", WriteAIActionEventBody(attack));
  attack.m_byEvent = SAIActionEvent::kStop;
  put(1, "stop.504", WriteAIActionEventBody(attack));
  SAISuicide suicide;
  suicide.m_nRuntimeId = 0x3010002;
  suicide.m_byInstant = 1;
  put(2, "suicide.508", WriteAISuicideBody(suicide));
}

// A monster's move states (full and delta), a damage affirmation and a
// head-shot kill, each behind the byte that picks it.
void MonsterMessageSeeds() {
  auto put = [](uint8_t pick, const std::string& name, Bytes body) {
    body.insert(body.begin(), pick);
    Put("monster_messages", name, body);
  };
  SSyncAIMonsterMoveStateMsg state;
  state.m_nSender = 0x3000004;
  state.m_nTime = 250;
  state.m_vPosition[0] = 320.0f;
  state.m_vPosition[1] = 0.64f;
  state.m_fYaw = 1.5f;
  Bytes states = WriteMonsterMoveStateBody(state);
  put(0, "full.503", states);
  state.m_bDelta = 1;
  state.m_vPosition[0] = 4.0f;
  const Bytes delta = WriteMonsterMoveStateBody(state);
  put(0, "delta.503", delta);
  for (int i = 0; i < 30; ++i) states.insert(states.end(), delta.begin(), delta.end());
  put(0, "many.503", states);
  SSyncAIDamageAffirmMsg affirm;
  affirm.m_nId = 0x3000004;
  affirm.m_fHP = 25.0f;
  put(1, "affirm.506", WriteMonsterDamageAffirmBody(affirm));
  SDamagePara hit;
  hit.m_fDamage = 120.0f;
  hit.m_dwFlags = 0;
  hit.m_nHitPart = SDamagePara::kHitHead;
  hit.m_AttackerCRID = 0x1000001;
  put(2, "head.507", WriteMonsterKilledBody(hit, 0x3000004));
}

// A record as our serializer writes it.
template <class TRecord>
Bytes Serialized(TRecord& record) {
  Bytes storage(1 << 16);
  CCacheBuffer ring(uint32_t(storage.size()), storage.data());
  CSerializer out;
  out.BeginWrite(&ring, false);
  record.Serialize(out);
  out.EndWrite(false);
  storage.resize(ring.GetCount());
  return storage;
}

// A loadout of two bags, three guns with parts from the demo tables and two
// carried items; battle statistics with a long combo.
void EquipInfoSeeds() {
  CTableMng tables;
  if (tables.LoadAll((g_content + "/").c_str()) != 1) Fail("the demo tables do not load");
  SetRecordTables(&tables);
  SPlayerEquipInfo empty;
  Put("equip_info", "empty", Serialized(empty));
  SPlayerEquipInfo equip;
  SPlayerBag* bag = equip.GetOrCreateBag(0);
  SPlayerEquipInfo::SetBagWeaponIndex(bag, 0, 0);
  SPlayerEquipInfo::SetBagWeaponIndex(bag, 1, 1);
  bag->m_anArmorIds[0] = 20001;
  SPlayerEquipInfo::SetBagWeaponIndex(equip.GetOrCreateBag(3), 0, 2);
  const uint32_t ids[3] = {10002, 10005, 35001};
  const int32_t magazines[3] = {60011, 60011, -1};
  for (int i = 0; i < 3; ++i) {
    SGunInit gun;
    gun.m_dwEquipID = ids[i];
    gun.m_nClipAmmo = 30;
    gun.m_nReserveAmmo = 90;
    gun.m_nBulletId = 1;
    gun.m_Parts.SetPartById(0, i == 0 ? 60001 : -1);
    gun.m_Parts.SetPartById(1, magazines[i]);
    equip.m_Guns.push_back(gun);
  }
  equip.m_Items.push_back({20001, 1, 100, 10, 5, 5});
  equip.m_Items.push_back({20003, 2, 50, 0, 100, 100});
  equip.m_aSkills[1].Init(1, 25, 10, 2);
  Put("equip_info", "loadout", Serialized(equip));
  // The same records for the target that reads them against these tables.
  Put("player_records", "empty", Serialized(empty));
  Put("player_records", "loadout", Serialized(equip));
  SetRecordTables(nullptr);
  SBattleStatistics stats;
  stats.m_nKills = 12;
  stats.RaiseBestCombo(300);
  Put("equip_info", "statistics", Serialized(stats));
}

// Dropped items' messages: a plain and a respawning pick-up, a dropped gun,
// a state and an id.
void DropMessageSeeds() {
  SActorDropItemInit coins;
  coins.m_nDropID = 1;
  coins.m_vPos[0] = 120.0f;
  coins.SetVanishTime(1, 30.0f);
  Put("drop_message", "coins", WriteDropItemInitBody(0x1000064, coins));
  SActorDropItemInit rifle;
  rifle.m_nDropID = 30;
  rifle.m_nWave = 2;
  rifle.m_bWaveBound = 1;
  rifle.m_fAppearDelay = 3.0f;
  rifle.m_GunInit.m_nGunId = 10002;
  rifle.m_GunInit.m_nGunType = 2;
  Put("drop_message", "rifle", WriteDropItemInitBody(0x1000065, rifle));
  Put("drop_message", "rifle_request", WriteDropItemRecordBody(rifle));
  Put("drop_message", "state", WriteDropItemStateBody(0x1000064, 3, 0.0f, 1.5f));
  Put("drop_message", "id", WriteDropItemIdBody(0x1000064));
}

// One seed per id of the host broadcast and host request targets: the id's
// place in the target's list, then the body as the game writes it.
void PutHostMessage(const std::string& target, const uint16_t* ids, size_t count, uint16_t id, Bytes body) {
  const size_t pick = static_cast<size_t>(std::find(ids, ids + count, id) - ids);
  body.insert(body.begin(), static_cast<uint8_t>(pick));
  Put(target, std::to_string(id) + ".msg", body);
}

void HostMessageSeeds() {
  const auto sync = [](uint16_t id, const Bytes& body) {
    PutHostMessage("host_sync", fuzz::kHostSyncIds, std::size(fuzz::kHostSyncIds), id, body);
  };
  const auto request = [](uint16_t id, const Bytes& body) {
    PutHostMessage("host_request", fuzz::kHostRequestIds, std::size(fuzz::kHostRequestIds), id, body);
  };
  SSyncHostAddPlayerAffirmMsg affirm;
  sync(101, WriteSyncMsgBody(affirm));
  CTDMCompetitionRules rules;
  rules.SetState(kCompetitionPlaying, true);
  rules.SetRedScore(4);
  rules.SetRoundTime(20.0f);
  rules.SetDMScores({{5, 3}, {9, 1}});
  for (uint16_t id : {kMsgHostTDMRules, kMsgHostRoundResult, kMsgHostRoundPassTime, kMsgHostDMRules,
                      kMsgHostTKRules}) {
    sync(id, WriteHostRulesBody(id, rules));
  }
  SSyncHostSelectVIPPlayerMsg vip;
  vip.m_nVIPId = 5;
  sync(112, WriteSyncMsgBody(vip));
  sync(114, WriteInteractBody(2, 5));
  SSyncHostNoUseInteractMsg release;
  release.m_nPointId = 2;
  release.m_nUserId = 5;
  sync(115, WriteSyncMsgBody(release));
  SSyncHostPlayersTopMsg top;
  top.m_Places = {{5, 2}, {9, 1}, {12, 3}};
  sync(117, WriteSyncMsgBody(top));

  SDamagePara hit;
  hit.m_fDamage = 30.0f;
  request(201, WriteDamageRequestBody(hit, nullptr));
  request(203, WriteDropItemIdBody(0x1000064));
  request(301, WriteDropItemIdBody(0x1000064));
  SRequirePlayerShowKillSignMsg sign;
  sign.m_nPlayerId = 9;
  sign.m_nWeaponId = 10002;
  request(204, WriteSyncMsgBody(sign));
  SRequirePlayerBeAimed aimed;
  aimed.m_nAimerId = 9;
  request(205, WriteSyncMsgBody(aimed));
  request(206, WriteRevivePointBody(3));
  request(303, WriteRevivePointBody(9));
  SRequirePlayerVIPInfoMsg vipInfo;
  vipInfo.m_nVIPId = 12;
  request(207, WriteSyncMsgBody(vipInfo));
  request(208, WriteInteractBody(2, 1));
  request(305, WriteInteractBody(9, 2));
  SActorDropItemInit rifle;
  rifle.m_nDropID = 30;
  rifle.m_GunInit.m_nGunId = 10002;
  rifle.m_GunInit.m_nGunType = 2;
  request(302, WriteDropItemRecordBody(rifle));
  SRequireHostVIPInfoMsg ask;
  ask.m_nRequesterId = 9;
  ask.m_bNeedBlue = 1;
  request(304, WriteSyncMsgBody(ask));
}

// Area-field lists, blasts (110) and bombs (102) as our serializer writes
// them.
void WorldMessageSeeds() {
  CMultiField empty;
  Put("multi_field", "empty", Serialized(empty));
  CMultiField pushes;
  pushes.AddHomoField(physx::PxVec3(0.0f, 0.0f, 300.0f));
  pushes.AddPointField(100.0f, physx::PxVec3(10.0f, 6.4f, -3.0f), 320.0f);
  Put("multi_field", "bullet_and_blast", Serialized(pushes));
  CMultiField full;
  for (int i = 0; i < CMultiField::kMaxMembers; ++i) full.AddPointField(float(i), physx::PxVec3(), 64.0f);
  Put("multi_field", "sixteen", Serialized(full));

  Put("blast_message", "default", WriteBlastBody(SBlastPara()));
  // A request for point 12 by the fighter in slot 3, and the host's answer.
  Put("interact_message", "request", WriteInteractBody(0x1000003, 12));
  Put("interact_message", "granted", WriteInteractBody(12, 1));
  // The fighter in slot 3 asks for a revive point; the host answers point 7.
  Put("revive_point_message", "request", WriteRevivePointBody(0x1000003));
  Put("revive_point_message", "answer", WriteRevivePointBody(7));
  SBlastPara grenade;
  grenade.m_nCamp = 1;
  grenade.m_vPos[0] = 200.0f;
  grenade.m_fRadius = 320.0f;
  grenade.m_nDamage = 150;
  grenade.m_nOwnerID = 0x3020001;
  grenade.m_nWeaponID = 40004;
  grenade.m_nEffectType = 16;
  grenade.m_nExcludeID = 0x3020002;
  Put("blast_message", "grenade", WriteBlastBody(grenade));

  SBombObjInit bomb;
  bomb.m_nItemID = 40004;
  bomb.m_nDummyID = 5;
  bomb.m_vPos[1] = 96.0f;
  bomb.m_vDir[1] = 0.7f;
  bomb.m_vDir[2] = 0.7f;
  bomb.m_fSpeed = 1.5f;
  bomb.m_nCamp = 2;
  bomb.m_fLifeTime = 3.0f;
  bomb.m_nThrowerID = 0x3020000;
  bomb.m_nEquipID = 40004;
  bomb.m_nAttackerLevel = 12;
  Put("bomb_message", "grenade", WriteCreateBombBody(0x3020004, bomb));
}

}  // namespace

// Battle-HUD layouts written by the layout writer: two scenes, one with a
// left-handed place, texts and sprites.
void HudLayoutSeeds() {
  tools::CHudLayoutWriter writer;
  const bool read = writer.ReadText(
      "scene FireUI position=\"-10 -10\" screen_align=8 width=100 height=50 use_left=1 position_left=\"10 -10\" "
      "screen_align_left=6\n"
      "control fire_btn layer=2 position=\"10 20\" active_area=\"0 0 80 40\"\n"
      "status normal\nelement icon layer=1 position=\"4 6\" sprite=hud animation=idle sprite_scale_x=1.5\n"
      "status active\nelement label text=\"Fire & go\" text_area=\"0 0 60 12\" text_color=\"1 0 0 1\" "
      "font=small.font\n"
      "scene Other position=\"1 2\"\ncontrol c\n");
  if (!read) Fail(writer.GetError());
  Put("hud_layout", "layout.xml", writer.GetBytes());
  // The content's own layouts, whose sprites and fonts the drawn target
  // finds in the demo content.
  for (const char* file : {"HUDLayout_Phone.xml", "HUDLayout_Pad.xml"}) {
    Put("hud_layout_draw", file, Content(file));
  }
  Put("hud_layout_draw", "layout.xml", writer.GetBytes());
}

// A remote player's messages as its own device writes them, each behind
// the byte that picks its id (id - 1).
void PlayerMessageSeeds() {
  auto put = [](uint16_t id, const std::string& name, Bytes body) {
    body.insert(body.begin(), static_cast<uint8_t>(id - 1));
    Put("player_messages", name, body);
  };
  SSyncPlayerStateMsg state;
  state.m_uFlags |= SSyncPlayerStateMsg::kFlagAiming | SSyncPlayerStateMsg::kFlagJump;
  state.m_nTime = 1200;
  state.m_vPosition[0] = 320.0f;
  state.m_fYaw = 1.0f;
  state.m_fSpeed = 5.0f;
  state.m_nAiming = 1;
  state.m_nPostureAction = 3;
  put(kMsgPlayerState, "state_full.7", WritePlayerStateBody(state, 7.0f));
  SSyncPlayerStateMsg delta;
  delta.m_uFlags |= SSyncPlayerStateMsg::kFlagDelta;
  delta.m_nTime = 100;
  delta.m_vPosition[2] = 12.0f;
  delta.m_fPitch = 0.2f;
  put(kMsgPlayerState, "state_delta.7", WritePlayerStateBody(delta, 7.0f));
  put(kMsgPlayerWeaponAction, "switch.1", WriteGameMessageBodyBytes(10, [](CSerializer& out) {
        int32_t action = 4, value = -1, pack = 2, position = 1;
        out.Byte(action);
        out.I32(value);
        out.Byte(pack);
        out.I32(position);
      }));
  put(kMsgPlayerDamageAffirm, "dead.2", WriteGameMessageBodyBytes(kMaxGameMessageBody, [](CSerializer& out) {
        SDamagePara hit;
        hit.m_fDamage = 30.0f;
        hit.Serialize(out);
        float health = 0.0f;
        int32_t life = 2;
        out.F32(health);
        out.Byte(life);
      }));
  SPlayerEquipInfo equip;
  const float at[3] = {64.0f, 0.0f, 128.0f};
  put(kMsgPlayerReset, "reset.3", WritePlayerResetBody(equip, at, 0.5f, 0, 0, nullptr));
  put(kMsgPlayerFillBullet, "fill.8", WriteGameMessageBodyBytes(9, [](CSerializer& out) {
        int32_t pack = 0, position = 0, count = 30;
        out.Byte(pack);
        out.I32(position);
        out.I32(count);
      }));
  SGunInit gun;
  gun.m_nGunId = 10001;
  put(kMsgPlayerPickedWeapon, "picked.9", WritePickedWeaponBody(gun, 1, 0));
  SPlayerKillReport assist;
  assist.m_nKind = 1;
  assist.m_nKillerId = 0x1000002;
  assist.m_nVictimId = 0x1000003;
  put(kMsgPlayerDeadBroadcast, "death.10",
      WriteGameMessageBodyBytes(kDeadBroadcastSize, [&](CSerializer& out) { SerializeDeadBroadcast(out, &assist); }));
  put(kMsgPlayerRevive, "revive.11", WriteRevivePointBody(0x1000003));
  put(kMsgPlayerSatelliteScan, "scan.12", WriteByteBody(1));
  put(kMsgPlayerScanHidden, "hidden.13", WriteByteBody(1));
  put(kMsgPlayerAddMerchandise, "merchandise.14", WriteMerchandiseBody(50001, 2));
  put(kMsgPlayerForceDead, "force_dead.15", Bytes());
  SBattleStatistics report;
  report.m_nKills = 3;
  put(kMsgPlayerBattleReport, "report.16", Serialized(report));
}

// Runs of texts as messages carry them, behind the byte that sizes the
// reads: short and long texts, an empty one, one cut short.
void SerializerStringSeeds() {
  auto texts = [](uint8_t sizing, const std::vector<std::string>& list) {
    Bytes body = WriteGameMessageBodyBytes(4096, [&](CSerializer& out) {
      for (const std::string& text : list) out.WriteString(text.c_str());
    });
    body.insert(body.begin(), sizing);
    return body;
  };
  Put("serializer_string", "names", texts(7, {"Zorvo", "depot.bmap3d", "", std::string(300, 'a'), "x"}));
  Put("serializer_string", "long", texts(63, {std::string(1000, 'b'), "tail"}));
  Bytes cut = texts(1, {"a text cut short"});
  cut.resize(cut.size() - 5);
  Put("serializer_string", "cut", cut);
}

// Game-server replies as they come: signed with the fuzz target's secret,
// plain and gzipped, with nested members, a wrong secret, and bodies that
// are not replies at all.
void GameHttpReplySeeds() {
  const std::string secret = "fuzz-secret1";
  CWireWriter reply;
  reply.SetJsonInt("code", 0).Set("msg", "ok").Set("user_gold", "1200").Set("user_point", "35");
  const std::string json = reply.ToJson();
  const std::string nested =
      "{\"code\":1000,\"msg\":\"refused\",\"list\":[{\"pid\":\"7\",\"n\":null,\"ok\":true},[1,2.5,\"x\"]],"
      "\"map\":{\"a\":{\"b\":{}}}}";
  PutText("game_http_reply", "plain", CWireCodec::Encode(json, secret));
  PutText("game_http_reply", "nested", CWireCodec::Encode(nested, secret));
  PutText("game_http_reply", "json", nested);
  PutText("game_http_reply", "other_secret", CWireCodec::Encode(json, "000000000000"));
  PutText("game_http_reply", "array", CWireCodec::Encode("[0,\"msg\"]", secret));
  // gzip as a server compresses the body.
  const std::string body = CWireCodec::Encode(json, secret);
  z_stream stream{};
  Bytes gzip(compressBound(body.size()) + 64);
  if (deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return Fail("gzip");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
  stream.avail_in = static_cast<uInt>(body.size());
  stream.next_out = gzip.data();
  stream.avail_out = static_cast<uInt>(gzip.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) Fail("gzip");
  gzip.resize(stream.total_out);
  deflateEnd(&stream);
  Put("game_http_reply", "gzip", gzip);
}

// Start-up replies: a zone list, an update list with a safe and two unsafe
// entries, a "file:" address; versions and package names as plain texts.
void BootstrapReplySeeds() {
  PutText("bootstrap_reply", "zones",
          R"({"code":0,"zone_list":[{"zone_id":"1","zone_name":"Z","game_server_url":"http://127.0.0.1:1/z/1"},7],)"
          R"("invite_code_open":"1","invite_code_user_res_id":"100021","client_down_url":"https://a.example/c"})");
  PutText("bootstrap_reply", "updates",
          R"({"code":0,"lvl_update_list":[{"url":"http://127.0.0.1:1/a/files/lvl_2.zip","name":"lvl_2.zip",)"
          R"("md5":"00","size":"292","unzip_size":"73"},{"url":"file:///x","name":"a.zip"},)"
          R"({"url":"http://h/x","name":"../x.zip","size":"-5"}],"res_update_list":"none"})");
  PutText("bootstrap_reply", "file_address", R"({"http_api_adr":"file:///etc","client_down_url":"file:///etc"})");
  PutText("bootstrap_reply", "version", "1.25.3");
  PutText("bootstrap_reply", "package_name", "lvl_123456789.zip");
}

// Zone lists as the server sends them at device registration, each with a
// saved zone history: one that names a listed zone, one that names none
// (the top zone then), hand-edited commas, and values of the wrong kind.
void ZoneStoreSeeds() {
  auto reply = [](const std::vector<std::pair<int, bool>>& zones) {
    CWireWriter list = CWireWriter::Array();
    for (const auto& zone : zones) {
      CWireWriter entry;
      entry.SetInt("zone_id", zone.first)
          .Set("zone_name", "zone " + std::to_string(zone.first))
          .Set("game_server_url", "http://127.0.0.1:1/api/v1/zone/" + std::to_string(zone.first))
          .Set("room_server_url", "127.0.0.1:2")
          .Set("top", zone.second ? "1" : "0")
          .SetInt("status", zone.first % 3)
          .SetInt("new", zone.first % 2);
      list.AppendValue(std::move(entry));
    }
    CWireWriter body;
    body.SetJsonInt("code", 0).SetValue("zone_list", std::move(list)).Set("invite_code_open", "1");
    return body.ToJson();
  };
  const std::string three = reply({{1, false}, {2, true}, {3, false}});
  PutText("zone_store", "history", three + kPart + "3,1");
  PutText("zone_store", "top", three + kPart + "5");
  PutText("zone_store", "commas", three + kPart + ",,3,,2,");
  PutText("zone_store", "no_history", reply({{7, false}, {8, false}}));
  PutText("zone_store", "odd_values",
          R"({"code":0,"zone_list":[{"zone_id":"01","top":"01"},{"zone_id":"x","top":true},)"
          R"({"zone_id":{"a":1},"zone_name":[1]},7,null,{"zone_id":"2147483648"},{"zone_id":"-4","top":"1"}]})" +
              kPart + "01,x,-4,2147483648");
}

// Login replies: the server's own form, a uid past 32 bits as a number, and
// values out of range, of the wrong type or missing.
void LoginReplySeeds() {
  PutText("login_reply", "server",
          R"({"code":0,"msg":"ok","uid":"4294967297","account_type":"0","login_token":"0123456789abcdef0123456789abcdef",)"
          R"("info_level":"1","extend_info":{"user_title":"t","nickname":"n","avatar_url":"https://a/b.png"},)"
          R"("partner_uid":"partner-1001"})");
  PutText("login_reply", "number_uid", R"({"uid":2147483649,"login_token":"t","extend_info":{"nickname":7}})");
  PutText("login_reply", "bad_uid", R"({"uid":"99999999999999999999","login_token":"t","info_level":"x"})");
  PutText("login_reply", "no_token", R"({"uid":"5","extend_info":[1,2]})");
  PutText("login_reply", "negative", R"({"uid":"-4294967297","login_token":"t"})");
}

// Room lists as the agent takes them: the server's own form, ids past 32
// bits, texts longer than their fields, settings of every length, entries of
// the wrong type, and more entries than a page.
void RoomListEntrySeeds() {
  auto entry = [](const std::string& id, const std::string& name, const std::string& setting,
                  const std::string& ip) {
    return R"({"room_id":)" + id + R"(,"room_pwd":"0","name":")" + name + R"(","map_id":2001,"max_player":12,)" +
           R"("curr_player":4,"competion_mode":301,"game_status":1,"room_setting":")" + setting + R"(","ps_ip":")" +
           ip + R"(","ps_port":7000})";
  };
  PutText("room_list_entry", "server",
          R"({"code":0,"msg":"ok","room_cnt":3,"room_list":[)" + entry("1", "room 1", "11", "127.0.0.1") + "," +
              entry("2", "room 2", "01", "127.0.0.1") + "," + entry("3", "room 3", "10", "10.0.0.7") + "]}");
  PutText("room_list_entry", "wide_ids",
          R"({"room_cnt":2,"room_list":[)" + entry("4294967297", "wide", "1", "127.0.0.1") + "," +
              entry("-5", "negative", "", "127.0.0.1") + "," + entry("\"7\"", "text id", "0", "1.2.3.4") + "]}");
  const std::string longText(400, 'x');
  PutText("room_list_entry", "long_texts",
          R"({"room_cnt":1,"room_list":[)" + entry("9", longText, longText, longText) + "]}");
  PutText("room_list_entry", "wrong_types",
          R"({"room_cnt":"x","room_list":[1,"two",null,{"room_id":{"a":1}},{"name":[1]},{"room_id":3}]})");
  PutText("room_list_entry", "not_a_list", R"({"room_cnt":5,"room_list":{"room_id":1}})");
  std::string many = R"({"room_cnt":80,"room_list":[)";
  for (int id = 1; id <= 80; ++id) many += (id > 1 ? "," : "") + entry(std::to_string(id), "r", "11", "127.0.0.1");
  PutText("room_list_entry", "many", many + "]}");
}

// Update packages: safe names in folders, every unsafe form, an empty entry.
void UpdatePackageSeeds() {
  auto zipOf = [](const std::string& name, const std::vector<std::pair<std::string, std::string>>& entries) {
    const std::string path = Folder("update_package") + "/" + name;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) return Fail("zip " + name);
    for (const auto& entry : entries) {
      zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
      if (source == nullptr || zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_ENC_RAW) < 0) {
        zip_source_free(source);
        Fail("zip entry " + entry.first);
      }
    }
    if (zip_close(archive) != 0) Fail("zip " + name);
  };
  zipOf("levels", {{"level/a.lvl", "alpha"}, {"level/", ""}, {"b.bin", std::string(5000, 'b')}, {"empty", ""}});
  zipOf("dotdot", {{"ok.txt", "1"}, {"../x", "escaped"}});
  zipOf("absolute", {{"/x", "escaped"}});
  zipOf("backslash", {{"a\\x", "escaped"}});
  zipOf("drive", {{"C:x", "escaped"}});
}

// Update lists as the cover applies them: entries of a real package made by
// our package writer (its MD5 and sizes), then every fault an entry may
// carry: upper-case and short checksums, names with folders or dots, other
// schemes, sizes negative, too long or not numbers, values of other kinds,
// empty objects.
void UpdateListEntrySeeds() {
  const std::string path = Folder("update_list_entry") + "/package.tmp";
  tools::CPackageWriter writer;
  writer.SetScrambled(false);
  const std::string media(3000, 'm');
  if (!writer.Open(path) || !writer.AddData("version", "3 r1", 4) ||
      !writer.AddData("Media/a.txt", media.data(), media.size()) || !writer.Close()) {
    return Fail("update list package");
  }
  std::string bytes;
  if (FILE* file = std::fopen(path.c_str(), "rb")) {
    char block[4096];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, got);
    std::fclose(file);
  }
  std::remove(path.c_str());
  const std::string md5 = CWireCodec::Md5Hex(bytes);
  std::string upper = md5;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  auto entry = [](const std::string& url, const std::string& name, const std::string& sum, const std::string& size,
                  const std::string& unzipSize) {
    return R"({"url":")" + url + R"(","name":")" + name + R"(","md5":")" + sum + R"(","size":")" + size +
           R"(","unzip_size":")" + unzipSize + R"("})";
  };
  const std::string url = "http://127.0.0.1:1/a/files/lvl_3.zip";
  const std::string size = std::to_string(bytes.size());
  PutText("update_list_entry", "valid",
          R"({"code":0,"lvl_update_list":[)" + entry(url, "lvl_3.zip", md5, size, "3004") + R"(],)" +
              R"("res_update_list":[{},)" + entry(url, "res_2.zip", md5, size, "3004") + "]}");
  PutText("update_list_entry", "faults",
          R"({"code":0,"lvl_update_list":[)" + entry(url, "lvl_3.zip", upper, size, "3004") + "," +
              entry(url, "../lvl_3.zip", md5, size, "1") + "," + entry(url, "..", md5, size, "1") + "," +
              entry("file:///etc/passwd", "lvl_3.zip", md5, size, "1") + "," +
              entry(url, "lvl_3.zip", "0123", size, "1") + "," + entry(url, "lvl_3.zip", md5, "-5", "1") + "," +
              entry(url, "lvl_3.zip", md5, "9999999999999999999", "1") + "," +
              entry(url, "lvl_3.zip", md5, size, "x") + R"(],"res_update_list":"none"})");
  PutText("update_list_entry", "kinds",
          R"({"lvl_update_list":[1,"two",null,{"url":5,"name":[1],"md5":{"a":1},"size":12,"unzip_size":7}]})");
}

// Game-server requests: a URL path, the part mark, a JSON body (signed by
// the target itself); paths under each base, refusals, lists and numbers.
void GameServerRequestSeeds() {
  auto request = [](const std::string& name, const std::string& path, const std::string& json) {
    PutText("game_server_request", name, path + kPart + json);
  };
  request("game_info", "/api/v1/server/game_info", R"({"game_type":"1001","plat":"linux"})");
  request("register", "/a/api/v1/account/register",
          R"({"account_type":"1","user_name":"Zorvo","password":"pw","device_unique_id":"d","uid":"0","client_time":"1700000000"})");
  request("front_login", "/a/api/v1/account/front_login",
          R"({"account_type":"0","user_name":"guest_4294967297","password":"","device_unique_id":"d"})");
  request("wrong_base", "/z/1/api/v1/account/register", R"({"uid":"12abc"})");
  request("zone", "/z/1/api/v1/account/change_password", R"({"uid":"4294967297","login_token":"00","rows":[{"a":"1","b":2}]})");
  request("numbers", "/z/77/api/v1/x", R"({"uid":-1,"zone_id":2147483648,"area_id":1.5,"game_lvl":"007"})");
  request("bad", "/api/v1/", R"({"uid":{},"list":[1],"flag":true,"none":null})");
}

// Server-entry replies: the record tests' full record with the entry's own
// values, one with values of every wrong kind, and an empty one.
void ServerEnterReplySeeds() {
  const Bytes file = ReadPlain(std::string(ZORVO_RECORD_FIXTURES) + "/server_enter_record.json");
  std::string record(file.begin(), file.end());
  const size_t close = record.rfind('}');
  if (close == std::string::npos) return Fail("the full record");
  record.erase(close);
  const std::string entry =
      ",\"code\":0,\"msg\":\"\",\"level\":9,\"server_time\":1700000000,\"exp_ratio\":2,\"re_a\":0.5,"
      "\"bc_a\":25,\"config_info\":{\"prop_upgrade_freeze_time\":600,\"show_nav_ad_bar\":1,"
      "\"map_day_fight_ratio\":1.5},\"relive_price\":30,\"brokerage_price\":140,\"lost_point\":3,"
      "\"gift_list\":[{\"title\":\"Invite\",\"cnt\":\"1\",\"type\":\"201\",\"rid\":\"100021\"}],"
      "\"instance_list\":[{\"iid\":1007,\"su\":1}],\"energy_time_list\":[{\"hour\":12,\"minute\":30}],"
      "\"fatigue_deduct_list\":[{\"fight_type\":101,\"val\":10}]}";
  PutText("server_enter_reply", "full", record + entry);
  PutText("server_enter_reply", "wrong_kinds",
          "{\"code\":0,\"msg\":\"\",\"role_info\":{\"uid\":\"1e5\",\"gold\":4294967296,\"vip\":{},"
          "\"nickname\":[1]},\"gun_list\":[\"x\",{\"rid\":\"-\",\"atth_list\":{}}],\"uav_list\":"
          "[{\"b_p_t\":1e39}],\"bag_list\":{},\"level\":\"\",\"server_time\":-1,\"gift_list\":7}");
  PutText("server_enter_reply", "empty", "{}");
}

// A stored record with every list the clock touches, gifts of each kind and
// clock steps of a few seconds, a day and years.
void ServerRecordSeeds() {
  auto record = [](const std::string& name, const std::string& json, const std::string& gift, const std::string& elapsed) {
    PutText("server_record", name, json + kPart + gift + kPart + elapsed);
  };
  const std::string full =
      R"({"role_info":{"power":0,"power_mark_time":1699990000,"energy":"3","gold":"2147483000","point":1,"pop":2,)"
      R"("upgrade_effected_time":1700000100,"upgrade_type":1,"power_day_buy_cnt":2,"login_days":3},)"
      R"("level_list":[{"mid":1007,"lvl":3,"cnt":2}],"item_list":[{"upid":4,"rid":100020,"cnt":1}],)"
      R"("uav_list":[{"rid":100040,"c_cnt":1,"b_cnt":3,"b_s_t":1699998000,"b_p_t":0.5}]})";
  record("full_gold", full, R"({"title":"Invite","cnt":900,"type":101,"rid":0})", "7200");
  record("full_item", full, R"({"title":"Medkits","cnt":"3","type":"201","rid":"100021"})", "86400");
  record("years", full, R"({"title":"Pop","cnt":1,"type":103})", "99999999999");
  record("bare", R"({"role_info":{}})", R"({"cnt":0,"type":201,"rid":-1})", "0");
  record("odd", R"({"role_info":{"power":"x","enter_time":-5},"uav_list":[1,{"b_cnt":-2,"b_s_t":5}],"level_list":{},)"
                R"("gift_list":null,"mail_unread":7,"code":"9","x":null})",
         "[]", "-60");
}

// The record handlers: for each path its byte and a body of the fields
// its request sends (an empty one for each path, and samples).
void RecordRequestSeeds() {
  const std::vector<std::string>& paths = fuzz::RecordRequestPaths();
  auto put = [&](const std::string& path, const std::string& name, const std::string& json) {
    for (size_t i = 0; i < paths.size(); ++i) {
      if (paths[i] != path) continue;
      std::string flat = path;
      for (char& c : flat) c = c == '/' ? '_' : c;
      PutText("game_server_handlers", flat + "_" + name, std::string(1, static_cast<char>(i)) + json);
      return;
    }
    std::fprintf(stderr, "no record request path %s\n", path.c_str());
    g_ok = false;
  };
  for (const std::string& path : paths) put(path, "empty", "{}");
  for (const auto& sample : kRecordRequestSamples) put(sample.path, sample.name, sample.json);
  for (const auto& sample : kRequestReplySamples) {
    size_t i = 0;
    while (i < fuzz::kRequestReplyCount && std::string(fuzz::kRequestReplyNames[i]) != sample.path) ++i;
    if (i == fuzz::kRequestReplyCount) {
      std::fprintf(stderr, "no request class %s\n", sample.path);
      g_ok = false;
      continue;
    }
    PutText("request_replies", std::string(sample.path) + "_" + sample.name, std::string(1, static_cast<char>(i)) + sample.json);
  }
  for (size_t i = 0; i < fuzz::kRequestReplyCount; ++i) {
    PutText("request_replies", std::string(fuzz::kRequestReplyNames[i]) + "_empty", std::string(1, static_cast<char>(i)) + "{}");
  }
}

// Room settings and room players as peers send them, behind the byte that
// picks the record (bit 0) and the room's password flag (bit 3): whole,
// cut, and with texts longer than their fields.
void RoomRecordSeeds() {
  auto record = [](uint8_t pick, auto& value) {
    Bytes body = WriteGameMessageBodyBytes(4096, [&](CSerializer& out) { value.Serialize(out); });
    body.insert(body.begin(), pick);
    return body;
  };
  SRoomInfo room;
  room.m_uFlags = 0x0B;
  room.SetName("Docks \xE6\x88\xBF\xE9\x97\xB4");
  room.SetPassword("pw");
  room.m_nLevelId = 1011;
  Put("room_record", "settings", record(0x00, room));
  Put("room_record", "settings_with_password", record(0x08, room));
  Bytes cut = record(0x08, room);
  cut.resize(cut.size() - 3);
  Put("room_record", "settings_cut", cut);
  SPlayerRoomAttrib player;
  Put("room_record", "player_empty", record(0x01, player));
  player.SetUid(4294967297ull);
  player.SetUserTitle("\xE9\x98\x9F\xE9\x95\xBF");
  player.SetNickname("Vela");
  player.SetAvatarUrl("https://a.example/v.png");
  player.m_nSlotIndex = 3;
  player.m_eTeam = 1;
  player.m_nPSID = 77;
  player.m_eStateInRoom = 2;
  player.m_nLevel = 45;
  Put("room_record", "player", record(0x01, player));
  cut = record(0x01, player);
  cut.resize(cut.size() - 6);
  Put("room_record", "player_cut", cut);
  Bytes longTitle = WriteGameMessageBodyBytes(4096, [](CSerializer& out) {
    uint64_t uid = 7;
    out.U64(uid);
    std::string title;
    for (int i = 0; i < 150; ++i) title += "\xC3\xA9";
    out.WriteString(title.c_str());
  });
  longTitle.insert(longTitle.begin(), 0x01);
  Put("room_record", "player_long_title", longTitle);
  Bytes block = room_golden::SessionBlock(7, 7, "Docks", "pw", 1011, 11, 2);
  block.insert(block.begin(), 0x02);
  Put("room_record", "session_block", block);
  auto relayed = [&](uint16_t id, int32_t target, auto& value) {
    SGameMsgHeader header;
    header.m_uMessageId = id;
    header.m_nTargetId = target;
    Bytes message = WriteGameMessageBodyBytes(4096, [&](CSerializer& out) {
      header.Serialize(out);
      value.Serialize(out);
    });
    message.insert(message.begin(), 0x03);
    return message;
  };
  Put("room_record", "relayed_settings", relayed(401, -1, room));
  Put("room_record", "relayed_player", relayed(402, 9, player));
  Bytes header = relayed(407, 9, player);
  header.resize(6);
  Put("room_record", "relayed_header_cut", header);
}

// The room server's frames as the session client meets them: one per
// chunk, all in one chunk, a list past the client's bound, a frame cut
// across chunks and lengths no frame has.
void SessionClientStreamSeeds() {
  namespace g = room_golden;
  const Bytes cut = {0xFF, 0xFF, 0xFF, 0xFF};
  const Bytes block = g::SessionBlock(7, 7, "Depot", "pw", 5, 8, 2);
  const std::vector<Bytes> frames = {
      g::LoginReply(7, 0), g::SetFlags(1), g::CreateReply(0, 2, 41, 1), g::U32Notice(300, 7), g::U32Notice(301, 8),
      g::Frame(302, block), g::EnterReply(0, 8, 3, 41, block, 2), g::TeamColor(8, 2, 1), g::StateInRoom(8, 3),
      g::PasswordNotice("pw"), g::U16Notice(208, 3), g::U16Notice(209, 3), g::U16Notice(211, 6),
      g::Relay({1, 0, 0, 0, 1, 0, 2, 0, 0, 0}), g::ExitNotice(8, 7, 7, 0), g::EnumReply({block, block}, 2),
      g::ExitNotice(7, 8, 8, 1), g::EnterReply(0, 7, 1, 42, block, 1), g::Frame(204, {}), g::Frame(999, {1, 2})};
  Bytes chunks, batch;
  for (const Bytes& frame : frames) {
    chunks.insert(chunks.end(), frame.begin(), frame.end());
    chunks.insert(chunks.end(), cut.begin(), cut.end());
    batch.insert(batch.end(), frame.begin(), frame.end());
  }
  Put("session_client_stream", "chunks", chunks);
  Put("session_client_stream", "batch", batch);
  Put("session_client_stream", "list", g::EnumReply(std::vector<Bytes>(1100, block), 1100));
  Bytes across = g::LoginReply(7, 0);
  across.insert(across.begin() + 5, cut.begin(), cut.end());
  Put("session_client_stream", "across", across);
  // Length 1, then (in the next chunk) 131,069.
  Put("session_client_stream", "lengths",
      {0x01, 0, 0, 0, 0xC9, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD, 0xFF, 0x01, 0, 0xC9, 0});
}

// Room-server streams: the client's golden frames, and two clients that
// log in, make and enter a room and relay (parts cut at FF FF FF FF).
void RoomServerFrameSeeds() {
  namespace g = room_golden;
  auto join = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  Put("room_server_frame", "heart", g::HeartBeat());
  Put("room_server_frame", "login", g::LoginPsid1());
  Put("room_server_frame", "to_all", g::SendToAllAABBCC());
  Put("room_server_frame", "create", join({g::LoginPsid1(), g::CreateSessionMaskC3Version7()}));
  const Bytes game = {1, 0, 0, 0, 0x67, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'r', 'u', 'l', 'e', 's'};
  Bytes relayAll = {static_cast<uint8_t>(game.size()), 0};
  relayAll.insert(relayAll.end(), game.begin(), game.end());
  Bytes relayOne = {1, 0, 0, 0};
  relayOne.insert(relayOne.end(), relayAll.begin(), relayAll.end());
  Bytes login2;
  g::PutU32(login2, 2);
  g::PutU32(login2, 1);
  Bytes enter;
  g::PutU32(enter, 1);
  g::PutText32(enter, "");
  Put("room_server_frame", "room",
      join({g::LoginPsid1(), g::CreateSessionMaskC3Version7(), g::HeartBeat(), g::Frame(113, relayAll),
            g::Frame(115, {4}), Bytes{0xFF, 0xFF, 0xFF, 0xFF}, g::Frame(101, login2), g::Frame(106, enter),
            g::Frame(112, relayOne), g::Frame(117, {1}), g::Frame(105, {}), g::Frame(107, {})}));
}

// The room server's frames as the game's room client meets them: a room
// entered and another player greeted, notices and relays (one cut short),
// players leaving, the local exit; one frame per chunk and all in one.
void ProxyServerClientStreamSeeds() {
  namespace g = room_golden;
  const Bytes cut = {0xFF, 0xFF, 0xFF, 0xFF};
  const Bytes block = g::SessionBlock(7, 8, "Docks", "pw", 1011, 8, 2);
  const std::vector<Bytes> frames = {
      g::LoginReply(7, 0), g::EnterReply(0, 7, 1, 42, block, 2), g::EnterReply(0, 9, 2, 42, block, 1),
      g::Frame(302, block), g::U16Notice(208, 11), g::PasswordNotice("pw"), g::U16Notice(209, 3),
      g::U16Notice(211, 1011), g::TeamColor(9, 2, 1), g::TeamColor(7, 1, 0), g::StateInRoom(9, 2),
      g::U32Notice(300, 7), g::U32Notice(301, 7), g::Relay({9, 0, 0, 0, 0x92, 0x01, 7, 0, 0, 0, 1, 2}),
      g::Relay({9, 0, 0}), g::ExitNotice(9, 7, 7, 1), g::EnumReply({block}, 1), g::CreateReply(11, 0, 0, 0),
      g::ExitNotice(7, 7, 7, 0)};
  Bytes chunks, batch;
  for (const Bytes& frame : frames) {
    chunks.insert(chunks.end(), frame.begin(), frame.end());
    chunks.insert(chunks.end(), cut.begin(), cut.end());
    batch.insert(batch.end(), frame.begin(), frame.end());
  }
  Put("proxy_server_client_stream", "chunks", chunks);
  Put("proxy_server_client_stream", "batch", batch);
}

// Relayed game messages behind the byte that picks the sender (0 the local
// player, 1 its mirror, 2 a newcomer) and the id, as the dispatch takes
// them: entering and present players, a death, a move state and the room's
// own messages.
void GameMessageDispatchSeeds() {
  auto put = [](const std::string& name, uint8_t sender, uint16_t id, const Bytes& body) {
    Bytes seed = {sender, static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)};
    seed.insert(seed.end(), body.begin(), body.end());
    Put("game_message_dispatch", name, seed);
  };
  SSyncPlayerEnterGameMsg entered;
  entered.m_uUid = 502;
  put("enter.6", 2, 6, WriteSyncMsgBody(entered));
  SRequirePlayerAddPlayerMsg present;
  present.m_uUid = 502;
  present.m_bVIP = 1;
  put("present.202", 2, 202, WriteSyncMsgBody(present));
  SPlayerKillReport assist;
  assist.m_nKind = 1;
  assist.m_nKillerId = 0x1000000;
  assist.m_nVictimId = 0x1000001;
  put("death.10", 1, 10,
      WriteGameMessageBodyBytes(kDeadBroadcastSize, [&](CSerializer& out) { SerializeDeadBroadcast(out, &assist); }));
  SSyncPlayerStateMsg state;
  state.m_nTime = 40;
  state.m_vPosition[0] = 64.0f;
  put("state.7", 1, 7, WritePlayerStateBody(state, 7.0f));
  SRoomInfo settings;
  settings.SetName("room");
  put("settings.401", 3, 401, Serialized(settings));
  SPlayerRoomAttrib record;
  record.SetUid(502);
  record.m_nPSID = 13;
  record.SetNickname("newcomer");
  put("record.402", 3, 402, Serialized(record));
  put("record_ack.407", 3, 407, Serialized(record));
  const auto ids = [](std::initializer_list<int32_t> values) {
    return WriteGameMessageBodyBytes(64, [&](CSerializer& out) {
      for (int32_t value : values) out.I32(value);
    });
  };
  put("with_owner.403", 3, 403, ids({2, 11, 13}));
  put("loaded.404", 3, 404, ids({13}));
  put("teams.405", 3, 405, WriteGameMessageBodyBytes(16, [](CSerializer& out) {
        int32_t count = 1, psid = 13, team = 2;
        out.I32(count);
        out.I32(psid);
        out.Byte(team);
      }));
  put("load.406", 3, 406, Bytes());
  put("level.408", 3, 408, ids({13, 6, 9}));
}

void PlayerEnterRecordSeeds() {
  SSyncPlayerEnterGameMsg entered;
  entered.m_uUid = 77;
  entered.m_nPack = 1;
  entered.m_vStartPosition[0] = 320.0f;
  Bytes body = WriteSyncMsgBody(entered);
  body.insert(body.begin(), 0);
  Put("player_enter_record", "enter_game.6", body);
  SRequirePlayerAddPlayerMsg answer;
  answer.m_uUid = 78;
  answer.m_bVIP = 1;
  body = WriteSyncMsgBody(answer);
  body.insert(body.begin(), 1);
  Put("player_enter_record", "add_player.202", body);
}

// One valid body per room message (401 to 408), the first byte picking it
// (bit 3: this device owns the room).
void RoomMessageSeeds() {
  auto put = [](const char* name, uint8_t pick, SSyncMsgBase& message) {
    Bytes body;
    if (!WriteRoomMessage(message, &body)) Fail(std::string("room message seed ") + name);
    body.insert(body.begin(), pick);
    Put("room_message", name, body);
  };
  SSyncRoomSettingMsg settings;
  settings.m_RoomInfo.SetName("Docks");
  settings.m_RoomInfo.m_nLevelId = 1011;
  put("401_settings", 0x00, settings);
  put("401_settings_owner", 0x08, settings);
  SSyncPlayerRoomAttribMsg record;
  record.m_Attrib.m_nPSID = 8;
  record.m_Attrib.SetNickname("Vela");
  record.m_Attrib.m_eTeam = 2;
  record.m_Attrib.m_eStateInRoom = 2;
  put("402_record", 0x01, record);
  SSyncRoomPlayersWithMasterEnterGameMsg entering;
  entering.m_Players = {5, 8};
  put("403_entering", 0x02, entering);
  SSyncRoomLoadLevelFinishMsg finished;
  finished.m_nPSID = 8;
  put("404_finished", 0x0B, finished);
  SSyncRoomChangeTeamColorMsg colors;
  colors.m_Colors = {{8, 1}, {11, 2}};
  put("405_colors", 0x04, colors);
  SSyncRoomLoadLevelMsg load;
  put("406_load", 0x05, load);
  SSyncPlayerRoomAttribAckMsg answer;
  answer.m_Attrib = record.m_Attrib;
  answer.m_Attrib.m_nPSID = 11;
  put("407_answer", 0x06, answer);
  SSyncPlayerRoomAttribLvlMsg level;
  level.m_nPSID = 8;
  level.m_nLevel = 12;
  level.m_nNetId = 9;
  put("408_level", 0x07, level);
}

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
  GameHttpReplySeeds();
  UpdatePackageSeeds();
  UpdateListEntrySeeds();
  BootstrapReplySeeds();
  ZoneStoreSeeds();
  LoginReplySeeds();
  RoomListEntrySeeds();
  ServerEnterReplySeeds();
  RecordRequestSeeds();
  RoomRecordSeeds();
  SessionClientStreamSeeds();
  RoomServerFrameSeeds();
  ProxyServerClientStreamSeeds();
  GameMessageDispatchSeeds();
  RoomMessageSeeds();
  PlayerEnterRecordSeeds();
  return g_ok ? 0 : 1;
}
