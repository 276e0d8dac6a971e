#!/usr/bin/env python3
"""Generates the data-table row fields and their JSON readers from the schema.

    tools/tablegen/tablegen.py            rewrite the generated parts
    tools/tablegen/tablegen.py --check    exit 1 when any generated part is stale

Input: src/tables/schema/<Group>.tables, one file per header src/tables/<Group>.h.
Output:
  - in src/tables/<Group>.h, the lines between "// @fields <Class>" and
    "// @end fields" of every class and record of the schema file (for a
    keyed table first "using Key = ...;", the type of its lookups' keys), and the
    TableOf<T>() declarations (for a record, ReadJsonText<T> and
    ReadJsonText<std::vector<T>>) between "// @table types" and
    "// @end table types" (the rest of the header is written by hand:
    lookups, InitConfigs, nested types);
  - src/tables/generated/<Group>Readers.cpp: the JSON field readers and the
    TableOf<T>() descriptions of the group's classes.

Schema syntax (one item per line, "#" starts a comment):

    table <Class>               a row class (a table asset)
      asset <name>              its asset in the bundle "json" (none: no asset)
      review <name>             read instead under the publication-review switch
      append <name>             rows appended under the publication-review switch
      key <field> [long]        the row key; "long" widens the lookups' key type
                                past an int field (the getters take a long)
      <field> <type> [flags]    a field, in declaration order
      setter <Key> <type>       a JSON key that goes through Set<Key>(value)
      setter <Key> <type> raw   the same, the value handed over as its JSON
                                text (Config::RawJson), checked as <type>:
                                for a field read on first use
    record <Class>.<Nested>     a nested type read from JSON objects
      <field> <type> [flags]

Types: int long float double bool string (in a table a Config::Text, see
Text.h; in a record a std::string unless a text id), any of them followed
by [] or [][] or [][][] (a JSON array, Config::Array, which keeps "absent" apart
from "empty"), list<X> (std::vector<X>; JSON only when X is a record), vec2 and
vec3 (objects with x, y, z), or any other C++ type (then the field must be
nojson).

Every keyed table's main dictionary (the first OrderedDict of Ptr<Class> in
the class) must be keyed by Key, and no getter of one integer argument that
returns Ptr<Class> may take a narrower integer than Key: two large keys
would otherwise meet in one slot. The generator refuses a header that does.
Flags: text (a text id the table replaces by its text), nojson (not read
from the JSON), json=<key> (read from another JSON key), default=<value>
(the value of a new row).
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TABLES = os.path.join(ROOT, "src", "tables")
SCHEMA = os.path.join(TABLES, "schema")
GENERATED = os.path.join(TABLES, "generated")

SCALARS = {
    "int": "int32_t",
    "long": "int64_t",
    "float": "float",
    "double": "double",
    "bool": "bool",
    "string": "std::string",
}
DEFAULTS = {"int32_t": " = 0", "int64_t": " = 0", "float": " = 0", "double": " = 0", "bool": " = false"}
KINDS = {"int": "Int", "long": "Long", "float": "Float", "double": "Double", "bool": "Bool", "string": "String"}


class SchemaError(Exception):
    pass


class Field:
    def __init__(self, name, type_, flags, line):
        self.name = name
        self.type = type_
        self.flags = flags
        self.line = line
        self.json_key = name
        self.json = "nojson" not in flags
        self.text = "text" in flags
        self.default = None
        for f in flags:
            if f.startswith("json="):
                self.json_key = f[5:]
            elif f.startswith("default="):
                self.default = f[8:]
            elif f not in ("text", "nojson"):
                raise SchemaError("line %d: unknown flag %s" % (line, f))


class Setter:
    def __init__(self, key, type_, line, raw=False):
        self.key = key
        self.type = type_
        self.line = line
        self.raw = raw  # handed over as its checked JSON text (Config::RawJson)


class Item:
    def __init__(self, kind, name, line):
        self.kind = kind  # "table" or "record"
        self.name = name
        self.line = line
        self.asset = None
        self.review = None
        self.append = None
        self.key = None
        self.key_type = None
        self.fields = []
        self.setters = []

    @property
    def cpp_name(self):
        return self.name.replace(".", "::")


def parse_schema(path):
    items = []
    cur = None
    for n, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        words = line.split()
        if not line.startswith((" ", "\t")):
            if words[0] not in ("table", "record") or len(words) != 2:
                raise SchemaError("%s:%d: expected 'table <Class>' or 'record <Class>.<Type>'" % (path, n))
            cur = Item(words[0], words[1], n)
            items.append(cur)
            continue
        if cur is None:
            raise SchemaError("%s:%d: field outside a table" % (path, n))
        head = words[0]
        if head in ("asset", "review", "append") and cur.kind == "table" and len(words) == 2:
            setattr(cur, head, words[1])
        elif head == "key" and cur.kind == "table" and len(words) in (2, 3):
            cur.key = words[1]
            cur.key_type = words[2] if len(words) == 3 else None
        elif head == "setter" and len(words) == 3:
            cur.setters.append(Setter(words[1], words[2], n))
        elif head == "setter" and len(words) == 4 and words[3] == "raw":
            cur.setters.append(Setter(words[1], words[2], n, raw=True))
        elif len(words) >= 2:
            cur.fields.append(Field(words[0], words[1], words[2:], n))
        else:
            raise SchemaError("%s:%d: cannot read %r" % (path, n, line))
    return items


def cpp_type(type_, records, qualify=False, text=False):
    m = re.fullmatch(r"(int|long|float|double|bool|string)((?:\[\])*)", type_)
    if m:
        # A row's string (a text id or not) and a record's text id view
        # their characters (Text.h) instead of holding a std::string.
        t = "Text" if text and m.group(1) == "string" else SCALARS[m.group(1)]
        depth = len(m.group(2)) // 2
        if depth == 0:
            return t
        for _ in range(depth):
            t = "Array<%s>" % t
        return t
    if type_ == "vec2":
        return "engine::Vector2"
    if type_ == "vec3":
        return "engine::Vector3"
    m = re.fullmatch(r"list<(.+)>", type_)
    if m:
        inner = m.group(1)
        if qualify and inner in records:
            inner = records[inner]
        return "std::vector<%s>" % inner
    return type_


def json_readable(type_, records):
    if re.fullmatch(r"(int|long|float|double|bool|string)((?:\[\])*)", type_) or type_ in ("vec2", "vec3"):
        return True
    m = re.fullmatch(r"list<(.+)>", type_)
    return bool(m) and m.group(1) in records


def field_kind(type_):
    m = re.fullmatch(r"(int|long|float|double|bool|string)((?:\[\])*)", type_)
    if not m:
        return None, 0
    return KINDS[m.group(1)], len(m.group(2)) // 2


def hash_key(key):
    h = 2166136261
    for b in key.encode("utf-8"):
        h ^= b
        h = (h * 16777619) & 0xFFFFFFFF
    return h


def key_type(item):
    """The C++ type of the table's lookup keys, or None for a table without a key."""
    if item.kind != "table" or not item.key:
        return None
    field = next(f for f in item.fields if f.name == item.key)
    base = SCALARS.get(field.type)
    if base not in ("int32_t", "int64_t", "std::string"):
        raise SchemaError("%s: key %s must be an int, long or string field" % (item.name, item.key))
    if item.key_type is None:
        return base
    if item.key_type != "long" or base == "std::string":
        raise SchemaError("%s: a key type can only widen an int key to long" % item.name)
    return "int64_t"


