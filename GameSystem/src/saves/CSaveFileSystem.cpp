/*
 * Loads and saves four kinds of local file: options, interface positions, passed levels and newly
 * bound SNS types. Load and Save check the type and the folder, then hand a content method to
 * ReadFile or WriteFile, which deal with the header, the key and the disk. Each content reader
 * must mirror its writer field by field. LoadAll and SaveAll cover the first three kinds and share
 * the loaded flag; the account file is handled by itself, as its name depends on the user id.
 */
#include "GameSystem/src/saves/CSaveFileSystem.h"

#include <algorithm>
#include <cstdio>

#include "GameSystem/src/saves/CSaveDataReader.h"
#include "GameSystem/src/saves/CSaveDataWriter.h"
#include "GameSystem/src/saves/ISaveFileHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "GameSystem/src/system/hooks/IDebugConsole.h"
#include "GameSystem/src/system/hooks/IGamePlatformBridge.h"
#include "GameSystem/src/system/hooks/SGameNeighbours.h"
#include "VoEngine/src/core/VoHashName.h"
#include "VoEngine/src/core/VoRandomSource.h"
#include "platform/services/CSaveFile.h"

namespace {

const char kOptionFile[] = "Zorvo_option.bin";
const char kUICustomFile[] = "Zorvo_ui_custom.bin";
const char kPassLevelFile[] = "Zorvo_pass_level.bin";
const char kAccountSnsFile[] = "Zorvo_account_new_bind_sns.bin";

constexpr uint8_t kContentVersion = 0;
constexpr int kMaxKey = 100;
constexpr int kSnsTypes[] = {1, 2, 3};
// One saved position: name hash, x and y, 4 bytes each.
constexpr size_t kPositionBytes = 12;
constexpr size_t kIntBytes = 4;

IDebugConsole* Console() { return IDebugConsole::Get(); }

// A key from 0 to 100: a uniform value in [0, 1) times 101, cut.
int32_t NewKey() {
  // Masking off the top bit keeps the draw within 0 to 2147483647, so the fraction below is never
  // negative.
  const uint32_t draw = static_cast<uint32_t>(Engine::NextRandom()) & 0x7FFFFFFFu;
  // A draw of 1073741824 is the fraction 0.5, which gives 50.5 and so key 50. The largest draw
  // stays just below 101 and gives 100.
  const int32_t key = static_cast<int32_t>(static_cast<double>(draw) / 2147483648.0 * (kMaxKey + 1));
  return key > kMaxKey ? 0 : key;
}

// Without a platform bridge every type counts as not bound.
int IsSnsBoundNow(int type) {
  IGamePlatformBridge* platform = g_GameNeighbours.platform;
  return platform != nullptr ? platform->IsSnsBound(type) : 0;
}

void WritePositions(CSaveDataWriter* writer, const std::map<uint32_t, CSaveFileSystem::SUIPosition>& positions) {
  writer->WriteInt(static_cast<int32_t>(positions.size()));
  // The map is ordered by hash, so the positions are written in ascending hash order, whatever
  // order they were set in.
  for (const auto& entry : positions) {
    writer->WriteUInt(entry.second.m_uNameHash);
    writer->WriteInt(entry.second.m_nX);
    writer->WriteInt(entry.second.m_nY);
  }
}

bool ReadPositions(CSaveDataReader* reader, std::map<uint32_t, CSaveFileSystem::SUIPosition>* positions) {
  int32_t count = 0;
  // The count must fit the remaining bytes at 12 per position, so a damaged count is refused
  // before the loop starts.
  if (!reader->ReadCount(&count, kPositionBytes)) return false;
  for (int32_t i = 0; i < count; ++i) {
    // If a hash occurs twice, the later position replaces the earlier one.
    CSaveFileSystem::SUIPosition position;
    if (!reader->ReadUInt(&position.m_uNameHash) || !reader->ReadInt(&position.m_nX) ||
        !reader->ReadInt(&position.m_nY)) {
      return false;
    }
    (*positions)[position.m_uNameHash] = position;
  }
  return true;
}

}  // namespace

