#include "services/spellcheck/word_iterator.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <cstdint>

#include "platform/base/logging.h"

namespace spellcheck {
namespace {

// ICU word-break rules for one script. The five "%s" are, in order: the name
// of the script, more characters that count as letters, more that may join
// two letters inside a word, the definition of $ALetterPlus, and the rule for
// contractions. Only rules tagged {200} make a segment a word.
constexpr char kRuleTemplate[] =
    R"(!!chain;)"
    R"($CR           = [\p{Word_Break = CR}];)"
    R"($LF           = [\p{Word_Break = LF}];)"
    R"($Newline      = [\p{Word_Break = Newline}];)"
    R"($Extend       = [\p{Word_Break = Extend}];)"
    R"($Format       = [\p{Word_Break = Format}];)"
    R"($Katakana     = [\p{Word_Break = Katakana}];)"
    R"($ALetter      = [\p{script=%s}%s];)"
    R"($MidNumLet    = [\p{Word_Break = MidNumLet} \u0027];)"
    R"($MidLetter    = [\p{Word_Break = MidLetter}%s];)"
    R"($MidNum       = [\p{Word_Break = MidNum}];)"
    R"($Numeric      = [\p{Word_Break = Numeric}];)"
    R"($ExtendNumLet = [\p{Word_Break = ExtendNumLet}];)"
    R"($Control        = [\p{Grapheme_Cluster_Break = Control}]; )"
    R"(%s)"
    R"($KatakanaEx     = $Katakana     ($Extend |  $Format)*;)"
    R"($ALetterEx      = $ALetterPlus  ($Extend |  $Format)*;)"
    R"($MidNumLetEx    = $MidNumLet    ($Extend |  $Format)*;)"
    R"($MidLetterEx    = $MidLetter    ($Extend |  $Format)*;)"
    R"($MidNumEx       = $MidNum       ($Extend |  $Format)*;)"
    R"($NumericEx      = $Numeric      ($Extend |  $Format)*;)"
    R"($ExtendNumLetEx = $ExtendNumLet ($Extend |  $Format)*;)"
    R"($Hiragana       = [\p{script=Hiragana}];)"
    R"($Ideographic    = [\p{Ideographic}];)"
    R"($HiraganaEx     = $Hiragana     ($Extend |  $Format)*;)"
    R"($IdeographicEx  = $Ideographic  ($Extend |  $Format)*;)"
    R"(!!forward;)"
    R"($CR $LF;)"
    R"([^$CR $LF $Newline]? ($Extend |  $Format)+;)"
    R"($ALetterEx {200};)"
    R"($ALetterEx $ALetterEx {200};)"
    R"(%s)"
    R"(!!reverse;)"
    R"($BackALetterEx     = ($Format | $Extend)* $ALetterPlus;)"
    R"($BackMidNumLetEx   = ($Format | $Extend)* $MidNumLet;)"
    R"($BackNumericEx     = ($Format | $Extend)* $Numeric;)"
    R"($BackMidNumEx      = ($Format | $Extend)* $MidNum;)"
    R"($BackMidLetterEx   = ($Format | $Extend)* $MidLetter;)"
    R"($BackKatakanaEx    = ($Format | $Extend)* $Katakana;)"
    R"($BackExtendNumLetEx= ($Format | $Extend)* $ExtendNumLet;)"
    R"($LF $CR;)"
    R"(($Format | $Extend)*  [^$CR $LF $Newline]?;)"
    R"($BackALetterEx $BackALetterEx;)"
    R"($BackALetterEx ($BackMidLetterEx | $BackMidNumLetEx) $BackALetterEx;)"
    R"($BackNumericEx $BackNumericEx;)"
    R"($BackNumericEx $BackALetterEx;)"
    R"($BackALetterEx $BackNumericEx;)"
    R"($BackNumericEx ($BackMidNumEx | $BackMidNumLetEx) $BackNumericEx;)"
    R"($BackKatakanaEx $BackKatakanaEx;)"
    R"($BackExtendNumLetEx ($BackALetterEx | $BackNumericEx |)"
    R"( $BackKatakanaEx | $BackExtendNumLetEx);)"
    R"(($BackALetterEx | $BackNumericEx | $BackKatakanaEx))"
    R"( $BackExtendNumLetEx;)"
    R"(!!safe_reverse;)"
    R"(($Extend | $Format)+ .?;)"
    R"(($MidLetter | $MidNumLet) $BackALetterEx;)"
    R"(($MidNum | $MidNumLet) $BackNumericEx;)"
    R"(!!safe_forward;)"
    R"(($Extend | $Format)+ .?;)"
    R"(($MidLetterEx | $MidNumLetEx) $ALetterEx;)"
    R"(($MidNumEx | $MidNumLetEx) $NumericEx;)";

constexpr char kContractionRule[] =
    "$ALetterEx ($MidLetterEx | $MidNumLetEx) $ALetterEx {200};";

// Scripts whose words need a dictionary to be found, so that the rules keep
// their runs of letters whole.
constexpr char kDictionaryLetters[] =
    "$dictionary   = [:LineBreak = Complex_Context:];"
    "$ALetterPlus  = [$ALetter [$dictionary-$Extend-$Control]];";
constexpr char kPlainLetters[] = "$ALetterPlus  = $ALetter;";

std::string Fill(std::string_view pattern,
                 std::initializer_list<std::string_view> values) {
  std::string result;
  auto value = values.begin();
  for (size_t at = 0; at < pattern.size(); ++at) {
    if (pattern.compare(at, 2, "%s") == 0 && value != values.end()) {
      result += *value++;
      ++at;
    } else {
      result += pattern[at];
    }
  }
  return result;
}

std::u16string FromAscii(const std::string& text) {
  return std::u16string(text.begin(), text.end());
}

}  // namespace

void SpellcheckCharAttribute::SetDefaultLanguage(const std::string& language) {
  BuildRuleTexts(language);
}

std::u16string SpellcheckCharAttribute::RuleText(
    bool allow_contractions) const {
  return allow_contractions ? rule_with_contractions_
                            : rule_without_contractions_;
}

void SpellcheckCharAttribute::BuildRuleTexts(const std::string& language) {
  UErrorCode status = U_ZERO_ERROR;
  UScriptCode codes[8];
  const int count = uscript_getCode(language.c_str(), codes, 8, &status);
  if (U_SUCCESS(status) && count > 0) script_code_ = codes[0];

  const char* name = uscript_getName(script_code_);
  const std::string script_name = name ? name : "Latin";
  const bool hebrew = script_code_ == USCRIPT_HEBREW;
  // Digits count as letters, so that "mp3" is one word, except where the
  // dictionaries keep them apart.
  const char* letter_extra =
      hebrew || script_code_ == USCRIPT_ARABIC ? "" : " [0123456789]";
  // Hebrew abbreviations hold quotation marks and apostrophes.
  const char* mid_letter_extra = hebrew ? "\"\'" : "";
  const bool needs_dictionary =
      script_code_ == USCRIPT_HANGUL || script_code_ == USCRIPT_THAI ||
      script_code_ == USCRIPT_LAO || script_code_ == USCRIPT_KHMER;
  const char* letter_plus =
      needs_dictionary ? kDictionaryLetters : kPlainLetters;

  rule_with_contractions_ = FromAscii(
      Fill(kRuleTemplate, {script_name, letter_extra, mid_letter_extra,
                           letter_plus, kContractionRule}));
  rule_without_contractions_ =
      FromAscii(Fill(kRuleTemplate, {script_name, letter_extra,
                                     mid_letter_extra, letter_plus, ""}));
}

void SpellcheckCharAttribute::AppendNormalizedChar(
    char16_t character, std::u16string& output) const {
  switch (script_code_) {
    case USCRIPT_ARABIC:
      // Only the letters, without their vowel marks.
      if (character >= 0x0621 && character <= 0x064D) output += character;
      return;
    case USCRIPT_HANGUL:
      // Dictionaries hold the letters of a syllable, not the syllable.
      if (character >= 0xAC00 && character <= 0xD7A3) {
        const int index = character - 0xAC00;
        output += char16_t(0x1100 + index / 588);
        output += char16_t(0x1161 + index % 588 / 28);
        if (index % 28 != 0) output += char16_t(0x11A7 + index % 28);
        return;
      }
      break;
    case USCRIPT_HEBREW:
      // The letters and the marks of abbreviations, without the points.
      if ((character >= 0x05D0 && character <= 0x05EA) || character == 0x22 ||
          character == 0x27 || character == 0x05F3 || character == 0x05F4) {
        output += character;
      }
      return;
    default:
      break;
  }
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(character, &status);
  if (script == script_code_ || script == USCRIPT_COMMON) output += character;
}

SpellcheckWordIterator::SpellcheckWordIterator() = default;

SpellcheckWordIterator::~SpellcheckWordIterator() = default;

bool SpellcheckWordIterator::Initialize(
    const SpellcheckCharAttribute* attribute, bool allow_contractions) {
  const std::u16string rules = attribute->RuleText(allow_contractions);
  if (rules.empty()) return false;
  UErrorCode status = U_ZERO_ERROR;
  UParseError error;
  std::unique_ptr<UBreakIterator, CloseIterator> iterator(ubrk_openRules(
      rules.data(), int32_t(rules.size()), nullptr, 0, &error, &status));
  if (U_FAILURE(status)) return false;
  ubrk_first(iterator.get());
  iterator_ = std::move(iterator);
  attribute_ = attribute;
  text_ = nullptr;
  return true;
}

bool SpellcheckWordIterator::SetText(const char16_t* text, size_t length) {
  if (!iterator_) return false;
  UErrorCode status =
      length > INT32_MAX ? U_INDEX_OUTOFBOUNDS_ERROR : U_ZERO_ERROR;
  ubrk_setText(iterator_.get(), text, int32_t(length), &status);
  if (U_FAILURE(status)) {
    LOG(ERROR) << "failed to set text";
    text_ = nullptr;
    return false;
  }
  text_ = text;
  return true;
}

bool SpellcheckWordIterator::GetNextWord(std::u16string& word, int& start,
                                         int& length) {
  word.clear();
  start = 0;
  length = 0;
  if (!text_) return false;
  int previous = ubrk_current(iterator_.get());
  for (int next = ubrk_next(iterator_.get()); next != UBRK_DONE;
       previous = next, next = ubrk_next(iterator_.get())) {
    if (ubrk_getRuleStatus(iterator_.get()) == UBRK_WORD_NONE) continue;
    if (NormalizeWord(previous, next - previous, word)) {
      start = previous;
      length = next - previous;
      return true;
    }
  }
  return false;
}

bool SpellcheckWordIterator::NormalizeWord(int start, int length,
                                           std::u16string& output) const {
  output.clear();
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(status);
  if (U_FAILURE(status)) return false;
  const icu::UnicodeString input(false, text_ + start, length);
  const icu::UnicodeString normalized = nfkc->normalize(input, status);
  if (U_FAILURE(status)) return false;
  for (int i = 0; i < normalized.length(); ++i)
    attribute_->AppendNormalizedChar(normalized.charAt(i), output);
  return !output.empty();
}

}  // namespace spellcheck
