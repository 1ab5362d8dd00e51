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
#include "printing_fixture.h"

namespace print {
namespace {

// With no parent view, the dialog has no window of the program to belong to.
class FakeDelegate : public PrintingContext::Delegate {
 public:
  desktop::View* GetParentView() override { return nullptr; }
  std::string GetAppLocale() override { return "en-US"; }
};

// Two pages, "one" and "two", drawn into the context as the worker does.
PrintingContext::Result PrintDocument(PrintingContext& context,
                                      const std::u16string& title) {
  // The calls must come in this order: NewDocument, then NewPage, AddPage and PageDone for each
  // page, then DocumentDone. The first result other than OK is returned at once, so a caller sees
  // the failure whichever step it came from.
  std::string error;
  const auto pages = PdfPages::Load(
      MakePdf({{{595, 842}, "one"}, {{595, 842}, "two"}}), &error);
  // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return a
  // result.
  EXPECT_TRUE(pages) << error;
  if (const auto result = context.NewDocument(title); result != context.OK)
    return result;
  for (int i = 0; i < pages->page_count(); ++i) {
    if (const auto result = context.NewPage(); result != context.OK)
      return result;
    // There is something to draw into only between NewPage and PageDone; after the last page
    // context() is null again.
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

  // Made anew for each test, so Jobs() lists only what that test sent.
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
  // One centimetre at 300 dpi is 300 / 2.54, or about 118 dots. The right margin is what the left
  // offset and the width leave of the paper.
  EXPECT_LE(setup.content_area.x + setup.content_area.width,
            setup.physical_size.width - 118);
}

TEST_F(PrintingContextTest, NoDefaultQueueFails) {
  // Its constructor points CUPS at itself, so the fixture's queue is out of sight from here on.
  PrivateCups empty(/*with_queue=*/false);
  ASSERT_TRUE(empty.started());
  PrintingContext context(&delegate_);
  EXPECT_EQ(context.UseDefaultSettings(), context.FAILED);
  EXPECT_EQ(context.settings().device_name, "");
  // Points the process back at the fixture's scheduler, since `empty` takes its socket away when
  // it goes.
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
  // pdfinfo pads the number with blanks, and the line break in the pattern keeps 2 from matching
  // 20.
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
  // Every step before this one succeeded, so it is the cancel alone that keeps the job from the
  // queue.
  EXPECT_NE(context.DocumentDone(), context.OK);
  EXPECT_TRUE(cups_.Jobs().empty());
}

TEST_F(PrintingContextTest, DocumentWithoutPagesFails) {
  PrintingContext context(&delegate_);
  ASSERT_EQ(context.UseDefaultSettings(), context.OK);
  ASSERT_EQ(context.NewDocument(u"Empty"), context.OK);
  // The failure leaves the context usable: the next NewDocument on it succeeds.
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
  // Done after the settings were read, so that only the sending of the job can be refused. The
  // command finds the private scheduler through the environment that the fixture set.
  ASSERT_EQ(RunCommand({"/usr/sbin/cupsreject", "q"}), 0);
  EXPECT_EQ(PrintDocument(context, u"Refused"), context.FAILED);
  EXPECT_TRUE(cups_.Jobs().empty());
}

TEST_F(PrintingContextTest, JobSettingsNeedNoPrinter) {
  PrintingContext context(&delegate_);
  base::Value settings = base::Value::parse(
      R"({"mediaSize": "na_letter", "landscape": true,
          "pageRange": [{"from": 1, "to": 2}]})");
  // No scheduler is asked for a default here, and device_name stays empty.
  ASSERT_EQ(context.UpdatePrintSettings(settings), context.OK);
  EXPECT_EQ(context.settings().device_name, "");
  // The numbers are taken over as they are, without a shift by one.
  EXPECT_EQ(context.settings().ranges, (PageRanges{{1, 2}}));
  // Letter is 8.5 by 11 inches. Turned to landscape its width is 11 * 300 = 3300 dots; upright it
  // would be 2550.
  EXPECT_EQ(context.settings().page_setup_device_units.physical_size.width,
            3300);
  // An unknown paper is an error and does not fall back to a default size.
  EXPECT_EQ(context.UpdatePrintSettings(
                base::Value::parse(R"({"mediaSize": "no such paper"})")),
            context.FAILED);
}

class PrintDialogTest : public PrintingContextTest {
 protected:
  // Needs the scheduler first and then a display, which GTK must have before a dialog can be made.
  void SetUp() override {
    PrintingContextTest::SetUp();
    ASSERT_TRUE(OpenDisplay());
  }

