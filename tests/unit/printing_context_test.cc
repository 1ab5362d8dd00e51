// The printing context against a CUPS scheduler of the test's own, whose queue
// "q" keeps each document it is sent, and GTK's print dialog on an X server of
// the test's own.

#include "platform/print/printing_context.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/message_loop.h"
#include "platform/print/pdf_document_writer.h"
#include "platform/print/pdf_pages.h"
#include "print_fixture.h"

extern char** environ;

namespace print {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

pid_t Spawn(const std::vector<std::string>& args, int stdout_fd = -1) {
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, 1);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ))
    pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunCommand(const std::vector<std::string>& args) {
  return Wait(Spawn(args));
}

// Spins the thread's loop, which GTK shares, until `done` or a time-out.
bool RunUntil(const std::function<bool()>& done,
              std::chrono::milliseconds limit = 20s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (!g_main_context_iteration(nullptr, FALSE))
      std::this_thread::sleep_for(5ms);
  }
  return true;
}

// A scheduler listening on a socket in a short folder under /tmp.
class PrivateCups {
 public:
  explicit PrivateCups(bool with_queue) {
    char name[] = "/tmp/vpcXXXXXX";
    dir_ = mkdtemp(name);
    fs::create_directories(dir_ / "spool/tmp");
    fs::create_directories(dir_ / "cache");
    fs::create_directories(dir_ / "state");
    std::ofstream(dir_ / "cups-files.conf")
        << "ServerRoot " << dir_.native() << "\nRequestRoot "
        << (dir_ / "spool").native() << "\nTempDir "
        << (dir_ / "spool/tmp").native() << "\nCacheDir "
        << (dir_ / "cache").native() << "\nStateDir "
        << (dir_ / "state").native() << "\nErrorLog "
        << (dir_ / "error.log").native() << "\nAccessLog "
        << (dir_ / "access.log").native() << "\nPageLog "
        << (dir_ / "page.log").native() << "\nPrintcap "
        << (dir_ / "printcap").native() << "\nFileDevice Yes\n";
    std::ofstream(dir_ / "cupsd.conf")
        << "Listen " << socket() << "\nBrowsing No\nWebInterface No\n"
        << "PreserveJobFiles Yes\nDirtyCleanInterval 0\n"
        << "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n"
        << "</Policy>\n";
    pid_ = Spawn({"cupsd", "-f", "-c", (dir_ / "cupsd.conf").native(), "-s",
                  (dir_ / "cups-files.conf").native()});
    started_ = pid_ > 0 && RunUntil([&] { return fs::exists(socket()); });
    Use();
    if (started_ && with_queue) {
      started_ = RunCommand({"lpadmin", "-p", "q", "-E", "-v",
                             "file:/dev/null"}) == 0 &&
                 RunCommand({"lpadmin", "-d", "q"}) == 0;
    }
  }

  ~PrivateCups() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      Wait(pid_);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  bool started() const { return started_; }
  std::string socket() const { return (dir_ / "socket").native(); }

  // For this thread's calls to CUPS and for the commands it starts.
  void Use() const {
    setenv("CUPS_SERVER", socket().c_str(), 1);
    cupsSetServer(nullptr);
  }

  struct Job {
    int id = 0;
    std::string title;
    int copies = 0;
    std::string sides;
    std::string document;  // The bytes that the queue was sent.
  };

  std::vector<Job> Jobs() const {
    Use();
    std::vector<Job> jobs;
    cups_job_t* list = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &list, "q", 0, CUPS_WHICHJOBS_ALL);
    for (int i = 0; i < count; ++i) {
      Job job{.id = list[i].id, .title = list[i].title};
      ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
      ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri",
                   nullptr, "ipp://localhost/printers/q");
      ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id",
                    job.id);
      if (ipp_t* answer = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/")) {
        if (ipp_attribute_t* copies =
                ippFindAttribute(answer, "copies", IPP_TAG_INTEGER))
          job.copies = ippGetInteger(copies, 0);
        if (ipp_attribute_t* sides =
                ippFindAttribute(answer, "sides", IPP_TAG_KEYWORD))
          job.sides = ippGetString(sides, 0, nullptr);
        ippDelete(answer);
      }
      char file[32];
      snprintf(file, sizeof file, "d%05d-001", job.id);
      std::ifstream in(dir_ / "spool" / file, std::ios::binary);
      job.document.assign(std::istreambuf_iterator<char>(in), {});
      jobs.push_back(std::move(job));
    }
    cupsFreeJobs(count, list);
    return jobs;
  }

 private:
  fs::path dir_;
  pid_t pid_ = -1;
  bool started_ = false;
};

