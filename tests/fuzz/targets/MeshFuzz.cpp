// Meshes (".mesh") with their sub-meshes, skins and GL buffers.
#include "FuzzTarget.h"
#include "ResourceFuzz.h"
#include "VoEngine/src/mesh/VoMesh.h"
#include "VoEngine/src/resource/VoResourceSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::LoadResource<Engine::CMesh>(Engine::kManagerMesh, data, size, [](Engine::CMesh& mesh) {
    fuzz::FuzzCheck(mesh.IsValid() == (mesh.GetSubMeshCount() > 0), "validity and sub-meshes disagree");
  });
  return 0;
}
