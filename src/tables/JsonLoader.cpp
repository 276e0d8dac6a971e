/*
 * Fetches table texts from ConfigManager's source, has the table type parse them and passes the
 * rows to a callback. FromJsonToArray either loads into the shared buffer at once or gets the text
 * later through LoadTextAsync. With a text in hand, both ways end in ParseAndHandOn, which
 * releases it before the callback runs and logs failures. A missing source or asset reaches the
 * callback as null instead. The remaining functions wrap an array in an "items" object, unwrap it,
 * or load a single text for a caller's own parser.
 */
#include "tables/JsonLoader.h"

#include <exception>
#include <utility>

#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/ConfigManager.h"
#include "tables/JsonWrite.h"

namespace Shared {

namespace {

void LogParseError(const std::string& bundle, const std::string& asset, const char* error) {
  Qz::Logger::LogError(Qz::Format("解析JSON错误,{0}-{1},{2}", bundle, asset, error));
}

// Parses an asset's text and hands the rows on. The text is let go as soon
// as it is parsed (or has failed): its room freed, or kept for the next
// table (keepRoom: the shared buffer).
void ParseAndHandOn(const Config::TableType& type, const std::string& bundle, const std::string& asset,
                    std::string& text, bool keepRoom, const JsonLoader::RowsCallback& done,
                    const JsonLoader::FailCallback& failed) {
  auto letGo = [&text, keepRoom] {
    // clear() leaves the capacity in place for the next table; swapping with an empty string gives
    // the memory back.
    if (keepRoom)
      text.clear();
    else
      std::string().swap(text);
  };
  try {
    auto rows = type.Parse(text);
    letGo();
    // Runs inside the try, so an exception from the callback is logged like a parse error and also
    // triggers failed.
    done(std::move(rows));
  } catch (const std::exception& e) {
    letGo();
    LogParseError(bundle, asset, e.what());
    if (failed) failed();
  } catch (...) {
    letGo();
    LogParseError(bundle, asset, "unknown error");
    if (failed) failed();
  }
}

}  // namespace

void JsonLoader::TextToConfig(const Config::TableType& type, const std::string& bundle, const std::string& asset,
                              std::optional<std::string> text, const RowsCallback& done,
                              const FailCallback& failed) {
  // A missing asset is an answer, not a fault: done gets null, failed is not called and nothing is
  // logged.
  if (!text) {
    done(nullptr);
    return;
  }
  ParseAndHandOn(type, bundle, asset, *text, false, done, failed);
}

void JsonLoader::FromJsonToArray(const Config::TableType& type, const std::string& bundle, const std::string& asset,
                                 bool async, RowsCallback done, FailCallback failed) {
  auto source = Config::ConfigManager::Source();
  if (!source) {
    TextToConfig(type, bundle, asset, std::nullopt, done, failed);
    return;
  }
  if (async) {
    // type is captured by reference and must outlive the load, while the two names are copied
    // because the caller's strings may be gone by then.
    source->LoadTextAsync(asset, [&type, bundle, asset, done = std::move(done),
                                  failed = std::move(failed)](std::optional<std::string> text) {
      TextToConfig(type, bundle, asset, std::move(text), done, failed);
    });
  } else {
    std::string& text = Config::Json::SharedText();
    if (!source->LoadTextInto(asset, text)) {
      done(nullptr);
      return;
    }
    ParseAndHandOn(type, bundle, asset, text, true, done, failed);
  }
}

std::string JsonLoader::WrapArray(const std::string& arrayText) { return "{ \"items\": " + arrayText + "}"; }

std::string JsonLoader::ItemsOf(const std::string& objectText) {
  simdjson::dom::parser parser;
  simdjson::dom::element root;
  if (auto e = parser.parse(objectText).get(root)) throw Config::TableParseError(simdjson::error_message(e));
  simdjson::dom::element items;
  if (auto e = root["items"].get(items)) {
    throw Config::TableParseError(Qz::Format("no \"items\" in the wrapper: {0}", simdjson::error_message(e)));
  }
  // Returns a string of its own, since items points into the parser, which ends with this
  // function.
  return simdjson::to_string(items);
}

std::string JsonLoader::WriteWrapper(const std::string& arrayText, bool prettyPrint) {
  std::string compact = "{\"items\":" + arrayText + "}";
  return prettyPrint ? Config::Json::Indent(compact) : compact;
}

void JsonLoader::FromJsonAsync(const std::string& bundle, const std::string& asset,
                               std::function<void(std::string* text)> parse) {
  auto source = Config::ConfigManager::Source();
  if (!source) {
    parse(nullptr);
    return;
  }
  source->LoadTextAsync(asset, [bundle, asset, parse = std::move(parse)](std::optional<std::string> text) {
    if (!text) {
      parse(nullptr);
      return;
    }
    // The text goes once it is parsed, before the callback runs.
    std::string held = std::move(*text);
    text.reset();
    try {
      // When parse throws, the error is logged below and no null call follows, so null stands for
      // a missing asset or source.
      parse(&held);
    } catch (const std::exception& e) {
      LogParseError(bundle, asset, e.what());
    }
  });
}

}  // namespace Shared
