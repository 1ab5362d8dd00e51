#include "ulvo/common/crash_reporter/crash_reporter_linux.h"

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/crash/exception_handler.h"
#include "ulvo/common/crash_reporter/crash_paths.h"

namespace ulvo {
namespace {

constexpr char kDumpLocation[] = "breakpad-dump-location";

// At most kMaxEntryLength UTF-16 units, without splitting a character.
std::string Cut(const std::string& text, bool* was_cut) {
  const std::u16string wide = base::Utf8ToUtf16(text);
  *was_cut = wide.size() > CrashReporterLinux::kMaxEntryLength;
  if (!*was_cut) return text;
  size_t length = CrashReporterLinux::kMaxEntryLength;
  if (length > 0 && wide[length - 1] >= 0xD800 && wide[length - 1] <= 0xDBFF)
    --length;
  return base::Utf16ToUtf8(wide.substr(0, length));
}

}  // namespace

void CrashReporterLinux::SetUploadParameters() {
  upload_parameters_["platform"] = "linux";
}

void CrashReporterLinux::InitBreakpad(const std::string& product_name,
                                      const std::string& version,
                                      const std::string& company_name,
                                      const std::string& submit_url,
                                      bool auto_submit,
                                      bool skip_system_crash_handler) {
  const std::filesystem::path temp = GetTempDirectory();
  std::error_code error;
  if (!std::filesystem::is_directory(temp, error)) {
    LOG(ERROR) << "Cannot get temp directory";
    return;
  }
  crash::ExceptionHandler::Options options;
  options.service_socket =
      GetCrashServiceSocket(GetCrashDirectory(product_name));
  options.fallback_directory = temp;
  options.pass_to_system = skip_system_crash_handler;
  options.upload = auto_submit;
  options.parameters = {{"prod", "Vantorin"}, {"ver", version}};
  for (const auto& [name, value] : upload_parameters_) {
    bool name_cut, value_cut;
    const std::string entry_name = Cut(name, &name_cut);
    const std::string entry_value = Cut(value, &value_cut);
    // A folder whose name was cut would be another folder.
    if (name == kDumpLocation && value_cut) {
      LOG(ERROR) << "The dump location is too long, and is not used: " << value;
      continue;
    }
    options.parameters.emplace_back(entry_name, entry_value);
  }
  crash::ExceptionHandler::Arm(options);
}

}  // namespace ulvo
