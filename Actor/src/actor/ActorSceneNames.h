#pragma once
// The names of what actors make in a scene: "Actor%3.3d" nodes, "Mesh%3.3d"
// and "Effect%3.3d" entities and "Dummy%3.3d" nodes, each numbered by a
// process-wide counter of its own that never goes back. Each returns the
// name's hash.
#include <cstdint>

uint32_t NextActorNodeName();
uint32_t NextMeshEntityName();
uint32_t NextEffectEntityName();
uint32_t NextDummyNodeName();
