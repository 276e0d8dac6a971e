#include "BodyKinds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "model/TaskStates.h"
#include "protocol/activity/NDCActivity.h"

namespace fuzzhandlers {

namespace {

namespace pb = google::protobuf;
using FD = pb::FieldDescriptor;

constexpr int kDepth = 3;

bool OpenEnum(const FD* f) { return f->file()->syntax() == pb::FileDescriptor::SYNTAX_PROTO3; }

bool IsInteger(const FD* f) {
  switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32:
    case FD::CPPTYPE_INT64:
    case FD::CPPTYPE_UINT32:
    case FD::CPPTYPE_UINT64: return true;
    case FD::CPPTYPE_ENUM: return OpenEnum(f);
    default: return false;
  }
}

// A member of a oneof other than the one set is left alone: setting it
// would only switch the oneof.
bool Skipped(const pb::Message& m, const FD* f) {
  return f->containing_oneof() && !f->is_repeated() && !m.GetReflection()->HasField(m, f);
}

// Calls `visit(message, field, index)` for every integer (index -1 for a
// singular field) until it says false; nested messages are walked when set,
// each element of a repeated message field too.
template <class Visit>
bool WalkIntegers(pb::Message& m, int depth, Visit& visit) {
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    if (Skipped(m, f)) continue;
    if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
      if (depth >= kDepth) continue;
      if (f->is_repeated()) {
        for (int k = 0; k < r->FieldSize(m, f); ++k)
          if (!WalkIntegers(*r->MutableRepeatedMessage(&m, f, k), depth + 1, visit)) return false;
      } else if (r->HasField(m, f)) {
        if (!WalkIntegers(*r->MutableMessage(&m, f), depth + 1, visit)) return false;
      }
      continue;
    }
    if (!IsInteger(f)) continue;
    if (f->is_repeated()) {
      for (int k = 0; k < r->FieldSize(m, f); ++k)
        if (!visit(m, f, k)) return false;
    } else if (!visit(m, f, -1)) {
      return false;
    }
  }
  return true;
}

template <class Visit>
bool WalkRepeated(pb::Message& m, int depth, Visit& visit) {
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    if (f->is_repeated() && !visit(m, f)) return false;
    if (f->cpp_type() != FD::CPPTYPE_MESSAGE || depth >= kDepth || Skipped(m, f)) continue;
    if (f->is_repeated()) {
      for (int k = 0; k < r->FieldSize(m, f); ++k)
        if (!WalkRepeated(*r->MutableRepeatedMessage(&m, f, k), depth + 1, visit)) return false;
    } else if (r->HasField(m, f)) {
      if (!WalkRepeated(*r->MutableMessage(&m, f), depth + 1, visit)) return false;
    }
  }
  return true;
}

template <class T>
T ExtremeOf(Extreme e) {
  switch (e) {
    case Extreme::MinusOne: return static_cast<T>(-1);  // an unsigned field's -1 is its maximum
    case Extreme::Zero: return T{0};
    case Extreme::Min: return std::numeric_limits<T>::min();
    case Extreme::Max: return std::numeric_limits<T>::max();
  }
  return T{0};
}

// Sets integer field `f` (element `index`, or the field when -1) of `m`
// from a 64-bit value, cut to the field's width as the wire would.
void SetInteger(pb::Message& m, const FD* f, int index, int64_t value) {
  const pb::Reflection* r = m.GetReflection();
  const bool rep = index >= 0;
  switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32: {
      const auto v = static_cast<int32_t>(value);
      rep ? r->SetRepeatedInt32(&m, f, index, v) : r->SetInt32(&m, f, v);
      break;
    }
    case FD::CPPTYPE_INT64: rep ? r->SetRepeatedInt64(&m, f, index, value) : r->SetInt64(&m, f, value); break;
    case FD::CPPTYPE_UINT32: {
      const auto v = static_cast<uint32_t>(value);
      rep ? r->SetRepeatedUInt32(&m, f, index, v) : r->SetUInt32(&m, f, v);
      break;
    }
    case FD::CPPTYPE_UINT64: {
      const auto v = static_cast<uint64_t>(value);
      rep ? r->SetRepeatedUInt64(&m, f, index, v) : r->SetUInt64(&m, f, v);
      break;
    }
    case FD::CPPTYPE_ENUM: {
      const auto v = static_cast<int32_t>(value);
      rep ? r->SetRepeatedEnumValue(&m, f, index, v) : r->SetEnumValue(&m, f, v);
      break;
    }
    default: break;
  }
}

