#pragma once
// Plain, obviously right versions of the rules that the fuzz targets hold the engine to.
// Slow on purpose: no index, no cleverness, every case written out as the rules say it.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/filter_lists.hpp"

namespace quellix::reference {

// One pattern element: a star, or the set of characters that one position takes.
struct Element {
  bool star = false;
  std::array<bool, 256> takes{};
};

inline unsigned char Code(char c) { return static_cast<unsigned char>(c); }

// The pattern followed by the plain suffix as elements; nothing when the pattern is broken
// (a "[" without its "]", or a range whose first code is above its last).
inline std::optional<std::vector<Element>> Elements(std::string_view pattern, std::string_view suffix) {
  std::vector<Element> out;
  auto one = [&](unsigned char c) {
    Element e;
    e.takes[c] = true;
    out.push_back(e);
  };
  std::size_t i = 0;
  while (i < pattern.size()) {
    const char c = pattern[i++];
    if (c == '*') {
      Element e;
      e.star = true;
      out.push_back(e);
    } else if (c == '?') {
      Element e;
      e.takes.fill(true);
      out.push_back(e);
    } else if (c == '#') {
      Element e;
      for (char d = '0'; d <= '9'; ++d) e.takes[Code(d)] = true;
      out.push_back(e);
    } else if (c == '[') {
      const std::size_t close = pattern.find(']', i);
      if (close == std::string_view::npos) return std::nullopt;
      std::string list(pattern.substr(i, close - i));
      i = close + 1;
      if (list.empty()) continue;  // "[]": the empty text, no element at all
      bool negated = false;
      if (list[0] == '!') {
        negated = true;
        list.erase(0, 1);
      }
      Element e;
      std::size_t k = 0;
      while (k < list.size()) {
        // "x-y" with a character on both sides of the hyphen is a range; any other
        // character, a lone hyphen first or last included, is itself.
        if (k + 2 < list.size() && list[k + 1] == '-') {
          if (Code(list[k]) > Code(list[k + 2])) return std::nullopt;
          for (unsigned v = Code(list[k]); v <= Code(list[k + 2]); ++v) e.takes[v] = true;
          k += 3;
        } else {
          e.takes[Code(list[k])] = true;
          k += 1;
        }
      }
      if (negated)
        for (auto& t : e.takes) t = !t;
      out.push_back(e);
    } else {
      one(Code(c));
    }
  }
  for (char c : suffix) one(Code(c));
  return out;
}

inline bool IsBroken(std::string_view pattern) { return !Elements(pattern, {}); }

// Whether the whole text matches the whole pattern and suffix: a table of which prefix of
// the text each prefix of the elements can take.
inline bool Matches(std::string_view text, std::string_view pattern, std::string_view suffix = {}) {
  const auto elements = Elements(pattern, suffix);
  if (!elements) return false;
  const std::size_t n = text.size();
  // can[i]: the elements so far can take exactly the first i characters.
  std::vector<char> can(n + 1, 0);
  can[0] = 1;
  for (const Element& e : *elements) {
    std::vector<char> next(n + 1, 0);
    if (e.star) {
      bool reached = false;
      for (std::size_t i = 0; i <= n; ++i) next[i] = reached = reached || can[i];
    } else {
      for (std::size_t i = 0; i < n; ++i) next[i + 1] = can[i] && e.takes[Code(text[i])];
    }
    can = std::move(next);
  }
  return can[n] != 0;
}

// The rule that decides a pass on one normalised title: the first entry, by index, of the
// first list in the order NeverList, EqualList, WordList, PatternList that holds one that
// fits; or nothing.
inline Ruling Decide(const FilterLists& lists, std::string_view t) {
  const auto first = [&](ListKind kind, auto fits) -> Ruling {
    const auto& list = lists[kind];
    for (std::size_t i = 0; i < list.size(); ++i)
      if (fits(list[i])) return DecidingRule{kind, static_cast<int>(i)};
    return std::nullopt;
  };
  if (auto r = first(ListKind::NeverList, [&](const std::string& e) { return t == e; })) return r;
  if (auto r = first(ListKind::EqualList, [&](const std::string& e) {
        return t == e || t == e + std::string(OfflineSuffix) || t == e + std::string(BrowserSuffix);
      }))
    return r;
  if (auto r = first(ListKind::WordList, [&](const std::string& w) { return t.find(w) != std::string_view::npos; }))
    return r;
  return first(ListKind::PatternList, [&](const std::string& p) {
    return Matches(t, p) || Matches(t, p, OfflineSuffix) || Matches(t, p, BrowserSuffix);
  });
}

inline bool Condemns(const FilterLists& lists, std::string_view t) {
  const Ruling rule = Decide(lists, t);
  return rule && rule->Condemns();
}

}  // namespace quellix::reference
