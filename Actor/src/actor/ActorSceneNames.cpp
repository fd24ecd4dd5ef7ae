/*
 * Makes numbered scene names and returns their hashes, one counter per kind.
 */
#include "Actor/src/actor/ActorSceneNames.h"

#include <cstdio>

#include "VoEngine/src/core/VoHashName.h"

namespace {

// Pads to three digits without cutting longer numbers: 7 gives "Actor007", 1000 gives "Actor1000".
// The counter advances on each call, even if the name goes unused.
uint32_t Next(const char* format, uint32_t* counter) {
  char name[32];
  std::snprintf(name, sizeof name, format, (*counter)++);
  return Engine::HashName(name);
}

uint32_t g_actorNodes = 0;
uint32_t g_meshEntities = 0;
uint32_t g_effectEntities = 0;
uint32_t g_dummyNodes = 0;

}  // namespace

uint32_t NextActorNodeName() { return Next("Actor%3.3u", &g_actorNodes); }
uint32_t NextMeshEntityName() { return Next("Mesh%3.3u", &g_meshEntities); }
uint32_t NextEffectEntityName() { return Next("Effect%3.3u", &g_effectEntities); }
uint32_t NextDummyNodeName() { return Next("Dummy%3.3u", &g_dummyNodes); }