void SetExtreme(pb::Message& m, const FD* f, int index, Extreme e) {
  switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32:
    case FD::CPPTYPE_ENUM: SetInteger(m, f, index, ExtremeOf<int32_t>(e)); break;
    case FD::CPPTYPE_INT64: SetInteger(m, f, index, ExtremeOf<int64_t>(e)); break;
    case FD::CPPTYPE_UINT32: SetInteger(m, f, index, static_cast<int64_t>(ExtremeOf<uint32_t>(e))); break;
    case FD::CPPTYPE_UINT64: SetInteger(m, f, index, static_cast<int64_t>(ExtremeOf<uint64_t>(e))); break;
    default: break;
  }
}

// The numbers a random body draws from.
int64_t DrawInteger(std::mt19937& rng) {
  // Small indexes: slots, pages, positions, counts.
  static constexpr int64_t kSmall[] = {0, 1, 2, 3, 4, 5, 6, 7};
  // Ids no table holds.
  static constexpr int64_t kNoRow[] = {999999, 123456789, 2000000000, 7777777, 88888888888};
  // Time stamps: now (seconds and milliseconds), a day either side, the
  // epoch, the 32-bit end of time, the last second of the year 9999.
  static constexpr int64_t kNow = 1767225600;
  static constexpr int64_t kTimes[] = {kNow, kNow * 1000,  kNow - 86400, kNow + 86400,
                                       0,    2147483647LL, 4102444800LL, 253402300799LL};
  static constexpr int64_t kExtreme[] = {-1,
                                         std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(),
                                         std::numeric_limits<int64_t>::min(),
                                         std::numeric_limits<int64_t>::max(),
                                         std::numeric_limits<uint32_t>::max(),
                                         std::numeric_limits<int32_t>::max() - 1};
  auto pick = [&](const auto& pool) { return pool[rng() % std::size(pool)]; };
  switch (rng() % 4) {
    case 0: return pick(kSmall);
    case 1: return pick(kNoRow);
    case 2: return pick(kTimes);
    default: return pick(kExtreme);
  }
}

double DrawReal(std::mt19937& rng) {
  static const double kReals[] = {0,
                                  1,
                                  -1,
                                  0.5,
                                  1e30,
                                  -1e30,
                                  std::numeric_limits<double>::quiet_NaN(),
                                  HUGE_VAL,
                                  -HUGE_VAL,
                                  std::numeric_limits<double>::max(),
                                  1e-40};
  return kReals[rng() % std::size(kReals)];
}

// Texts; bytes fields also get bytes that are no UTF-8 (a string field would
// only make the whole body undecodable).
std::string DrawText(std::mt19937& rng, bool bytes) {
  static const char* const kTexts[] = {"",          "1",       "a",           "<color=#ff0000>x</color>",
                                       "{0}{1}{9}", "../../x", "127.0.0.1:1", "中文"};
  if (rng() % 10 == 0) return std::string(300, 'a');
  if (bytes && rng() % 8 == 0) return "\xff\xfe";
  return kTexts[rng() % std::size(kTexts)];
}

int DrawLength(std::mt19937& rng, int longLength) {
  switch (rng() % 8) {
    case 0: return 0;
    case 1: return longLength;
    case 2: return 2;
    case 3: return 3;
    default: return 1;
  }
}

