#pragma once
// Reading table JSON into row structs (simdjson On-Demand, one forward pass).
//
// A table asset is one JSON array of row objects. Each row object's keys are
// matched to the row's fields by the generated FieldReader<T>; keys that
// match no field are skipped. The rules for values:
//   - int, long: an integer token in the field's range; a number with a
//     fraction of zero (3.0) is taken as that integer;
//   - float, double: any number;
//   - bool: true or false;
//   - string: a string;
//   - arrays: an array whose elements follow these rules;
//   - null: the field's default (0, false, the empty string, an absent
//     array).
// Anything else is an error for the whole table: ReadRows throws
// TableParseError, whose text names the row, the key and the fault.
//
// Only the readers (generated files, the loader, tests, fuzzers) include this
// header: it pulls in simdjson.

#include "tables/Simdjson.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "tables/JsonText.h"
#include "tables/OrderedDict.h"
#include "tables/Rows.h"

namespace Config {

// A table text that the reader rejects.
class TableParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace Json {

using simdjson::error_code;
using Value = simdjson::ondemand::value;

// Reads one JSON value into a C++ value. Specialised for the scalar types,
// strings, vectors and the records a row may hold (generated next to the
// row's FieldReader).
template <class T>
struct ValueReader;

template <>
struct ValueReader<int32_t> {
  static error_code Read(Value& v, int32_t& out);
};
template <>
struct ValueReader<int64_t> {
  static error_code Read(Value& v, int64_t& out);
};
template <>
struct ValueReader<float> {
  static error_code Read(Value& v, float& out);
};
template <>
struct ValueReader<double> {
  static error_code Read(Value& v, double& out);
};
template <>
struct ValueReader<bool> {
  static error_code Read(Value& v, bool& out);
};
template <>
struct ValueReader<std::string> {
  static error_code Read(Value& v, std::string& out);
};
template <>
struct ValueReader<Text> {
  static error_code Read(Value& v, Text& out);
};
// Vectors travel as objects with the keys "x", "y" (and "z").
template <>
struct ValueReader<engine::Vector2> {
  static error_code Read(Value& v, engine::Vector2& out);
};
template <>
struct ValueReader<engine::Vector3> {
  static error_code Read(Value& v, engine::Vector3& out);
};

// True (and nothing consumed) when the value is null. Inline: every array
// and string read asks it.
inline error_code IsNull(Value& v, bool& isNull) {
  simdjson::ondemand::json_type type;
  if (auto e = v.type().get(type)) return e;
  isNull = type == simdjson::ondemand::json_type::null;
  return simdjson::SUCCESS;
}

// A short integer token (an optional minus and one to eight digits, no
// leading zero: most numbers of the tables) read from where it stands in the
// text, eight digits at once. The parser's own digit loop ends after a
// number of digits that varies from one value to the next, a branch the
// processor mostly guesses wrong. The value is left unread, and the
// iterator steps over it as it moves on; false, with nothing read, for any
// other token (and for a document's root value, which the document must
// see read to reach its end).
[[gnu::always_inline]] inline bool ReadShortInteger(Value& v, int64_t& out) {
  if constexpr (std::endian::native != std::endian::little) return false;
  if (v.current_depth() <= 1) return false;
  const std::string_view token = v.raw_json_token();
  const char* p = token.data();
  size_t n = token.size();
  while (n && (p[n - 1] == ' ' || p[n - 1] == '\n' || p[n - 1] == '\r' || p[n - 1] == '\t')) --n;
  const bool negative = n && *p == '-';
  p += negative;
  n -= negative;
  if (n == 0 || n > 8 || (n > 1 && *p == '0')) return false;
  uint64_t chunk;
  std::memcpy(&chunk, p, 8);  // the parser's padding covers the bytes past the text
  // The token's bytes are digits when each is 0x30..0x39: its high half 3,
  // and still 3 with 6 added (a carry out of a byte only comes from a byte
  // that fails its own test).
  constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kZeros = 0x3030303030303030u;
  const uint64_t mask = ~uint64_t{0} >> (8 * (8 - n));
  if ((chunk & kHigh & mask) != (kZeros & mask) || ((chunk + 0x0606060606060606u) & kHigh & mask) != (kZeros & mask))
    return false;
  // The digits moved to the top, as if led by zeros, then combined in pairs,
  // fours and the eight.
  uint64_t digits = (chunk - kZeros) << (8 * (8 - n));
  digits = digits * 10 + (digits >> 8);
  constexpr uint64_t kPairs = 0x000000FF000000FFu;
  digits =
      (((digits & kPairs) * (100 + (1000000ull << 32))) + (((digits >> 16) & kPairs) * (1 + (10000ull << 32)))) >> 32;
  out = negative ? -static_cast<int64_t>(digits) : static_cast<int64_t>(digits);
  return true;
}

// One element of an array of numbers (or of other trivially copyable
// values). A short integer token, the common case, is read here, inline in
// the array's loop; anything else goes to the value's reader (which tries
// the token once more, then the full rules).
template <class T>
[[gnu::always_inline]] inline error_code ReadElement(Value& item, T& out) {
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
    int64_t fast;
    if (ReadShortInteger(item, fast)) {
      out = static_cast<T>(fast);  // eight digits fit either
      return simdjson::SUCCESS;
    }
  }
  return ValueReader<T>::Read(item, out);
}

template <class T>
error_code ReadElements(Value& v, std::vector<T>& out) {
  out.clear();
  simdjson::ondemand::array array;
  if (auto e = v.get_array().get(array)) return e;
  for (auto element : array) {
    if (auto e = element.error()) return e;
    // The element read where the iterator made it: a copy of it stalls on
    // every element, as a copy of a row's field does on every key.
    Value& item = element.value_unsafe();
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) {
      if (auto e = ReadElement(item, out.emplace_back())) return e;
      continue;
    }
    if constexpr (std::is_same_v<T, bool>) {  // no element reference in a vector<bool>
      bool value = false;
      if (auto e = ValueReader<T>::Read(item, value)) return e;
      out.push_back(value);
    } else {
      if (auto e = ValueReader<T>::Read(item, out.emplace_back())) return e;
    }
  }
  return simdjson::SUCCESS;
}

