/*
 * Builds a repeatable collection and its catch log in one pass over the wild species. The cursor c
 * steps by G past every draw a species uses, so adding, dropping or reordering a draw shifts what
 * later species get. Every catch goes through one writer, whose clock runs on across species.
 */
#include "record/stock.h"

#include "base/hash.h"
#include "base/numeric.h"
#include "species/variants.h"

namespace kelvane {

namespace {

constexpr std::uint64_t G = splitmix_gamma;

// A fraction in [0, 1) from the top 24 bits of the finalised value.
float U(std::uint64_t x) { return top24_fraction(splitmix64(x)); }

// A fraction times a whole count, cut towards zero.
std::uint32_t cut(float value) { return saturate_cast<std::uint32_t>(value); }

struct StockWriter {
  Stock& stock;
  std::uint64_t time = 1792108800;  // 16 Oct 2026, 00:00 UTC; each catch an hour after the last

  void catches(std::size_t species, Variant variant, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) {
      // Both records take the same species, variant and time, which keeps the log in step with the
      // collection.
      record_catch(stock.collection, species, variant, time);
      log_catch_length(stock.catch_log, stock.log_state, species, variant, time);
      time += 3600;
    }
  }
};

}  // namespace

Stock stock_collection(std::span<const WildSpecies> wild) {
  Stock stock;
  StockWriter writer{stock};
  std::uint64_t c = 22284;
  for (const WildSpecies& entry : wild) {
    const std::size_t s = entry.species;
    const float o = U(c + G);
    if (species(s).slug == "clownfish") {
      writer.catches(s, Variant::Normal, 40);
      writer.catches(s, Variant::Albino, 3);
      writer.catches(s, Variant::Melanistic, 2);
      writer.catches(s, Variant::Shiny, 1);
      // The fixed counts ignore o, yet its draw is still spent.
      c += G;
    } else if (o < 0.3f) {
      c += G;
    } else if (const float g = U(c + 2 * G); o < 0.45f) {
      // The number runs from 1 to 6: a g of 0.5 gives 3 + 1 = 4.
      stock.collection.seen.push_back(SeenEntry{std::string(species(s).slug), cut(g * 6.0f) + 1});
      c += 2 * G;
    } else {
      // Two fractions multiplied favour small counts within 1 to 24: 0.5 and 0.5 give 6 + 1 = 7.
      writer.catches(s, Variant::Normal, cut(U(c + 3 * G) * g * 24.0f) + 1);
      std::uint64_t d = c + 3 * G;
      for (Variant colour : {Variant::Albino, Variant::Melanistic, Variant::Shiny}) {
        // A colour that misses spends one draw; one that hits spends a second on its count, 1 or
        // 2.
        if (U(d + G) < 0.1f) {
          writer.catches(s, colour, cut(2.0f * U(d + 2 * G)) + 1);
          d += 2 * G;
        } else {
          d += G;
        }
      }
      c = d;
    }
  }
  return stock;
}

}  // namespace kelvane
