#include "platform/desktop/internal/mnemonic_label.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(MnemonicLabels, AmpersandsBecomeUnderscores) {
  // Label, as GTK reads it, and the mnemonic.
  const std::tuple<const char*, const char*, char16_t> kCases[] = {
      {"&File", "_File", u'F'},
      {"Save &As", "Save _As", u'A'},
      {"&open", "_open", u'O'},
      {"Plain", "Plain", 0},
      {"Q&&A", "Q&A", 0},
      {"Q&&A && &Help", "Q&A & _Help", u'H'},
      {"&One &Two", "One _Two", u'T'},
      {"snake_case &x", "snake__case _x", u'X'},
      {"Trailing&", "Trailing", 0},
      {"&&&Both", "&_Both", u'B'},
      {"&\xC3\xA9t\xC3\xA9", "_\xC3\xA9t\xC3\xA9", u'\u00E9'},
      {"&1", "_1", u'1'},
  };
  for (const auto& [label, gtk_label, mnemonic] : kCases) {
    EXPECT_EQ(ToMnemonicLabel(label), gtk_label) << label;
    EXPECT_EQ(GetMnemonic(label), mnemonic) << label;
  }
}

}  // namespace
}  // namespace desktop
