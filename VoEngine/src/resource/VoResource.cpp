/*
 * Loads and copies share one order: BeginLoad releases the old content, the stream takes in the
 * new bytes, and the kind's LoadFromStream builds from them. Reload has no such first step and
 * leaves the release to its caller. The stream also holds the name and path, so those accessors
 * pass straight to it. A step that fails logs, unloads and returns 0.
 */
#include "VoEngine/src/resource/VoResource.h"

#include <string>

#include "VoEngine/src/core/VoLog.h"

namespace Engine {

namespace {

constexpr const char* kSourceFile = "VoResource.cpp";

}  // namespace

VO_IMPLEMENT_CLASS(CResource, CBase)

CResource::CResource(CResourceManager* manager) : m_pManager(manager) {}

// The derived object is already gone when this runs, so no kind's override of Reset could be
// reached from here.
CResource::~CResource() {
  m_Stream.Clear();
  CResource::Reset();
}

int CResource::IsLoaded() const { return m_Stream.IsLoaded(); }

// Emptying rather than only forgetting the stream's fields, so that a call
// while it holds bytes cannot leak them.
void CResource::Reset() { m_Stream.Clear(); }

void CResource::Unload() {
  m_Stream.Clear();
  CResource::Reset();
}

CResourceManager* CResource::GetManager() const { return m_pManager; }

int CResource::SetName(const char* name) { return m_Stream.SetName(name); }

const char* CResource::GetName() const { return m_Stream.GetName(); }

uint32_t CResource::GetNameHash() const { return m_Stream.GetNameHash(); }

int CResource::SetPath(const char* path) { return m_Stream.SetPath(path); }

const char* CResource::GetPath() const { return m_Stream.GetPath(); }

CStream* CResource::GetStream() { return &m_Stream; }

void CResource::BeginLoad() {
  // A resource loaded again must not keep what its previous load built.
  Unload();
  // Kinds override Unload to keep the stream, so the old bytes have to be dropped separately.
  m_Stream.Clear();
}

// Being a macro, it logs the line of the step that failed and returns from the calling method. The
// operation must be a string literal, since it is joined into the format.
#define VO_RESOURCE_FAIL(operation, message)                                              \
  do {                                                                                    \
    LogMessage("CResource::" operation " Error: %s %s %d\n", message, kSourceFile, __LINE__); \
    Unload();                                                                             \
    return 0;                                                                             \
  } while (0)

int CResource::CopyFrom(const CResource* other) {
  // Copying from itself is refused before BeginLoad, which would empty the very bytes to be
  // copied.
  if (other == nullptr || other == this) return 0;
  LogMessage("Copy from resource: %s\n", other->GetName());
  BeginLoad();
  if (!m_Stream.CopyFrom(&other->m_Stream)) VO_RESOURCE_FAIL("CopyFrom", "Copy data fail.");
  if (!LoadFromStream()) VO_RESOURCE_FAIL("CopyFrom", "Load stream fail.");
  return 1;
}

int CResource::LoadFromFile(const char* path) {
  if (path == nullptr) return 0;
  // The path may be this resource's own, which the load empties first.
  std::string source(path);
  LogMessage("Load from file: %s\n", source.c_str());
  BeginLoad();
  if (!m_Stream.LoadFromFile(source.c_str())) VO_RESOURCE_FAIL("LoadFromFile", "Load file fail.");
  if (!LoadFromStream()) VO_RESOURCE_FAIL("LoadFromFile", "Load stream fail.");
  return 1;
}

int CResource::LoadFromZip(const char* packagePath, const char* entryName) {
  if (packagePath == nullptr || entryName == nullptr) return 0;
  // Both strings are copied before BeginLoad, because either may point into the stream it empties.
  std::string package(packagePath);
  std::string entry(entryName);
  LogMessage("Load from zip: %s<%s>\n", package.c_str(), entry.c_str());
  BeginLoad();
  if (!m_Stream.LoadFromZip(package.c_str(), entry.c_str())) VO_RESOURCE_FAIL("LoadFromZip", "Load zip fail.");
  if (!LoadFromStream()) VO_RESOURCE_FAIL("LoadFromZip", "Load stream fail.");
  return 1;
}

int CResource::LoadFromZip(ZZIP_DIR* package, const char* entryName) {
  if (package == nullptr || entryName == nullptr) return 0;
  std::string entry(entryName);
  LogMessage("Load from zip: <%s>\n", entry.c_str());
  BeginLoad();
  if (!m_Stream.LoadFromZip(package, entry.c_str())) VO_RESOURCE_FAIL("LoadFromZip", "Load zip fail.");
  if (!LoadFromStream()) VO_RESOURCE_FAIL("LoadFromZip", "Load stream fail.");
  return 1;
}

int CResource::Reload() {
  LogMessage("Reload: <%s>\n", m_Stream.GetPath());
  if (!m_Stream.Reload()) VO_RESOURCE_FAIL("Reload", "Reload stream fail.");
  if (!LoadFromStream()) VO_RESOURCE_FAIL("Reload", "Load from stream fail.");
  return 1;
}

#undef VO_RESOURCE_FAIL

int CResource::SaveToFile(const char* path) {
  if (path == nullptr) return 0;
  std::string target(path);
  int result = 0;
  FILE* file = std::fopen(target.c_str(), "wb");
  if (file != nullptr) {
    result = Save(file);
    // Closing flushes the last buffered bytes, so a write error such as a full disk may show only
    // here; it turns a successful Save into 0.
    if (std::fclose(file) != 0) result = 0;
  }
  SetPath(target.c_str());
  return result;
}

}  // namespace Engine