// An X server of the test's own for GTK, started once.
bool OpenDisplay() {
  static const bool opened = [] {
    int fds[2];
    if (pipe(fds)) return false;
    const pid_t server =
        Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
               "1024x768x24", "-nolisten", "tcp", "-noreset"});
    close(fds[1]);
    std::string number;
    char c;
    while (server > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) return false;
    static struct Stop {
      pid_t pid;
      ~Stop() { kill(pid, SIGTERM); }
    } stop{server};
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 1);
    setenv("NO_AT_BRIDGE", "1", 1);
    return gtk_init_check(nullptr, nullptr) == TRUE;
  }();
  return opened;
}

GtkPrintUnixDialog* FindDialog() {
  GtkPrintUnixDialog* found = nullptr;
  GList* windows = gtk_window_list_toplevels();
  for (GList* each = windows; each; each = each->next) {
    if (GTK_IS_PRINT_UNIX_DIALOG(each->data) &&
        gtk_widget_get_visible(GTK_WIDGET(each->data)))
      found = GTK_PRINT_UNIX_DIALOG(each->data);
  }
  g_list_free(windows);
  return found;
}

// Until the dialog has found the printer and chosen it.
bool WaitForPrinter(GtkPrintUnixDialog* dialog, const std::string& name) {
  return RunUntil([&] {
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    return printer && gtk_printer_get_name(printer) == name;
  });
}

class FakeDelegate : public PrintingContext::Delegate {
 public:
  engine::Page* GetParentPage() override { return nullptr; }
  std::string GetAppLocale() override { return "en-US"; }
};

// Two pages, "one" and "two", drawn into the context as the worker does.
PrintingContext::Result PrintDocument(PrintingContext& context,
                                      const std::u16string& title) {
  std::string error;
  const auto pages = PdfPages::Load(
      MakePdf({{{595, 842}, "one"}, {{595, 842}, "two"}}), &error);
  EXPECT_TRUE(pages) << error;
  if (const auto result = context.NewDocument(title); result != context.OK)
    return result;
  for (int i = 0; i < pages->page_count(); ++i) {
    if (const auto result = context.NewPage(); result != context.OK)
      return result;
    EXPECT_TRUE(context.context());
    EXPECT_TRUE(context.context()->AddPage(pages->RenderPage(i)));
    if (const auto result = context.PageDone(); result != context.OK)
      return result;
  }
  EXPECT_FALSE(context.context());
  return context.DocumentDone();
}

class PrintingContextTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(cups_.started()); }

  PrivateCups cups_{/*with_queue=*/true};
  FakeDelegate delegate_;
};

TEST_F(PrintingContextTest, DefaultsAreThoseOfTheDefaultQueue) {
  PrintingContext context(&delegate_);
  ASSERT_EQ(context.UseDefaultSettings(), context.OK);
  const PrintSettings& settings = context.settings();
  EXPECT_EQ(settings.device_name, "q");
  EXPECT_EQ(settings.dpi, kDefaultDpi);
  const DevicePageSetup& setup = settings.page_setup_device_units;
  // A4 or Letter, whichever the queue defaults to, at 300 dpi.
  EXPECT_NEAR(setup.physical_size.width, 2480, 30);
  EXPECT_GT(setup.physical_size.height, 3200);
  // The default margins: at least a centimetre all round.
  EXPECT_GE(setup.content_area.x, 118);
  EXPECT_GE(setup.content_area.y, 118);
  EXPECT_LE(setup.content_area.x + setup.content_area.width,
            setup.physical_size.width - 118);
}

TEST_F(PrintingContextTest, NoDefaultQueueFails) {
  PrivateCups empty(/*with_queue=*/false);
  ASSERT_TRUE(empty.started());
  PrintingContext context(&delegate_);
  EXPECT_EQ(context.UseDefaultSettings(), context.FAILED);
  EXPECT_EQ(context.settings().device_name, "");
  cups_.Use();
}

