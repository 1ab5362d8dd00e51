// Makes our scripts built-in modules of Node.js, which every environment has
// and which may use its internals, and gives every environment the code of its
// built-in modules that the build compiled.

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/logging.h"
#include "platform/base/mapped_file.h"
#include "platform/base/process.h"
#include "ulvo/common/bootstrap.js.h"
#include "ulvo/common/builtin_code_cache.h"
#include "ulvo/common/libnode_hooks.h"
#include "ulvo/common/patching.js.h"
#include "ulvo/common/zarn/script/dir.js.h"
#include "ulvo/common/zarn/script/member.js.h"
#include "ulvo/common/zarn/script/module_loader.js.h"
#include "ulvo/common/zarn/script/operations.js.h"
#include "ulvo/common/zarn/script/original_fs.js.h"
#include "ulvo/common/zarn/script/stats.js.h"
#include "ulvo/common/zarn/script/wrap_fs.js.h"

namespace ulvo {
namespace {

// Only built-in modules can require those under "internal/".
constexpr std::pair<const char*, std::string_view> kScripts[] = {
    {"ULVO_SHELL_ZARN", embedded::kWrapFsJs},
    {"internal/ulvo/patching", embedded::kPatchingJs},
    {"internal/ulvo/zarn/dir", embedded::kDirJs},
    {"internal/ulvo/zarn/member", embedded::kMemberJs},
    {"internal/ulvo/zarn/module_loader", embedded::kModuleLoaderJs},
    {"internal/ulvo/zarn/operations", embedded::kOperationsJs},
    {"internal/ulvo/zarn/stats", embedded::kStatsJs},
    {"original-fs", embedded::kOriginalFsJs},
    {"ulvo/bootstrap", embedded::kBootstrapJs},
};

}  // namespace
}  // namespace ulvo

// A hook into libnode 108, which exports this class but ships no header for it.
// The public way to Node.js's internals, a start callback, comes after the
// scripts of "--require" have been looked for, and never in a worker thread.
namespace node::builtins {

struct CodeCacheInfo {
  std::string id;
  std::vector<uint8_t> data;
};

class __attribute__((visibility("default"))) BuiltinLoader {
 public:
  enum class Result { kWithCache, kWithoutCache };

  bool Add(const char* id, std::string_view source);
  bool Exists(const char* id);
  void AddExternalizedBuiltin(const char* id, const char* filename);
  void LoadJavaScriptSource();
  bool CompileAllBuiltins(v8::Local<v8::Context> context);
  void RefreshCodeCache(const std::vector<CodeCacheInfo>& in);
  void CopyCodeCache(std::vector<CodeCacheInfo>* out) const;
  void CopySourceAndCodeCacheReferenceFrom(const BuiltinLoader* other);
  v8::MaybeLocal<v8::Function> LookupAndCompileInternal(
      v8::Local<v8::Context> context, const char* id,
      std::vector<v8::Local<v8::String>>* parameters, Result* result);
};

}  // namespace node::builtins

namespace ulvo {
namespace {

using node::builtins::BuiltinLoader;
using node::builtins::CodeCacheInfo;

// The loader of the environment that the main thread made last. Only the
// build's compiler of the cache, which makes a single environment, uses it.
// Worker threads make loaders of their own at the same time, which go with
// their environments.
BuiltinLoader* g_last_loader = nullptr;

// The built-in modules as they were first compiled, by name, once
// KeepCompiledBuiltins has been called.
std::unordered_map<std::string, v8::Global<v8::Function>>* g_kept = nullptr;

// Whether `object` is a thread-local variable of this thread in the library
// that holds `code`.
bool IsThreadLocal(const void* object, const void* code) {
  struct Search {
    uintptr_t object;
    uintptr_t code;
    bool found;
  } search{reinterpret_cast<uintptr_t>(object),
           reinterpret_cast<uintptr_t>(code), false};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        bool holds = false;
        size_t storage = 0;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          holds |= segment.p_type == PT_LOAD && search.code >= start &&
                   search.code < start + segment.p_memsz;
          if (segment.p_type == PT_TLS) storage = segment.p_memsz;
        }
        if (!holds) return 0;
        const auto begin = reinterpret_cast<uintptr_t>(info->dlpi_tls_data);
        search.found =
            begin && search.object >= begin && search.object < begin + storage;
        return 1;
      },
      &search);
  return search.found;
}

