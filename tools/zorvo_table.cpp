// zorvo_table: turns UTF-8 table text into the game's table form.
//
//   zorvo_table [--plain] <input.txt> <output> [<input.txt> <output>...]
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

int main(int argc, char** argv) {
  tools::CToolCommandLine line("zorvo_table", "[--plain] <input.txt> <output> [<input.txt> <output>...]");
  if (!line.ParsePairs(argc, argv)) return line.Usage();
  return line.ForEachPair([&line](const std::string& input, const std::string& output) {
    std::vector<uint8_t> text;
    std::string error;
    if (!tools::CResourceScrambler::ReadFile(input, &text, &error)) return line.Report(error);
    std::vector<uint8_t> table;
    if (!tools::CTableWriter::EncodeTableText(std::string(text.begin(), text.end()), &table, &error)) {
      return line.Report(input + ": " + error);
    }
    return line.Write(output, table, &error) ? 0 : line.Report(error);
  });
}
