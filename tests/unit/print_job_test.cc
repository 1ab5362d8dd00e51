// Print jobs with their real worker, document and converter, printing to a
// private CUPS scheduler that keeps the documents that it is sent.

#include "services/printing/print_job.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "page_conversion_fixture.h"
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
  // The settings are read through query_ because the parameter has already been moved from, so
  // query_ must stay declared before settings_. Only this copy gets the new ranges; the wrapped
  // query keeps its own.
  RangedQuery(std::shared_ptr<PrinterQuery> query, print::PageRanges ranges)
      : query_(std::move(query)), settings_(query_->settings()) {
    settings_.ranges = std::move(ranges);
  }

  // Nothing to do here: Print has waited for the wrapped query's settings before it builds this
  // owner.
  void GetSettingsDone(const print::PrintSettings&,
                       print::PrintingContext::Result) override {}
  std::unique_ptr<PrintJobWorker> DetachWorker(
      PrintJobWorkerOwner* new_owner) override {
    // The job gets the wrapped query's real worker together with the changed settings above.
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
  // One scheduler serves the whole suite, so its list of jobs grows from test to test. That is why
  // the tests compare with a count taken before they print.
  static void SetUpTestSuite() { cups_ = new print::PrivateCups(true); }
  static void TearDownTestSuite() { delete cups_; }

  // No job can be named here, as Print makes its job only later.
  PrintJobTest() { registrar_.Add(nullptr); }

  void SetUp() override { ASSERT_TRUE(cups_->started()); }

  // The body runs while loop_ is still alive, which the waiting needs. It makes a test fail if its
  // conversion leaves a child process or a folder behind.
  ~PrintJobTest() override {
    EXPECT_TRUE(RunUntil(loop_, [] { return UtilityChildren().empty(); }));
    EXPECT_TRUE(RunUntil(loop_, [] { return ConversionFolders().empty(); }));
  }

  // The documents that the queue has been sent, oldest first.
  static std::vector<std::string> SpooledDocuments() {
    std::vector<std::string> documents;
    for (const auto& job : cups_->Jobs()) documents.push_back(job.document);
    return documents;
  }

  // Prints `pdf`, which the renderer made of the `ranges` of a document of
  // `page_count` pages, and waits for the job's end.
  void Print(const std::string& pdf, int page_count,
             print::PageRanges ranges = {}) {
    cups_->Use();
    auto query = std::make_shared<PrinterQuery>(0, 0);
    bool has_settings = false;
    query->GetSettings(PrinterQuery::GetSettingsAskParam::DEFAULTS, page_count,
                       false, 0, [&] { has_settings = true; });
    // A failed ASSERT leaves only Print, and the calling test goes on to its own checks.
    ASSERT_TRUE(RunUntil(loop_, [&] { return has_settings; }));
    ASSERT_EQ(query->last_status(), print::PrintingContext::OK);
    // Empty ranges stand for the whole document: the ten-page test passes none and gets pages 0 to
    // 9.
    RangedQuery owner(query, std::move(ranges));

    auto job = std::make_shared<PrintJob>();
    Source source;
    job->Setup(owner, &source, page_count);
    job->StartPrinting();
    ASSERT_TRUE(job->IsPending());
    const auto& setup = query->settings().page_setup_device_units;
    job->StartPageConversion(std::make_shared<const std::string>(pdf),
                             setup.physical_size, setup.content_area);
    // Samples the number of files while the loop runs. A peak between two ticks can be missed, so
    // max_files_ is a lower bound of the true one.
    base::Timer watch;
    watch.StartRepeating(std::chrono::milliseconds(1), [this] {
      max_files_ = std::max(max_files_, ConversionFileCount());
    });
    // This looks through the whole of events_, so an end left over from an earlier Print would
    // stop the wait at once.
    ASSERT_TRUE(RunUntil(loop_, [this] {
      return std::ranges::any_of(events_, [](PrintJobEvent::Type type) {
        return type == PrintJobEvent::JOB_DONE || type == PrintJobEvent::FAILED;
      });
    }));
    // The source is declared after the job and so is destroyed before it; the job has to let go of
    // it first.
    job->DetachSource();
  }

  // PrintJobEventObserver:
  void OnPrintJobEvent(PrintJobWorkerOwner&,
                       const PrintJobEvent& event) override {
    events_.push_back(event.type);
    // These are numbers within the whole document, counted from 0, not positions in the PDF that
    // was passed in.
    if (event.type == PrintJobEvent::NEW_PAGE && event.page)
      printed_pages_.push_back(event.page->page_number());
  }

  static inline print::PrivateCups* cups_ = nullptr;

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
  EXPECT_THAT(PagesOf(documents.back()), ElementsAreArray(Numbered(1, 10)));
}

// Ranges count from 0 and include both ends: {1, 2} are the pages that a reader calls 2 and 3. The
// PDF holds just those two, so its first page has to be spooled as page 1.
TEST_F(PrintJobTest, APageRangePrintsThosePagesWhereTheWorkerLooks) {
  const size_t before = SpooledDocuments().size();
  // The renderer printed pages 2 and 3 of 5.
  Print(MakeTextPdf(Numbered(2, 3)), 5, {{1, 2}});
  EXPECT_EQ(events_.back(), PrintJobEvent::JOB_DONE);
  EXPECT_THAT(printed_pages_, ElementsAre(1, 2));
  const auto documents = SpooledDocuments();
  ASSERT_EQ(documents.size(), before + 1);
  EXPECT_THAT(PagesOf(documents.back()), ElementsAreArray(Numbered(2, 3)));
}

// The first PDF has 3 pages where 5 are due, the second has 3 where the range {0, 1} allows 2, and
// the third cannot be read.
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
    // Without this the second case would find the FAILED of the first and end its wait early.
    events_.clear();
    Print(each.pdf, each.page_count, each.ranges);
    // With no NEW_PAGE in between, the mismatch has to be found before the first page is spooled.
    EXPECT_THAT(events_,
                ElementsAre(PrintJobEvent::NEW_DOC, PrintJobEvent::FAILED));
  }
  // Nothing reached the printer.
  EXPECT_EQ(SpooledDocuments().size(), before);
}

}  // namespace
}  // namespace printing