// The build id of the library that holds `address`, in hexadecimal.
std::string GetBuildId(const void* address) {
  struct Search {
    uintptr_t address;
    std::string id;
  } search{reinterpret_cast<uintptr_t>(address), {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto& search = *static_cast<Search*>(data);
        bool holds = false;
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          holds |= segment.p_type == PT_LOAD && search.address >= start &&
                   search.address < start + segment.p_memsz;
        }
        for (int i = 0; holds && i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          if (segment.p_type != PT_NOTE) continue;
          const char* note =
              reinterpret_cast<const char*>(info->dlpi_addr + segment.p_vaddr);
          for (const char* end = note + segment.p_memsz; note < end;) {
            const auto& header = *reinterpret_cast<const ElfW(Nhdr)*>(note);
            const char* name = note + sizeof header;
            const char* desc = name + ((header.n_namesz + 3) & ~3u);
            if (header.n_type == NT_GNU_BUILD_ID) {
              constexpr char kDigits[] = "0123456789abcdef";
              for (uint32_t j = 0; j < header.n_descsz; ++j) {
                search.id += kDigits[uint8_t(desc[j]) >> 4];
                search.id += kDigits[desc[j] & 0xf];
              }
              return 1;
            }
            note = desc + ((header.n_descsz + 3) & ~3u);
          }
        }
        return holds ? 1 : 0;
      },
      &search);
  return search.id;
}

// V8 tells modules apart only by the length of their source. So the file starts
// with a line that names the library and our scripts, and a cache made beside
// another build of either is never offered to V8. Entries follow: the module's
// name, then its code, each as a 32-bit length and that many bytes.
std::string CacheKey() {
  const std::string library =
      GetBuildId(reinterpret_cast<const void*>(&v8::V8::GetVersion));
  if (library.empty()) return {};
  size_t scripts = 0;
  for (const auto& [id, source] : kScripts)
    scripts = scripts * 31 + std::hash<std::string_view>()(source);
  return std::string("vantorin builtins ") + NODE_VERSION + " v8 " +
         v8::V8::GetVersion() + ' ' + library + ' ' + std::to_string(scripts) +
         '\n';
}

// Those that Node.js reads from files of their own, which may change alone.
bool IsOutsideLibrary(std::string_view id) {
  return id.starts_with("internal/deps/cjs-module-lexer/") ||
         id.starts_with("internal/deps/undici/");
}

class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}
  bool AtEnd() const { return data_.empty(); }
  std::optional<std::string_view> Next() {
    uint32_t size;
    if (data_.size() < sizeof size) return std::nullopt;
    std::memcpy(&size, data_.data(), sizeof size);
    data_.remove_prefix(sizeof size);
    if (data_.size() < size) return std::nullopt;
    const std::string_view field = data_.substr(0, size);
    data_.remove_prefix(size);
    return field;
  }

 private:
  std::string_view data_;
};

// The modules' code, by name, in the file that stays mapped for the life of the
// process. Empty if the file is missing, damaged or of another build.
struct Cache {
  std::unique_ptr<base::MappedFile> file;
  // The names are copies, so that looking one up reads nothing of the file.
  std::unordered_map<std::string, std::string_view> by_id;
};

// Nothing of the file is read through its mapping after this: a module's code
// is copied from the file as the module is compiled.
Cache ReadCache(const std::filesystem::path& path) {
  Cache cache{base::MappedFile::Open(path), {}};
  const std::string key = CacheKey();
  if (key.empty() || !cache.file || !cache.file->contents().starts_with(key))
    return {};
  Reader reader(cache.file->contents().substr(key.size()));
  while (!reader.AtEnd()) {
    const auto id = reader.Next();
    const auto data = id ? reader.Next() : std::nullopt;
    if (!data || id->empty() || data->empty()) return {};
    cache.by_id.emplace(*id, *data);
  }
  cache.file->Release();
  return cache;
}

const Cache& GetCache() {
  static const auto* const cache = new Cache(ReadCache(
      base::GetExecutablePath().parent_path() / "resources/builtins.cache"));
  return *cache;
}

// The built-in module that this thread's loader is compiling, if it is, and
// whether V8 took the cache's code for it.
thread_local const char* g_compiling = nullptr;
thread_local bool g_compiled_from_cache = false;

// The cache's code for the module that is being compiled, if it has any.
std::optional<std::string_view> FindCodeOfCompiling() {
  if (!g_compiling) return std::nullopt;
  const auto& entries = GetCache().by_id;
  const auto found = entries.find(g_compiling);
  if (found == entries.end()) return std::nullopt;
  return found->second;
}