def align_comments(lines):
    """Lines of (code, comment): the trailing comments of consecutive lines
    start in one column, as .clang-format lays them out (a line whose comment
    would pass the column limit starts a run of its own)."""
    out = []
    run = []

    def flush():
        if run:
            width = max(len(code) for code, _ in run)
            out.extend("%s%s  // %s" % (code, " " * (width - len(code)), comment) for code, comment in run)
            run.clear()

    for code, comment in lines:
        if not comment:
            flush()
            out.append(code)
            continue
        width = max([len(c) for c, _ in run] + [len(code)])
        if run and any(width + 4 + len(m.encode("utf-16-le")) // 2 > 120 for _, m in run + [(code, comment)]):
            flush()
        run.append((code, comment))
    flush()
    return out


def field_lines(item, records):
    out = []
    kt = key_type(item)
    if kt:
        out.append(("  using Key = %s;" % kt, "the type of the lookups' keys"))
    for f in item.fields:
        t = cpp_type(f.type, records, text=f.text or item.kind == "table")
        if f.default is not None:
            default = " = " + f.default
        elif t in DEFAULTS:
            default = DEFAULTS[t]
        elif not t.startswith(("std::", "Array<", "engine::")) and t != "Text":
            default = "{}"  # enumerations and other plain types start zeroed
        else:
            default = ""
        notes = []
        if item.key == f.name:
            notes.append("key")
        if f.text:
            notes.append("text id")
        if not f.json:
            notes.append("not in the JSON")
        elif f.json_key != f.name:
            notes.append('JSON key "%s"' % f.json_key)
        out.append(("  %s %s%s;" % (t, f.name, default), ", ".join(notes)))
    if "." in item.name:  # a nested record's lines keep their layout
        return [code + ("  // " + comment if comment else "") for code, comment in out]
    return align_comments(out)


def reader_code(item, records):
    cname = item.cpp_name
    # The JSON keys in schema order (fields and setters as the schema lists
    # them): the order the table JSON writes them, which the reader tries first.
    entries = [(f.line, f.json_key, "Json::Read(value, row.%s)" % f.name, None) for f in item.fields if f.json]
    for s in item.setters:
        entries.append((s.line, s.key, None, s))
    entries.sort(key=lambda e: e[0])
    entries = [e[1:] for e in entries]
    keys = [e[0] for e in entries]
    if len(set(keys)) != len(keys):
        raise SchemaError("%s: a JSON key appears twice" % item.name)
    by_hash = {}
    for index, (key, expr, setter) in enumerate(entries):
        by_hash.setdefault(hash_key(key), []).append((key, index))
    lines = []
    lines.append("template <>")
    lines.append("struct Json::FieldReader<%s> {" % cname)
    lines.append("  static constexpr size_t kCount = %d;" % len(entries))
    if entries:
        lines.append("  static constexpr std::string_view kKeys[] = {")
        for key in keys:
            lines.append('      "%s",' % key)
        lines.append("  };")
    else:
        lines.append("  static constexpr std::string_view kKeys[] = {{}};")
    lines.append("  static int Find(std::string_view key) {")
    if entries:
        lines.append("    switch (Json::KeyHash(key)) {")
        for h in sorted(by_hash):
            lines.append("      case 0x%08xu:" % h)
            for key, index in by_hash[h]:
                lines.append('        if (key == "%s") return %d;' % (key, index))
            lines.append("        break;")
        lines.append("      default:")
        lines.append("        break;")
        lines.append("    }")
    else:
        lines.append("    (void)key;")
    lines.append("    return -1;")
    lines.append("  }")
    lines.append("  static Json::error_code Read(%s& row, int index, Json::Value& value) {" % cname)
    if entries:
        lines.append("    switch (index) {")
        for index, (key, expr, setter) in enumerate(entries):
            if setter is None:
                lines.append("      case %d:  // %s" % (index, key))
                lines.append("        return %s;" % expr)
            else:
                t = cpp_type(setter.type, records, qualify=True, text=item.kind == "table")
                lines.append("      case %d: {  // %s" % (index, key))
                if setter.raw:
                    lines.append("        RawJson v{};")
                    lines.append("        if (auto e = Json::ReadChecked<%s>(value, v)) return e;" % t)
                else:
                    lines.append("        %s v{};" % t)
                    lines.append("        if (auto e = Json::Read(value, v)) return e;")
                lines.append("        row.Set%s(std::move(v));" % setter.key)
                lines.append("        return simdjson::SUCCESS;")
                lines.append("      }")
        lines.append("      default:")
        lines.append("        break;")
        lines.append("    }")
    else:
        lines.append("    (void)row;")
        lines.append("    (void)index;")
        lines.append("    (void)value;")
    lines.append("    return simdjson::SUCCESS;")
    lines.append("  }")
    lines.append("};")
    lines.append("")
    lines.append("template <>")
    lines.append("struct Json::FieldWriter<%s> {" % cname)
    lines.append("  static void Write(const %s& row, std::string& out) {" % cname)
    written = [f for f in item.fields if f.json]
    if written:
        lines.append("    bool first = true;")
        lines.append("    out += '{';")
        for f in written:
            lines.append('    Json::WriteMember(out, first, "%s", row.%s);' % (f.json_key, f.name))
        lines.append("    out += '}';")
    else:
        lines.append("    (void)row;")
        lines.append('    out += "{}";')
    lines.append("  }")
    lines.append("};")
    if item.kind == "record":
        lines.append("")
        lines.append("template <>")
        lines.append("struct Json::ValueReader<%s> {" % cname)
        lines.append("  static Json::error_code Read(Json::Value& value, %s& out) {" % cname)
        lines.append("    bool isNull = false;")
        lines.append("    if (auto e = Json::IsNull(value, isNull)) return e;")
        lines.append("    out = %s{};" % cname)
        lines.append("    if (isNull) return simdjson::SUCCESS;")
        lines.append("    return Json::ReadRecord(value, out);")
        lines.append("  }")
        lines.append("};")
        for t in (cname, "std::vector<%s>" % cname):
            lines.append("")
            lines.append("template <>")
            lines.append("ReadResult ReadJsonText<%s>(std::string_view text, %s& out) {" % (t, t))
            lines.append("  out = %s{};" % t)
            lines.append("  return Json::ReadTextWith(text, &out, [](Json::Value& value, void* record) {")
            lines.append("    return Json::Read(value, *static_cast<%s*>(record));" % t)
            lines.append("  });")
            lines.append("}")
    return lines


def quote(v):
    return "std::nullopt" if v is None else 'std::string("%s")' % v


def table_code(item, records):
    c = item.cpp_name
    fields = []
    for f in item.fields:
        if not f.json:
            continue
        kind, depth = field_kind(f.type)
        if kind is None:
            kind = "Object"
        fields.append('      {"%s", FieldInfo::%s, %d, %s, %s},' % (
            f.json_key, kind, depth, "true" if f.text else "false", "true" if item.key == f.name else "false"))
    lines = []
    lines.append("template <>")
    lines.append("const TableType& TableOf<%s>() {" % c)
    lines.append("  static const RowTable<%s> type(\"%s\", %s, %s, %s, &%s::InitConfigs, {" % (
        c, item.name, quote(item.asset), quote(item.review), quote(item.append), c))
    lines.extend(fields)
    lines.append("  });")
    lines.append("  return type;")
    lines.append("}")
    return lines


HEADER_NOTE = "// Generated by tools/tablegen/tablegen.py from src/tables/schema/%s.tables; do not edit."


def readers_file(group, items, records):
    out = [HEADER_NOTE % group, ""]
    out.append('#include "tables/%s.h"' % group)
    out.append("")
    out.append('#include "tables/JsonWrite.h"')
    out.append('#include "tables/RowTable.h"')
    out.append("")
    out.append("namespace Config {")
    out.append("")
    # Records first: the row readers use their value readers.
    for it in sorted(items, key=lambda i: i.kind != "record"):
        out.extend(reader_code(it, records))
        out.append("")
    for it in items:
        if it.kind == "table":
            out.extend(table_code(it, records))
            out.append("")
    out.append("const std::vector<const TableType*>& %sTypes() {" % group)
    out.append("  static const std::vector<const TableType*> types = {")
    for it in items:
        if it.kind == "table":
            out.append("      &TableOf<%s>()," % it.cpp_name)
    out.append("  };")
    out.append("  return types;")
    out.append("}")
    out.append("")
    out.append("}  // namespace Config")
    out.append("")
    return "\n".join(out)


def rewrite_header(path, group, items, records):
    text = open(path, encoding="utf-8").read()
    for it in items:
        begin = re.compile(r"^([ \t]*)// @fields %s\n" % re.escape(it.name), re.M)
        m = begin.search(text)
        if not m:
            raise SchemaError("%s: no '// @fields %s' marker" % (path, it.name))
        end = text.find("// @end fields", m.end())
        if end < 0:
            raise SchemaError("%s: '// @fields %s' is not closed" % (path, it.name))
        line_start = text.rfind("\n", 0, end) + 1
        body = "\n".join(field_lines(it, records))
        text = text[: m.end()] + (body + "\n" if body else "") + text[line_start:]
    m = re.search(r"^// @table types\n", text, re.M)
    end = text.find("// @end table types", m.end()) if m else -1
    if not m or end < 0:
        raise SchemaError("%s: no '// @table types' ... '// @end table types' block" % path)
    decls = "".join("template <>\nconst TableType& TableOf<%s>();\n" % it.cpp_name for it in items if it.kind == "table")
    for it in items:
        if it.kind == "record":
            for t in (it.cpp_name, "std::vector<%s>" % it.cpp_name):
                decls += "template <>\nReadResult ReadJsonText<%s>(std::string_view text, %s& out);\n" % (t, t)
    text = text[: m.end()] + decls + text[end:]
    for m in re.finditer(r"// @fields (\S+)", text):
        if m.group(1) not in [i.name for i in items]:
            raise SchemaError("%s: '// @fields %s' has no schema entry" % (path, m.group(1)))
    return text


INTEGERS = {"int": 32, "int32_t": 32, "long": 64, "int64_t": 64, "long long": 64}


def check_lookups(path, text, items, source):
    """Refuses a table whose hand-written lookups narrow its key: the main
    dictionary must be keyed by Key, and a getter that looks its argument up
    in that dictionary (in the group's .cpp) must not take a narrower integer."""
    for it in items:
        kt = key_type(it)
        if not kt:
            continue
        m = re.search(r"// @fields %s\n.*?// @end fields\n(.*?)^};" % re.escape(it.name), text, re.S | re.M)
        if not m:
            continue
        body = m.group(1)
        cls = it.name.split(".")[-1]
        value = r"Ptr<%s>" % re.escape(cls)
        dicts = re.findall(r"static OrderedDict<\s*([^,]+?)\s*,\s*%s\s*>\s*(\w+)" % value, body)
        if not dicts:
            continue
        if dicts[0][0] != "Key":
            raise SchemaError("%s: %s's dictionary %s is keyed by %s; key it by Key (%s)"
                              % (path, it.name, dicts[0][1], dicts[0][0], kt))
        if kt != "int64_t":
            continue
        main = dicts[0][1]
        for name, arg, param in re.findall(r"static %s\s+(Get\w*)\(\s*(?:const\s+)?([\w: ]+?)\s+(\w+)\s*\)" % value, body):
            if INTEGERS.get(arg.strip(), 64) >= 64:
                continue
            d = re.search(r"Ptr<%s> %s::%s\([^)]*\b%s\)\s*\{(.*?)\n\}" % (re.escape(cls), re.escape(cls), name, param),
                          source, re.S)
            if d and re.search(r"\b%s\.(Get|Find|TryGetValue|ContainsKey)\(\s*%s\b" % (main, param), d.group(1)):
                raise SchemaError("%s: %s::%s looks up %s with %s, narrower than the key; take Key"
                                  % (path, it.name, name, main, arg))


def registry_file(groups):
    out = ["// Generated by tools/tablegen/tablegen.py from src/tables/schema/*.tables; do not edit.", ""]
    out.append('#include "tables/TableRegistry.h"')
    out.append("")
    out.append("namespace Config {")
    out.append("")
    for g in groups:
        out.append("const std::vector<const TableType*>& %sTypes();" % g)
    out.append("")
    out.append("const std::vector<const TableType*>& AllTableTypes() {")
    out.append("  static const std::vector<const TableType*> all = [] {")
    out.append("    std::vector<const TableType*> types;")
    for g in groups:
        out.append("    for (auto* t : %sTypes()) types.push_back(t);" % g)
    out.append("    return types;")
    out.append("  }();")
    out.append("  return all;")
    out.append("}")
    out.append("")
    out.append("}  // namespace Config")
    out.append("")
    return "\n".join(out)


def check_item(it, records):
    names = [f.name for f in it.fields]
    if len(set(names)) != len(names):
        raise SchemaError("%s: a field appears twice" % it.name)
    if it.key and it.key not in names:
        raise SchemaError("%s: key %s is not a field" % (it.name, it.key))
    for f in it.fields:
        if f.json and not json_readable(f.type, records):
            raise SchemaError("%s.%s: type %s cannot be read from JSON; mark it nojson" % (it.name, f.name, f.type))
    for s in it.setters:
        if not json_readable(s.type, records):
            raise SchemaError("%s: setter %s has a type the reader cannot read" % (it.name, s.key))
        if s.raw and not re.fullmatch(r"string(\[\])+", s.type):
            raise SchemaError("%s: setter %s: only arrays of strings are checked as raw JSON" % (it.name, s.key))


def main(argv):
    check = "--check" in argv
    groups = sorted(f[:-7] for f in os.listdir(SCHEMA) if f.endswith(".tables"))
    outputs = {}
    try:
        parsed = {g: parse_schema(os.path.join(SCHEMA, g + ".tables")) for g in groups}
        records = {it.name.split(".")[-1]: it.cpp_name for items in parsed.values() for it in items if it.kind == "record"}
        seen = set()
        for g in groups:
            items = parsed[g]
            for it in items:
                if it.name in seen:
                    raise SchemaError("%s is in the schema twice" % it.name)
                seen.add(it.name)
                check_item(it, records)
            header = os.path.join(TABLES, g + ".h")
            outputs[header] = rewrite_header(header, g, items, records)
            cpp = os.path.join(TABLES, g + ".cpp")
            source = open(cpp, encoding="utf-8").read() if os.path.exists(cpp) else ""
            check_lookups(header, outputs[header], items, source)
            outputs[os.path.join(GENERATED, g + "Readers.cpp")] = readers_file(g, items, records)
        outputs[os.path.join(GENERATED, "TableRegistry.cpp")] = registry_file(groups)
    except SchemaError as e:
        print("tablegen: %s" % e, file=sys.stderr)
        return 2
    stale = []
    for path, text in outputs.items():
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if old != text:
            stale.append(path)
            if not check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
    known = set(outputs)
    for f in os.listdir(GENERATED) if os.path.isdir(GENERATED) else []:
        p = os.path.join(GENERATED, f)
        if p not in known:
            stale.append(p)
            if not check:
                os.remove(p)
    if check and stale:
        for p in stale:
            print("tablegen: stale %s (run tools/tablegen/tablegen.py)" % os.path.relpath(p, ROOT), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
