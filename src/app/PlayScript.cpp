/*
 * Turns a play script's text into a checked list of PlayStep values, or throws
 * std::invalid_argument at the first line that does not fit. ParsePlayScript splits each line into
 * words and hands them to ParseLine, which looks the verb up in a table, strips the endings from
 * the right and then reads what is left as the verb's arguments. Rules that concern one step alone
 * are checked in ParseLine; rules about names across steps need the set of names that
 * ParsePlayScript keeps. Describe works the other way and words a finished step for messages.
 */
#include "PlayScript.h"

#include <cmath>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace {

using Verb = PlayStep::Verb;

// One row of the verb table: the word in the script, how many arguments must remain once the
// endings are gone, and the default timeout in seconds.
struct VerbInfo {
  const char* word;
  Verb verb;
  size_t arguments;
  double timeout;
};

// A new verb needs a row here as well as a case in ParseLine's switch and in Describe. For tap the
// 2 is a minimum, since extra words are joined into its path.
constexpr VerbInfo kVerbs[] = {
    {"window", Verb::Window, 1, 10}, {"event", Verb::Event, 1, 10},     {"map", Verb::Map, 0, 10},
    {"city", Verb::City, 1, 10},     {"plates", Verb::Plates, 0, 10},
    {"tap", Verb::Tap, 2, 10},       {"tapnpc", Verb::TapNpc, 1, 10}, {"joystick", Verb::Joystick, 2, 10}, {"npc", Verb::Npc, 1, 30},
    {"skill", Verb::Skill, 1, 10},   {"idle", Verb::Idle, 1, 10},     {"pets", Verb::Pets, 1, 10},
    {"sdk", Verb::Sdk, 1, 10},       {"finish", Verb::Finish, 1, 10},
    {"reward", Verb::Reward, 1, 10}, {"items", Verb::Items, 1, 10},   {"picture", Verb::Picture, 0, 10},
    {"chat", Verb::Chat, 1, 10},
    {"row", Verb::Row, 0, 10},       {"online", Verb::Online, 0, 20},
};

// Reads a whole word as a finite number. `what` only names the value in the error text.
double Number(const std::string& word, const std::string& what) {
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(word, &used);
  } catch (const std::exception&) {
    // Text that is no number and a value too large for a double both end here. Words are never
    // empty, so a zero `used` fails the size test below, which also turns down trailing text such
    // as "10s".
    used = 0;
  }
  // std::stod accepts "inf" and "nan", so the finite test is needed to keep them out of timeouts
  // and angles.
  if (used != word.size() || !std::isfinite(value)) throw std::invalid_argument(what + " \"" + word + "\" is not a number");
  return value;
}

