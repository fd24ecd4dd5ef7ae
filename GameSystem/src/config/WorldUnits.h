#pragma once
// The map unit: lengths in the world, the battle map, the scene and the
// physics layer are 64 to the metre. Values the data gives in metres (and
// speeds in metres per second) are scaled by this once, where they are read.
constexpr float kWorldUnitsPerMetre = 64.0f;