TEST_F(PrintingContextTest, DocumentArrivesAsOneJob) {
  PrintingContext context(&delegate_);
  ASSERT_EQ(context.UseDefaultSettings(), context.OK);
  ASSERT_EQ(PrintDocument(context, u"Quarterly report"), context.OK);

  const auto jobs = cups_.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Quarterly report");
  EXPECT_EQ(jobs[0].copies, 1);
  EXPECT_EQ(jobs[0].sides, "one-sided");
  ASSERT_FALSE(jobs[0].document.empty());
  EXPECT_TRUE(std::regex_search(Inspect("pdfinfo", jobs[0].document),
                                std::regex("Pages: +2\n")));
  const std::string text = TextOf(jobs[0].document);
  EXPECT_NE(text.find("one"), std::string::npos) << text;
  EXPECT_NE(text.find("two"), std::string::npos) << text;
}

TEST_F(PrintingContextTest, CancelBeforeTheEndSubmitsNothing) {
  PrintingContext context(&delegate_);
  ASSERT_EQ(context.UseDefaultSettings(), context.OK);
  ASSERT_EQ(context.NewDocument(u"Never"), context.OK);
  ASSERT_EQ(context.NewPage(), context.OK);
  std::string error;
  const auto pages = PdfPages::Load(MakePdf({{{595, 842}, "one"}}), &error);
  ASSERT_TRUE(context.context()->AddPage(pages->RenderPage(0)));
  ASSERT_EQ(context.PageDone(), context.OK);
  // From another thread, as a print job cancels.
  std::thread([&] { context.Cancel(); }).join();
  EXPECT_NE(context.DocumentDone(), context.OK);
  EXPECT_TRUE(cups_.Jobs().empty());
}

TEST_F(PrintingContextTest, DocumentWithoutPagesFails) {
  PrintingContext context(&delegate_);
  ASSERT_EQ(context.UseDefaultSettings(), context.OK);
  ASSERT_EQ(context.NewDocument(u"Empty"), context.OK);
  EXPECT_EQ(context.DocumentDone(), context.FAILED);
  // And so does a page that was not drawn.
  ASSERT_EQ(context.NewDocument(u"Blank page"), context.OK);
  ASSERT_EQ(context.NewPage(), context.OK);
  EXPECT_EQ(context.PageDone(), context.FAILED);
  EXPECT_TRUE(cups_.Jobs().empty());
}

TEST_F(PrintingContextTest, QueueThatRefusesFails) {
  PrintingContext context(&delegate_);
  ASSERT_EQ(context.UseDefaultSettings(), context.OK);
  ASSERT_EQ(RunCommand({"cupsreject", "q"}), 0);
  EXPECT_EQ(PrintDocument(context, u"Refused"), context.FAILED);
  EXPECT_TRUE(cups_.Jobs().empty());
}

TEST_F(PrintingContextTest, JobSettingsNeedNoPrinter) {
  PrintingContext context(&delegate_);
  base::Value settings = base::Value::parse(
      R"({"mediaSize": "na_letter", "landscape": true,
          "pageRange": [{"from": 1, "to": 2}]})");
  ASSERT_EQ(context.UpdatePrintSettings(settings), context.OK);
  EXPECT_EQ(context.settings().device_name, "");
  EXPECT_EQ(context.settings().ranges, (PageRanges{{1, 2}}));
  EXPECT_EQ(context.settings().page_setup_device_units.physical_size.width,
            3300);
  EXPECT_EQ(context.UpdatePrintSettings(
                base::Value::parse(R"({"mediaSize": "no such paper"})")),
            context.FAILED);
}

class PrintDialogTest : public PrintingContextTest {
 protected:
  void SetUp() override {
    PrintingContextTest::SetUp();
    ASSERT_TRUE(OpenDisplay());
  }

  // Shows the dialog and answers each callback in `results`.
  GtkPrintUnixDialog* Show(PrintingContext& context) {
    context.AskUserForSettings(
        3, /*has_selection=*/true, false,
        [this](PrintingContext::Result result) { results_.push_back(result); });
    GtkPrintUnixDialog* dialog = FindDialog();
    EXPECT_TRUE(dialog);
    return dialog;
  }

  std::vector<PrintingContext::Result> results_;
};

