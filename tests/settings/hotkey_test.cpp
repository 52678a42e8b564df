/*
 * Checks hotkeys from three sides: chords read from text and written back, the rules for which
 * chords are allowed, and the capture of a new chord from key presses. Parsing accepts any
 * well-formed chord, and a separate check then gives the reason for refusing it, if there is one.
 * During a capture, a key and the held modifiers first become an input, which is then accepted,
 * ignored, refused with a message or taken as a cancel. The capture object carries the slot and
 * the message from one press to the next.
 */
#include "settings/hotkey.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// Modifier names have aliases, may repeat and may come in any order. Writing settles on one
// spelling, with shift before ctrl and alt, while the text for display puts Ctrl and Alt before
// Shift. Exactly one key must follow, so "ctrl+alt" and "ctrl+a+b" do not read.
TEST(HotkeyTest, ReadsAndWritesChords) {
  struct Case {
    std::string_view text;
    std::optional<std::string> written;  // nothing: the text does not read
    std::string shown;
  };
  const Case cases[] = {
      {"shift+esc", "shift+esc", "Shift+Esc"},
      {"ctrl+alt+l", "ctrl+alt+l", "Ctrl+Alt+L"},
      {" Control + Option + SHIFT + F5 ", "shift+ctrl+alt+f5", "Ctrl+Alt+Shift+F5"},
      {"cmd+command+win+meta+escape", "meta+esc", "Win+Esc"},
      {"ctrl+alt+space", "ctrl+alt+space", "Ctrl+Alt+Space"},
      {"ctrl+shift+`", "shift+ctrl+`", "Ctrl+Shift+`"},
      {"alt+f012", "alt+f12", "Alt+F12"},
      {"alt+f000000000000000000012", "alt+f12", "Alt+F12"},  // leading zeros never overflow
      {"alt+f4294967301", std::nullopt, ""},                  // past 32 bits, not wrapped round to 5
      {"alt+f+5", std::nullopt, ""},  // two keys: f and 5
      {"ctrl+7", "ctrl+7", "Ctrl+7"},
      {"alt+f13", std::nullopt, ""},
      {"alt+f0", std::nullopt, ""},
      {"alt+f256", std::nullopt, ""},
      {"alt+f-1", std::nullopt, ""},
      {"alt+f", "alt+f", "Alt+F"},  // a lone f is the letter
      {"ctrl+alt", std::nullopt, ""},
      {"ctrl++a", std::nullopt, ""},
      {"ctrl+a+b", std::nullopt, ""},
      {"ctrl+tab", std::nullopt, ""},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto hotkey = parse_hotkey(c.text);
    ASSERT_EQ(hotkey.has_value(), c.written.has_value()) << c.text;
    // Rows that must not parse end here, since there is no chord to write.
    if (!hotkey) continue;
    EXPECT_EQ(hotkey_setting_text(*hotkey), *c.written) << c.text;
    EXPECT_EQ(hotkey_text(*hotkey), c.shown) << c.text;
    // The written form has to read back as the same chord, or a saved hotkey would change on the
    // next load.
    EXPECT_EQ(parse_hotkey(*c.written), hotkey) << c.text;
  }
  // The label keeps the words apart, one string for each key of the chord.
  EXPECT_EQ(hotkey_label(default_lock_in_keys), (std::vector<std::string>{"Ctrl", "Alt", "L"}));
}

// Letters and Space need two modifiers, while Escape and the function keys need one. The count is
// checked before the system's own chords: meta+a is told it needs two modifiers, and with ctrl
// added it is refused as the system's.
TEST(HotkeyTest, RefusedChords) {
  struct Case {
    std::string_view text;
    std::optional<std::string_view> refusal;
  };
  const Case cases[] = {
      {"esc", "needs a modifier key"},
      {"ctrl+a", "that key needs two modifiers"},
      {"meta+a", "that key needs two modifiers"},
      {"shift+space", "that key needs two modifiers"},
      {"ctrl+meta+a", "the system uses that one"},
      {"meta+esc", "the system uses that one"},
      {"meta+f1", "the system uses that one"},
      {"ctrl+esc", "the system uses that one"},
      {"alt+esc", "the system uses that one"},
      {"shift+ctrl+esc", "the system uses that one"},
      {"ctrl+alt+esc", "the system uses that one"},
      {"shift+esc", std::nullopt},
      {"alt+f4", std::nullopt},
      {"ctrl+alt+l", std::nullopt},
      {"shift+alt+esc", std::nullopt},
  };
  for (const Case& c : cases) {
    auto hotkey = parse_hotkey(c.text);
    // Even a refused chord must parse, because the refusal comes from the check and not from the
    // parser.
    ASSERT_TRUE(hotkey) << c.text;
    EXPECT_EQ(check_hotkey(*hotkey), c.refusal) << c.text;
  }
}

