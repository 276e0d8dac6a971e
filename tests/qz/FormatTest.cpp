/*
 * Checks how Qz::Format and Qz::FormatArgs turn composite formats and their arguments into text.
 * Most checks are table rows that pair one format and one argument with the expected text, and a
 * single parameterized test runs them. Separate tests cover what a row cannot express: several
 * arguments, exceptions, types formatted through hooks, argument lists built at run time, and
 * UTF-16 length. The anonymous namespace is closed and reopened around the FormatHook
 * specialization, which may not stand inside it.
 */
#include "qz/Format.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// One row of the tables. The argument is already a FormatArg, so integers, floats, bools, chars,
// strings and null pointers fit one row type. The text pointers own nothing; the rows pass string
// literals, which live as long as the program.
struct Case {
  const char* format;
  Qz::FormatArg value;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// With it a failing row prints its format and expected text instead of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.format << "\" -> \"" << c.expected << '"'; }

// A case's name: its place in the list, then the letters and digits of its
// format and of its text ("13_0X2_0A" for {0:X2} giving 0A).
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  // The index keeps names unique: the rows for 0.1f and 0.1 share both format and text, and
  // GoogleTest refuses two equal names in one list.
  std::string name = std::to_string(info.index);
  for (const char* text : {info.param.format, info.param.expected}) {
    std::string part;
    // GoogleTest names may hold only letters, digits and underscores, so punctuation and the bytes
    // of Chinese text are dropped. The cast matters because isalnum is undefined for negative char
    // values.
    for (const char* p = text; *p; ++p)
      if (std::isalnum(static_cast<unsigned char>(*p))) part += *p;
    // A text without letters or digits adds no underscore: {0:#} giving an empty text at index 27
    // is named "27_0".
    if (!part.empty()) name += "_" + part;
  }
  return name;
}

class FormatValueTest : public testing::TestWithParam<Case> {};

// The span holds one argument, so index 0 is the only valid one in a row. The C++ type of a row's
// value counts: -1 under X gives eight F digits as int and sixteen as int64_t. Standard and custom
// specifiers may also round differently: 1.005, stored slightly below the tie, gives 1.00 under F2
// but 1.01 under the pattern 0.00.
TEST_P(FormatValueTest, MatchesDotNetInvariantText) {
  const Case& c = GetParam();
  EXPECT_EQ(Qz::FormatArgs(c.format, std::span(&c.value, 1)), c.expected);
}

