// Print jobs with their real worker, document and converter, printing to a
// private CUPS scheduler whose queue keeps the documents that it is sent.

#include "services/printing/print_job.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

#include "printing_fixture.h"
#include "services/printing/print_job_worker.h"
#include "services/printing/printer_query.h"

namespace printing {
namespace {

using namespace printing::testing;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A printer query whose settings print only some pages, as the print dialog
// would leave them.
class RangedQuery : public PrintJobWorkerOwner {
 public:
  RangedQuery(std::shared_ptr<PrinterQuery> query, print::PageRanges ranges)
      : query_(std::move(query)), settings_(query_->settings()) {
    settings_.ranges = std::move(ranges);
  }

  void GetSettingsDone(const print::PrintSettings&,
                       print::PrintingContext::Result) override {}
  std::unique_ptr<PrintJobWorker> DetachWorker(
      PrintJobWorkerOwner* new_owner) override {
    return query_->DetachWorker(new_owner);
  }
  const print::PrintSettings& settings() const override { return settings_; }
  int cookie() const override { return query_->cookie(); }

 private:
  const std::shared_ptr<PrinterQuery> query_;
  print::PrintSettings settings_;
};

struct Source : PrintedPagesSource {
  std::u16string RenderSourceName() override { return u"Printed pages"; }
};

class PrintJobTest : public ::testing::Test, public PrintJobEventObserver {
 protected:
  static void SetUpTestSuite() {
    cups_ = new std::string("/tmp/cups" + std::to_string(getpid()));
    const std::string& folder = *cups_;
    for (const char* sub : {"/spool/tmp", "/cache", "/state"})
      std::filesystem::create_directories(folder + sub);
    std::ofstream(folder + "/cups-files.conf")
        << "ServerRoot " << folder << "\nRequestRoot " << folder
        << "/spool\nTempDir " << folder << "/spool/tmp\nCacheDir " << folder
        << "/cache\nStateDir " << folder << "/state\nAccessLog " << folder
        << "/access.log\nErrorLog " << folder << "/error.log\nPageLog "
        << folder << "/page.log\nPrintcap " << folder
        << "/printcap\nFileDevice Yes\n";
    std::ofstream(folder + "/cupsd.conf")
        << "Listen " << folder
        << "/socket\nBrowsing No\nWebInterface No\nPreserveJobFiles Yes\n"
           "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
           "</Policy>\n";
    setenv("CUPS_SERVER", (folder + "/socket").c_str(), 1);
    scheduler_ = fork();
    if (scheduler_ == 0) {
      execlp("cupsd", "cupsd", "-f", "-c", (folder + "/cupsd.conf").c_str(),
             "-s", (folder + "/cups-files.conf").c_str(), nullptr);
      _exit(127);
    }
    base::MessageLoop loop;
    ASSERT_TRUE(RunUntil(
        loop, [&] { return std::filesystem::exists(folder + "/socket"); }));
    testing::Run("lpadmin -p probe -E -v file:/dev/null");
    testing::Run("lpadmin -d probe");
    // Stopped but accepting: each job's document stays in the spool folder.
    testing::Run("cupsdisable probe");
  }

  static void TearDownTestSuite() {
    kill(scheduler_, SIGTERM);
    waitpid(scheduler_, nullptr, 0);
    std::filesystem::remove_all(*cups_);
    delete cups_;
  }

  PrintJobTest() { registrar_.Add(nullptr); }

  ~PrintJobTest() override {
    EXPECT_TRUE(RunUntil(loop_, [] { return UtilityChildren().empty(); }));
    EXPECT_TRUE(RunUntil(loop_, [] { return ConversionFolders().empty(); }));
  }

  // The documents that the queue has been sent, oldest first.
  static std::vector<std::string> SpooledDocuments() {
    std::vector<std::string> documents;
    for (const auto& entry :
         std::filesystem::directory_iterator(*cups_ + "/spool")) {
      const std::string name = entry.path().filename();
      if (name.starts_with('d') && name.ends_with("-001"))
        documents.push_back(entry.path());
    }
    std::ranges::sort(documents);
    return documents;
  }

