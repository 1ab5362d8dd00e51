#include "platform/desktop/hot_keys.h"

#include <X11/keysym.h>
#include <poll.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <array>
#include <set>

#include "platform/base/logging.h"
#include "platform/desktop/internal/key_codes.h"
#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {
namespace {

// A server that takes longer is hung; the caller must not hang with it.
constexpr auto kAnswerTime = std::chrono::seconds(3);

}  // namespace

struct HotKeys::Layout {
  // Reads the keyboard mapping as it is now.
  explicit Layout(const XcbConnection& x);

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

HotKeys::Layout::Layout(const XcbConnection& x) {
  const xcb_setup_t* setup = xcb_get_setup(x.get());
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  const auto mapping = x.Ask(xcb_get_keyboard_mapping,
                             xcb_get_keyboard_mapping_reply, first, count);
  const auto modifiers =
      x.Ask(xcb_get_modifier_mapping, xcb_get_modifier_mapping_reply);
  std::array<std::span<const xcb_keysym_t>, 256> keysyms;
  if (mapping && mapping->keysyms_per_keycode > 0) {
    const std::span all(xcb_get_keyboard_mapping_keysyms(mapping.get()),
                        xcb_get_keyboard_mapping_keysyms_length(mapping.get()));
    const int width = mapping->keysyms_per_keycode;
    for (int key = first; key < first + count; ++key) {
      const size_t start = size_t(key - first) * width;
      if (start + width > all.size()) break;
      keysyms[key] = all.subspan(start, width);
      // As for key events: a key's code is that of the first of its values
      // that has one, whichever script or level that value belongs to.
      for (const xcb_keysym_t keysym : keysyms[key]) {
        if ((key_codes[key] = KeyCodeFromKeyval(keysym))) break;
      }
    }
  }

  uint16_t num_lock = 0, scroll_lock = 0, found_alt = 0, found_super = 0;
  if (modifiers) {
    const int width = modifiers->keycodes_per_modifier;
    const xcb_keycode_t* keys =
        xcb_get_modifier_mapping_keycodes(modifiers.get());
    for (int modifier = 0; modifier < 8; ++modifier) {
      const uint16_t bit = 1 << modifier;
      for (int i = 0; i < width; ++i) {
        for (const xcb_keysym_t keysym : keysyms[keys[modifier * width + i]]) {
          if (keysym == XK_Num_Lock) num_lock |= bit;
          if (keysym == XK_Scroll_Lock) scroll_lock |= bit;
          if (keysym == XK_Alt_L || keysym == XK_Alt_R) found_alt |= bit;
          if (keysym == XK_Super_L || keysym == XK_Super_R) found_super |= bit;
        }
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
  auto x = XcbConnection::Open();
  if (!x) return nullptr;
  return std::make_unique<HotKeys>(std::move(x), std::move(on_pressed));
}

HotKeys::HotKeys(std::unique_ptr<XcbConnection> x, PressedCallback on_pressed)
    : x_(std::move(x)),
      on_pressed_(std::move(on_pressed)),
      layout_(std::make_unique<Layout>(*x_)) {
  // Presses of grabbed keys, and changes of the mapping, come by themselves.
  watcher_.emplace(xcb_get_file_descriptor(x_->get()),
                   base::FdWatcher::Condition::kReadable,
                   [this] { OnEvents(); });
}

HotKeys::~HotKeys() = default;

bool HotKeys::Grab(const Accelerator& accelerator) {
  if (accelerators_.contains(accelerator)) return false;
  auto grabbed = GrabKeys(accelerator);
  HandleQueuedEvents();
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
  Grabbed grabbed{.modifiers = layout_->ModifiersOf(accelerator.modifiers)};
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
    for (const uint16_t locks : layout_->lock_combinations) {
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
    for (const uint16_t locks : layout_->lock_combinations) {
      xcb_ungrab_key(x_->get(), key, x_->root(), grabbed.modifiers | locks);
    }
  }
}

bool HotKeys::Confirm(std::span<const unsigned> requests) {
  xcb_connection_t* const connection = x_->get();
  // Once the reply to a later request is in, so is any error of these.
  const unsigned marker = xcb_get_input_focus(connection).sequence;
  xcb_flush(connection);
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTime;
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  while (!xcb_poll_for_reply(connection, marker, &reply, &error)) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (xcb_connection_has_error(connection) || left.count() <= 0) {
      LOG(ERROR) << "The X server did not answer a key grab";
      xcb_discard_reply(connection, marker);
      for (const unsigned request : requests) {
        xcb_discard_reply(connection, request);
      }
      return false;
    }
    pollfd socket{.fd = xcb_get_file_descriptor(connection), .events = POLLIN};
    poll(&socket, 1, left.count());
  }
  std::free(reply);
  std::free(error);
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
  const auto alive = weak_factory_.GetWeakPtr();
  bool layout_changed = false;
  while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(x_->get())}) {
    // Only the server's own: a client could send anything.
    constexpr uint8_t kSentByClient = 0x80;
    if (event->response_type & kSentByClient) continue;
    if (const auto* mapping =
            EventAs<xcb_mapping_notify_event_t>(*event, XCB_MAPPING_NOTIFY)) {
      layout_changed |= mapping->request != XCB_MAPPING_POINTER;
      continue;
    }
    const auto* press = EventAs<xcb_key_press_event_t>(*event, XCB_KEY_PRESS);
    if (!press) continue;
    // Mouse buttons and lock keys are no part of a combination.
    constexpr uint16_t kModifierBits = 0xFF;
    const uint16_t held = press->state & kModifierBits & ~layout_->locks;
    const auto pressed =
        std::ranges::find_if(accelerators_, [&](const auto& entry) {
          const auto& grabbed = entry.second;
          return grabbed && grabbed->modifiers == held &&
                 std::ranges::count(grabbed->keys, press->detail);
        });
    if (pressed == accelerators_.end()) continue;
    on_pressed_(Accelerator(pressed->first));
    if (!alive) return;
  }
  if (xcb_connection_has_error(x_->get())) {
    LOG(ERROR) << "Lost the X connection of the global shortcuts";
    return watcher_.reset();
  }
  // Once for a burst of changes.
  if (layout_changed) OnLayoutChanged();
}

void HotKeys::OnLayoutChanged() {
  // Keys may have moved, and modifiers too: start afresh.
  xcb_ungrab_key(x_->get(), XCB_GRAB_ANY, x_->root(), XCB_MOD_MASK_ANY);
  layout_ = std::make_unique<Layout>(*x_);
  for (auto& [accelerator, grabbed] : accelerators_) {
    grabbed = GrabKeys(accelerator);
    if (!grabbed) {
      LOG(WARNING) << "A global shortcut has no key in the new layout, or "
                      "another program holds it";
    }
  }
  HandleQueuedEvents();
}

void HotKeys::HandleQueuedEvents() {
  base::TaskRunner::Current()->PostTask(weak_factory_.Bind(&HotKeys::OnEvents));
}

}  // namespace desktop
