#pragma once
// The scale a fish is drawn, picked and steered at: its species' size by the player's sizes
// setting, capped so no fish outgrows a small tank, and the touches of the moment (a herder drawn
// big, a visitor a little larger, a fish growing into view, a fish nearer or deeper in a show).
// Every size-dependent reach is multiplied by it.

namespace kelvane {

struct Fish;
struct World;

// The fish's base scale by the sizes setting, capped by the tank.
float size_scale(const World& world, const Fish& fish);

// The scale the fish is drawn at now.
float fish_display_scale(const World& world, const Fish& fish);

}  // namespace kelvane
