/*
 * Keeps preferences as a JSON tree in memory, addressed by dotted keys, with the registry giving
 * each key's default and type. The file is read once, at construction; later changes go back to it
 * as whole snapshots on the file thread.
 */
#include "quellmark/browser/pref_service.h"

#include "platform/base/browser_threads.h"
#include "platform/base/files.h"
#include "platform/base/logging.h"
#include "platform/base/strings.h"

namespace quellmark {
namespace {

base::Value ReadValues(const std::filesystem::path& file) {
  // Writing a tree recurses, so its depth must be bounded.
  constexpr int kMaxDepth = 100;
  // A missing or malformed file ends up as an empty object, since a failed parse yields a
  // discarded value instead of an exception.
  base::Value values = base::Value::parse(
      base::ReadFileToString(file).value_or(""),
      [](int depth, auto, auto&) { return depth < kMaxDepth; },
      /*allow_exceptions=*/false);
  return values.is_object() ? values : base::Value::object();
}

}  // namespace

PrefService::PrefService(PrefRegistry registry, std::filesystem::path file,
                         bool persistent)
    : registry_(std::move(registry)),
      file_(std::move(file)),
      persistent_(persistent),
      values_(ReadValues(file_)) {}

PrefService::~PrefService() {
  // Queued writes use this object, so it must outlast the last of them.
  if (last_write_.valid()) last_write_.wait();
}

// The result refers into values_ or registry_, so a later Set may change or invalidate it.
const base::Value& PrefService::Get(const std::string& key) const {
  const base::Value* value = &values_;
  for (const std::string& name : base::SplitString(key, '.')) {
    if (!value->contains(name)) return registry_.at(key);
    value = &value->at(name);
  }
  return HasTypeOf(key, *value) ? *value : registry_.at(key);
}

void PrefService::Set(const std::string& key, base::Value value) {
  if (!HasTypeOf(key, value)) return;
  base::Value* slot = &values_;
  for (const std::string& name : base::SplitString(key, '.')) {
    // A value in the way of the path is replaced: setting "a.b" over {"a": 5} gives {"a": {"b":
    // ...}}.
    if (!slot->is_object()) *slot = base::Value::object();
    slot = &(*slot)[name];
  }
  if (*slot == value) return;
  *slot = std::move(value);
  if (persistent_) ScheduleWrite();
}

bool PrefService::HasTypeOf(const std::string& key,
                            const base::Value& value) const {
  const base::Value& fallback = registry_.at(key);
  // Integers and floating-point numbers differ in type(), but either may stand for the other.
  return fallback.is_number() ? value.is_number()
                              : value.type() == fallback.type();
}

void PrefService::ScheduleWrite() {
  ++queued_writes_;
  const auto write = std::make_shared<std::packaged_task<void()>>(
      [this, text = values_.dump(-1, ' ', /*ensure_ascii=*/false,
                                 base::Value::error_handler_t::replace)] {
        // Only the newest queued write touches the disk: after three quick changes the tasks count
        // down to 2, 1 and 0, and the last text holds all three.
        if (--queued_writes_ == 0 && !base::WriteFileAtomically(file_, text)) {
          LOG(ERROR) << "Failed to write " << file_;
        }
      });
  last_write_ = write->get_future();
  base::FileThread()->PostTask([write] { (*write)(); });
}

}  // namespace quellmark
