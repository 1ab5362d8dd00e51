// The options that a page was created with, attached to that page. They become
// the switches of its renderer and the settings of its documents. A value of
// the wrong type counts as absent.

#pragma once

#include "native_fenk/dictionary.h"
#include "platform/base/command_line.h"
#include "platform/base/value.h"
#include "platform/engine/page.h"
#include "platform/engine/web_preferences.h"

namespace ulvo {

class WebContentsPreferences {
 public:
  explicit WebContentsPreferences(const fenk::Dictionary& options);

  // Null for a page that no script has created.
  static WebContentsPreferences* FromWebContents(engine::Page& page) {
    return page.GetUserData<WebContentsPreferences>();
  }

  const base::Value& web_preferences() const { return web_preferences_; }
  // The entries of `extra` replace those of the same keys; it has no effect on
  // a renderer that has started already.
  void Merge(const base::Value& extra);

  void AppendExtraCommandLineSwitches(base::CommandLine& command_line) const;
  void OverrideWebkitPrefs(engine::WebPreferences& preferences) const;
  // Whether the page's renderer is to share memory with Node.js. A preload
  // that turns out to be unusable still counts.
  bool ReachesNode() const;

 private:
  template <typename T>
  std::optional<T> Find(std::string_view key) const {
    return base::Find<T>(web_preferences_, key);
  }

  bool HasNodeIntegration() const;
  std::optional<std::filesystem::path> GetPreloadScript() const;

  base::Value web_preferences_;
};

}  // namespace ulvo
