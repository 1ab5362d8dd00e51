// The arithmetic that turns the main process's print settings (in device dots)
// and a document's own @page rules into the page size, margins and scale of
// each printed page. Pure functions; the renderer's main thread uses them.

#pragma once

#include <optional>

#include "services/printing/print_messages.h"

namespace printing {

// What a document's @page rules ask of a page, in CSS pixels; each is unset
// where no rule says. Fractions stay, since rules are often in points.
struct CssPageRules {
  std::optional<double> width;
  std::optional<double> height;
  // A rule that names only the orientation: true for landscape, false for
  // portrait.
  std::optional<bool> landscape;
  std::optional<double> margin_top;
  std::optional<double> margin_right;
  std::optional<double> margin_bottom;
  std::optional<double> margin_left;
};

// In points, as the engine's print operation takes them.
struct PageLayoutInPoints {
  double content_width = 0;
  double content_height = 0;
  double margin_top = 0;
  double margin_right = 0;
  double margin_bottom = 0;
  double margin_left = 0;

  bool operator==(const PageLayoutInPoints&) const = default;
};

// The settings laid out as the rules ask. Without rules, or when the rules
// leave no room for content, the settings' own page geometry.
PrintParams GetCssPageParams(const CssPageRules* rules, int page_index,
                             const PrintParams& settings);

// Turns `settings` to the orientation of `css_settings`.
void MatchOrientation(const PrintParams& css_settings, PrintParams& settings);

// Fits `settings_to_fit` on the page of `default_settings`, shrunk when it is
// larger and centred; answers the scale.
double FitPageParamsToPage(const PrintParams& default_settings,
                           PrintParams& settings_to_fit);

PrintParams CalculatePageParamsForCss(const CssPageRules* rules, int page_index,
                                      const PrintParams& settings,
                                      bool ignore_css_margins, bool fit_to_page,
                                      double* scale_factor);

PageLayoutInPoints CalculatePageLayout(const PrintParams& settings);

PageLayoutInPoints ComputePageLayoutInPoints(const CssPageRules* rules,
                                             int page_index,
                                             const PrintParams& settings,
                                             bool ignore_css_margins,
                                             double* scale_factor);

}  // namespace printing
