/*
 * Follows a printed PDF from its bytes to single pages and back into a document. PdfPages loads
 * the bytes and renders a page either as a PageMetafile or straight into a PdfDocumentWriter,
 * which joins pages in the order they are added. PrintableFrame asks for a PDF through one
 * callback and reports a frame or an error through another. The results are judged from outside,
 * by the text, images and page sizes that PDF tools find in them. The tests share only the
 * constant sample pages.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "platform/base/scoped_fd.h"
#include "platform/print/page_metafile.h"
#include "platform/print/pdf_document_writer.h"
#include "platform/print/pdf_pages.h"
#include "platform/print/printable_frame.h"
#include "print_fixture.h"

namespace print {
namespace {

// Each page has its own size and text, so a page that is swapped or turned shows up in both.
const std::vector<FixturePage> kPages = {
    {{595, 842}, "one"}, {{842, 595}, "two"}, {{300, 400}, "three"}};

// Lines of `pdfimages -list` below its two header lines.
int ImageCount(const std::string& pdf) {
  // Three pages with one image each list as 5 lines, and 5 - 2 = 3. Empty output gives -2, which
  // cannot pass for a document without images.
  const auto list = Inspect("pdfimages -list", pdf);
  return std::count(list.begin(), list.end(), '\n') - 2;
}

// Text extraction ends a page with a line break and a form feed, so "one\n\f" becomes "one".
// Breaks inside the text stay.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\f'))
    text.pop_back();
  return text;
}

TEST(PrintTest, PagesBecomeOnePageVectorMetafilesOfTheirOwnSize) {
  std::string error;
  const auto pages = PdfPages::Load(MakePdf(kPages), &error);
  ASSERT_TRUE(pages) << error;
  ASSERT_EQ(pages->page_count(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kPages[i].text);
    const auto metafile = pages->RenderPage(i);
    ASSERT_FALSE(metafile.empty());
    EXPECT_DOUBLE_EQ(metafile.page_size().width, kPages[i].size.width);
    EXPECT_DOUBLE_EQ(metafile.page_size().height, kPages[i].size.height);
    // Text that a bitmap of the page would have lost, and the bitmap itself.
    EXPECT_EQ(Trimmed(TextOf(metafile.data())), kPages[i].text);
    EXPECT_EQ(ImageCount(metafile.data()), 1);
  }
  // The two indexes just outside the valid 0 to 2.
  for (const int missing : {-1, 3}) {
    EXPECT_TRUE(pages->RenderPage(missing).empty());
    PdfDocumentWriter document;
    EXPECT_FALSE(pages->RenderPageTo(missing, document));
  }
}

TEST(PrintTest, WrittenDocumentKeepsThePagesInTheirOrderAndSizes) {
  std::string error;
  const auto pages = PdfPages::Load(MakePdf(kPages), &error);
  ASSERT_TRUE(pages) << error;
  // Pages come both straight from a document and through metafiles, which is
  // how a printer's pages are joined.
  PdfDocumentWriter document;
  // The order 2, 0, 1 differs from the source's, so a writer that kept the source order would
  // fail.
  ASSERT_TRUE(pages->RenderPageTo(2, document));
  ASSERT_TRUE(document.AddPage(pages->RenderPage(0)));
  ASSERT_TRUE(document.AddPage(pages->RenderPage(1)));
  // A refused page must not count, so the total below stays at 3.
  EXPECT_FALSE(document.AddPage(PageMetafile()));
  EXPECT_EQ(document.page_count(), 3);
  const auto pdf = document.Finish();
  EXPECT_EQ(TextOf(pdf), "three\n\fone\n\ftwo\n\f");
  EXPECT_EQ(ImageCount(pdf), 3);
  // pdfinfo pads its columns with blanks. Without them a line reads "Page1size:300x400pts",
  // whatever the padding was.
  auto info = Inspect("pdfinfo -f 1 -l 3", pdf);
  info.erase(std::remove(info.begin(), info.end(), ' '), info.end());
  for (const auto* size :
       {"Page1size:300x400pts", "Page2size:595x842pts", "Page3size:842x595pts"})
    EXPECT_NE(info.find(size), std::string::npos) << info;

  // Finish uses the writer up: a second call gives nothing and further pages are refused. A writer
  // that got no pages gives empty data too, not a PDF without pages.
  EXPECT_TRUE(document.Finish().empty());
  EXPECT_FALSE(document.AddPage(pages->RenderPage(0)));
  EXPECT_TRUE(PdfDocumentWriter().Finish().empty());
}

TEST(PrintTest, WhatIsNoPdfIsRefusedWithAReason) {
  const auto pdf = MakePdf(kPages);
  for (const auto& bad : {std::string(), std::string("%PDF-1.4\ngarbage"),
                          std::string("<html>"), pdf.substr(0, 40)}) {
    // Declared inside the loop, so that a reason left by one bad input cannot stand in for the
    // next.
    std::string error;
    EXPECT_FALSE(PdfPages::Load(bad, &error));
    EXPECT_FALSE(error.empty());
    PageMetafile metafile;
    EXPECT_FALSE(metafile.InitFromData(bad));
  }
  // A metafile holds one page only.
  PageMetafile metafile;
  EXPECT_FALSE(metafile.InitFromData(pdf));
  EXPECT_TRUE(metafile.empty());
  EXPECT_TRUE(metafile.InitFromData(MakePdf({kPages[0]})));
}

TEST(PrintTest, MetafileTravelsThroughAFile) {
  base::ScopedFd file(memfd_create("page", MFD_CLOEXEC));
  ASSERT_TRUE(file.is_valid());
  PageMetafile empty;
  // The metafile has no page to write, and the new file has no bytes to read.
  EXPECT_FALSE(empty.WriteTo(file.get()));
  EXPECT_FALSE(empty.ReadFrom(file.get()));

  // A longer file is cut to the page.
  ASSERT_EQ(write(file.get(), std::string(100000, 'x').data(), 100000), 100000);
  // The write above left the file offset at 100000, so the page must be put at the start of the
  // file and not where the offset stands.
  PageMetafile page;
  ASSERT_TRUE(page.InitFromData(MakePdf({kPages[1]})));
  ASSERT_TRUE(page.WriteTo(file.get()));
  PageMetafile read;
  ASSERT_TRUE(read.ReadFrom(file.get()));
  EXPECT_EQ(read.data(), page.data());
  EXPECT_DOUBLE_EQ(read.page_size().width, 842);

  // Thirty bytes are too few for the page. The failed read must also drop the page that `read`
  // held from before.
  ASSERT_EQ(ftruncate(file.get(), 30), 0);
  EXPECT_FALSE(read.ReadFrom(file.get()));
  EXPECT_TRUE(read.empty());
}

// Keeps the callback that Prepare hands out, so that a test decides when the document arrives, and
// counts the answers. The lambdas hold `this`, so the object must stay in place until they are
// done with.
struct Preparation {
  PageSetup asked;
  PrintableFrame::PdfDone done;
  int answers = 0;
  std::unique_ptr<PrintableFrame> frame;
  std::string error;

  void Start(const PageSetup& setup) {
    PrintableFrame::Prepare(
        setup,
        [this](const PageSetup& setup, PrintableFrame::PdfDone done) {
          asked = setup;
          // The parameters hide the members of the same name, hence `this->`.
          this->done = std::move(done);
        },
        [this](std::unique_ptr<PrintableFrame> frame, std::string error) {
          ++answers;
          this->frame = std::move(frame);
          this->error = std::move(error);
        });
  }
};

TEST(PrintTest, FrameIsReadyWhenItsDocumentArrives) {
  // The paper is given upright and the flag turns it, so pages of 842 by 595 are the right ones
  // below.
  const PageSetup landscape{
      .paper = {595, 842}, .landscape = true, .margin_top = 10};
  Preparation preparation;
  preparation.Start(landscape);
  EXPECT_EQ(preparation.answers, 0);
  EXPECT_EQ(preparation.asked.margin_top, 10);
  ASSERT_TRUE(preparation.done);

  const auto pdf = MakePdf({{{842, 595}, "first"}, {{842, 595}, "second"}});
  // Called twice through a copy: the first call settles the frame, and the late error must not
  // bring a second answer.
  auto done = preparation.done;
  done(pdf, {});
  done({}, "late");
  ASSERT_EQ(preparation.answers, 1);
  ASSERT_TRUE(preparation.frame) << preparation.error;
  const auto& frame = *preparation.frame;
  EXPECT_EQ(frame.page_count(), 2);
  EXPECT_TRUE(frame.setup().landscape);
  EXPECT_EQ(frame.pdf(), pdf);
  EXPECT_EQ(Trimmed(TextOf(frame.RenderPage(1).data())), "second");
  EXPECT_TRUE(frame.RenderPage(2).empty());
  PdfDocumentWriter document;
  EXPECT_TRUE(frame.RenderPageTo(0, document));
  EXPECT_EQ(TextOf(document.Finish()), "first\n\f");
}

TEST(PrintTest, FrameFailsWithoutADocumentAtTheAskedSize) {
  // The sizes need not match exactly: 595 by 842 is off by 0.28 and 0.11 points and passes, so the
  // last case blames page 2, counted from 1.
  const PageSetup a4{.paper = {595.28, 841.89}};
  const struct {
    std::string pdf, error, reason;
  } cases[] = {
      {"", "Printing failed", "Printing failed"},
      {"", "", "No document was printed"},
      {"not a pdf", "", ""},
      {MakePdf({{{595, 842}, "a"}, {{842, 595}, "b"}}), "",
       "Page 2 is not at the asked size"},
  };
  for (const auto& [pdf, error, reason] : cases) {
    SCOPED_TRACE(reason);
    Preparation preparation;
    preparation.Start(a4);
    preparation.done(pdf, error);
    EXPECT_EQ(preparation.answers, 1);
    EXPECT_FALSE(preparation.frame);
    EXPECT_FALSE(preparation.error.empty());
    // An empty reason means that some message is due but its wording is left open.
    if (!reason.empty()) {
      EXPECT_EQ(preparation.error, reason);
    }
  }

  // A setup without a paper size is answered within Start, before a document is asked for, so
  // `done` stays unset.
  Preparation nothing;
  nothing.Start({});
  EXPECT_EQ(nothing.answers, 1);
  EXPECT_FALSE(nothing.done);
  EXPECT_FALSE(nothing.error.empty());
}

}  // namespace
}  // namespace print
