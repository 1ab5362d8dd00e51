// What a debugger client sends, cut into its commands. The bytes arrive in
// pieces whose sizes the input's first bytes choose.

#include <cstdint>
#include <string>

#include "ulvo/browser/debugger_command_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t piece = 1 + data[0] % 32;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  ulvo::DebuggerCommandReader reader;
  std::string command;
  size_t commands = 0;
  while (!bytes.empty()) {
    reader.Append(bytes.substr(0, piece));
    bytes.remove_prefix(std::min(piece, bytes.size()));
    for (;;) {
      const auto status = reader.Next(&command);
      if (status == ulvo::DebuggerCommandReader::Status::kMalformed) return 0;
      if (status == ulvo::DebuggerCommandReader::Status::kNeedMore) break;
      if (++commands > size) __builtin_trap();  // Each costs a header.
    }
  }
  return 0;
}
