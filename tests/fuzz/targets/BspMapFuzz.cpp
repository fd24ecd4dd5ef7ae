// Battle maps (".bmap3d") as the map reader alone reads them: tree,
// surfaces, geometries, volumes, entities, lights and PVS.
#include "CFuzzEngine.h"
#include "FuzzTarget.h"
#include "VoEngine/src/bsp/VoBspMap.h"
#include "VoEngine/src/core/VoStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CStream stream;
  if (!fuzz::CFuzzEngine::Fill(&stream, data, size)) return 0;
  Engine::CBspMap map;
  map.LoadFromStream(&stream);
  map.Clear();
  return 0;
}
