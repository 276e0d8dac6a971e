/*
 * Keeps a per-thread stack of open readings and turns failed type requests into error lines. The
 * constructor pushes a reading, ParamCast reports each request on a non-empty value to the
 * innermost one through NoteParamAsk, and the destructor pops it and logs the values that fitted
 * nothing.
 */
#include "engine/core/AnyParam.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {

// Goes up and down with the size of the readings stack, so the header's templates can skip
// NoteParamAsk without seeing that stack.
thread_local int openParamReadings = 0;

namespace {

struct Ask {
  const std::any* value = nullptr;
  const std::type_info* sent = nullptr;
  std::vector<const std::type_info*> taken;
  bool fitted = false;
};

struct Reading {
  const Component* reader = nullptr;
  std::string_view what;
  // Named when the first value is asked for, while the reader surely lives.
  std::string who;
  std::vector<Ask> asks;
};

thread_local std::vector<Reading> readings;

}  // namespace

void NoteParamAsk(const std::any* value, const std::type_info& type, bool fitted) {
  if (readings.empty()) return;
  Reading& reading = readings.back();
  if (reading.who.empty())
    reading.who = reading.reader ? fmt::format("{} on \"{}\"", reading.reader->typeName(), reading.reader->objectName())
                                 : std::string("a reader");
  Ask* ask = nullptr;
  // The held type is compared as well as the address, because one std::any may be assigned a value
  // of another type during a reading.
  for (Ask& known : reading.asks)
    if (known.value == value && *known.sent == value->type()) ask = &known;
  if (!ask) {
    reading.asks.push_back(Ask{value, &value->type(), {}, false});
    ask = &reading.asks.back();
  }
  // One fit is enough: a long asked for as int, then as long, is not reported.
  ask->fitted = ask->fitted || fitted;
  for (const std::type_info* known : ask->taken)
    if (*known == type) return;
  ask->taken.push_back(&type);
}

}  // namespace detail

ParamReading::ParamReading(const Component* reader, std::string_view what) {
  detail::readings.push_back(detail::Reading{reader, what, {}, {}});
  ++detail::openParamReadings;
}

ParamReading::~ParamReading() {
  --detail::openParamReadings;
  // Takes the innermost reading, so readings must end in the reverse order of their opening, as
  // nested scopes do.
  detail::Reading reading = std::move(detail::readings.back());
  detail::readings.pop_back();
  for (const detail::Ask& ask : reading.asks) {
    if (ask.fitted) continue;
    std::string taken;
    // A string asked for as int, then long, gives "int or long".
    for (const std::type_info* type : ask.taken) taken += (taken.empty() ? "" : " or ") + detail::ShortTypeName(*type);
    Log::Error(fmt::format("{}: {} takes {} but was sent {}", reading.who, reading.what, taken,
                           detail::ShortTypeName(*ask.sent)));
  }
}

}  // namespace engine
