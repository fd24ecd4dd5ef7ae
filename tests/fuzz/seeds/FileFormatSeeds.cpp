// Seeds of the file formats the game reads: compressed and scrambled files, pictures, textures,
// models, maps, tables, sounds, saves, texts, fonts, level designs and HUD layouts.
#include <sndfile.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Actor/src/damage/DamageMessages.h"
#include "Actor/src/physics/MemoryOutputStream.h"
#include "Actor/src/world/DropItemMessages.h"
#include "Actor/src/world/WorldMessages.h"
#include "GameSystem/src/player/remote/InteractMessages.h"
#include "GameSystem/src/player/remote/PlayerLifeMessages.h"
#include "GameSystem/src/player/remote/PlayerMessages.h"
#include "GameSystem/src/player/remote/messages/PlayerEnterRecords.h"
#include "GameSystem/src/player/remote/messages/SyncMsgBodies.h"
#include "GameSystem/src/records/RecordServices.h"
#include "GameSystem/src/saves/CFolderSaveHost.h"
#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/render/VoProgramBinaryCache.h"
#include "ai/manager/AIMessages.h"
#include "ai/monster/MonsterMessages.h"
#include "ai/rules/CompetitionMessages.h"
#include "cocos2d/platform/CCFileUtils.h"
#include "cocos2d/platform/CCUserDefault.h"
#include "net/room/gamemessages/RoomMessageBodies.h"
#include "platform/image/CImageEncoder.h"
#include "platform/physics/PxPhysicsAPI.h"
#include "platform/services/CAnalyticsLog.h"
#include "platform/services/CDeviceIdentity.h"
#include "platform/services/CGameCenterStore.h"
#include "platform/services/CLocalNotifications.h"
#include "tests/fuzz/support/RecordRequestPaths.h"
#include "tests/fuzz/support/RequestReplyNames.h"
#include "tests/support/RoomGoldenFrames.h"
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

#include "tests/fuzz/seeds/SeedGroups.h"
#include "tests/fuzz/seeds/SeedWriting.h"

