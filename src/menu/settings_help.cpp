/*
 * Holds a constant table of labels and help texts, and answers from it what a label's help is and
 * whether a row fits a search. The table is checked while compiling, so a lookup can stop at its
 * first match without hiding another entry. The search gets its help through the same lookup, so a
 * label with no entry can still be found by its own words. Nothing here changes at run time.
 */
#include "menu/settings_help.h"

#include <array>
#include <string>

#include "base/text_line.h"
#include "base/utf8.h"
#include "menu/guide/guide_lines.h"

namespace kelvane {

namespace {

// The tips switch's label is Zazirav's own line; "tips switch" is checked against it in the tests.
constexpr std::array<HelpEntry, 52> entries{{
    {"see-through tank", "The tank's water goes clear, so the fish swim over your desktop."},
    {"float on top", "Keeps the tank above your other windows."},
    {"adapt to desktop",
     "Light glass thickens or thins to how bright the screen is behind the menu. It reads that on this computer "
     "only, keeps no picture and sends nothing."},
    {"clicks pass through",
     "Your clicks go to the apps under the fish. Rest on the menu button, or press the keys below, to take them "
     "back."},
    {"lock-in keys",
     "Press these keys from any app to hide every fish and the menu at once, for a stretch of work or when "
     "someone walks in. Click them to choose others."},
    {"lock-in length",
     "How long the fish stay hidden before they come back on their own. Press the keys again to bring them back "
     "early."},
    {"menu corner", "Which corner of the window the menu button sits in."},
    {"menu look", "The menu's colours: its sheets and controls. The water and the fish stay as they are in every choice."},
    {"aquarium look",
     "The colours of what the tank draws: the catch ring, bubble and card, a fish's quick look, Zazirav's bubble, "
     "and the chest and worm labels."},
    {"ring style",
     "How the catch ring's bubbles look. Auto follows the aquarium look, clear is light, see-through glass, and "
     "dark keeps a dark edge."},
    {"font",
     "Pixel puts every word in the pixel font, and mixed puts pixel headings over clean text. Native uses your "
     "system's font."},
    {"fish opacity", "How solid the fish look. Lower lets your work show through them."},
    {"outlines", "Lines round every fish and the catch bubbles, so they stand out on your wallpaper."},
    {"new fish",
     "What a visitor you have not caught yet wears: a ring of its rarity's colour between two dark lines, or a "
     "soft glow."},
    {"in a catch",
     "What a visitor wears while you catch it: the rarity ring, or the same outline as every other fish. This "
     "wins over new fish."},
    {"menu button", "How much the menu button shows while the pointer is away from it."},
    {"aquarium", "What swims in the tank: the fish you have caught, one of your schools, or a theme."},
    {"sizes",
     "Consistent size draws every fish the same size, and default makes big species somewhat bigger. True to "
     "size draws each species at its real length, so a shark dwarfs a clownfish."},
    {"how many", "How many fish the made-up school has."},
    {"pace", "How lively the made-up school swims."},
    {"on the hour",
     "The school murmurates at the top of every hour by your computer's clock, like a chime. Never while you "
     "catch a visitor."},
    {"murmurations", "The whole school sweeps about as one sheet, at random times, about this often."},
    {"shapes", "The school draws a shape, a spiral, at random times, about this often. Off by default."},
    {"text", "The school spells a word, HELLO or the time, at random times, about this often. Off by default."},
    {"legend ring",
     "When a legendary visitor arrives the school swarms round it in a bait ball, clear of it. Off, the school "
     "parts round it."},
    // The possessive reads "Kelvane's": the old text dropped its "s".
    {"school files", "Lets other tools add fish for their running agents, through the school files in Kelvane's folder."},
    {"catch", "How long a visitor takes to freeze while you catch it. Easy is quickest, hard the slowest."},
    {"bank visitors",
     "Visitors wait off screen instead of swimming in, so none interrupts you. Let them in from the Aquarium when "
     "you are ready."},
    {"real fish only",
     "Leaves out the made-up colour variants, so only real colours come, swim and show in your collection."},
    {"show new fish", "Puts a small new tag over a visitor whose species you have not caught yet."},
    {"tries left", "Shows in the corner how many tries you have left at the visitor you are catching."},
    {"focus", "The fish keep to the edges of the window and leave its middle clear for your work."},
    {"in the tank", "Zazirav the guide swims in your tank. Off, he comes only when he has something to tell you."},
    {"Zazirav's tips", "Zazirav offers a short tour and gives hints as you play."},
    {"notices visitors", "Zazirav swims over to each visitor as it arrives and tells you it has come."},
    {"check for updates",
     "Once a day at launch, Kelvane asks the feedback service which version is newest, and Zazirav tells you when "
     "yours is old. It sends nothing about you."},
    {"quality",
     "How hard the tank works your computer, from battery saver to max. Auto eases off by itself when the tank "
     "takes too much of your GPU."},
    {"frame rate", "The most frames a second the tank draws. Display keeps up with your screen."},
    {"most fish", "The most school fish that swim at once. Auto leaves it to the quality."},
    {"show size", "How many extra fish rise from the depth for a murmuration or a word. Big fish count for more."},
    {"big fish",
     "Simplified draws big fish from fewer pixels, blown up, which costs less. Auto and battery saver may "
     "simplify them anyway."},
    {"if asleep",
     "What the tank does while the screen is asleep (display off, locked or the screen saver running): keep "
     "swimming, slow down to save power, or pause. It never slows while you can see it."},
    {"all settings",
     "Puts every setting on every page back to its default. Your collection, fish, schools and progress stay."},
    {"prestige",
     "Start your collection again and earn a prestige badge. Your settings stay, and the next page shows what "
     "resets."},
    {"show agent pill",
     "Shows a small pill at the top of the window while an AI agent is connected, saying which one. Press it to "
     "turn the link off."},
    {"agent link", "What an AI agent connected to Kelvane may do: nothing, watch, or change things as admin."},
    {"visitors",
     "How long the wait for the next visitor is, for testing. It goes back to the real timer at the next launch."},
    {"chest", "Drops a sunken chest into the tank now, for testing, while none waits on the floor."},
    {"bait", "Gives you a worm now, for testing, of a kind rolled as a chest's."},
    {"bait clock",
     "Runs the wait for the next chest and a bait's minute between visitors faster, for testing. Real again at "
     "the next launch."},
    {"glass", "How the menu's glass looks, from smooth to a full bubble."},
    {"fish art", "Draws every fish and the water in blue ink on white paper. Only this tab turns it off again."},
}};

// A label found twice would hide the second help; a help left empty would show an empty bubble.
constexpr bool each_label_once_with_help() {
  // Runs over the table at compile time, so the checks cost nothing when the program starts or
  // when a label is looked up.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // This also guards the array size, which is written by hand. If an entry is removed and 52 is
    // left as it is, the last element is filled in with empty text and the build stops here; an
    // entry too many is refused by the array itself.
    if (entries[i].text.empty()) return false;
    // Starting at i + 1 compares each pair once and never an entry with itself. Labels are
    // compared exactly, so two that differ only in case count as different.
    for (std::size_t j = i + 1; j < entries.size(); ++j)
      if (entries[i].label == entries[j].label) return false;
  }
  return true;
}
// The assertion does not say which entry failed, so after an edit look for a repeated label, an
// empty text or a size that no longer fits the list.
static_assert(each_label_once_with_help());

}  // namespace