// What the loader keeps of a module's code: where it lies in the file, which
// nothing reads through the mapping.
v8::ScriptCompiler::CachedData* Reference(std::string_view code) {
  return new v8::ScriptCompiler::CachedData(
      reinterpret_cast<const uint8_t*>(code.data()),
      static_cast<int>(code.size()),
      v8::ScriptCompiler::CachedData::BufferNotOwned);
}

// A copy of a module's code for V8 to compile, which it frees after. Only the
// code of the modules that a process compiles is read, and none of it stays.
v8::ScriptCompiler::CachedData* Copy(std::string_view code) {
  auto bytes = std::make_unique<uint8_t[]>(code.size());
  if (!GetCache().file->CopyTo(code, reinterpret_cast<char*>(bytes.get())))
    return nullptr;
  return new v8::ScriptCompiler::CachedData(
      bytes.release(), static_cast<int>(code.size()),
      v8::ScriptCompiler::CachedData::BufferOwned);
}

// Whether the loader gives back the code that Reference gave it.
bool IsReference(const v8::ScriptCompiler::CachedData* data) {
  return data &&
         data->buffer_policy ==
             v8::ScriptCompiler::CachedData::BufferNotOwned &&
         GetCache().file && GetCache().file->Holds(data->data);
}

void AppendField(std::string& out, std::string_view field) {
  const auto size = static_cast<uint32_t>(field.size());
  out.append(reinterpret_cast<const char*>(&size), sizeof size);
  out.append(field);
}

}  // namespace

void KeepCompiledBuiltins() {
  if (!g_kept)
    g_kept = new std::unordered_map<std::string, v8::Global<v8::Function>>;
}

bool WriteBuiltinCodeCache(v8::Local<v8::Context> context,
                           const std::filesystem::path& file) {
  if (!g_last_loader || !g_last_loader->CompileAllBuiltins(context))
    return false;
  std::vector<CodeCacheInfo> entries;
  g_last_loader->CopyCodeCache(&entries);
  // A module that was kept, with the code of its functions that have run.
  for (CodeCacheInfo& entry : entries) {
    if (!g_kept) break;
    const auto kept = g_kept->find(entry.id);
    if (kept == g_kept->end()) continue;
    const std::unique_ptr<v8::ScriptCompiler::CachedData> code(
        v8::ScriptCompiler::CreateCodeCacheForFunction(
            kept->second.Get(context->GetIsolate())));
    if (!code) return false;
    entry.data.assign(code->data, code->data + code->length);
  }
  std::string contents = CacheKey();
  if (contents.empty()) return false;
  for (const CodeCacheInfo& entry : entries) {
    if (IsOutsideLibrary(entry.id)) continue;
    AppendField(contents, entry.id);
    AppendField(contents, {reinterpret_cast<const char*>(entry.data.data()),
                           entry.data.size()});
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << contents;
  return !entries.empty() && out.flush().good();
}

}  // namespace ulvo

