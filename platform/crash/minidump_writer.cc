/*
 * Copies another process from outside through /proc, ptrace and process_vm_readv, and lays it out
 * in memory as a minidump. WriteMinidump reads the mappings, then stops and records the threads
 * one by one, then collects the modules. Each piece is appended to one Writer, and the Locations
 * it returns tie the pieces together. The header stands first in the file but is filled in last,
 * because it points at the directory of streams. Stopped threads are held until the function
 * returns, and the file gets its final name only once it is complete.
 */
#include "platform/crash/minidump_writer.h"

#include <elf.h>
#include <sys/ptrace.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/files.h"

namespace crash {
namespace {

// The records of the minidump format, as the format lays them out.
#pragma pack(push, 1)
struct Location {
  // Offsets count from the start of the file.
  uint32_t size, offset;
};
// `start` is an address in the dumped process, while `bytes` tells where the copy lies in the
// file.
struct MemoryRange {
  uint64_t start;
  Location bytes;
};
struct Header {
  uint32_t magic, version, streams, directory, checksum, time;
  uint64_t flags;
};
struct Stream {
  uint32_t type;
  Location data;
};
struct ThreadRecord {
  uint32_t id, suspend_count, priority_class, priority;
  uint64_t environment_block;
  MemoryRange stack;
  Location context;
};
struct ModuleRecord {
  uint64_t base;
  uint32_t size, checksum, time, name, version[13];
  Location code_view, misc;
  uint64_t reserved[2];
};
struct ExceptionRecord {
  uint32_t thread, alignment, code, flags;
  uint64_t record, address;
  uint32_t parameter_count, alignment2;
  uint64_t information[15];
  Location context;
};
struct SystemInfo {
  uint16_t architecture, level, revision;
  uint8_t processors, product_type;
  uint32_t major, minor, build, platform, version_text;
  uint16_t suite, reserved;
  uint32_t cpu[6];
};
// Only the flags, the general registers, rip and eflags are filled in; the other fields stay zero.
struct Context {
  uint64_t home[6];
  uint32_t flags, mxcsr;
  uint16_t segments[6];
  uint32_t eflags;
  uint64_t debug[6], rax, rcx, rdx, rbx, rsp, rbp, rsi, rdi, r8, r9, r10, r11,
      r12, r13, r14, r15, rip;
  char floating_point[976];
};
#pragma pack(pop)
// Records are copied to the file as raw bytes, so padding would shift every later field. Unpacked,
// ModuleRecord would take 112 bytes instead of 108, since `reserved` would move from offset 92 to
// 96.
static_assert(sizeof(Context) == 1232 && sizeof(ModuleRecord) == 108 &&
              sizeof(ThreadRecord) == 48 && sizeof(ExceptionRecord) == 168 &&
              sizeof(SystemInfo) == 56);

constexpr uint32_t kThreadListStream = 3;
constexpr uint32_t kModuleListStream = 4;
constexpr uint32_t kMemoryListStream = 5;
constexpr uint32_t kExceptionStream = 6;
constexpr uint32_t kSystemInfoStream = 7;
constexpr uint32_t kMiscInfoStream = 15;
constexpr uint32_t kLinuxMapsStream = 0x47670009;
constexpr uint16_t kAmd64 = 9;
constexpr uint32_t kLinux = 0x8201;
constexpr uint32_t kContextAmd64Full = 0x10000b;
// Below the stack pointer lies the red zone, which a leaf function may use.
constexpr uint64_t kRedZone = 128;
// The limit is 262144 bytes for each thread. The copy starts near the stack pointer, so a deeper
// stack loses its outermost frames and keeps the newest.
constexpr uint64_t kMaxStackBytes = 256 << 10;

// One line of the maps file. `end` is exclusive, and `path` is empty for anonymous memory and for
// names without a slash, such as [stack].
struct Mapping {
  uint64_t start, end;
  bool executable;
  std::string path;
};

// Grows the file image in one buffer. Pieces refer to each other by offset, because the buffer may
// move whenever it grows.
class Writer {
 public:
  Location Put(const void* data, size_t size) {
    // Each piece starts at a multiple of four: after 13 bytes, (13 + 3) & ~3 gives 16, so three
    // zero bytes are added. The padding is not part of any recorded size.
    bytes_.resize((bytes_.size() + 3) & ~size_t{3});
    const Location at{uint32_t(size), uint32_t(bytes_.size())};
    bytes_.append(static_cast<const char*>(data), size);
    return at;
  }
  // Copies the object as raw bytes, so T must be trivially copyable and free of pointers. For an
  // array, T is the whole array and all its elements are written.
  template <typename T>
  Location Put(const T& value) {
    return Put(&value, sizeof value);
  }
  // The count, and the items right behind it.
  template <typename T>
  Location PutList(const std::vector<T>& items) {
    // Three 16-byte ranges take 4 + 48 = 52 bytes. An empty list still has its count of zero.
    std::string list(sizeof(uint32_t) + items.size() * sizeof(T), '\0');
    const uint32_t count = items.size();
    std::memcpy(list.data(), &count, sizeof count);
    // The data() of an empty vector may be null, which memcpy must not get even for zero bytes.
    if (!items.empty())
      std::memcpy(list.data() + sizeof count, items.data(),
                  items.size() * sizeof(T));
    return Put(list.data(), list.size());
  }
  // UTF-16 with its length in bytes in front, as the format has names.
  uint32_t PutName(const std::string& text) {
    const std::u16string wide(text.begin(), text.end());
    // The length leaves out the terminator: "Linux" is stored as 10, followed by 12 bytes. The
    // four-byte length keeps the alignment, so no padding comes between it and the text.
    const uint32_t at = Put(uint32_t(wide.size() * 2)).offset;
    Put(wide.c_str(), wide.size() * 2 + 2);
    return at;
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// The result may be shorter than `size`, and is empty on failure, where the count of -1 is raised
// to 0. Callers that need all the bytes have to check the length.
std::string ReadMemory(pid_t pid, uint64_t address, size_t size) {
  std::string bytes(size, '\0');
  iovec local{bytes.data(), size};
  iovec remote{reinterpret_cast<void*>(address), size};
  const ssize_t count = process_vm_readv(pid, &local, 1, &remote, 1, 0);
  bytes.resize(std::max<ssize_t>(count, 0));
  return bytes;
}

template <typename T>
bool ReadMemory(pid_t pid, uint64_t address, T* value) {
  const std::string bytes = ReadMemory(pid, address, sizeof *value);
  if (bytes.size() != sizeof *value) return false;
  std::memcpy(value, bytes.data(), sizeof *value);
  return true;
}

// The GNU build id of the ELF image mapped at `base`, or nothing.
std::string ReadBuildId(pid_t pid, uint64_t base) {
  Elf64_Ehdr elf;
  // The limit on program headers bounds the reads that a damaged header could cause.
  if (!ReadMemory(pid, base, &elf) || elf.e_phnum > 256) return {};
  for (int i = 0; i < elf.e_phnum; ++i) {
    Elf64_Phdr segment;
    if (!ReadMemory(pid, base + elf.e_phoff + i * sizeof segment, &segment))
      return {};
    if (segment.p_type != PT_NOTE) continue;
    // A shared object's addresses count from its base; an executable that is
    // not position-independent has absolute ones.
    const uint64_t start =
        elf.e_type == ET_DYN ? base + segment.p_vaddr : segment.p_vaddr;
    // A note is a 12-byte header, a name and a descriptor, the last two padded to four bytes. With
    // the 4-byte name "GNU\0", the descriptor starts 12 + 4 = 16 bytes after the note.
    for (uint64_t at = start, end = start + segment.p_memsz; at < end;) {
      Elf64_Nhdr note;
      if (!ReadMemory(pid, at, &note)) return {};
      at += sizeof note + ((note.n_namesz + 3) & ~3u);
      if (note.n_type == NT_GNU_BUILD_ID && note.n_descsz <= 64)
        return ReadMemory(pid, at, note.n_descsz);
      at += (note.n_descsz + 3) & ~3u;
    }
  }
  return {};
}

// Keeps the order of the lines, which the kernel sorts by address; the merging of modules relies
// on it. Lines that do not parse are skipped.
std::vector<Mapping> ReadMappings(const std::string& maps) {
  std::vector<Mapping> mappings;
  std::istringstream lines(maps);
  for (std::string line; std::getline(lines, line);) {
    Mapping mapping{};
    char permissions[5] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s", &mapping.start, &mapping.end,
                    permissions) != 3)
      continue;
    mapping.executable = permissions[2] == 'x';
    // The columns before the path hold no slash, so the first one starts it. Taking the rest of
    // the line keeps spaces in file names.
    if (const size_t slash = line.find('/'); slash != std::string::npos)
      mapping.path = line.substr(slash);
    mappings.push_back(mapping);
  }
  return mappings;
}

Context ContextOf(const user_regs_struct& r) {
  Context context{};
  context.flags = kContextAmd64Full;
  context.eflags = r.eflags;
  context.rax = r.rax, context.rcx = r.rcx, context.rdx = r.rdx;
  context.rbx = r.rbx, context.rsp = r.rsp, context.rbp = r.rbp;
  context.rsi = r.rsi, context.rdi = r.rdi, context.r8 = r.r8;
  context.r9 = r.r9, context.r10 = r.r10, context.r11 = r.r11;
  context.r12 = r.r12, context.r13 = r.r13, context.r14 = r.r14;
  context.r15 = r.r15, context.rip = r.rip;
  return context;
}

Context ContextOf(const Fault& fault) {
  // The REG_ constants index the register array of a signal context, so whoever fills in the fault
  // must keep that order.
  const auto* g = fault.registers;
  Context context{};
  context.flags = kContextAmd64Full;
  context.eflags = g[REG_EFL];
  context.rax = g[REG_RAX], context.rcx = g[REG_RCX], context.rdx = g[REG_RDX];
  context.rbx = g[REG_RBX], context.rsp = g[REG_RSP], context.rbp = g[REG_RBP];
  context.rsi = g[REG_RSI], context.rdi = g[REG_RDI], context.r8 = g[REG_R8];
  context.r9 = g[REG_R9], context.r10 = g[REG_R10], context.r11 = g[REG_R11];
  context.r12 = g[REG_R12], context.r13 = g[REG_R13], context.r14 = g[REG_R14];
  context.r15 = g[REG_R15], context.rip = g[REG_RIP];
  return context;
}

// Stops a thread and reads its registers. The stopped threads are let go when
// the dump is written.
class StoppedThreads {
 public:
  ~StoppedThreads() {
    for (pid_t thread : stopped_) ptrace(PTRACE_DETACH, thread, 0, 0);
  }

