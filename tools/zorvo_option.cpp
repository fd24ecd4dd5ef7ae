// zorvo_option: writes the option file "Zorvo_option.bin" of a device that
// has already played the training level, for starts that must go online.
//
//   zorvo_option <input.txt> <.../Zorvo_option.bin>
//
// The input holds "key value" lines over the option record's defaults ('#'
// starts a comment); the only key is "training", the first-run training
// flag (0 or 1). The file is written by the game's own save-file system.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "GameSystem/src/saves/CSaveFileSystem.h"
#include "GameSystem/src/saves/CFolderSaveHost.h"
#include "GameSystem/src/saves/SGameOption.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CToolCommandLine.h"

namespace {

constexpr char kOptionFileName[] = "Zorvo_option.bin";

// Applies the lines to the record; false with the cause on a bad line.
bool ApplyOptionText(const std::string& text, SGameOption* option, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t comment = line.find('#');
    if (comment != std::string::npos) line.erase(comment);
    std::istringstream words(line);
    std::string key;
    std::string value;
    std::string extra;
    if (!(words >> key)) continue;
    if (!(words >> value) || (words >> extra) || key != "training" || (value != "0" && value != "1")) {
      *error = "line " + std::to_string(number) + ": expected \"training 0\" or \"training 1\"";
      return false;
    }
    option->m_nSettingA = value == "1" ? 1 : 0;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_option", "<input.txt> <.../Zorvo_option.bin>");
  if (!line.Parse(argc, argv, 2)) return line.Usage();
  const std::string& input = line.GetPath(0);
  const std::string& output = line.GetPath(1);
  const size_t slash = output.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : output.substr(0, slash);
  if (output.substr(slash == std::string::npos ? 0 : slash + 1) != kOptionFileName) {
    return line.Report(output + ": the option file is named " + kOptionFileName);
  }
  std::vector<uint8_t> text;
  std::string error;
  if (!tools::CResourceScrambler::ReadFile(input, &text, &error)) return line.Report(error);
  SGameOption option;
  if (!ApplyOptionText(std::string(text.begin(), text.end()), &option, &error)) {
    return line.Report(input + ": " + error);
  }
  CFolderSaveHost host(folder);
  CSaveFileSystem saves(&host, &option);
  if (saves.Save(CSaveFileSystem::kTypeOption) != 1) return line.Report(output + ": could not be written");
  return 0;
}