// A singular scalar field set at random.
void SetRandom(pb::Message& m, const FD* f, std::mt19937& rng) {
  const pb::Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FD::CPPTYPE_MESSAGE: break;
    case FD::CPPTYPE_INT32:
    case FD::CPPTYPE_INT64:
    case FD::CPPTYPE_UINT32:
    case FD::CPPTYPE_UINT64: SetInteger(m, f, -1, DrawInteger(rng)); break;
    case FD::CPPTYPE_ENUM:
      if (OpenEnum(f) && rng() % 2)
        SetInteger(m, f, -1, DrawInteger(rng));
      else
        r->SetEnum(&m, f, f->enum_type()->value(static_cast<int>(rng() % f->enum_type()->value_count())));
      break;
    case FD::CPPTYPE_FLOAT: r->SetFloat(&m, f, static_cast<float>(DrawReal(rng))); break;
    case FD::CPPTYPE_DOUBLE: r->SetDouble(&m, f, DrawReal(rng)); break;
    case FD::CPPTYPE_BOOL: r->SetBool(&m, f, rng() % 2); break;
    case FD::CPPTYPE_STRING: r->SetString(&m, f, DrawText(rng, f->type() == FD::TYPE_BYTES)); break;
  }
}

// One random element added to a repeated field (a message one filled once).
void AddRandom(pb::Message& m, const FD* f, std::mt19937& rng) {
  const pb::Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FD::CPPTYPE_MESSAGE: FillOnce(*r->AddMessage(&m, f), kDepth - 1); break;
    case FD::CPPTYPE_INT32: r->AddInt32(&m, f, static_cast<int32_t>(DrawInteger(rng))); break;
    case FD::CPPTYPE_INT64: r->AddInt64(&m, f, DrawInteger(rng)); break;
    case FD::CPPTYPE_UINT32: r->AddUInt32(&m, f, static_cast<uint32_t>(DrawInteger(rng))); break;
    case FD::CPPTYPE_UINT64: r->AddUInt64(&m, f, static_cast<uint64_t>(DrawInteger(rng))); break;
    case FD::CPPTYPE_ENUM:
      if (OpenEnum(f) && rng() % 2)
        r->AddEnumValue(&m, f, static_cast<int32_t>(DrawInteger(rng)));
      else
        r->AddEnum(&m, f, f->enum_type()->value(static_cast<int>(rng() % f->enum_type()->value_count())));
      break;
    case FD::CPPTYPE_FLOAT: r->AddFloat(&m, f, static_cast<float>(DrawReal(rng))); break;
    case FD::CPPTYPE_DOUBLE: r->AddDouble(&m, f, DrawReal(rng)); break;
    case FD::CPPTYPE_BOOL: r->AddBool(&m, f, rng() % 2); break;
    case FD::CPPTYPE_STRING: r->AddString(&m, f, DrawText(rng, f->type() == FD::TYPE_BYTES)); break;
  }
}

// FillRandom with the depth carried.
void FillRandomAt(pb::Message& m, std::mt19937& rng, int longLength, int depth) {
  m.Clear();
  const pb::Descriptor* d = m.GetDescriptor();
  std::set<const pb::OneofDescriptor*> oneofs;
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    // One member of each oneof, picked at random.
    if (const pb::OneofDescriptor* oneof = f->containing_oneof()) {
      if (oneofs.contains(oneof)) continue;
      oneofs.insert(oneof);
      f = oneof->field(static_cast<int>(rng() % oneof->field_count()));
    }
    // Nested messages are shorter: a long list of long lists outgrows a packet.
    if (f->is_repeated()) {
      const int n = DrawLength(rng, depth == 0 ? longLength : 3);
      for (int k = 0; k < n; ++k) {
        if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
          pb::Message* added = m.GetReflection()->AddMessage(&m, f);
          if (depth < kDepth) FillRandomAt(*added, rng, longLength, depth + 1);
        } else {
          AddRandom(m, f, rng);
        }
      }
    } else if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
      if (depth < kDepth) FillRandomAt(*m.GetReflection()->MutableMessage(&m, f), rng, longLength, depth + 1);
    } else {
      SetRandom(m, f, rng);
    }
  }
}

}  // namespace

