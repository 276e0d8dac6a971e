#include "protocol/PbMessage.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <cmath>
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

// Whether a message of this type can hold a float or double at any depth.
// Most messages cannot, and sending them then skips the walk. Cached per
// type; sends may come from more than one thread.
bool MayHoldFloats(const Descriptor* type) {
  static std::mutex mutex;
  static std::unordered_map<const Descriptor*, bool> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(type); it != cache.end()) return it->second;

  // Reachability over the type graph (message types may nest themselves).
  bool result = false;
  std::vector<const Descriptor*> pending{type};
  std::unordered_set<const Descriptor*> seen{type};
  while (!pending.empty() && !result) {
    const Descriptor* d = pending.back();
    pending.pop_back();
    for (int i = 0; i < d->field_count() && !result; ++i) {
      const FieldDescriptor* f = d->field(i);
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT || f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE)
        result = true;
      else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && seen.insert(f->message_type()).second)
        pending.push_back(f->message_type());
    }
  }
  cache.emplace(type, result);
  return result;
}

template <class Visit>
void ForEachSetField(const Message& m, Visit&& visit) {
  std::vector<const FieldDescriptor*> fields;
  m.GetReflection()->ListFields(m, &fields);
  for (const FieldDescriptor* f : fields) visit(f);
}

bool FindNegativeZero(const Message& m) {
  if (!MayHoldFloats(m.GetDescriptor())) return false;
  const Reflection* r = m.GetReflection();
  bool found = false;
  ForEachSetField(m, [&](const FieldDescriptor* f) {
    if (found) return;
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_FLOAT:
        if (f->is_repeated()) {
          for (int i = 0; i < r->FieldSize(m, f) && !found; ++i) found = IsNegativeZero(r->GetRepeatedFloat(m, f, i));
        } else {
          found = IsNegativeZero(r->GetFloat(m, f));
        }
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        if (f->is_repeated()) {
          for (int i = 0; i < r->FieldSize(m, f) && !found; ++i) found = IsNegativeZero(r->GetRepeatedDouble(m, f, i));
        } else {
          found = IsNegativeZero(r->GetDouble(m, f));
        }
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        if (f->is_repeated()) {
          for (int i = 0; i < r->FieldSize(m, f) && !found; ++i) found = FindNegativeZero(r->GetRepeatedMessage(m, f, i));
        } else {
          found = FindNegativeZero(r->GetMessage(m, f));
        }
        break;
      default:
        break;
    }
  });
  return found;
}

bool FixNegativeZeros(Message& m) {
  if (!MayHoldFloats(m.GetDescriptor())) return false;
  const Reflection* r = m.GetReflection();
  bool changed = false;
  ForEachSetField(m, [&](const FieldDescriptor* f) {
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_FLOAT:
        if (f->is_repeated()) {
          for (int i = 0; i < r->FieldSize(m, f); ++i)
            if (IsNegativeZero(r->GetRepeatedFloat(m, f, i))) r->SetRepeatedFloat(&m, f, i, 0.0f), changed = true;
        } else if (IsNegativeZero(r->GetFloat(m, f))) {
          r->SetFloat(&m, f, 0.0f);
          changed = true;
        }
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        if (f->is_repeated()) {
          for (int i = 0; i < r->FieldSize(m, f); ++i)
            if (IsNegativeZero(r->GetRepeatedDouble(m, f, i))) r->SetRepeatedDouble(&m, f, i, 0.0), changed = true;
        } else if (IsNegativeZero(r->GetDouble(m, f))) {
          r->SetDouble(&m, f, 0.0);
          changed = true;
        }
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        if (!MayHoldFloats(f->message_type())) break;
        if (f->is_repeated()) {
          for (int i = 0; i < r->FieldSize(m, f); ++i)
            if (FindNegativeZero(r->GetRepeatedMessage(m, f, i)))
              changed = FixNegativeZeros(*r->MutableRepeatedMessage(&m, f, i)) || changed;
        } else {
          changed = FixNegativeZeros(*r->MutableMessage(&m, f)) || changed;
        }
        break;
      default:
        break;
    }
  });
  return changed;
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

bool HasNegativeZero(const Message& message) { return FindNegativeZero(message); }

bool ClearNegativeZeros(Message& message) { return FixNegativeZeros(message); }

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
