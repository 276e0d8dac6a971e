#include "engine/services/Pinyin.h"

#include <dlfcn.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utrans.h>
#include <unicode/uvernum.h>

#include <mutex>
#include <stdexcept>
#include <vector>

// ICU's entry points carry its major version ("utrans_openU_72"): the name
// a macro of its headers stands for, as text.
#define MIRVALE_ICU_TEXT2(x) #x
#define MIRVALE_ICU_TEXT(x) MIRVALE_ICU_TEXT2(x)

namespace engine {
namespace {

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

// ICU is opened at the first call rather than linked into the program: its
// libraries are large and only the name searches use them, while every
// start of a linked program pays their relocations and symbol look-ups
// (well over a megabyte resident). The C entry points of the version the
// build's headers name; kept open for the rest of the run, with the
// transliterator built on first use (building it loads ICU's rule data).
struct Icu {
  decltype(&uscript_getScript) getScript = nullptr;
  decltype(&u_strFromUTF8WithSub) fromUtf8 = nullptr;
  decltype(&u_strToUTF8WithSub) toUtf8 = nullptr;
  decltype(&u_errorName) errorName = nullptr;
  decltype(&utrans_openU) open = nullptr;
  decltype(&utrans_transUChars) transliterate = nullptr;
  UTransliterator* toLatin = nullptr;
};

template <typename F>
void Bind(void* library, const char* name, F& into) {
  into = reinterpret_cast<F>(library ? ::dlsym(library, name) : nullptr);
  if (!into) throw std::runtime_error(std::string("pinyin: ICU has no ") + name);
}

const Icu& LoadIcu() {
  static const Icu icu = [] {
    void* common = ::dlopen("libicuuc.so." MIRVALE_ICU_TEXT(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    void* i18n = ::dlopen("libicui18n.so." MIRVALE_ICU_TEXT(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    if (!common || !i18n) throw std::runtime_error(std::string("pinyin: cannot open ICU: ") + ::dlerror());
    Icu out;
    Bind(common, MIRVALE_ICU_TEXT(uscript_getScript), out.getScript);
    Bind(common, MIRVALE_ICU_TEXT(u_strFromUTF8WithSub), out.fromUtf8);
    Bind(common, MIRVALE_ICU_TEXT(u_strToUTF8WithSub), out.toUtf8);
    Bind(common, MIRVALE_ICU_TEXT(u_errorName), out.errorName);
    Bind(i18n, MIRVALE_ICU_TEXT(utrans_openU), out.open);
    Bind(i18n, MIRVALE_ICU_TEXT(utrans_transUChars), out.transliterate);
    UErrorCode status = U_ZERO_ERROR;
    out.toLatin = out.open(u"Han-Latin; Latin-ASCII", -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
    if (U_FAILURE(status) || !out.toLatin)
      throw std::runtime_error(std::string("pinyin: no Han-Latin transliterator: ") + out.errorName(status));
    return out;
  }();
  return icu;
}

bool IsHan(const Icu& icu, UChar32 c) {
  UErrorCode status = U_ZERO_ERROR;
  return icu.getScript(c, &status) == USCRIPT_HAN && U_SUCCESS(status);
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// UTF-8 to UTF-16 and back, a malformed sequence (or a lone surrogate)
// read as U+FFFD.
std::u16string ToUtf16(const Icu& icu, std::string_view text) {
  std::u16string out(text.size(), u'\0');  // never more units than bytes
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  icu.fromUtf8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(), static_cast<int32_t>(text.size()),
               0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return out;
}
std::string ToUtf8(const Icu& icu, std::u16string_view text) {
  std::string out(text.size() * 3, '\0');  // at most three bytes a unit
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  icu.toUtf8(out.data(), static_cast<int32_t>(out.size()), &length, text.data(), static_cast<int32_t>(text.size()),
             0xFFFD, nullptr, &status);
  out.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return out;
}

// A run of Chinese characters in Latin letters, room made until it fits.
std::u16string ToLatin(const Icu& icu, std::u16string_view run) {
  for (size_t capacity = run.size() * 8 + 16;; capacity *= 2) {
    std::u16string text(run);
    text.resize(capacity);
    int32_t length = static_cast<int32_t>(run.size());
    int32_t limit = length;
    UErrorCode status = U_ZERO_ERROR;
    icu.transliterate(icu.toLatin, text.data(), &length, static_cast<int32_t>(capacity), 0, &limit, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) continue;
    if (U_FAILURE(status))
      throw std::runtime_error(std::string("pinyin: transliteration failed: ") + icu.errorName(status));
    text.resize(static_cast<size_t>(length));
    return text;
  }
}

// The text as pieces: runs of other characters kept as UTF-8, and the
// syllables of each Chinese run.
struct Piece {
  bool syllable;
  std::string text;
};

std::vector<Piece> Split(std::string_view text) {
  const Icu& icu = LoadIcu();
  const std::u16string source = ToUtf16(icu, text);
  std::vector<Piece> pieces;
  const int32_t n = static_cast<int32_t>(source.size());
  int32_t i = 0;
  while (i < n) {
    int32_t end = i;
    UChar32 c = 0;
    U16_NEXT(source.data(), end, n, c);
    const bool han = IsHan(icu, c);
    for (int32_t next = end; next < n; end = next) {
      U16_NEXT(source.data(), next, n, c);
      if (IsHan(icu, c) != han) break;
    }
    const std::u16string_view run(source.data() + i, static_cast<size_t>(end - i));
    if (!han) {
      pieces.push_back({false, ToUtf8(icu, run)});
    } else {
      const std::string latin = ToUtf8(icu, ToLatin(icu, run));
      // ICU separates the syllables of a run by single spaces.
      size_t start = 0;
      while (start <= latin.size()) {
        size_t space = latin.find(' ', start);
        if (space == std::string::npos) space = latin.size();
        if (space > start) {
          std::string word = latin.substr(start, space - start);
          for (char& ch : word)
            if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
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
