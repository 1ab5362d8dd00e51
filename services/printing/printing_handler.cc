/*
 * Answers three messages from the main process: one loads a PDF document and replies with its page
 * count, one renders a page into a file and replies whether that worked, and one releases the
 * utility process. The loaded document stays in pages_ between messages, so the load must come
 * before the page requests; a page asked for without a document is answered as failed. Documents
 * are read whole into memory before they are parsed.
 */
#include "services/printing/printing_handler.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "platform/base/logging.h"
#include "platform/base/scoped_fd.h"
#include "platform/print/pdf_pages.h"

namespace printing {
namespace {

// The file's whole contents, if it is a regular file of 1 to `max_size` bytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         int64_t max_size) {
  // O_NOFOLLOW makes open fail if the last part of the path is a symbolic link. The checks below
  // use the open descriptor and not the path, so they hold for the very file that is read, even if
  // the name has since been given to another.
  const base::ScopedFd file(
      open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  struct stat status;
  if (!file.is_valid() || fstat(file.get(), &status) != 0 ||
      !S_ISREG(status.st_mode) || status.st_size <= 0 ||
      status.st_size > max_size) {
    return std::nullopt;
  }
  std::string data(status.st_size, '\0');
  size_t done = 0;
  // pread may return less than it was asked for, so each round goes on from `done`: if the first
  // read of a 10,000-byte file gives 4,096, the next asks for 5,904 at offset 4,096. A call that a
  // signal interrupted is repeated. A file that ends before the size fstat gave is a failure, as
  // the rest of the string would be only the zeros it was filled with.
  while (done < data.size()) {
    const ssize_t n = pread(file.get(), data.data() + done, data.size() - done,
                            static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    done += n;
  }
  return data;
}

}  // namespace

PrintingHandler::PrintingHandler() = default;

PrintingHandler::~PrintingHandler() = default;

// The || chain stops at the first Dispatch that returns true; false means that none of the three
// took the message.
bool PrintingHandler::OnMessageReceived(const ipc::Message& message) {
  return ChromeUtilityMsg_RenderPDFPagesToMetafiles::Dispatch(
             message,
             [this](const std::string& path,
                    const PdfRenderSettings& settings) {
               OnRenderPDFPagesToMetafile(path, settings);
             }) ||
         ChromeUtilityMsg_RenderPDFPagesToMetafiles_GetPage::Dispatch(
             message,
             [this](int page_number, const std::string& path) {
               OnRenderPDFPagesToMetafileGetPage(page_number, path);
             }) ||
         ChromeUtilityMsg_RenderPDFPagesToMetafiles_Stop::Dispatch(
             message, [this] { OnRenderPDFPagesToMetafileStop(); });
}

void PrintingHandler::OnRenderPDFPagesToMetafile(
    const std::string& pdf_path, const PdfRenderSettings& settings) {
  settings_ = settings;
  const int page_count = LoadPdf(pdf_path);
  engine::UtilityThread::Get()->Send(
      ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageCount::Create(
          page_count));
}

void PrintingHandler::OnRenderPDFPagesToMetafileGetPage(
    int page_number, const std::string& output_path) {
  float scale_factor = 1.0f;
  const bool success =
      RenderPdfPageToMetafile(page_number, output_path, &scale_factor);
  engine::UtilityThread::Get()->Send(
      ChromeUtilityHostMsg_RenderPDFPagesToMetafiles_PageDone::Create(
          success, scale_factor));
}

void PrintingHandler::OnRenderPDFPagesToMetafileStop() {
  engine::UtilityThread::Get()->ReleaseProcess();
}

int PrintingHandler::LoadPdf(const std::filesystem::path& path) {
  // Dropped before the new file is read, so that after a failed load page requests fail instead of
  // drawing from the previous document.
  pages_.reset();
  std::optional<std::string> data = ReadWholeFile(path, kMaxPdfSize);
  if (!data) {
    LOG(WARNING) << "Cannot read the document to print";
    return 0;
  }
  std::string error;
  pages_ = print::PdfPages::Load(*data, &error);
  if (!pages_) {
    LOG(WARNING) << "Cannot read the document to print: " << error;
    return 0;
  }
  return pages_->page_count();
}

bool PrintingHandler::RenderPdfPageToMetafile(
    int page_number, const std::filesystem::path& output_path,
    float* scale_factor) {
  // Pages are vector drawings of their own size, drawn whole: they need no
  // fitting to a device.
  *scale_factor = 1.0f;
  if (!pages_) return false;
  const print::PageMetafile metafile = pages_->RenderPage(page_number);
  // Checked before the output file is opened, so a page that renders to nothing leaves that file
  // untouched.
  if (metafile.empty()) return false;
  // The main process made the file; it is written, never created, here.
  const base::ScopedFd file(
      open(output_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW));
  return file.is_valid() && metafile.WriteTo(file.get());
}

}  // namespace printing