// A key such as Escape is complete without a value, so a leftover number there must not make two
// chords differ. For a letter the value is the key itself and must count.
TEST(HotkeyTest, EqualityIgnoresTheValueOfKeysWithoutOne) {
  Hotkey a = default_back_keys, b = default_back_keys;
  b.key.value = 9;
  EXPECT_EQ(a, b);
  Hotkey c = default_lock_in_keys, d = default_lock_in_keys;
  d.key.value = 'h';
  EXPECT_NE(c, d);
  // Copied back first, so that shift is the one difference left to compare.
  d = c;
  d.shift = true;
  EXPECT_NE(c, d);
}

// USB HID usage numbers, as SDL's scancodes number the keys.
constexpr std::uint32_t key_a = 4, key_l = 15, key_z = 29, key_1 = 30, key_0 = 39, key_escape = 41,
                        key_space = 44, key_backquote = 53, key_caps_lock = 57, key_f1 = 58, key_f12 = 69,
                        key_print_screen = 70, key_left_ctrl = 224, key_left_shift = 225, key_right_alt = 230,
                        key_right_gui = 231, key_return = 40, key_keypad_1 = 89;

// Modifiers and Caps Lock are ignored, because they are pressed on the way to a chord. Other keys
// without a chord form, such as Return or the keypad's 1, are unusable and deserve a message.
// Escape with nothing held still gives a chord, which the capture needs in order to cancel.
TEST(KeyCapture, KeysGiveChordsByPosition) {
  // The flags stand for shift, ctrl, alt and meta, in that order.
  const HeldModifiers ctrl_alt{false, true, true, false};
  struct Case {
    std::uint32_t usage;
    HeldModifiers held;
    CaptureInput::Kind kind;
    std::string shown;  // the chord's text, for Chord
  };
  const Case cases[] = {
      {key_a, ctrl_alt, CaptureInput::Kind::Chord, "Ctrl+Alt+A"},
      {key_z, {true, false, false, true}, CaptureInput::Kind::Chord, "Shift+Win+Z"},
      {key_1, ctrl_alt, CaptureInput::Kind::Chord, "Ctrl+Alt+1"},
      {key_0, ctrl_alt, CaptureInput::Kind::Chord, "Ctrl+Alt+0"},
      {key_backquote, ctrl_alt, CaptureInput::Kind::Chord, "Ctrl+Alt+`"},
      {key_space, ctrl_alt, CaptureInput::Kind::Chord, "Ctrl+Alt+Space"},
      {key_escape, {}, CaptureInput::Kind::Chord, "Esc"},
      {key_f1, {false, false, true, false}, CaptureInput::Kind::Chord, "Alt+F1"},
      {key_f12, {true, false, false, false}, CaptureInput::Kind::Chord, "Shift+F12"},
      {key_left_ctrl, ctrl_alt, CaptureInput::Kind::Ignored, ""},
      {key_left_shift, {}, CaptureInput::Kind::Ignored, ""},
      {key_right_alt, {}, CaptureInput::Kind::Ignored, ""},
      {key_right_gui, {}, CaptureInput::Kind::Ignored, ""},
      {key_caps_lock, {}, CaptureInput::Kind::Ignored, ""},
      {key_print_screen, ctrl_alt, CaptureInput::Kind::Unusable, ""},
      {key_return, ctrl_alt, CaptureInput::Kind::Unusable, ""},
      {key_keypad_1, ctrl_alt, CaptureInput::Kind::Unusable, ""},
      {0, ctrl_alt, CaptureInput::Kind::Unusable, ""},
  };
  for (const Case& c : cases) {
    const CaptureInput input = chord_of_key(c.usage, c.held);
    EXPECT_EQ(input.kind, c.kind) << c.usage;
    // The chord has a meaning only for this kind of input.
    if (c.kind == CaptureInput::Kind::Chord) {
      EXPECT_EQ(hotkey_text(input.chord), c.shown) << c.usage;
    }
  }
}

