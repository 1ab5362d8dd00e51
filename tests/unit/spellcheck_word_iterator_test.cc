#include <gmock/gmock.h>

#include "services/spellcheck/word_iterator.h"

namespace spellcheck {
namespace {

struct Word {
  std::u16string text;
  int start;
  int length;

  bool operator==(const Word&) const = default;
  friend void PrintTo(const Word& word, std::ostream* out) {
    *out << '{';
    for (char16_t unit : word.text) *out << "\\u" << std::hex << int(unit);
    *out << std::dec << ", " << word.start << ", " << word.length << '}';
  }
};

std::vector<Word> WordsOf(const std::string& language, bool contractions,
                          const std::u16string& text) {
  SpellcheckCharAttribute attribute;
  attribute.SetDefaultLanguage(language);
  SpellcheckWordIterator iterator;
  EXPECT_TRUE(iterator.Initialize(&attribute, contractions)) << language;
  EXPECT_TRUE(iterator.SetText(text.data(), text.size()));
  std::vector<Word> words;
  Word word;
  while (iterator.GetNextWord(word.text, word.start, word.length))
    words.push_back(word);
  return words;
}

TEST(SpellcheckWordIterator, CutsAndNormalizesWords) {
  const struct {
    const char* language;
    bool contractions;
    std::u16string text;
    std::vector<Word> words;
  } kCases[] = {
      // Digits count as letters where the script has no rule against it.
      {"en-US",
       true,
       u"it's fine 42",
       {{u"it's", 0, 4}, {u"fine", 5, 4}, {u"42", 10, 2}}},
      {"en-US",
       false,
       u"it's fine 42",
       {{u"it", 0, 2}, {u"s", 3, 1}, {u"fine", 5, 4}, {u"42", 10, 2}}},
      {"en-US",
       true,
       u"mp3, x-ray.",
       {{u"mp3", 0, 3}, {u"x", 5, 1}, {u"ray", 7, 3}}},
      // Compatibility forms become their plain letters.
      {"en-US", true, u"\uFB01ne", {{u"fine", 0, 3}}},
      // Other scripts' runs are no words; a Cyrillic letter ends a Latin one.
      {"en-US", true, u"\u65E5\u672C \u30AB\u30CA word", {{u"word", 6, 4}}},
      {"en-US", true, u"abc\u0434\u0435ghi", {{u"abc", 0, 3}, {u"ghi", 5, 3}}},
      {"ru", true, u"\u0434\u0430 no", {{u"\u0434\u0430", 0, 2}}},
      // Hebrew keeps its abbreviation marks, drops its points, and has no
      // digits in words.
      {"he",
       true,
       u"\u05D0\u05F4\u05D1 12 \u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD",
       {{u"\u05D0\u05F4\u05D1", 0, 3}, {u"\u05E9\u05DC\u05D5\u05DD", 7, 7}}},
      {"he", true, u"\u05D0\"\u05D1", {{u"\u05D0\"\u05D1", 0, 3}}},
      // A word of points alone normalizes to nothing and is skipped.
      {"he", true, u"\u05B8\u05B9 \u05D0", {{u"\u05D0", 3, 1}}},
      // Arabic drops its vowel marks.
      {"ar",
       true,
       u"\u0643\u064E\u062A\u0628",
       {{u"\u0643\u062A\u0628", 0, 4}}},
      // Hangul syllables are passed on as their letters.
      {"ko", true, u"\uAC00", {{u"\u1100\u1161", 0, 1}}},
      {"ko", true, u"\uAC01", {{u"\u1100\u1161\u11A8", 0, 1}}},
      {"en-US", true, u"  ,;. ", {}},
  };
  for (const auto& test : kCases) {
    EXPECT_THAT(WordsOf(test.language, test.contractions, test.text),
                testing::ElementsAreArray(test.words))
        << test.language << (test.contractions ? "" : ", no contractions");
  }
}

TEST(SpellcheckWordIterator, RulesFollowTheLanguagesScript) {
  const std::pair<const char*, const char16_t*> kCases[] = {
      {"en-US", u"[\\p{script=Latin} [0123456789]]"},
      {"ru", u"[\\p{script=Cyrillic} [0123456789]]"},
      {"he", u"[\\p{script=Hebrew}]"},
      {"th", u"$dictionary"},
      // No script: Latin, as at first.
      {"", u"[\\p{script=Latin} [0123456789]]"},
  };
  for (const auto& [language, part] : kCases) {
    SpellcheckCharAttribute attribute;
    attribute.SetDefaultLanguage(language);
    EXPECT_NE(attribute.RuleText(true).find(part), std::u16string::npos)
        << language;
    EXPECT_EQ(attribute.RuleText(false).find(u"MidNumLetEx) $ALetterEx {200}"),
              std::u16string::npos);
  }
}

TEST(SpellcheckWordIterator, NeedsRulesAndText) {
  SpellcheckCharAttribute attribute;
  SpellcheckWordIterator iterator;
  EXPECT_FALSE(iterator.Initialize(&attribute, true));
  EXPECT_FALSE(iterator.IsInitialized());
  attribute.SetDefaultLanguage("en-US");
  ASSERT_TRUE(iterator.Initialize(&attribute, true));
  std::u16string word = u"left";
  int start = 1, length = 1;
  EXPECT_FALSE(iterator.GetNextWord(word, start, length));
  EXPECT_EQ(word, u"");
  EXPECT_EQ(start + length, 0);
  // Set up again, it forgets the text of the earlier pass.
  const std::u16string text = u"one";
  ASSERT_TRUE(iterator.SetText(text.data(), text.size()));
  ASSERT_TRUE(iterator.Initialize(&attribute, false));
  EXPECT_FALSE(iterator.GetNextWord(word, start, length));
}

}  // namespace
}  // namespace spellcheck
