/*
 * Decides which options may stand together and turns a bad combination into one sentence of
 * refusal. A table pairs each record-only option with a test of whether its field has left the
 * default; both the list of options given and the long sentence that names them come from it. The
 * general check stops at its first broken rule, so the order of the rules decides which sentence
 * the user sees. Separate checks cover the benchmark modes and the species names, which are looked
 * up in the species table or in the wild pool passed in. Nothing here changes the options, and a
 * Status returned as {} means they pass.
 */
#include "cli/option_checks.h"

#include <algorithm>
#include <array>


#include "base/capped_value.h"

namespace kelvane {

namespace {

// Built on the first call and shared from then on, so a test costs a comparison and not a fresh
// Options. Since the comparison is with Options' own initial values, a default changed there
// carries over to the tests with no edit here.
const Options& defaults() {
  static const Options options;
  return options;
}

// An option counts as given when its field differs from the field's default.
template <auto Field>
bool differs(const Options& o) {
  // The field is a template argument, so each instantiation is a plain function that the constexpr
  // table can point to. An option typed with exactly its default value leaves the field equal and
  // does not count as given.
  return !(o.*Field == defaults().*Field);
}

// One row: the option as typed, the test that finds it in the parsed options, and whether the
// sentence names it. Rows may share a test, since the options keep fields and not the words typed.
struct RecordOnly {
  std::string_view name;
  bool (*given)(const Options&);
  bool named;  // listed in the refusal's sentence
};

// Every option that only a recording uses, in the order the refusal names them. The five bait
// options share the one scene they set; --collection sets the panel and the tab, so it is seen
// through the tab; --demo-aquarium and --aquarium both set the aquarium. The sentence has always
// left out --scroll, --steps, --liquid, --lens and --advanced, though they are refused too.
constexpr RecordOnly record_only[] = {
    {"--click", differs<&Options::clicks>, true},
    {"--later", differs<&Options::later>, true},
    {"--say", differs<&Options::say>, true},
    {"--hover", differs<&Options::hover>, true},
    {"--caption", differs<&Options::caption>, true},
    {"--panel", differs<&Options::panel>, true},
    {"--tab", differs<&Options::tab>, true},
    {"--page", differs<&Options::page>, true},
    {"--scroll", differs<&Options::scroll>, false},
    {"--steps", differs<&Options::steps>, false},
    {"--cursor", differs<&Options::cursor>, true},
    {"--track", differs<&Options::track>, true},
    {"--select", differs<&Options::select>, true},
    {"--visit", differs<&Options::visit>, true},
    {"--release", differs<&Options::release>, true},
    {"--banked", differs<&Options::banked>, true},
    {"--chest", differs<&Options::bait_scene>, true},
    {"--bait", differs<&Options::bait_scene>, true},
    {"--bait-use", differs<&Options::bait_scene>, true},
    {"--bait-held", differs<&Options::bait_scene>, true},
    {"--bait-kind", differs<&Options::bait_scene>, true},
    {"--catch", differs<&Options::catch_>, true},
    {"--collection", differs<&Options::tab>, true},
    {"--caught", differs<&Options::caught>, true},
    {"--seen", differs<&Options::seen>, true},
    {"--card", differs<&Options::card>, true},
    {"--guide", differs<&Options::guide>, true},
    {"--hint", differs<&Options::hint>, true},
    {"--offer", differs<&Options::offer>, true},
    {"--update", differs<&Options::update>, true},
    {"--move-offer", differs<&Options::move_offer>, true},
    {"--focus-mode", differs<&Options::focus_mode>, true},
    {"--focus-timer", differs<&Options::focus_timer>, true},
    {"--session-pace", differs<&Options::session_pace>, true},
    {"--demo-aquarium", differs<&Options::aquarium>, true},
    {"--aquarium", differs<&Options::aquarium>, true},
    {"--own", differs<&Options::own>, true},
    {"--saved", differs<&Options::saved>, true},
    {"--edit", differs<&Options::edit>, true},
    {"--save-name", differs<&Options::save_name>, true},
    {"--hotkey-pressed", differs<&Options::hotkey_pressed>, true},
    {"--quick", differs<&Options::quick>, true},
    {"--art", differs<&Options::art>, true},
    {"--liquid", differs<&Options::liquid>, false},
    {"--lens", differs<&Options::lens>, false},
    {"--advanced", differs<&Options::advanced>, false},
    {"--crashed", differs<&Options::crashed>, true},
    {"--about", differs<&Options::about>, true},
    {"--feedback", differs<&Options::feedback>, true},
    {"--feedback-kind", differs<&Options::feedback_kind>, true},
    {"--attach", differs<&Options::attach>, true},
    {"--search", differs<&Options::search>, true},
    {"--dwell", differs<&Options::dwell>, true},
    {"--resize-at", differs<&Options::resize_at>, true},
    {"--lab", differs<&Options::lab>, true},
    {"--arrive", differs<&Options::arrive>, true},
    {"--stay", differs<&Options::stay>, true},
    {"--murmur", differs<&Options::murmur>, true},
    {"--arrange", differs<&Options::arrange>, true},
    {"--show", differs<&Options::show>, true},
    {"--visitors", differs<&Options::visitors>, true},
    {"--variant", differs<&Options::variants>, true},
    {"--real-only", differs<&Options::real_only>, true},
    {"--mark-new", differs<&Options::mark_new>, true},
    {"--prestige", differs<&Options::prestige>, true},
    {"--prestige-ask", differs<&Options::prestige_ask>, true},
    {"--passing", differs<&Options::passing>, true},
    {"--opacity", differs<&Options::opacity>, true},
    {"--cog-opacity", differs<&Options::cog_opacity>, true},
    {"--murmurs", differs<&Options::murmurs>, true},
    {"--shapes", differs<&Options::shapes>, true},
    {"--text", differs<&Options::text>, true},
    {"--quality", differs<&Options::quality>, true},
    {"--cog", differs<&Options::cog>, true},
    {"--zazirav-away", differs<&Options::zazirav_away>, true},
    {"--hidden", differs<&Options::hidden>, true},
    {"--counts", differs<&Options::counts>, true},
    {"--sort", differs<&Options::sort>, true},
    {"--stock", differs<&Options::stock>, true},
    {"--dive-search", differs<&Options::dive_search>, true},
    {"--dive-show", differs<&Options::dive_show>, true},
    {"--side-scroll", differs<&Options::side_scroll>, true},
    {"--pattern", differs<&Options::pattern>, true},
    {"--palette", differs<&Options::palette>, true},
    {"--behind", differs<&Options::behind>, true},
    {"--desktop", differs<&Options::desktop>, true},
    {"--aquarium-look", differs<&Options::aquarium_look>, true},
    {"--ring-style", differs<&Options::ring_style>, true},
    {"--font", differs<&Options::font>, true},
    {"--reduce-motion", differs<&Options::reduce_motion>, true},
    {"--outline", differs<&Options::outline>, true},
    {"--new-fish-outline", differs<&Options::new_fish_outline>, true},
    {"--catch-outline", differs<&Options::catch_outline>, true},
};

// "--click, --later, ... and --catch-outline are for --record only: ...".
const std::string& record_only_sentence() {
  // The lambda runs once, on the first refusal that needs the sentence; later calls get the same
  // string by reference.
  static const std::string sentence = [] {
    std::vector<std::string_view> names;
    for (const RecordOnly& option : record_only) {
      if (option.named) names.push_back(option.name);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
      // The separator goes before each name but the first. With three names a, b and c, i = 1 adds
      // a comma and i = 2 adds " and ", since 2 + 1 equals the size: "a, b and c".
      if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
      text += names[i];
    }
    return text +
           " are for --record only: in the window, use the pointer (and KELVANE_LAB; f starts a "
           "murmuration in a playtest; --panel opens the menu in a playtest)";
  }();
  return sentence;
}

// Carries a finished sentence into the error. Refusals that quote the user's value call fail
// directly, with a placeholder for it.
Status refuse(std::string_view sentence) { return fail(std::string(sentence)); }

}  // namespace

// Options that share a field come back together: a single --bait 3 changes bait_scene and yields
// --chest, --bait, --bait-use, --bait-held and --bait-kind. The result therefore says which
// options could have been typed, not which one was. The views point at the table's literals and
// stay valid after the options are gone.
std::vector<std::string_view> given_record_only_options(const Options& options) {
  std::vector<std::string_view> given;
  for (const RecordOnly& option : record_only) {
    // The search runs only for options given, and would keep a name to one entry even if two rows
    // of the table held it.
    if (option.given(options) && std::find(given.begin(), given.end(), option.name) == given.end()) {
      given.push_back(option.name);
    }
  }
  return given;
}

Status check_option_combinations(const Options& o, bool test_mode) {
  const bool record = o.record.has_value();
  // The lab switches below need --record and --catch-lab together; either one alone leaves this
  // false and they are refused.
  const bool lab_recording = record && o.catch_lab;

  // The options a replay brings are all record-only: name the one the user typed.
  if (o.replay_report && !record) return refuse("--replay needs --record DIR");
  if (!record) {
    std::vector<std::string_view> given = given_record_only_options(o);
    // A playtest may open the menu in the window; --collection still counts through its tab.
    if (test_mode) std::erase(given, std::string_view("--panel"));
    // One name left is enough, and the answer is the full sentence rather than the names found. In
    // test mode, --panel alone empties the list and the rules go on, while --panel with --click
    // leaves --click and is refused.
    if (!given.empty()) return refuse(record_only_sentence());
  }
  if (o.lab_rings && !lab_recording) {
    return refuse("--lab-rings is for --record --catch-lab: in the window, o turns the rings on");
  }
  if (o.lab_paused && !lab_recording) {
    return refuse("--lab-paused is for --record --catch-lab: in the window, p pauses");
  }
  // A recording may use the catch lab without test mode; a run without --record may not.
  if (o.catch_lab && !record && !test_mode) {
    return refuse("--catch-lab is test mode: start Kelvane with KELVANE_PLAYTEST=1");
  }
  // Unlike --catch-lab, --at needs test mode even for a recording.
  if (o.at && !test_mode) return refuse("--at is test mode: start Kelvane with KELVANE_PLAYTEST=1");
  if (o.paused && !o.headless) return refuse("--paused is for --headless: in the window, the fish swim");
  if (o.headless && record) {
    return refuse(
        "--headless runs the game with no window: not with --record, --check-species or --check-perf");
  }
  if (o.desktop && !o.transparent) {
    return refuse("--desktop lays a see-through frame over a desktop: it needs --transparent");
  }
  if (o.headless && o.transparent) {
    return refuse("--transparent makes a window clear, and --headless has no window");
  }
  // The options of this rule and the next three, down to --pop, are not in the record-only table,
  // so without these tests they would pass unnoticed in the window.
  if ((o.link != LinkLevel::Off || o.client) && !record) {
    return refuse("--link and --client are for --record only: in the window, the Admin tab turns the link on");
  }
  if (o.no_png && !record) return refuse("--no-png is for --record only");
  if (o.catch_level && !record) {
    return refuse("--catch-level is for --record only: in the window, Settings, Catching sets it");
  }
  if (o.pop && !record) return refuse("--pop is for --record only: in the window, click the bubble");
  // The pointer options form a chain: --attention needs --hand, --hand needs --track, and --track
  // is itself record-only. With --attention alone this line passes and the next one refuses,
  // naming --hand as the missing link.
  if (o.hand && !o.track) return refuse("--hand needs --track KEY: the pointer it slows");
  if (o.attention && !o.hand) return refuse("--attention needs --hand V[,S]: the hand that looks away");
  // Tested before the plain --catch rule below, so --arrive with --catch and no --visit gets this
  // sentence and not that one.
  if (o.arrive && (!o.visit || o.catch_)) {
    return refuse("--arrive needs --visit SLUG, and not --catch: the visitor comes later");
  }
  if (o.passing && o.hover) {
    return refuse("--passing hides the title bar's strip that --hover shows: take one");
  }
  if (o.passing && o.hotkey_pressed) {
    return refuse("--hotkey-pressed takes the clicks back that --passing lets through: take one");
  }
  if (o.catch_ && !o.visit) return refuse("--catch needs --visit SLUG: a visitor to catch");
  if (o.again && !o.visit) return refuse("--again needs --visit SLUG: the species caught before");
  if (o.bench && !record) {
    return refuse("--bench needs --record DIR: it times a recording's frames and writes DIR/bench.json");
  }
  return {};
}

// Counts --check-species among the options it refuses, while the check for --check-species does
// not look at --check-perf. With both given, this is the one that refuses.
Status check_perf_refusal(const Options& o) {
  if (o.demo || o.frenzy || o.sizes || o.bench || o.check_species) {
    return refuse(
        "--check-perf runs its own benchmarks: no --demo, --frenzy, --sizes, --bench or --check-species");
  }
  return {};
}

// The same list without --check-species, which is the very mode this check is for.
Status check_species_refusal(const Options& o) {
  if (o.demo || o.frenzy || o.sizes || o.bench) {
    return refuse("--check-species draws one fish alone: no --demo, --frenzy, --sizes or --bench");
  }
  return {};
}

// Looks in the whole species table and not in the wild pool, so a species outside the pool may be
// hidden. The first unknown name ends the check and is the only one reported; an empty list
// passes.
Status check_hidden_names(std::span<const std::string> names) {
  for (const std::string& name : names) {
    if (!find_species(name)) return fail("--hidden {}: no such species", capped_value(name));
  }
  return {};
}

// Options without --visit pass. A known species that is not in the pool is refused just like an
// unknown name, since wild_species searches the pool alone.
Status check_visit(const Options& o, std::span<const std::size_t> wild_pool) {
  if (o.visit && !wild_species(*o.visit, wild_pool)) {
    return fail("--visit {}: not a wild species (assets/wild.pool)", capped_value(*o.visit));
  }
  return {};
}

Status check_card(const Options& o, std::span<const std::size_t> wild_pool,
                  std::span<const std::size_t> caught) {
  if (!o.card) return {};
  // The pool is tested first, so a misspelt slug is called not wild instead of being sent to
  // --caught. With a pool of {3, 7} and a caught list of {7}, the slug of 7 passes both tests, the
  // slug of 3 fails only the second, and other slugs fail here.
  const std::optional<std::size_t> species = wild_species(*o.card, wild_pool);
  if (!species) return fail("--card {}: not a wild species (assets/wild.pool)", capped_value(*o.card));
  if (std::find(caught.begin(), caught.end(), *species) == caught.end()) {
    return refuse("--card shows a caught species: name it in --caught too");
  }
  return {};
}

// Both aquarium options write the one aquarium field, so the sentence names them both. A field
// that holds Caught may go with --demo; every other member is refused.
Status check_demo_aquarium(const Options& o) {
  if (o.demo && o.aquarium.member != AquariumMember::Caught) {
    return refuse("--demo-aquarium and --aquarium swim the aquarium's school: not with --demo");
  }
  return {};
}

}  // namespace kelvane
