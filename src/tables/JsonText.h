#pragma once
// Reading a record from a JSON text that the server sends inside its own
// messages (a client configuration, a list of texts), as opposed to a table
// asset. A fault fails only that record and is returned, never thrown: a
// wrong type, malformed text or text after the value gives a result whose
// `error` names the fault, and the record is left at its defaults or with
// what was read before the fault.
//
//   Config::DynamicActivityRecords::ActivityConfig config;
//   if (auto result = Config::ReadJsonText(text, config); !result) Log(result.error);
//
// Every schema record T has ReadJsonText<T> and ReadJsonText<std::vector<T>>
// (a JSON array of them), defined next to its generated reader.

#include <string>
#include <string_view>

namespace Config {

struct ReadResult {
  // Empty when the text was read.
  std::string error;
  bool ok() const { return error.empty(); }
  explicit operator bool() const { return ok(); }
};

template <class T>
ReadResult ReadJsonText(std::string_view text, T& out);

}  // namespace Config
