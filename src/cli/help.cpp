/*
 * Builds the command line's help as one string and writes it out. Small functions each return a
 * block of text: headings are added as they stand, while option lines go through append_entry,
 * which lines up the descriptions and wraps them. usage_text joins the blocks in a fixed order and
 * puts two more in between in test mode. The blocks carry their own blank lines, some in front and
 * some at the end, so moving or adding one means looking at its neighbours. Nothing here reads
 * options: an option's entry is only text.
 */
#include "cli/help.h"

#include <algorithm>
#include <initializer_list>

#include <fmt/format.h>

#include "platform/data_folder.h"
#include "settings/hotkey.h"
#include "platform/env.h"
#include "platform/files.h"

namespace kelvane {

namespace {

// Option lines: two spaces, the option padded to 18, the description from column 21; an option
// of 18 characters or more is followed by two spaces, so it never runs into its description.
// Descriptions wrap onto lines indented by 20 spaces.
constexpr std::size_t head_width = 18;
// Has to stay head_width plus the two leading spaces, 18 + 2 = 20, or wrapped lines no longer
// start under the first line of their description.
constexpr std::size_t indent = 20;
// Counted in bytes, like every size below. A settings path with characters outside ASCII therefore
// counts as wider than it looks, and its line wraps a little early.
constexpr std::size_t line_width = 92;

// One line of the help before layout: what is typed or done, and what it does.
struct Entry {
  // Only a view, so the text behind it must outlive the entry; the entries below use string
  // literals.
  std::string_view head;
  // Owns its text, because one description is put together at run time with the settings path in
  // it.
  std::string text;
};

// Adds one entry to out, ending in a newline. The head is copied as it stands, inner spaces
// included, and never wrapped; the text is taken apart into words and set again with single
// spaces.
void append_entry(std::string& out, std::string_view head, std::string_view text) {
  std::string line = "  ";
  line += head;
  // "--demo N" has 8 characters and gets 10 spaces, so its description starts after 2 + 8 + 10 =
  // 20 characters.
  if (head.size() < head_width) {
    line.append(head_width - head.size(), ' ');
  } else {
    // "--pick-filter LIST" is exactly 18 long, so padding would add nothing and the head would
    // touch its text. A longer head pushes only its first line to the right; the lines that follow
    // still start at the usual indent.
    line += "  ";
  }
  // Tells whether the current line already holds a word of the description. The head doesn't
  // count, so the first word gets no extra space in front of it.
  bool line_has_word = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // After the last space find returns npos, and min turns that into the end of the text. Without
    // it, npos + 1 would wrap round to 0 below and the loop would start over forever.
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    // Skips the space as well. After the last word this is one past the end, which the loop's test
    // catches before substr is called again.
    pos = end + 1;
    // Two spaces in a row, or one at the start, give an empty word; dropping it keeps the gaps
    // single.
    if (word.empty()) continue;
    // The 1 is the space before the word. On a line of 88, a word of 3 makes 92 and stays, while a
    // word of 4 makes 93 and moves down. A line without a word yet takes the next one whatever its
    // length, so a very long path runs over the width instead of being cut or leaving an empty
    // line.
    if (line_has_word && line.size() + 1 + word.size() > line_width) {
      out += line;
      out += '\n';
      line.assign(indent, ' ');
      // The new line holds only its indent, so the word about to be added must not get a space in
      // front, which would put it one column too far right.
      line_has_word = false;
    }
    if (line_has_word) line += ' ';
    line += word;
    line_has_word = true;
  }
  // The loop writes a line only when it wraps, so the last one is still waiting here. With an
  // empty text this is the head and its padding alone.
  out += line;
  out += '\n';
}

// The entries come out in the order given, with no blank line before, between or after them; a
// block adds its own.
void append_entries(std::string& out, std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) append_entry(out, e.head, e.text);
}

std::string block_school() {
  // This part skips append_entry, so its line breaks and widths are set by hand. It ends with the
  // heading of the first option list.
  std::string out =
      "Kelvane: a school of pixel fish\n"
      "\n"
      "  kelvane [--demo N] [--frenzy F] [--sizes S] [--seed N] [--size WxH] [--record DIR ...]\n"
      "\n"
      "school (default: Zazirav and a fish for each species caught, or the demo aquarium's curated "
      "school)\n";
  append_entries(out, {
      {"--demo N", "a made-up school of about N fish that come and go (at most 800)"},
      {"--frenzy F", "how lively the school swims: auto, calm, lively or frantic"},
      {"--sizes S", "fish sizes: consistent (every fish alike), default (big species somewhat "
                    "bigger) or true (each species at its real length)"},
      {"--seed N", "the seed every random choice of the school comes from (default 7): the same "
                   "seed swims the same school"},
  });
  return out;
}

