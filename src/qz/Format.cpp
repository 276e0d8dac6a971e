/*
 * Turns values into text by the .NET rules for composite format strings. AppendWithin copies
 * literal text and parses the items in braces, and FormatArg::AppendTo picks the writer for the
 * type an argument holds. Numbers become a decimal Number, are rounded on its digits by Round, and
 * are then laid out by a standard specifier or, in AppendCustom, by a pattern. Output is appended
 * to the caller's string as it is made, so a FormatException can leave the text before the bad
 * item in it.
 */
#include "qz/Format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace Qz {
namespace {

constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";

[[noreturn]] void Fail(const char* message) { throw FormatException(message); }

// The widest alignment .NET accepts in a format item.
constexpr int kMaxAlignment = 999999;

// A decimal number as the .NET formatter keeps it: value = 0.d1d2d3... x 10^scale.
// `digits` has no leading or trailing zeros; zero has no digits.
struct Number {
  // 1200 is held as "12" with scale 4, and 0.05 as "5" with scale -1.
  std::string digits;
  int scale = 0;
  bool negative = false;
  // Set for float and double values. It lets a zero keep its minus sign, which integers drop.
  bool floating = false;
};

void TrimDigits(Number& n) {
  size_t first = n.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    n.digits.clear();
    n.scale = 0;
    return;
  }
  n.digits.erase(0, first);
  // Each leading zero removed moves the point, so "00120" with scale 3 becomes "12" with scale 1,
  // still 1.2. Trailing zeros carry no value and leave the scale alone.
  n.scale -= static_cast<int>(first);
  size_t last = n.digits.find_last_not_of('0');
  n.digits.erase(last + 1);
}

// The magnitude comes unsigned with its sign apart, so the smallest signed 64-bit value fits as
// well.
Number FromUnsigned(uint64_t v, bool negative) {
  Number n;
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  (void)ec;
  n.digits.assign(buf, end);
  n.scale = static_cast<int>(n.digits.size());
  n.negative = negative && v != 0;
  TrimDigits(n);
  if (n.digits.empty()) n.negative = false;
  return n;
}

// Parses "d.ddde+XX" / "ddd.ddd" produced by to_chars into a Number.
Number FromChars(std::string_view text, bool floating) {
  Number n;
  n.floating = floating;
  if (!text.empty() && text[0] == '-') {
    n.negative = true;
    text.remove_prefix(1);
  }
  int exponent = 0;
  size_t e = text.find('e');
  if (e != std::string_view::npos) {
    // The plus sign is skipped by hand because std::from_chars doesn't accept one.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    text = text.substr(0, e);
  }
  size_t dot = text.find('.');
  int intDigits = static_cast<int>(dot == std::string_view::npos ? text.size() : dot);
  n.digits.reserve(text.size());
  for (char c : text)
    if (c != '.') n.digits.push_back(c);
  // For "1.5e+02" one digit stands before the point and the exponent is 2, so the scale is 3 and
  // the digits "15" mean 150.
  n.scale = intDigits + exponent;
  TrimDigits(n);
  return n;
}

// Shortest round-trip digits.
template <typename F>
Number Shortest(F v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  (void)ec;
  return FromChars(std::string_view(buf, end - buf), true);
}

// `significant` digits, correctly rounded from the binary value.
template <typename F>
Number Significant(F v, int significant) {
  char buf[128];
  // The limit keeps the digits, sign, point and exponent inside buf. The scientific form counts
  // only the places after the point, hence the minus one in the call below.
  significant = std::clamp(significant, 1, 100);
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, significant - 1);
  (void)ec;
  return FromChars(std::string_view(buf, end - buf), true);
}

// Every decimal digit of the binary value, exactly. A finite binary value
// m x 2^-k (m odd, k > 0) has exactly k decimals, so printing that many
// places rounds nothing; the standard formats then round these digits half
// away from zero (Round), as the format rules ask, where printing at the
// requested precision would round exact ties to even.
Number Exact(double v) {
  if (v == 0 || !std::isfinite(v)) return Number{};
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(v), &exponent);  // v = fraction x 2^exponent
  // A double has 53 significant bits, so this product is a whole number. For 0.75 it is 3 x 2^51,
  // which gives a lowest bit of -2 and so two decimals.
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int lowestBit = exponent - 53 + std::countr_zero(mantissa);
  const int decimals = lowestBit >= 0 ? 0 : -lowestBit;  // at most 1074
  // The largest double has 309 integer digits, so 400 leaves room for them, the sign and the
  // point.
  std::string buf(400 + decimals, '\0');
  auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
  (void)ec;
  return FromChars(std::string_view(buf.data(), end - buf.data()), true);
}

