#pragma once
// GL enumerants by name, for the GL enum names written in the engine's XML
// files (render flow, materials, particle systems).
#include <cstdint>

namespace Engine {

struct SGLEnumName {
  uint32_t m_nValue;
  const char* m_szName;
};

constexpr int kGLEnumNameCount = 635;
constexpr uint32_t kGLEnumUnknown = 0xFFFFFFFFu;

// The whole table, kGLEnumNameCount entries; names may repeat.
const SGLEnumName* GetGLEnumTable();

// The value of the first entry whose name matches ignoring ASCII case;
// kGLEnumUnknown for null or an unknown name.
uint32_t GetGLEnumValue(const char* name);

// The name of the first entry holding the value, or null.
const char* GetGLEnumName(uint32_t value);

}  // namespace Engine
