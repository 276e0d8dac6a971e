#pragma once
// Values handed over as std::any (a window's opening parameter, a named
// call's argument) read by the types their reader takes.
//
// ParamCast<T>(&value) is std::any_cast<T>(&value). While a ParamReading is
// open on this thread (the window manager opens one around a window's
// OnInit, Component::Invoke and SendMessage around each receiver), it also
// notes which types were asked of each value it met: a value that holds
// something, was asked for at least one type and fitted none is logged as an
// error when the reading ends, naming the reader, the types it takes and the
// type it was sent:
//
//   WinLegendBoss on "LegendBoss": OnInit takes int or long but was sent std::vector<std::any>
//
// so that a sender and a receiver that disagree on a type do not drop the
// value without a word. A value never asked for (a reader that takes
// nothing, or a part of a list it does not read) is not reported.
//
// Threads: each thread has its own readings; one is used on the thread that
// opened it.

#include <any>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class Component;

namespace detail {
// A type's name without the standard library's default arguments
// ("std::vector<std::any>", "std::string").
std::string ShortTypeName(const std::type_info& type);
// Notes that `type` was asked of `value` (and whether it fitted) in the
// innermost open reading; nothing when none is open.
void NoteParamAsk(const std::any* value, const std::type_info& type, bool fitted);
extern thread_local int openParamReadings;
}  // namespace detail

template <class T>
const T* ParamCast(const std::any* value) noexcept {
  const T* got = std::any_cast<T>(value);
  if (detail::openParamReadings > 0 && value && value->has_value()) detail::NoteParamAsk(value, typeid(T), got);
  return got;
}
template <class T>
T* ParamCast(std::any* value) noexcept {
  T* got = std::any_cast<T>(value);
  if (detail::openParamReadings > 0 && value && value->has_value()) detail::NoteParamAsk(value, typeid(T), got);
  return got;
}

// One reader's reading of what it was handed, for the scope of the object:
// `reader` (its component, for the log line) reading by `what` (its
// receiver's name, "OnInit"). Both must outlive the reading.
class ParamReading {
 public:
  ParamReading(const Component* reader, std::string_view what);
  ~ParamReading();
  ParamReading(const ParamReading&) = delete;
  ParamReading& operator=(const ParamReading&) = delete;
};

}  // namespace engine
