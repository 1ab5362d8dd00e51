// A system library that only some features need, opened when one of them is
// first used instead of when the process starts: a process that never prints,
// reads a PDF or speaks is spared loading and relocating it, and the libraries
// loaded after it are spared looking through it. It stays open for the life of
// the process.
//
// Its functions are a table, a struct of pointers named after them:
//
//   struct Cups : base::FunctionTable {
//     Cups() : FunctionTable("libcups.so.2") {}
//     BASE_FUNCTION(cupsCreateJob);
//   };
//   if (const Cups* cups = base::GetFunctions<Cups>())
//   cups->cupsCreateJob(...);

#pragma once

namespace base {

class FunctionTable {
 public:
  FunctionTable(const FunctionTable&) = delete;
  FunctionTable& operator=(const FunctionTable&) = delete;

  // Whether the library and each function were found.
  bool complete() const { return complete_; }

 protected:
  // Opens `soname`, by its name of the ABI that we compile against, and keeps
  // it out of the scope that other libraries' symbols are looked up in.
  explicit FunctionTable(const char* soname);

  template <typename Pointer>
  Pointer Find(const char* name) {
    return reinterpret_cast<Pointer>(FindAddress(name));
  }

 private:
  void* FindAddress(const char* name);

  void* library_;
  bool complete_;
};

// The process's one `Table`, made on first use from any thread; null, with
// the reason logged, if its library or one of its functions is missing.
template <typename Table>
const Table* GetFunctions() {
  static const Table* const table = [] {
    auto* made = new Table;
    return made->complete() ? made : nullptr;
  }();
  return table;
}

}  // namespace base

// A member of a FunctionTable: the function `name` of its library.
#define BASE_FUNCTION(name) \
  decltype(&::name) name = Find<decltype(&::name)>(#name)