int CountIntegers(const pb::Message& message) {
  int n = 0;
  auto count = [&](pb::Message&, const FD*, int) { return ++n, true; };
  // The walk reaches nested messages through mutable accessors on set
  // fields only, which leaves a const message as it is.
  WalkIntegers(const_cast<pb::Message&>(message), 0, count);
  return n;
}

bool SetIntegerExtreme(pb::Message& message, int slot, Extreme extreme) {
  int n = 0;
  bool done = false;
  auto set = [&](pb::Message& m, const FD* f, int index) {
    if (n++ != slot) return true;
    SetExtreme(m, f, index, extreme);
    done = true;
    return false;
  };
  WalkIntegers(message, 0, set);
  return done;
}

void SetAllIntegers(pb::Message& message, Extreme extreme) {
  auto set = [&](pb::Message& m, const FD* f, int index) { return SetExtreme(m, f, index, extreme), true; };
  WalkIntegers(message, 0, set);
}

int CountRepeated(const pb::Message& message) {
  int n = 0;
  auto count = [&](pb::Message&, const FD*) { return ++n, true; };
  WalkRepeated(const_cast<pb::Message&>(message), 0, count);
  return n;
}

bool EmptyRepeated(pb::Message& message, int slot) {
  int n = 0;
  bool done = false;
  auto empty = [&](pb::Message& m, const FD* f) {
    if (n++ != slot) return true;
    m.GetReflection()->ClearField(&m, f);
    done = true;
    return false;
  };
  WalkRepeated(message, 0, empty);
  return done;
}

bool LengthenRepeated(pb::Message& message, int slot, int length, std::mt19937& rng) {
  int n = 0;
  bool done = false;
  auto lengthen = [&](pb::Message& m, const FD* f) {
    if (n++ != slot) return true;
    done = true;
    const pb::Reflection* r = m.GetReflection();
    const int had = r->FieldSize(m, f);
    for (int k = had; k < length; ++k) {
      if (had == 0) {
        AddRandom(m, f, rng);
        continue;
      }
      const int from = k % had;
      switch (f->cpp_type()) {
        case FD::CPPTYPE_MESSAGE: r->AddMessage(&m, f)->CopyFrom(r->GetRepeatedMessage(m, f, from)); break;
        case FD::CPPTYPE_INT32: r->AddInt32(&m, f, r->GetRepeatedInt32(m, f, from)); break;
        case FD::CPPTYPE_INT64: r->AddInt64(&m, f, r->GetRepeatedInt64(m, f, from)); break;
        case FD::CPPTYPE_UINT32: r->AddUInt32(&m, f, r->GetRepeatedUInt32(m, f, from)); break;
        case FD::CPPTYPE_UINT64: r->AddUInt64(&m, f, r->GetRepeatedUInt64(m, f, from)); break;
        case FD::CPPTYPE_ENUM: r->AddEnumValue(&m, f, r->GetRepeatedEnumValue(m, f, from)); break;
        case FD::CPPTYPE_FLOAT: r->AddFloat(&m, f, r->GetRepeatedFloat(m, f, from)); break;
        case FD::CPPTYPE_DOUBLE: r->AddDouble(&m, f, r->GetRepeatedDouble(m, f, from)); break;
        case FD::CPPTYPE_BOOL: r->AddBool(&m, f, r->GetRepeatedBool(m, f, from)); break;
        case FD::CPPTYPE_STRING: r->AddString(&m, f, r->GetRepeatedString(m, f, from)); break;
      }
    }
    return false;
  };
  WalkRepeated(message, 0, lengthen);
  return done;
}

void FillRandom(pb::Message& message, std::mt19937& rng, int longLength) { FillRandomAt(message, rng, longLength, 0); }

