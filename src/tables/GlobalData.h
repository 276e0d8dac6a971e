#pragma once
// A process-wide scratch store of values by name. Nothing in the client
// reads or writes it; it starts empty. Main thread only.

#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>

class GlobalData {
 public:
  static inline std::unordered_map<std::string, std::any> AnyData;
  static inline std::unordered_map<std::string, int64_t> LongData;
  static inline std::unordered_map<std::string, std::string> StringData;
  static inline std::unordered_map<std::string, bool> BoolData;
};