CSaveFileSystem::CSaveFileSystem(ISaveFileHost* host, SGameOption* option)
    : CSingleton<CSaveFileSystem>(this), m_pHost(host), m_pOption(option) {}

CSaveFileSystem::~CSaveFileSystem() = default;

const char* CSaveFileSystem::GetFileName(int type) {
  switch (type) {
    case kTypeOption:
      return kOptionFile;
    case kTypeUICustom:
      return kUICustomFile;
    case kTypePassLevel:
      return kPassLevelFile;
    case kTypeAccountSns:
      // The name is built in a member buffer, so the returned pointer shows the new name after the
      // next call for this type. User id 42 gives "42_" followed by kAccountSnsFile.
      std::snprintf(m_szAccountFileName, sizeof m_szAccountFileName, "%lld_%s",
                    static_cast<long long>(m_nAccountUserId), kAccountSnsFile);
      return m_szAccountFileName;
    default:
      return nullptr;
  }
}

// Always puts a slash after the folder, so an empty folder would give a path at the root. Load,
// Save and CheckFileExist therefore refuse an empty folder before they come here.
std::string CSaveFileSystem::PathOf(const char* name) const {
  const char* folder = m_pHost != nullptr ? m_pHost->GetSavePath() : "";
  return std::string(folder != nullptr ? folder : "") + "/" + name;
}

// A result other than null promises two things that Load and Save build on: the type has a file,
// and the host exists and names a folder. The operation is used only in the messages.
const char* CSaveFileSystem::CheckedFileName(int type, const char* operation) {
  const char* name = GetFileName(type);
  if (name == nullptr) {
    ConsolePrintf(Console(), 1, "Error: The type(%d) hasn't file when calls CSaveFileSystem::%s...\n", type,
                  operation);
    return nullptr;
  }
  const char* folder = m_pHost != nullptr ? m_pHost->GetSavePath() : nullptr;
  if (folder == nullptr || *folder == '\0') {
    ConsolePrintf(Console(), 1,
                  "Error: GameSystem doesn't set m_szAppSavePath param when calls CSaveFileSystem::%s...\n",
                  operation);
    return nullptr;
  }
  return name;
}

int CSaveFileSystem::Load(int type) {
  const char* name = CheckedFileName(type, "Load");
  if (name == nullptr) return 0;
  if (!CheckFileExist(name)) {
    // No option file although level data of version 2 or higher is installed: this is noted in the
    // options, but the load still returns 0.
    if (type == kTypeOption && m_pOption != nullptr && m_pHost != nullptr &&
        m_pHost->GetInstalledLevelDataVersion() >= 2) {
      m_pOption->m_nUpdateInstallFlag = 1;
    }
    return 0;
  }
  // The host needs no null test here, because CheckedFileName has already returned null without
  // one.
  if (type == kTypeOption) return LoadOption_Version_1(name, m_pHost->GetSavePath());
  ContentReader content = nullptr;
  const char* loader = nullptr;
  // The result can be ignored: LoaderOf knows the same four types as GetFileName, and other types
  // were turned away above.
  LoaderOf(type, &content, &loader);
  return ReadFile(PathOf(name), loader, content);
}

// Pairs each type with its content reader and the name shown in messages. It leaves both outputs
// untouched for an unknown type, so a caller must make sure of the type or test the result.
bool CSaveFileSystem::LoaderOf(int type, ContentReader* content, const char** name) {
  switch (type) {
    case kTypeOption:
      *content = &CSaveFileSystem::ReadOption;
      *name = "LoadOption_Version_1";
      return true;
    case kTypeUICustom:
      *content = &CSaveFileSystem::ReadUIInfo;
      *name = "LoadUIInfo";
      return true;
    case kTypePassLevel:
      *content = &CSaveFileSystem::ReadPassLevelInfo;
      *name = "LoadPassLevelInfo";
      return true;
    case kTypeAccountSns:
      *content = &CSaveFileSystem::ReadAccountNewBindSNS;
      *name = "LoadAccountNewBindSNS";
      return true;
    default:
      return false;
  }
}

