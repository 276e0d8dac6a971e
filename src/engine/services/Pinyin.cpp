#include "engine/services/Pinyin.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/unistr.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

// Created on first use and kept; building it loads ICU's rule data.
icu::Transliterator& Transliterator() {
  static std::unique_ptr<icu::Transliterator> instance = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> t(
        icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
    if (U_FAILURE(status) || !t) throw std::runtime_error(std::string("pinyin: no Han-Latin transliterator: ") +
                                                          u_errorName(status));
    return t;
  }();
  return *instance;
}

bool IsHan(UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  return uscript_getScript(c, &status) == USCRIPT_HAN && U_SUCCESS(status);
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text as pieces: runs of other characters kept as UTF-8, and the
// syllables of each Chinese run.
struct Piece {
  bool syllable;
  std::string text;
};

std::vector<Piece> Split(std::string_view text) {
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::vector<Piece> pieces;
  int32_t i = 0;
  const int32_t n = source.length();
  while (i < n) {
    const bool han = IsHan(source.char32At(i));
    int32_t end = i;
    while (end < n && IsHan(source.char32At(end)) == han) end = source.moveIndex32(end, 1);
    icu::UnicodeString run(source, i, end - i);
    if (!han) {
      std::string kept;
      run.toUTF8String(kept);
      pieces.push_back({false, std::move(kept)});
    } else {
      Transliterator().transliterate(run);
      std::string latin;
      run.toUTF8String(latin);
      // ICU separates the syllables of a run by single spaces.
      size_t start = 0;
      while (start <= latin.size()) {
        size_t space = latin.find(' ', start);
        if (space == std::string::npos) space = latin.size();
        if (space > start) {
          std::string word = latin.substr(start, space - start);
          for (char& c : word)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
          pieces.push_back({true, std::move(word)});
        }
        start = space + 1;
      }
    }
    i = end;
  }
  return pieces;
}

bool EndsWithSpace(const std::string& s) { return !s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n'); }
bool StartsWithSpace(const std::string& s) {
  return !s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n');
}

}  // namespace

std::string Pinyin::GetPinyin(std::string_view text) {
  std::lock_guard<std::mutex> guard(Lock());
  std::string out;
  bool lastWasSyllable = false;
  for (const Piece& piece : Split(text)) {
    if (piece.syllable) {
      if (!out.empty() && !EndsWithSpace(out)) out += ' ';
    } else if (lastWasSyllable && !StartsWithSpace(piece.text)) {
      out += ' ';
    }
    out += piece.text;
    lastWasSyllable = piece.syllable;
  }
  return out;
}

std::string Pinyin::GetInitials(std::string_view text) {
  std::lock_guard<std::mutex> guard(Lock());
  std::string out;
  for (const Piece& piece : Split(text)) {
    if (piece.syllable && IsAsciiLetter(piece.text.front()))
      out += piece.text.front();
    else
      out += piece.text;  // other text, or a character without a reading
  }
  return out;
}

}  // namespace engine
