// The converter with the real utility process: unit_tests itself, started in
// its utility role (main.cc).

#include "services/printing/pdf_to_page_converter.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>

#include <optional>

#include "page_conversion_fixture.h"
#include "platform/print/pdf_document_writer.h"

namespace printing {
namespace {

using namespace printing::testing;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

struct Answer {
  int page_number;
  float scale_factor;
  std::unique_ptr<PageMetafilePlayer> player;
};

class PdfToPageConverterTest : public ::testing::Test {
 protected:
  ~PdfToPageConverterTest() override {
    // Nothing is left behind by any test.
    EXPECT_TRUE(RunUntil(loop_, [] { return UtilityChildren().empty(); }));
    EXPECT_TRUE(RunUntil(loop_, [] { return ConversionFolders().empty(); }));
  }

  // Starts a conversion of `pdf` and answers its page count.
  int Start(PdfToPageConverter& converter, std::string pdf) {
    std::optional<int> count;
    converter.Start(std::make_shared<const std::string>(std::move(pdf)),
                    {.area = {0, 0, 2550, 3300}, .dpi = 300},
                    [&count](int page_count) { count = page_count; });
    EXPECT_TRUE(RunUntil(loop_, [&] { return count.has_value(); }));
    return count.value_or(-1);
  }

  void GetPage(PdfToPageConverter& converter, int page_number) {
    converter.GetPage(page_number,
                      [this](int number, float scale,
                             std::unique_ptr<PageMetafilePlayer> player) {
                        answers_.push_back({number, scale, std::move(player)});
                      });
  }

  bool WaitForAnswers(size_t count) {
    return RunUntil(loop_, [&] { return answers_.size() >= count; });
  }

  PrivateTempDir temp_dir_;
  base::MessageLoop loop_;
  std::vector<Answer> answers_;
};

TEST_F(PdfToPageConverterTest, TenPagesBecomeTenPageMetafilesWithTheirText) {
  const std::vector<std::string> texts = Numbered(1, 10);
  auto converter = PdfToPageConverter::CreateDefault();
  ASSERT_EQ(Start(*converter, MakeTextPdf(texts)), 10);

  // The conversion's files lie in one folder of this user's alone.
  const auto folders = ConversionFolders();
  ASSERT_EQ(folders.size(), 1u);
  struct stat status;
  ASSERT_EQ(stat(folders[0].c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700);

  // Three at a time, as a print job asks, each played before the next.
  print::PdfDocumentWriter document;
  int asked = 0;
  for (; asked < 3; ++asked) GetPage(*converter, asked);
  for (size_t played = 0; played < texts.size(); ++played) {
    ASSERT_TRUE(WaitForAnswers(played + 1));
    Answer& answer = answers_[played];
    EXPECT_EQ(answer.page_number, static_cast<int>(played));
    EXPECT_EQ(answer.scale_factor, 1.0f);
    ASSERT_TRUE(answer.player);
    // One file a page that is not yet played, and no more.
    EXPECT_LE(ConversionFileCount(), 3);
    EXPECT_TRUE(answer.player->SafePlayback(document));
    // Once only: the file went with the playback.
    print::PdfDocumentWriter again;
    EXPECT_FALSE(answer.player->SafePlayback(again));
    if (asked < 10) GetPage(*converter, asked++);
  }
  EXPECT_THAT(PagesOf(document.Finish()), ElementsAreArray(texts));
  EXPECT_TRUE(RunUntil(loop_, [] { return ConversionFileCount() == 0; }));
  // A page that the document lacks fails, and the conversion goes on.
  GetPage(*converter, 10);
  GetPage(*converter, 0);
  ASSERT_TRUE(WaitForAnswers(12));
  EXPECT_FALSE(answers_[10].player);
  ASSERT_TRUE(answers_[11].player);
  const std::string saved = ::testing::TempDir() + "saved.pdf";
  EXPECT_TRUE(answers_[11].player->SaveTo(saved));
  EXPECT_THAT(PagesOfFile(saved), ElementsAreArray({texts[0]}));
  std::filesystem::remove(saved);

  // The folder stays while a page is left, and goes with the last one.
  converter.reset();
  EXPECT_TRUE(RunUntil(loop_, [] { return UtilityChildren().empty(); }));
  EXPECT_EQ(ConversionFolders().size(), 1u);
  answers_.clear();
}

TEST_F(PdfToPageConverterTest, DocumentsThatCannotBeReadHaveNoPages) {
  const std::string pdf = MakeTextPdf(Numbered(1, 2));
  for (const std::string& broken :
       {std::string(), std::string("not a document"), pdf.substr(0, 200),
        MakeTextPdf({})}) {
    SCOPED_TRACE(broken.size());
    auto converter = PdfToPageConverter::CreateDefault();
    EXPECT_EQ(Start(*converter, broken), 0);
    // Nothing to draw: a page asked for all the same fails.
    answers_.clear();
    GetPage(*converter, 0);
    ASSERT_TRUE(WaitForAnswers(1));
    EXPECT_FALSE(answers_[0].player);
  }
}

TEST_F(PdfToPageConverterTest,
       AKilledProcessFailsWhatIsPendingAndTheNextWorks) {
  const std::string pdf = MakeTextPdf(Numbered(1, 5));
  {
    // Before the page count.
    auto converter = PdfToPageConverter::CreateDefault();
    std::optional<int> count;
    converter->Start(std::make_shared<const std::string>(pdf), {},
                     [&count](int page_count) { count = page_count; });
    const auto children = UtilityChildren();
    ASSERT_EQ(children.size(), 1u);
    kill(children[0], SIGKILL);
    ASSERT_TRUE(RunUntil(loop_, [&] { return count.has_value(); }));
    EXPECT_EQ(*count, 0);
  }
  {
    // With pages asked for.
    auto converter = PdfToPageConverter::CreateDefault();
    ASSERT_EQ(Start(*converter, pdf), 5);
    const auto children = UtilityChildren();
    ASSERT_EQ(children.size(), 1u);
    kill(children[0], SIGKILL);
    answers_.clear();
    for (int page = 0; page < 3; ++page) GetPage(*converter, page);
    ASSERT_TRUE(WaitForAnswers(3));
    for (const Answer& answer : answers_) EXPECT_FALSE(answer.player);
    // Later pages are answered at once, and alike.
    GetPage(*converter, 3);
    ASSERT_TRUE(WaitForAnswers(4));
    EXPECT_FALSE(answers_[3].player);
  }
  answers_.clear();
  auto converter = PdfToPageConverter::CreateDefault();
  ASSERT_EQ(Start(*converter, pdf), 5);
  GetPage(*converter, 4);
  ASSERT_TRUE(WaitForAnswers(1));
  ASSERT_TRUE(answers_[0].player);
  print::PdfDocumentWriter document;
  EXPECT_TRUE(answers_[0].player->SafePlayback(document));
  EXPECT_THAT(PagesOf(document.Finish()), ElementsAreArray({"Page number 5"}));
}

TEST_F(PdfToPageConverterTest, AConverterThatGoesFirstHearsNothing) {
  bool answered = false;
  auto converter = PdfToPageConverter::CreateDefault();
  converter->Start(
      std::make_shared<const std::string>(MakeTextPdf(Numbered(1, 3))), {},
      [&answered](int) { answered = true; });
  converter.reset();
  // The utility process is let go, and the page count goes nowhere.
  EXPECT_TRUE(RunUntil(loop_, [] { return UtilityChildren().empty(); }));
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace printing