// Keeps `pos` significant digits, rounding half away from zero on the digits.
void Round(Number& n, int pos) {
  int len = static_cast<int>(n.digits.size());
  // A negative pos differs from the clamped i, so all digits go without rounding up: 0.05 to no
  // decimals has pos -1 and becomes zero. With pos 0 the first digit still decides, so 0.6 becomes
  // 1.
  int i = std::clamp(pos, 0, len);
  if (i == pos && i < len && n.digits[i] >= '5') {
    while (i > 0 && n.digits[i - 1] == '9') --i;
    if (i > 0) {
      n.digits[i - 1]++;
    } else {
      // The carry ran through every kept digit: "996" with scale 3, cut to two digits, becomes "1"
      // with scale 4, which is 1000.
      n.scale++;
      n.digits[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && n.digits[i - 1] == '0') --i;
  }
  n.digits.resize(std::max(i, 0));
  if (n.digits.empty()) {
    // A floating value rounded away keeps its sign, so -0.001 with "F2" reads "-0.00".
    if (!n.floating) n.negative = false;
    n.scale = 0;
  }
}

// Positions outside the stored digits read as zero. This brings back the zeros TrimDigits removed,
// on the right of 1200 and between the point and the 5 of 0.05.
char DigitAt(const Number& n, int index) {
  return index >= 0 && index < static_cast<int>(n.digits.size()) ? n.digits[index] : '0';
}

// Integer part (grouped in threes when asked) and `decimals` places.
void AppendFixed(std::string& out, const Number& n, int decimals, bool group) {
  if (n.scale > 0) {
    for (int i = 0; i < n.scale; ++i) {
      out.push_back(DigitAt(n, i));
      int remaining = n.scale - 1 - i;
      // The count of integer digits still to come decides, so 1234567 gets its commas with six and
      // with three left.
      if (group && remaining > 0 && remaining % 3 == 0) out.push_back(',');
    }
  } else {
    out.push_back('0');
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(DigitAt(n, n.scale + i));
  }
}

void AppendExponent(std::string& out, int exponent, char e, int minDigits, bool positiveSign) {
  out.push_back(e);
  if (exponent < 0) {
    out.push_back('-');
    exponent = -exponent;
  } else if (positiveSign) {
    out.push_back('+');
  }
  // The zeros go between sign and digits: 5 with a minimum of three digits reads "005".
  std::string digits = std::to_string(exponent);
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  out += digits;
}

void AppendScientific(std::string& out, const Number& n, int decimals, char e) {
  out.push_back(DigitAt(n, 0));
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 1; i <= decimals; ++i) out.push_back(DigitAt(n, i));
  }
  // Number puts the point before its first digit and this notation after it, so the exponent is
  // one less than the scale: 1200 has scale 4 and exponent 3.
  AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, e == 'e' ? 'e' : 'E', 3, true);
}

// "G": fixed notation unless the exponent is large or very negative.
void AppendGeneral(std::string& out, const Number& n, int maxDigits, char e) {
  int digPos = n.scale;
  bool scientific = false;
  // 0.0001 has scale -3 and stays "0.0001"; 0.00001 has scale -4 and becomes "1E-05".
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  int len = static_cast<int>(n.digits.size());
  int i = 0;
  if (digPos > 0) {
    // Integer places beyond the stored digits are filled with zeros.
    for (; digPos > 0; --digPos) out.push_back(i < len ? n.digits[i++] : '0');
  } else {
    out.push_back('0');
  }
  if (i < len || digPos < 0) {
    out.push_back('.');
    // A negative scale is the number of zeros between the point and the first digit.
    for (; digPos < 0; ++digPos) out.push_back('0');
    while (i < len) out.push_back(n.digits[i++]);
  }
  if (scientific) AppendExponent(out, n.digits.empty() ? 0 : n.scale - 1, e == 'g' ? 'e' : 'E', 2, true);
}

