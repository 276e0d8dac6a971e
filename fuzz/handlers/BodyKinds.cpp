#include "BodyKinds.h"

#include <cmath>
#include <limits>
#include <set>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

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

}  // namespace fuzzhandlers
