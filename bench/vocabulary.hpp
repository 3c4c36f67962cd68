#pragma once
// Titles and entries for the benchmarks, from one vocabulary with fixed seeds.
#include <random>
#include <string>
#include <vector>

#include "engine/filter_lists.hpp"

namespace quellix {
namespace {

// Words of the titles and of the entries, so that some titles meet some entries: common
// words of titles, and more made of syllables.
std::vector<std::string> Words() {
  std::vector<std::string> words = {
      "home", "pagina", "notizie", "offerta", "speciale", "sconti", "gratis", "vinci", "premio", "casino",
      "online", "news", "meteo", "sport", "calcio", "video", "musica", "download", "free", "win",
      "click", "qui", "ora", "subito", "tuo", "nuovo", "ultimo", "oggi", "domani", "banca",
      "conto", "posta", "mail", "login", "account", "carrello", "prodotti", "viaggi", "hotel", "voli",
      "auto", "moto", "casa", "lavoro", "annunci", "cerca", "risultati", "forum", "blog", "chat",
      "giochi", "poker", "slot", "bonus", "euro", "prezzi", "saldi", "black", "friday", "super",
      "mega", "promo", "limitato", "tempo", "solo", "per", "te", "il", "la", "di",
      "e", "del", "con", "su", "a", "in", "the", "best", "top", "deal",
      "shop", "store", "market", "finance", "travel", "weather", "world", "italia", "roma", "milano",
      "napoli", "torino", "firenze", "report", "documento", "foglio", "progetto", "cartella", "immagini", "mappe",
      "traduttore", "dizionario", "ricette", "cucina", "salute", "benessere", "moda", "donna", "uomo", "bambini",
      "scuola", "universit\xe0", "esami", "libri", "cinema", "film", "serie", "tv", "radio", "podcast"};
  const char* syllables[] = {"ba", "ce", "di", "fo", "gu", "la", "me", "ni", "po", "ru", "sa", "te", "vi", "zo", "ca", "mar"};
  std::mt19937 random(3);
  while (words.size() < 400) {
    std::string word;
    for (auto n = 2 + random() % 3; n > 0; --n) word += syllables[random() % std::size(syllables)];
    words.push_back(word);
  }
  return words;
}
const std::vector<std::string> kWords = Words();

// Titles and entries from one vocabulary, with a fixed seed.
class Vocabulary {
 public:
  explicit Vocabulary(std::uint32_t seed) : random_(seed) {}

  std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  const std::string& Word() { return kWords[Below(kWords.size())]; }
  std::string Number() { return std::to_string(1 + Below(9999)); }

  // A few words, now and then a number.
  std::string Phrase(std::size_t minWords, std::size_t maxWords) {
    std::string phrase = Word();
    for (std::size_t n = minWords + Below(maxWords - minWords + 1); n > 1; --n)
      phrase += " " + (Below(6) == 0 ? Number() : Word());
    return phrase;
  }

  // A browser-like title of 20 to 80 characters, most of them with one of the endings.
  std::string Title() {
    for (;;) {
      std::string title = Phrase(2, 9);
      const auto ending = Below(10);
      if (ending < 5) title += BrowserSuffix;
      else if (ending == 5) title += OfflineSuffix;
      if (title.size() >= 20 && title.size() <= 80) return title;
    }
  }

  std::string Pattern() {
    switch (Below(4)) {
      case 0: return Word() + " * " + Word() + "*";
      case 1: return "*" + Word() + " " + Word() + " ##*";
      case 2: return Word() + " " + Word() + " #*";
      default: return "*[a-z]* " + Word() + " " + Word() + "*";
    }
  }

  FilterLists Lists(std::size_t entries) {
    ListContents c;
    for (std::size_t i = 0; i < entries; ++i) {
      c[0].push_back(Phrase(2, 6));
      c[1].push_back(Word() + " " + Word());
      c[2].push_back(Pattern());
      c[3].push_back(Phrase(2, 6));
    }
    return FilterLists(std::move(c));
  }

  // Titles, some of them an equal or never entry with an ending.
  std::vector<std::string> Titles(std::size_t count, const FilterLists& lists) {
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < count; ++i) {
      const auto kind = Below(20);
      if (kind == 0) titles.push_back(Pick(lists[ListKind::EqualList]) + std::string(BrowserSuffix));
      else if (kind == 1) titles.push_back(Pick(lists[ListKind::NeverList]));
      else titles.push_back(Title());
    }
    return titles;
  }

 private:
  const std::string& Pick(const ListEntries& list) { return list[Below(list.size())]; }
  std::mt19937 random_;
};

}  // namespace
}  // namespace quellix