// A standard specifier: one letter and up to nine digits. Returns false for
// custom patterns.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  if (format.empty()) {
    letter = 'G';
    precision = -1;
    return true;
  }
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  // At most nine digits follow the letter, so the precision can't overflow an int.
  if (format.size() > 10) return false;
  int p = 0;
  for (size_t i = 1; i < format.size(); ++i) {
    // Anything else after the letter makes the text a custom pattern: "N2" is a specifier, "N2x"
    // is not.
    if (format[i] < '0' || format[i] > '9') return false;
    p = p * 10 + (format[i] - '0');
  }
  letter = c;
  // -1 means that no precision was given and lets each specifier use its own default; "F0" really
  // asks for 0.
  precision = format.size() > 1 ? p : -1;
  return true;
}

// --- custom patterns ("#,##0.00", "0.###", "00", "0.0%;-0.0%;zero") --------

// Start of section `index` (0, 1 or 2) of a pattern; 0 when the section is
// absent or empty.
size_t FindSection(std::string_view format, int index) {
  if (index == 0) return 0;
  size_t src = 0;
  for (;;) {
    if (src >= format.size()) return 0;
    char ch = format[src++];
    // Quoted and escaped characters are passed over, so a semicolon among them doesn't end a
    // section.
    if (ch == '\'' || ch == '"') {
      while (src < format.size() && format[src++] != ch) {
      }
    } else if (ch == '\\') {
      if (src < format.size()) ++src;
    } else if (ch == ';') {
      if (--index != 0) continue;
      // An empty section counts as absent: in "0;;zero" negative numbers fall back to the first
      // section, while zero uses the third.
      if (src < format.size() && format[src] != ';') return src;
      return 0;
    }
  }
}

// The measurements of one section. Positions count digit placeholders, not characters: "#,##0.00"
// has digitCount 6, decimalPos 4, firstZero 3, lastZero 6 and thousandPos 1.
struct Pattern {
  int digitCount = 0;
  int decimalPos = -1;
  int firstZero = std::numeric_limits<int>::max();
  int lastZero = 0;
  int thousandPos = -1;
  int thousandCount = 0;
  bool thousandSeps = false;
  int scaleAdjust = 0;
  bool scientific = false;
};

Pattern ScanSection(std::string_view format, size_t src) {
  Pattern p;
  while (src < format.size()) {
    char ch = format[src++];
    if (ch == ';') break;
    switch (ch) {
      case '#':
        p.digitCount++;
        break;
      case '0':
        if (p.firstZero == std::numeric_limits<int>::max()) p.firstZero = p.digitCount;
        p.digitCount++;
        p.lastZero = p.digitCount;
        break;
      case '.':
        if (p.decimalPos < 0) p.decimalPos = p.digitCount;
        break;
      case ',':
        // A comma has a meaning only after a digit placeholder and before the point. Neighbouring
        // commas are counted together, while a second one at another position settles that the
        // number is grouped.
        if (p.digitCount > 0 && p.decimalPos < 0) {
          if (p.thousandPos >= 0) {
            if (p.thousandPos == p.digitCount) {
              p.thousandCount++;
              break;
            }
            p.thousandSeps = true;
          }
          p.thousandPos = p.digitCount;
          p.thousandCount = 1;
        }
        break;
      case '%':
        // Moving the point two places multiplies by 100 without arithmetic on the value.
        p.scaleAdjust += 2;
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src++] != ch) {
        }
        break;
      case '\\':
        if (src < format.size()) ++src;
        break;
      case 'E':
      case 'e':
        // An E is an exponent only when a zero follows, directly or after a sign; otherwise it is
        // plain text.
        if ((src < format.size() && format[src] == '0') ||
            (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') && format[src + 1] == '0')) {
          while (++src < format.size() && format[src] == '0') {
          }
          p.scientific = true;
        }
        break;
      default:
        break;
    }
  }
  if (p.decimalPos < 0) p.decimalPos = p.digitCount;
  if (p.thousandPos >= 0) {
    // Commas right before the point, or at the end of the integer places, divide by a thousand
    // each: "0,," gives -6, so 12000000 prints as 12. Commas further left ask for grouping.
    if (p.thousandPos == p.decimalPos) p.scaleAdjust -= p.thousandCount * 3;
    else p.thousandSeps = true;
  }
  return p;
}

