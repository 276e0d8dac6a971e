#include "protocol/PbMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace PbMessage {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

bool IsNegativeZero(double v) { return v == 0 && std::signbit(v); }

// Where the floats of a message type can be: its own float and double
// fields, and its message fields whose types can hold floats at some depth,
// each with the plan of that type. Types that cannot hold floats have no
// plan (nullptr), and sending them costs one lookup.
struct FloatPlan {
  std::vector<const FieldDescriptor*> floats;
  std::vector<std::pair<const FieldDescriptor*, const FloatPlan*>> messages;
  // The same fields by number, for reading an encoding: a float, a double,
  // or a message with the plan of its type.
  struct Numbered {
    int number;
    bool isDouble;
    const FloatPlan* message;
  };
  std::vector<Numbered> numbered;
};

bool IsFloating(const FieldDescriptor* f) {
  return f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT || f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE;
}

bool ReachesFloats(const Descriptor* type) {
  // Reachability over the type graph (message types may nest themselves).
  std::vector<const Descriptor*> pending{type};
  std::unordered_set<const Descriptor*> seen{type};
  while (!pending.empty()) {
    const Descriptor* d = pending.back();
    pending.pop_back();
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      if (IsFloating(f)) return true;
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && seen.insert(f->message_type()).second)
        pending.push_back(f->message_type());
    }
  }
  return false;
}

using PlanTable = std::unordered_map<const Descriptor*, std::unique_ptr<FloatPlan>>;

// Made once per type and never changed. A type is entered before its
// fields are planned, so a type that nests itself finds its own plan.
const FloatPlan* BuildPlan(PlanTable& table, const Descriptor* type) {
  auto [it, added] = table.try_emplace(type);
  if (!added || !ReachesFloats(type)) return it->second.get();
  it->second = std::make_unique<FloatPlan>();
  FloatPlan* plan = it->second.get();
  for (int i = 0; i < type->field_count(); ++i) {
    const FieldDescriptor* f = type->field(i);
    if (IsFloating(f)) {
      plan->floats.push_back(f);
      plan->numbered.push_back({f->number(), f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE, nullptr});
    } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (const FloatPlan* child = BuildPlan(table, f->message_type())) {
        plan->messages.emplace_back(f, child);
        plan->numbered.push_back({f->number(), false, child});
      }
    }
  }
  return plan;
}

const FloatPlan* KnownPlan(const Descriptor* type);

// Sends may come from more than one thread. Plans are never changed or
// freed, so each thread keeps the ones it has asked for and takes the lock
// only the first time it sends a type.
const FloatPlan* PlanFor(const Descriptor* type) {
  // The type sent last, then the others.
  thread_local const Descriptor* lastType = nullptr;
  thread_local const FloatPlan* lastPlan = nullptr;
  if (type == lastType) return lastPlan;
  const FloatPlan* plan = KnownPlan(type);
  lastType = type;
  lastPlan = plan;
  return plan;
}

const FloatPlan* KnownPlan(const Descriptor* type) {
  thread_local std::unordered_map<const Descriptor*, const FloatPlan*> known;
  if (auto it = known.find(type); it != known.end()) return it->second;
  static std::mutex mutex;
  static PlanTable table;
  const FloatPlan* plan;
  {
    std::lock_guard lock(mutex);
    plan = BuildPlan(table, type);
  }
  known.emplace(type, plan);
  return plan;
}