void FillOnce(pb::Message& message, int depth) {
  const pb::Descriptor* d = message.GetDescriptor();
  const pb::Reflection* r = message.GetReflection();
  std::set<const pb::OneofDescriptor*> oneofs;
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    if (const pb::OneofDescriptor* oneof = f->containing_oneof(); oneof && !oneofs.insert(oneof).second) continue;
    const bool repeated = f->is_repeated();
    switch (f->cpp_type()) {
      case FD::CPPTYPE_MESSAGE:
        if (depth >= kDepth) break;
        FillOnce(repeated ? *r->AddMessage(&message, f) : *r->MutableMessage(&message, f), depth + 1);
        break;
      case FD::CPPTYPE_INT32: repeated ? r->AddInt32(&message, f, 1) : r->SetInt32(&message, f, 1); break;
      case FD::CPPTYPE_INT64: repeated ? r->AddInt64(&message, f, 1) : r->SetInt64(&message, f, 1); break;
      case FD::CPPTYPE_UINT32: repeated ? r->AddUInt32(&message, f, 1) : r->SetUInt32(&message, f, 1); break;
      case FD::CPPTYPE_UINT64: repeated ? r->AddUInt64(&message, f, 1) : r->SetUInt64(&message, f, 1); break;
      case FD::CPPTYPE_FLOAT: repeated ? r->AddFloat(&message, f, 1) : r->SetFloat(&message, f, 1); break;
      case FD::CPPTYPE_DOUBLE: repeated ? r->AddDouble(&message, f, 1) : r->SetDouble(&message, f, 1); break;
      case FD::CPPTYPE_BOOL: repeated ? r->AddBool(&message, f, true) : r->SetBool(&message, f, true); break;
      case FD::CPPTYPE_ENUM: {
        const pb::EnumDescriptor* e = f->enum_type();
        const pb::EnumValueDescriptor* value = e->value(e->value_count() > 1 ? 1 : 0);
        repeated ? r->AddEnum(&message, f, value) : r->SetEnum(&message, f, value);
        break;
      }
      case FD::CPPTYPE_STRING: repeated ? r->AddString(&message, f, "1") : r->SetString(&message, f, "1"); break;
    }
  }
}

// --- Deep trees ---

