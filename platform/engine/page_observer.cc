#include "platform/engine/page_observer.h"

#include "platform/engine/page.h"

namespace engine {

void PageObserver::Observe(Page* page) {
  if (page_) page_->observers().RemoveObserver(this);
  page_ = page ? page->GetWeakPtr() : base::WeakPtr<Page>();
  if (page_) page_->observers().AddObserver(this);
}

}  // namespace engine
