// What a crashed process tells the process that dumps it: the thread that
// faulted, how, and that thread's registers at the fault. It is written from a
// signal handler, so it holds no pointers.

#pragma once

#include <cstdint>

namespace crash {

struct Fault {
  int32_t thread;
  int32_t signal;
  int32_t code;
  uint64_t address;
  // The general registers of the thread, in the order of its signal context.
  int64_t registers[23];
};

}  // namespace crash
