// Archives as script objects, and the installation of the archive support that
// is built on them.

#include <tuple>

#include "native_fenk/script_class.h"
#include "platform/base/weak_ptr.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/zarn/archive.h"

namespace ulvo::api {
namespace {

using Path = std::filesystem::path;

// A result that goes to script as false when there is none.
template <typename T>
struct OrFalse : std::optional<T> {};

}  // namespace
}  // namespace ulvo::api

namespace fenk {

template <typename T>
struct Converter<ulvo::api::OrFalse<T>> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const std::optional<T>& result) {
    // The test is whether a result is present, not whether it is truthy, so an empty but present
    // value is converted as itself and only a missing one becomes false.
    return result ? ConvertToV8(isolate, *result) : ConvertToV8(isolate, false);
  }
};

template <>
struct Converter<zarn::Archive::FileInfo> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const zarn::Archive::FileInfo& info) {
    return Dictionary::CreateEmpty(isolate)
        .Set("size", info.size)
        .Set("unpacked", info.unpacked)
        .Set("offset", info.offset)
        .GetHandle();
  }
};

template <>
struct Converter<zarn::Archive::Stats> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const zarn::Archive::Stats& stats) {
    return Dictionary::CreateEmpty(isolate)
        .Set("size", stats.size)
        .Set("offset", stats.offset)
        .Set("isFile", stats.is_file)
        .Set("isDirectory", stats.is_directory)
        .Set("isLink", stats.is_link)
        .GetHandle();
  }
};

}  // namespace fenk

namespace ulvo::api {
namespace {

// Owns one native archive until script calls destroy(), the environment ends or the wrapper is
// destroyed, whichever comes first. A closed object can still be called: its queries answer false
// and getFd answers -1.
class Archive : public fenk::Wrappable {
 public:
  static constexpr char kClassName[] = "Archive";

  static OrFalse<fenk::Handle<Archive>> Create(v8::Isolate* isolate,
                                               const Path& path) {
    auto archive = std::make_unique<zarn::Archive>(path);
    // A failed Init drops the native archive here and script receives false, so no wrapper ever
    // starts out without an archive. A null archive_ therefore means closed.
    if (!archive->Init()) return {};
    return {fenk::CreateHandle(isolate,
                               std::make_unique<Archive>(std::move(archive)))};
  }

  static void BuildPrototype(fenk::ObjectTemplateBuilder<Archive> builder) {
    // Each Ask is instantiated for one native query. Another query can be added the same way if it
    // takes a path, returns an optional, and has a converter for the value inside.
    builder.SetMethod("getFileInfo", &Archive::Ask<&zarn::Archive::GetFileInfo>)
        .SetMethod("stat", &Archive::Ask<&zarn::Archive::Stat>)
        .SetMethod("readdir", &Archive::Ask<&zarn::Archive::Readdir>)
        .SetMethod("realpath", &Archive::Ask<&zarn::Archive::Realpath>)
        .SetMethod("copyFileOut", &Archive::Ask<&zarn::Archive::CopyFileOut>)
        .SetMethod("getFd", &Archive::GetFD)
        .SetMethod("destroy", &Archive::Close);
  }

  explicit Archive(std::unique_ptr<zarn::Archive> archive)
      : archive_(std::move(archive)) {}

 private:
  // fenk::Wrappable:
  void AfterInit(v8::Isolate* isolate) override {
    // Stored as a property of the wrapper, so script can still read the path after destroy() has
    // released the archive.
    fenk::Dictionary(isolate, GetWrapper()).Set("path", archive_->path());
    // The wrapper may never be collected: a worker's heap is simply dropped.
    using Weak = base::WeakPtr<Archive>;
    // The hook is not removed when the wrapper goes first, so it holds a weak pointer on the heap
    // rather than a raw `this`, which could dangle by then.
    node::AddEnvironmentCleanupHook(
        isolate,
        [](void* data) {
          // Takes back ownership of the allocation made below, so it is freed whether or not the
          // wrapper still exists.
          const std::unique_ptr<Weak> self(static_cast<Weak*>(data));
          if (*self) (*self)->Close();
        },
        new Weak(weak_factory_.GetWeakPtr()));
  }

  // Answer is the optional that the native query returns. Its value_type is wrapped in OrFalse
  // again, which selects the converter that turns a missing result into false.
  template <auto kQuery, typename Answer = std::invoke_result_t<
                             decltype(kQuery), zarn::Archive*, Path>>
  OrFalse<typename Answer::value_type> Ask(const Path& path) {
    // std::invoke dereferences the unique_ptr itself, so the null test must come first.
    return {archive_ ? std::invoke(kQuery, archive_, path) : std::nullopt};
  }

  int GetFD() const { return archive_ ? archive_->GetFD() : -1; }
  void Close() { archive_.reset(); }

  std::unique_ptr<zarn::Archive> archive_;
  // Declared last so that it is destroyed first, which invalidates the weak pointers before
  // archive_ goes away.
  base::WeakPtrFactory<Archive> weak_factory_{this};
};

// Passes the `fs` module that `require` returns to wrapFsWithZarn, a function exported by our
// built-in script ULVO_SHELL_ZARN.
void InitZarnSupport(v8::Isolate* isolate, v8::Local<v8::Value> process,
                     v8::Local<v8::Function> require) {
  const auto context = isolate->GetCurrentContext();
  const auto load = [&](const char* name, v8::Local<v8::Value>* exports) {
    v8::Local<v8::Value> id = fenk::StringToV8(isolate, name);
    return require->Call(context, process, 1, &id).ToLocal(exports);
  };
  v8::Local<v8::Value> fs, exports;
  fenk::Dictionary support;
  v8::Local<v8::Function> wrap;
  // Each step needs the one before it, so the first failure skips the rest. No TryCatch is set
  // here, so an exception from `require` stays pending for the calling script.
  if (load("fs", &fs) && load("ULVO_SHELL_ZARN", &exports) &&
      fenk::ConvertFromV8(isolate, exports, &support) &&
      support.Get("wrapFsWithZarn", &wrap)) {
    std::ignore = wrap->Call(context, exports, 1, &fs);
  }
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("createArchive", Archive::Create)
      .SetMethod("initZarnSupport", InitZarnSupport);
}

// The module table lists this name as common, so worker threads may load it too.
const BuiltinModule kModule("ulvo_common_zarn", Initialize);

}  // namespace
}  // namespace ulvo::api
