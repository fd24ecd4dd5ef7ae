#include "GameSystem/src/text/CLanguageTableBase.h"

#include "VoEngine/src/core/VoLog.h"

CLanguageTableBase::CLanguageTableBase(int loadMode, const char* path, const char* packagePath) {
  if (loadMode == 0) {
    // The debug console is not part of this layer; the engine log carries the line.
    if (LoadFromFile(path))
      Engine::LogMessage("Load Language File Success: (%s)\n", path);
    else
      Engine::LogMessage("Load Language File Failed: (%s) may not exist \n", path);
  } else {
    LoadFromZip(packagePath, path);
  }
}
