// Printer queries, their workers and the message filter that answers a
// renderer's settings requests through them, against a private CUPS.

#include <gtest/gtest.h>
#include <pthread.h>

#include <optional>
#include <regex>

#include "platform/base/message_loop.h"
#include "platform/print/pdf_document_writer.h"
#include "platform/print/pdf_pages.h"
#include "print_fixture.h"
#include "printing_fixture.h"
#include "services/printing/page_number.h"
#include "services/printing/print_job_event.h"
#include "services/printing/print_job_manager.h"
#include "services/printing/print_job_worker.h"
#include "services/printing/print_job_worker_owner.h"
#include "services/printing/print_messages.h"
#include "services/printing/print_queries_queue.h"
#include "services/printing/printed_document.h"
#include "services/printing/printer_query.h"
#include "services/printing/printing_message_filter.h"

namespace printing {
namespace {

using print::PrivateCups;
using print::RunUntil;
using Result = print::PrintingContext::Result;
using namespace std::chrono_literals;

TEST(PageNumber, WalksTheRangesInOrderWithinTheDocument) {
  struct Case {
    print::PageRanges ranges;
    int document_page_count;
    std::vector<int> pages;
  };
  const Case kCases[] = {
      {{}, 3, {0, 1, 2}},
      {{}, 0, {}},
      {{{1, 2}}, 5, {1, 2}},
      // Repeats and order as given.
      {{{3, 3}, {0, 1}, {3, 3}}, 5, {3, 0, 1, 3}},
      // Beyond the document, or backwards, or before its start.
      {{{2, 9}, {7, 8}, {4, 1}, {-3, 0}}, 4, {2, 3, 0}},
      {{{5, 6}}, 3, {}},
      {{{0, 2'000'000'000}}, 2, {0, 1}},
  };
  for (const auto& [ranges, count, pages] : kCases) {
    std::vector<int> walked;
    int position = 0;
    for (PageNumber page(ranges, count); !page.at_end(); ++page) {
      EXPECT_EQ(page.position(), position++);
      walked.push_back(page.ToInt());
    }
    EXPECT_EQ(walked, pages) << "count " << count;
    EXPECT_EQ(PageNumber::CountPages(ranges, count), int(pages.size()));
  }
  PageNumber end;
  EXPECT_TRUE(end.at_end());
  EXPECT_EQ(end.ToInt(), -1);
  EXPECT_EQ(end.position(), -1);
  EXPECT_TRUE((++end).at_end());
}

// A converted page: draws its one-page PDF once, or fails to.
class Player : public PageMetafilePlayer {
 public:
  explicit Player(const std::string& text, bool fails = false) : fails_(fails) {
    std::string error;
    metafile_ =
        print::PdfPages::Load(print::MakePdf({{{595, 842}, text}}), &error)
            ->RenderPage(0);
  }
  bool SafePlayback(print::PdfDocumentWriter& document) override {
    return !fails_ && !std::exchange(played_, true) &&
           document.AddPage(metafile_);
  }
  bool SaveTo(const std::filesystem::path&) override { return false; }

 private:
  print::PageMetafile metafile_;
  const bool fails_;
  bool played_ = false;
};

class Owner : public PrintJobWorkerOwner {
 public:
  void GetSettingsDone(const print::PrintSettings& settings,
                       Result result) override {
    settings_ = settings;
    result_ = result;
  }
  std::unique_ptr<PrintJobWorker> DetachWorker(PrintJobWorkerOwner*) override {
    return nullptr;
  }
  const print::PrintSettings& settings() const override { return settings_; }
  int cookie() const override { return 1; }

  std::optional<Result> result_;
  print::PrintSettings settings_;
};

// The events of one owner, as kinds.
class Events : public PrintJobEventObserver {
 public:
  explicit Events(PrintJobWorkerOwner* source) { registrar_.Add(source); }
  void OnPrintJobEvent(PrintJobWorkerOwner&,
                       const PrintJobEvent& event) override {
    kinds.push_back(event.type);
  }
  bool Ended() const {
    return !kinds.empty() && (kinds.back() == PrintJobEvent::DOC_DONE ||
                              kinds.back() == PrintJobEvent::FAILED);
  }

  std::vector<int> kinds;

 private:
  PrintJobEventRegistrar registrar_{this};
};

class Source : public PrintedPagesSource {
 public:
  std::u16string RenderSourceName() override { return u"  Report\n of Q3 "; }
};

class PrintingTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(cups_.started()); }

  base::MessageLoop loop_;
  PrivateCups cups_{/*with_queue=*/true};
};

class WorkerTest : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    ASSERT_TRUE(worker_.Start());
    worker_.PostTask([this] { worker_.GetSettings(false, 0, false, 0); });
    ASSERT_TRUE(RunUntil([this] { return owner_->result_.has_value(); }));
    ASSERT_EQ(owner_->result_, print::PrintingContext::OK);
    ASSERT_EQ(owner_->settings_.device_name, "q");
  }

