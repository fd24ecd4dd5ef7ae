// An update package as the level-data update unpacks it: whatever the zip's
// entries are named or hold, nothing is written outside the target folder,
// and only an unpacked package is deleted.
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzTarget.h"
#include "net/http/UpdatePackage.h"

namespace {

namespace fs = std::filesystem;

// Every file under `folder` lies inside `inside`.
bool AllInside(const fs::path& folder, const fs::path& inside) {
  std::error_code error;
  const std::string root = fs::weakly_canonical(inside, error).string() + "/";
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string path = fs::weakly_canonical(it->path(), error).string();
    if (path + "/" != root && path.compare(0, root.size(), root) != 0) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string scratch = fuzz::ScratchFolder();
  const fs::path inside = fs::path(scratch) / "unpack" / "inside";
  const std::string package = scratch + "/update.zip";
  std::error_code ignored;
  fs::remove_all(fs::path(scratch) / "unpack", ignored);
  fs::create_directories(inside, ignored);
  fuzz::WriteScratchFile(package, data, size);

  const int unpacked = UnzipAll(nullptr, package.c_str(), inside.c_str(), 1, nullptr);
  fuzz::FuzzCheck(AllInside(fs::path(scratch) / "unpack", inside), "a file written outside the folder");
  fuzz::FuzzCheck(unpacked == 0 || !fs::exists(package), "an unpacked package kept");
  fs::remove(package, ignored);
  return 0;
}
