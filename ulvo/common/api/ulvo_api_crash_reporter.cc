// The native half of `crashReporter`, in every process that runs script.

#include "native_fenk/dictionary.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/crash_reporter/crash_paths.h"
#include "ulvo/common/crash_reporter/crash_reporter.h"

namespace ulvo {
namespace {

// Each own property, a later equal name replacing an earlier one. A value
// that is not a string is sent empty.
CrashReporter::StringMap ToStringMap(v8::Isolate* isolate,
                                     v8::Local<v8::Object> object) {
  CrashReporter::StringMap map;
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  v8::Local<v8::Array> names;
  if (!object->GetOwnPropertyNames(context).ToLocal(&names)) return map;
  for (uint32_t i = 0; i < names->Length(); ++i) {
    v8::Local<v8::Value> name, value;
    if (!names->Get(context, i).ToLocal(&name) ||
        !object->Get(context, name).ToLocal(&value))
      continue;
    const auto text = [&](v8::Local<v8::Value> item) {
      if (!item->IsString()) return std::string();
      return std::string(*v8::String::Utf8Value(isolate, item));
    };
    map[name->IsString() ? text(name)
                         : std::string(*v8::String::Utf8Value(isolate, name))] =
        text(value);
  }
  return map;
}

void Start(v8::Isolate* isolate, const std::string& product_name,
           const std::string& company_name, const std::string& submit_url,
           bool auto_submit, bool skip_system_crash_handler,
           v8::Local<v8::Object> extra) {
  CrashReporter::GetInstance().Start(product_name, company_name, submit_url,
                                     auto_submit, skip_system_crash_handler,
                                     ToStringMap(isolate, extra));
}

v8::Local<v8::Array> GetUploadedReports(v8::Isolate* isolate,
                                        const std::string& path) {
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const auto reports = CrashReporter::GetUploadedReports(path);
  const v8::Local<v8::Array> list = v8::Array::New(isolate, reports.size());
  for (uint32_t i = 0; i < reports.size(); ++i) {
    fenk::Dictionary report = fenk::Dictionary::CreateEmpty(isolate);
    report.Set(
        "date",
        v8::Date::New(context, reports[i].date * 1000.0).ToLocalChecked());
    report.Set("id", reports[i].id);
    list->Set(context, i, report.GetHandle()).Check();
  }
  return list;
}

std::string GetCrashDirectoryOf(const std::string& product_name) {
  return GetCrashDirectory(product_name).string();
}

void Initialize(fenk::Dictionary exports) {
  CrashReporter::GetInstance();
  exports.SetMethod("start", &Start)
      .SetMethod("_getUploadedReports", &GetUploadedReports)
      .SetMethod("_getCrashDirectory", &GetCrashDirectoryOf);
}

const BuiltinModule kModule("ulvo_common_crash_reporter", Initialize);

}  // namespace
}  // namespace ulvo
