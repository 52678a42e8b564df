#pragma once
// The small value records the options are made of (sizes, points, the scripted clicks and lines,
// the bait and shows a recording stages): plain data, apart from the `Options` record and its
// reader, so what only needs a value or two does not read the whole command line.

#include <array>
#include <cstdint>
#include <string>

#include "base/point_size.h"
#include "settings/words.h"
#include "visitors/worm_kind.h"

namespace kelvane {

struct PointXY {
  float x = 0;
  float y = 0;
  friend bool operator==(const PointXY&, const PointXY&) = default;
};

// --resize-at N:WxH: at frame N the recording's window takes the new size.
struct ResizeAt {
  std::uint32_t frame = 0;
  PointSize size;
  friend bool operator==(const ResizeAt&, const ResizeAt&) = default;
};

// Which part of a --tab value `tab_sub` holds.
enum class TabSubKind : std::uint8_t { SettingsPage = 0, PlaceTab = 1, None = 2 };

enum class CaptionHover : std::uint8_t { None, Minimize, Maximize, Close };

// --caption: the drawn window caption, maximized or not, with one button hovered or none.
struct CaptionState {
  bool maximized = false;
  CaptionHover hovered = CaptionHover::None;
  friend bool operator==(const CaptionState&, const CaptionState&) = default;
};

enum class QuickControl : std::uint8_t { Stack, Timer };
enum class BaitSceneState : std::uint8_t { None, NoWormInUse, WormInUse };
enum class ChestState : std::uint8_t { None, Fall, Rest, Open };
enum class ShowName : std::uint8_t { Hello, Spiral, Heart };

// The bait and chest a recording shows. The first bait or chest option creates the scene with
// nothing held, no worm put to use, no chest and the plain kind; later ones change only their
// own parts.
struct BaitScene {
  BaitSceneState state = BaitSceneState::None;
  std::uint32_t visits_left = 0;                  // of the worm in use
  std::array<std::uint32_t, worm_kind_count> held{};  // in WormKind order
  bool use_now = false;                           // the worm is put to use on the first frame
  ChestState chest = ChestState::None;
  WormKind kind = WormKind::Plain;                // the worm kind shown
  friend bool operator==(const BaitScene&, const BaitScene&) = default;
};

struct TimedShow {
  double seconds = 0;
  ShowName show = ShowName::Hello;
  friend bool operator==(const TimedShow&, const TimedShow&) = default;
};

// --hand V[,S]: the made-up hand's speed in points a second and its delay in seconds.
struct Hand {
  float speed = 0;
  float delay = 0;
  friend bool operator==(const Hand&, const Hand&) = default;
};

// --attention ON,AWAY: seconds on the fish, then seconds away.
struct Attention {
  float on = 0;
  float away = 0;
  friend bool operator==(const Attention&, const Attention&) = default;
};

struct Click {
  double seconds = 0;
  float x = 0;
  float y = 0;
  friend bool operator==(const Click&, const Click&) = default;
};

struct Say {
  double seconds = 0;
  std::string line;
  friend bool operator==(const Say&, const Say&) = default;
};

}  // namespace kelvane
