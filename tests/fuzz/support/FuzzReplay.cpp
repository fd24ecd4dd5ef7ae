// The plain program around the fuzz targets: `zorvo_fuzz_replay TARGET
// PATH...` runs the named target once over every file of the folders (or
// files) given, in name order, as the tests in CI do with the seeds and the
// kept reproducers. Fails on an unknown target and when no input was found,
// so a lost seed folder does not pass unnoticed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzReplayTargets.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s TARGET [FOLDER|FILE]...\n", argv[0]);
    return 2;
  }
  size_t count = 0;
  const fuzz::SReplayTarget* targets = fuzz::ReplayTargets(&count);
  const fuzz::SReplayTarget* target = nullptr;
  for (size_t i = 0; i < count && target == nullptr; ++i) {
    if (std::strcmp(targets[i].name, argv[1]) == 0) target = &targets[i];
  }
  if (target == nullptr) {
    std::fprintf(stderr, "no fuzz target \"%s\"\n", argv[1]);
    return 2;
  }
  // The target sees the program and its inputs, as a fuzzer's would.
  std::vector<char*> args{argv[0]};
  args.insert(args.end(), argv + 2, argv + argc);
  args.push_back(nullptr);
  int targetArgc = argc - 1;
  char** targetArgv = args.data();
  if (target->initialize != nullptr) target->initialize(&targetArgc, &targetArgv);
  std::vector<std::filesystem::path> inputs;
  for (int i = 2; i < argc; ++i) {
    std::error_code error;
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path, error)) {
      for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        if (entry.is_regular_file(error)) inputs.push_back(entry.path());
      }
    } else if (std::filesystem::is_regular_file(path, error)) {
      inputs.push_back(path);
    }
  }
  std::sort(inputs.begin(), inputs.end());
  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "running %s (%zu bytes)\n", input.c_str(), bytes.size());
    target->testOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%zu inputs ran\n", inputs.size());
  return inputs.empty() ? 1 : 0;
}