// A refusal keeps the capture open so that another key can be tried. An accepted chord is given
// back and closes it. Escape alone closes it with nothing stored and so must be caught before the
// rule that a chord needs a modifier.
TEST(KeyCapture, EachPressDuringACapture) {
  const HeldModifiers ctrl_alt{false, true, true, false};
  const Hotkey other = default_lock_in_keys;  // capturing the back keys; the lock-in keys are Ctrl+Alt+L
  struct Case {
    const char* what;
    CaptureInput input;
    std::optional<std::string> stored;  // the chord given back
    bool still_capturing;
    std::string_view message;
  };
  const Case cases[] = {
      {"Ctrl alone", chord_of_key(key_left_ctrl, {false, true, false, false}), std::nullopt, true, ""},
      {"Print Screen", chord_of_key(key_print_screen, {}), std::nullopt, true, "that key cannot be a hotkey"},
      {"the other slot's chord", chord_of_key(key_l, ctrl_alt), std::nullopt, true, "the other hotkey has that one"},
      {"a refused chord", chord_of_key(key_a, {false, true, false, false}), std::nullopt, true,
       "that key needs two modifiers"},
      {"Escape alone", chord_of_key(key_escape, {}), std::nullopt, false, ""},
      {"Shift+Escape", chord_of_key(key_escape, {true, false, false, false}), "shift+esc", false, ""},
      {"Ctrl+Alt+F12", chord_of_key(key_f12, ctrl_alt), "ctrl+alt+f12", false, ""},
  };
  for (const Case& c : cases) {
    // Each row starts its own capture, as an accepted chord or a cancel empties the slot.
    KeyCapture capture{HotkeySlot::BackKeys, ""};
    const std::optional<Hotkey> stored = accept_captured_chord(capture, c.input, other);
    // Compared as settings text, so a failure prints a readable chord.
    EXPECT_EQ(stored ? std::optional(hotkey_setting_text(*stored)) : std::nullopt, c.stored) << c.what;
    EXPECT_EQ(capture.slot.has_value(), c.still_capturing) << c.what;
    if (c.still_capturing) {
      EXPECT_EQ(capture.slot, HotkeySlot::BackKeys) << c.what;
      EXPECT_EQ(capture.message, c.message) << c.what;
    }
  }

  // Without a capture no press changes anything.
  KeyCapture none;
  // These would otherwise give a message, a refusal and a valid chord, Ctrl+Alt+A. With no slot
  // being captured, not even the message may change.
  for (std::uint32_t usage : {key_print_screen, key_escape, key_a}) {
    EXPECT_EQ(accept_captured_chord(none, chord_of_key(usage, ctrl_alt), other), std::nullopt);
    EXPECT_EQ(none, KeyCapture{});
  }
}

// Pressing Shift on the way to a new chord must not wipe the reason the last one was refused.
// Shift+Escape then clashes with the back keys, and its message replaces the old one while the
// capture goes on.
TEST(KeyCapture, AMessageStaysUntilTheNextRefusal) {
  KeyCapture capture{HotkeySlot::LockInKeys, ""};
  const Hotkey other = default_back_keys;
  accept_captured_chord(capture, chord_of_key(key_print_screen, {}), other);
  accept_captured_chord(capture, chord_of_key(key_left_shift, {true, false, false, false}), other);
  EXPECT_EQ(capture.message, "that key cannot be a hotkey");
  accept_captured_chord(capture, chord_of_key(key_escape, {true, false, false, false}), other);
  EXPECT_EQ(capture.message, "the other hotkey has that one");
  EXPECT_EQ(capture.slot, HotkeySlot::LockInKeys);
}

}  // namespace
}  // namespace kelvane