// The number is taken by value because scaling and rounding change it. The section is chosen by
// its sign first and may be chosen again if rounding leaves nothing.
void AppendCustom(std::string& out, Number n, std::string_view format) {
  size_t section = FindSection(format, n.digits.empty() ? 2 : (n.negative ? 1 : 0));
  Pattern p;
  for (;;) {
    p = ScanSection(format, section);
    if (!n.digits.empty()) {
      n.scale += p.scaleAdjust;
      // Keeps the integer digits and as many decimals as the pattern has places. In scientific
      // form all placeholders share the significant digits.
      Round(n, p.scientific ? p.digitCount : n.scale + p.digitCount - p.decimalPos);
      if (n.digits.empty()) {
        // 0.001 with "0.0;-0.0;zero" rounds to nothing and so prints through the third section.
        // The next pass finds no digits and leaves the loop.
        size_t zero = FindSection(format, 2);
        if (zero != section) {
          section = zero;
          continue;
        }
      }
    } else {
      if (!n.floating) n.negative = false;
      n.scale = 0;
    }
    break;
  }

  // Leading zeros forced by the pattern, and trailing decimals it forces
  // (negative: that many places).
  const int firstDigit = p.firstZero < p.decimalPos ? p.decimalPos - p.firstZero : 0;
  // "0.0#" gives -1 here: one decimal is forced, the second appears only if the number has it.
  const int lastDigit = p.lastZero > p.decimalPos ? p.decimalPos - p.lastZero : 0;
  // digPos is the place being written, 1 for the units and 0 for the first decimal, and it counts
  // down. adjust tells how many integer digits the number has beyond the pattern's places, or
  // lacks if negative: 1234 with "0.0" gives 4 and 3, 5 with "000" gives 3 and -2.
  int digPos, adjust;
  if (p.scientific) {
    digPos = p.decimalPos;
    adjust = 0;
  } else {
    digPos = std::max(n.scale, p.decimalPos);
    adjust = n.scale - p.decimalPos;
  }
  const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
  // The integer digits that will really be written. It keeps a comma from appearing before a short
  // number: 5 with "#,##0" has one, so no separator is due.
  const int groupedDigits = std::max(firstDigit, totalDigits);
  auto separatorAfter = [&](int pos) { return p.thousandSeps && pos > 1 && pos <= groupedDigits && (pos - 1) % 3 == 0; };

  // Remembered for the minus sign, which has to go before this number and not before text already
  // in out.
  const size_t start = out.size();
  size_t cur = 0;
  auto next = [&]() -> char { return cur < n.digits.size() ? n.digits[cur++] : '\0'; };
  auto more = [&]() { return cur < n.digits.size(); };
  bool decimalWritten = false;
  size_t src = section;
  while (src < format.size()) {
    char ch = format[src++];
    if (ch == ';') break;
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // Digits beyond the pattern's integer places go before its first one.
      while (adjust > 0) {
        // 123 with "x0" writes the x, then 1 and 2 here, and leaves the 3 to the placeholder.
        char d = next();
        out.push_back(d ? d : '0');
        if (separatorAfter(digPos)) out.push_back(',');
        digPos--;
        adjust--;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char d;
        if (adjust < 0) {
          adjust++;
          // A place the number doesn't reach prints a zero from the pattern's first 0 onwards and
          // nothing for a # before it: 5 with "000" reads "005", with "##0" just "5".
          d = digPos <= firstDigit ? '0' : '\0';
        } else {
          d = next();
          // Once the digits run out, zeros go on as far as the last 0 of the pattern: 1.5 with
          // "0.00#" reads "1.50".
          if (!d) d = digPos > lastDigit ? '0' : '\0';
        }
        if (d) {
          out.push_back(d);
          if (separatorAfter(digPos)) out.push_back(',');
        }
        digPos--;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point needs a forced decimal or a digit left to follow it, so 3 with "0.##" reads
        // "3" without one.
        if (lastDigit < 0 || (p.decimalPos < p.digitCount && more())) {
          out.push_back('.');
          decimalWritten = true;
        }
        break;
      // Commas print nothing themselves; ScanSection has already turned them into grouping or
      // scaling.
      case ',':
        break;
      case '\'':
      case '"':
        while (src < format.size() && format[src] != ch) out.push_back(format[src++]);
        if (src < format.size()) src++;
        break;
      case '\\':
        if (src < format.size()) out.push_back(format[src++]);
        break;
      case 'E':
      case 'e': {
        bool positiveSign = false;
        int minDigits = 0;
        if (p.scientific) {
          if (src < format.size() && format[src] == '0') {
            minDigits++;
          } else if (src + 1 < format.size() && format[src] == '+' && format[src + 1] == '0') {
            positiveSign = true;
          } else if (!(src + 1 < format.size() && format[src] == '-' && format[src + 1] == '0')) {
            out.push_back(ch);
            break;
          }
          while (++src < format.size() && format[src] == '0') minDigits++;
          minDigits = std::min(minDigits, 10);
          // decimalPos digits stand before the point, so they come off the scale: 1234 with
          // "0.00E+0" has scale 4 and one such digit, and reads "1.23E+3".
          int exponent = n.digits.empty() ? 0 : n.scale - p.decimalPos;
          AppendExponent(out, exponent, ch, minDigits, positiveSign);
          // Only the first exponent is filled in; a later E in the section is copied as text.
          p.scientific = false;
        } else {
          out.push_back(ch);
          if (src < format.size() && (format[src] == '+' || format[src] == '-')) out.push_back(format[src++]);
          while (src < format.size() && format[src] == '0') out.push_back(format[src++]);
        }
        break;
      }
      default:
        out.push_back(ch);
        break;
    }
  }
  // A section for negative numbers brings its own sign, so the minus is added only with the first
  // section, and only when something was written.
  if (n.negative && section == 0 && out.size() > start) out.insert(out.begin() + start, '-');
}