// The path is passed in rather than looked up, so the block depends on its argument alone.
std::string block_window_and_record(std::string_view settings_path) {
  // The leading newline makes the blank line after the school options, since block_school ends
  // right after its last entry.
  std::string out = "\nwindow\n";
  // The path becomes part of a description and is wrapped like any other words, so a path with
  // spaces in it can break across lines. --transparent comes up again under the recording options,
  // where it means a scene without water rather than a window over the desktop.
  append_entries(out, {
      {"--size WxH", "the window's size in points, 320x240 to 10000x10000 (default: the screen's "
                     "work area)"},
      {"--transparent", fmt::format("a see-through window over the desktop, as transparent=true "
                                    "in {} keeps it", settings_path)},
      {"KELVANE_PERF=FILE   (environment)", "the window appends what it costs to FILE every 5 "
                                            "seconds: fps, frame intervals, CPU, GPU and memory"},
  });
  // Opens a section that goes on past the end of this function: the recording options of the next
  // two blocks belong under the same heading.
  out += "\nrecord (no window)\n";
  // The doubled backslash in the --feedback entry prints as a backslash and an n, the two
  // characters to type. A real newline would not do in a description: append_entry breaks only at
  // spaces and would go on counting the old line.
  append_entries(out, {
      {"--record DIR", "record the tank without a window: PNG frames and fish.jsonl into DIR"},
      {"--log-schema", "print the session record's schema"},
      {"--check-log FILE", "check a session record and print its one-line summary"},
      {"--replay FILE", "turn a session record into recording options (window size, seed, school "
                        "size, clicks at their times) and write replay-report.txt into the record "
                        "folder; options after it win"},
      {"--frames N", "how many frames to record, at least 1 (default 180)"},
      {"--no-png", "write no PNG frames, only fish.jsonl"},
      {"--catch-level L", "how hard catching is: easy, normal or hard"},
      {"--fps N", "frames a second of the recording, 1 to 240 (default 30)"},
      {"--warmup S", "seconds the school swims before the first frame, 0 to 3600 (default 3)"},
      {"--dpr F", "device pixels per point, 0.5 to 4 (default 2)"},
      {"--transparent", "a see-through scene: no water behind the fish"},
      {"--hover", "the title bar's strip as if the pointer were over it"},
      {"--caption STATE", "draw the window's caption: rest, minimize, maximize or close (that "
                          "button hovered), or maximized"},
      {"--panel", "open the menu panel"},
      {"--feedback TEXT", "open the report form with TEXT in it (\\n starts a new line)"},
      {"--feedback-kind K", "the report form's kind: bug or idea"},
      {"--attach LIST", "attach these to the report form, separated by commas"},
      {"--search TEXT", "type TEXT into the settings search"},
      {"--tab NAME", "open the menu on aquarium, collection, items, settings or lab, then /SUB "
                     "for a sub-tab or a settings page (collection/dive, settings/appearance)"},
      {"--page N", "show page N of the open place, from 1"},
      {"--scroll F", "scroll the collection's dive or list to a share of its length, 0 to 1"},
      {"--opacity P", "fish opacity in per cent: 100, 75, 50 or 25"},
      {"--cog CORNER", "the menu button's corner: bottom-right, bottom-left, top-left or "
                       "top-right"},
      {"--cog-opacity P", "the menu button's opacity: hidden, 25, 40, 50, 75 or 100 (default "
                          "40)"},
      {"--murmurs EVERY", "how often a murmuration comes: off, 1-2hours, hour, 30min, 12min, "
                          "1min or 20s"},
      {"--shapes EVERY", "how often the school draws a figure (the words of --murmurs)"},
      {"--text EVERY", "how often the school writes a word (the words of --murmurs)"},
      {"--palette NAME", "the menu's palette: depth or light"},
      {"--behind LIGHT", "the brightness behind a see-through scene, 0 (black) to 1 (white)"},
      {"--desktop PNG", "a desktop picture behind the see-through frame (needs --transparent)"},
      {"--aquarium-look NAME", "the tank's look: depth or light"},
      {"--ring-style NAME", "the catch ring: auto, clear or dark"},
      {"--reduce-motion", "draw as when reduced motion is asked for"},
      {"--font NAME", "the menu's font: pixel, mixed or native"},
      {"--outline NAME", "the fish outline: natural, two-tone, light, dark or halo"},
      {"--new-fish-outline NAME", "how a newly caught fish is marked: ring or glow"},
      {"--catch-outline NAME", "which fish show a catch outline: rarity or all-fish"},
      {"--cursor", "draw the made-up pointer"},
      {"--track KEY", "the pointer follows the fish with this key"},
      {"--no-focus", "slow-motion focus off"},
      {"--select KEY", "select the fish with this key"},
      {"--visit SLUG", "a wild visitor of this species swims in"},
      {"--release N", "banked visitors come in N at a time, 1 to 8"},
      {"--banked N", "visitors waiting off screen, 0 to 8"},
      {"--chest STATE", "a chest on the sea floor: fall, rest or open"},
      {"--bait N", "a bait worm in use with N visits left, 1 to 10"},
      {"--bait-use", "put a worm to use on the first frame (10 visits)"},
      {"--bait-held HELD", "the worms held: N plain worms, or KIND:N once for each kind, like "
                           "plain:1,reef:2"},
      {"--bait-kind KIND", "the worm kind shown: plain, reef, river, coast, ocean, glow or golden"},
      {"--catch", "the visitor is caught (needs --visit)"},
      {"--again", "the visitor's species was caught before (needs --visit)"},
      {"--collection", "open the menu on the collection"},
      {"--caught SLUG,...", "these wild species are caught (all: every one)"},
      {"--seen SLUG[:N],...", "these wild species were seen, N times (default 1)"},
      {"--hidden SLUG,...", "these species stay out of the school"},
      {"--counts SLUG:N,...", "how many fish of each caught species swim, 1 to 80"},
      {"--sort ORDER", "the collection's order: depth, most, name, newest or rarity"},
      {"--stock", "a made-up collection, as after a while of play"},
      {"--dive-search WORDS", "type WORDS into the dive view's search box"},
      {"--dive-show LIST", "turn on the dive view's show switches: caught, patterns, school"},
      {"--side-scroll N", "scroll the side list by N points"},
      {"--pick-search WORDS", "type WORDS into the fish picker's search box"},
      {"--pick-filter LIST", "the fish picker's filter chips: reef, fresh, rare, out, ... (each use "
                             "adds)"},
      {"--pick SLUG", "the fish picker on this species"},
      {"--pattern COLOUR", "the colour of the fish on the card: albino"},
      {"--card SLUG", "open the card of a caught wild species (name it in --caught too)"},
      {"--guide PAGE", "open Zazirav's guide on page 1 to 4"},
      {"--hint", "Zazirav says his first-visitor hint"},
      {"--update X.Y.Z", "Zazirav says that version is out"},
  });
  // No blank line at the end, because more recording options follow directly in either mode.
  return out;
}