// Integers with standard and custom specifiers.
INSTANTIATE_TEST_SUITE_P(Integers, FormatValueTest,
                         testing::Values(Case{"{0}", 42, "42"}, Case{"{0}", -7, "-7"},
                                         Case{"{0}", std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
                                         Case{"{0}", std::numeric_limits<uint64_t>::max(), "18446744073709551615"},
                                         Case{"{0:N0}", 1234567, "1,234,567"}, Case{"{0:N0}", -1234, "-1,234"},
                                         Case{"{0:N0}", 999, "999"}, Case{"{0:N2}", 1234, "1,234.00"},
                                         Case{"{0:N}", 0, "0.00"}, Case{"{0:F2}", 5, "5.00"},
                                         Case{"{0:D2}", 7, "07"}, Case{"{0:D2}", 123, "123"},
                                         Case{"{0:D3}", -5, "-005"}, Case{"{0:X2}", 10, "0A"},
                                         Case{"{0:x}", 255, "ff"}, Case{"{0:X}", -1, "FFFFFFFF"},
                                         Case{"{0:X}", int64_t{-1}, "FFFFFFFFFFFFFFFF"}, Case{"{0:X8}", 0xBEEF, "0000BEEF"},
                                         Case{"{0:00}", 5, "05"}, Case{"{0:00}", 123, "123"},
                                         Case{"{0:#,##0}", 1234567, "1,234,567"}, Case{"{0:#,##0}", 0, "0"},
                                         Case{"{0:#,##0}", -12, "-12"}, Case{"{0:0.0}", 3, "3.0"},
                                         Case{"{0:P0}", 1, "100 %"}, Case{"{0:E}", 12345, "1.234500E+004"},
                                         Case{"{0:G3}", 12345, "1.23E+04"}, Case{"{0:#}", 0, ""},
                                         Case{"{0:0,}", 12345, "12"}, Case{"{0:0;(0)}", -3, "(3)"},
                                         Case{"{0:0;(0);zero}", 0, "zero"}, Case{"{0:'#'0}", 9, "#9"},
                                         Case{"{0:\\#0}", 9, "#9"}, Case{"{0:0 'pcs'}", 4, "4 pcs"},
                                         Case{"{0:00-00}", 1234, "12-34"}, Case{"{0:0E+00}", 1500, "2E+03"}),
                         CaseName);

// Floating point: shortest round trip by default, then the game's patterns.
INSTANTIATE_TEST_SUITE_P(
    Floats, FormatValueTest,
    testing::Values(Case{"{0}", 0.1f, "0.1"}, Case{"{0}", 0.1, "0.1"}, Case{"{0}", 1e-5, "1E-05"},
                    Case{"{0}", 0.0001, "0.0001"}, Case{"{0}", 1.5f, "1.5"}, Case{"{0}", 100.0, "100"},
                    Case{"{0}", -60.0, "-60"}, Case{"{0}", 1e20, "1E+20"}, Case{"{0}", 1e16, "10000000000000000"}, Case{"{0}", 1e17, "1E+17"},
                    Case{"{0}", 123456789.0f, "123456790"}, Case{"{0}", 1.0f / 3.0f, "0.33333334"},
                    Case{"{0}", 0.0, "0"}, Case{"{0}", -0.0, "-0"}, Case{"{0}", 3.0e38f, "3E+38"},
                    Case{"{0}", std::nan(""), "NaN"}, Case{"{0}", -INFINITY, "-Infinity"},
                    Case{"{0:R}", 0.30000000000000004, "0.30000000000000004"}, Case{"{0:F2}", 3.14159, "3.14"},
                    Case{"{0:F2}", 2.675, "2.67"}, Case{"{0:f5}", 0.1f, "0.10000"}, Case{"{0:F1}", -0.04, "-0.0"}, Case{"{0:N2}", 1234567.891, "1,234,567.89"},
                    Case{"{0:N0}", 1234.5, "1,235"}, Case{"{0:P0}", 0.256, "26 %"},
                    Case{"{0:P1}", -0.5, "-50.0 %"}, Case{"{0:E}", 1234.5678, "1.234568E+003"},
                    Case{"{0:e2}", 0.000123, "1.23e-004"}, Case{"{0:G3}", 0.000012345, "1.23E-05"},
                    Case{"{0:0.###}", 1.23456f, "1.235"}, Case{"{0:0.###}", 2.0f, "2"},
                    Case{"{0:0.###}", -2.125f, "-2.125"}, Case{"{0:0.###}", 0.0004, "0"},
                    Case{"{0:0.###}", -0.0004, "-0"}, Case{"{0:0.0}", 0.05, "0.1"}, Case{"{0:0.0}", 2.0, "2.0"},
                    Case{"{0:00}", 7.6, "08"}, Case{"{0:#,##0}", 1234567.8, "1,234,568"},
                    Case{"{0:#.##}", 0.5, ".5"}, Case{"{0:0%}", 0.125, "13%"}, Case{"{0:0.00}", 1.005, "1.01"}),
    CaseName);

// Exact ties of the binary value round half away from zero in every format,
// standard and custom alike; values just below a tie round down.
INSTANTIATE_TEST_SUITE_P(
    Ties, FormatValueTest,
    testing::Values(Case{"{0:F0}", 2.5, "3"}, Case{"{0:F0}", -2.5, "-3"}, Case{"{0:F0}", 0.5, "1"},
                    Case{"{0:F0}", 3.5f, "4"}, Case{"{0:F2}", 0.125, "0.13"}, Case{"{0:F1}", 0.25, "0.3"},
                    Case{"{0:N2}", 0.125f, "0.13"}, Case{"{0:N0}", -1234.5, "-1,235"}, Case{"{0:P0}", 0.125, "13 %"},
                    Case{"{0:P1}", 0.00125, "0.1 %"}, Case{"{0:E0}", 2.5, "3E+000"}, Case{"{0:E1}", 1.25, "1.3E+000"},
                    Case{"{0:G1}", 2.5, "3"}, Case{"{0:G2}", 0.125, "0.13"}, Case{"{0:F0}", 0.49999999999999994, "0"},
                    Case{"{0:F2}", 1.005, "1.00"}, Case{"{0:0}", 2.5, "3"}, Case{"{0:0.00}", 0.125, "0.13"},
                    Case{"{0:E3}", 5e-324, "4.941E-324"}, Case{"{0:G3}", 1e300, "1E+300"},
                    Case{"{0:F1}", -1e-300, "-0.0"}),
    CaseName);

// Everything that is not a number.
INSTANTIATE_TEST_SUITE_P(Others, FormatValueTest,
                         testing::Values(Case{"{0}", true, "True"}, Case{"{0}", false, "False"},
                                         Case{"{0:N2}", "text", "text"}, Case{"{0}", 'x', "x"},
                                         Case{"{0}", nullptr, ""}, Case{"{0}", static_cast<const char*>(nullptr), ""},
                                         Case{"[{0,5}]", "ab", "[   ab]"}, Case{"[{0,-5}]", "ab", "[ab   ]"},
                                         Case{"[{0,2}]", "abcd", "[abcd]"}, Case{"[{0,4}]", "中文", "[  中文]"},
                                         Case{"[{0,6:N0}]", 1234, "[ 1,234]"}, Case{"[{0 , -3 :D2}]", 5, "[05 ]"},
                                         Case{"{{{0}}}", 1, "{1}"}, Case{"}}{{", 0, "}{"}, Case{"no items", 1, "no items"}),
                         CaseName);

TEST(FormatTest, FillsSeveralArgumentsInAnyOrder) {
  // The index picks the argument, not the order of appearance, and one argument may be used twice.
  EXPECT_EQ(Qz::Format("{1}-{0}-{1}", "a", 2), "2-a-2");
  EXPECT_EQ(Qz::Format("解析JSON错误 {0}", std::string("hero.json")), "解析JSON错误 hero.json");
  // 5000000000 needs more than 32 bits, so this fails if a long long argument is narrowed on the
  // way.
  EXPECT_EQ(Qz::Format("{0:F2}/{1:X2}/{2}", 1.0, 255u, 5000000000LL), "1.00/FF/5000000000");
}

// One argument is passed each time, so index 0 exists and the syntax alone causes the exception.
// Spaces are allowed after the index, as the row "{0 , -3 :D2}" shows, but not before it, as in "{
// 0}".
TEST(FormatTest, MalformedFormatsThrow) {
  for (const char* bad : {"{", "}", "{0", "{x}", "{0,}", "{0,-}", "{0:{}", "a } b", "{-1}", "{ 0}", "{0,a}"}) {
    EXPECT_THROW(Qz::Format(bad, 1), Qz::FormatException) << bad;
  }
}

TEST(FormatTest, IndexBeyondArgumentsThrows) {
  EXPECT_THROW(Qz::Format("{1}", 1), Qz::FormatException);
  EXPECT_THROW(Qz::Format("{0}"), Qz::FormatException);
  // Catching std::runtime_error also pins the base class of FormatException, on which callers
  // catching the standard type depend.
  try {
    Qz::Format("{0} {1}", "only one");
    // Without this the test would pass when nothing is thrown.
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("Index"), std::string::npos);
  }
}

