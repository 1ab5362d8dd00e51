/*
 * Maps GDK keyvals and modifier masks to key codes and Modifier flags, and back again for display.
 * Both directions search one table of runs from the front, so where several entries share a code,
 * their order decides which keyval comes back. For key events, a keyval missing from the table is
 * looked up again through the other values on the same physical key.
 */
#include "platform/desktop/internal/key_codes.h"

#include <span>

#include "platform/base/glib_ptr.h"

namespace desktop {
namespace {

// `count` keys whose values and codes both follow one another.
struct KeyRun {
  // A run maps by offset: {GDK_KEY_a, 0x41, 26} takes GDK_KEY_c, two further on, to 0x43. A run is
  // right only if both sides are contiguous over its whole length.
  guint keyval;
  int key_code;
  guint count = 1;
};

// clang-format off
constexpr KeyRun kKeys[] = {
    {GDK_KEY_BackSpace, 0x08},     {GDK_KEY_Tab, 0x09},
    {GDK_KEY_ISO_Left_Tab, 0x09},  {GDK_KEY_Clear, 0x0C},
    {GDK_KEY_Return, 0x0D},        {GDK_KEY_KP_Enter, 0x0D},
    {GDK_KEY_Shift_L, 0x10},       {GDK_KEY_Shift_R, 0x10},
    {GDK_KEY_Control_L, 0x11},     {GDK_KEY_Control_R, 0x11},
    {GDK_KEY_Alt_L, 0x12},         {GDK_KEY_Alt_R, 0x12},
    {GDK_KEY_Pause, 0x13},         {GDK_KEY_Caps_Lock, 0x14},
    {GDK_KEY_Escape, 0x1B},        {GDK_KEY_space, 0x20},
    {GDK_KEY_Page_Up, 0x21, 3},    {GDK_KEY_KP_Page_Up, 0x21, 3},
    {GDK_KEY_Home, 0x24, 5},       {GDK_KEY_KP_Home, 0x24, 5},
    {GDK_KEY_Print, 0x2C},         {GDK_KEY_Insert, 0x2D},
    {GDK_KEY_KP_Insert, 0x2D},     {GDK_KEY_Delete, 0x2E},
    {GDK_KEY_KP_Delete, 0x2E},     {GDK_KEY_Help, 0x2F},
    {GDK_KEY_0, 0x30, 10},         {GDK_KEY_a, 0x41, 26},
    {GDK_KEY_A, 0x41, 26},         {GDK_KEY_Super_L, 0x5B, 2},
    {GDK_KEY_Menu, 0x5D},          {GDK_KEY_KP_0, 0x60, 10},
    {GDK_KEY_KP_Multiply, 0x6A, 6}, {GDK_KEY_F1, 0x70, 24},
    {GDK_KEY_Num_Lock, 0x90},      {GDK_KEY_Scroll_Lock, 0x91},
    {GDK_KEY_Back, 0xA6},          {GDK_KEY_Forward, 0xA7},
    {GDK_KEY_Refresh, 0xA8},       {GDK_KEY_Reload, 0xA8},
    {GDK_KEY_Stop, 0xA9},          {GDK_KEY_Search, 0xAA},
    {GDK_KEY_Favorites, 0xAB},     {GDK_KEY_HomePage, 0xAC},
    {GDK_KEY_AudioMute, 0xAD},     {GDK_KEY_AudioLowerVolume, 0xAE},
    {GDK_KEY_AudioRaiseVolume, 0xAF}, {GDK_KEY_AudioNext, 0xB0},
    {GDK_KEY_AudioPrev, 0xB1},     {GDK_KEY_AudioStop, 0xB2},
    {GDK_KEY_AudioPlay, 0xB3},     {GDK_KEY_Mail, 0xB4},
    {GDK_KEY_AudioMedia, 0xB5},    {GDK_KEY_MyComputer, 0xB6},
    {GDK_KEY_Calculator, 0xB7},    {GDK_KEY_semicolon, 0xBA},
    {GDK_KEY_equal, 0xBB},         {GDK_KEY_plus, 0xBB},
    {GDK_KEY_comma, 0xBC, 4},      {GDK_KEY_grave, 0xC0},
    {GDK_KEY_bracketleft, 0xDB, 3}, {GDK_KEY_apostrophe, 0xDE},
};
// clang-format on

// A code names a key rather than what it types. So a shifted symbol, or a
// letter of another script, takes the code of another value on the same key.
int KeyCodeFromKey(guint16 hardware_keycode) {
  // Stays null with a count of 0 if the keymap has nothing for this key; the loop then does not
  // run and the answer is 0.
  base::CPtr<guint, g_free> keyvals;
  int count = 0;
  gdk_keymap_get_entries_for_keycode(
      gdk_keymap_get_for_display(gdk_display_get_default()), hardware_keycode,
      nullptr, base::OutPtr(keyvals), &count);
  // The first value with a code wins. On a US layout Shift+1 types an exclamation mark, which the
  // table lacks, but the same key also holds GDK_KEY_1, giving 0x31.
  for (const guint keyval : std::span(keyvals.get(), count)) {
    if (const int key_code = KeyCodeFromKeyval(keyval)) return key_code;
  }
  return 0;
}

}  // namespace

int KeyCodeFromKeyval(guint keyval) {
  for (const KeyRun& run : kKeys) {
    if (keyval >= run.keyval && keyval < run.keyval + run.count) {
      return run.key_code + (keyval - run.keyval);
    }
  }
  return 0;
}

// Either GDK_MOD4_MASK or GDK_SUPER_MASK counts as kCommandDown, whereas StateFromModifiers gives
// back only the latter. A state need not survive the trip there and back.
int ModifiersFromState(guint state) {
  return (state & GDK_SHIFT_MASK ? kShiftDown : 0) |
         (state & GDK_CONTROL_MASK ? kControlDown : 0) |
         (state & GDK_MOD1_MASK ? kAltDown : 0) |
         (state & (GDK_MOD4_MASK | GDK_SUPER_MASK) ? kCommandDown : 0);
}

// The earliest run wins, so 0x41 gives GDK_KEY_a rather than GDK_KEY_A, and 0x21 the ordinary Page
// Up rather than the keypad's. Reordering kKeys would change what menus show.
guint KeyvalFromKeyCode(int key_code) {
  for (const KeyRun& run : kKeys) {
    if (key_code >= run.key_code &&
        key_code < run.key_code + static_cast<int>(run.count)) {
      return run.keyval + (key_code - run.key_code);
    }
  }
  return 0;
}

GdkModifierType StateFromModifiers(int modifiers) {
  return GdkModifierType((modifiers & kShiftDown ? GDK_SHIFT_MASK : 0) |
                         (modifiers & kControlDown ? GDK_CONTROL_MASK : 0) |
                         (modifiers & kAltDown ? GDK_MOD1_MASK : 0) |
                         (modifiers & kCommandDown ? GDK_SUPER_MASK : 0));
}

// The typed value goes first, so that a letter follows the layout in use; the physical key is only
// a fallback. The code stays 0 if neither is known. The modifiers are those from before the event,
// so pressing Shift alone does not report kShiftDown.
KeyEvent ToKeyEvent(const GdkEventKey& event) {
  const int key_code = KeyCodeFromKeyval(event.keyval);
  return {
      .pressed = event.type == GDK_KEY_PRESS,
      .key_code = key_code ? key_code : KeyCodeFromKey(event.hardware_keycode),
      .modifiers = ModifiersFromState(event.state)};
}

}  // namespace desktop