// Recording options listed only in test mode. They have no heading, so the block makes sense only
// between block_window_and_record and block_record_rest.
std::string block_record_test_mode() {
  std::string out;
  append_entries(out, {
      {"--at X,Y", "the window's top left at X,Y points from the screen's top left"},
      {"--catch-lab", "the catch lab; in the window its keys are 1 to 5 for a fresh fish of that "
                      "rarity, r for every fish fresh and p to pause"},
      {"--lab-paused", "the catch lab starts paused (with --record --catch-lab)"},
      {"--lab-rings", "the catch lab's rings on (with --record --catch-lab)"},
  });
  return out;
}

// The remaining recording options, followed by the sections that need no window. It starts without
// a heading and so must come after another part of the recording list.
std::string block_record_rest() {
  std::string out;
  // In the --arrange entry the escaped quotes print as plain ones, so the example reads
  // 2:{"text":"HI"}. These texts never pass through fmt, so the braces need no doubling.
  append_entries(out, {
      {"--offer", "Zazirav offers his tour"},
      {"--move-offer", "Zazirav asks whether he may move"},
      {"--zazirav-away", "Zazirav is out of the tank"},
      {"--demo-aquarium", "swim the demo aquarium"},
      {"--aquarium WHICH", "the aquarium: caught, demo, mine, saved:N, or a curated school's or a "
                           "theme's id"},
      {"--own FISH", "the player's own school, as SLUG:N,..."},
      {"--saved SCHOOL", "a saved school, as NAME|SLUG:N,... (each use adds one)"},
      {"--edit N", "open saved school N, from 1, to change it"},
      {"--save-name TEXT", "type TEXT into the Compose page's Save as box"},
      {"--focus-mode", "focus mode on"},
      {"--focus-timer MIN", "a focus timer of 25 or 50 minutes"},
      {"--session-pace N", "the session and the visitors' clock run N times faster, 1 to 600"},
      {"--lab IDS", "the catch lab's ideas: ids a1 to c11 separated by commas, or a preset (off, "
                    "shipped, subtle, default, firm, catch)"},
      {"--arrive S", "the visitor comes S seconds in, 0 to 3600 (needs --visit)"},
      {"--stay S", "the visitor stays S whole seconds, 30 to 3600"},
      {"--murmur S", "a murmuration starts S seconds in, 0 to 3600"},
      {"--arrange S:JSON", "S seconds in, the school draws the figure of an arrange_fish request, "
                           "like 2:{\"text\":\"HI\"}"},
      {"--show S:NAME", "S seconds in, a show starts: hello, spiral or heart"},
      {"--hand V[,S]", "the pointer moves like a hand: V points a second (50 to 5000) and S "
                       "seconds to react (0 to 1)"},
      {"--attention ON,AWAY", "the hand looks away: ON seconds on the fish, then AWAY seconds "
                              "away, 0.5 to 60 each (needs --hand)"},
      {"--pop S", "the catch's bubble pops S seconds after the catch, 0 to 10"},
      {"--visitors", "wild visitors come by the visitor clock"},
      {"--variant NAME,...", "each caught species is caught in these colours too: albino"},
      {"--mark-new", "mark new fish as a fresh launch would"},
      {"--real-only", "only colours real fish show: other visitors come plain"},
      {"--prestige N", "N start-overs made"},
      {"--prestige-ask", "the start-over confirmation open"},
      {"--passing", "as while clicks pass through the window: the title bar's strip hidden"},
      {"--later S", "hold back what the options open until S seconds in, 0 to 600"},
      {"--click X,Y@S", "a click at X,Y points, S seconds in (each use adds one)"},
      {"--say LINE@S", "a note over the tank S seconds in"},
      {"--dwell X,Y", "the pointer rests at X,Y points, or walks a path like "
                      "40,660;300,90@4;off@6"},
      {"--resize-at N:WxH", "at frame N the window takes the size WxH"},
      {"--quality Q", "the quality level: auto, battery-saver, balanced, high or max"},
      {"--quick stack|timer", "the menu button's quick buttons out, with the focus timer's "
                              "choices for timer"},
      {"--art pixel|blue-ink", "how the fish are drawn"},
      {"--liquid L", "the glass's liquid, 0 to 1, or liquid=,rim=,glow=,depth=,bend= values"},
      {"--lens L", "the lens over the glass: on, off, or a list like "
                   "width=12,bend=1.9,frost=1,split=0.04"},
      {"--advanced", "the Advanced settings shown"},
      {"--crashed", "as after a run that crashed"},
      {"--about", "the about page open"},
      {"--hotkey-pressed", "as just after the take-back hotkey: the menu button shown"},
      {"--bench", "time the recording's frames and write DIR/bench.json (needs --record DIR)"},
  });
  // From here on each heading brings its own blank line in front, which ends the list above it.
  out += "\nClaude Code (no window; see the README's School file)\n";
  // The outer braces are the list and the inner ones its single entry.
  append_entries(out, {{"--claude-school", "keep the school file of Claude Code's sessions up to "
                                           "date until stopped"}});
  out += "\nthe agent link (docs/design/link.md)\n";
  append_entries(out, {
      {"--admin", "show the Admin category in Settings, where the link is turned on"},
      {"--mcp", "serve MCP on standard input and output, reaching the running game over its "
                "link"},
  });
  out += "\ncredits (no window)\n";
  append_entries(out, {{"--credits", "print the credits of every fish and of the world map"}});
  out += "\nSteam items (no window; scripts/run --itemdefs APPID)\n";
  append_entries(out, {
      {"--itemdefs APPID", "print the store's item definitions for this Steam app id"},
      {"--odds", "print the odds of every fish a visitor drops"},
  });
  // Leaves a blank line at the end, so whichever block comes next, the link block in test mode or
  // the check block otherwise, starts with its heading and no newline.
  out += "\n";
  return out;
}

