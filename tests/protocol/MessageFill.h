/*
 * Walks a message through its descriptor and reflection instead of generated accessors, so one
 * function serves any generated type. The fields of each level get numbers built from the salt,
 * and a submessage is filled by a recursive call whose salt is its parent's number.
 */
#pragma once

// Fills every field of a message, at every depth, with a value that is not
// the default, so that a round trip can show that no field is lost. Values
// differ by field and by salt; repeated and map fields get two elements
// (two distinct keys).

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <string>

namespace protocol_test {

inline void FillAll(google::protobuf::Message& message, int salt = 1, int depth = 0) {
  using google::protobuf::FieldDescriptor;
  const auto* descriptor = message.GetDescriptor();
  const auto* r = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* f = descriptor->field(i);
    const int count = f->is_repeated() ? 2 : 1;
    for (int k = 0; k < count; ++k) {
      // Field numbers are spaced by 3 and k is 0 or 1, so no two fields of a message share a
      // number. With salt 1, field 2 gives 107 and 108, and field 3 starts at 110.
      const int v = salt * 100 + f->number() * 3 + k + 1;
      const bool rep = f->is_repeated();
      switch (f->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
          rep ? r->AddInt32(&message, f, -v) : r->SetInt32(&message, f, -v);
          break;
        case FieldDescriptor::CPPTYPE_INT64:
          // The low 32 bits are zero, so a value cut to 32 bits would come back as 0.
          rep ? r->AddInt64(&message, f, int64_t{v} << 33) : r->SetInt64(&message, f, int64_t{v} << 33);
          break;
        case FieldDescriptor::CPPTYPE_UINT32:
          rep ? r->AddUInt32(&message, f, 0x80000000u + static_cast<uint32_t>(v)) : r->SetUInt32(&message, f, 0x80000000u + static_cast<uint32_t>(v));
          break;
        case FieldDescriptor::CPPTYPE_UINT64:
          rep ? r->AddUInt64(&message, f, static_cast<uint64_t>(v) << 40) : r->SetUInt64(&message, f, static_cast<uint64_t>(v) << 40);
          break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
          rep ? r->AddDouble(&message, f, v + 0.125) : r->SetDouble(&message, f, v + 0.125);
          break;
        case FieldDescriptor::CPPTYPE_FLOAT:
          rep ? r->AddFloat(&message, f, v + 0.5f) : r->SetFloat(&message, f, v + 0.5f);
          break;
        case FieldDescriptor::CPPTYPE_BOOL:
          rep ? r->AddBool(&message, f, true) : r->SetBool(&message, f, true);
          break;
        case FieldDescriptor::CPPTYPE_ENUM:
          rep ? r->AddEnumValue(&message, f, 1) : r->SetEnumValue(&message, f, 1);
          break;
        case FieldDescriptor::CPPTYPE_STRING: {
          const std::string text = "f" + std::to_string(v) + "\xE5\xBC\xA0";
          rep ? r->AddString(&message, f, text) : r->SetString(&message, f, text);
          break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
          // Map fields arrive here as repeated entry messages; the two salts differ, and so do
          // number and string keys. The depth limit ends the recursion for types that contain
          // themselves, and submessages below it stay unset.
          if (depth < 4) FillAll(rep ? *r->AddMessage(&message, f) : *r->MutableMessage(&message, f), v, depth + 1);
          break;
      }
    }
  }
}

}  // namespace protocol_test
