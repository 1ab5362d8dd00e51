// The command that packs a folder into a zarn archive.

#include <cstdlib>
#include <exception>
#include <iostream>

#include "packer.h"

namespace {

constexpr int kExitUsage = 2;
constexpr char kUsage[] = R"(Usage: zarn pack FOLDER ARCHIVE [--unpack GLOB]...

  --unpack GLOB  Keep the matching files and folders as ordinary files, in
                 ARCHIVE.unpacked. GLOB is matched against the name and against
                 the path in FOLDER, where * also matches /.
)";

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> operands;
  std::vector<std::string> unpack_globs;
  for (int i = 1; i < argc; ++i) {
    if (argv[i] == std::string_view("--unpack") && i + 1 < argc) {
      unpack_globs.push_back(argv[++i]);
    } else {
      operands.push_back(argv[i]);
    }
  }
  if (operands.size() != 3 || operands[0] != "pack" ||
      operands[2].starts_with("--")) {
    std::cerr << kUsage;
    return kExitUsage;
  }

  try {
    zarn::Pack(operands[1], operands[2], unpack_globs);
  } catch (const std::exception& error) {
    std::cerr << "zarn: " << error.what() << '\n';
    return EXIT_FAILURE;
  }
}