TEST_F(PrintDialogTest, ChoiceBecomesTheSettingsAndTheJob) {
  PrintingContext context(&delegate_);
  GtkPrintUnixDialog* dialog = Show(context);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(WaitForPrinter(dialog, "q"));
  GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
  gtk_print_settings_set_n_copies(chosen, 2);
  gtk_print_settings_set_collate(chosen, TRUE);
  gtk_print_settings_set_print_pages(chosen, GTK_PRINT_PAGES_RANGES);
  GtkPageRange range{1, 2};
  gtk_print_settings_set_page_ranges(chosen, &range, 1);
  gtk_print_unix_dialog_set_settings(dialog, chosen);
  g_object_unref(chosen);
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  ASSERT_TRUE(RunUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(results_, std::vector{PrintingContext::OK});
  EXPECT_FALSE(FindDialog());

  const PrintSettings& settings = context.settings();
  EXPECT_EQ(settings.device_name, "q");
  EXPECT_EQ(settings.output_file, "");
  EXPECT_EQ(settings.copies, 2);
  EXPECT_TRUE(settings.collate);
  EXPECT_EQ(settings.ranges, (PageRanges{{1, 2}}));
  EXPECT_FALSE(settings.selection_only);
  EXPECT_GT(settings.page_setup_device_units.physical_size.width, 2000);
  EXPECT_GT(settings.page_setup_device_units.content_area.width, 0);

  ASSERT_EQ(PrintDocument(context, u"Chosen"), context.OK);
  const auto jobs = cups_.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Chosen");
  EXPECT_EQ(jobs[0].copies, 2);
  // The document holds the chosen pages already: nothing asks CUPS for them.
  EXPECT_TRUE(std::regex_search(Inspect("pdfinfo", jobs[0].document),
                                std::regex("Pages: +2\n")));
}

TEST_F(PrintDialogTest, PrintToFileWritesTheFile) {
  PrintingContext context(&delegate_);
  GtkPrintUnixDialog* dialog = Show(context);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(WaitForPrinter(dialog, "q"));
  const std::string file =
      testing::TempDir() + "printed-" + std::to_string(getpid()) + ".pdf";
  std::remove(file.c_str());
  GtkPrintSettings* chosen = gtk_print_settings_new();
  const std::string to_file = g_dgettext("gtk30", "Print to File");
  gtk_print_settings_set_printer(chosen, to_file.c_str());
  gtk_print_settings_set(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI,
                         ("file://" + file).c_str());
  gtk_print_settings_set_print_pages(chosen, GTK_PRINT_PAGES_SELECTION);
  gtk_print_unix_dialog_set_settings(dialog, chosen);
  g_object_unref(chosen);
  ASSERT_TRUE(WaitForPrinter(dialog, to_file));
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  ASSERT_TRUE(RunUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(results_, std::vector{PrintingContext::OK});
  EXPECT_EQ(context.settings().device_name, "");
  EXPECT_EQ(context.settings().output_file, file);
  EXPECT_TRUE(context.settings().selection_only);

  ASSERT_EQ(PrintDocument(context, u"To a file"), context.OK);
  std::ifstream in(file, std::ios::binary);
  const std::string written(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(TextOf(written).find("two"), std::string::npos);
  EXPECT_TRUE(cups_.Jobs().empty());
  std::remove(file.c_str());
}

TEST_F(PrintDialogTest, EscapeCancels) {
  PrintingContext context(&delegate_);
  GtkPrintUnixDialog* dialog = Show(context);
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(WaitForPrinter(dialog, "q"));
  if (const char* picture = getenv("PRINT_DIALOG_SCREENSHOT")) {
    RunUntil([] { return false; }, 500ms);
    EXPECT_EQ(RunCommand({"import", "-window", "root", picture}), 0);
  }
  // As the user does: focus the dialog and press the key.
  const pid_t keys =
      Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--name",
             "^Print$", "windowfocus", "--sync", "key", "Escape"});
  ASSERT_TRUE(RunUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(Wait(keys), 0);
  EXPECT_EQ(results_, std::vector{PrintingContext::CANCEL});
  EXPECT_FALSE(FindDialog());
}

TEST_F(PrintDialogTest, ContextThatGoesFirstAnswersOnce) {
  {
    PrintingContext context(&delegate_);
    Show(context);
  }
  EXPECT_EQ(results_, std::vector{PrintingContext::CANCEL});
  RunUntil([] { return false; }, 200ms);
  EXPECT_EQ(results_.size(), 1u);
  EXPECT_FALSE(FindDialog());
}

}  // namespace
}  // namespace print