namespace node::builtins {

// Every loader calls this, and our library's definition takes precedence over
// libnode's, which our library loads. Each thread's first loader, which Node.js
// keeps for the thread's contexts, reads the sources; the environments' loaders
// on that thread share them, and the code compiled so far, with it instead of
// holding a copy of their own each. Worker threads share their parent's after
// that.
void BuiltinLoader::LoadJavaScriptSource() {
  static const auto original =
      ulvo::FindReplacedDefinition<void(BuiltinLoader*)>(
          "_ZN4node8builtins13BuiltinLoader20LoadJavaScriptSourceEv");
  thread_local const BuiltinLoader* thread_loader = nullptr;
  if (thread_loader) {
    CopySourceAndCodeCacheReferenceFrom(thread_loader);
  } else {
    original(this);
    for (const auto& [id, source] : ulvo::kScripts) Add(id, source);
    // Nothing to copy, as each module's code is read from the file when it is
    // compiled, but the loader then says that it has the code, as
    // process.features.cached_builtins shows.
    if (!ulvo::GetCache().by_id.empty()) RefreshCodeCache({});
    // Only one that lives as long as the thread can be shared.
    if (ulvo::IsThreadLocal(this, reinterpret_cast<const void*>(original)))
      thread_loader = this;
  }
  if (gettid() == getpid()) ulvo::g_last_loader = this;
}

// Each loader adds the modules that Node.js reads from files of their own after
// the others, which a loader that shares its sources already has: adding them
// again would make another copy of each.
void BuiltinLoader::AddExternalizedBuiltin(const char* id,
                                           const char* filename) {
  static const auto original = ulvo::FindReplacedDefinition<void(
      BuiltinLoader*, const char*, const char*)>(
      "_ZN4node8builtins13BuiltinLoader22AddExternalizedBuiltinEPKcS3_");
  if (!Exists(id)) original(this, id, filename);
}

// Every compilation of a built-in module.
v8::MaybeLocal<v8::Function> BuiltinLoader::LookupAndCompileInternal(
    v8::Local<v8::Context> context, const char* id,
    std::vector<v8::Local<v8::String>>* parameters, Result* result) {
  static const auto original = ulvo::FindReplacedDefinition<v8::MaybeLocal<
      v8::Function>(BuiltinLoader*, v8::Local<v8::Context>, const char*,
                    std::vector<v8::Local<v8::String>>*, Result*)>(
      "_ZN4node8builtins13BuiltinLoader24LookupAndCompileInternalEN2v85LocalIN"
      "S2_7ContextEEEPKcPSt6vectorINS3_INS2_6StringEEESaISA_EEPNS1_6ResultE");
  const char* const outer = std::exchange(ulvo::g_compiling, id);
  ulvo::g_compiled_from_cache = false;
  const auto function = original(this, context, id, parameters, result);
  // The loader counts what it took from its own store.
  if (ulvo::g_compiled_from_cache) *result = Result::kWithCache;
  v8::Local<v8::Function> compiled;
  if (ulvo::g_kept && function.ToLocal(&compiled)) {
    ulvo::g_kept->try_emplace(id, context->GetIsolate(), compiled);
  }
  ulvo::g_compiling = outer;
  return function;
}

}  // namespace node::builtins

namespace v8 {

// The loader compiles a built-in module lazily when it has no code for it yet,
// which is the first time on each thread, and with the code that it kept from
// that compile after. It gets the module's code from the cache instead, or has
// the kept code read: only the modules that a process compiles are read.
__attribute__((visibility("default"))) MaybeLocal<Function>
ScriptCompiler::CompileFunction(Local<Context> context, Source* source,
                                size_t arguments_count,
                                Local<String> arguments[],
                                size_t context_extension_count,
                                Local<Object> context_extensions[],
                                CompileOptions options,
                                NoCacheReason no_cache_reason) {
  static const auto original = ulvo::FindReplacedDefinition<MaybeLocal<
      Function>(Local<Context>, Source*, size_t, Local<String>[], size_t,
                Local<Object>[], CompileOptions, NoCacheReason)>(
      "_ZN2v814ScriptCompiler15CompileFunctionENS_5LocalINS_7ContextEEEPNS0_6"
      "SourceEmPNS1_INS_6StringEEEmPNS1_INS_6ObjectEEENS0_14CompileOptionsENS0"
      "_13NoCacheReasonE");
  const auto code = ulvo::FindCodeOfCompiling();
  const bool ours = code && (!source->cached_data ||
                             ulvo::IsReference(source->cached_data.get()));
  if (ours) {
    source->cached_data.reset(ulvo::Copy(*code));
    if (source->cached_data) {
      options = kConsumeCodeCache;
    } else if (options == kConsumeCodeCache) {
      // As the loader compiles a module that it has no code for.
      options = kNoCompileOptions;
    }
  }
  const auto function = original(context, source, arguments_count, arguments,
                                 context_extension_count, context_extensions,
                                 options, no_cache_reason);
  if (ours && source->cached_data) {
    ulvo::g_compiled_from_cache = !source->cached_data->rejected;
  }
  return function;
}

// After compiling a built-in module, Node.js asks for its code again, to keep
// for a snapshot that our processes never take: about 6 ms of every start.
// For a module compiled from our cache the answer is where the cache has it.
__attribute__((visibility("default"))) ScriptCompiler::CachedData*
ScriptCompiler::CreateCodeCacheForFunction(Local<Function> function) {
  static const auto original =
      ulvo::FindReplacedDefinition<CachedData*(Local<Function>)>(
          "_ZN2v814ScriptCompiler26CreateCodeCacheForFunctionENS_"
          "5LocalINS_8FunctionEEE");
  if (ulvo::g_compiled_from_cache)
    return ulvo::Reference(*ulvo::FindCodeOfCompiling());
  return original(function);
}

}  // namespace v8
