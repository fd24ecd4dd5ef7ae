// zorvo_level: writes a level design from its text form.
//
//   zorvo_level [--plain] <input.txt> <output>
//   zorvo_level --malformed <kind> <output>
//
// The text form is described in tools/lib/CLevelDesignWriter.h. The design
// is scrambled as the game's resource files are, unless --plain is given.
// --malformed writes a small plain design broken one way, for tests: one
// of pool-shorter-than-itself, pool-past-end, pool-unterminated,
// string-outside-pool, negative-count, count-past-end, waypoint-cut-short,
// script-cut-short.
#include <cstring>
#include <fstream>
#include <string>

#include "tools/lib/CLevelDesignWriter.h"
#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CToolCommandLine.h"

namespace {

using tools::CLevelDesignWriter;

int WriteMalformed(const tools::CToolCommandLine& command, const char* kind, const char* output) {
  for (int i = 0; i < CLevelDesignWriter::kMalformationCount; ++i) {
    if (std::strcmp(kind, CLevelDesignWriter::MalformationName(i)) != 0) continue;
    const auto bytes = CLevelDesignWriter::WriteMalformed(static_cast<CLevelDesignWriter::EMalformation>(i));
    std::string error;
    if (!tools::CResourceScrambler::WriteFile(output, bytes.data(), bytes.size(), &error)) {
      return command.Report(error);
    }
    return 0;
  }
  return command.Report(std::string("no malformation \"") + kind + "\"");
}

}  // namespace

int main(int argc, char** argv) {
  tools::CToolCommandLine command("zorvo_level",
                                  "[--plain] <input.txt> <output> | --malformed <kind> <output>");
  if (argc == 4 && std::strcmp(argv[1], "--malformed") == 0) return WriteMalformed(command, argv[2], argv[3]);
  if (!command.Parse(argc, argv, 2)) return command.Usage();
  std::ifstream in(command.GetPath(0));
  if (!in) return command.Report("cannot read " + command.GetPath(0));
  CLevelDesignWriter writer;
  std::string error;
  if (!writer.ParseText(in, &error)) return command.Report(command.GetPath(0) + ": " + error);
  if (!command.Write(command.GetPath(1), writer.Write(), &error)) return command.Report(error);
  return 0;
}
