/*
 * Turns protobuf messages and packets into one line of text by walking them with reflection, so a
 * new message class needs no code here. Describe writes the packet's id and error code, has
 * PbPairing decode the body, and passes the result to ToText. Append and AppendValue then call
 * each other down through nested messages, adding to a single string that the caller owns. No
 * state is kept between calls.
 */
#include "protocol/PbTrace.h"

#include "protocol/ExtendPB.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>
#include <google/protobuf/unknown_field_set.h>

#include <cstdio>
#include <string_view>
#include <vector>

namespace PbTrace {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Matches the exact field name whatever the field's type, so a message field with such a name is
// masked whole and never descended into.
bool IsSecret(const FieldDescriptor* field) { return field->name() == "token" || field->name() == "pwd"; }

// Escapes after the conversion to text, so the quotes and backslashes seen here are those that get
// printed. A newline becomes a backslash and an n, which keeps the trace on one line.
std::string Quote(std::string_view bytes) {
  std::string text = ExtendPB::ToText(bytes);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  out += '"';
  return out;
}

// 17 significant digits are enough to restore any double exactly, at the price of 0.1 showing as
// 0.10000000000000001. The longest result is 24 characters, so the buffer cannot truncate it.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

void Append(std::string& out, const Message& message);

// Reflection has separate getters for repeated and singular fields, and calling the wrong kind is
// a fatal error, hence the choice in each case. The index is ignored for a singular field.
void AppendValue(std::string& out, const Message& message, const FieldDescriptor* field, int index) {
  const Reflection* r = message.GetReflection();
  const bool repeated = field->is_repeated();
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      out += std::to_string(repeated ? r->GetRepeatedInt32(message, field, index) : r->GetInt32(message, field));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      out += std::to_string(repeated ? r->GetRepeatedInt64(message, field, index) : r->GetInt64(message, field));
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      out += std::to_string(repeated ? r->GetRepeatedUInt32(message, field, index) : r->GetUInt32(message, field));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      out += std::to_string(repeated ? r->GetRepeatedUInt64(message, field, index) : r->GetUInt64(message, field));
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      out += Number(repeated ? r->GetRepeatedDouble(message, field, index) : r->GetDouble(message, field));
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      out += Number(repeated ? r->GetRepeatedFloat(message, field, index) : r->GetFloat(message, field));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      out += (repeated ? r->GetRepeatedBool(message, field, index) : r->GetBool(message, field)) ? "true" : "false";
      break;
    case FieldDescriptor::CPPTYPE_ENUM:
      // Printed as a number, so a value without a name in the enum still shows.
      out += std::to_string(repeated ? r->GetRepeatedEnumValue(message, field, index)
                                     : r->GetEnumValue(message, field));
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      // The returned reference may point into scratch, so scratch must live until Quote has run.
      std::string scratch;
      const std::string& value = repeated ? r->GetRepeatedStringReference(message, field, index, &scratch)
                                          : r->GetStringReference(message, field, &scratch);
      out += Quote(value);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      Append(out, repeated ? r->GetRepeatedMessage(message, field, index) : r->GetMessage(message, field));
      break;
  }
}

void Append(std::string& out, const Message& message) {
  out += message.GetDescriptor()->name();
  out += " {";
  const Reflection* r = message.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  r->ListFields(message, &fields);  // set fields, in number order
  for (const FieldDescriptor* field : fields) {
    out += ' ';
    out += field->name();
    out += ": ";
    // Tested before the repeated branch, so a repeated secret gives a single *** and does not
    // reveal its element count.
    if (IsSecret(field)) {
      out += "***";
      continue;
    }
    if (!field->is_repeated()) {
      AppendValue(out, message, field, 0);
      continue;
    }
    out += '[';
    const int n = r->FieldSize(message, field);
    for (int i = 0; i < n; ++i) {
      if (i > 0) out += ", ";
      AppendValue(out, message, field, i);
    }
    out += ']';
  }
  // Counts this message's own level only; nested messages add their own count inside their braces.
  const int unknown = r->GetUnknownFields(message).field_count();
  if (unknown > 0) out += " +" + std::to_string(unknown) + " unknown";
  out += " }";
}

}  // namespace

std::string ToText(const Message& message) {
  std::string out;
  Append(out, message);
  return out;
}

std::string Describe(uint32_t id, PbPairing::Direction direction, uint32_t errcode, std::span<const uint8_t> body) {
  std::string out;
  if (const PbID::MessageEntry* entry = PbID::FindEntry(id)) {
    out += entry->name;
    out += '(' + std::to_string(id) + ')';
  } else {
    out += std::to_string(id);
  }
  if (errcode != 0) out += " err=" + std::to_string(errcode);
  // An empty body can still decode, and then prints as the type name with empty braces.
  if (auto message = PbPairing::Decode(id, direction, body)) {
    out += ' ';
    out += ToText(*message);
  } else if (!body.empty()) {
    // For example, an id 7 without an entry, error 3 and 12 undecodable bytes give "7 err=3 <12
    // bytes>".
    out += " <" + std::to_string(body.size()) + " bytes>";
  }
  return out;
}

}  // namespace PbTrace