namespace fuzz_seeds {

// Makes the same text into a bare zlib stream, a ".ccz" file and a gzip file, so the three
// containers differ in their framing and not in their content.
void CompressedSeeds() {
  // The repeated phrase gives the compressor matches to refer back to, so the stream holds more
  // than literals.
  const std::string text = "compressed seed text, compressed seed text, compressed seed text\n";
  Bytes zlib(compressBound(text.size()));
  // On the way in this is the room in the buffer, which compressBound makes large enough for the
  // worst case. On the way out it is the number of bytes written, hence the resize below.
  uLongf length = zlib.size();
  if (compress2(zlib.data(), &length, reinterpret_cast<const Bytef*>(text.data()), text.size(), 9) != Z_OK) {
    Fail("zlib refused the seed");
  }
  zlib.resize(length);
  Put("compressed", "text.zlib", zlib);

  // ".ccz": "CCZ!", type 0, version 2, reserved, big-endian length, stream.
  Bytes ccz = {'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
  // The length is that of the unpacked text, highest byte first: 65 characters give 0, 0, 0, 65.
  // The header is then 16 bytes long and the zlib stream follows it directly.
  for (int shift = 24; shift >= 0; shift -= 8) ccz.push_back(static_cast<uint8_t>(text.size() >> shift));
  ccz.insert(ccz.end(), zlib.begin(), zlib.end());
  Put("compressed", "text.ccz", ccz);

  // zlib's gz functions write to a path, so this seed goes straight into the target's folder and
  // not through Put.
  const std::string gzipPath = Folder("compressed") + "/text.gz";
  gzFile gzip = gzopen(gzipPath.c_str(), "wb9");
  // The close is checked as well, because it flushes the remaining data and writes the gzip
  // trailer; a file without them would be cut short.
  if (gzip == nullptr || gzwrite(gzip, text.data(), static_cast<unsigned>(text.size())) <= 0 || gzclose(gzip) != Z_OK) {
    Fail("cannot write " + gzipPath);
  }
}

void ProgramBinaryFileSeeds() {
  Engine::CProgramBinaryCache::SProgramFile file;
  file.format = 0x8741;
  // Attribute names paired with their locations.
  file.attributes = {{"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}};
  file.binary = Pattern(512);
  Put("program_binary_file", "three_attributes", Engine::CProgramBinaryCache::FormatProgramFile(file));
  // The second file keeps the format number and drops to an empty attribute list and a four-byte
  // binary, the small end of the same layout.
  file.attributes.clear();
  file.binary = Pattern(4);
  Put("program_binary_file", "no_attributes", Engine::CProgramBinaryCache::FormatProgramFile(file));
}

void ImageSeeds() {
  const std::string folder = Folder("image");
  // One buffer of 8 * 6 * 4 = 192 bytes feeds all three pictures. The three-channel PNG needs 8 *
  // 6 * 3 = 144 of them and reads the start of the buffer.
  const Bytes rgba = Pattern(8 * 6 * 4);
  std::string error;
  // The chain stops at the first encoder that fails, so the error text belongs to that one.
  if (!platform::CImageEncoder::WritePng(folder + "/rgba.png", 8, 6, 4, rgba.data(), &error) ||
      !platform::CImageEncoder::WritePng(folder + "/rgb.png", 8, 6, 3, rgba.data(), &error, true) ||
      !platform::CImageEncoder::WriteJpeg(folder + "/rgb.jpg", 8, 6, rgba.data(), 90, &error)) {
    Fail("image seeds: " + error);
  }
}

// Builds small textures for two targets. The data sizes have to agree with the dimensions, depth
// and level count given to the writer, so change them together.
void TextureSeeds() {
  CTextureFileWriter writer;
  Bytes file;
  // The Make call is an argument, so it has finished and filled the shared buffer before the
  // lambda's body runs. The buffer is captured by reference, and Put therefore writes the texture
  // just made.
  auto put = [&](const std::string& target, const std::string& name, bool made) {
    if (!made) Fail(name + ": " + writer.GetError());
    Put(target, name, file);
  };
  put("engine_texture", "rgb.bmp", writer.MakeBitmap(4, 4, 24, 1, Pattern(4 * 4 * 3), &file));
  // Three levels of 4x4, 2x2 and 1x1 are 21 pixels, or 84 bytes at 32 bits each.
  put("engine_texture", "mipmapped.bmp",
      writer.MakeBitmap(4, 4, 32, 3, Pattern(CTextureFileWriter::RawChainSize(4, 4, 32, 3)), &file));
  // Four levels take 8x8 down to 1x1. The level count appears in both calls and must match.
  put("engine_texture", "dxt1.dds",
      writer.MakeDDS(8, 8, "DXT1", 4, false, CTextureFileWriter::SolidS3TCChain("DXT1", 8, 8, 4, 1, 0xF800), &file));
  // A cube map has six faces, which is the 6 in the chain call that goes with the true in MakeDDS.
  put("engine_texture", "dxt5-cube.dds",
      writer.MakeDDS(4, 4, "DXT5", 1, true, CTextureFileWriter::SolidS3TCChain("DXT5", 4, 4, 1, 6, 0x07E0), &file));
  // The PVR header counts the levels below the first, so 2 here goes with a chain of 3.
  put("engine_texture", "rgba.pvr",
      writer.MakePVR(4, 4, 0x12, 32, 2, false, 0xFF000000u, Pattern(CTextureFileWriter::RawChainSize(4, 4, 32, 3)),
                     &file));
  // Four bits a pixel make 8 * 8 / 2 = 32 bytes for this picture and 4 * 4 / 2 = 8 for the next
  // one.
  put("engine_texture", "pvrtc4.pvr", writer.MakePVR(8, 8, 25, 4, 0, false, 0, Pattern(32), &file));
  put("engine_texture", "etc1.pvr", writer.MakePVR(4, 4, 54, 4, 0, false, 0, Pattern(8), &file));
  Put("engine_texture", "demo-light.bmp", Content("demo_light.bmp"));

  // The 2D framework reads the same legacy PVR container.
  put("texture_pvr", "rgba8888.pvr",
      writer.MakePVR(4, 4, 0x12, 32, 2, false, 0xFF000000u, Pattern(CTextureFileWriter::RawChainSize(4, 4, 32, 3)),
                     &file));
  put("texture_pvr", "rgb565.pvr", writer.MakePVR(4, 2, 0x13, 16, 0, false, 0, Pattern(4 * 2 * 2), &file));
  // One level below the first: 2x2 and 1x1 at one byte a pixel make the 5 bytes of data.
  put("texture_pvr", "a8.pvr", writer.MakePVR(2, 2, 0x1B, 8, 1, false, 0xFF, Pattern(5), &file));
}

void StreamSeeds() {
  const std::string folder = Folder("stream");
  std::string error;
  const std::string text = "a resource file, scrambled as the engine stores it";
  if (!CResourceScrambler::WriteScrambledFile(folder + "/file.scrambled", text.data(), text.size(), &error)) {
    Fail(error);
  }
  // The same two entries are packed once deflated and once stored, because a reader handles the
  // two methods differently.
  for (bool stored : {false, true}) {
    tools::CPackageWriter package;
    package.SetStored(stored);
    const Bytes mesh = Content("crate.mesh");
    // Open comes first and Close last: a zip's directory stands at its end, so an archive that was
    // not closed cannot be listed.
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
  // Both packing methods again, this time with scrambling switched off in the writer.
  for (bool stored : {false, true}) {
    tools::CPackageWriter package;
    package.SetStored(stored);
    package.SetScrambled(false);
    // The sizes are counted by hand, so "1 471" needs its 5; change a text and its length
    // together. The two Dup.xml entries hold "1" and "2", which shows which one ended up under the
    // shared base name. The upper-case .PNG and the entry of no bytes are edge cases of their own.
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
  // Rest poses A and B get the same value. The child starts as a copy of the root and then changes
  // its parent and poses.
  tools::CSkeletonWriter::SBone root;
  root.restPoseA = root.restPoseB = tools::CSkeletonWriter::Translation(0, 0, 0);
  tools::CSkeletonWriter::SBone child = root;
  child.parent = 0;
  child.restPoseA = child.restPoseB = tools::CSkeletonWriter::Translation(0, 1, 0);
  // The child names its parent by index 0, so the root has to be added first.
  skeleton.AddBone(root);
  skeleton.AddBone(child);
  tools::CSkeletonWriter::SAnimation wave;
  wave.name = "wave";
  wave.key = Engine::HashName("wave");
  wave.length = 1.0f;
  wave.keyTimes = {0.0f, 1.0f};
  // Two key times for two bones make four frames. Read time by time, the root stays at the origin
  // while the child moves from (0, 1, 0) to (1, 1, 0).
  wave.keyFrames = {root.restPoseA, child.restPoseA, root.restPoseA, tools::CSkeletonWriter::Translation(1, 1, 0)};
  skeleton.AddAnimation(wave);
  Bytes bytes;
  if (!skeleton.GetBytes(&bytes)) Fail("skeleton seed: " + skeleton.GetError());
  Put("skeleton", "arm.skeleton", bytes);

  // A skinned triangle over that skeleton.
  tools::CMeshWriter mesh;
  tools::CMeshWriter::SSubMesh part = tools::CMeshWriter::MakeSubMesh("skin");
  part.material = Engine::HashName("crate.material");
  // Moving two of the three vertices gives a triangle with corners (0, 0, 0), (1, 0, 0) and (0, 1,
  // 0), which is what the bounds below enclose.
  part.vertices.resize(3);
  part.vertices[1].position[0] = 1.0f;
  part.vertices[2].position[1] = 1.0f;
  part.indices = {0, 1, 2};
  // One entry per vertex: four bone indices, then four weights that add up to 1. Vertex 0 is
  // shared half and half by both bones, vertex 1 follows the root alone and vertex 2 the child
  // alone.
  part.skinWeights = {{{0, 1, 0, 0}, {0.5f, 0.5f, 0, 0}}, {{0, 0, 0, 0}, {1, 0, 0, 0}}, {{1, 0, 0, 0}, {1, 0, 0, 0}}};
  part.extra = {1, 2, 3, 4};
  const float minimum[3] = {0, 0, 0}, maximum[3] = {1, 1, 0};
  mesh.SetBounds(minimum, maximum);
  mesh.AddSubMesh(part);
  // The link is the hash of a file name, the one the skeleton was stored under above; renaming one
  // means renaming both.
  mesh.SetSkeleton(Engine::HashName("arm.skeleton"));
  if (!mesh.GetBytes(&bytes)) Fail("mesh seed: " + mesh.GetError());
  Put("mesh", "skinned.mesh", bytes);
}

// The same map bytes go to two targets, so the demo map and the small hand-made one serve both.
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
  // Two of the three vertices are moved 4 units out, one along x and one along z, which makes a
  // flat triangle inside the leaf's bounds. This surface is used again for the leaf, the geometry
  // and the volume.
  floor.vertices.resize(3);
  floor.vertices[1].m_Position[0] = 4;
  floor.vertices[2].m_Position[2] = 4;
  floor.indices = {0, 1, 2};
  CBspMapWriter::SNode leaf = CBspMapWriter::MakeLeaf(minimum, maximum);
  leaf.leaf = 1;
  // The flag and the surface list describe the same thing and are set together.
  leaf.hasSurfaces = 1;
  leaf.surfaces = {floor};
  map.nodes = {leaf};
  CBspMapWriter::SGroup group;
  group.key = Engine::HashName("door");
  group.surfaces = {floor};
  map.geometries = {group};
  // The group was copied into the geometries above, so giving it a new key for the volumes leaves
  // the door as it was.
  group.key = Engine::HashName("zone");
  map.volumes = {group};
  CBspMapWriter::SEntity crate;
  crate.key = Engine::HashName("crate");
  crate.mesh = Engine::HashName("crate.mesh");
  // One sub-mesh serves both for drawing and for collision.
  crate.renderSubMesh = crate.collisionSubMesh = Engine::HashName("box");
  map.entities = {crate};
  CBspMapWriter::SLight light;
  light.key = Engine::HashName("lamp");
  map.lights = {light};
  // A visibility set for a single leaf, which sees itself.
  map.pvs.bits = CBspMapWriter::MakePvs(1, [](int, int) { return true; });
  map.lightmap = Engine::HashName("demo_light.bmp");
  CBspMapWriter writer;
  Bytes bytes;
  if (!writer.GetBytes(map, &bytes)) Fail("map seed failed");
  Put("bsp_map", "room.bmap3d", bytes);
  Put("bsp_scene", "room.bmap3d", bytes);
}

void XmlSeeds() {
  // Pairs of a target and a content file. A target may appear more than once, and the seed keeps
  // the file's own name, so two files for one target need different names.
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
  // The folder comes from a build-time macro. The iteration does not go into subfolders and throws
  // if the folder is missing. Whatever it finds is read as a file, so a fixture added there
  // becomes a seed without a change here.
  for (const auto& entry : std::filesystem::directory_iterator(ZORVO_ACTOR_FIXTURES)) {
    Put("actor", entry.path().filename().string(), ReadPlain(entry.path().string()));
  }
}

// "System.cfg": every section, the proxy keys among them.
void TestConfigSeeds() {
  // The adjacent literals join into one document: two sections under one root, with the settings
  // held in value attributes.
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
  // Item.txt and RankExp.txt are used twice: here for the target of the game's data tables and
  // below for the one that takes a table by itself.
  for (const char* name : dataTables) Put("data_tables", name, Content(name));
  for (const char* name : {"Item.txt", "RankExp.txt", "KeyWord.txt"}) Put("table", name, Content(name));
  for (const char* name : {"en_US_String.txt", "zh_TW_String.txt", "ja_JP_Label.txt", "en_US_Http.txt"}) {
    Put("language", name, Content(name));
  }

  // Quoted cells, CR LF row ends and text that is not Latin.
  tools::CTableWriter writer;
  writer.SetCrLf(true);
  // Cells are passed with their quotes already in place. The first row of data has a tab inside a
  // quoted cell, which must not split it, and a doubled quote in an unquoted one. The second has
  // UTF-8 text and a negative number with an exponent.
  if (!writer.AddRow({"id", "name", "note"}) || !writer.AddRow({"1", "\"quoted\ttab\"", "x\"\"y"}) ||
      !writer.AddRow({"2", "\xE4\xBD\xA0\xE5\xA5\xBD", "-3.5e2"})) {
    Fail("table seed: " + writer.GetError());
  }
  Put("table", "quoted.txt", writer.GetBytes());

  // Larger than one part of a file read (64 KiB), with quoted cells across
  // the part boundaries.
  tools::CTableWriter large;
  // The loop also ends once g_ok is false, so a failed run does not go on building rows.
  for (int row = 0; row < 2000 && g_ok; ++row) {
    // The tab inside the quotes and the multi-byte character give a reader something to get wrong
    // if it loses its state between two reads.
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
  // Each entry sets a container with its encoding and a channel count; only the Ogg file is
  // stereo.
  struct SFormat {
    const char* name;
    int format;
    int channels;
  } formats[] = {{"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1},
                 {"stereo.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2},
                 {"mono.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1}};
  for (const SFormat& format : formats) {
    // Zeroed first: for writing, libsndfile needs the rate, the channels and the format, and these
    // are filled in below.
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = format.channels;
    info.format = format.format;
    const std::string path = folder + "/" + format.name;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
      // There is no handle to ask when opening fails, so the library's general error is read with
      // a null one. The loop then goes on with the other formats.
      Fail(std::string("cannot write ") + format.name + ": " + sf_strerror(nullptr));
      continue;
    }
    // 200 frames at 8000 Hz last 25 ms. Stereo needs 400 samples, since the channels are
    // interleaved.
    std::vector<short> samples(200 * format.channels);
    // A sawtooth of 40 steps from -16000 up to 39 * 800 - 16000 = 15200, well within the range of
    // a short.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<short>((i % 40) * 800 - 16000);
    // This call counts single samples and not frames, and the count has to be a multiple of the
    // channels.
    sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing completes the file, so it must happen before anything reads it.
    sf_close(file);
  }
}

// Files the platform services write, made by running them in a scratch folder.
// The game's four save files as the game writes them, each after the byte
// that picks its type in the target.
void GameSaveSeeds(const std::string& folder) {
  fs::create_directories(folder);
  // The host gets the folder with its trailing slash, because file names are appended directly to
  // the save path below.
  CFolderSaveHost host(folder + "/");
  SGameOption option;
  // The host and the option are passed by address; declared earlier, they are destroyed after the
  // save system that was given them.
  CSaveFileSystem saves(&host, &option);
  // The id is 2^32 + 5, so code that kept 32 bits of it would come back with 5.
  saves.SetAccountUserId(4294967301LL);
  // The values are set before the loop so that the saved files have content.
  saves.SetUIPosition("MoveStick", 120, 80, 0);
  saves.SetUIPosition("FireButton", 840, 90, 1);
  saves.AddPassedLevel(1001);
  saves.AddPassedLevel(1002);
  for (int type = 1; type <= 4; ++type) {
    // Save reports success with 1, so any other result counts as a failure.
    if (saves.Save(type) != 1) Fail("game save seed " + std::to_string(type));
    // Types run from 1 to 4 and the selector byte from 0 to 3. The braces matter: with parentheses
    // this would be a vector of type - 1 zero bytes.
    Bytes seed{static_cast<uint8_t>(type - 1)};
    const Bytes file = ReadPlain(host.GetSavePath() + std::string(saves.GetFileName(type)));
    seed.insert(seed.end(), file.begin(), file.end());
    Put("game_saves", "type" + std::to_string(type) + ".bin", seed);
  }
}

// Runs the services that write each format and copies the files they leave, so these seeds follow
// a change of format without being edited. The steps share one scratch folder, which is emptied
// before the first and removed after the last.
void SaveSeeds() {
  const std::string scratch = g_output + "/.scratch";
  // Left-overs of an interrupted run would otherwise be picked up by the stores and end up in the
  // seeds.
  fs::remove_all(scratch);
  fs::create_directories(scratch);

  platform::CGameCenterStore store(scratch + "/scores");
  store.AuthenticateLocalPlayer();
  std::string error;
  // A negative score and an achievement name with a space are the less usual values for a
  // line-based text file.
  if (!store.ReportScore("board.main", 1200, &error) || !store.ReportScore("board.fuzz", -5, &error) ||
      !store.ReportAchievement("achievement.first kill", 50.0, &error)) {
    Fail("score store seed: " + error);
  }
  Put("score_store", "scores.txt", ReadPlain(scratch + "/scores/scores.txt"));
  Put("score_store", "achievements.txt", ReadPlain(scratch + "/scores/achievements.txt"));

  platform::CAnalyticsLog log(scratch + "/analytics.log");
  // One entry has no parameters and the next has a JSON object, with a tab in its label that has
  // to survive in a text log.
  log.Write("first", "start", nullptr);
  log.Write("second", "level\tend", platform::CAnalyticsLog::JsonObject("level", "3").c_str());
  Put("analytics_log", "analytics.log", ReadPlain(scratch + "/analytics.log"));

  platform::CLocalNotifications notifications(scratch + "/services");
  notifications.SetBadgeNumber(2);
  // The line break in the message tests how the file keeps one entry apart from the next.
  notifications.Schedule(1700000000, "come back\nsoon");
  Put("save_files", "notifications.txt", ReadPlain(scratch + "/services/notifications.txt"));
  // Get is called for what it leaves behind: the file read on the next line.
  platform::CDeviceIdentity(scratch + "/services").Get("device_id");
  Put("save_files", "device_id", ReadPlain(scratch + "/services/device_id"));

  // The settings file as the store writes it.
  cocos2d::CCFileUtils::setSaveFolder((scratch + "/save").c_str());
  cocos2d::CCUserDefault* defaults = cocos2d::CCUserDefault::sharedUserDefault();
  // The characters &, < and > have to be escaped in XML, so this value shows how the store writes
  // them.
  defaults->setStringForKey("user_name", "seed & <name>");
  defaults->setIntegerForKey("ResVersion", 3);
  defaults->setStringForKey("zone_list", "3,5,\xE4\xBD\xA0");
  // The shared object is dropped before its file is read, so it does not outlive the scratch
  // folder.
  cocos2d::CCUserDefault::purgeSharedUserDefault();
  Put("user_default", "UserDefault.xml", ReadPlain(scratch + "/save/UserDefault.xml"));

  GameSaveSeeds(scratch + "/game");
  fs::remove_all(scratch);
}

void TextSeeds() {
  // A line break, two-byte-wide glyphs and a double space are the places where wrapping has to
  // decide something.
  PutText("text", "chat", "Nice shot!\nGG \xE4\xBD\xA0\xE5\xA5\xBD  wrapped words go on and on");
  // Three kinds of invalid UTF-8: a three-byte character cut after two bytes, a slash encoded
  // overlong in two bytes, and a four-byte sequence for 0x110000, one past the last code point.
  PutText("text", "broken-utf8", "cut \xE4\xBD and overlong \xC0\xAF and \xF4\x90\x80\x80 end");
}

// Bitmap-font descriptions from zorvo_font's library, each followed by a
// label text and an options byte (wrapping width, break mode, alignment).
void BMFontSeeds() {
  using tools::CBitmapFontWriter;
  // One description is the base of the variants below, which change either how it is written or a
  // copy of it.
  CBitmapFontWriter::SDescription font;
  font.size = 16;
  font.lineHeight = 18;
  font.base = 14;
  font.scaleW = font.scaleH = 64;
  font.page = "page.png";
  font.chars.push_back({' ', 0, 0, 0, 0, 0, 14, 5});
  // Eight glyphs, 7 pixels wide, stand 8 pixels apart: A starts at x = 0 and H at 56, ending at 63
  // within the 64-pixel page.
  for (uint32_t c = 'A'; c <= 'H'; ++c) {
    font.chars.push_back({c, static_cast<int>(c - 'A') * 8, 0, 7, 12, 1, 2, 8});
  }
  // This character is outside ASCII. The label spells it as the UTF-8 bytes C3 A9, so it is found
  // only if the text is decoded first.
  font.chars.push_back({0xE9, 0, 16, 7, 14, 0, 0, 8});
  font.kernings.push_back({'A', 'B', -1});
  // The literal is split before the last A because a hex escape takes in all the hex digits after
  // it, and A is one. The label begins with AB, the pair that has a kerning entry, and the closing
  // separator sets the options byte apart.
  const std::string label = kPart + "ABC DEF\nGH \xC3\xA9" "A" + kPart;
  CBitmapFontWriter::SWriteOptions plain;
  PutText("bm_font", "wrapped.fnt", CBitmapFontWriter::Describe(font, plain) + label + "\x05");
  CBitmapFontWriter::SWriteOptions crlf;
  crlf.crlf = true;
  PutText("bm_font", "crlf-right.fnt", CBitmapFontWriter::Describe(font, crlf) + label + "\x85");
  CBitmapFontWriter::SWriteOptions missing;
  // These keys are left out of the written description, so the reader meets a glyph without its x
  // and a header without padding.
  missing.omitKeys = {"char.x", "padding"};
  PutText("bm_font", "missing-keys.fnt", CBitmapFontWriter::Describe(font, missing) + label + "\x03");
  CBitmapFontWriter::SDescription twice = font;
  // A second entry for A with another rectangle and advance, still inside the page, so the result
  // depends on which of the two is kept.
  twice.chars.push_back({'A', 40, 40, 20, 20, -3, -3, 30});
  PutText("bm_font", "duplicate.fnt", CBitmapFontWriter::Describe(twice, plain) + label + "\x43");
  CBitmapFontWriter::SDescription outside = font;
  // The page name points out of the font's own folder.
  outside.page = "../page.png";
  PutText("bm_font", "page-outside.fnt", CBitmapFontWriter::Describe(outside, plain) + label + "\x02");
  // The demo font goes in as it is, with no label or options byte after it.
  Put("bm_font", "demo-title.fnt", ReadPlain(g_content + "/demo_title.fnt"));
}

void KeywordSeeds() {
  // Keywords and their values alternate, parted by the separator. The last part stands without a
  // keyword: sixteen numbers that form an identity matrix.
  PutText("keywords", "pass",
          "Shininess" + kPart + "32.5" + kPart + "Ambient" + kPart + "0.2 0.2 0.2 1" + kPart + "ShadeMode" + kPart +
              "GL_FLAT" + kPart + "ShaderVertex" + kPart + "crate_vs.shader" + kPart +
              "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1");
}

// Turns an error reported by PhysX into a seed failure. It passes on the message and drops the
// error code and source position.
class CQuietErrors : public physx::PxErrorCallback {
 public:
  void reportError(physx::PxErrorCode::Enum, const char* message, const char*, int) override { Fail(message); }
};

// Level designs by our writer: the built demo level, a design of every
// record kind and control op, and each malformed form.
void LevelDesignSeeds() {
  using tools::CLevelDesignWriter;
  Put("level_design", "demo.level", Content("demo.level"));
  // The waypoint target takes three whole levels, one of which the design target gets as well.
  for (const char* level : {"demo.level", "depot.level", "preview.level"}) Put("level_waypoints", level, Content(level));

  CLevelDesignWriter all;
  CLevelDesignWriter::SWaypoint waypoint;
  waypoint.id = 3;
  // One argument of each kind the writer offers, so a reader has to step over differing sizes.
  waypoint.args = {CLevelDesignWriter::Int(4), CLevelDesignWriter::Float(0.5f), CLevelDesignWriter::String("spawn"),
                   CLevelDesignWriter::Valueless(7)};
  // The first link leads back to the waypoint itself and the second to number 9, which this design
  // does not contain.
  waypoint.links = {3, 9};
  all.AddWaypoint(waypoint);
  CLevelDesignWriter::STrigger trigger;
  trigger.id = 1;
  // The numbers refer to scripts 2 and 3, added further down; they are ids and do not depend on
  // the order of adding.
  trigger.script = 2;
  trigger.condition = 3;
  // Half extents of 5 make a box 10 units wide on each axis.
  trigger.halfExtent[0] = trigger.halfExtent[1] = trigger.halfExtent[2] = 5.0f;
  trigger.flags = 0x07FF;
  all.AddTrigger(trigger);
  CLevelDesignWriter::CScriptBuilder main(1);
  // An If with an Else branch, then a call and a return, so the script covers nesting as well as
  // plain actions. The numbers given to If and Call are those of the scripts added after it.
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
  // A design with no records at all, the smallest well-formed file.
  Put("level_design", "empty.level", CLevelDesignWriter().Write());
  // Runs over the writer's own list of malformations, so one added there gets a seed here without
  // further work. The name becomes the file name and has to be unique.
  for (int how = 0; how < CLevelDesignWriter::kMalformationCount; ++how) {
    Put("level_design", std::string(CLevelDesignWriter::MalformationName(how)) + ".level",
        CLevelDesignWriter::WriteMalformed(static_cast<CLevelDesignWriter::EMalformation>(how)));
  }
}

void CookedMeshSeeds() {
  // The foundation keeps using the allocator and the error callback, so both are declared first
  // and are still there when it is released at the end.
  physx::PxDefaultAllocator allocator;
  CQuietErrors errors;
  physx::PxFoundation* foundation = physx::PxCreateFoundation(physx::PX_PHYSICS_VERSION, allocator, errors);
  // Without a foundation the cooking object stays null, and both failures end in the same branch
  // below.
  physx::PxCooking* cooking = foundation ? physx::PxCreateCooking(physx::PX_PHYSICS_VERSION, *foundation,
                                                                  physx::PxCookingParams(physx::PxTolerancesScale()))
                                         : nullptr;
  // Four corners of a unit square in the plane y = 0, split into two triangles that share the edge
  // between points 1 and 2.
  const float points[] = {0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1};
  const uint32_t triangles[] = {0, 1, 2, 1, 3, 2};
  physx::PxTriangleMeshDesc desc;
  // Count, stride in bytes and data: three floats make a stride of 12. The arrays are only pointed
  // to, so they must last until the cooking is done.
  desc.points = {4, sizeof(float) * 3, points};
  desc.triangles = {2, sizeof(uint32_t) * 3, triangles};
  PxToolkit::MemoryOutputStream out;
  if (cooking == nullptr || !cooking->cookTriangleMesh(desc, out)) {
    Fail("cooking the seed mesh failed");
  } else {
    Put("cooked_mesh", "square.cooked", Bytes(out.getData(), out.getData() + out.getSize()));
  }
  // Released in the reverse order of creation, since the cooking object was made from the
  // foundation.
  if (cooking) cooking->release();
  if (foundation) foundation->release();
}


// Battle-HUD layouts written by the layout writer: two scenes, one with a
// left-handed place, texts and sprites.
void HudLayoutSeeds() {
  tools::CHudLayoutWriter writer;
  // The adjacent literals form one text, in which the line breaks end the records. The ampersand
  // in "Fire & go" has to be escaped in the XML that comes out. The second scene has one control
  // with no attributes, so the reader's defaults are used too.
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
  // The written layout also goes to the drawing target, next to the two real ones.
  Put("hud_layout_draw", "layout.xml", writer.GetBytes());
}

}  // namespace fuzz_seeds