// Runs the same header and content steps as Load on bytes already in memory, so it needs neither a
// folder nor a file.
int CSaveFileSystem::LoadFromBytes(int type, const std::string& bytes) {
  ContentReader content = nullptr;
  const char* loader = nullptr;
  if (!LoaderOf(type, &content, &loader)) return 0;
  return ReadBytes(bytes, "(bytes)", loader, content);
}

int CSaveFileSystem::Save(int type) {
  const char* name = CheckedFileName(type, "Save");
  if (name == nullptr) return 0;
  switch (type) {
    case kTypeOption:
      return WriteFile(name, "SaveOption", &CSaveFileSystem::WriteOption);
    case kTypeUICustom:
      return WriteFile(name, "SaveUIInfo", &CSaveFileSystem::WriteUIInfo);
    case kTypePassLevel:
      return WriteFile(name, "SavePassLevelInfo", &CSaveFileSystem::WritePassLevelInfo);
    // Only kTypeAccountSns gets here, since CheckedFileName has refused unknown types. A new type
    // needs its own case, or it would be written with the account content.
    default:
      return WriteFile(name, "SaveAccountNewBindSNS", &CSaveFileSystem::WriteAccountNewBindSNS);
  }
}

// The order matters: defaults go in first so that they stand when there is no option file, then
// the file overrides them, and the startup input mode is applied to the outcome. Later calls do
// nothing until SaveAll clears the flag.
void CSaveFileSystem::LoadAll() {
  if (m_bLoaded) return;
  if (m_pOption != nullptr) {
    m_pOption->ResetToDefaults();
    m_pOption->ResetHintCounters();
  }
  Load(kTypeOption);
  if (m_pOption != nullptr) m_pOption->ApplyStartupInputMode();
  Load(kTypeUICustom);
  Load(kTypePassLevel);
  // Set even if a load failed, so a missing file is not tried again on every call.
  m_bLoaded = 1;
}

void CSaveFileSystem::SaveAll() {
  Save(kTypeOption);
  Save(kTypeUICustom);
  Save(kTypePassLevel);
  // Lets the next LoadAll read the files again, whether or not the saves succeeded.
  m_bLoaded = 0;
}

int CSaveFileSystem::CheckFileExist(const char* name) {
  if (name == nullptr) {
    ConsolePrintf(Console(), 1, "Error: The file(%s) hasn't file when calls CSaveFileSystem::CheckFileExist...\n",
                  "(null)");
    return 0;
  }
  const char* folder = m_pHost != nullptr ? m_pHost->GetSavePath() : nullptr;
  if (folder == nullptr || *folder == '\0') {
    ConsolePrintf(Console(), 1, "Error: GameSystem doesn't set m_szAppSavePath param when calls CheckFileExist::Save...\n");
    return 0;
  }
  // Opening for reading is the test, so a file that exists but cannot be opened counts as absent.
  FILE* file = std::fopen(PathOf(name).c_str(), "rb");
  if (file == nullptr) return 0;
  std::fclose(file);
  return 1;
}

// Builds the whole file in memory before WriteAll touches the disk. Each save draws a new key, so
// the same content can give different bytes from one save to the next.
int CSaveFileSystem::WriteFile(const char* name, const char* writer, ContentWriter content) {
  const int32_t key = NewKey();
  CSaveDataWriter out(key);
  // The five header bytes, a 0 and the key, stay unscrambled because ReadBytes needs the key
  // before it can unscramble the rest.
  out.WritePlainByte(0);
  out.WritePlainInt(key);
  (this->*content)(&out);
  const std::string path = PathOf(name);
  if (!platform::CSaveFile::WriteAll(path, out.GetBytes())) {
    ConsolePrintf(Console(), 1, "Failed: Open [%s] when calls CSaveFileSystem::%s... \n", path.c_str(), writer);
    return 0;
  }
  return 1;
}

int CSaveFileSystem::ReadFile(const std::string& path, const char* loader, ContentReader content) {
  std::string bytes;
  if (!platform::CSaveFile::ReadAll(path, kMaxFileBytes, &bytes)) {
    ConsolePrintf(Console(), 1, "Failed: Open [%s] when calls CSaveFileSystem::%s... \n", path.c_str(), loader);
    return 0;
  }
  return ReadBytes(bytes, path, loader, content);
}

