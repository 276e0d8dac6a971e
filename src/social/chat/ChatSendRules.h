#pragma once
// The rules a chat send passes, shared by the chat page and the HUD's chat
// strip so both refuse the same sends in the same order:
//   1. the channel's switch (closed, or its condition set unmet),
//   2. the world channel's speaking level,
//   3. "/set" typed as the whole input (the graphics settings open instead),
//   4. the channel's cooldown,
//   5. the channel's item cost (the page asks before buying).
// The text itself is checked last: trimmed, not empty, at most 24
// characters. The server must enforce all of this anyway; the client only
// spares the player a refused round trip.
//
// Cooldowns are kept in the chat store as seconds left; only an open chat
// page ticks them down.
//
// Threads: main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ChatSendRules {

inline constexpr int kMaxLength = 24;
// Typed into the page's input, opens the graphics settings instead.
inline constexpr const char* kSettingsCommand = "/set";

inline constexpr const char* kClosedTip = "-1005046";
inline constexpr const char* kWorldLevelTip = "-1005047";
inline constexpr const char* kCooldownTip = "-300481";
inline constexpr const char* kEmptyTip = "-300172";
inline constexpr const char* kTooLongTip = "-300173";

struct Cost {
  int32_t item = 0;
  int32_t count = 0;
};

// What steps 1 to 5 say: a refusal tip (already formatted), the settings
// command, or the cost.
struct Verdict {
  std::optional<std::string> refusal;
  bool settings = false;
  Cost cost;
};

// The channel may be chosen at all: it has a channel row, and its
// condition set (when it names one) holds.
bool CheckChannelUnLock(int32_t channel);
// Steps 1 to 5 for a send of `input` (the field's raw text) on `channel`;
// `loudSpeaker` picks the second cost entry of the world channel (the first
// when the list has one entry), a big emoji never does.
Verdict Check(int32_t channel, std::string_view input, bool loudSpeaker, bool bigEmoji);
std::optional<std::string> CheckSwitchAndLevel(int32_t channel);
std::optional<std::string> CheckCooldown(int32_t channel);
// The text check: the refusal tip, or none.
std::optional<std::string> CheckText(std::string_view trimmed);

// Seconds of cooldown left on `channel` (0 when none).
int32_t RemainingCooldown(int32_t channel);
// Starts the channel's cooldown (its `recove` seconds) after a send.
void StartCooldown(int32_t channel);
// One second gone: every running cooldown drops by 1. Only an open chat
// page ticks them, so they stand still while none is open.
void TickCooldowns();

// The text without the white space at both ends (TypedText::Trim).
std::string Trim(std::string_view text);
// Characters (code points) of a UTF-8 text.
size_t Length(std::string_view text);
// The player's stock of an item config id.
int32_t Stock(int32_t item);

}  // namespace ChatSendRules
