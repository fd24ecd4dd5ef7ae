#pragma once
// A design of the test's own: it keeps what its scripts trace and log, and
// loads what CLevelDesignWriter writes. Statements are built with the
// writer's script builder.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "GameSystem/src/design/CGameDesign.h"
#include "GameSystem/src/design/CLevelDesign.h"
#include "tools/lib/CLevelDesignWriter.h"

using tools::CLevelDesignWriter;
using Script = CLevelDesignWriter::CScriptBuilder;

inline std::string FormatV(const char* format, va_list args) {
  char text[512];
  std::vsnprintf(text, sizeof text, format, args);
  return text;
}

// Keeps the formatted traces ("!" in front of those with the error flag).
template <typename Base>
class CTracingDesign : public Base {
 public:
  void LogV(int isError, const char* format, va_list args) override {
    m_Logs.push_back((isError ? "!" : "") + FormatV(format, args));
  }
  void TraceV(const SDesignStatement*, int isError, const char* format, va_list args) override {
    m_Traces.push_back((isError ? "!" : "") + FormatV(format, args));
  }
  int Load(const CLevelDesignWriter& writer) {
    const std::vector<uint8_t> bytes = writer.Write();
    return this->LoadFromBytes(bytes.data(), bytes.size());
  }
  bool Traced(const std::string& text) const {
    for (const std::string& line : m_Traces) {
      if (line == text) return true;
    }
    return false;
  }

  std::vector<std::string> m_Logs;
  std::vector<std::string> m_Traces;
};

// A base design whose actors are the test's.
class CPlainDesign : public CGameDesign {
 public:
  CActorBase* GetDesignActor(int32_t id, int) override { return FindDesignActor(id); }
  void RemoveDesignActor(int32_t id) override { DesignActors().erase(id); }
  void AddActor(int32_t id, CActorBase* actor) { DesignActors()[id] = actor; }
  using CGameDesign::UpdateTriggers;
};

using CTestDesign = CTracingDesign<CPlainDesign>;

// A writer holding the scripts.
inline CLevelDesignWriter Scripts(std::initializer_list<Script> scripts) {
  CLevelDesignWriter writer;
  for (const Script& script : scripts) writer.AddScript(script);
  return writer;
}