int CSaveFileSystem::ReadBytes(const std::string& bytes, const std::string& shown, const char* loader,
                               ContentReader content) {
  // The 0 is only a placeholder: the header is read plain, and the key found there is set before
  // the content method runs.
  CSaveDataReader in(bytes, 0);
  uint8_t first = 0;
  int32_t key = 0;
  int result = 0;
  if (in.ReadPlainByte(&first) && in.ReadPlainInt(&key)) {
    in.SetKey(key);
    result = (this->*content)(&in);
  }
  // Content methods return 1 for success, 0 for damage and -1 for a refusal they have already
  // reported. Only 0 prints the damage message, and the caller sees both failures as 0.
  if (result == 0) {
    ConsolePrintf(Console(), 1, "Failed: [%s] is damaged when calls CSaveFileSystem::%s... \n", shown.c_str(), loader);
  }
  return result == 1 ? 1 : 0;
}

int CSaveFileSystem::LoadOption_Version_1(const char* name, const char* folder) {
  // With no folder the name is used as the path by itself.
  const std::string path = folder != nullptr && *folder != '\0' ? std::string(folder) + "/" + name : name;
  return ReadFile(path, "LoadOption_Version_1", &CSaveFileSystem::ReadOption);
}

void CSaveFileSystem::WriteOption(CSaveDataWriter* writer) const {
  // Without an option object the file is filled with defaults, so it still has complete content.
  SGameOption defaults;
  (m_pOption != nullptr ? m_pOption : &defaults)->Write(writer);
}

int CSaveFileSystem::ReadOption(CSaveDataReader* reader) {
  if (m_pOption == nullptr) return 0;
  return m_pOption->Read(reader) ? 1 : 0;
}

void CSaveFileSystem::WriteUIInfo(CSaveDataWriter* writer) const {
  writer->WriteByte(kContentVersion);
  // Positions belong to a screen size, so the size is saved with them and compared in ReadUIInfo.
  writer->WriteInt(m_pHost != nullptr ? m_pHost->GetScreenWidth() : 0);
  writer->WriteInt(m_pHost != nullptr ? m_pHost->GetScreenHeight() : 0);
  WritePositions(writer, m_RightHandedPositions);
  WritePositions(writer, m_LeftHandedPositions);
}

int CSaveFileSystem::ReadUIInfo(CSaveDataReader* reader) {
  // Clearing first means that every failure below leaves both layouts empty, not with positions
  // from before the load.
  m_RightHandedPositions.clear();
  m_LeftHandedPositions.clear();
  uint8_t version = 0;
  int32_t width = 0;
  int32_t height = 0;
  if (!reader->ReadByte(&version) || !reader->ReadInt(&width) || !reader->ReadInt(&height)) return 0;
  const int screenWidth = m_pHost != nullptr ? m_pHost->GetScreenWidth() : 0;
  const int screenHeight = m_pHost != nullptr ? m_pHost->GetScreenHeight() : 0;
  // A file saved at 960 x 640 is refused on a 1280 x 720 screen. The -1 keeps ReadBytes from
  // calling it damaged as well.
  if (width != screenWidth || height != screenHeight) {
    ConsolePrintf(Console(), 1, "本地的UI自定义存档的分辨率与当前的分辨率不一致，读档(%s)失败！\n", kUICustomFile);
    return -1;
  }
  // Both layouts are read into locals and swapped in together, so damage in the left-handed part
  // does not leave the right-handed one loaded alone.
  std::map<uint32_t, SUIPosition> right;
  std::map<uint32_t, SUIPosition> left;
  if (!ReadPositions(reader, &right) || !ReadPositions(reader, &left)) return 0;
  m_RightHandedPositions.swap(right);
  m_LeftHandedPositions.swap(left);
  return 1;
}

void CSaveFileSystem::WritePassLevelInfo(CSaveDataWriter* writer) const {
  writer->WriteByte(kContentVersion);
  writer->WriteInt(static_cast<int32_t>(m_PassedLevels.size()));
  for (int32_t level : m_PassedLevels) writer->WriteInt(level);
}

