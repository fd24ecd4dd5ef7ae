// The program cache's kept files, as a damaged or foreign save folder holds
// them: a file is either refused or read into bounded parts, and what is
// read writes back to the same bytes.
#include <vector>

#include "FuzzTarget.h"
#include "VoEngine/src/render/VoProgramBinaryCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::CProgramBinaryCache::SProgramFile file;
  if (!Engine::CProgramBinaryCache::ParseProgramFile(data, size, &file)) return 0;
  fuzz::FuzzCheck(file.attributes.size() <= Engine::CProgramBinaryCache::kMaxAttributes, "too many attributes read");
  fuzz::FuzzCheck(!file.binary.empty() && file.binary.size() <= Engine::CProgramBinaryCache::kMaxBinaryBytes,
                  "a binary out of bounds read");
  const std::vector<uint8_t> again = Engine::CProgramBinaryCache::FormatProgramFile(file);
  fuzz::FuzzCheck(again == std::vector<uint8_t>(data, data + size), "a read file writes back otherwise");
  return 0;
}