// D and X take integers only, and Q is no numeric specifier. A string ignores its specifier, so
// the same Q passes there.
TEST(FormatTest, BadNumericSpecifiersThrow) {
  EXPECT_THROW(Qz::Format("{0:D2}", 1.5), Qz::FormatException);
  EXPECT_THROW(Qz::Format("{0:X}", 1.5f), Qz::FormatException);
  EXPECT_THROW(Qz::Format("{0:Q}", 1), Qz::FormatException);
  EXPECT_EQ(Qz::Format("{0:Q}", "strings ignore it"), "strings ignore it");
}

// Has no ToString of its own, so its text comes from the FormatHook specialization below. That
// must be declared before Money is first used as an argument.
struct Money {
  int cents;
};
struct Tagged {
  std::string ToString() const { return "tagged"; }
};
// Receives the bare specifier, here "yyyy", without index, colon or braces.
struct Dated {
  std::string ToString(std::string_view format) const { return "dated:" + std::string(format); }
};
// Has no hook, so it is written as its underlying number: Red gives 3.
enum class Color { Red = 3 };

}  // namespace

template <>
struct Qz::FormatHook<Money> {
  static std::string ToString(const Money& m, std::string_view format) {
    // Builds an item around the bare specifier: F2 with 1999 cents becomes {0:F2} applied to
    // 19.99. Dividing by 100.0 keeps the cents, where an integer division would leave 19.
    return Qz::Format(format.empty() ? "{0}" : "{0:" + std::string(format) + "}", m.cents / 100.0);
  }
};

namespace {

TEST(FormatTest, OtherTypesGoThroughTheirHooks) {
  EXPECT_EQ(Qz::Format("{0:F2}", Money{1999}), "19.99");
  // The width applies to the text the hook returned: "tagged" has six characters, so two spaces go
  // in front.
  EXPECT_EQ(Qz::Format("[{0,8}]", Tagged{}), "[  tagged]");
  EXPECT_EQ(Qz::Format("{0:yyyy}", Dated{}), "dated:yyyy");
  EXPECT_EQ(Qz::Format("{0}", Color::Red), "3");
}

TEST(FormatTest, RuntimeListOwnsMovedStrings) {
  std::vector<Qz::FormatArg> args;
  {
    std::string temp = "gone soon";
    // The string dies at the end of this block, before the formatting below. The argument
    // therefore has to own the text; a stored view would dangle.
    args.emplace_back(std::move(temp));
  }
  args.emplace_back(12);
  EXPECT_EQ(Qz::FormatArgs("{0}:{1}", args), "gone soon:12");
}

// Item widths count the same units: in the table, 中文 at width 4 gets two spaces, although it takes
// six bytes in UTF-8.
TEST(FormatTest, Utf16LengthCountsSurrogatePairs) {
  EXPECT_EQ(Qz::Utf16Length("abc"), 3u);
  EXPECT_EQ(Qz::Utf16Length("中文"), 2u);
  EXPECT_EQ(Qz::Utf16Length("\xF0\x9F\x98\x80"), 2u);  // one emoji outside the BMP
}

}  // namespace
