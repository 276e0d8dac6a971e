#pragma once
// The client's screen check over the road (mirvale --snapshots DIR
// --screen-check FILE writes a line per finding on every window each
// picture shows, "<picture> | <window> | <kind> | <object> | <object over
// it> | <what shows>") held against the findings kept on purpose.
//
// A finding is known by its window, kind and objects, not by the picture it
// was seen in nor by what it showed: the HUD's one fault in thirty pictures
// is one finding. The kept file holds a line per kept finding,
// "<window> | <kind> | <object> | <object over it> | <why>", the reason
// required; blank lines and lines starting with '#' are skipped.
//
// Header and source of the road test only.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace road {

// What the road showed of one finding, kept by its key ("<window> |
// <kind> | <object> | <object over it>").
struct SeenFinding {
  std::string picture;  // the first picture it was seen in
  std::string detail;   // what it showed there
  int pictures = 0;     // how many pictures it was seen in
};

// The findings of a screen-check file by key; a line that is not a finding
// goes to `errors`.
std::map<std::string, SeenFinding> ReadScreenFindings(const std::filesystem::path& file,
                                                      std::vector<std::string>* errors);

// The kept findings' reasons by key; a line without its five fields or its
// reason, and a key kept twice, go to `errors`.
std::map<std::string, std::string> ReadKeptFindings(const std::filesystem::path& file,
                                                    std::vector<std::string>* errors);

// One line per fault: a finding not kept (as the kept file would hold it,
// with where it was seen) and a kept finding the road no longer shows.
std::vector<std::string> UnkeptFindings(const std::map<std::string, SeenFinding>& seen,
                                        const std::map<std::string, std::string>& kept);

}  // namespace road
