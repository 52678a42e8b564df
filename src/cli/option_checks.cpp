#include "cli/option_checks.h"

#include <algorithm>
#include <array>

namespace kelvane {

namespace {

const Options& defaults() {
  static const Options options;
  return options;
}

// An option counts as given when its field differs from the field's default.
template <auto Field>
bool differs(const Options& o) {
  return !(o.*Field == defaults().*Field);
}

struct RecordOnly {
  std::string_view name;
  bool (*given)(const Options&);
};

// Every option that only a recording uses. The five bait options share the one scene they set;
// --collection sets the panel and the tab, so it is seen through the tab; --demo-aquarium and
// --aquarium both set the aquarium.
constexpr RecordOnly record_only[] = {
    {"--click", differs<&Options::clicks>},
    {"--later", differs<&Options::later>},
    {"--say", differs<&Options::say>},
    {"--hover", differs<&Options::hover>},
    {"--caption", differs<&Options::caption>},
    {"--panel", differs<&Options::panel>},
    {"--tab", differs<&Options::tab>},
    {"--page", differs<&Options::page>},
    {"--scroll", differs<&Options::scroll>},
    {"--steps", differs<&Options::steps>},
    {"--cursor", differs<&Options::cursor>},
    {"--track", differs<&Options::track>},
    {"--select", differs<&Options::select>},
    {"--visit", differs<&Options::visit>},
    {"--release", differs<&Options::release>},
    {"--banked", differs<&Options::banked>},
    {"--chest", differs<&Options::bait_scene>},
    {"--bait", differs<&Options::bait_scene>},
    {"--bait-use", differs<&Options::bait_scene>},
    {"--bait-held", differs<&Options::bait_scene>},
    {"--bait-kind", differs<&Options::bait_scene>},
    {"--catch", differs<&Options::catch_>},
    {"--collection", differs<&Options::tab>},
    {"--caught", differs<&Options::caught>},
    {"--seen", differs<&Options::seen>},
    {"--card", differs<&Options::card>},
    {"--guide", differs<&Options::guide>},
    {"--hint", differs<&Options::hint>},
    {"--offer", differs<&Options::offer>},
    {"--update", differs<&Options::update>},
    {"--move-offer", differs<&Options::move_offer>},
    {"--focus-mode", differs<&Options::focus_mode>},
    {"--focus-timer", differs<&Options::focus_timer>},
    {"--session-pace", differs<&Options::session_pace>},
    {"--demo-aquarium", differs<&Options::aquarium>},
    {"--aquarium", differs<&Options::aquarium>},
    {"--own", differs<&Options::own>},
    {"--saved", differs<&Options::saved>},
    {"--edit", differs<&Options::edit>},
    {"--save-name", differs<&Options::save_name>},
    {"--hotkey-pressed", differs<&Options::hotkey_pressed>},
    {"--quick", differs<&Options::quick>},
    {"--art", differs<&Options::art>},
    {"--liquid", differs<&Options::liquid>},
    {"--lens", differs<&Options::lens>},
    {"--advanced", differs<&Options::advanced>},
    {"--crashed", differs<&Options::crashed>},
    {"--about", differs<&Options::about>},
    {"--feedback", differs<&Options::feedback>},
    {"--feedback-kind", differs<&Options::feedback_kind>},
    {"--attach", differs<&Options::attach>},
    {"--search", differs<&Options::search>},
    {"--dwell", differs<&Options::dwell>},
    {"--resize-at", differs<&Options::resize_at>},
    {"--lab", differs<&Options::lab>},
    {"--arrive", differs<&Options::arrive>},
    {"--stay", differs<&Options::stay>},
    {"--murmur", differs<&Options::murmur>},
    {"--arrange", differs<&Options::arrange>},
    {"--show", differs<&Options::show>},
    {"--visitors", differs<&Options::visitors>},
    {"--variant", differs<&Options::variants>},
    {"--real-only", differs<&Options::real_only>},
    {"--mark-new", differs<&Options::mark_new>},
    {"--prestige", differs<&Options::prestige>},
    {"--prestige-ask", differs<&Options::prestige_ask>},
    {"--passing", differs<&Options::passing>},
    {"--opacity", differs<&Options::opacity>},
    {"--cog-opacity", differs<&Options::cog_opacity>},
    {"--murmurs", differs<&Options::murmurs>},
    {"--shapes", differs<&Options::shapes>},
    {"--text", differs<&Options::text>},
    {"--quality", differs<&Options::quality>},
    {"--cog", differs<&Options::cog>},
    {"--zazirav-away", differs<&Options::zazirav_away>},
    {"--hidden", differs<&Options::hidden>},
    {"--counts", differs<&Options::counts>},
    {"--sort", differs<&Options::sort>},
    {"--stock", differs<&Options::stock>},
    {"--dive-search", differs<&Options::dive_search>},
    {"--dive-show", differs<&Options::dive_show>},
    {"--side-scroll", differs<&Options::side_scroll>},
    {"--pattern", differs<&Options::pattern>},
    {"--palette", differs<&Options::palette>},
    {"--behind", differs<&Options::behind>},
    {"--desktop", differs<&Options::desktop>},
    {"--aquarium-look", differs<&Options::aquarium_look>},
    {"--ring-style", differs<&Options::ring_style>},
    {"--font", differs<&Options::font>},
    {"--reduce-motion", differs<&Options::reduce_motion>},
    {"--outline", differs<&Options::outline>},
    {"--new-fish-outline", differs<&Options::new_fish_outline>},
    {"--catch-outline", differs<&Options::catch_outline>},
};

constexpr std::string_view record_only_sentence =
    "--click, --later, --say, --hover, --caption, --panel, --tab, --page, --cursor, --track, "
    "--select, --visit, --release, --banked, --chest, --bait, --bait-use, --bait-held, "
    "--bait-kind, --catch, --collection, --caught, --seen, --card, --guide, --hint, --offer, "
    "--update, --move-offer, --focus-mode, --focus-timer, --session-pace, --demo-aquarium, "
    "--aquarium, --own, --saved, --edit, --save-name, --hotkey-pressed, --quick, --art, "
    "--crashed, --about, --feedback, --feedback-kind, --attach, --search, --dwell, --resize-at, "
    "--lab, --arrive, --stay, --murmur, --arrange, --show, --visitors, --variant, --real-only, "
    "--mark-new, --prestige, --prestige-ask, --passing, --opacity, --cog-opacity, --murmurs, "
    "--shapes, --text, --quality, --cog, --zazirav-away, --hidden, --counts, --sort, --stock, "
    "--dive-search, --dive-show, --side-scroll, --pattern, --palette, --behind, --desktop, "
    "--aquarium-look, --ring-style, --font, --reduce-motion, --outline, --new-fish-outline and "
    "--catch-outline are for --record only: in the window, use the pointer (and KELVANE_LAB; f "
    "starts a murmuration in a playtest; --panel opens the menu in a playtest)";

Status refuse(std::string_view sentence) { return fail(std::string(sentence)); }

}  // namespace

std::vector<std::string_view> given_record_only_options(const Options& options) {
  std::vector<std::string_view> given;
  for (const RecordOnly& option : record_only) {
    if (option.given(options) && std::find(given.begin(), given.end(), option.name) == given.end()) {
      given.push_back(option.name);
    }
  }
  return given;
}

Status check_option_combinations(const Options& o, bool test_mode) {
  const bool record = o.record.has_value();
  const bool lab_recording = record && o.catch_lab;

  if (!record) {
    std::vector<std::string_view> given = given_record_only_options(o);
    // A playtest may open the menu in the window; --collection still counts through its tab.
    if (test_mode) std::erase(given, std::string_view("--panel"));
    if (!given.empty()) return refuse(record_only_sentence);
  }
  if (o.lab_rings && !lab_recording) {
    return refuse("--lab-rings is for --record --catch-lab: in the window, o turns the rings on");
  }
  if (o.lab_paused && !lab_recording) {
    return refuse("--lab-paused is for --record --catch-lab: in the window, p pauses");
  }
  if (o.catch_lab && !record && !test_mode) {
    return refuse("--catch-lab is test mode: start Kelvane with KELVANE_PLAYTEST=1");
  }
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
  if ((o.link != LinkLevel::Off || o.client) && !record) {
    return refuse("--link and --client are for --record only: in the window, the Admin tab turns the link on");
  }
  if (o.no_png && !record) return refuse("--no-png is for --record only");
  if (o.catch_level && !record) {
    return refuse("--catch-level is for --record only: in the window, Settings, Catching sets it");
  }
  if (o.pop && !record) return refuse("--pop is for --record only: in the window, click the bubble");
  if (o.hand && !o.track) return refuse("--hand needs --track KEY: the pointer it slows");
  if (o.attention && !o.hand) return refuse("--attention needs --hand V[,S]: the hand that looks away");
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

Status check_perf_refusal(const Options& o) {
  if (o.demo || o.frenzy || o.sizes || o.bench || o.check_species) {
    return refuse(
        "--check-perf runs its own benchmarks: no --demo, --frenzy, --sizes, --bench or --check-species");
  }
  return {};
}

Status check_species_refusal(const Options& o) {
  if (o.demo || o.frenzy || o.sizes || o.bench) {
    return refuse("--check-species draws one fish alone: no --demo, --frenzy, --sizes or --bench");
  }
  return {};
}

Status check_hidden_names(std::span<const std::string> names) {
  for (const std::string& name : names) {
    if (!find_species(name)) return fail("--hidden {}: no such species", name);
  }
  return {};
}

Status check_visit(const Options& o, std::span<const std::size_t> wild_pool) {
  if (o.visit && !wild_species(*o.visit, wild_pool)) {
    return fail("--visit {}: not a wild species (assets/wild.pool)", *o.visit);
  }
  return {};
}

Status check_card(const Options& o, std::span<const std::size_t> wild_pool,
                  std::span<const std::size_t> caught) {
  if (!o.card) return {};
  const std::optional<std::size_t> species = wild_species(*o.card, wild_pool);
  if (!species) return fail("--card {}: not a wild species (assets/wild.pool)", *o.card);
  if (std::find(caught.begin(), caught.end(), *species) == caught.end()) {
    return refuse("--card shows a caught species: name it in --caught too");
  }
  return {};
}

Status check_demo_aquarium(const Options& o) {
  if (o.demo && o.aquarium.member != AquariumMember::Caught) {
    return refuse("--demo-aquarium and --aquarium swim the aquarium's school: not with --demo");
  }
  return {};
}

}  // namespace kelvane