// --- values -----------------------------------------------------------------

template <typename U>
void AppendHex(std::string& out, U bits, bool upper, int precision) {
  char buf[20];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, bits, 16);
  (void)ec;
  int len = static_cast<int>(end - buf);
  if (precision > len) out.append(precision - len, '0');
  // std::to_chars writes lower-case letters, so they are raised here for "X".
  for (char* c = buf; c != end; ++c) out.push_back(upper && *c >= 'a' ? static_cast<char>(*c - 'a' + 'A') : *c);
}

template <typename I>
void AppendInteger(std::string& out, I value, std::string_view format) {
  using U = std::make_unsigned_t<I>;
  bool negative = false;
  U magnitude;
  if constexpr (std::is_signed_v<I>) {
    negative = value < 0;
    // The negation is done unsigned, where it can't overflow: the smallest int32_t gives
    // 2147483648.
    magnitude = negative ? static_cast<U>(U(0) - static_cast<U>(value)) : static_cast<U>(value);
  } else {
    magnitude = value;
  }
  char letter;
  int precision;
  if (!ParseStandard(format, letter, precision)) {
    AppendCustom(out, FromUnsigned(magnitude, negative), format);
    return;
  }
  Number n = FromUnsigned(magnitude, negative);
  switch (letter) {
    case 'G':
    case 'g':
      // A plain "G" or "G0" writes every digit of an integer and never an exponent.
      if (precision <= 0) {
        if (n.negative) out.push_back('-');
        if (n.digits.empty()) out.push_back('0');
        else AppendFixed(out, n, 0, false);
        return;
      }
      // With a precision the exponent can appear: 12345 with "G3" is rounded to "123" with scale 5
      // and reads "1.23E+04".
      Round(n, precision);
      if (n.negative) out.push_back('-');
      AppendGeneral(out, n, precision, letter);
      return;
    case 'D':
    case 'd': {
      if (n.negative) out.push_back('-');
      std::string digits = n.digits.empty() ? "0" : std::string();
      if (!n.digits.empty()) {
        digits = n.digits;
        // Number dropped the trailing zeros; the scale tells how many to put back, two for 1200.
        digits.append(n.scale - n.digits.size(), '0');
      }
      // The sign is already written and doesn't count towards the width, so -5 with "D3" reads
      // "-005".
      if (precision > static_cast<int>(digits.size())) out.append(precision - digits.size(), '0');
      out += digits;
      return;
    }
    case 'X':
    case 'x':
      // The bits are written at the width of the type, so an int32_t of -1 gives eight F digits
      // and no minus sign.
      AppendHex(out, static_cast<U>(value), letter == 'X', precision);
      return;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      if (precision < 0) precision = 2;
      Round(n, n.scale + precision);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, precision, letter == 'N' || letter == 'n');
      return;
    case 'P':
    case 'p':
      if (precision < 0) precision = 2;
      // A percentage only moves the point: 5 goes from scale 1 to 3 and reads "500.00 %".
      if (!n.digits.empty()) n.scale += 2;
      Round(n, n.scale + precision);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, precision, true);
      out += " %";
      return;
    case 'E':
    case 'e':
      if (precision < 0) precision = 6;
      // One digit stands before the point, so one more than the precision is kept.
      Round(n, precision + 1);
      if (n.negative) out.push_back('-');
      AppendScientific(out, n, precision, letter);
      return;
    default:
      Fail(kBadSpecifier);
  }
}

