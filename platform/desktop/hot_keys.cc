#include "platform/desktop/hot_keys.h"

#include <X11/keysym.h>
#include <poll.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <array>
#include <future>
#include <set>

#include "platform/base/browser_threads.h"
#include "platform/base/logging.h"
#include "platform/desktop/internal/key_codes.h"
#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {
namespace {

using Deadline = XcbConnection::Deadline;

// A server that takes longer is hung; the caller must not hang with it. Belongs
// to the mechanism: it bounds a wait for our own X server.
constexpr auto kAnswerTime = std::chrono::seconds(3);

Deadline AnswerDeadline() { return Deadline::clock::now() + kAnswerTime; }

// The reply to a request; null after an error, at the deadline, or once the
// connection is lost. Events that come meanwhile are queued.
template <typename Reply>
XcbPtr<Reply> WaitForReply(xcb_connection_t* connection, unsigned request,
                           Deadline deadline) {
  xcb_flush(connection);
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  while (!xcb_poll_for_reply(connection, request, &reply, &error)) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - Deadline::clock::now());
    if (xcb_connection_has_error(connection) || left.count() <= 0) {
      LOG(ERROR) << "The X server did not answer about the global shortcuts";
      xcb_discard_reply(connection, request);
      return nullptr;
    }
    pollfd socket{.fd = xcb_get_file_descriptor(connection), .events = POLLIN};
    poll(&socket, 1, left.count());
  }
  std::free(error);
  return XcbPtr<Reply>(static_cast<Reply*>(reply));
}

// Connecting waits for the server's greeting, which a hung server never sends.
std::unique_ptr<XcbConnection> OpenConnection() {
  using Connection = std::unique_ptr<XcbConnection>;
  auto opened = std::make_shared<std::promise<Connection>>();
  auto connection = opened->get_future();
  // A late connection is closed when the worker lets go of the promise.
  base::WorkerPool()->PostTask(
      [opened] { opened->set_value(XcbConnection::Open()); });
  if (connection.wait_until(AnswerDeadline()) != std::future_status::ready) {
    LOG(ERROR) << "The X server did not answer about the global shortcuts";
    return nullptr;
  }
  return connection.get();
}

}  // namespace

struct HotKeys::Layout {
  // Reads the keyboard mapping as it is now. Null if the server does not
  // answer.
  static std::unique_ptr<Layout> Load(const XcbConnection& x);

  Layout(const xcb_get_keyboard_mapping_reply_t& mapping, int first,
         const xcb_get_modifier_mapping_reply_t& modifiers);

  uint16_t ModifiersOf(int modifiers) const {
    return (modifiers & kShiftDown ? XCB_MOD_MASK_SHIFT : 0) |
           (modifiers & kControlDown ? XCB_MOD_MASK_CONTROL : 0) |
           (modifiers & kAltDown ? alt : 0) |
           (modifiers & kCommandDown ? super : 0);
  }

  // By X key code: the virtual-key code of the key, 0 if it has none.
  std::array<int, 256> key_codes{};
  uint16_t alt = XCB_MOD_MASK_1;
  uint16_t super = XCB_MOD_MASK_4;
  // The modifiers of Caps Lock, Num Lock and Scroll Lock, and each of their
  // combinations, none included.
  uint16_t locks = XCB_MOD_MASK_LOCK;
  std::vector<uint16_t> lock_combinations;
};

std::unique_ptr<HotKeys::Layout> HotKeys::Layout::Load(const XcbConnection& x) {
  const xcb_setup_t* setup = xcb_get_setup(x.get());
  const int first = setup->min_keycode;
  const unsigned mapping_request =
      xcb_get_keyboard_mapping(x.get(), first, setup->max_keycode - first + 1)
          .sequence;
  const unsigned modifiers_request = xcb_get_modifier_mapping(x.get()).sequence;
  const Deadline deadline = AnswerDeadline();
  const auto mapping = WaitForReply<xcb_get_keyboard_mapping_reply_t>(
      x.get(), mapping_request, deadline);
  const auto modifiers = WaitForReply<xcb_get_modifier_mapping_reply_t>(
      x.get(), modifiers_request, deadline);
  if (!mapping || !modifiers) return nullptr;
  return std::make_unique<Layout>(*mapping, first, *modifiers);
}