  bool Stop(pid_t thread, user_regs_struct* registers) {
    // Seizing attaches without stopping the thread. The interrupt only asks for a stop, so the
    // registers can be read only after waitpid has reported it; __WALL makes the wait cover
    // threads as well.
    if (ptrace(PTRACE_SEIZE, thread, 0, 0) != 0) return false;
    // Noted before the remaining steps, so that the destructor also tries to detach a thread for
    // which one of them fails.
    stopped_.push_back(thread);
    return ptrace(PTRACE_INTERRUPT, thread, 0, 0) == 0 &&
           waitpid(thread, nullptr, __WALL) == thread &&
           ptrace(PTRACE_GETREGS, thread, 0, registers) == 0;
  }

 private:
  std::vector<pid_t> stopped_;
};

}  // namespace

bool WriteMinidump(pid_t pid, const Fault& fault,
                   const std::filesystem::path& path) {
  const std::string proc = "/proc/" + std::to_string(pid);
  const auto maps = base::ReadFileToString(proc + "/maps");
  if (!maps) return false;
  const std::vector<Mapping> mappings = ReadMappings(*maps);

  Writer out;
  // Holds the header's place at offset 0 until its values are known.
  out.Put(Header{});
  // Its destructor runs on every return from here on, so the early exits let the threads go too.
  StoppedThreads stopped;
  std::vector<ThreadRecord> threads;
  std::vector<MemoryRange> memory;
  ExceptionRecord exception{};
  exception.thread = fault.thread;
  exception.code = fault.signal;
  exception.flags = fault.code;
  exception.address = fault.address;
  std::error_code error;
  // If the process is already gone, the error leaves the loop without tasks, and the empty thread
  // list ends the dump below.
  for (const auto& task :
       std::filesystem::directory_iterator(proc + "/task", error)) {
    ThreadRecord thread{};
    thread.id = std::stoul(task.path().filename().string());
    user_regs_struct registers{};
    const bool stops = stopped.Stop(thread.id, &registers);
    // The faulting thread waits in its signal handler: what matters is where
    // it was before.
    if (!stops && int32_t(thread.id) != fault.thread) continue;
    const Context context = int32_t(thread.id) == fault.thread
                                ? ContextOf(fault)
                                : ContextOf(registers);
    thread.context = out.Put(context);
    // Finds the mapping that holds the stack pointer. If there is none, as after a wild jump of
    // rsp, the thread is still recorded, with an empty stack.
    for (const Mapping& mapping : mappings) {
      if (context.rsp < mapping.start || context.rsp >= mapping.end) continue;
      // With rsp at 0x7000 the copy starts at 0x6f80. The inner min keeps the subtraction from
      // wrapping below zero, and the max keeps the start inside the mapping.
      const uint64_t start = std::max(
          mapping.start, context.rsp - std::min(context.rsp, kRedZone));
      const std::string stack = ReadMemory(
          pid, start, std::min<uint64_t>(mapping.end - start, kMaxStackBytes));
      thread.stack = {start, out.Put(stack.data(), stack.size())};
      // The memory list shares the bytes already written for the thread, so the stack is stored
      // once.
      memory.push_back(thread.stack);
      break;
    }
    // The exception points at the same context as its thread, which holds the registers of the
    // fault and not those of the signal handler.
    if (int32_t(thread.id) == fault.thread) exception.context = thread.context;
    threads.push_back(thread);
  }
  if (threads.empty()) return false;

  // Each file mapped with an ELF header at its start, over all of its mappings.
  std::vector<ModuleRecord> modules;
  // Runs parallel to `modules`, whose records hold only the offset of a name.
  std::vector<std::string> module_paths;
  for (const Mapping& mapping : mappings) {
    if (mapping.path.empty() || mapping.path.starts_with("/dev/")) continue;
    // A file mapped at 0x1000-0x2000 and again at 0x2000-0x5000 becomes one module of size 0x4000.
    // Anonymous mappings in between were skipped above and do not split it.
    if (!modules.empty() && module_paths.back() == mapping.path) {
      modules.back().size = mapping.end - modules.back().base;
      continue;
    }
    // A short or failed read compares unequal as well, so unreadable mappings are passed over.
    if (ReadMemory(pid, mapping.start, SELFMAG) != std::string(ELFMAG))
      continue;
    ModuleRecord module{};
    module.base = mapping.start;
    module.size = mapping.end - mapping.start;
    module.name = out.PutName(mapping.path);
    // A CodeView record in the form that debuggers read on Linux.
    const std::string code_view = "LEpB" + ReadBuildId(pid, mapping.start);
    // Without a build id the record is just its four-byte signature.
    module.code_view = out.Put(code_view.data(), code_view.size());
    modules.push_back(module);
    module_paths.push_back(mapping.path);
  }

  SystemInfo system{};
  system.architecture = kAmd64;
  // Clamped before the cast: 256 processors would otherwise become 0, and the -1 of a failed
  // sysconf 255.
  system.processors =
      uint8_t(std::clamp<long>(sysconf(_SC_NPROCESSORS_ONLN), 1, UINT8_MAX));
  system.platform = kLinux;
  system.version_text = out.PutName("Linux");
  // The first flag says that the process id is valid.
  const uint32_t misc[6] = {sizeof misc, 1, uint32_t(pid)};
  const Location maps_text = out.Put(maps->data(), maps->size());

  // The lists can be written only now, when their records hold their final offsets.
  const Stream streams[] = {
      {kThreadListStream, out.PutList(threads)},
      {kModuleListStream, out.PutList(modules)},
      {kMemoryListStream, out.PutList(memory)},
      {kExceptionStream, out.Put(exception)},
      {kSystemInfoStream, out.Put(system)},
      {kMiscInfoStream, out.Put(misc)},
      {kLinuxMapsStream, maps_text},
  };
  const Header header{.magic = 0x504d444d,  // "MDMP"
                      .version = 0xa793,
                      .streams = uint32_t(std::size(streams)),
                      .directory = out.Put(streams).offset,
                      .time = uint32_t(std::time(nullptr))};
  // The buffer's address is taken after the last Put, as any earlier one could be stale.
  std::memcpy(out.bytes().data(), &header, sizeof header);

  // Written beside the target, so the rename stays within one file system and nobody sees half a
  // dump under the final name.
  const std::filesystem::path partial = path.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary);
    // Without the flush, an error in writing the buffered rest, such as a full disk, would show
    // only after this check.
    if (!(file << out.bytes()) || !file.flush()) {
      std::filesystem::remove(partial, error);
      return false;
    }
  }
  std::filesystem::rename(partial, path, error);
  return !error;
}

}  // namespace crash
