/*
 * Turns one GDK input event into the window messages that stand for it: none, one, or two where an
 * application command goes along. ToWindowMessages picks a converter by event type, and the
 * converters share the packing of held buttons and modifiers into flags. No state is kept between
 * events, so what is held comes from each event's own state field.
 */
#include "platform/desktop/internal/input_messages.h"

#include <algorithm>

#include "platform/desktop/internal/key_codes.h"

namespace desktop {
namespace {

using Message = WindowMessage;

constexpr int kAltKeyCode = 0x12;
constexpr int kWheelNotch = 120;

// clang-format off
constexpr std::pair<guint, int> kAppCommandKeys[] = {
    {GDK_KEY_Back, 1},              {GDK_KEY_Forward, 2},
    {GDK_KEY_Refresh, 3},           {GDK_KEY_Reload, 3},
    {GDK_KEY_Stop, 4},              {GDK_KEY_Search, 5},
    {GDK_KEY_Favorites, 6},         {GDK_KEY_HomePage, 7},
    {GDK_KEY_AudioMute, 8},         {GDK_KEY_AudioLowerVolume, 9},
    {GDK_KEY_AudioRaiseVolume, 10}, {GDK_KEY_AudioNext, 11},
    {GDK_KEY_AudioPrev, 12},        {GDK_KEY_AudioStop, 13},
    {GDK_KEY_AudioPlay, 14},        {GDK_KEY_Mail, 15},
    {GDK_KEY_AudioMedia, 16},       {GDK_KEY_MyComputer, 17},
    {GDK_KEY_Calculator, 18},       {GDK_KEY_AudioMicMute, 24},
    {GDK_KEY_Help, 27},             {GDK_KEY_Find, 28},
    {GDK_KEY_New, 29},              {GDK_KEY_Open, 30},
    {GDK_KEY_Close, 31},            {GDK_KEY_Save, 32},
    {GDK_KEY_Undo, 34},             {GDK_KEY_Redo, 35},
    {GDK_KEY_Copy, 36},             {GDK_KEY_Cut, 37},
    {GDK_KEY_Paste, 38},            {GDK_KEY_Reply, 39},
    {GDK_KEY_MailForward, 40},      {GDK_KEY_Send, 41},
    {GDK_KEY_Spell, 42},            {GDK_KEY_AudioPause, 47},
    {GDK_KEY_AudioRecord, 48},      {GDK_KEY_AudioForward, 49},
    {GDK_KEY_AudioRewind, 50},
};
// clang-format on

struct Button {
  guint number;
  // The matching release message must be numbered one higher, since FromButton sends `down + 1`
  // for it.
  Message::Number down;
  // In the flags of a pointer message, while the button is held.
  int flag;
  // Numbers both the extra button and the command that its release gives.
  int extra = 0;
};

// The extra numbers 1 and 2 must agree with the commands of GDK_KEY_Back and GDK_KEY_Forward
// above, because FromButton also sends them as commands.
constexpr Button kButtons[] = {
    {GDK_BUTTON_PRIMARY, Message::kLeftButtonDown, 0x01},
    {GDK_BUTTON_SECONDARY, Message::kRightButtonDown, 0x02},
    {GDK_BUTTON_MIDDLE, Message::kMiddleButtonDown, 0x10},
    {8, Message::kExtraButtonDown, 0x20, 1},
    {9, Message::kExtraButtonDown, 0x40, 2},
};

Message AppCommand(int command) {
  return {Message::kAppCommand, 0, Message::Pack(0, command)};
}

// Buttons 8 and 9 have no mask in GDK's state, so their flags 0x20 and 0x40 appear only in their
// own press messages.
int PointerFlags(guint state) {
  return (state & GDK_BUTTON1_MASK ? 0x01 : 0) |
         (state & GDK_BUTTON3_MASK ? 0x02 : 0) |
         (state & GDK_SHIFT_MASK ? 0x04 : 0) |
         (state & GDK_CONTROL_MASK ? 0x08 : 0) |
         (state & GDK_BUTTON2_MASK ? 0x10 : 0);
}

std::vector<Message> FromKey(const GdkEventKey& event) {
  const KeyEvent key = ToKeyEvent(event);
  // GDK's state is that from before the event, so pressing Alt itself does not yet show kAltDown
  // and has to be known by its code.
  const bool system = key.key_code == kAltKeyCode || key.modifiers & kAltDown;
  const Message::Number number =
      key.pressed ? (system ? Message::kSystemKeyDown : Message::kKeyDown)
                  : (system ? Message::kSystemKeyUp : Message::kKeyUp);
  std::vector<Message> messages = {{number, uint32_t(key.key_code), 1}};
  // A command follows the key message rather than replacing it: pressing GDK_KEY_AudioMute gives a
  // key-down with code 0xAD, then command 8. Its release gives the key-up alone.
  for (const auto& [keyval, command] : kAppCommandKeys) {
    if (key.pressed && keyval == event.keyval) {
      messages.push_back(AppCommand(command));
    }
  }
  return messages;
}

std::vector<Message> FromButton(const GdkEventButton& event, uint32_t where) {
  const Button* button =
      std::ranges::find(kButtons, event.button, &Button::number);
  if (button == std::end(kButtons)) return {};
  const int flags = PointerFlags(event.state);
  if (event.type == GDK_BUTTON_PRESS) {
    // The state does not yet hold the button going down, so its flag is added; on release it still
    // does, so the flag is taken out. With Shift held, a primary press gives 0x04 | 0x01 = 0x05,
    // and its release 0x05 & ~0x01 = 0x04.
    return {{button->down, Message::Pack(flags | button->flag, button->extra),
             where}};
  }
  std::vector<Message> messages = {
      {button->down + 1, Message::Pack(flags & ~button->flag, button->extra),
       where}};
  if (button->extra) messages.push_back(AppCommand(button->extra));
  return messages;
}

std::vector<Message> FromScroll(const GdkEventScroll& event) {
  // Up is positive here, while GDK's delta_y grows downwards, hence the sign. A smooth delta_y of
  // 0.5 gives -0.5 notches, sent as -60. Purely horizontal scrolling ends up as 0 and sends
  // nothing.
  const double notches = event.direction == GDK_SCROLL_UP     ? 1
                         : event.direction == GDK_SCROLL_DOWN ? -1
                                                              : -event.delta_y;
  if (notches == 0) return {};
  // Unlike the other pointer messages, this one carries the position on the root window, not the
  // one within the window.
  return {{Message::kMouseWheel,
           Message::Pack(PointerFlags(event.state), notches * kWheelNotch),
           Message::Pack(event.x_root, event.y_root)}};
}

}  // namespace

std::vector<WindowMessage> ToWindowMessages(const GdkEvent& event,
                                            const base::Point& pointer) {
  const uint32_t where = Message::Pack(pointer.x, pointer.y);
  switch (event.type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
      return FromKey(event.key);
    case GDK_BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
      return FromButton(event.button, where);
    case GDK_MOTION_NOTIFY:
      return {{Message::kMouseMove, uint32_t(PointerFlags(event.motion.state)),
               where}};
    case GDK_SCROLL:
      return FromScroll(event.scroll);
    // GDK's double and triple click events end here. Nothing is lost, as GDK also sends an
    // ordinary press for each click.
    default:
      return {};
  }
}

}  // namespace desktop
