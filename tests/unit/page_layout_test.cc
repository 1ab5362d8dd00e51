#include "ulvo/renderer/printing/page_layout.h"

#include <gtest/gtest.h>

#include "platform/print/units.h"

namespace printing {
namespace {

// Letter at 300 dpi with a quarter inch all round.
PrintParams Letter() {
  PrintParams params;
  params.page_size = {2550, 3300};
  params.content_size = {2400, 3150};
  params.printable_area = {75, 75, 2400, 3150};
  params.margin_top = 75;
  params.margin_left = 75;
  params.dpi = 300;
  params.desired_dpi = 72;
  params.min_shrink = 1.25;
  params.max_shrink = 2;
  params.document_cookie = 1;
  params.print_scaling_option = kFitToPrintableArea;
  return params;
}

TEST(PageLayoutTest, UnitsRoundHalfAwayFromZero) {
  constexpr struct {
    int value, old_unit, new_unit, expected;
  } kCases[] = {
      {-5, 10, 1, -1},      {5, 10, 1, 1},        {-4, 10, 1, 0},
      {4, 10, 1, 0},        {2550, 300, 72, 612}, {2480, 300, 72, 595},
      {816, 96, 300, 2550},
  };
  for (const auto& row : kCases) {
    EXPECT_EQ(print::ConvertUnit(row.value, row.old_unit, row.new_unit),
              row.expected)
        << row.value << " " << row.old_unit << " " << row.new_unit;
  }
  EXPECT_DOUBLE_EQ(print::ConvertUnitDouble(2480, 300, 72), 595.2);
}

TEST(PageLayoutTest, PageParamsFollowTheRulesAsAsked) {
  CssPageRules a4;  // 210 by 297 mm, no margins.
  a4.width = 793.7;
  a4.height = 1122.5;
  a4.margin_top = a4.margin_right = a4.margin_bottom = a4.margin_left = 0;
  CssPageRules large = a4;  // 17 by 27.5 inches.
  large.width = 1632;
  large.height = 2640;
  CssPageRules small = a4;  // 4.25 by 5.5 inches.
  small.width = 408;
  small.height = 528;
  CssPageRules landscape;
  landscape.landscape = true;
  CssPageRules no_room;
  no_room.margin_left = 500;
  no_room.margin_right = 500;
  CssPageRules margins_only;
  margins_only.margin_top = 48;
  margins_only.margin_left = 96;

  const struct {
    const char* name;
    const CssPageRules* rules;
    bool ignore_css_margins;
    bool fit_to_page;
    base::Size page_size;
    base::Size content_size;
    int margin_top;
    int margin_left;
    base::Size printable_area_size;
    double scale;
  } kCases[] = {
      {"no rules: the settings",
       nullptr,
       false,
       false,
       {2550, 3300},
       {2400, 3150},
       75,
       75,
       {2400, 3150},
       1},
      {"CSS A4 on letter, fitted and ignoring margins: letter",
       &a4,
       true,
       true,
       {2550, 3300},
       {2400, 3150},
       75,
       75,
       {2400, 3150},
       1},
      {"CSS A4 on letter: A4",
       &a4,
       false,
       false,
       {2480, 3508},
       {2480, 3508},
       0,
       0,
       {2400, 3150},
       1},
      {"CSS A4 ignoring margins keeps the settings' margins",
       &a4,
       true,
       false,
       {2480, 3508},
       {2330, 3358},
       75,
       75,
       {2400, 3150},
       1},
      {"larger page fitted: shrunk by the smaller ratio and centred",
       &large,
       false,
       true,
       {2550, 3300},
       {2040, 3300},
       0,
       255,
       {2400, 3150},
       0.4},
      {"smaller page fitted: centred, not enlarged",
       &small,
       false,
       true,
       {2550, 3300},
       {1275, 1650},
       825,
       637,
       {2400, 3150},
       1},
      {"landscape rule turns the page",
       &landscape,
       false,
       false,
       {3300, 2550},
       {3150, 2400},
       75,
       75,
       {2400, 3150},
       1},
      {"margins that leave no room: the settings' geometry",
       &no_room,
       false,
       false,
       {2550, 3300},
       {2400, 3150},
       75,
       75,
       {2400, 3150},
       1},
      {"margins alone",
       &margins_only,
       false,
       false,
       {2550, 3300},
       {2400 + 75 - 300, 3150 + 75 - 150},
       150,
       300,
       {2400, 3150},
       1},
  };
  for (const auto& row : kCases) {
    double scale = 1;
    const PrintParams result = CalculatePageParamsForCss(
        row.rules, 0, Letter(), row.ignore_css_margins, row.fit_to_page,
        &scale);
    EXPECT_EQ(result.page_size, row.page_size) << row.name;
    EXPECT_EQ(result.content_size, row.content_size) << row.name;
    EXPECT_EQ(result.margin_top, row.margin_top) << row.name;
    EXPECT_EQ(result.margin_left, row.margin_left) << row.name;
    EXPECT_EQ(result.printable_area.size(), row.printable_area_size)
        << row.name;
    EXPECT_DOUBLE_EQ(scale, row.scale) << row.name;
  }
}

TEST(PageLayoutTest, OrientationSwapsSizesAndKeepsTheAreaOrigin) {
  PrintParams wide = Letter();
  wide.page_size = {3300, 2550};
  PrintParams settings = Letter();
  settings.printable_area = {10, 20, 2400, 3150};
  MatchOrientation(wide, settings);
  EXPECT_EQ(settings.page_size, (base::Size{3300, 2550}));
  EXPECT_EQ(settings.content_size, (base::Size{3150, 2400}));
  EXPECT_EQ(settings.printable_area, (base::Rect{10, 20, 3150, 2400}));
  // Already alike: nothing changes.
  MatchOrientation(wide, settings);
  EXPECT_EQ(settings.page_size, (base::Size{3300, 2550}));
}

TEST(PageLayoutTest, LayoutInPointsHasEveryMargin) {
  PrintParams settings = Letter();
  settings.content_size = {2400, 3000};
  settings.margin_left = 50;
  EXPECT_EQ(CalculatePageLayout(settings),
            (PageLayoutInPoints{.content_width = 576,
                                .content_height = 720,
                                .margin_top = 18,
                                .margin_right = 24,
                                .margin_bottom = 54,
                                .margin_left = 12}));
  // Fitting follows the scaling option; the source's own size is not fitted.
  CssPageRules large;
  large.width = 1632;
  large.height = 2640;
  large.margin_top = large.margin_right = large.margin_bottom =
      large.margin_left = 0;
  double scale = 1;
  EXPECT_EQ(ComputePageLayoutInPoints(&large, 0, Letter(), false, &scale)
                .content_width,
            490);
  EXPECT_DOUBLE_EQ(scale, 0.4);
  PrintParams source_size = Letter();
  source_size.print_scaling_option = kSourceSize;
  scale = 1;
  EXPECT_EQ(ComputePageLayoutInPoints(&large, 0, source_size, false, &scale)
                .content_width,
            1224);
  EXPECT_DOUBLE_EQ(scale, 1);
}

}  // namespace
}  // namespace printing
