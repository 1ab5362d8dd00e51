#include "ulvo/renderer/printing/page_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/print/units.h"

namespace printing {
namespace {

using print::ConvertUnit;
using print::kPixelsPerInch;
using print::kPointsPerInch;

int Dpi(const PrintParams& settings) { return static_cast<int>(settings.dpi); }

bool IsLandscape(const base::Size& size) { return size.width > size.height; }

}  // namespace

PrintParams GetCssPageParams(const CssPageRules* rules, int page_index,
                             const PrintParams& settings) {
  PrintParams result = settings;
  const int dpi = Dpi(settings);
  if (dpi <= 0) return result;
  const auto pixels = [dpi](int dots) {
    return ConvertUnit(dots, dpi, kPixelsPerInch);
  };
  const int page_width = pixels(settings.page_size.width);
  const int page_height = pixels(settings.page_size.height);
  const int top = pixels(settings.margin_top);
  const int left = pixels(settings.margin_left);
  const int right = page_width - left - pixels(settings.content_size.width);
  const int bottom = page_height - top - pixels(settings.content_size.height);

  double width = page_width;
  double height = page_height;
  double margin_top = top;
  double margin_right = right;
  double margin_bottom = bottom;
  double margin_left = left;
  // The rules read are those of the first page, which sets the layout of all.
  if (rules) {
    if (rules->width && rules->height) {
      width = *rules->width;
      height = *rules->height;
    } else if (rules->landscape && *rules->landscape != (width > height)) {
      std::swap(width, height);
    }
    margin_top = rules->margin_top.value_or(margin_top);
    margin_right = rules->margin_right.value_or(margin_right);
    margin_bottom = rules->margin_bottom.value_or(margin_bottom);
    margin_left = rules->margin_left.value_or(margin_left);
  }
  const double content_width = width - margin_left - margin_right;
  const double content_height = height - margin_top - margin_bottom;
  if (content_width <= 0 || content_height <= 0) {
    return rules ? GetCssPageParams(nullptr, page_index, settings) : result;
  }

  // As ConvertUnit rounds, for whole pixels and fractions alike.
  const auto dots = [dpi](double pixels) {
    return int(
        std::lround(print::ConvertUnitDouble(pixels, kPixelsPerInch, dpi)));
  };
  result.content_size = {dots(content_width), dots(content_height)};
  if (width != page_width || height != page_height)
    result.page_size = {dots(width), dots(height)};
  result.margin_top = dots(margin_top);
  result.margin_left = dots(margin_left);
  return result;
}

void MatchOrientation(const PrintParams& css_settings, PrintParams& settings) {
  if (IsLandscape(css_settings.page_size) == IsLandscape(settings.page_size))
    return;
  std::swap(settings.page_size.width, settings.page_size.height);
  std::swap(settings.content_size.width, settings.content_size.height);
  std::swap(settings.printable_area.width, settings.printable_area.height);
}

double FitPageParamsToPage(const PrintParams& default_settings,
                           PrintParams& settings_to_fit) {
  const base::Size& page = default_settings.page_size;
  const base::Size fit = settings_to_fit.page_size;
  if (page == fit) return 1.0;
  double scale = 1.0;
  double content_width = settings_to_fit.content_size.width;
  double content_height = settings_to_fit.content_size.height;
  if (page.width < fit.width || page.height < fit.height) {
    scale = std::min(double(page.width) / fit.width,
                     double(page.height) / fit.height);
    content_width *= scale;
    content_height *= scale;
  }
  settings_to_fit.margin_top = int((page.height - fit.height * scale) * 0.5 +
                                   settings_to_fit.margin_top * scale);
  settings_to_fit.margin_left = int((page.width - fit.width * scale) * 0.5 +
                                    settings_to_fit.margin_left * scale);
  settings_to_fit.content_size = {int(content_width), int(content_height)};
  settings_to_fit.page_size = page;
  return scale;
}

PrintParams CalculatePageParamsForCss(const CssPageRules* rules, int page_index,
                                      const PrintParams& settings,
                                      bool ignore_css_margins, bool fit_to_page,
                                      double* scale_factor) {
  PrintParams css = GetCssPageParams(rules, page_index, settings);
  PrintParams page = settings;
  MatchOrientation(css, page);
  if (ignore_css_margins && fit_to_page) return page;

  PrintParams result = css;
  if (ignore_css_margins) {
    result.margin_top = page.margin_top;
    result.margin_left = page.margin_left;
    // The settings' right and bottom margins stay too.
    result.content_size = {
        result.page_size.width - page.page_size.width + page.content_size.width,
        result.page_size.height - page.page_size.height +
            page.content_size.height};
  }
  if (fit_to_page) {
    const double scale = FitPageParamsToPage(page, result);
    if (scale_factor) *scale_factor = scale;
  }
  return result;
}

PageLayoutInPoints CalculatePageLayout(const PrintParams& settings) {
  const int dpi = Dpi(settings);
  if (dpi <= 0) return {};
  const auto points = [dpi](int dots) {
    return double(ConvertUnit(dots, dpi, kPointsPerInch));
  };
  const int right = settings.page_size.width - settings.content_size.width -
                    settings.margin_left;
  const int bottom = settings.page_size.height - settings.content_size.height -
                     settings.margin_top;
  return {.content_width = points(settings.content_size.width),
          .content_height = points(settings.content_size.height),
          .margin_top = points(settings.margin_top),
          .margin_right = points(right),
          .margin_bottom = points(bottom),
          .margin_left = points(settings.margin_left)};
}

PageLayoutInPoints ComputePageLayoutInPoints(const CssPageRules* rules,
                                             int page_index,
                                             const PrintParams& settings,
                                             bool ignore_css_margins,
                                             double* scale_factor) {
  const bool fit_to_page = settings.print_scaling_option == kFitToPrintableArea;
  return CalculatePageLayout(
      CalculatePageParamsForCss(rules, page_index, settings, ignore_css_margins,
                                fit_to_page, scale_factor));
}

}  // namespace printing