int CSaveFileSystem::ReadPassLevelInfo(CSaveDataReader* reader) {
  // As with the positions, a failed read leaves the list empty.
  m_PassedLevels.clear();
  uint8_t version = 0;
  int32_t count = 0;
  if (!reader->ReadByte(&version) || !reader->ReadCount(&count, kIntBytes)) return 0;
  std::vector<int32_t> levels;
  for (int32_t i = 0; i < count; ++i) {
    int32_t level = 0;
    if (!reader->ReadInt(&level)) return 0;
    // Keeps the first of equal ids, in file order: 5, 7, 5 becomes 5, 7.
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
  }
  m_PassedLevels.swap(levels);
  return 1;
}

void CSaveFileSystem::WriteAccountNewBindSNS(CSaveDataWriter* writer) const {
  writer->WriteByte(kContentVersion);
  writer->WriteInt(static_cast<int32_t>(m_NewlyBoundSns.size()));
  // Only the keys are saved, which loses nothing for entries read from a file, where key and value
  // are equal.
  for (const auto& entry : m_NewlyBoundSns) writer->WriteInt(entry.first);
}

int CSaveFileSystem::ReadAccountNewBindSNS(CSaveDataReader* reader) {
  m_NewlyBoundSns.clear();
  uint8_t version = 0;
  int32_t count = 0;
  if (!reader->ReadByte(&version) || !reader->ReadCount(&count, kIntBytes)) return 0;
  std::map<int32_t, int32_t> types;
  for (int32_t i = 0; i < count; ++i) {
    int32_t type = 0;
    if (!reader->ReadInt(&type)) return 0;
    // A type that occurs twice ends up as one entry.
    types[type] = type;
  }
  m_NewlyBoundSns.swap(types);
  return 1;
}

void CSaveFileSystem::SetUIPosition(const char* name, int x, int y, int leftHanded) {
  const uint32_t hash = Engine::HashName(name);
  // Creates the entry on first use and overwrites it later. The change stays in memory until the
  // interface file is saved.
  SUIPosition& position = (leftHanded ? m_LeftHandedPositions : m_RightHandedPositions)[hash];
  position.m_uNameHash = hash;
  position.m_nX = x;
  position.m_nY = y;
}

// The pointer leads into the map: setting other positions does not disturb it, but loading the
// interface file clears the map and ends its life.
const CSaveFileSystem::SUIPosition* CSaveFileSystem::GetUIPosition(const char* name, int leftHanded) const {
  const auto& positions = leftHanded ? m_LeftHandedPositions : m_RightHandedPositions;
  const auto found = positions.find(Engine::HashName(name));
  return found != positions.end() ? &found->second : nullptr;
}

void CSaveFileSystem::AddPassedLevel(int levelId) {
  // The test keeps each level in the list once, as ReadPassLevelInfo also does.
  if (!IsLevelPassed(levelId)) m_PassedLevels.push_back(levelId);
}

int CSaveFileSystem::IsLevelPassed(int levelId) const {
  return std::find(m_PassedLevels.begin(), m_PassedLevels.end(), levelId) != m_PassedLevels.end() ? 1 : 0;
}

void CSaveFileSystem::RecordSnsBindState() {
  // Overwrites the earlier snapshot for these three types.
  for (int type : kSnsTypes) m_SnsBindState[type] = IsSnsBoundNow(type);
}

// A type counts only if it is recorded as newly bound and is still bound now. Type 2 goes before
// type 1 when both qualify; type 3 is not reported, so a record of 3 alone gives 0.
int CSaveFileSystem::GetNewlyBoundSns() const {
  if (m_NewlyBoundSns.empty()) return 0;
  if (m_NewlyBoundSns.count(2) != 0 && IsSnsBoundNow(2)) return 2;
  if (m_NewlyBoundSns.count(1) != 0 && IsSnsBoundNow(1)) return 1;
  return 0;
}

void CSaveFileSystem::ClearSnsBindState() {
  m_SnsBindState.clear();
  m_SnsOtherState.clear();
  m_NewlyBoundSns.clear();
  // Saved after the clearing, so the account file then holds a count of 0. Saving first would
  // bring the old types back at the next load.
  Save(kTypeAccountSns);
}