namespace {

// A tree in bytes: `node`'s `bytes` field holds, when its `kind` is one of
// `groupKinds`, a `container` whose repeated `children` are nodes again.
struct TreeInBytes {
  const char* node;
  const char* kind;
  std::vector<int64_t> groupKinds;
  const char* bytes;
  const char* container;
  const char* children;
};
const TreeInBytes kTreesInBytes[] = {
    // A task's targets: a serial or parallel group holds its targets.
    {"Pb.TaskTargetState",
     "type",
     {Model::TaskTargetState::线行, Model::TaskTargetState::并行},
     "data",
     "Pb.TaskTargetStateData_Complex",
     "childs"},
};

// A bytes field holding a message whose class the carrier's `kind` names.
struct MessageInBytes {
  const char* carrier;
  const char* kind;
  const char* bytes;
  std::vector<std::pair<int64_t, const char*>> classes;
};
const MessageInBytes kMessagesInBytes[] = {
    // A dynamic activity's player state, by the activity's kind: the kinds
    // whose state holds tasks.
    {"Pb.DynamicActivityUserState",
     "type",
     "data",
     {{NDCActivity::七日狂欢, "Pb.DynAct7DayUserStateExtraData"},
      {NDCActivity::百万钻石, "Pb.DynActMillionDiamondUserState"},
      {NDCActivity::累积充值, "Pb.DynActRechargeUserState"}}},
};

// A field naming the table row of a record that holds a tree.
struct RowField {
  const char* record;
  const char* field;
};
const RowField kTreeRows[] = {{"Pb.TaskState", "taskId"}, {"Pb.TaskStateEntry", "key"}};

// The tables above, their names looked up.
struct Tree {
  const pb::Message* node;
  const FD* kind;
  std::vector<int64_t> groupKinds;
  const FD* bytes;
  const FD* children;
};
struct Carrier {
  const FD* kind;
  const FD* bytes;
  std::map<int64_t, const pb::Message*> classes;
};
struct Lists {
  std::map<const pb::Descriptor*, Tree> trees;
  std::map<const pb::Descriptor*, Carrier> carriers;
  std::map<const pb::Descriptor*, const FD*> rows;
};

[[noreturn]] void Unknown(const char* what, const char* name) {
  std::fprintf(stderr, "fuzz_handlers: the tree lists name %s %s, which the client does not have\n", what, name);
  std::abort();
}
const pb::Descriptor* MessageNamed(const char* name) {
  const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName(name);
  if (!d) Unknown("the message", name);
  return d;
}
const FD* FieldNamed(const pb::Descriptor* d, const char* name) {
  const FD* f = d->FindFieldByName(name);
  if (!f) Unknown(d->full_name().c_str(), name);
  return f;
}
const pb::Message* PrototypeNamed(const char* name) {
  return pb::MessageFactory::generated_factory()->GetPrototype(MessageNamed(name));
}

const Lists& TheLists() {
  static const Lists lists = [] {
    Lists out;
    for (const TreeInBytes& t : kTreesInBytes) {
      const pb::Descriptor* node = MessageNamed(t.node);
      out.trees[node] = Tree{PrototypeNamed(t.node), FieldNamed(node, t.kind), t.groupKinds, FieldNamed(node, t.bytes),
                             FieldNamed(MessageNamed(t.container), t.children)};
    }
    for (const MessageInBytes& c : kMessagesInBytes) {
      const pb::Descriptor* carrier = MessageNamed(c.carrier);
      Carrier& entry = out.carriers[carrier];
      entry.kind = FieldNamed(carrier, c.kind);
      entry.bytes = FieldNamed(carrier, c.bytes);
      for (const auto& [kind, name] : c.classes) entry.classes[kind] = PrototypeNamed(name);
    }
    for (const RowField& row : kTreeRows) {
      const pb::Descriptor* record = MessageNamed(row.record);
      out.rows[record] = FieldNamed(record, row.field);
    }
    return out;
  }();
  return lists;
}

int64_t GetInteger(const pb::Message& m, const FD* f) {
  const pb::Reflection* r = m.GetReflection();
  switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32: return r->GetInt32(m, f);
    case FD::CPPTYPE_INT64: return r->GetInt64(m, f);
    case FD::CPPTYPE_UINT32: return r->GetUInt32(m, f);
    case FD::CPPTYPE_UINT64: return static_cast<int64_t>(r->GetUInt64(m, f));
    case FD::CPPTYPE_ENUM: return r->GetEnumValue(m, f);
    default: return 0;
  }
}

// The message a carrier's bytes hold by its kind, or none.
const pb::Message* CarriedClass(const Carrier& carrier, const pb::Message& m) {
  const auto it = carrier.classes.find(GetInteger(m, carrier.kind));
  return it == carrier.classes.end() ? nullptr : it->second;
}

// Whether a message of `type` can hold a tree node: in its message fields
// at any depth, and when `carried`, in the carrying bytes fields too.
bool Reaches(const pb::Descriptor* type, bool carried) {
  static std::map<std::pair<const pb::Descriptor*, bool>, bool> known;
  if (const auto it = known.find({type, carried}); it != known.end()) return it->second;
  const Lists& lists = TheLists();
  std::set<const pb::Descriptor*> seen{type};
  std::vector<const pb::Descriptor*> next{type};
  bool found = false;
  auto visit = [&](const pb::Descriptor* d) {
    if (seen.insert(d).second) next.push_back(d);
  };
  while (!next.empty() && !found) {
    const pb::Descriptor* d = next.back();
    next.pop_back();
    if (lists.trees.contains(d)) found = true;
    if (const auto c = lists.carriers.find(d); carried && c != lists.carriers.end())
      for (const auto& [kind, prototype] : c->second.classes) visit(prototype->GetDescriptor());
    for (int i = 0; i < d->field_count(); ++i)
      if (d->field(i)->cpp_type() == FD::CPPTYPE_MESSAGE) visit(d->field(i)->message_type());
  }
  known[{type, carried}] = found;
  return found;
}