template <typename F>
void AppendFloating(std::string& out, F value, std::string_view format) {
  // These values have no digits to lay out, so they leave before the format is even parsed.
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  constexpr bool isFloat = std::is_same_v<F, float>;
  constexpr int roundTripDigits = isFloat ? 9 : 17;
  constexpr int customDigits = isFloat ? 7 : 15;
  // signbit also sees the minus of -0.0, which a comparison with zero would miss.
  const bool negative = std::signbit(value);
  char letter;
  int precision;
  if (!ParseStandard(format, letter, precision)) {
    // Custom patterns see 7 significant digits of a float and 15 of a double, so the binary tail
    // of a value such as 0.1f never reaches a long pattern.
    Number n = value == 0 ? Number{} : Significant(value, customDigits);
    n.negative = negative;
    n.floating = true;
    AppendCustom(out, std::move(n), format);
    return;
  }
  auto make = [&](Number n) {
    n.negative = negative;
    n.floating = true;
    return n;
  };
  switch (letter) {
    case 'R':
    case 'r':
    case 'G':
    case 'g': {
      // "R" ignores a precision and "G0" counts as "G": both take the shortest digits that read
      // back as the same value.
      bool shortest = letter == 'R' || letter == 'r' || precision <= 0;
      Number n = make(value == 0 ? Number{} : shortest ? Shortest(value) : Exact(value));
      if (!shortest) Round(n, precision);
      int maxDigits = shortest ? std::max(static_cast<int>(n.digits.size()), roundTripDigits) : precision;
      if (n.negative) out.push_back('-');
      AppendGeneral(out, n, maxDigits, letter == 'g' ? 'g' : 'G');
      return;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      if (precision < 0) precision = 2;
      // The exact digits decide the rounding: 0.125 is a true tie and "F2" gives "0.13", while
      // 2.675 is stored slightly below its written value and gives "2.67".
      Number n = make(Exact(value));
      Round(n, n.scale + precision);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, precision, letter == 'N' || letter == 'n');
      return;
    }
    case 'P':
    case 'p': {
      if (precision < 0) precision = 2;
      Number n = make(Exact(value));
      // The point is moved on the decimal digits, so no multiplication by 100 adds an error of its
      // own.
      if (!n.digits.empty()) n.scale += 2;
      Round(n, n.scale + precision);
      if (n.negative) out.push_back('-');
      AppendFixed(out, n, precision, true);
      out += " %";
      return;
    }
    case 'E':
    case 'e': {
      if (precision < 0) precision = 6;
      Number n = make(Exact(value));
      Round(n, precision + 1);
      if (n.negative) out.push_back('-');
      AppendScientific(out, n, precision, letter);
      return;
    }
    default:
      Fail(kBadSpecifier);
  }
}

// A positive alignment pads on the left and a negative one on the right. Text longer than the
// width is kept whole.
void AppendPadded(std::string& out, std::string_view text, int alignment) {
  int width = std::abs(alignment);
  // Widths count UTF-16 units, as .NET strings do, not bytes, so an accented letter of two bytes
  // takes one column.
  int length = static_cast<int>(Utf16Length(text));
  int pad = width > length ? width - length : 0;
  if (alignment > 0) out.append(pad, ' ');
  out += text;
  if (alignment < 0) out.append(pad, ' ');
}

}  // namespace

size_t Utf16Length(std::string_view utf8) {
  size_t units = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) != 0x80) units += c >= 0xF0 ? 2 : 1;  // a lead byte; 4-byte sequences are surrogate pairs
  }
  return units;
}

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // An empty argument writes nothing. The bool and char branches must stay before the
        // integral one, because both are integral types and would otherwise print as numbers.
        // Those two, like the strings, ignore the format.
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
          out.push_back(v);
        } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
          AppendFloating(out, v, format);
        } else if constexpr (std::is_integral_v<T>) {
          AppendInteger(out, v, format);
        } else if constexpr (std::is_same_v<T, std::string_view> || std::is_same_v<T, std::string>) {
          out += v;
        } else {
          // What remains carries its own format function, which gets the object and the item's
          // format text.
          out += v.format(v.object, format);
        }
      },
      value_);
}

