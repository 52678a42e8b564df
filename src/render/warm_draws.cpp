#include "render/warm_draws.h"

#include <algorithm>
#include <bit>

#include "render/glass.h"
#include "render/glass_passes.h"
#include "render/gpu_slots.h"
#include "render/gpu_types.h"
#include "render/renderer.h"
#include "render/ui_draw.h"
#include "render/ui_quad.h"

namespace kelvane {
namespace {

// A side of the same kind as `side` for the rasteriser: a power of two or not.
std::uint32_t side_like(std::uint32_t side) { return std::has_single_bit(side) ? 1 : 3; }

GpuTexture texture_like(std::uint32_t width, std::uint32_t height, const char* label) {
  return new_texture(GpuFormat::Rgba8, side_like(width), side_like(height), label);
}

// One draw of the program into the warm target, the rasteriser's work held to one pixel: the
// scissor is not part of what it compiles for.
void warm_draw(const GpuTarget& target, const GpuObject& program, GpuBlend blend, std::uint32_t vertices) {
  begin_pass(target);
  set_blend(blend);
  set_scissor(GpuRect{0, 0, 1, 1});
  use_program(program);
  draw(vertices, 0, 1);
  set_scissor(std::nullopt);
}

void bind_fish_inputs(const Renderer& r) {
  bind_fish_group(r, r.tank_view);
  bind_texture(slot::unit_tiles, r.atlas);
  bind_texture(slot::unit_fish_kept, r.kept);
  bind_instances(r.instances, r.sprites, sizeof(Instance));
}

void bind_panel_inputs(const Glass& g, const GpuTexture& blurred, const GpuTexture& kept) {
  bind_ui_inputs(g, blurred);
  bind_texture(slot::unit_glass_kept, kept);
}

void bind_backdrop_inputs(const Glass& g, const GpuTexture& source) {
  bind_glass_set(g, source, GlassBindings{GlassSource::Scene, GlassBlurUniform::Across, true});
  bind_layout(g.no_vertices);
}

}  // namespace

WarmDraws new_warm_draws(Renderer& renderer, Glass& glass, std::uint32_t width, std::uint32_t height,
                         std::uint32_t layer_width, std::uint32_t layer_height) {
  WarmDraws w;
  w.width = width;
  w.height = height;
  w.layer_width = layer_width;
  w.layer_height = layer_height;
  const auto [bw, bh] = blurred_size(width, height);
  w.frame_like = texture_like(width, height, "warm frame");
  w.blurred_like = texture_like(bw, bh, "warm blurred");
  w.blurred_none = new_texture(GpuFormat::Rgba8, 1, 1, "warm blurred");
  w.target_texture = new_texture(GpuFormat::Rgba8, 4, 4, "warm");
  w.target = new_target(w.target_texture);
  Renderer* r = &renderer;
  Glass* g = &glass;
  std::vector<std::function<void(WarmDraws&)>>& steps = w.steps;

  // The panel first: the menu is what a player opens first. With frost (the blurred tank at the
  // frame's eighth size) and without (1 by 1); each kind, with the lens and without.
  for (const bool frost : {true, false}) {
    std::vector<const GpuObject*> programs;
    for (const GpuObject& p : g->ui) programs.push_back(&p);
    for (const GpuObject& p : g->ui_lens)
      if (p) programs.push_back(&p);
    for (const GpuObject* p :
         {&g->ui_kept, &g->ui_frost_middle, &g->ui_sheet_middle, &g->ui_sheet_over_frost, &g->ui_frost_shadow})
      programs.push_back(p);
    for (const GpuObject* p : programs)
      steps.push_back([g, p, frost](WarmDraws& w) {
        bind_panel_inputs(*g, frost ? w.blurred_like : w.blurred_none, w.frame_like);
        warm_draw(w.target, *p, GpuBlend::Premultiplied, 6);
      });
  }
  // A lone frost's middle (Glass::lone_middles), written unblended.
  for (const GpuObject* p : {&g->ui_frost_middle, &g->ui_sheet_over_frost})
    steps.push_back([g, p](WarmDraws& w) {
      bind_panel_inputs(*g, w.blurred_like, w.frame_like);
      warm_draw(w.target, *p, GpuBlend::None, 6);
    });
  // The glass quads kept whole (no frost): drawn as they come out of their program, no blending.
  const std::uint8_t glass_program = ui_program_of(quad_glass);
  for (const GpuObject* p : {&g->ui[glass_program], &g->ui_lens[glass_program]}) {
    if (!*p) continue;
    steps.push_back([g, p](WarmDraws& w) {
      bind_panel_inputs(*g, w.blurred_none, w.frame_like);
      warm_draw(w.target, *p, GpuBlend::None, 6);
    });
  }
  // The blur round the frosts: shrunk from the frame-sized scene, blurred at the eighth size, the
  // sharp scene copied round the holes.
  steps.push_back([g](WarmDraws& w) {
    bind_backdrop_inputs(*g, w.frame_like);
    warm_draw(w.target, g->shrink, GpuBlend::Premultiplied, 3);
  });
  steps.push_back([g](WarmDraws& w) {
    bind_backdrop_inputs(*g, w.blurred_like);
    warm_draw(w.target, g->blur, GpuBlend::Premultiplied, 3);
  });
  steps.push_back([g](WarmDraws& w) {
    bind_backdrop_inputs(*g, w.frame_like);
    warm_draw(w.target, g->copy, GpuBlend::None, 3);
  });
  // A clear inside a scissor is drawn by the driver as a quad of its own.
  steps.push_back([](WarmDraws& w) {
    begin_pass(w.target);
    set_scissor(GpuRect{0, 0, 1, 1});
    clear_colour(w.target, 0.0f, 0.0f, 0.0f, 0.0f);
    set_scissor(std::nullopt);
  });
  // The fish: the water, then each program of both sets (reading the keep pass's points or working
  // them out), as the school, the glowing visitors and the menu's silhouettes draw them.
  steps.push_back([r](WarmDraws& w) {
    bind_fish_inputs(*r);
    bind_layout(r->no_vertices);
    warm_draw(w.target, r->water, GpuBlend::Premultiplied, 3);
  });
  for (const FishPrograms* set : {&r->fish, &r->own_keep})
    for (const GpuObject* p : {&set->plain, &set->glowing, &set->bare, &set->silhouette})
      steps.push_back([r, p](WarmDraws& w) {
        bind_fish_inputs(*r);
        warm_draw(w.target, *p, GpuBlend::Premultiplied, 6);
      });
  if (layer_width > 0 && layer_height > 0) {
    w.layer_like = texture_like(layer_width, layer_height, "warm layer");
    steps.push_back([r](WarmDraws& w) {
      bind_uniform(slot::bind_view, r->view);
      bind_texture(slot::unit_tank, w.layer_like);
      bind_layout(r->no_vertices);
      warm_draw(w.target, r->layer_program, GpuBlend::Premultiplied, 3);
    });
  }
  return w;
}

bool warm_some(WarmDraws& warm, std::chrono::microseconds budget) {
  const auto began = std::chrono::steady_clock::now();
  auto took = std::chrono::steady_clock::duration::zero();
  while (warm.next < warm.steps.size()) {
    warm.steps[warm.next++](warm);
    took = std::chrono::steady_clock::now() - began;
    if (took >= budget) break;
  }
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(took);
  warm.spent += us;
  warm.longest = std::max(warm.longest, us);
  return warm.next >= warm.steps.size();
}

}  // namespace kelvane
