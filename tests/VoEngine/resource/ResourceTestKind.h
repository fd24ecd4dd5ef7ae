#pragma once
// A resource kind of the tests' own over the generic registry: it builds from
// any non-empty bytes unless they start with '!', keeps them as text, and
// counts its live objects and its builds.
#include <cstdio>
#include <string>

#include "VoEngine/src/resource/VoResource.h"
#include "VoEngine/src/resource/VoResourceManager.h"

class CTestResource : public Engine::CResource {
  VO_DECLARE_CLASS()

  explicit CTestResource(Engine::CResourceManager* manager) : CResource(manager) { ++s_nLive; }
  ~CTestResource() override { --s_nLive; }

  int IsValid() const override { return m_bBuilt ? 1 : 0; }
  void Reset() override { m_bBuilt = false; }
  void Unload() override { Reset(); }
  uint32_t GetType() const override { return 99; }
  int LoadFromStream() override {
    ++s_nBuilds;
    if (!m_Stream.IsValid()) return 0;
    m_Stream.Seek(0, 0);
    std::string text(reinterpret_cast<const char*>(m_Stream.GetCurrentPointer()), m_Stream.GetSize());
    if (text[0] == '!') return 0;
    m_strText = text;
    m_bBuilt = true;
    return 1;
  }
  int Save(FILE* file) override {
    return std::fwrite(m_strText.data(), 1, m_strText.size(), file) == m_strText.size() ? 1 : 0;
  }

  const std::string& GetText() const { return m_strText; }

  static int s_nLive;
  static int s_nBuilds;

 private:
  bool m_bBuilt = false;
  std::string m_strText;
};

// Registers ".dat" files.
class CTestManager : public Engine::CResourceManager {
  VO_DECLARE_CLASS()

  Engine::CResource* NewResource() override { return new CTestResource(this); }
  void DeleteResource(Engine::CResource* resource) override { delete resource; }
  int PreloadTypedFile(const char* path) override { return PreloadFile(path, ".dat"); }
  int PreloadTypedPath(const char* path) override { return PreloadPath(path, ".dat"); }
  int PreloadTypedZip(const char* path) override { return PreloadZip(path, ".dat"); }
};

// The text of a test resource held by the pointer; "" for none or another kind.
inline std::string TextOf(const Engine::CResourcePtr& resource) {
  if (!Engine::IsKindOf(resource.Get(), &CTestResource::s_ClassInfo)) return "";
  return static_cast<CTestResource*>(resource.Get())->GetText();
}
