// SDKInterface, channel half: the channel files, the review flags, the
// floating ball and the server addresses.

#include <string_view>
#include <vector>

#include "boot/sdk/DottedVersion.h"
#include "boot/sdk/SDKHooks.h"
#include "boot/sdk/SDKInterface.h"
#include "boot/sdk/SDKPlugin.h"
#include "boot/sdk/ServerAddresses.h"
#include "engine/platform/Application.h"
#include "engine/platform/File.h"
#include "engine/system/DateTime.h"
#include "engine/system/FormatException.h"
#include "engine/web/WebRequest.h"
#include "qz/Format.h"
#include "qz/Logger.h"
#include "tables/LocalizationData.h"

// Both flags stay false until CheckVersionFlag has compared versions, and a comparison that throws
// leaves them as they were.
bool SDKInterface::banShuReview = false;
bool SDKInterface::review = false;
bool SDKInterface::_channelReaded = false;
// The five values start with these texts. A line that the channel file does not have leaves its
// value alone, so these can stay in force after a read.
std::string SDKInterface::PUBLISH_ChannelName = "Dvr";
std::string SDKInterface::PUBLISH_SDKType = "Dvr";
std::string SDKInterface::PUBLISH_SDKId = "zintu_cn";
std::string SDKInterface::PUBLISH_Currency = "RMB";
std::string SDKInterface::PUBLISH_ServerGroup = "test";
// The numbers that Currency() returns; a currency name without an entry here gives 0.
std::map<std::string, int> SDKInterface::Currenys = {{"RMB", 1}, {"USD", 2}};

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return std::string(s);
}

// The file's text without a byte-order mark and without carriage returns.
std::string CleanText(std::string text) {
  // Left in, the three bytes of the mark would become part of the first line, and with it of the
  // channel name; Trim does not remove them.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  std::erase(text, '\r');
  return text;
}

// Yields one piece more than there are line breaks: "a\nb\n" gives "a", "b" and "". Even an empty
// text gives one empty piece, so lines[0] exists for every caller.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (true) {
    size_t end = text.find('\n', start);
    pieces.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return pieces;
}

std::string PersistentFile(const char* name) { return engine::Application::persistentDataPath() + "/" + name; }

std::string UpdateBase() { return ServerAddresses::UpdateServer() + "/Tumlo/update"; }

// Ends the notice and ad addresses as their query. It changes with the clock, so a cache that goes
// by the whole address does not answer with an older file.
int64_t LocalTicks() { return engine::DateTime::Now().Ticks(); }

// The group comes from a text file, so it is escaped before it becomes part of a URL path.
std::string EscapedGroup() { return engine::WebRequest::EscapeURL(SDKInterface::ServerGroup()); }

}  // namespace

std::string SDKInterface::ReadPackagedChannelText() {
  std::string path = engine::Application::streamingAssetsPath() + "/" + kChannelResource;
  if (!engine::File::Exists(path)) throw std::runtime_error(std::string("The package has no ") + kChannelResource);
  return engine::File::ReadAllText(path);
}

void SDKInterface::ReadChannelConfig() {
  if (_channelReaded) return;
  // Set before any file is touched: if a read below throws, later getters return the values held
  // at that moment and try again only after ReloadChannelConfig.
  _channelReaded = true;

  std::string path = PersistentFile(kChannelFile);
  std::string text;
  if (engine::File::Exists(path)) {
    text = engine::File::ReadAllText(path);
  } else {
    text = ReadPackagedChannelText();
    // The first run copies the packaged text, still uncleaned, to the persistent folder. From then
    // on that copy is read, and a different text in the package has no effect while it exists.
    engine::File::WriteAllText(path, text);
  }
  text = CleanText(std::move(text));
  // An empty file changes none of the five values and logs nothing.
  if (!text.empty()) {
    std::vector<std::string> lines = SplitLines(text);
    // The line break that ends the last line starts no line of its own.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    // The order of these pointers is the line order of the channel file; moving one changes what
    // an existing file means.
    std::string* fields[5] = {&PUBLISH_ChannelName, &PUBLISH_SDKType, &PUBLISH_SDKId, &PUBLISH_Currency,
                              &PUBLISH_ServerGroup};
    // A file of three lines sets channel name, SDK type and SDK id, leaves currency and server
    // group alone and is logged as having 3 lines. A blank line within the first five does set its
    // value to an empty text; lines after the fifth are ignored.
    for (size_t i = 0; i < 5 && i < lines.size(); ++i) *fields[i] = Trim(lines[i]);
    if (lines.size() < 5)
      Qz::Logger::LogErrorFormat("{0} has {1} of its 5 lines; the values after line {1} stay as they were",
                                 kChannelFile, lines.size());
  }

  // Read after the channel file so that its values win. Only the channel name and the server group
  // can be overridden.
  std::string overridePath = PersistentFile(kOverrideFile);
  if (engine::File::Exists(overridePath)) {
    std::vector<std::string> lines = SplitLines(CleanText(engine::File::ReadAllText(overridePath)));
    // The first line replaces the name whatever it holds, whereas a blank second line keeps the
    // group from the channel file.
    PUBLISH_ChannelName = Trim(lines[0]);
    if (lines.size() >= 2) {
      std::string group = Trim(lines[1]);
      if (!group.empty()) PUBLISH_ServerGroup = group;
    }
  }
}

