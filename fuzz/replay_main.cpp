// The main of a harness outside the fuzzing build: replays inputs through
// LLVMFuzzerTestOneInput as libFuzzer replays a corpus, so that the
// harnesses build and run with the project's usual compiler in `make test`.
//   fuzz_<name> PATH...
// Each PATH is a file or a directory whose files (not its sub-directories)
// are replayed in the order of their names. The empty input comes first, as
// libFuzzer always tries it. A harness's fault (a trap, a sanitizer report)
// ends the program as it would under the fuzzer; a path that cannot be read,
// or no input at all, is an error (status 2).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);
// Optional in a harness, as under libFuzzer.
extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// The files PATH stands for; false when it is neither a file nor a
// directory that can be listed.
bool AddInputs(const fs::path& Path, std::vector<fs::path>& Inputs) {
  std::error_code error;
  if (fs::is_regular_file(Path, error)) {
    Inputs.push_back(Path);
    return true;
  }
  if (!fs::is_directory(Path, error)) return false;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(Path, error))
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  if (error) return false;
  std::sort(files.begin(), files.end());
  Inputs.insert(Inputs.end(), files.begin(), files.end());
  return true;
}

// Feeds Size bytes to the harness from a buffer of exactly that size, so
// that the sanitizers see a read past its end.
void Run(const std::vector<char>& Bytes) {
  const std::unique_ptr<uint8_t[]> data(new uint8_t[Bytes.size()]);
  std::copy(Bytes.begin(), Bytes.end(), data.get());
  LLVMFuzzerTestOneInput(data.get(), Bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  std::vector<fs::path> inputs;
  for (int i = 1; i < argc; ++i)
    if (!AddInputs(argv[i], inputs)) {
      std::fprintf(stderr, "%s: %s is neither a file nor a directory\n", argv[0], argv[i]);
      return 2;
    }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: %s FILE-OR-DIRECTORY... (with at least one input)\n", argv[0]);
    return 2;
  }
  Run({});
  for (const fs::path& input : inputs) {
    std::ifstream in(input, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read %s\n", argv[0], input.c_str());
      return 2;
    }
    Run(std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  std::printf("replayed %zu inputs and the empty one\n", inputs.size());
  return 0;
}
