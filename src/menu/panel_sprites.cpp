/*
 * Turns the fish pictures in a panel's draw list into sorted overlay sprites, and moves stored
 * label places toward wanted ones. The highlight worked out by new_fish_highlight is meant to be
 * handed to scene_item_list, which matches it to pictures by species. Nothing is remembered here
 * between calls: the label places that carry over live in the caller's vector, which ease_value
 * replaces.
 */
#include "menu/panel_sprites.h"

#include <algorithm>
#include <cmath>

#include "ui/group_transition.h"
#include "render/species_pictures.h"

namespace kelvane {

namespace {

bool school_page_shows(const MenuState& menu) {
  return menu.open && menu.place == Place::Aquarium && menu.place_tab == PlaceTab::School && !menu.card &&
         menu.settings_page == SettingsPage::Settings;
}

}  // namespace

bool school_page_shows_species(const MenuState& menu, std::span<const std::uint64_t> owned, std::uint64_t species) {
  return school_page_shows(menu) && std::ranges::find(owned, species) != owned.end();
}

std::optional<SingledOut> new_fish_highlight(const MenuState& menu, std::span<const std::uint64_t> owned) {
  const SecondCue& cue = menu.catch_cues.second;
  if (cue.run == CueRun::Idle || !school_page_shows_species(menu, owned, cue.species)) return std::nullopt;
  const float c = tile_fill_progress(cue);
  // Smoothstep: the ends stay at 0 and 1 with no sudden start or stop, so a fill of 0.25 gives
  // 0.156 and 0.5 gives 0.5.
  return SingledOut{cue.species, c * c * (3.0f - 2.0f * c)};
}

std::vector<OverlaySprite> scene_item_list(const PanelFrame& frame, double time, float dpr,
                                           std::optional<SingledOut> highlight, std::optional<TileFill> fill) {
  std::vector<OverlaySprite> out;
  const auto is_picture = [](const DrawCommand& c) { return draw_kind(c) == DrawKind::FishPicture; };
  if (std::ranges::none_of(frame.draw, is_picture)) return out;

  std::vector<DimRange> dims;
  for (const PanelGroup& group : frame.groups) {
    const GroupFade fade = group_fade(frame, group, frame.reduced_motion);
    if (fade.present) dims.push_back({group.range.first, group.range.end, fade.fade});
  }
  PictureContext context;
  context.time = time;
  context.dpr = dpr;
  context.dims = dims;
  if (fill) {
    context.filling = true;
    context.fill_species = fill->species;
    context.fill_progress = fill->progress;
  }

  struct Keyed {
    OverlaySprite sprite;
    bool singled = false;
  };
  std::vector<Keyed> keyed;
  for (std::size_t i = 0; i < frame.draw.size(); ++i) {
    const auto* item = std::get_if<cmd::FishPicture>(&frame.draw[i]);
    if (!item) continue;
    const FishPicture picture{item->rect.x, item->rect.y, item->rect.w, item->rect.h, item->species,
                              item->opacity, item->variant, (item->flags & cmd::picture_unknown) != 0};
    const bool singled = highlight && item->species == highlight->id;
    context.highlight = singled;
    // The context is reused for each picture, so the flag and this half-open range of one command
    // are set afresh every time round.
    context.highlight_first = i;
    context.highlight_end = i + 1;
    PictureSprite made = picture_sprite(picture, i, context);
    if (made.highlight) made.sprite.focus = highlight->amount;
    const bool clipped = frame.body_clip && frame.body_clip->range.first <= i && i < frame.body_clip->range.end;
    keyed.push_back({{made.sprite, {std::uint8_t(made.silhouette ? 1 : 0), std::uint8_t(clipped ? 1 : 0)}},
                     made.highlight});
  }
  // Pipeline is compared first, so the singled-out picture comes last only among sprites of its
  // own pipeline. Remaining ties keep their draw order, which is why the sort must be stable.
  std::ranges::stable_sort(keyed, [](const Keyed& a, const Keyed& b) {
    if (a.sprite.draw.pipeline != b.sprite.draw.pipeline) return a.sprite.draw.pipeline < b.sprite.draw.pipeline;
    return a.singled < b.singled;
  });
  out.reserve(keyed.size());
  for (Keyed& k : keyed) out.push_back(k.sprite);
  return out;
}

void ease_value(std::vector<LabelPlace>& stored, std::span<const LabelPlace> wanted, float dt) {
  // The exponential makes the easing independent of frame rate: two half steps close as much as
  // one whole step. At dt = 1/60 k is about 0.19 and the cap is 10 points, so a label 100 points
  // away moves 10, not 19.
  const float k = 1.0f - std::exp(-dt / 0.08f);
  const float most = 600.0f * dt;
  std::vector<LabelPlace> next;
  next.reserve(wanted.size());
  for (const LabelPlace& want : wanted) {
    LabelPlace place = want;
    const auto old = std::ranges::find_if(stored, [&](const LabelPlace& s) { return s.key == want.key; });
    if (old != stored.end()) {
      float sx = k * (want.dx - old->dx), sy = k * (want.dy - old->dy);
      const float length = std::hypot(sx, sy);
      // With dt of zero or more, length is above zero whenever this holds, so the division is
      // sound; scaling both parts alike keeps the direction.
      if (length > most) {
        sx *= most / length;
        sy *= most / length;
      }
      place.dx = old->dx + sx;
      place.dy = old->dy + sy;
    }
    next.push_back(std::move(place));
  }
  // Swapped in only after the loop, because each lookup needs the old places.
  stored = std::move(next);
}

}  // namespace kelvane
