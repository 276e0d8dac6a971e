/*
 * Drives Qz::Logger and reads back what it wrote through a log capture. The fixture resets the
 * registered statics around each test, so a test starts with no main thread recorded and calls
 * Logger::Init itself when it needs one. A normal line is the message followed by the caller's
 * class, method and line, the frame number and the delta time. Small static methods act as callers
 * whose names are known. The last two tests examine the caller lookup directly and do without the
 * fixture.
 */
#include "qz/Logger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/Time.h"
#include "engine/statics/EngineStatics.h"
#include "qz/QzStatics.h"

namespace {

using engine::LogLevel;
using Qz::Logger;

class LoggerTest : public testing::Test {
 protected:
  // No main thread recorded and the switches as they start: the logger's
  // registered statics, put back with the engine's before and after.
  void SetUp() override {
    // Registration comes before the reset, which puts back registered statics. It runs again for
    // every test, so repeated registration has to be harmless.
    engine::RegisterEngineStatics();
    Qz::RegisterQzStatics();
    engine::ResetStatics();
  }
  void TearDown() override { engine::ResetStatics(); }
  // As a member it is built before SetUp and destroyed after TearDown, so each test has a capture
  // of its own.
  engine::ScopedLogCapture log;
};

// Counts how often the logger turned it into text.
struct Counted {
  static inline int conversions = 0;
  std::string ToString() const {
    ++conversions;
    return "counted";
  }
};

// The class and method names are part of the expected lines, so renaming them breaks the tests.
// The anonymous namespace around Hero must not show up in the text.
struct Hero {
  static int Fight() {
    Qz::Logger::Log("x");
    // Gives the line of the Log call directly above, so nothing may be put between the two.
    return __LINE__ - 1;
  }
  static void Several() { Qz::Logger::Log("a", 2, 3.5f); }
  static void Formatted(const std::string& name) { Qz::Logger::LogErrorFormat("解析JSON错误 {0}", name); }
};

TEST_F(LoggerTest, LineNamesCallerLineFrameAndDeltaTime) {
  Logger::Init();
  // Two frames are begun so that the expected frame is 2. The delta time is written with five
  // decimals: 0.1f becomes 0.10000.
  engine::Time::Writer::BeginFrame(0.1f);
  engine::Time::Writer::BeginFrame(0.1f);
  int line = Hero::Fight();
  auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "x (at Hero.Fight():" + std::to_string(line) + " frame=2 deltaTime=0.10000)");
}

TEST_F(LoggerTest, SeveralValuesAreJoinedWithCommas) {
  Logger::Init();
  Hero::Several();
  ASSERT_EQ(log->Lines().size(), 1u);
  // rfind with position 0 tries the start only, so a result of 0 means the text begins with this
  // prefix. The line number, frame and time after it are left open.
  EXPECT_EQ(log->Lines()[0].text.rfind("a, 2, 3.5 (at Hero.Several():", 0), 0u) << log->Lines()[0].text;
}

TEST_F(LoggerTest, LevelsAndTheFormattedForms) {
  Logger::Init();
  Logger::LogWarning("w");
  Hero::Formatted("hero.json");
  Logger::LogFormat("{0}+{1}", 1, 2);
  Logger::LogWarningFormat("{0:N0}", 12345);
  auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].level, LogLevel::Error);
  EXPECT_EQ(lines[1].text.rfind("解析JSON错误 hero.json (at Hero.Formatted():", 0), 0u) << lines[1].text;
  EXPECT_EQ(lines[2].level, LogLevel::Info);
  EXPECT_EQ(lines[2].text.rfind("1+2 (at ", 0), 0u);
  EXPECT_EQ(lines[3].text.rfind("12,345 (at ", 0), 0u);
}

TEST_F(LoggerTest, DisabledLogBuildsNothingButErrorsStillWrite) {
  // No Init: building a description would report the missing Init.
  Logger::SetEnabled(false);
  // The counter is static and would carry over conversions made earlier in the same process.
  Counted::conversions = 0;
  Logger::Log(Counted{});
  Logger::LogWarning("w");
  Logger::LogFormat("{0}", Counted{});
  Logger::LogWarningFormat("{5}");  // not even formatted, so no exception
  EXPECT_TRUE(log->Lines().empty());
  EXPECT_EQ(Counted::conversions, 0);

  Logger::Init();
  // The switch is still off here; errors ignore it. Init had to come first, or the report about
  // the missing call would add a third line.
  Logger::LogError("x");
  Logger::LogErrorFormat("{0}", "y");
  auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text.rfind("x (at ", 0), 0u);
  EXPECT_EQ(lines[1].text.rfind("y (at ", 0), 0u);
}