// Gives a unit vector, x right and y up, from a name or an angle in degrees: "up" and "90" both
// give about (0, 1).
engine::Vector2 Direction(const std::string& word) {
  static const std::pair<const char*, double> kNamed[] = {
      {"right", 0},      {"up-right", 45},  {"up", 90},   {"up-left", 135},
      {"left", 180},     {"down-left", 225}, {"down", 270}, {"down-right", 315},
  };
  double degrees = 0;
  bool named = false;
  for (const auto& [name, angle] : kNamed)
    if (word == name) {
      degrees = angle;
      named = true;
    }
  if (!named) degrees = Number(word, "direction");
  const double radians = degrees * std::numbers::pi / 180;
  return {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
}

// Expects at least one word, which the caller ensures by skipping blank lines. Its errors hold
// only the reason; the caller puts file and line in front.
PlayStep ParseLine(const std::vector<std::string>& words) {
  PlayStep step;
  step.name = words[0];
  if (words.size() < 2) throw std::invalid_argument("step \"" + step.name + "\" has no verb");
  const VerbInfo* info = nullptr;
  for (const VerbInfo& candidate : kVerbs)
    if (words[1] == candidate.word) info = &candidate;
  if (!info) throw std::invalid_argument("unknown verb \"" + words[1] + "\"");
  step.verb = info->verb;
  step.timeout = info->timeout;
  std::vector<std::string> args(words.begin() + 2, words.end());
  // The endings, in any order: "timeout S", "again STEP", "retry STEP",
  // "ended-by-reentry".
  for (bool more = true; more;) {
    // Each round takes one ending off the back of the arguments, and the loop stops when a round
    // finds none. Of a repeated ending the leftmost is read last and wins: "timeout 5 timeout 8"
    // gives 5.
    more = false;
    if (args.size() >= 2 && args[args.size() - 2] == "timeout") {
      step.timeout = Number(args.back(), "timeout");
      if (step.timeout <= 0) throw std::invalid_argument("timeout must be above 0");
      args.resize(args.size() - 2);
      more = true;
    } else if (args.size() >= 4 && args[args.size() - 4] == "again" && args[args.size() - 2] == "via") {
      step.again = args[args.size() - 3];
      step.againVia = args.back();
      args.resize(args.size() - 4);
      more = true;
    } else if (args.size() >= 2 && args[args.size() - 2] == "again") {
      step.again = args.back();
      args.resize(args.size() - 2);
      more = true;
    } else if (args.size() >= 2 && args[args.size() - 2] == "retry") {
      // A retry shares the `again` field with the other ending; only the flag tells them apart.
      step.again = args.back();
      step.retryOnly = true;
      args.resize(args.size() - 2);
      more = true;
    } else if (!args.empty() && args.back() == "ended-by-reentry") {
      step.endedByReEntry = true;
      args.pop_back();
      more = true;
    }
  }
  // The endings may stand on a line of any verb, so whether they suit this one is checked after
  // all have been read.
  if (step.endedByReEntry && step.verb != Verb::Tap)
    throw std::invalid_argument("ended-by-reentry is for a tap");
  if (!step.again.empty() && step.verb != Verb::Tap && step.verb != Verb::TapNpc && step.verb != Verb::Window &&
      step.verb != Verb::Event)
    throw std::invalid_argument(std::string(step.retryOnly ? "retry" : "again") +
                                " is for a tap, a tap on an NPC, a window or an event");
  // A tap's path is the rest of the line: object names may hold spaces
  // ("Scroll View").
  if (step.verb == Verb::Tap && args.size() > info->arguments) {
    // With the endings already gone, "tap WinBag Scroll View/Item timeout 5" leaves three words
    // here and the path becomes "Scroll View/Item". Several blanks in a row come back as one.
    for (size_t i = 2; i < args.size(); ++i) args[1] += " " + args[i];
    args.resize(2);
  }
  // After this test the switch can index the arguments without checking their number. A misspelt
  // ending also fails here, as surplus arguments, except on a tap, where it has become part of the
  // path.
  if (args.size() != info->arguments)
    throw std::invalid_argument(std::string(info->word) + " takes " + std::to_string(info->arguments) +
                                " argument(s), not " + std::to_string(args.size()));
  switch (step.verb) {
    case Verb::Window:
    case Verb::Event:
    case Verb::Sdk:
      step.target = args[0];
      break;
    case Verb::Map:
    case Verb::Plates:
    case Verb::Row:
    case Verb::Online:
    case Verb::Picture:
      break;
    case Verb::Tap:
      step.target = args[0];
      step.path = args[1];
      break;
    case Verb::Joystick:
      step.direction = Direction(args[0]);
      step.seconds = Number(args[1], "hold");
      if (step.seconds <= 0) throw std::invalid_argument("the joystick hold must be above 0 s");
      break;
    case Verb::TapNpc:
    case Verb::Npc:
    case Verb::City: {
      const char* what = step.verb == Verb::City ? "city id" : "NPC id";
      const double id = Number(args[0], what);
      // Number also accepts fractions, so "12.5" has to be refused before the cast would cut it to
      // 12.
      if (id != std::floor(id))
        throw std::invalid_argument(std::string(what) + " \"" + args[0] + "\" is not a whole number");
      step.id = static_cast<int64_t>(id);
      break;
    }
    case Verb::Skill: {
      const double slot = Number(args[0], "skill slot");
      if (slot != std::floor(slot) || slot < 0 || slot > 3)
        throw std::invalid_argument("skill slot \"" + args[0] + "\" is not 0, 1, 2 or 3");
      step.slot = static_cast<int>(slot);
      break;
    }
    case Verb::Pets:
    case Verb::Items:
    case Verb::Chat:
    case Verb::Reward: {
      const char* what = step.verb == Verb::Pets    ? "pet count"
                         : step.verb == Verb::Items ? "item count"
                         : step.verb == Verb::Chat  ? "message count"
                                                    : "reward count";
      const double count = Number(args[0], what);
      // Zero is a valid count, so a script can wait for an empty display.
      if (count != std::floor(count) || count < 0)
        throw std::invalid_argument(std::string(what) + " \"" + args[0] + "\" is not a whole number");
      step.count = static_cast<int>(count);
      break;
    }
    case Verb::Finish:
      if (args[0] != "won" && args[0] != "lost")
        throw std::invalid_argument("finish \"" + args[0] + "\" is not won or lost");
      step.target = args[0];
      break;
    case Verb::Idle:
      // The timeout is raised even when the line gave its own: "idle 30 timeout 5" ends with 31,
      // while "idle 5" keeps the default 10.
      step.seconds = Number(args[0], "idle time");
      if (step.seconds < 0) throw std::invalid_argument("the idle time must not be negative");
      // An idle step never waits longer than it idles.
      step.timeout = std::max(step.timeout, step.seconds + 1);
      break;
  }
  return step;
}

}  // namespace