  // Prints `pdf`, which the renderer made of the `ranges` of a document of
  // `page_count` pages, and waits for the job's end.
  void Print(const std::string& pdf, int page_count,
             print::PageRanges ranges = {}) {
    auto query = std::make_shared<PrinterQuery>(0, 0);
    bool has_settings = false;
    query->GetSettings(PrinterQuery::GetSettingsAskParam::DEFAULTS, page_count,
                       false, 0, [&] { has_settings = true; });
    ASSERT_TRUE(RunUntil(loop_, [&] { return has_settings; }));
    ASSERT_EQ(query->last_status(), print::PrintingContext::OK);
    RangedQuery owner(query, std::move(ranges));

    auto job = std::make_shared<PrintJob>();
    Source source;
    job->Setup(owner, &source, page_count);
    job->StartPrinting();
    ASSERT_TRUE(job->IsPending());
    const auto& setup = query->settings().page_setup_device_units;
    job->StartPageConversion(std::make_shared<const std::string>(pdf),
                             setup.physical_size, setup.content_area);
    base::Timer watch;
    watch.StartRepeating(std::chrono::milliseconds(1), [this] {
      max_files_ = std::max(max_files_, ConversionFileCount());
    });
    ASSERT_TRUE(RunUntil(loop_, [this] {
      return std::ranges::any_of(events_, [](PrintJobEvent::Type type) {
        return type == PrintJobEvent::JOB_DONE || type == PrintJobEvent::FAILED;
      });
    }));
    job->DetachSource();
  }

  // PrintJobEventObserver:
  void OnPrintJobEvent(PrintJobWorkerOwner&,
                       const PrintJobEvent& event) override {
    events_.push_back(event.type);
    if (event.type == PrintJobEvent::NEW_PAGE && event.page)
      printed_pages_.push_back(event.page->page_number());
  }

  static inline std::string* cups_ = nullptr;
  static inline pid_t scheduler_ = 0;

  PrivateTempDir temp_dir_;
  base::MessageLoop loop_;
  PrintJobEventRegistrar registrar_{this};
  std::vector<PrintJobEvent::Type> events_;
  // The numbers in the document of the pages spooled.
  std::vector<int> printed_pages_;
  int max_files_ = 0;
};

TEST_F(PrintJobTest, TenPagesArriveAsOneJobInOrderAndStillText) {
  const size_t before = SpooledDocuments().size();
  Print(MakeTextPdf(Numbered(1, 10)), 10);
  ASSERT_EQ(events_.front(), PrintJobEvent::NEW_DOC);
  EXPECT_EQ(events_.back(), PrintJobEvent::JOB_DONE);
  EXPECT_EQ(std::ranges::count(events_, PrintJobEvent::PAGE_DONE), 10);
  EXPECT_THAT(printed_pages_, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
  // No more than three pages ahead of the printer, and so on the disk.
  EXPECT_LE(max_files_, 3);
  const auto documents = SpooledDocuments();
  ASSERT_EQ(documents.size(), before + 1);
  EXPECT_THAT(PagesOfFile(documents.back()), ElementsAreArray(Numbered(1, 10)));
}

TEST_F(PrintJobTest, APageRangePrintsThosePagesWhereTheWorkerLooks) {
  const size_t before = SpooledDocuments().size();
  // The renderer printed pages 2 and 3 of 5.
  Print(MakeTextPdf(Numbered(2, 3)), 5, {{1, 2}});
  EXPECT_EQ(events_.back(), PrintJobEvent::JOB_DONE);
  EXPECT_THAT(printed_pages_, ElementsAre(1, 2));
  const auto documents = SpooledDocuments();
  ASSERT_EQ(documents.size(), before + 1);
  EXPECT_THAT(PagesOfFile(documents.back()), ElementsAreArray(Numbered(2, 3)));
}

TEST_F(PrintJobTest, ADocumentThatDoesNotConvertAsPrintedFailsTheJob) {
  const struct {
    const char* what;
    std::string pdf;
    int page_count;
    print::PageRanges ranges;
  } kCases[] = {
      {"fewer pages than printed", MakeTextPdf(Numbered(1, 3)), 5, {}},
      {"more pages than the range", MakeTextPdf(Numbered(1, 3)), 5, {{0, 1}}},
      {"no document", "%PDF-1.4 broken", 2, {}},
  };
  const size_t before = SpooledDocuments().size();
  for (const auto& each : kCases) {
    SCOPED_TRACE(each.what);
    events_.clear();
    Print(each.pdf, each.page_count, each.ranges);
    EXPECT_THAT(events_,
                ElementsAre(PrintJobEvent::NEW_DOC, PrintJobEvent::FAILED));
  }
  // Nothing reached the printer.
  EXPECT_EQ(SpooledDocuments().size(), before);
}

}  // namespace
}  // namespace printing
