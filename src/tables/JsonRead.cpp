#include "tables/JsonRead.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "qz/Format.h"

namespace Config::Json {

using simdjson::SUCCESS;
using simdjson::ondemand::json_type;
using simdjson::ondemand::number_type;

namespace {

// Integers: an integer token, or a number whose fraction is zero.
template <class Int>
error_code ReadInteger(Value& v, Int& out) {
  // The common cases first: a short integer token read from the text, then
  // any integer token, in one pass. The reader moves on only when it
  // succeeds, so anything else (null, 3.0, a too large unsigned) is read
  // again below.
  int64_t fast;
  if (ReadShortInteger(v, fast)) {
    out = static_cast<Int>(fast);  // eight digits fit either
    return SUCCESS;
  }
  if (v.get_int64().get(fast) == SUCCESS) {
    if (fast < std::numeric_limits<Int>::min() || fast > std::numeric_limits<Int>::max()) {
      return simdjson::NUMBER_OUT_OF_RANGE;
    }
    out = static_cast<Int>(fast);
    return SUCCESS;
  }
  json_type type;
  if (auto e = v.type().get(type)) return e;
  if (type == json_type::null) {
    out = 0;
    return SUCCESS;
  }
  if (type != json_type::number) return simdjson::INCORRECT_TYPE;
  number_type kind;
  if (auto e = v.get_number_type().get(kind)) return e;
  if (kind == number_type::signed_integer || kind == number_type::unsigned_integer) {
    int64_t value;
    if (auto e = v.get_int64().get(value)) return e;  // a too large unsigned fails here
    if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
      return simdjson::NUMBER_OUT_OF_RANGE;
    }
    out = static_cast<Int>(value);
    return SUCCESS;
  }
  double value;
  if (auto e = v.get_double().get(value)) return e;
  if (!(std::trunc(value) == value) || value < static_cast<double>(std::numeric_limits<Int>::min()) ||
      value >= -static_cast<double>(std::numeric_limits<Int>::min())) {
    return simdjson::INCORRECT_TYPE;
  }
  out = static_cast<Int>(value);
  return SUCCESS;
}

template <class Real>
error_code ReadReal(Value& v, Real& out) {
  double fast;  // a number: one pass; anything else is read again below
  if (v.get_double().get(fast) == SUCCESS) {
    out = static_cast<Real>(fast);
    return SUCCESS;
  }
  json_type type;
  if (auto e = v.type().get(type)) return e;
  if (type == json_type::null) {
    out = 0;
    return SUCCESS;
  }
  if (type != json_type::number) return simdjson::INCORRECT_TYPE;
  double value;
  if (auto e = v.get_double().get(value)) return e;
  out = static_cast<Real>(value);
  return SUCCESS;
}

}  // namespace

error_code ValueReader<int32_t>::Read(Value& v, int32_t& out) { return ReadInteger(v, out); }
error_code ValueReader<int64_t>::Read(Value& v, int64_t& out) { return ReadInteger(v, out); }
error_code ValueReader<float>::Read(Value& v, float& out) { return ReadReal(v, out); }
error_code ValueReader<double>::Read(Value& v, double& out) { return ReadReal(v, out); }

error_code ValueReader<bool>::Read(Value& v, bool& out) {
  json_type type;
  if (auto e = v.type().get(type)) return e;
  if (type == json_type::null) {
    out = false;
    return SUCCESS;
  }
  return v.get_bool().get(out);
}

namespace {

// A string value's characters (empty for null), in the text or in the
// parser's string buffer: good until the reader moves on.
error_code StringValue(Value& v, std::string_view& out) {
  // A string without escapes is taken from where it stands in the text;
  // only one with escapes goes through the parser's string buffer. (Not a
  // document's root value: the document must see it read to reach its end.)
  std::string_view token = v.current_depth() > 1 ? v.raw_json_token() : std::string_view();
  while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r' || token.back() == '\t'))
    token.remove_suffix(1);
  if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
    std::string_view inner = token.substr(1, token.size() - 2);
    if (inner.find('\\') == std::string_view::npos) {
      out = inner;
      return SUCCESS;
    }
  }
  json_type type;
  if (auto e = v.type().get(type)) return e;
  if (type == json_type::null) {
    out = {};
    return SUCCESS;
  }
  return v.get_string().get(out);
}

}  // namespace

error_code ValueReader<std::string>::Read(Value& v, std::string& out) {
  std::string_view text;
  if (auto e = StringValue(v, text)) return e;
  out.assign(text.data(), text.size());
  return SUCCESS;
}

