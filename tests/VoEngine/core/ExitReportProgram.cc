// Exercises the engine log and the counted allocation, then exits normally,
// so that the exit report ends its output. With an argument it keeps one
// block: "raw" an EngineMalloc block, "object" an engine object made with a
// plain new, "tagged" a tagged new, "other" a plain new as any other library
// of the process makes. ExitReportTest reads what it prints.
#include <cstdio>
#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/core/VoStream.h"

// Escapes, so the compiler may not drop the allocation.
void* volatile g_kept;

int main(int argc, char** argv) {
  std::printf("before init: %d\n", Engine::LogMessage("not shown\n"));
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);

  int* number = new int(7);
  char* text = new char[32];
  void* raw = Engine::EngineMalloc(100);
  void** table = Engine::AllocTable2D(3, 4, 5);
  Engine::CStream* stream = new (0) Engine::CStream();
  stream->Allocate(64);
  Engine::CStream* plain = new Engine::CStream();
  Engine::LogMessage("CResource::LoadFromFile Error: %s %s %d\n", "Load file fail.", "VoResource.cpp", 42);
  delete plain;
  delete stream;
  Engine::FreeTable2D(table);
  Engine::EngineFree(raw);
  delete[] text;
  delete number;

  const char* kind = argc > 1 ? argv[1] : "";
  size_t bytes = 0;
  if (std::strcmp(kind, "raw") == 0) {
    bytes = 24;
    g_kept = Engine::EngineMalloc(bytes);
  } else if (std::strcmp(kind, "object") == 0) {
    bytes = sizeof(Engine::CStream);
    g_kept = new Engine::CStream();
  } else if (std::strcmp(kind, "tagged") == 0) {
    bytes = sizeof(double);
    g_kept = new (3) double(1.5);
  } else if (std::strcmp(kind, "other") == 0) {
    g_kept = new int(1);
  }
  if (g_kept != nullptr) std::printf("kept %zu\n", bytes);
  Engine::GetEngine()->Shutdown();
  return 0;
}
