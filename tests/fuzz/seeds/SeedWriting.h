#pragma once
// What every seed writer shares: the output and content folders, writing a
// seed into its target's folder, and small byte helpers.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "net/CCacheBuffer.h"
#include "net/CSerializer.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CTextureFileWriter.h"

namespace fuzz_seeds {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using tools::CResourceScrambler;
using tools::CTextureFileWriter;

extern std::string g_output;
extern std::string g_content;
extern bool g_ok;

// Reports the failure; the run ends with status 1.
void Fail(const std::string& message);
// The target's seed folder, made when missing.
std::string Folder(const std::string& target);
void Put(const std::string& target, const std::string& name, const Bytes& bytes);
void PutText(const std::string& target, const std::string& name, const std::string& text);
Bytes Cat(Bytes bytes, const std::string& text);
Bytes ReadPlain(const std::string& path);
// A built content file with its scrambling undone.
Bytes Content(const std::string& name);
// The separator of targets that take several parts.
inline const std::string kPart = "\xFF\xFF\xFF\xFF";
Bytes Pattern(size_t size);

// A record as our serializer writes it.
template <class TRecord>
Bytes Serialized(TRecord& record) {
  Bytes storage(1 << 16);
  CCacheBuffer ring(uint32_t(storage.size()), storage.data());
  CSerializer out;
  out.BeginWrite(&ring, false);
  record.Serialize(out);
  out.EndWrite(false);
  storage.resize(ring.GetCount());
  return storage;
}

}  // namespace fuzz_seeds
