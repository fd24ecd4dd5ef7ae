// zorvo_hud: writes a battle-HUD layout file (XML) from its compact text
// source (see tools/lib/CHudLayoutWriter.h).
//
//   zorvo_hud [--plain] <input.txt> <output.xml>
//
// The output is scrambled as the engine's resource files are, unless
// --plain is given.
#include <fstream>
#include <string>

#include "tools/lib/CHudLayoutWriter.h"
#include "tools/lib/CToolCommandLine.h"

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_hud", "[--plain] <input.txt> <output.xml>");
  if (!line.Parse(argc, argv, 2)) return line.Usage();
  const std::string& input = line.GetPath(0);
  std::ifstream in(input);
  if (!in) return line.Report("cannot read " + input);
  tools::CHudLayoutWriter writer;
  if (!writer.Read(in, input)) return line.Report(writer.GetError());
  std::string error;
  return line.Write(line.GetPath(1), writer.GetBytes(), &error) ? 0 : line.Report(error);
}