std::string FormatArg::ToString(std::string_view format) const {
  std::string out;
  AppendTo(out, format);
  return out;
}

std::string ToString(const FormatArg& value, std::string_view format) { return value.ToString(format); }

namespace {

// Walks the format once: doubled braces become single ones, and a lone closing brace throws. An
// item has the form {index,alignment:format}, the last two parts being optional.
void AppendWithin(std::string& out, std::string_view format, std::span<const FormatArg> args, int maxAlignment) {
  const size_t len = format.size();
  size_t pos = 0;
  std::string item;
  while (pos < len) {
    char ch = format[pos++];
    if (ch == '}') {
      if (pos < len && format[pos] == '}') {
        out.push_back('}');
        ++pos;
        continue;
      }
      Fail(kBadFormat);
    }
    if (ch != '{') {
      out.push_back(ch);
      continue;
    }
    if (pos < len && format[pos] == '{') {
      out.push_back('{');
      ++pos;
      continue;
    }
    // A format item: index, optional alignment, optional format part.
    if (pos >= len || format[pos] < '0' || format[pos] > '9') Fail(kBadFormat);
    size_t index = 0;
    while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
      index = index * 10 + (format[pos++] - '0');
      // Checked after each digit, so a long run of digits throws before the index can overflow.
      if (index >= 1000000) Fail(kBadFormat);
    }
    while (pos < len && format[pos] == ' ') ++pos;
    int alignment = 0;
    if (pos < len && format[pos] == ',') {
      ++pos;
      while (pos < len && format[pos] == ' ') ++pos;
      bool left = false;
      if (pos < len && format[pos] == '-') {
        left = true;
        ++pos;
      }
      if (pos >= len || format[pos] < '0' || format[pos] > '9') Fail(kBadFormat);
      while (pos < len && format[pos] >= '0' && format[pos] <= '9') {
        alignment = alignment * 10 + (format[pos++] - '0');
        // Compared before the sign is applied, so the limit holds for both directions. A width
        // above it throws and isn't cut down.
        if (alignment >= 1000000 || alignment > maxAlignment) Fail(kBadFormat);
      }
      if (left) alignment = -alignment;
      while (pos < len && format[pos] == ' ') ++pos;
    }
    std::string_view itemFormat;
    if (pos < len && format[pos] == ':') {
      size_t start = ++pos;
      while (pos < len && format[pos] != '}') {
        // The format part ends at the first closing brace and can't contain an opening one.
        if (format[pos] == '{') Fail(kBadFormat);
        ++pos;
      }
      itemFormat = format.substr(start, pos - start);
    }
    if (pos >= len || format[pos] != '}') Fail(kBadFormat);
    ++pos;
    // Tested after the whole item has been parsed, so a malformed item reports its form before its
    // index. Arguments that no item names are simply not used.
    if (index >= args.size()) Fail(kBadIndex);
    if (alignment == 0) {
      args[index].AppendTo(out, itemFormat);
    } else {
      // The text is built apart first, because its length has to be known before left padding can
      // be written. The buffer is shared by the items of one call.
      item.clear();
      args[index].AppendTo(item, itemFormat);
      AppendPadded(out, item, alignment);
    }
  }
}

}  // namespace

void AppendFormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args) {
  AppendWithin(out, format, args, kMaxAlignment);
}

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  // A guess at the final size to save reallocations; the string still grows when needed.
  out.reserve(format.size() + 16 * args.size());
  AppendFormatArgs(out, format, args);
  return out;
}

std::string FormatArgsBounded(std::string_view format, std::span<const FormatArg> args, int maxAlignment) {
  std::string out;
  out.reserve(format.size() + 16 * args.size());
  // A negative limit becomes 0, so then any item with a nonzero alignment throws. A limit above
  // the general maximum is lowered to it.
  AppendWithin(out, format, args, std::clamp(maxAlignment, 0, kMaxAlignment));
  return out;
}

}  // namespace Qz
