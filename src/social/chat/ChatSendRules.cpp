/*
 * Decides whether a chat send may go ahead, from the config tables and the player's data. Check
 * stops at the first refusal and changes nothing, so testing the text with CheckText and starting
 * the cooldown are separate calls for the caller. Cooldowns live in the chat store's
 * SaveSendChatCDTimes: StartCooldown fills it, TickCooldowns counts it down and RemainingCooldown
 * reads it.
 */
#include "social/chat/ChatSendRules.h"

#include "model/ChatMessageManager.h"
#include "model/User.h"
#include "qz/Format.h"
#include "social/text/TypedText.h"
#include "tables/ConstantTables.h"
#include "tables/RewardTables.h"
#include "ui/localization/Localization.h"

namespace ChatSendRules {
namespace {

Model::ChatMessageManager* Store() {
  return Model::User::Me && Model::User::Me->m_ChatData ? Model::User::Me->m_ChatData.get() : nullptr;
}

std::string TextOf(const std::string& id) { return Localization::GetString(id).value_or(id); }

// A missing row or limit 0 closes the channel, and limit 1 tests its condition set. Other limits
// pass, and so does a condition set that has no row.
std::optional<std::string> SwitchRefusal(const Config::Channel* row) {
  if (!row || row->limit == 0) return TextOf(kClosedTip);
  if (row->limit == 1 && row->game_limit != 0) {
    auto limit = Config::GameLimitItem::GetItem(row->game_limit);
    if (limit && !Config::GameLimitItem::Check(*limit)) return TextOf(limit->limit_tips);
  }
  return std::nullopt;
}

}  // namespace

bool CheckChannelUnLock(int32_t channel) {
  auto row = Config::Channel::GetItem(channel);
  if (!row) return false;
  // 0 names no condition set.
  auto limit = row->game_limit != 0 ? Config::GameLimitItem::GetItem(row->game_limit) : nullptr;
  // The row's limit is not looked at here, so a channel with limit 0 can be chosen and still
  // refuse every send.
  return !limit || Config::GameLimitItem::Check(*limit);
}

std::optional<std::string> CheckSwitchAndLevel(int32_t channel) {
  auto row = Config::Channel::GetItem(channel);
  if (auto refusal = SwitchRefusal(row.get())) return refusal;
  if (channel == 4 && Model::User::Me) {
    auto constants = Config::GameConstant::GetItemDefault();
    const int32_t level = constants ? constants->Speak_Limit : 0;
    if (Model::User::Me->m_Lv < level) return Localization::StrFormat(TextOf(kWorldLevelTip), level);
  }
  return std::nullopt;
}

std::optional<std::string> CheckCooldown(int32_t channel) {
  if (const int32_t left = RemainingCooldown(channel); left >= 1)
    return Localization::StrFormat(TextOf(kCooldownTip), left);
  return std::nullopt;
}

Verdict Check(int32_t channel, std::string_view input, bool loudSpeaker, bool bigEmoji) {
  Verdict verdict;
  verdict.refusal = CheckSwitchAndLevel(channel);
  if (verdict.refusal) return verdict;
  // Compared before the cooldown, so the command works while one is running. The input is raw:
  // "/set" followed by a space is ordinary text.
  if (input == kSettingsCommand) {
    verdict.settings = true;
    return verdict;
  }
  verdict.refusal = CheckCooldown(channel);
  if (verdict.refusal) return verdict;
  auto row = Config::Channel::GetItem(channel);
  if (row && !row->game_prop.empty()) {
    // A one-entry list serves the loudspeaker too.
    const size_t entry = channel == 4 && loudSpeaker && !bigEmoji && row->game_prop.size() > 1 ? 1 : 0;
    // With the list {{7, 1}, {8, 2}} a loudspeaker send on channel 4 costs 2 of item 8, any other
    // send 1 of item 7. An entry of fewer than two numbers leaves the cost at zero.
    const auto& cost = row->game_prop[entry];
    if (cost.size() >= 2) verdict.cost = {cost[0], cost[1]};
  }
  return verdict;
}

std::optional<std::string> CheckText(std::string_view trimmed) {
  if (trimmed.empty()) return TextOf(kEmptyTip);
  if (Length(trimmed) > static_cast<size_t>(kMaxLength)) return Localization::StrFormat(TextOf(kTooLongTip), kMaxLength);
  return std::nullopt;
}

int32_t RemainingCooldown(int32_t channel) {
  auto* store = Store();
  if (!store) return 0;
  auto it = store->SaveSendChatCDTimes.find(channel);
  if (it == store->SaveSendChatCDTimes.end()) return 0;
  return it->second > 0 ? it->second : 0;
}

void StartCooldown(int32_t channel) {
  auto* store = Store();
  auto row = Config::Channel::GetItem(channel);
  if (!store || !row || row->recove <= 0) return;
  store->SaveSendChatCDTimes[channel] = row->recove;
}

void TickCooldowns() {
  auto* store = Store();
  if (!store) return;
  // A finished cooldown stays in the map as 0, which RemainingCooldown reads as none.
  for (auto& [channel, left] : store->SaveSendChatCDTimes)
    if (left > 0) --left;
}

std::string Trim(std::string_view text) { return TypedText::Trim(text); }

size_t Length(std::string_view text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 count
  // as one character.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

int32_t Stock(int32_t item) {
  if (!Model::User::Me) return 0;
  auto stack = Model::User::Me->GetPileItemByConfig(item);
  return stack ? stack->Num : 0;
}

}  // namespace ChatSendRules
