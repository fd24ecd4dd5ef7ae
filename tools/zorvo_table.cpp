// zorvo_table: turns UTF-8 table text into the game's table form.
//
//   zorvo_table [--plain] <input.txt> <output>
//
// The input is the table as text: TAB between cells, LF or CR LF after each
// row, double quotes as the table format has them. The output is UTF-32LE,
// scrambled unless --plain is given.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/lib/CResourceScrambler.h"
#include "tools/lib/CToolCommandLine.h"
#include "tools/lib/CTableWriter.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: zorvo_table [--plain] <input.txt> <output>\n");
  return 2;
}

int Report(const std::string& error) {
  std::fprintf(stderr, "zorvo_table: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  tools::CToolCommandLine line;
  if (!line.Parse(argc, argv, 2)) return Usage();
  const std::string& input = line.GetPath(0);
  const std::string& output = line.GetPath(1);

  std::vector<uint8_t> text;
  std::string error;
  if (!tools::CResourceScrambler::ReadFile(input, &text, &error)) return Report(error);
  std::vector<uint8_t> table;
  if (!tools::CTableWriter::EncodeTableText(std::string(text.begin(), text.end()), &table, &error)) {
    return Report(input + ": " + error);
  }
  return line.Write(output, table, &error) ? 0 : Report(error);
}
