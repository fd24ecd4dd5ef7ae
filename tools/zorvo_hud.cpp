// zorvo_hud: writes a battle-HUD layout file (XML) from its compact text
// source (see tools/lib/CHudLayoutWriter.h), once per output: the device
// classes that share a layout each name a file of their own.
//
//   zorvo_hud [--plain] <input.txt> <output.xml>...
//
// The outputs are scrambled as the engine's resource files are, unless
// --plain is given.
#include <cstring>
#include <fstream>
#include <string>

#include "tools/lib/CHudLayoutWriter.h"
#include "tools/lib/CToolCommandLine.h"

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_hud", "[--plain] <input.txt> <output.xml>...");
  const int paths = argc - 1 - (argc > 1 && std::strcmp(argv[1], "--plain") == 0 ? 1 : 0);
  if (paths < 2 || !line.Parse(argc, argv, paths)) return line.Usage();
  const std::string& input = line.GetPath(0);
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CHudLayoutWriter writer;
  if (!writer.Read(in, input)) return line.Report(writer.GetError());
  std::string error;
  for (int i = 1; i < paths; ++i) {
    if (!line.Write(line.GetPath(i), writer.GetBytes(), &error)) return line.Report(error);
  }
  return 0;
}