// The view returned points into a string literal, so it stays valid for the whole run and needs no
// copy. Case counts: "font" finds its help, "Font" does not. Renaming a row's label therefore
// means renaming it in the table too, or its help is no longer found.
std::optional<std::string_view> help_text_for(std::string_view label) {
  for (const HelpEntry& entry : entries)
    if (entry.label == label) return entry.text;
  // Having no help is an ordinary answer, which row_matches_search treats as empty text.
  return std::nullopt;
}

// Joins label and help into one text and looks for each search word as a piece of it, in any
// order. For the label "pace", whose help is "How lively the made-up school swims.", the search
// "school pa" matches, while "pace shark" fails on its second word.
bool row_matches_search(std::string_view label, std::string_view search) {
  std::string haystack(label);
  // The space keeps the label's end apart from the help's start. Without it "pace" and "How" would
  // run together as "pacehow", and a search for "eh" would match across the join.
  haystack.push_back(' ');
  haystack.append(help_text_for(label).value_or(""));
  // Both sides go through the same lowering, so "gpu" finds the quality row by the "GPU" in its
  // help. Lowering one side alone would lose such matches.
  haystack = unicode_lower(haystack);
  // Kept in a named variable so that the text outlives the loop below, whose words are views.
  const std::string lowered = unicode_lower(search);
  // Each word has to be found, so adding a word to the search can only narrow the rows, and the
  // first one not found settles the answer.
  for (std::string_view word : split_words(lowered))
    if (!word.empty() && haystack.find(word) == std::string::npos) return false;
  return true;
}

}  // namespace kelvane
