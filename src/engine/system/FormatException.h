#pragma once
// A text that does not have the expected form (a date that does not parse, a
// malformed format string), as .NET's FormatException.

#include <stdexcept>

namespace engine {

class FormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