void AppendVarint(std::string& out, uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// The tag of a length-delimited field.
std::string TagOf(const FD* f) {
  std::string tag;
  AppendVarint(tag, static_cast<uint64_t>(f->number()) << 3 | 2);
  return tag;
}

int64_t GroupKindAt(const Tree& tree, int groupKind, int level) {
  const size_t count = tree.groupKinds.size();
  return tree.groupKinds[static_cast<size_t>(groupKind < 0 ? level : groupKind) % count];
}

// The bytes of the top node of a chain `depth` groups deep: a container
// holding the node one level down, and so on to the innermost, an empty
// group. Every level's length depends on all the levels below it, so the
// bytes are written from the innermost level outwards, reversed, and turned
// round once at the end: each byte is written once.
std::string GroupChain(const Tree& tree, int depth, int groupKind) {
  if (depth < 2) return {};
  // A node of each kind with only its kind set, and no bytes: a group's
  // bytes field follows it. The container holds nothing but its children.
  std::map<int64_t, std::string> heads;
  for (int64_t kind : tree.groupKinds) {
    std::unique_ptr<pb::Message> node(tree.node->New());
    SetInteger(*node, tree.kind, -1, kind);
    heads[kind] = node->SerializeAsString();
  }
  const std::string bytesTag = TagOf(tree.bytes), childTag = TagOf(tree.children);
  std::string reversed;
  reversed.reserve(static_cast<size_t>(depth) * (heads.begin()->second.size() + bytesTag.size() + childTag.size() + 8));
  auto put = [&](std::string_view bytes) { reversed.append(bytes.rbegin(), bytes.rend()); };
  // The length of everything written so far, which is what the field being
  // written holds.
  auto putLength = [&] {
    std::string length;
    AppendVarint(length, reversed.size());
    put(length);
  };
  put(heads[GroupKindAt(tree, groupKind, depth - 1)]);
  for (int level = depth - 2;; --level) {
    // The container of the node at `level`, holding the node below it.
    putLength();
    put(childTag);
    if (level == 0) break;
    // The node at `level`: its kind and its bytes, the container.
    putLength();
    put(bytesTag);
    put(heads[GroupKindAt(tree, groupKind, level)]);
  }
  std::reverse(reversed.begin(), reversed.end());
  return reversed;
}

struct Nesting {
  int depth;
  int groupKind;
  const std::set<int64_t>& rows;
  // Each tree's chain, built on first use.
  std::map<const Tree*, std::string> chains;
};

// Beyond this many messages down the walk creates no message; it only
// follows those that are set.
constexpr int kCreateDepth = 16;

int Nest(pb::Message& m, Nesting& nesting, int level);

// A field of `m` that is unset or empty given a message that holds a tree;
// the number of trees set (none: the field is left as it was).
int NestCreated(pb::Message& m, const FD* f, Nesting& nesting, int level) {
  const pb::Reflection* r = m.GetReflection();
  if (f->is_repeated()) {
    const int places = Nest(*r->AddMessage(&m, f), nesting, level + 1);
    if (!places) r->RemoveLast(&m, f);
    return places;
  }
  const int places = Nest(*r->MutableMessage(&m, f), nesting, level + 1);
  if (!places) r->ClearField(&m, f);
  return places;
}

int Nest(pb::Message& m, Nesting& nesting, int level) {
  const Lists& lists = TheLists();
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* r = m.GetReflection();
  if (const auto it = lists.trees.find(d); it != lists.trees.end()) {
    const Tree& tree = it->second;
    auto [chain, fresh] = nesting.chains.try_emplace(&tree);
    if (fresh) chain->second = GroupChain(tree, nesting.depth, nesting.groupKind);
    SetInteger(m, tree.kind, -1, GroupKindAt(tree, nesting.groupKind, 0));
    r->SetString(&m, tree.bytes, chain->second);
    return 1;
  }
  int places = 0;
  if (const auto it = lists.carriers.find(d); it != lists.carriers.end()) {
    if (const pb::Message* prototype = CarriedClass(it->second, m)) {
      std::unique_ptr<pb::Message> inner(prototype->New());
      if (!inner->ParsePartialFromString(r->GetString(m, it->second.bytes))) inner->Clear();
      if (const int carried = Nest(*inner, nesting, level + 1)) {
        r->SetString(&m, it->second.bytes, inner->SerializePartialAsString());
        places += carried;
      }
    }
  }
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    if (f->cpp_type() != FD::CPPTYPE_MESSAGE || !Reaches(f->message_type(), true)) continue;
    // A message made where there is none must be able to hold a node of its
    // own; a carrier made empty holds no message.
    const bool creates = level < kCreateDepth && Reaches(f->message_type(), false);
    if (f->is_repeated()) {
      int set = 0;
      for (int k = 0; k < r->FieldSize(m, f) && !set; ++k)
        set = Nest(*r->MutableRepeatedMessage(&m, f, k), nesting, level + 1);
      if (!set && creates) set = NestCreated(m, f, nesting, level);
      places += set;
    } else if (r->HasField(m, f)) {
      places += Nest(*r->MutableMessage(&m, f), nesting, level + 1);
    } else if (creates && !(f->containing_oneof() && r->HasOneof(m, f->containing_oneof()))) {
      // A member of a oneof is made only when no other one is set.
      places += NestCreated(m, f, nesting, level);
    }
  }
  if (const auto it = lists.rows.find(d);
      places && it != lists.rows.end() && !nesting.rows.empty() && !nesting.rows.contains(GetInteger(m, it->second)))
    SetInteger(m, it->second, -1, *nesting.rows.begin());
  return places;
}