error_code ValueReader<Text>::Read(Value& v, Text& out) {
  std::string_view text;
  if (auto e = StringValue(v, text)) return e;
  // A table's short texts are held in place, the others view their
  // characters in the table's arena.
  RowArena* arena = CurrentArena();
  if (!arena || text.empty())
    out = text;
  else if (text.size() <= Text::kHeldMax)
    out = Text::Held(text);
  else
    out = Text::View(arena->CopyText(text), text.size());
  return SUCCESS;
}

error_code ValueChecker<Text>::Check(Value& v) {
  std::string_view text;
  return StringValue(v, text);
}

error_code KeepRawJson(Value& v, RawJson& out, error_code (*check)(Value& v)) {
  out.text = Text();
  // Where the value starts, taken before the check moves past it.
  const char* start = v.raw_json_token().data();
  bool isNull = false;
  if (auto e = IsNull(v, isNull)) return e;
  if (isNull) return SUCCESS;
  if (auto e = check(v)) return e;
  // The check saw a well-formed array: copied up to its closing bracket,
  // without the white space between tokens.
  static thread_local std::string compact;
  compact.clear();
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (const char* p = start;; ++p) {
    const char c = *p;
    if (inString) {
      compact += c;
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    compact += c;
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if ((c == ']' || c == '}') && --depth == 0) {
      break;
    }
  }
  RowArena* arena = CurrentArena();
  if (!arena || compact.size() <= Text::kHeldMax)
    out.text = std::string_view(compact);
  else
    out.text = Text::View(arena->CopyText(compact), compact.size());
  return SUCCESS;
}

namespace {

template <class Vec>
error_code ReadVector(Value& v, Vec& out) {
  json_type type;
  if (auto e = v.type().get(type)) return e;
  out = Vec{};
  if (type == json_type::null) return SUCCESS;
  simdjson::ondemand::object object;
  if (auto e = v.get_object().get(object)) return e;
  for (auto field : object) {
    std::string_view key;
    if (auto e = field.unescaped_key().get(key)) return e;
    Value value;
    if (auto e = field.value().get(value)) return e;
    float* target = nullptr;
    if (key == "x") target = &out.x;
    else if (key == "y") target = &out.y;
    else if constexpr (requires { out.z; }) {
      if (key == "z") target = &out.z;
    }
    if (target) {
      if (auto e = ReadReal(value, *target)) return e;
    }
  }
  return SUCCESS;
}

}  // namespace

error_code ValueReader<engine::Vector2>::Read(Value& v, engine::Vector2& out) {
  return ReadVector(v, out);
}
error_code ValueReader<engine::Vector3>::Read(Value& v, engine::Vector3& out) {
  return ReadVector(v, out);
}

namespace {

// True when the raw key (the text after its opening quote) is `key` written
// without escapes. The keys hold no quote, so a shorter raw key fails at its
// closing quote, before the end of the text. A plain loop: the keys are
// short and a call to memcmp costs more than the comparison.
inline bool RawKeyIs(const char* raw, std::string_view key) {
  for (size_t i = 0; i < key.size(); ++i) {
    if (raw[i] != key[i]) return false;
  }
  return raw[key.size()] == '"';
}

}  // namespace

error_code ReadObjectFields(Value& v, void* record, const FieldTable& fields, std::string* failedKey) {
  simdjson::ondemand::object object;
  if (auto e = v.get_object().get(object)) return e;
  size_t next = 0;  // the index of the key expected next
  for (auto member : object) {
    if (auto e = member.error()) return e;
    // The field read where the iterator made it: a copy of it, built on the
    // stack field by field and read back whole, stalls on every key.
    simdjson::ondemand::field& field = member.value_unsafe();
    int index;
    std::string_view key;
    // The raw key equals the expected one only when it is that key written
    // without escapes; anything else is unescaped and looked up.
    if (next < fields.count && (fields.packed[next].bytewise ? RawKeyIs(field.key().raw(), fields.keys[next])
                                                             : fields.packed[next].Matches(field.key().raw()))) {
      index = static_cast<int>(next);
      key = fields.keys[next];
    } else {
      if (auto e = field.unescaped_key().get(key)) return e;
      index = fields.find(key);
      // An unknown key's value is skipped by the iterator as it moves on.
      if (index < 0) continue;
    }
    next = static_cast<size_t>(index) + 1;
    if (auto e = fields.read(record, index, field.value())) {
      if (failedKey) failedKey->assign(key.data(), key.size());
      return e;
    }
  }
  return SUCCESS;
}

error_code ReadObjectFieldsByKey(Value& v, void* record,
                                 error_code (*readField)(void* record, std::string_view key, Value& value,
                                                         bool& known),
                                 std::string* failedKey) {
  simdjson::ondemand::object object;
  if (auto e = v.get_object().get(object)) return e;
  for (auto field : object) {
    std::string_view key;
    if (auto e = field.unescaped_key().get(key)) return e;
    Value value;
    if (auto e = field.value().get(value)) return e;
    bool known = false;
    if (auto e = readField(record, key, value, known)) {
      if (failedKey) failedKey->assign(key.data(), key.size());
      return e;
    }
    // An unknown key's value is skipped by the iterator as it moves on.
  }
  return SUCCESS;
}

bool AtEnd(simdjson::ondemand::document& doc) {
  const char* location = nullptr;
  return doc.current_location().get(location) != SUCCESS;
}

static_assert(simdjson::SIMDJSON_PADDING <= 64, "the sources' padding (PaddedCopy) must cover the reader's");

void EnsurePadding(std::string& text) {
  if (text.capacity() < text.size() + simdjson::SIMDJSON_PADDING) {
    text.reserve(text.size() + simdjson::SIMDJSON_PADDING);
  }
}

namespace {
std::unique_ptr<simdjson::ondemand::parser>& SharedParserSlot() {
  static std::unique_ptr<simdjson::ondemand::parser> parser;
  return parser;
}
}  // namespace

void WithParser(size_t textSize, const std::function<void(simdjson::ondemand::parser&)>& read) {
  if (textSize > kSharedParserLimit) {
    simdjson::ondemand::parser own;
    read(own);
    return;
  }
  auto& shared = SharedParserSlot();
  if (!shared) shared = std::make_unique<simdjson::ondemand::parser>();
  read(*shared);
}

std::string& SharedText() {
  static std::string text;
  return text;
}

void ReleaseSharedParser() {
  SharedParserSlot().reset();
  std::string().swap(SharedText());
}

void ThrowRowError(size_t index, std::string_view key, error_code error) {
  if (key.empty()) {
    throw TableParseError(Qz::Format("row {0}: {1}", index, simdjson::error_message(error)));
  }
  throw TableParseError(
      Qz::Format("row {0}, key \"{1}\": {2}", index, key, simdjson::error_message(error)));
}

void ReadRowArray(std::string& text, void* context,
                  void (*row)(void* context, Value& object, size_t index)) {
  EnsurePadding(text);
  WithParser(text.size(), [&](simdjson::ondemand::parser& parser) {
    simdjson::ondemand::document doc;
    if (auto e = parser.iterate(text.data(), text.size(), text.capacity()).get(doc)) {
      throw TableParseError(simdjson::error_message(e));
    }
    simdjson::ondemand::array array;
    if (auto e = doc.get_array().get(array)) {
      throw TableParseError(Qz::Format("not an array of rows: {0}", simdjson::error_message(e)));
    }
    size_t index = 0;
    for (auto element : array) {
      Value object;
      if (auto e = element.get(object)) ThrowRowError(index, {}, e);
      row(context, object, index);
      ++index;
    }
    if (!AtEnd(doc)) throw TableParseError("text after the array of rows");
  });
}

void ReadSingleObject(std::string& text, void* context, void (*row)(void* context, Value& object)) {
  EnsurePadding(text);
  WithParser(text.size(), [&](simdjson::ondemand::parser& parser) {
    simdjson::ondemand::document doc;
    if (auto e = parser.iterate(text.data(), text.size(), text.capacity()).get(doc)) {
      throw TableParseError(simdjson::error_message(e));
    }
    Value object;
    if (auto e = doc.get_value().get(object)) throw TableParseError(simdjson::error_message(e));
    row(context, object);
    if (!AtEnd(doc)) throw TableParseError("text after the row");
  });
}

}  // namespace Config::Json

namespace Config::Json {

error_code ParseIntegerKey(std::string_view name, int64_t& out) {
  const char* end = name.data() + name.size();
  auto [at, fault] = std::from_chars(name.data(), end, out);
  return fault == std::errc() && at == end && !name.empty() ? simdjson::SUCCESS : simdjson::INCORRECT_TYPE;
}

ReadResult ReadTextWith(std::string_view text, void* out, error_code (*read)(Value& v, void* out)) {
  static thread_local simdjson::ondemand::parser parser;
  static thread_local std::string padded;
  padded.assign(text.data(), text.size());
  EnsurePadding(padded);
  simdjson::ondemand::document doc;
  if (auto e = parser.iterate(padded.data(), padded.size(), padded.capacity()).get(doc))
    return {simdjson::error_message(e)};
  Value value;
  if (auto e = doc.get_value().get(value)) return {simdjson::error_message(e)};
  if (auto e = read(value, out)) return {simdjson::error_message(e)};
  if (!AtEnd(doc)) return {"text after the value"};
  return {};
}

}  // namespace Config::Json
