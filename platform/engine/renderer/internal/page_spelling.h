// The page's side of spell checking by its own checker. It puts a script in
// each new document of the page's frames that hands it the text around each
// edit; it has the view's SpellCheckClient look at that text and tells the main
// process which words are misspelled before WebKit asks about them, and when
// the task that made the edit is over. It lives as long as the RenderView, on
// the renderer's main thread.

#pragma once

#include <memory>

#include "platform/base/weak_ptr.h"
#include "platform/engine/renderer/render_view.h"
#include "platform/engine/renderer/spell_check_client.h"
#include "platform/engine/script_context.h"

namespace engine {

class PageSpelling {
 public:
  explicit PageSpelling(RenderView& view);
  PageSpelling(const PageSpelling&) = delete;
  ~PageSpelling();

  void Install(const ScriptContext& context);

  SpellCheckClient* client() const { return client_.get(); }
  void SetClient(std::shared_ptr<SpellCheckClient> client);

 private:
  void Check(const std::u16string& text);
  std::u16string Correct(const std::u16string& word);
  void EditDone();

  RenderView& view_;
  // Each check holds it too, so that a checker that replaces itself, or the
  // document that goes, cannot destroy it while it is being asked.
  std::shared_ptr<SpellCheckClient> client_;
  bool started_ = false;
  // Whether the main process has been told of an edit of this task.
  bool edit_reported_ = false;
  base::WeakPtrFactory<PageSpelling> weak_factory_{this};
};

}  // namespace engine