  std::shared_ptr<PrintedDocument> MakeDocument(int pages) {
    auto document =
        std::make_shared<PrintedDocument>(owner_->settings_, &source_, 1);
    document->set_page_count(pages);
    return document;
  }

  void SetPage(PrintedDocument& document, int position, bool fails = false) {
    document.SetPage(
        position, position,
        std::make_unique<Player>("page" + std::to_string(position + 1), fails),
        1, {2480, 3508}, {0, 0, 2480, 3508});
  }

  void Start(std::shared_ptr<PrintedDocument> document) {
    worker_.PostTask([this, document] {
      worker_.SetDocument(document);
      worker_.StartDocument(document);
    });
  }

  Source source_;
  const std::shared_ptr<Owner> owner_ = std::make_shared<Owner>();
  Events events_{owner_.get()};
  PrintJobWorker worker_{-1, -1, owner_.get()};
};

TEST_F(WorkerTest, SpoolsPagesAsTheyArriveAndSubmitsOneJob) {
  std::string thread_name;
  worker_.PostTask([&] {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    thread_name = name;
  });
  auto document = MakeDocument(2);
  SetPage(*document, 0);
  Start(document);
  // The second page comes later; the worker looks again for it. A slow build
  // takes a while over the first.
  ASSERT_TRUE(RunUntil([this] { return events_.kinds.size() >= 2; }));
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(events_.kinds, (std::vector<int>{PrintJobEvent::NEW_PAGE,
                                             PrintJobEvent::PAGE_DONE}));
  EXPECT_FALSE(document->IsComplete());
  // Another document cannot take the place of one in the middle.
  auto other = MakeDocument(1);
  worker_.PostTask([this, other] { worker_.SetDocument(other); });
  SetPage(*document, 1);
  EXPECT_TRUE(document->IsComplete());
  ASSERT_TRUE(RunUntil([this] { return events_.Ended(); }));
  EXPECT_EQ(events_.kinds,
            (std::vector<int>{PrintJobEvent::NEW_PAGE, PrintJobEvent::PAGE_DONE,
                              PrintJobEvent::NEW_PAGE, PrintJobEvent::PAGE_DONE,
                              PrintJobEvent::DOC_DONE}));
  EXPECT_EQ(thread_name, "Printing_Worker");

  const auto jobs = cups_.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Report of Q3");
  const std::string text = print::TextOf(jobs[0].document);
  EXPECT_LT(text.find("page1"), text.find("page2")) << text;
}

TEST_F(WorkerTest, PageThatCannotBeDrawnFailsTheJobThere) {
  auto document = MakeDocument(3);
  SetPage(*document, 0);
  SetPage(*document, 1, /*fails=*/true);
  SetPage(*document, 2);
  Start(document);
  ASSERT_TRUE(RunUntil([this] { return events_.Ended(); }));
  // Nothing after the failure, not even later.
  RunUntil([] { return false; }, 700ms);
  EXPECT_EQ(events_.kinds,
            (std::vector<int>{PrintJobEvent::NEW_PAGE, PrintJobEvent::PAGE_DONE,
                              PrintJobEvent::NEW_PAGE, PrintJobEvent::FAILED}));
  EXPECT_TRUE(cups_.Jobs().empty());
}

TEST_F(WorkerTest, NothingToPrintOpensButNeverCloses) {
  auto document = MakeDocument(0);
  Start(document);
  RunUntil([] { return false; }, 700ms);
  EXPECT_TRUE(events_.kinds.empty());
  EXPECT_TRUE(cups_.Jobs().empty());
}

TEST_F(PrintingTest, QueryTakesANewCookieWithItsSettings) {
  PrintQueriesQueue queue;
  auto query = queue.CreatePrinterQuery(-1, -1);
  const int first = query->cookie();
  EXPECT_GT(first, 0);
  bool done = false;
  query->GetSettings(PrinterQuery::GetSettingsAskParam::DEFAULTS, 0, false, 0,
                     [&] { done = true; });
  // Queued while it waits, it is not handed out.
  constexpr int kRenderer = 7;
  queue.QueuePrinterQuery(query, kRenderer);
  EXPECT_EQ(queue.PopPrinterQuery(first, kRenderer), nullptr);
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(query->last_status(), print::PrintingContext::OK);
  EXPECT_EQ(query->settings().device_name, "q");
  EXPECT_GT(query->cookie(), first);
  EXPECT_EQ(queue.PopPrinterQuery(0, kRenderer), nullptr);
  EXPECT_EQ(queue.PopPrinterQuery(first, kRenderer), nullptr);
  // Another renderer's pages cannot take it, even with its cookie.
  EXPECT_EQ(queue.PopPrinterQuery(query->cookie(), kRenderer + 1), nullptr);
  EXPECT_EQ(queue.PopPrinterQuery(query->cookie(), kRenderer), query);
  EXPECT_EQ(queue.PopPrinterQuery(query->cookie(), kRenderer), nullptr);
  queue.QueuePrinterQuery(query, kRenderer);
  EXPECT_EQ(queue.RemovePrinterQueries(kRenderer + 1).size(), 0u);
  EXPECT_EQ(queue.RemovePrinterQueries(kRenderer).size(), 1u);
  EXPECT_EQ(queue.PopPrinterQuery(query->cookie(), kRenderer), nullptr);
  query->StopWorker();
}

TEST_F(PrintingTest, QueryThatFailsHasNoCookie) {
  PrivateCups empty(/*with_queue=*/false);
  PrintQueriesQueue queue;
  auto query = queue.CreatePrinterQuery(-1, -1);
  bool done = false;
  query->GetSettings(PrinterQuery::GetSettingsAskParam::DEFAULTS, 0, false, 0,
                     [&] { done = true; });
  ASSERT_TRUE(RunUntil([&] { return done; }));
  EXPECT_EQ(query->last_status(), print::PrintingContext::FAILED);
  EXPECT_EQ(query->cookie(), 0);
  query->StopWorker();
  cups_.Use();
}

TEST(PrintJobManager, HoldsAJobFromItsDocumentToItsEnd) {
  base::MessageLoop loop;
  PrintJobManager manager;
  for (const auto end : {PrintJobEvent::JOB_DONE, PrintJobEvent::FAILED}) {
    auto job = std::make_shared<Owner>();
    std::weak_ptr<Owner> watch = job;
    NotifyPrintJobEvent(*job, {PrintJobEvent::NEW_DOC, nullptr, nullptr});
    NotifyPrintJobEvent(*job, {PrintJobEvent::DOC_DONE, nullptr, nullptr});
    Owner* source = job.get();
    job.reset();
    ASSERT_FALSE(watch.expired());
    NotifyPrintJobEvent(*source, {end, nullptr, nullptr});
    EXPECT_TRUE(watch.expired());
  }
}

// The renderer's end of a synchronous request: what it was answered.
class Route : public ipc::ReplyRoute {
 public:
  bool Send(std::string payload) override {
    sent.push_back(std::move(payload));
    return true;
  }
  std::vector<std::string> sent;
};

struct Capture {
  std::optional<std::string> SendSync(ipc::Message message) {
    this->message = std::move(message);
    return std::nullopt;
  }
  ipc::Message message;
};

template <typename Request, typename... Params>
std::shared_ptr<Route> Ask(PrintingMessageFilter& filter,
                           const Params&... params) {
  Capture capture;
  Request::Call(capture, params...);
  auto route = std::make_shared<Route>();
  capture.message.reply_route = route;
  EXPECT_TRUE(filter.OnMessageReceived(capture.message));
  return route;
}

template <typename T>
T Answer(const Route& route) {
  EXPECT_EQ(route.sent.size(), 1u);
  auto answer = ipc::internal::Deserialize<T>(route.sent.at(0));
  EXPECT_TRUE(answer);
  return std::get<0>(*answer);
}

TEST_F(PrintingTest, FilterAnswersDefaultsAndJobSettings) {
  PrintingMessageFilter filter(-1);
  auto defaults = Ask<PrintHostMsg_GetDefaultPrintSettings>(filter);
  EXPECT_TRUE(defaults->sent.empty());
  ASSERT_TRUE(RunUntil([&] { return !defaults->sent.empty(); }));
  const auto params = Answer<PrintParams>(*defaults);
  EXPECT_EQ(params.dpi, print::kDefaultDpi);
  EXPECT_GT(params.document_cookie, 0);
  EXPECT_GT(params.page_size.width, 2000);

  auto update = Ask<PrintHostMsg_UpdatePrintSettings>(
      filter, params.document_cookie,
      base::Value::parse(R"({"pageRange": [{"from": 1, "to": 2}]})"));
  ASSERT_TRUE(RunUntil([&] { return !update->sent.empty(); }));
  const auto updated = Answer<UpdatePrintSettingsReply>(*update);
  EXPECT_FALSE(updated.canceled);
  EXPECT_EQ(updated.settings.pages, (std::vector<int>{1, 2}));
  EXPECT_GT(updated.settings.params.document_cookie, params.document_cookie);

  auto invalid = Ask<PrintHostMsg_UpdatePrintSettings>(
      filter, 0, base::Value::parse(R"({"marginsType": 9})"));
  ASSERT_TRUE(RunUntil([&] { return !invalid->sent.empty(); }));
  const auto refused = Answer<UpdatePrintSettingsReply>(*invalid);
  EXPECT_EQ(refused.settings.params.dpi, 0);
  EXPECT_EQ(refused.settings.params.document_cookie, 0);
  EXPECT_FALSE(refused.canceled);
}

class FilterDialogTest : public PrintingTest {
 protected:
  void SetUp() override {
    PrintingTest::SetUp();
    ASSERT_TRUE(print::OpenDisplay());
  }

