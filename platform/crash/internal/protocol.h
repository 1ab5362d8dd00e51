// What a crash handler and the process that dumps it say over their socket, a
// sequenced-packet one, so that each message arrives whole: first whether its
// dumps may be uploaded, '1' or '0', and the parameters, as "name\0value\0"
// pairs, behind kHello; at a crash the Fault
// behind kFault; and the dumper's kDone once the dump is written, or kFailed.

#pragma once

#include <string>
#include <utility>
#include <vector>

namespace crash::internal {

inline constexpr char kHello = 'H';
inline constexpr char kFault = 'F';
inline constexpr char kDone = 'D';
inline constexpr char kFailed = 'X';
// Parameters beyond this are left out.
inline constexpr size_t kMaxMessageSize = 64 << 10;
// The fd on which a helper process finds its crashed parent's socket.
inline constexpr int kHelperSocketFd = 3;

using Parameters = std::vector<std::pair<std::string, std::string>>;

struct Hello {
  bool upload = false;
  Parameters parameters;
};

std::string EncodeHello(const Hello& hello);
// The pairs in their order. Nothing may be uploaded for a malformed one.
Hello DecodeHello(std::string_view message);

}  // namespace crash::internal