bool ReadVarint(const uint8_t*& p, const uint8_t* end, uint64_t& value) {
  if (p < end && *p < 0x80) {  // most tags and lengths are one byte
    value = *p++;
    return true;
  }
  value = 0;
  for (int shift = 0; shift < 64 && p < end; shift += 7) {
    const uint8_t byte = *p++;
    value |= uint64_t(byte & 0x7f) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

// Whether `n` little-endian bytes at p spell the bits of -0.
bool IsNegativeZeroBits(const uint8_t* p, int n) {
  for (int i = 0; i < n - 1; ++i)
    if (p[i] != 0) return false;
  return p[n - 1] == 0x80;
}

// Whether some four bytes of [data, data + size) read 00 00 00 80, the tail
// of a float or double -0.
bool HasNegativeZeroBits(const uint8_t* data, size_t size) {
  if (size < 4) return false;
  const uint8_t* end = data + size;
  for (const uint8_t* p = data + 3; p < end; ++p) {
    p = static_cast<const uint8_t*>(std::memchr(p, 0x80, static_cast<size_t>(end - p)));
    if (p == nullptr) return false;
    if (p[-1] == 0 && p[-2] == 0 && p[-3] == 0) return true;
  }
  return false;
}

// Reads an encoding of a type with `plan`: false when none of the plan's
// floats is written as -0. Anything it does not follow (groups, a cut or
// malformed encoding) counts as a possible -0.
bool EncodingMayHoldNegativeZero(const uint8_t* p, const uint8_t* end, const FloatPlan& plan) {
  while (p < end) {
    uint64_t tag;
    if (!ReadVarint(p, end, tag)) return true;
    const auto number = static_cast<int>(tag >> 3);
    const auto wire = static_cast<int>(tag & 7);
    const FloatPlan::Numbered* field = nullptr;
    for (const auto& n : plan.numbered) {
      if (n.number == number) {
        field = &n;
        break;
      }
    }
    const int width = field != nullptr && field->isDouble ? 8 : 4;
    switch (wire) {
      case 0: {
        uint64_t ignored;
        if (!ReadVarint(p, end, ignored)) return true;
        break;
      }
      case 1:
      case 5: {
        const int size = wire == 1 ? 8 : 4;
        if (end - p < size) return true;
        if (field != nullptr && field->message == nullptr && width == size && IsNegativeZeroBits(p, size))
          return true;
        p += size;
        break;
      }
      case 2: {
        uint64_t length;
        if (!ReadVarint(p, end, length) || length > static_cast<uint64_t>(end - p)) return true;
        const uint8_t* inner = p;
        p += length;
        if (field == nullptr) break;
        if (field->message != nullptr) {
          if (EncodingMayHoldNegativeZero(inner, p, *field->message)) return true;
        } else {
          // A packed list.
          if (length % static_cast<uint64_t>(width) != 0) return true;
          for (; inner < p; inner += width)
            if (IsNegativeZeroBits(inner, width)) return true;
        }
        break;
      }
      default:
        return true;
    }
  }
  return false;
}

// Calls visit(field, index, value) for every float or double of `m`'s own
// fields (index -1 for a single field); stops when visit returns true.
template <class Visit>
bool VisitFloats(const Message& m, const Reflection* r, const FloatPlan& plan, Visit&& visit) {
  for (const FieldDescriptor* f : plan.floats) {
    const bool isFloat = f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT;
    if (f->is_repeated()) {
      for (int i = 0; i < r->FieldSize(m, f); ++i)
        if (visit(f, i, isFloat ? double(r->GetRepeatedFloat(m, f, i)) : r->GetRepeatedDouble(m, f, i))) return true;
    } else if (visit(f, -1, isFloat ? double(r->GetFloat(m, f)) : r->GetDouble(m, f))) {
      return true;
    }
  }
  return false;
}

bool FindNegativeZero(const Message& m, const FloatPlan& plan) {
  const Reflection* r = m.GetReflection();
  if (VisitFloats(m, r, plan, [](const FieldDescriptor*, int, double v) { return IsNegativeZero(v); })) return true;
  for (const auto& [f, child] : plan.messages) {
    if (f->is_repeated()) {
      for (int i = 0; i < r->FieldSize(m, f); ++i)
        if (FindNegativeZero(r->GetRepeatedMessage(m, f, i), *child)) return true;
    } else if (r->HasField(m, f) && FindNegativeZero(r->GetMessage(m, f), *child)) {
      return true;
    }
  }
  return false;
}

bool FixNegativeZeros(Message& m, const FloatPlan& plan) {
  const Reflection* r = m.GetReflection();
  bool changed = false;
  VisitFloats(m, r, plan, [&](const FieldDescriptor* f, int i, double v) {
    if (!IsNegativeZero(v)) return false;
    const bool isFloat = f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT;
    if (i < 0 && isFloat) r->SetFloat(&m, f, 0.0f);
    if (i < 0 && !isFloat) r->SetDouble(&m, f, 0.0);
    if (i >= 0 && isFloat) r->SetRepeatedFloat(&m, f, i, 0.0f);
    if (i >= 0 && !isFloat) r->SetRepeatedDouble(&m, f, i, 0.0);
    changed = true;
    return false;
  });
  for (const auto& [f, child] : plan.messages) {
    if (f->is_repeated()) {
      for (int i = 0; i < r->FieldSize(m, f); ++i)
        if (FindNegativeZero(r->GetRepeatedMessage(m, f, i), *child))
          changed = FixNegativeZeros(*r->MutableRepeatedMessage(&m, f, i), *child) || changed;
    } else if (r->HasField(m, f) && FindNegativeZero(r->GetMessage(m, f), *child)) {
      changed = FixNegativeZeros(*r->MutableMessage(&m, f), *child) || changed;
    }
  }
  return changed;
}

template <class Visit>
void ForEachSetField(const Message& m, Visit&& visit) {
  std::vector<const FieldDescriptor*> fields;
  m.GetReflection()->ListFields(m, &fields);
  for (const FieldDescriptor* f : fields) visit(f);
}

// A repeated record declared in place of a map: a message type named
// "...Entry" whose only fields are key = 1 and value = 2.
bool IsEntryList(const FieldDescriptor* f) {
  if (!f->is_repeated() || f->is_map() || f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return false;
  const Descriptor* d = f->message_type();
  if (d->field_count() != 2 || !d->name().ends_with("Entry")) return false;
  const FieldDescriptor* key = d->FindFieldByNumber(1);
  const FieldDescriptor* value = d->FindFieldByNumber(2);
  return key && value && key->name() == "key" && value->name() == "value" && !key->is_repeated();
}

int CompareKeys(const Message& a, const Message& b, const FieldDescriptor* key) {
  const Reflection* r = a.GetReflection();
  auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (key->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return cmp(r->GetInt32(a, key), r->GetInt32(b, key));
    case FieldDescriptor::CPPTYPE_INT64: return cmp(r->GetInt64(a, key), r->GetInt64(b, key));
    case FieldDescriptor::CPPTYPE_UINT32: return cmp(r->GetUInt32(a, key), r->GetUInt32(b, key));
    case FieldDescriptor::CPPTYPE_UINT64: return cmp(r->GetUInt64(a, key), r->GetUInt64(b, key));
    case FieldDescriptor::CPPTYPE_BOOL: return cmp(r->GetBool(a, key), r->GetBool(b, key));
    case FieldDescriptor::CPPTYPE_STRING: return cmp(r->GetString(a, key), r->GetString(b, key));
    default: return 0;
  }
}

// Puts `m` into a form whose deterministic encoding is the same for all
// messages equal to it: entry lists become sets (a repeated key keeps its
// first place and takes the last value, as a map built in arrival order
// does) sorted by key, and unknown fields are ordered by number.
void Normalise(Message& m) {
  const Reflection* r = m.GetReflection();
  ForEachSetField(m, [&](const FieldDescriptor* f) {
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return;
    if (!f->is_repeated()) {
      Normalise(*r->MutableMessage(&m, f));
      return;
    }
    for (int i = 0; i < r->FieldSize(m, f); ++i) Normalise(*r->MutableRepeatedMessage(&m, f, i));
    if (!IsEntryList(f)) return;

    const FieldDescriptor* key = f->message_type()->FindFieldByNumber(1);
    std::vector<std::unique_ptr<Message>> entries;
    for (int i = 0; i < r->FieldSize(m, f); ++i) {
      const Message& entry = r->GetRepeatedMessage(m, f, i);
      auto same = std::find_if(entries.begin(), entries.end(),
                               [&](const auto& e) { return CompareKeys(*e, entry, key) == 0; });
      if (same != entries.end()) {
        (*same)->CopyFrom(entry);
      } else {
        entries.emplace_back(entry.New());
        entries.back()->CopyFrom(entry);
      }
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [&](const auto& a, const auto& b) { return CompareKeys(*a, *b, key) < 0; });
    r->ClearField(&m, f);
    for (auto& entry : entries) r->AddAllocatedMessage(&m, f, entry.release());
  });

  google::protobuf::UnknownFieldSet* unknown = r->MutableUnknownFields(&m);
  if (unknown->field_count() > 1) {
    std::vector<int> order(static_cast<size_t>(unknown->field_count()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return unknown->field(a).number() < unknown->field(b).number(); });
    google::protobuf::UnknownFieldSet sorted;
    for (int i : order) sorted.AddField(unknown->field(i));
    unknown->Swap(&sorted);
  }
}

}  // namespace

bool HasNegativeZero(const Message& message) {
  const FloatPlan* plan = PlanFor(message.GetDescriptor());
  return plan != nullptr && FindNegativeZero(message, *plan);
}

bool MayWriteNegativeZero(const Message& message, const uint8_t* data, size_t size) {
  // Every -0 is written as 00 00 00 80 (float) or 00 .. 00 80 (double):
  // bytes without a 0x80 behind three zeros hold none, whatever the type.
  // This costs a pass over the bytes and no lookup of the type.
  if (!HasNegativeZeroBits(data, size)) return false;
  const FloatPlan* plan = PlanFor(message.GetDescriptor());
  return plan != nullptr && EncodingMayHoldNegativeZero(data, data + size, *plan);
}

bool ClearNegativeZeros(Message& message) {
  const FloatPlan* plan = PlanFor(message.GetDescriptor());
  return plan != nullptr && FixNegativeZeros(message, *plan);
}

std::string SerializeDeterministic(const Message& message) {
  std::string out;
  {
    google::protobuf::io::StringOutputStream stream(&out);
    google::protobuf::io::CodedOutputStream coded(&stream);
    coded.SetSerializationDeterministic(true);
    message.SerializeToCodedStream(&coded);
  }
  return out;
}

bool Equals(const Message& a, const Message& b) {
  if (&a == &b) return true;
  if (a.GetDescriptor() != b.GetDescriptor()) return false;
  if (SerializeDeterministic(a) == SerializeDeterministic(b)) return true;
  // Different bytes can still be equal messages: entry lists in another
  // order, unknown fields of different numbers in another order.
  std::unique_ptr<Message> x(a.New()), y(b.New());
  x->CopyFrom(a);
  y->CopyFrom(b);
  Normalise(*x);
  Normalise(*y);
  return SerializeDeterministic(*x) == SerializeDeterministic(*y);
}

void ParseInto(google::protobuf::MessageLite& message, const void* data, size_t size) {
  if (size > static_cast<size_t>(INT32_MAX) || !message.ParseFromArray(data, static_cast<int>(size))) {
    throw InvalidProtocolBufferException("Protocol message " + message.GetTypeName() + " could not be parsed from " +
                                         std::to_string(size) + " bytes");
  }
}

}  // namespace PbMessage
