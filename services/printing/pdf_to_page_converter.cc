#include "services/printing/pdf_to_page_converter.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/base/browser_threads.h"
#include "platform/base/files.h"
#include "platform/base/logging.h"
#include "platform/base/scoped_fd.h"
#include "platform/engine/utility_messages.h"
#include "platform/engine/utility_process_host.h"
#include "platform/print/page_metafile.h"
#include "platform/print/pdf_document_writer.h"

namespace printing {
namespace {

// No page file larger than this is read back.
constexpr off_t kMaxPageFileSize = INT32_MAX;

// The conversion folders that exist, for the exit to remove: the references
// that hold them then are never let go.
struct LiveFolders {
  static LiveFolders& Get() {
    static auto* folders = new LiveFolders();
    return *folders;
  }

  void Add(const std::filesystem::path& path) {
    static std::once_flag registered;
    std::call_once(registered, [] {
      std::atexit(RemoveAll);
      std::at_quick_exit(RemoveAll);
    });
    std::lock_guard hold(lock);
    paths.insert(path);
  }

  void Remove(const std::filesystem::path& path) {
    std::lock_guard hold(lock);
    paths.erase(path);
  }

  static void RemoveAll() {
    LiveFolders& folders = Get();
    std::lock_guard hold(folders.lock);
    for (const auto& path : folders.paths) {
      std::error_code error;
      std::filesystem::remove_all(path, error);
    }
  }

  std::mutex lock;
  std::set<std::filesystem::path> paths;
};

// A new folder of the system's temporary folder, private to this user, that
// holds the files of one conversion. It goes with everything in it when the
// last reference does, on the FILE thread, or else as the process exits.
class SharedTempDir {
 public:
  // On the FILE thread. Null if the folder cannot be made.
  static std::shared_ptr<SharedTempDir> Create() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "scoped_dirXXXXXX")
            .string();
    // mkdtemp makes it with mode 0700.
    if (error || !mkdtemp(pattern.data())) {
      PLOG(ERROR) << "Cannot make a folder for the pages to print";
      return nullptr;
    }
    return base::MakeSharedOn<SharedTempDir>(base::FileThread(),
                                             std::filesystem::path(pattern));
  }

  explicit SharedTempDir(std::filesystem::path path) : path_(std::move(path)) {
    LiveFolders::Get().Add(path_);
  }
  SharedTempDir(const SharedTempDir&) = delete;
  ~SharedTempDir() {
    LiveFolders::Get().Remove(path_);
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  const std::filesystem::path path_;
};

// The folder of one conversion, made by its first file task. FILE thread.
struct TempDirHolder {
  std::shared_ptr<SharedTempDir> Get() {
    if (!dir) dir = SharedTempDir::Create();
    return dir;
  }

  std::shared_ptr<SharedTempDir> dir;
};

// A file of a conversion's folder, open for reading and writing. It is removed
// from the disk as it is closed, which is always on the FILE thread.
class TempFile {
 public:
  // On the FILE thread. Null without a folder, or if the file cannot be made.
  static TempFile* Create(std::shared_ptr<SharedTempDir> dir) {
    if (!dir) return nullptr;
    std::string pattern = (dir->path() / "XXXXXX").string();
    base::ScopedFd fd(mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd.is_valid()) {
      PLOG(ERROR) << "Cannot make a file for the pages to print";
      return nullptr;
    }
    return new TempFile(std::move(dir), std::move(pattern), std::move(fd));
  }

  TempFile(const TempFile&) = delete;
  ~TempFile() {
    fd_.reset();
    unlink(path_.c_str());
  }

  int fd() const { return fd_.get(); }
  const std::string& path() const { return path_; }

 private:
  TempFile(std::shared_ptr<SharedTempDir> dir, std::string path,
           base::ScopedFd fd)
      : dir_(std::move(dir)), path_(std::move(path)), fd_(std::move(fd)) {}

  // Last, so that the folder outlives the file.
  const std::shared_ptr<SharedTempDir> dir_;
  const std::string path_;
  base::ScopedFd fd_;
};

struct CloseOnFileThread {
  void operator()(TempFile* file) const {
    base::FileThread()->PostTask([file] { delete file; });
  }
};
using ScopedTempFile = std::unique_ptr<TempFile, CloseOnFileThread>;

// FILE thread: the document written to a new file, or null.
ScopedTempFile CreateTempPdfFile(TempDirHolder& holder,
                                 const std::string& data) {
  ScopedTempFile file(TempFile::Create(holder.Get()));
  if (!file) return nullptr;
  size_t written = 0;
  while (written < data.size()) {
    const ssize_t n = pwrite(file->fd(), data.data() + written,
                             data.size() - written, written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      PLOG(ERROR) << "Cannot write the document to print";
      return nullptr;
    }
    written += n;
  }
  return file;
}

}  // namespace

