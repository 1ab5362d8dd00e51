// What one renderer's page has said about the spelling of its words. WebKit's
// checks name no page. So a page takes the turn for the edits whose checks it
// knows to come, one that its renderer reports or one that the product makes,
// and every check until it gives the turn back is answered from its verdicts;
// another page's edit waits for the turn meanwhile. Checks outside a turn are
// answered for the page that last got a key, a click or focus. It lives as
// long as the channel to that renderer. UI thread.

#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <set>
#include <string>

#include "platform/base/timer.h"
#include "platform/base/weak_ptr.h"
#include "platform/ipc/channel.h"

namespace engine {

class SpellingVerdicts {
 public:
  explicit SpellingVerdicts(WebKitWebView* view);
  SpellingVerdicts(const SpellingVerdicts&) = delete;
  ~SpellingVerdicts();

  // Answers whether the message is one of spelling.
  bool OnMessage(const ipc::Message& message);

  // WebKit's checks outside a turn are for this renderer's page.
  void MakeCurrent();
  // For a page without a renderer yet: every word is correct.
  static void ClearCurrent();

  // Makes an edit of the page in its turn, now or once the page that has the
  // turn gives it back, and keeps the turn until the renderer has made it.
  // The page's edits keep their order. Without spell checking there are no
  // turns, and the edit is made now.
  void Edit(std::function<void()> edit);

 private:
  void Start();
  void Update(const std::u16string& text,
              const std::vector<std::u16string>& misspelled);
  bool IsMisspelled(std::string_view word) const;

  // Runs `granted` in this page's turn, now or when it comes.
  void TakeTurn(std::function<void()> granted);
  // Once neither the renderer's edit nor one of the product's is unfinished.
  void GiveBackTurnIfDone();
  void GiveBackTurn();

  WebKitWebView* const view_;
  std::set<std::string, std::less<>> misspelled_;
  // In this page's turn: whether the renderer has yet to say that the edit it
  // reported is done, and how many of the product's edits it has yet to make.
  bool reported_edit_ = false;
  int product_edits_ = 0;
  // While the page has the turn: ends a turn that its renderer keeps too long.
  base::Timer turn_limit_;
  base::WeakPtrFactory<SpellingVerdicts> weak_factory_{this};
};

}  // namespace engine