std::string PlayStep::Describe() const {
  switch (verb) {
    case Verb::Window: return "window " + target;
    case Verb::Event: return "event " + target;
    case Verb::Map: return "the map entry (map login accepted, loading window closed)";
    case Verb::City: return "the current city " + std::to_string(id);
    case Verb::Plates: return "the name plates shown on the map";
    case Verb::Tap: return "tap " + target + "/" + path;
    case Verb::Joystick: return "the joystick";
    case Verb::TapNpc: return "tap on NPC " + std::to_string(id);
    case Verb::Npc: return "arrival at NPC " + std::to_string(id);
    case Verb::Skill: return "skill card " + std::to_string(slot) + " of the battle window";
    case Verb::Idle: return "idle";
    case Verb::Pets: return "the pet window showing " + std::to_string(count) + " pets";
    case Verb::Items: return "the bag window showing " + std::to_string(count) + " items";
    case Verb::Chat: return "the chat page showing " + std::to_string(count) + " messages";
    case Verb::Sdk: return "the SDK's message " + target;
    case Verb::Finish: return "the battle's end, " + target;
    case Verb::Reward: return std::to_string(count) + " reward props flying to the own actor";
    case Verb::Row: return "the HUD's lower-right row out";
    case Verb::Online: return "the game link up for half a second";
    case Verb::Picture: return "a picture of the screen";
  }
  return "?";
}

// Stops at the first bad line, so the caller gets either the full list in script order or an
// exception.
std::vector<PlayStep> ParsePlayScript(std::istream& text, const std::string& file) {
  std::vector<PlayStep> steps;
  std::set<std::string> names;
  std::string line;
  // The number goes up for skipped lines too, so that errors show the line as an editor counts it.
  for (int number = 1; std::getline(text, line); ++number) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // An indented '#' also starts a comment, but one later in a line is an ordinary word.
    if (words.empty() || words[0].starts_with('#')) continue;
    try {
      PlayStep step = ParseLine(words);
      if (!names.insert(step.name).second) throw std::invalid_argument("a second step named \"" + step.name + "\"");
      // The step's own name is already in the set, so a step going back to itself has to be caught
      // by the separate comparison. Names further down are not in the set yet, which keeps the
      // target an earlier step.
      if (!step.again.empty() && (step.again == step.name || !names.contains(step.again)))
        throw std::invalid_argument(std::string(step.retryOnly ? "retry" : "again") + ": no step \"" + step.again +
                                    "\" before this one");
      step.line = number;
      steps.push_back(std::move(step));
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument(file + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  if (steps.empty()) throw std::invalid_argument(file + ": no steps");
  // A via step may come later in the script, so it can only be looked up once every name is known;
  // the line stored in the step serves the message.
  for (const PlayStep& step : steps)
    if (!step.againVia.empty() && !names.contains(step.againVia))
      throw std::invalid_argument(file + ":" + std::to_string(step.line) + ": via: no step \"" + step.againVia + "\"");
  return steps;
}