// The second block that only test mode shows, with the catch levers and the options for trying out
// the link.
std::string block_link_test_mode() {
  // No newline in front, unlike the second heading below: block_record_rest has already left the
  // blank line.
  std::string out = "catch levers (no window; docs/design/catch-tuning.md)\n";
  append_entries(out, {{"--tune-mcp", "serve the catch levers over MCP on standard input and "
                                      "output"}});
  out += "\nthe link in a playtest (docs/design/)\n";
  // --warmup is listed under recording too; here it is about the headless game, so a change to one
  // text does not cover the other.
  append_entries(out, {
      {"--headless", "run the game with no window, drawn offscreen"},
      {"--paused", "the headless game's fish hold still (with --headless)"},
      {"--warmup S", "seconds the headless game's school swims before it is handed over"},
      {"--link LEVEL", "the link's level in a recording: off, watch or admin"},
      {"--client NAME", "a link client of this name in a recording"},
  });
  // Takes over the blank line that block_record_rest would otherwise leave for block_check, so the
  // check section looks the same in both modes.
  out += "\n";
  return out;
}

std::string block_check() {
  // Relies on the block before it for its blank line and leaves none behind; block_keys brings its
  // own.
  std::string out = "check (no window; the fish intake's gate, FISH-INTAKE.md)\n";
  append_entries(out, {
      {"--check-species S", "draw one species (a slug, or all) alone and check it against its "
                            "limits"},
      {"--check-perf", "benchmark the demo schools against the performance baselines"},
  });
  return out;
}

