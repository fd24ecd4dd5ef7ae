// Exercises the engine log and the counted allocation, then exits normally,
// so that the exit report ends its output. With the argument "leak" it keeps
// one block. ExitReportTest reads what it prints.
#include <cstdio>
#include <cstring>

#include "VoEngine/src/core/VoEngine.h"
#include "VoEngine/src/core/VoLog.h"
#include "VoEngine/src/core/VoMemory.h"
#include "VoEngine/src/core/VoStream.h"

// Escapes, so the compiler may not drop the allocation.
int* volatile g_kept;

int main(int argc, char** argv) {
  std::printf("before init: %d\n", Engine::LogMessage("not shown\n"));
  Engine::GetEngine()->Init(-1, 1, 1, 0, 16);

  int* number = new int(7);
  char* text = new char[32];
  void* raw = Engine::EngineMalloc(100);
  void** table = Engine::AllocTable2D(3, 4, 5);
  Engine::CStream* stream = new (0) Engine::CStream();
  stream->Allocate(64);
  Engine::LogMessage("CResource::LoadFromFile Error: %s %s %d\n", "Load file fail.", "VoResource.cpp", 42);
  delete stream;
  Engine::FreeTable2D(table);
  Engine::EngineFree(raw);
  delete[] text;
  delete number;

  if (argc > 1 && std::strcmp(argv[1], "leak") == 0) {
    g_kept = new int(1);
    std::printf("kept %d\n", *g_kept);
  }
  Engine::GetEngine()->Shutdown();
  return 0;
}