// The arena the arrays of the rows being read go to (the table's), or none.
// Inline: every array read asks it.
inline RowArena*& CurrentArena() {
  static thread_local RowArena* arena = nullptr;
  return arena;
}

// An array of trivially copyable elements read straight into `arena`.
template <class T>
error_code ReadElementsIn(Value& v, RowArena& arena, Array<T>& out) {
  simdjson::ondemand::array array;
  if (auto e = v.get_array().get(array)) return e;
  size_t room = 0, count = 0;
  T* items = arena.Open<T>(room);
  for (auto element : array) {
    if (auto e = element.error()) return e;
    Value& item = element.value_unsafe();  // in place, as ReadElements reads it
    if (count == room) items = arena.Widen(items, count, room);
    if (auto e = ReadElement(item, items[count])) return e;
    ++count;
  }
  arena.Close(items, count);
  out.AdoptArenaBlock(items, count);
  return simdjson::SUCCESS;
}

// A list (records of a property); null reads as empty.
template <class T>
struct ValueReader<std::vector<T>> {
  static error_code Read(Value& v, std::vector<T>& out) {
    bool isNull = false;
    if (auto e = IsNull(v, isNull)) return e;
    if (isNull) {
      out.clear();
      return simdjson::SUCCESS;
    }
    return ReadElements(v, out);
  }
};

// Elements whose block a table's read puts in its arena once they are
// gathered: arrays of numbers (their own blocks in the arena too) and texts.
// The array destroys them (a long text frees its characters); the block goes
// with the arena.
template <class T>
inline constexpr bool kMovedIntoArena = std::is_same_v<T, std::string> || std::is_same_v<T, Text>;
template <class U>
inline constexpr bool kMovedIntoArena<Array<U>> = std::is_trivially_copyable_v<U>;