// Uses the option layout for keys and gestures, so the same widths hold: "click a wild fish" has
// 17 characters and is left with a single space before its text.
std::string block_keys() {
  std::string out = "\nkeys (window)\n";
  append_entries(out, {
      {"click a fish", "shows its card (its species and its school); clicking it again or the "
                       "water clears it"},
      {"click a wild fish", "a burst of frost toward catching it; now and then one swims through "
                            "(rare ones more rarely); a caught species joins the collection and "
                            "the school"},
      {"click Zazirav", "opens his guide: four short pages on how the game works"},
      {"hover over", "a button of Zazirav's or of the menu fills, then presses, with no click, "
                     "even while clicks pass through; hovering in the cog's corner (bottom right "
                     "unless moved) fades the cog in and opens the menu after 1.2 s; hovering over "
                     "Zazirav until he freezes opens his guide"},
      {"move the cursor", "the fish near it swim away; held still, they settle"},
      {"follow a fish", "keeping the cursor with a swimming fish eases it into slow motion and "
                        "makes it glow (slow-motion focus); letting go eases it back; a wild fish "
                        "hovered over frosts, breaks free and darts off as often as its species "
                        "does, then is caught with no click"},
      {"m", "slow-motion focus on and off"},
      {"a", "opens the menu where it was left, or closes it"},
  });
  // The default take-back hotkey and lock-in keys; the settings can change both.
  append_entry(out, hotkey_text(default_back_keys),
               "from any app: take the clicks back while they pass through, and show the cog "
               "(held only then; changed in Settings, Window)");
  // The key's name comes from the default value, as for the take-back key above, so a changed
  // default shows up here without an edit. The help prints the default even when the user has set
  // another key.
  append_entry(out, hotkey_text(default_lock_in_keys),
               "from any app: hide every fish and the menu for a while (25 minutes unless set in "
               "Settings, Focus); pressed again they bring them back");
  // In the Escape entry the order of the clauses is the message: one press does the first thing
  // that applies, and quitting comes last.
  append_entries(out, {
      {"Escape", "closes Zazirav's guide, else clears the selection, else closes a fish card, "
                 "else goes back to the menu, else closes the panel, else quits (plain Escape "
                 "only)"},
      {"Tab, Enter", "move the focus ring (pale, dark in the light look) through the open menu and "
                     "press what it is on"},
  });
  return out;
}

}  // namespace

// Reads nothing but its two arguments, so the help of either mode can be made whatever the
// environment says. The parameter test_mode hides the function of that name in here.
std::string usage_text(bool test_mode, std::string_view settings_path) {
  std::string text;
  text += block_school();
  text += block_window_and_record(settings_path);
  // Has to stand between these two neighbours: it continues the recording list that the block
  // above opened and the block below carries on.
  if (test_mode) text += block_record_test_mode();
  text += block_record_rest();
  // Goes after the blank line that closes block_record_rest and ends with one of its own, so
  // leaving it out changes no spacing.
  if (test_mode) text += block_link_test_mode();
  text += block_check();
  // (an empty block stands here)
  text += block_keys();
  return text;
}

// Gives the full path of the settings file, or a phrase when there is no data folder, so the help
// can still be printed. The phrase has to read well inside the --transparent sentence, after "in"
// and before "keeps it". Whether the file exists is not looked at.
std::string settings_path_text() {
  if (const std::optional<std::filesystem::path> folder = settings_folder()) {
    return (*folder / "settings").string();
  }
  return "the settings file (no data folder: HOME is not set)";
}

// Fills in the two arguments from the running environment and hands them to the form above.
std::string usage_text() { return usage_text(test_mode(), settings_path_text()); }

// The text is complete before any of it is written, and the result of the write goes back to the
// caller, who has to act on a failure.
Status write_help(std::FILE* out) { return write_output(out, usage_text(), "the help"); }

}  // namespace kelvane