  // Shows the dialog and answers each callback in `results`.
  GtkPrintUnixDialog* Show(PrintingContext& context) {
    // The callback writes to results_, a member of the fixture, which outlives the contexts that
    // the tests keep on their stack.
    context.AskUserForSettings(
        3, /*has_selection=*/true, false,
        [this](PrintingContext::Result result) { results_.push_back(result); });
    // Looked up without running the loop, so the dialog has to be visible by the time
    // AskUserForSettings returns.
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
  // The dialog finds its printers while the loop runs. Settings read earlier would not name the
  // queue yet.
  ASSERT_TRUE(WaitForPrinter(dialog, "q"));
  // Starts from the dialog's own settings, so the chosen printer stays "q" and only the values
  // below change. The returned object belongs to the caller, hence the unref.
  GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
  gtk_print_settings_set_n_copies(chosen, 2);
  gtk_print_settings_set_collate(chosen, TRUE);
  gtk_print_settings_set_print_pages(chosen, GTK_PRINT_PAGES_RANGES);
  // GTK counts pages from 0 with both ends included, so this is the second and third of the three
  // pages.
  GtkPageRange range{1, 2};
  gtk_print_settings_set_page_ranges(chosen, &range, 1);
  gtk_print_unix_dialog_set_settings(dialog, chosen);
  g_object_unref(chosen);
  // Has the effect of a press on the Print button.
  gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  ASSERT_TRUE(RunUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(results_, std::vector{PrintingContext::OK});
  EXPECT_FALSE(FindDialog());

  const PrintSettings& settings = context.settings();
  EXPECT_EQ(settings.device_name, "q");
  // An empty output file marks a job for a queue; printing to a file leaves device_name empty
  // instead.
  EXPECT_EQ(settings.output_file, "");
  EXPECT_EQ(settings.copies, 2);
  EXPECT_TRUE(settings.collate);
  EXPECT_EQ(settings.ranges, (PageRanges{{1, 2}}));
  EXPECT_FALSE(settings.selection_only);
  EXPECT_GT(settings.page_setup_device_units.physical_size.width, 2000);
  EXPECT_GT(settings.page_setup_device_units.content_area.width, 0);

  // Draws two pages, as many as the chosen range holds.
  ASSERT_EQ(PrintDocument(context, u"Chosen"), context.OK);
  const auto jobs = cups_.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].title, "Chosen");
  // Copies travel as an attribute of the job. The document itself still has 2 pages, not 4.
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
  // The process id keeps test runs side by side from sharing a file.
  const std::string file =
      testing::TempDir() + "printed-" + std::to_string(getpid()) + ".pdf";
  // Removes a leftover, so that what is read below was written by this run.
  std::remove(file.c_str());
  GtkPrintSettings* chosen = gtk_print_settings_new();
  // The dialog lists its file printer under a translated name, so the name is looked up in GTK's
  // own catalogue to match in whatever language the test runs.
  const std::string to_file = g_dgettext("gtk30", "Print to File");
  gtk_print_settings_set_printer(chosen, to_file.c_str());
  gtk_print_settings_set(chosen, GTK_PRINT_SETTINGS_OUTPUT_URI,
                         ("file://" + file).c_str());
  gtk_print_settings_set_print_pages(chosen, GTK_PRINT_PAGES_SELECTION);
  gtk_print_unix_dialog_set_settings(dialog, chosen);
  g_object_unref(chosen);
  // Setting the name does not mean that the dialog has switched yet, and a response before that
  // could still go to "q".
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
    // The condition is never met, so this just runs the loop for half a second and lets the dialog
    // be drawn before the picture is taken.
    RunUntil([] { return false; }, 500ms);
    EXPECT_EQ(RunCommand({"import", "-window", "root", picture}), 0);
  }
  // As the user does: focus the dialog and press the key.
  const pid_t keys =
      Spawn({"xdotool", "search", "--sync", "--onlyvisible", "--name",
             "^Print$", "windowfocus", "--sync", "key", "Escape"});
  // The key sender runs beside this loop. Waiting for it first would block, as the dialog can only
  // appear and take the key while the loop runs.
  ASSERT_TRUE(RunUntil([&] { return !results_.empty(); }));
  EXPECT_EQ(Wait(keys), 0);
  EXPECT_EQ(results_, std::vector{PrintingContext::CANCEL});
  EXPECT_FALSE(FindDialog());
}

TEST_F(PrintDialogTest, ContextThatGoesFirstAnswersOnce) {
  {
    PrintingContext context(&delegate_);
    // The context goes at the end of this block with its dialog still open.
    Show(context);
  }
  // Checked before the loop runs again, so the destructor itself must give the answer.
  EXPECT_EQ(results_, std::vector{PrintingContext::CANCEL});
  // Runs the loop a little longer, to catch a second answer or a dialog that comes back.
  RunUntil([] { return false; }, 200ms);
  EXPECT_EQ(results_.size(), 1u);
  EXPECT_FALSE(FindDialog());
}

}  // namespace
}  // namespace print