  std::shared_ptr<Route> AskUser(PrintingMessageFilter& filter) {
    auto route = Ask<PrintHostMsg_ScriptedPrint>(
        filter, ScriptedPrintParams{.expected_pages_count = 2});
    EXPECT_TRUE(RunUntil([] { return print::FindDialog() != nullptr; }));
    return route;
  }
};

TEST_F(FilterDialogTest, UserWhoCancelsGetsNoSettings) {
  PrintingMessageFilter filter(-1);
  auto route = AskUser(filter);
  GtkPrintUnixDialog* dialog = print::FindDialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(print::WaitForPrinter(dialog, "q"));
  EXPECT_TRUE(route->sent.empty());
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
  ASSERT_TRUE(RunUntil([&] { return !route->sent.empty(); }));
  const auto answer = Answer<PrintPagesParams>(*route);
  EXPECT_EQ(answer.params.dpi, 0);
  EXPECT_EQ(answer.params.document_cookie, 0);
}

TEST_F(FilterDialogTest, UserWhoPrintsGetsTheChosenPages) {
  PrintingMessageFilter filter(-1);
  auto route = AskUser(filter);
  GtkPrintUnixDialog* dialog = print::FindDialog();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(print::WaitForPrinter(dialog, "q"));
  GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
  gtk_print_settings_set_print_pages(chosen, GTK_PRINT_PAGES_RANGES);
  GtkPageRange range{0, 1};
  gtk_print_settings_set_page_ranges(chosen, &range, 1);
  gtk_print_unix_dialog_set_settings(dialog, chosen);
  g_object_unref(chosen);
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  ASSERT_TRUE(RunUntil([&] { return !route->sent.empty(); }));
  const auto answer = Answer<PrintPagesParams>(*route);
  EXPECT_EQ(answer.params.dpi, print::kDefaultDpi);
  EXPECT_GT(answer.params.document_cookie, 0);
  EXPECT_EQ(answer.pages, (std::vector<int>{0, 1}));
}

TEST_F(FilterDialogTest, QueryStoppedWhileTheUserChoosesFails) {
  PrintQueriesQueue queue;
  auto query = queue.CreatePrinterQuery(-1, -1);
  int calls = 0;
  query->GetSettings(PrinterQuery::GetSettingsAskParam::ASK_USER, 2, false, 0,
                     [&] { ++calls; });
  ASSERT_TRUE(RunUntil([] { return print::FindDialog() != nullptr; }));
  query->StopWorker();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(query->last_status(), print::PrintingContext::FAILED);
  EXPECT_EQ(query->cookie(), 0);
  EXPECT_FALSE(print::FindDialog());
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(calls, 1);
}

TEST_F(FilterDialogTest, RendererThatGoesIsAnsweredOnce) {
  std::shared_ptr<Route> route;
  {
    PrintingMessageFilter filter(-1);
    route = AskUser(filter);
    EXPECT_TRUE(route->sent.empty());
  }
  const auto answer = Answer<PrintPagesParams>(*route);
  EXPECT_EQ(answer.params.dpi, 0);
  EXPECT_EQ(answer.params.document_cookie, 0);
  EXPECT_FALSE(print::FindDialog());
  RunUntil([] { return false; }, 300ms);
  EXPECT_EQ(route->sent.size(), 1u);
}

}  // namespace
}  // namespace printing