TEST_F(LoggerTest, LogInternalWithNoArgumentsWritesNothing) {
  Logger::Init();
  Logger::LogInternal(Logger::Type::Error, std::span<const Qz::FormatArg>{});
  // A level outside the enum is dropped too, even though there is something to write.
  Logger::LogInternal(static_cast<Logger::Type>(7), "unknown level");
  EXPECT_TRUE(log->Lines().empty());
  Logger::LogInternal(Logger::Type::Warning, "p", "q");
  ASSERT_EQ(log->Lines().size(), 1u);
  EXPECT_EQ(log->Lines()[0].text.rfind("p, q (at ", 0), 0u);
}

TEST_F(LoggerTest, OtherThreadsWriteMinusOneForFrameAndTime) {
  Logger::Init();
  engine::Time::Writer::BeginFrame(0.1f);
  std::thread pool([] {
    Logger::Init();  // too late: the main thread is recorded already
    Logger::LogFormat("from pool {0}", 1);
  });
  // Joining before the next call fixes the order of the two lines.
  pool.join();
  Logger::Log("main");
  auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].text.find("from pool 1 (at "), std::string::npos);
  EXPECT_NE(lines[0].text.find(" frame=-1 deltaTime=-1.00000)"), std::string::npos) << lines[0].text;
  // Frame 1 on this line shows that the Init on the other thread did not replace the recorded main
  // thread.
  EXPECT_NE(lines[1].text.find(" frame=1 deltaTime=0.10000)"), std::string::npos) << lines[1].text;
}

TEST_F(LoggerTest, MissingInitIsReportedOnce) {
  Logger::Log("a");
  Logger::LogError("b");
  EXPECT_EQ(log->Count("Call Logger.Init() from the main thread first."), 1u);
  auto lines = log->Lines();
  // Two calls give three lines: the report first, then "a" and "b", which are written in spite of
  // the missing Init.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, LogLevel::Error);
  EXPECT_EQ(lines[0].text, "Call Logger.Init() from the main thread first.");
  EXPECT_NE(lines[1].text.find("frame=-1 deltaTime=-1.00000"), std::string::npos);
}

TEST_F(LoggerTest, ExceptionsGoToTheExceptionLogWithoutDescription) {
  // No Init is needed, since no caller description is built and so nothing reports it missing.
  Logger::LogException(std::invalid_argument("bad table"));
  auto lines = log->Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].level, LogLevel::Exception);
  EXPECT_EQ(lines[0].text, "std::invalid_argument: bad table");
}

TEST_F(LoggerTest, MalformedFormatReachesTheCaller) {
  Logger::Init();
  // Index 1 has no argument. The text is formatted before anything is written, so the exception
  // leaves the log empty.
  EXPECT_THROW(Logger::LogErrorFormat("{1}", 1), Qz::FormatException);
  EXPECT_TRUE(log->Lines().empty());
}

// The rows are signatures as GCC spells them. Return types, parameters, template arguments, the
// "[with ...]" part and lambda suffixes have to go, even when they contain spaces or "::"
// themselves: the std::map row must still give A and M.
TEST(LoggerCallerTest, ReadsClassAndMethodFromFunctionNames) {
  struct Row {
    const char* function;
    const char* cls;
    const char* method;
  };
  const Row rows[] = {
      {"void Hero::Fight()", "Hero", "Fight"},
      {"static void ns::{anonymous}::A::B(T) [with T = int]", "A", "B"},
      {"ns::{anonymous}::A::B<int>(int)::<lambda(int)>", "A", "B"},
      {"ns::{anonymous}::A::A()", "A", "A"},
      {"bool ns::A::operator<(const ns::A&) const", "A", "operator<"},
      {"void ns::A::operator()()", "A", "operator()"},
      {"std::map<int, std::__cxx11::basic_string<char> > ns::A::M() const", "A", "M"},
      {"void ns::C<T>::D() [with T = std::__cxx11::basic_string<char>]", "C", "D"},
      {"void Net::NetSession::Send(const Pb::Msg&, std::function<void(int)>)", "NetSession", "Send"},
      {"void ns::{anonymous}::free1()", "Main", "free1"},
      {"void top()", "Main", "top"},
      {"main()::<lambda()>", "Main", "main"},
      {"engine::Routine WinLogin::Open()", "WinLogin", "Open"},
  };
  for (const Row& row : rows) {
    // The path supplies the class name for functions outside a class: Main.cpp gives "Main" for
    // top().
    auto caller = Logger::ParseCaller(row.function, "/work/src/app/Main.cpp");
    EXPECT_EQ(caller.className, row.cls) << row.function;
    EXPECT_EQ(caller.methodName, row.method) << row.function;
  }
}

TEST(LoggerCallerTest, EmptyLocationIsUnknown) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(Logger::GetDebugInfo(std::source_location()), "Unknown");
}

}  // namespace