// Needed after either file has been rewritten, as the getters otherwise keep the values of the
// first read. Values that the new files do not give keep their last content, not the initial one.
void SDKInterface::ReloadChannelConfig() {
  _channelReaded = false;
  ReadChannelConfig();
}

std::string SDKInterface::ChannelName() {
  ReadChannelConfig();
  return PUBLISH_ChannelName;
}

std::string SDKInterface::SDK_Type() {
  ReadChannelConfig();
  return PUBLISH_SDKType;
}

std::string SDKInterface::SDK_Id() {
  ReadChannelConfig();
  return PUBLISH_SDKId;
}

std::string SDKInterface::CurrencyName() {
  ReadChannelConfig();
  return PUBLISH_Currency;
}

int SDKInterface::Currency() {
  ReadChannelConfig();
  auto it = Currenys.find(PUBLISH_Currency);
  return it == Currenys.end() ? 0 : it->second;
}

std::string SDKInterface::ServerGroup() {
  ReadChannelConfig();
  return PUBLISH_ServerGroup;
}

// Writes the flag as the last step, so any throw leaves it untouched. Equality counts: with a
// threshold of 1.2.0, a client at 1.2.0 gets true and one at 1.1.0 gets false.
void SDKInterface::CheckVersionFlag(const std::string& s, bool& flag) {
  // A threshold or an own version that is not a version throws, and the
  // caller fetches again.
  DottedVersion threshold = DottedVersion::Parse(s);
  std::optional<std::string> have = SDKHooks::cachedResVersion ? SDKHooks::cachedResVersion() : std::nullopt;
  if (!have)
    throw engine::FormatException("No resource version of the client to compare with the review version \"" + s +
                                  "\"");
  const DottedVersion local = DottedVersion::Parse(*have);
  flag = local >= threshold;
}

void SDKInterface::CheckBanShuReview(const std::string& s) {
  // Runs first because the ball follows the new flag; if it throws, neither ball call is made.
  CheckVersionFlag(s, banShuReview);
  if (banShuReview) DisableFloatBall();
  else EnableFloatBall();
}

void SDKInterface::CheckReview(const std::string& s) { CheckVersionFlag(s, review); }

void SDKInterface::EnableFloatBall() { _SDKInterface.CallStatic(SDKPlugin::kEnableFloatBall); }

// Switching off also closes the ball, while EnableFloatBall only permits it and leaves showing it
// to ShowFloat.
void SDKInterface::DisableFloatBall() {
  _SDKInterface.CallStatic(SDKPlugin::kDisableFloatBall);
  _SDKInterface.CallStatic(SDKPlugin::kCloseFloat);
}

void SDKInterface::ShowFloat() { _SDKInterface.CallStatic(SDKPlugin::kShowFloat); }

void SDKInterface::CloseFloat() { _SDKInterface.CallStatic(SDKPlugin::kCloseFloat); }

// Empty for a channel outside the list, even if the address file names a page for it, and for a
// listed channel without a configured page.
std::string SDKInterface::GetAppPageAddress() {
  static constexpr std::string_view kWithPage[] = {"android_yyb",      "android_gionee", "android_lenovo",
                                                   "android_aligames", "android_meizu",  "android_coolpad",
                                                   "android_baidu"};
  std::string channel = ChannelName();
  for (auto name : kWithPage)
    if (channel == name) return ServerAddresses::AppPage(name);
  return {};
}

std::string SDKInterface::GMUrlBase() { return ServerAddresses::WebBackend(); }

std::string SDKInterface::ResourceUrlBase() { return ServerAddresses::UpdateServer() + "/Tumlo/ref"; }

std::string SDKInterface::UpdateUrlBase() { return Qz::Format("{0}/{1}", UpdateBase(), Platform()); }

// For the group "test" and the word "chinese" the file name is test_notice_chinese.json; NoticeUrl
// is the variant without a group.
std::string SDKInterface::ChannelNoticeUrl() {
  return Qz::Format("{0}/{1}/channels/{2}_notice_{3}.json?{4}", UpdateBase(), Platform(), EscapedGroup(),
                    LanguageWord(), LocalTicks());
}

std::string SDKInterface::NoticeUrl() {
  return Qz::Format("{0}/{1}/channels/notice_{2}.json?{3}", UpdateBase(), Platform(), LanguageWord(), LocalTicks());
}

std::string SDKInterface::ChanelAdUrl() {
  return Qz::Format("{0}/{1}/channels/ads/group_{2}.json?{3}", UpdateBase(), Platform(), EscapedGroup(),
                    LocalTicks());
}

std::string SDKInterface::ChanelServerAdUrl() {
  auto server = SDKHooks::ServerInfo();
  // The file is named after the server's id, so a server must have been chosen before this is
  // called.
  if (!server) throw std::runtime_error("ChanelServerAdUrl: no server chosen");
  return Qz::Format("{0}/{1}/channels/ads/server_{2}.json?{3}", UpdateBase(), Platform(), server->id, LocalTicks());
}

std::string SDKInterface::LanguageWord() {
  // A set hook decides alone: its word goes into the notice file names as it is, and the stored
  // language is not looked at.
  if (SDKHooks::langStr) return SDKHooks::langStr();
  switch (static_cast<engine::SystemLanguage>(LocalizationData::language)) {
    case engine::SystemLanguage::ChineseTraditional:
      return "traditional";
    case engine::SystemLanguage::English:
      return "english";
    // Languages without a case of their own share the "chinese" files.
    default:
      return "chinese";
  }
}