// An array; null reads as absent. While a table is read, numbers go
// straight into the table's arena; other elements are gathered in a scratch
// vector (kept per element type, so a row of many arrays allocates only
// their final blocks) and then moved into the array's own block: in the
// arena too for arrays of numbers and of texts.
template <class T>
struct ValueReader<Array<T>> {
  static error_code Read(Value& v, Array<T>& out) {
    bool isNull = false;
    if (auto e = IsNull(v, isNull)) return e;
    if (isNull) {
      out.SetAbsent();
      return simdjson::SUCCESS;
    }
    RowArena* arena = nullptr;
    if constexpr (std::is_trivially_copyable_v<T> || kMovedIntoArena<T>) arena = CurrentArena();
    if constexpr (std::is_trivially_copyable_v<T>) {
      if (arena) return ReadElementsIn(v, *arena, out);
    }
    static thread_local std::vector<T> scratch;
    if (auto e = ReadElements<T>(v, scratch)) {
      // The elements gathered so far may hold blocks of the table's arena,
      // which a failed read drops: they must not outlive this read.
      scratch.clear();
      return e;
    }
    if constexpr (kMovedIntoArena<T>) {
      if (arena) out.AssignMovedIn(*arena, scratch.data(), scratch.size());
    }
    if (!arena) out.AssignMoved(scratch.data(), scratch.size());
    scratch.clear();
    return simdjson::SUCCESS;
  }
};

// The checks of a value that a reader of T makes, without building it (for
// RawJson): texts and arrays of them.
template <class T>
struct ValueChecker;
template <>
struct ValueChecker<Text> {
  static error_code Check(Value& v);
};
template <class T>
struct ValueChecker<Array<T>> {
  static error_code Check(Value& v) {
    bool isNull = false;
    if (auto e = IsNull(v, isNull)) return e;
    if (isNull) return simdjson::SUCCESS;
    simdjson::ondemand::array array;
    if (auto e = v.get_array().get(array)) return e;
    for (auto element : array) {
      if (auto e = element.error()) return e;
      if (auto e = ValueChecker<T>::Check(element.value_unsafe())) return e;
    }
    return simdjson::SUCCESS;
  }
};

// The JSON text of an array or null value, checked as the reader of T would
// read it, into `out` (the characters in the table's arena while a table is
// read). Only for a value inside a document (a row's field).
error_code KeepRawJson(Value& v, RawJson& out, error_code (*check)(Value& v));
template <class T>
error_code ReadChecked(Value& v, RawJson& out) {
  return KeepRawJson(v, out, &ValueChecker<T>::Check);
}

// A field's value (the generated readers call this): integers take the
// short token inline, as array elements do.
template <class T>
error_code Read(Value& v, T& out) {
  if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t>) return ReadElement(v, out);
  return ValueReader<T>::Read(v, out);
}

// A JSON object's members in document order, by key; a key that comes again
// keeps its first value (the later member is skipped unread). Integer keys
// read their member names as decimal numbers; another name is an error.
// Null reads as empty.
error_code ParseIntegerKey(std::string_view name, int64_t& out);

template <class K, class V, class H>
struct ValueReader<OrderedDict<K, V, H>> {
  static error_code Read(Value& v, OrderedDict<K, V, H>& out) {
    out.Clear();
    bool isNull = false;
    if (auto e = IsNull(v, isNull)) return e;
    if (isNull) return simdjson::SUCCESS;
    simdjson::ondemand::object object;
    if (auto e = v.get_object().get(object)) return e;
    for (auto field : object) {
      std::string_view name;
      if (auto e = field.unescaped_key().get(name)) return e;
      K key{};
      if constexpr (std::is_integral_v<K>) {
        int64_t number = 0;
        if (auto e = ParseIntegerKey(name, number)) return e;
        if (number < std::numeric_limits<K>::min() || number > std::numeric_limits<K>::max())
          return simdjson::NUMBER_OUT_OF_RANGE;
        key = static_cast<K>(number);
      } else {
        key = K(name);
      }
      if (out.ContainsKey(key)) continue;
      Value value;
      if (auto e = field.value().get(value)) return e;
      V item{};
      if (auto e = ValueReader<V>::Read(value, item)) return e;
      out.Set(key, std::move(item));
    }
    return simdjson::SUCCESS;
  }
};

// Reads `text` (one JSON value and nothing after it but white space) with
// read(); the fault as text, or empty. Uses a parser of the calling thread
// that no table load shares, so it may run while a table is being read, but
// not from inside another ReadTextWith of the same thread.
ReadResult ReadTextWith(std::string_view text, void* out, error_code (*read)(Value& v, void* out));