HotKeys::Layout::Layout(const xcb_get_keyboard_mapping_reply_t& mapping,
                        int first,
                        const xcb_get_modifier_mapping_reply_t& modifiers) {
  std::array<std::span<const xcb_keysym_t>, 256> keysyms;
  const std::span all(xcb_get_keyboard_mapping_keysyms(&mapping),
                      xcb_get_keyboard_mapping_keysyms_length(&mapping));
  const size_t width = mapping.keysyms_per_keycode;
  for (size_t key = first; width && key < keysyms.size(); ++key) {
    const size_t start = (key - first) * width;
    if (start + width > all.size()) break;
    keysyms[key] = all.subspan(start, width);
    // As for key events: a key's code is that of the first of its values that
    // has one, whichever script or level that value belongs to.
    for (const xcb_keysym_t keysym : keysyms[key]) {
      if ((key_codes[key] = KeyCodeFromKeyval(keysym))) break;
    }
  }

  uint16_t num_lock = 0, scroll_lock = 0, found_alt = 0, found_super = 0;
  const int per_modifier = modifiers.keycodes_per_modifier;
  const xcb_keycode_t* keys = xcb_get_modifier_mapping_keycodes(&modifiers);
  for (int modifier = 0; modifier < 8; ++modifier) {
    const uint16_t bit = 1 << modifier;
    for (int i = 0; i < per_modifier; ++i) {
      for (const xcb_keysym_t keysym :
           keysyms[keys[modifier * per_modifier + i]]) {
        if (keysym == XK_Num_Lock) num_lock |= bit;
        if (keysym == XK_Scroll_Lock) scroll_lock |= bit;
        if (keysym == XK_Alt_L || keysym == XK_Alt_R) found_alt |= bit;
        if (keysym == XK_Super_L || keysym == XK_Super_R) found_super |= bit;
      }
    }
  }
  if (found_alt) alt = found_alt;
  if (found_super) super = found_super;
  locks |= num_lock | scroll_lock;
  // A lock that shares a modifier with alt or super cannot be told apart.
  locks &= ~(alt | super);

  std::set<uint16_t> combinations;
  for (uint16_t subset = 0;; subset = (subset - locks) & locks) {
    combinations.insert(subset);
    if (subset == locks) break;
  }
  lock_combinations.assign(combinations.begin(), combinations.end());
}

std::unique_ptr<HotKeys> HotKeys::Create(PressedCallback on_pressed) {
  auto x = OpenConnection();
  if (!x) return nullptr;
  return std::make_unique<HotKeys>(std::move(x), std::move(on_pressed));
}

HotKeys::HotKeys(std::unique_ptr<XcbConnection> x, PressedCallback on_pressed)
    : x_(std::move(x)),
      on_pressed_(std::move(on_pressed)),
      layout_(Layout::Load(*x_)) {
  // Presses of grabbed keys, and changes of the mapping, come by themselves.
  watcher_.emplace(xcb_get_file_descriptor(x_->get()),
                   base::FdWatcher::Condition::kReadable,
                   [this] { OnEvents(); });
}

HotKeys::~HotKeys() = default;

bool HotKeys::Grab(const Accelerator& accelerator) {
  // So that it goes by the layout that the server has now.
  ReadEvents();
  if (accelerators_.contains(accelerator)) return false;
  auto grabbed = GrabKeys(accelerator);
  // Waiting for the server may have read presses off the socket, where the
  // watcher no longer sees them.
  PostOnEvents();
  if (!grabbed) return false;
  accelerators_.emplace(accelerator, std::move(grabbed));
  return true;
}

void HotKeys::Ungrab(const Accelerator& accelerator) {
  const auto found = accelerators_.find(accelerator);
  if (found == accelerators_.end()) return;
  if (found->second) UngrabKeys(*found->second);
  accelerators_.erase(found);
  xcb_flush(x_->get());
}