// A converted page in its file, read only when it is played or saved. Playing
// it closes the file, which goes from the disk, so it plays once.
class LazyPageMetafile : public PageMetafilePlayer {
 public:
  explicit LazyPageMetafile(ScopedTempFile file) : file_(std::move(file)) {}

  bool SafePlayback(print::PdfDocumentWriter& document) override {
    print::PageMetafile page;
    const bool played = LoadPage(page) && document.AddPage(page);
    file_.reset();
    return played;
  }

  bool SaveTo(const std::filesystem::path& path) override {
    print::PageMetafile page;
    return LoadPage(page) && base::WriteFileAtomically(path, page.data());
  }

 private:
  bool LoadPage(print::PageMetafile& page) const {
    struct stat status;
    if (!file_ || fstat(file_->fd(), &status) != 0 ||
        status.st_size > kMaxPageFileSize || !page.ReadFrom(file_->fd())) {
      LOG(ERROR) << "Cannot read back a page to print";
      return false;
    }
    return true;
  }

  ScopedTempFile file_;
};

// Drives one utility process through the conversion of one document. Shared
// by the converter, its host and the tasks that it posts; UI thread, where the
// utility process's channel is.
class PdfToPageUtilityProcessHostClient
    : public engine::UtilityProcessHostClient,
      public std::enable_shared_from_this<PdfToPageUtilityProcessHostClient> {
 public:
  PdfToPageUtilityProcessHostClient(base::WeakPtr<PdfToPageConverter> converter,
                                    const PdfRenderSettings& settings)
      : converter_(std::move(converter)), settings_(settings) {}

  void Start(std::shared_ptr<const std::string> data,
             PdfToPageConverter::StartCallback start_callback) {
    // Kept before anything can fail, so that a failure answers it.
    pdf_data_ = std::move(data);
    start_callback_ = std::move(start_callback);
    utility_process_host_ =
        engine::UtilityProcessHost::Create(shared_from_this());
    if (!utility_process_host_) return OnFailed();
    Send(ChromeUtilityMsg_StartupPing::Create());
  }

  void GetPage(int page_number,
               PdfToPageConverter::GetPageCallback get_page_callback) {
    const int id = ++last_request_id_;
    page_requests_.push_back({id, page_number, std::move(get_page_callback)});
    if (!utility_process_host_) return OnFailed();
    base::FileThread()->PostTaskAndReply(
        [holder = temp_dir_] {
          return ScopedTempFile(TempFile::Create(holder->Get()));
        },
        [self = shared_from_this(), id](ScopedTempFile file) {
          self->OnTempPageReady(id, std::move(file));
        });
  }

  void Stop() {
    Send(ChromeUtilityMsg_RenderPDFPagesToMetafiles_Stop::Create());
  }

  // engine::UtilityProcessHostClient:
  bool OnMessageReceived(const ipc::Message& message) override {
    // An answer that does not read would leave its question open.
    bool read = false;
    const bool handled =
        ChromeUtilityHostMsg_ProcessStarted::Dispatch(message,
                                                      [&] {
                                                        read = true;
                                                        OnProcessStarted();
                                                      }) ||
        ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageCount::Dispatch(
            message,
            [&](int page_count) {
              read = true;
              OnPageCount(page_count);
            }) ||
        ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageDone::Dispatch(
            message, [&](bool success, float scale_factor) {
              read = true;
              OnPageDone(success, scale_factor);
            });
    if (handled && !read) OnFailed();
    return handled;
  }

  void OnProcessCrashed(int exit_code) override { OnFailed(); }
  void OnProcessLaunchFailed() override { OnFailed(); }

 private:
  struct PendingPageRequest {
    int id;
    int page_number;
    PdfToPageConverter::GetPageCallback callback;
    // Null until it is made.
    ScopedTempFile file;
  };

  void OnProcessStarted() {
    // A second start is out of turn.
    if (!utility_process_host_ || !pdf_data_) return OnFailed();
    base::FileThread()->PostTaskAndReply(
        [holder = temp_dir_, data = std::exchange(pdf_data_, nullptr)] {
          return CreateTempPdfFile(*holder, *data);
        },
        [self = shared_from_this()](ScopedTempFile file) {
          self->OnTempPdfReady(std::move(file));
        });
  }

  void OnTempPdfReady(ScopedTempFile file) {
    if (!utility_process_host_ || !file) return OnFailed();
    Send(ChromeUtilityMsg_RenderPDFPagesToMetafiles::Create(file->path(),
                                                            settings_));
    // The utility process reads it whole before it answers.
    pdf_file_ = std::move(file);
  }

  void OnPageCount(int page_count) {
    if (!start_callback_) return OnFailed();
    pdf_file_.reset();
    base::TaskRunner::Current()->PostTask(
        [converter = converter_,
         callback = std::exchange(start_callback_, nullptr), page_count] {
          if (converter) callback(page_count);
        });
  }

  void OnTempPageReady(int id, ScopedTempFile file) {
    const auto request =
        std::find_if(page_requests_.begin(), page_requests_.end(),
                     [id](const auto& each) { return each.id == id; });
    // Answered already, as the conversion failed.
    if (request == page_requests_.end()) return;
    if (!utility_process_host_ || !file) return OnFailed();
    Send(ChromeUtilityMsg_RenderPDFPagesToMetafiles_GetPage::Create(
        request->page_number, file->path()));
    request->file = std::move(file);
  }

  void OnPageDone(bool success, float scale_factor) {
    // The utility process answers the pages in the order they were sent.
    if (page_requests_.empty() || !page_requests_.front().file)
      return OnFailed();
    AnswerOldestRequest(success, scale_factor);
  }

  void AnswerOldestRequest(bool success, float scale_factor) {
    PendingPageRequest request = std::move(page_requests_.front());
    page_requests_.pop_front();
    // Shared, because a task must be copyable and the player is not.
    auto player = std::make_shared<std::unique_ptr<PageMetafilePlayer>>();
    if (success && request.file)
      *player = std::make_unique<LazyPageMetafile>(std::move(request.file));
    base::TaskRunner::Current()->PostTask(
        [converter = converter_, callback = std::move(request.callback),
         page_number = request.page_number, scale_factor, player] {
          if (converter)
            callback(page_number, scale_factor, std::move(*player));
        });
  }

  // Answers everything that is pending as failed, once, and lets the utility
  // process go: every later step fails at once.
  void OnFailed() {
    if (start_callback_) {
      base::TaskRunner::Current()->PostTask(
          [converter = converter_,
           callback = std::exchange(start_callback_, nullptr)] {
            if (converter) callback(0);
          });
    }
    while (!page_requests_.empty()) AnswerOldestRequest(false, 0.0f);
    pdf_data_.reset();
    pdf_file_.reset();
    Stop();
    utility_process_host_ = {};
  }

  void Send(ipc::Message message) {
    if (engine::UtilityProcessHost* host = utility_process_host_.get())
      host->Send(std::move(message));
  }

  const std::shared_ptr<TempDirHolder> temp_dir_ =
      std::make_shared<TempDirHolder>();
  const base::WeakPtr<PdfToPageConverter> converter_;
  const PdfRenderSettings settings_;
  std::shared_ptr<const std::string> pdf_data_;
  ScopedTempFile pdf_file_;
  PdfToPageConverter::StartCallback start_callback_;
  base::WeakPtr<engine::UtilityProcessHost> utility_process_host_;
  std::deque<PendingPageRequest> page_requests_;
  int last_request_id_ = 0;
};

std::unique_ptr<PdfToPageConverter> PdfToPageConverter::CreateDefault() {
  return std::unique_ptr<PdfToPageConverter>(new PdfToPageConverter());
}

PdfToPageConverter::PdfToPageConverter() = default;

PdfToPageConverter::~PdfToPageConverter() {
  if (client_) client_->Stop();
}

void PdfToPageConverter::Start(std::shared_ptr<const std::string> data,
                               const PdfRenderSettings& settings,
                               StartCallback start_callback) {
  client_ = std::make_shared<PdfToPageUtilityProcessHostClient>(
      weak_factory_.GetWeakPtr(), settings);
  client_->Start(std::move(data), std::move(start_callback));
}

void PdfToPageConverter::GetPage(int page_number,
                                 GetPageCallback get_page_callback) {
  if (client_)
    return client_->GetPage(page_number, std::move(get_page_callback));
  base::TaskRunner::Current()->PostTask(
      [callback = std::move(get_page_callback), page_number] {
        callback(page_number, 0.0f, nullptr);
      });
}

}  // namespace printing