// Generated for every row class and JSON-read record:
//   static constexpr size_t kCount;            the JSON keys of its fields,
//   static constexpr std::string_view kKeys[]; in the order the table JSON
//                                              writes them;
//   static int Find(std::string_view key);     the index of key in kKeys, -1
//                                              for a key of no field;
//   static error_code Read(T& row, int index, Value& value);
//                                              reads the value of kKeys[index].
template <class T>
struct FieldReader;

// A key as the first sixteen bytes of its raw text (its characters, then
// the closing quote), compared with a raw key in two loads instead of a loop
// over its characters whose end the processor guesses wrong from one key to
// the next. Keys of sixteen characters or more are compared byte by byte.
struct PackedKey {
  uint64_t words[2] = {0, 0};
  uint64_t masks[2] = {0, 0};
  bool bytewise = true;

  static constexpr PackedKey Of(std::string_view key) {
    PackedKey packed;
    if (std::endian::native != std::endian::little || key.size() >= 16) return packed;
    packed.bytewise = false;
    for (size_t i = 0; i <= key.size(); ++i) {
      const uint64_t byte = i < key.size() ? static_cast<uint8_t>(key[i]) : uint64_t{'"'};
      packed.words[i / 8] |= byte << (8 * (i % 8));
      packed.masks[i / 8] |= uint64_t{0xFF} << (8 * (i % 8));
    }
    return packed;
  }
  // `raw`: a raw key in the parser's padded text, which covers the sixteen
  // bytes read.
  bool Matches(const char* raw) const {
    uint64_t first, second;
    std::memcpy(&first, raw, 8);
    std::memcpy(&second, raw + 8, 8);
    return (((first ^ words[0]) & masks[0]) | ((second ^ words[1]) & masks[1])) == 0;
  }
};

template <size_t N>
constexpr std::array<PackedKey, N> PackKeys(const std::string_view (&keys)[N]) {
  std::array<PackedKey, N> packed{};
  for (size_t i = 0; i < N; ++i) packed[i] = PackedKey::Of(keys[i]);
  return packed;
}

// A record type's keys and readers, as ReadObjectFields takes them.
struct FieldTable {
  const std::string_view* keys;
  const PackedKey* packed;  // keys[i] packed
  size_t count;
  int (*find)(std::string_view key);
  error_code (*read)(void* record, int index, Value& value);
};

// Reads a JSON object into a record. Each key is first compared with the
// one that follows the last key read (the tables write their keys in one
// order), and looked up only when it is another; a key of no field is
// skipped. `failedKey` receives the key whose value failed.
error_code ReadObjectFields(Value& v, void* record, const FieldTable& fields, std::string* failedKey);

template <class T>
const FieldTable& FieldTableOf() {
  static constexpr auto packed = PackKeys(FieldReader<T>::kKeys);
  static constexpr FieldTable table{FieldReader<T>::kKeys, packed.data(), FieldReader<T>::kCount, &FieldReader<T>::Find,
                                    [](void* record, int index, Value& value) {
                                      return FieldReader<T>::Read(*static_cast<T*>(record), index, value);
                                    }};
  return table;
}

// A hand-written reader may instead give one function for every key:
//   static error_code Field(T& row, std::string_view key, Value& value,
//                           bool& known);
// (`known` false for a key of no field, whose value is then skipped).
error_code ReadObjectFieldsByKey(Value& v, void* record,
                                 error_code (*field)(void* record, std::string_view key, Value& value,
                                                     bool& known),
                                 std::string* failedKey);

template <class T>
error_code ReadRecord(Value& v, T& out, std::string* failedKey = nullptr) {
  if constexpr (requires { FieldReader<T>::kKeys; }) {
    return ReadObjectFields(v, &out, FieldTableOf<T>(), failedKey);
  } else {
    auto field = [](void* record, std::string_view key, Value& value, bool& known) {
      return FieldReader<T>::Field(*static_cast<T*>(record), key, value, known);
    };
    return ReadObjectFieldsByKey(v, &out, field, failedKey);
  }
}

