// The application's packed archive as the logo's first-run copy reads it:
// the entry list, then every listed entry copied under its base name. The
// copy writes only inside its three folders, each file one entry's bytes.
#include <zzip/zzip.h>

#include <filesystem>
#include <string>

#include "FuzzTarget.h"
#include "screens/shell/CBundledResourceExtractor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const std::string scratch = fuzz::ScratchFolder();
  const std::string place = scratch + "/place";
  std::error_code ignored;
  // Files left by the previous input would otherwise be counted as this one's in the final walk.
  fs::remove_all(place, ignored);
  const CBundledResourceExtractor::SFolders folders{place + "/ui", place + "/engine", place + "/root"};
  fs::create_directories(folders.ui);
  fs::create_directories(folders.engine);
  const std::string archive = scratch + "/input.bar";
  fuzz::WriteScratchFile(archive, data, size);

  CBundledResourceExtractor extractor;
  if (!extractor.Open(archive.c_str(), folders)) return 0;
  // Destinations are checked before anything is copied, so a bad name is caught even if its
  // extraction would fail.
  for (const std::string& name : extractor.GetEntries()) {
    const std::string destination = CBundledResourceExtractor::GetDestination(name.c_str(), folders);
    fuzz::FuzzCheck(!destination.empty(), "an entry listed without a destination");
    const fs::path parent = fs::path(destination).parent_path();
    // The parent must equal a folder exactly: place/ui/a.png passes, while place/ui/sub/a.png does
    // not.
    fuzz::FuzzCheck(parent == folders.ui || parent == folders.engine || parent == folders.root,
                    "a destination outside the folders");
  }
  while (!extractor.IsDone()) {
    // Each successful step must raise the index; otherwise this loop would never end. A nonzero
    // result ends the copy early, and the checks below still run on what was written.
    const size_t before = extractor.GetNextIndex();
    if (extractor.ExtractStep(CBundledResourceExtractor::kEntriesPerStep, nullptr) != 0) break;
    fuzz::FuzzCheck(extractor.GetNextIndex() > before, "a step that moved nothing");
  }
  fuzz::FuzzCheck(extractor.GetProgress() >= 0 && extractor.GetProgress() <= 1, "progress out of range");
  extractor.Close();
  // Walks the whole scratch folder, not just place, so a file that climbed one level out is found
  // too. The input archive is the one file allowed outside the three folders.
  for (const auto& entry : fs::recursive_directory_iterator(scratch, ignored)) {
    if (!entry.is_regular_file()) continue;
    const fs::path parent = entry.path().parent_path();
    fuzz::FuzzCheck(entry.path() == archive || parent == folders.ui || parent == folders.engine ||
                        parent == folders.root,
                    "a file written outside the folders");
  }
  return 0;
}
