// The analytics log (one tab-separated event per line) continued after a
// damaged or cut-short file: the event written with success is the file's
// last line, whole.
#include <string>

#include "FuzzTarget.h"
#include "platform/services/CAnalyticsLog.h"
#include "platform/services/CSaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::ScratchFolder() + "/analytics.log";
  fuzz::WriteScratchFile(path, data, size);
  platform::CAnalyticsLog log(path);
  // A refused write promises nothing about the file, so only a reported success is checked
  // further.
  if (!log.Write("client", "fuzz\tevent", "payload\n")) return 0;
  std::string text;
  fuzz::FuzzCheck(platform::CSaveFile::ReadAll(path, size + 4096, &text), "the log cannot be read back");
  // The old bytes must still be an exact prefix, however damaged they are.
  fuzz::FuzzCheck(text.size() > size && text.compare(0, size, reinterpret_cast<const char*>(data), size) == 0,
                  "the log's earlier lines changed");
  // The tab inside the event and the newline ending the payload are expected as a backslash and a
  // letter; raw ones would add a field or a line.
  const std::string tail = "\tclient\tfuzz\\tevent\tpayload\\n\n";
  fuzz::FuzzCheck(text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0,
                  "the event is not the last line");
  // Searches backwards from the tail's first tab, so the newline found is the one before the
  // event's line. Without one the line starts at 0.
  const size_t start = text.rfind('\n', text.size() - tail.size());
  const std::string time = text.substr(start == std::string::npos ? 0 : start + 1,
                                       text.size() - tail.size() - (start == std::string::npos ? 0 : start + 1));
  // Leftovers of a cut-short last line would land in this text if the event were joined to it; a
  // letter or tab there fails the check.
  fuzz::FuzzCheck(!time.empty() && time.find_first_not_of("0123456789-") == std::string::npos,
                  "the event line does not start with its time");
  return 0;
}