// FNV-1a of a key; the generated readers switch on it.
constexpr uint32_t KeyHash(std::string_view key) {
  uint32_t h = 2166136261u;
  for (char c : key) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

// Makes sure a text may be handed to the parser without copying: simdjson
// reads up to SIMDJSON_PADDING bytes past the end.
void EnsurePadding(std::string& text);

// True when nothing but white space follows what was read of the document.
bool AtEnd(simdjson::ondemand::document& doc);

// Runs read() with a parser for a text of the given size: the main thread's
// shared parser for ordinary tables (its buffers, several times the size of
// the text, are kept for the next table), a parser of its own, freed
// afterwards, for a text larger than kSharedParserLimit.
constexpr size_t kSharedParserLimit = size_t{4} << 20;
void WithParser(size_t textSize, const std::function<void(simdjson::ondemand::parser&)>& read);
// The main thread's buffer for the text of the table being loaded
// synchronously: one room for every table of a load, so that their texts
// do not each leave a freed block behind (free, yet resident, after the
// last tables). Emptied once a table's text is parsed; its room stays.
std::string& SharedText();
// Frees the shared parser's buffers and the shared text's room (after the
// start-up load).
void ReleaseSharedParser();

// Walks a table asset's row objects, calling row() for each; throws
// TableParseError for text that is not an array of objects.
void ReadRowArray(std::string& text, void* context, void (*row)(void* context, Value& object,
                                                                 size_t index));

[[noreturn]] void ThrowRowError(size_t index, std::string_view key, error_code error);

// Parses a text holding one JSON object, calling row() with it; throws
// TableParseError.
void ReadSingleObject(std::string& text, void* context, void (*row)(void* context, Value& object));

}  // namespace Json

namespace Json {

// A table's rows, in blocks that grow with the table, and its arrays' arena.
template <class T>
struct RowStore {
  RowArena arena;  // before the rows: destroyed after them
  std::vector<std::unique_ptr<T[]>> blocks;
  size_t used = 0, capacity = 0;

  T* Next() {
    if (used == capacity) {
      capacity = capacity ? std::min<size_t>(capacity * 2, 256) : 4;
      blocks.push_back(std::make_unique<T[]>(capacity));
      used = 0;
    }
    return &blocks.back()[used++];
  }
};

// Sets the arena the arrays read go to, and restores the previous one.
class ArenaScope {
 public:
  explicit ArenaScope(RowArena* arena) : previous_(CurrentArena()) { CurrentArena() = arena; }
  ~ArenaScope() { CurrentArena() = previous_; }
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

 private:
  RowArena* previous_;
};

}  // namespace Json

// Reads one row object (a row of an index file, a record sent by the
// server); throws TableParseError.
template <class T>
Ptr<T> ReadRow(std::string& text) {
  Ptr<T> out;
  Json::ArenaScope scope(nullptr);  // the row owns its arrays
  auto row = [](void* context, Json::Value& object) {
    auto value = std::make_shared<T>();
    std::string failedKey;
    if (auto e = Json::ReadRecord(object, *value, &failedKey)) Json::ThrowRowError(0, failedKey, e);
    *static_cast<Ptr<T>*>(context) = std::move(value);
  };
  Json::ReadSingleObject(text, &out, row);
  return out;
}

// Reads a table asset's text (a JSON array of row objects) into rows.
// Pads the string in place when it lacks room for the parser. `arena`, when
// given, receives the arena of the rows' store.

template <class T>
Rows<T> ReadRows(std::string& text, std::shared_ptr<RowArena>* arena = nullptr) {
  struct Context {
    Rows<T> rows;
    std::shared_ptr<Json::RowStore<T>> store = std::make_shared<Json::RowStore<T>>();
  } context;
  Json::ArenaScope scope(&context.store->arena);
  auto row = [](void* context, Json::Value& object, size_t index) {
    auto& out = *static_cast<Context*>(context);
    T* value = out.store->Next();
    std::string failedKey;
    if (auto e = Json::ReadRecord(object, *value, &failedKey)) {
      Json::ThrowRowError(index, failedKey, e);
    }
    out.rows.push_back(Ptr<T>(out.store, value));
  };
  Json::ReadRowArray(text, &context, row);
  context.store->arena.Finish();
  if (arena) *arena = std::shared_ptr<RowArena>(context.store, &context.store->arena);
  return std::move(context.rows);
}

}  // namespace Config
