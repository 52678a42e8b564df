#pragma once
// Word families: a small table of accepted spellings and the value each gives. The first spelling
// of a value is the one written; later ones are older or looser words that are still read.

#include <array>
#include <optional>
#include <string_view>

#include "base/error.h"
#include "base/utf8.h"

namespace kelvane {

template <class E>
struct Spelling {
  std::string_view text;
  E value;
};

template <class E, std::size_t N>
std::optional<E> match_exact(std::string_view text, const std::array<Spelling<E>, N>& words) {
  for (const Spelling<E>& w : words) {
    if (w.text == text) return w.value;
  }
  return std::nullopt;
}

template <class E, std::size_t N>
std::optional<E> match_any_case(std::string_view text, const std::array<Spelling<E>, N>& words) {
  for (const Spelling<E>& w : words) {
    if (equals_ignore_ascii_case(w.text, text)) return w.value;
  }
  return std::nullopt;
}

// The written word of a value: the first spelling that gives it.
template <class E, std::size_t N>
std::string_view written(E value, const std::array<Spelling<E>, N>& words) {
  for (const Spelling<E>& w : words) {
    if (w.value == value) return w.text;
  }
  fatal("a word family has no word for one of its values");
}

}  // namespace kelvane
