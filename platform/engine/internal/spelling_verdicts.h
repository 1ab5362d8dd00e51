// What one renderer's page has said about the spelling of its words. WebKit's
// checks name no page, so they are answered from the verdicts of the page that
// last got input: a key, a click or focus, an edit that it reported, or one
// that the product makes. It lives as long as the channel to that renderer. UI
// thread.

#pragma once

#include <webkit2/webkit2.h>

#include <set>
#include <string>

#include "platform/ipc/channel.h"

namespace engine {

class SpellingVerdicts {
 public:
  explicit SpellingVerdicts(WebKitWebView* view);
  SpellingVerdicts(const SpellingVerdicts&) = delete;
  ~SpellingVerdicts();

  // Answers whether the message is one of spelling.
  bool OnMessage(const ipc::Message& message);

  // WebKit's next checks are for this renderer's page.
  void MakeCurrent();
  // For a page without a renderer yet: every word is correct.
  static void ClearCurrent();

 private:
  void Start();
  void Update(const std::u16string& text,
              const std::vector<std::u16string>& misspelled);
  bool IsMisspelled(std::string_view word) const;

  WebKitWebView* const view_;
  std::set<std::string, std::less<>> misspelled_;
};

}  // namespace engine