std::optional<HotKeys::Grabbed> HotKeys::GrabKeys(
    const Accelerator& accelerator) {
  // Until the server has told us its layout.
  if (!layout_ && !(layout_ = Layout::Load(*x_))) return std::nullopt;
  Grabbed grabbed{.modifiers = layout_->ModifiersOf(accelerator.modifiers),
                  .lock_combinations = layout_->lock_combinations};
  // The server reads key code 0 as any key at all.
  if (accelerator.key_code != 0) {
    for (int key = 0; key < 256; ++key) {
      if (layout_->key_codes[key] == accelerator.key_code) {
        grabbed.keys.push_back(key);
      }
    }
  }
  if (grabbed.keys.empty()) return std::nullopt;

  std::vector<unsigned> requests;
  for (const uint8_t key : grabbed.keys) {
    for (const uint16_t locks : grabbed.lock_combinations) {
      requests.push_back(xcb_grab_key_checked(x_->get(), false, x_->root(),
                                              grabbed.modifiers | locks, key,
                                              XCB_GRAB_MODE_ASYNC,
                                              XCB_GRAB_MODE_ASYNC)
                             .sequence);
    }
  }
  if (Confirm(requests)) return grabbed;
  // Also what a late server may still grant.
  UngrabKeys(grabbed);
  xcb_flush(x_->get());
  return std::nullopt;
}

void HotKeys::UngrabKeys(const Grabbed& grabbed) {
  for (const uint8_t key : grabbed.keys) {
    for (const uint16_t locks : grabbed.lock_combinations) {
      xcb_ungrab_key(x_->get(), key, x_->root(), grabbed.modifiers | locks);
    }
  }
}

bool HotKeys::Confirm(std::span<const unsigned> requests) {
  xcb_connection_t* const connection = x_->get();
  // Once the reply to a later request is in, so is any error of these.
  const unsigned marker = xcb_get_input_focus(connection).sequence;
  if (!WaitForReply<xcb_get_input_focus_reply_t>(connection, marker,
                                                 AnswerDeadline())) {
    for (const unsigned request : requests) {
      xcb_discard_reply(connection, request);
    }
    return false;
  }
  bool accepted = true;
  for (const unsigned request : requests) {
    // BadAccess: another client holds the combination.
    const XcbPtr<xcb_generic_error_t> refused(
        xcb_request_check(connection, {request}));
    accepted &= !refused;
  }
  return accepted;
}

void HotKeys::OnEvents() {
  ReadEvents();
  const auto alive = weak_factory_.GetWeakPtr();
  while (!presses_.empty()) {
    const Accelerator pressed = presses_.front();
    presses_.pop_front();
    on_pressed_(pressed);
    if (!alive) return;
  }
}

void HotKeys::ReadEvents() {
  while (TakeEvents()) {
    // Keys may have moved, and modifiers too: start afresh.
    xcb_ungrab_key(x_->get(), XCB_GRAB_ANY, x_->root(), XCB_MOD_MASK_ANY);
    layout_ = Layout::Load(*x_);
    for (auto& [accelerator, grabbed] : accelerators_) {
      grabbed = GrabKeys(accelerator);
      if (!grabbed) {
        LOG(WARNING) << "A global shortcut has no key in the new layout, or "
                        "another program holds it";
      }
    }
  }
}

bool HotKeys::TakeEvents() {
  bool layout_changed = false;
  while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(x_->get())}) {
    // Only the server's own: a client could send anything.
    constexpr uint8_t kSentByClient = 0x80;
    if (event->response_type & kSentByClient) continue;
    if (const auto* mapping =
            EventAs<xcb_mapping_notify_event_t>(*event, XCB_MAPPING_NOTIFY)) {
      layout_changed |= mapping->request != XCB_MAPPING_POINTER;
    } else if (const auto* press =
                   EventAs<xcb_key_press_event_t>(*event, XCB_KEY_PRESS)) {
      // Found now, by the grabs that the press went by.
      if (const auto pressed = FindPressed(press->detail, press->state)) {
        presses_.push_back(*pressed);
      }
    }
  }
  if (xcb_connection_has_error(x_->get()) && watcher_) {
    LOG(ERROR) << "Lost the X connection of the global shortcuts";
    watcher_.reset();
  }
  return layout_changed;
}

std::optional<Accelerator> HotKeys::FindPressed(uint8_t key,
                                                uint16_t state) const {
  // Mouse buttons and lock keys are no part of a combination.
  constexpr uint16_t kModifierBits = 0xFF;
  const uint16_t held = state & kModifierBits & ~(layout_ ? layout_->locks : 0);
  for (const auto& [accelerator, grabbed] : accelerators_) {
    if (grabbed && grabbed->modifiers == held &&
        std::ranges::count(grabbed->keys, key)) {
      return accelerator;
    }
  }
  return std::nullopt;
}

void HotKeys::PostOnEvents() {
  base::TaskRunner::Current()->PostTask(weak_factory_.Bind(&HotKeys::OnEvents));
}

}  // namespace desktop