void CollectRows(const pb::Message& m, std::set<int64_t>& rows, int level) {
  if (level > 100) return;  // guard: protobuf's own nesting limit
  const Lists& lists = TheLists();
  const pb::Descriptor* d = m.GetDescriptor();
  const pb::Reflection* r = m.GetReflection();
  if (!Reaches(d, true)) return;
  if (const auto it = lists.rows.find(d); it != lists.rows.end())
    if (const int64_t row = GetInteger(m, it->second)) rows.insert(row);
  if (const auto it = lists.carriers.find(d); it != lists.carriers.end()) {
    if (const pb::Message* prototype = CarriedClass(it->second, m)) {
      std::unique_ptr<pb::Message> inner(prototype->New());
      if (inner->ParsePartialFromString(r->GetString(m, it->second.bytes))) CollectRows(*inner, rows, level + 1);
    }
  }
  for (int i = 0; i < d->field_count(); ++i) {
    const FD* f = d->field(i);
    if (f->cpp_type() != FD::CPPTYPE_MESSAGE) continue;
    if (f->is_repeated()) {
      for (int k = 0; k < r->FieldSize(m, f); ++k) CollectRows(r->GetRepeatedMessage(m, f, k), rows, level + 1);
    } else if (r->HasField(m, f)) {
      CollectRows(r->GetMessage(m, f), rows, level + 1);
    }
  }
}

}  // namespace

int NestTrees(pb::Message& message, int depth, int groupKind, const std::set<int64_t>& rows) {
  Nesting nesting{std::max(depth, 1), groupKind, rows, {}};
  return Nest(message, nesting, 0);
}

bool HoldsTree(const pb::Descriptor* type) { return Reaches(type, true); }

void CollectTreeRows(const pb::Message& message, std::set<int64_t>& rows) { CollectRows(message, rows, 0); }

}  // namespace fuzzhandlers
