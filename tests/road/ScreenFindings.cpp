/*
 * Turns two '|'-separated text files into maps under one shared key and reports where the maps
 * disagree. Both readers go through the same line walk, which skips blanks and comments and hands
 * over trimmed fields with a "file:line: " prefix for errors. Faulty lines are added to the
 * caller's list and reading goes on, so one run shows them all. The comparison then works on the
 * two maps alone.
 */
#include "road/ScreenFindings.h"

#include <fstream>

namespace road {

namespace {

// The fields of a line split at '|', each trimmed of blanks.
std::vector<std::string> Fields(const std::string& line) {
  // One bar more than fields is never needed: n bars give n + 1 fields, and blank ones stay as "".
  // So "a | | b" gives "a", "", "b", and a trailing bar adds an empty last field.
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t bar = line.find('|', start);
    const std::string field = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
    const size_t first = field.find_first_not_of(" \t\r");
    const size_t last = field.find_last_not_of(" \t\r");
    fields.push_back(first == std::string::npos ? "" : field.substr(first, last - first + 1));
    if (bar == std::string::npos) return fields;
    start = bar + 1;
  }
}

// Reads four fields from `from` on without a bounds check, so callers test the field count first.
// Trimmed fields joined again with " | " make keys equal however the columns were padded.
std::string Key(const std::vector<std::string>& fields, size_t from) {
  return fields[from] + " | " + fields[from + 1] + " | " + fields[from + 2] + " | " + fields[from + 3];
}

bool Skipped(const std::string& line) {
  const size_t first = line.find_first_not_of(" \t\r");
  return first == std::string::npos || line[first] == '#';
}

// Calls `take(where, fields, line)` for each line of `file` that is not
// skipped, `where` naming the file and line ("kept.txt:4: "); a file that
// does not read goes to `errors`.
template <typename Take>
void ForEachLine(const std::filesystem::path& file, std::vector<std::string>* errors, Take take) {
  std::ifstream in(file);
  if (!in) {
    errors->push_back("cannot read " + file.string());
    return;
  }
  int number = 0;
  // The count goes up before the skip test, so skipped lines count too and the number matches what
  // an editor shows.
  for (std::string line; std::getline(in, line);)
    if (++number, !Skipped(line))
      take(file.filename().string() + ":" + std::to_string(number) + ": ", Fields(line), line);
}

}  // namespace

std::map<std::string, SeenFinding> ReadScreenFindings(const std::filesystem::path& file,
                                                      std::vector<std::string>* errors) {
  std::map<std::string, SeenFinding> seen;
  ForEachLine(file, errors,
              [&](const std::string& where, const std::vector<std::string>& fields, const std::string& line) {
                if (fields.size() < 6) {
                  errors->push_back(where + "not a finding: " + line);
                  return;
                }
                // Starts at field 1, leaving out the picture, so the same finding in other
                // pictures lands on the same entry.
                SeenFinding& finding = seen[Key(fields, 1)];
                // Only the first line of a key finds the count at 0 and sets picture and detail;
                // later ones just raise it.
                if (finding.pictures++ == 0) finding.picture = fields[0], finding.detail = fields[5];
              });
  return seen;
}

std::map<std::string, std::string> ReadKeptFindings(const std::filesystem::path& file,
                                                    std::vector<std::string>* errors) {
  std::map<std::string, std::string> kept;
  ForEachLine(file, errors,
              [&](const std::string& where, const std::vector<std::string>& fields, const std::string& line) {
                // The object over it, fields[3], may be empty. The count is exact, so a '|' inside
                // the reason makes six fields and the line is refused.
                if (fields.size() != 5 || fields[0].empty() || fields[1].empty() || fields[2].empty()) {
                  errors->push_back(where + "not \"<window> | <kind> | <object> | <object over it> | <why>\": " + line);
                  return;
                }
                if (fields[4].empty()) {
                  errors->push_back(where + "a kept finding says why it is kept: " + line);
                  return;
                }
                // emplace leaves an existing entry alone, so the first reason stays when a key
                // comes twice.
                if (!kept.emplace(Key(fields, 0), fields[4]).second) errors->push_back(where + "kept twice: " + line);
              });
  return kept;
}

std::vector<std::string> UnkeptFindings(const std::map<std::string, SeenFinding>& seen,
                                        const std::map<std::string, std::string>& kept) {
  // Unkept findings come first, then stale kept ones, each group in key order because the maps are
  // sorted.
  std::vector<std::string> faults;
  for (const auto& [key, finding] : seen)
    if (!kept.contains(key))
      faults.push_back(key + " | (" + finding.detail + "; in " + finding.picture +
                       (finding.pictures > 1 ? " and " + std::to_string(finding.pictures - 1) + " more" : "") + ")");
  for (const auto& [key, why] : kept)
    if (!seen.contains(key)) faults.push_back("kept but no longer seen: " + key + " | " + why);
  return faults;
}

}  // namespace road
