// zorvo_pack: writes the engine's scrambled resource files and packages.
//
//   zorvo_pack scramble <input> <output>     a file, or a folder mirrored file by file
//   zorvo_pack unscramble <input> <output>   a scrambled file back to its plain bytes
//   zorvo_pack package [--store] [--plain] <package.zip> <input>...
//       a zip package of scrambled entries: a folder adds every file below it
//       under its relative path, a file is added under its own name.
//       --plain keeps the entries' bytes as they are (update packages).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tools/lib/CPackageWriter.h"
#include "tools/lib/CResourceScrambler.h"

namespace fs = std::filesystem;

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zorvo_pack scramble <input> <output>\n"
               "       zorvo_pack unscramble <input> <output>\n"
               "       zorvo_pack package [--store] [--plain] <package.zip> <input>...\n");
  return 2;
}

int Report(const std::string& error) {
  std::fprintf(stderr, "zorvo_pack: %s\n", error.c_str());
  return 1;
}

int Scramble(const std::string& input, const std::string& output, bool backwards) {
  std::string error;
  bool done;
  if (backwards) {
    done = tools::CResourceScrambler::UnscrambleFile(input, output, &error);
  } else if (fs::is_directory(input)) {
    done = tools::CResourceScrambler::ScrambleFolder(input, output, &error);
  } else {
    done = tools::CResourceScrambler::ScrambleFile(input, output, &error);
  }
  return done ? 0 : Report(error);
}

int Package(int count, char** arguments) {
  tools::CPackageWriter writer;
  int next = 0;
  for (; next < count && arguments[next][0] == '-'; ++next) {
    if (std::strcmp(arguments[next], "--store") == 0) {
      writer.SetStored(true);
    } else if (std::strcmp(arguments[next], "--plain") == 0) {
      writer.SetScrambled(false);
    } else {
      return Usage();
    }
  }
  if (count - next < 2) return Usage();
  if (!writer.Open(arguments[next++])) return Report(writer.GetError());
  for (; next < count; ++next) {
    fs::path input(arguments[next]);
    bool added = fs::is_directory(input) ? writer.AddFolder(input.string())
                                         : writer.AddFile(input.filename().string(), input.string());
    if (!added) return Report(writer.GetError());
  }
  return writer.Close() ? 0 : Report(writer.GetError());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  if ((command == "scramble" || command == "unscramble") && argc == 4) {
    return Scramble(argv[2], argv[3], command == "unscramble");
  }
  if (command == "package") return Package(argc - 2, argv + 2);
  return Usage();
}
