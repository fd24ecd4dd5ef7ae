#pragma once
// One engine resource of type T read from the input as the engine reads the
// file's bytes into its stream, then let go; `inspect` looks at a loaded one.
#include <cstddef>
#include <cstdint>

#include "CFuzzEngine.h"

namespace fuzz {

template <typename T, typename Inspect>
void LoadResource(int managerIndex, const uint8_t* data, size_t size, Inspect inspect) {
  CFuzzEngine& engine = CFuzzEngine::Begin();
  T resource(engine.GetManager(managerIndex));
  if (!CFuzzEngine::Fill(resource.GetStream(), data, size)) return;
  if (resource.LoadFromStream()) inspect(resource);
  resource.Unload();
}

template <typename T>
void LoadResource(int managerIndex, const uint8_t* data, size_t size) {
  LoadResource<T>(managerIndex, data, size, [](T&) {});
}

}  // namespace fuzz
