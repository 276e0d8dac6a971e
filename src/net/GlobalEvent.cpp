/*
 * Maps event numbers to the strings the bus uses and builds the red-point groups. The constant
 * table kEvents is the source of the names. InitEventStrings copies them into a map, and both
 * string getters depend on that call: before it, StaticString gives an empty view and GetString
 * logs an error.
 */
#include "net/GlobalEvent.h"

#include "qz/Logger.h"

namespace {
struct NamedEvent {
  std::string_view name;
  int32_t value;
};
constexpr NamedEvent kEvents[] = {
#define GLOBAL_EVENT(name, value) {#name, value},
#include "net/GlobalEventTable.inc"
#undef GLOBAL_EVENT
};

std::vector<GlobalEvent_Type> Range(int32_t first, int32_t last) {
  std::vector<GlobalEvent_Type> out;
  for (int32_t v = first; v <= last; ++v) out.push_back(static_cast<GlobalEvent_Type>(v));
  return out;
}
// The values strictly between a group's start and end markers.
std::vector<GlobalEvent_Type> Between(GlobalEvent_Type start, GlobalEvent_Type end) {
  // Both markers are left out: markers 10 and 14 give 11, 12 and 13, and adjacent markers give an
  // empty list.
  return Range(static_cast<int32_t>(start) + 1, static_cast<int32_t>(end) - 1);
}
}  // namespace

std::string GlobalEvent::NameOf(GlobalEvent_Type type) {
  const auto value = static_cast<int32_t>(type);
  // The value serves as the row's index, so the row's own value is compared before its name is
  // used. On a mismatch the number itself becomes the text.
  if (value >= 0 && value < static_cast<int32_t>(std::size(kEvents)) && kEvents[value].value == value)
    return std::string(kEvents[value].name);
  return std::to_string(value);
}

void GlobalEvent::InitEventStrings() {
  _eventTypeStringDic.clear();
  for (int32_t value = 0; value < 1000; ++value)
    _eventTypeStringDic[value] = NameOf(static_cast<GlobalEvent_Type>(value));

  using T = GlobalEvent_Type;
  IllustrationAllRedPoint = Between(T::_枚举开始_图鉴, T::_枚举结束_图鉴);
  MountAllRedPoint = Between(T::_枚举开始_坐骑, T::_枚举结束_坐骑);
  TaskAllRedPoint = Between(T::_枚举开始_任务, T::_枚举结束_任务);
  PetAllRedPoint = Between(T::_枚举开始_宠物, T::_枚举结束_宠物);
  PetEquipmentRedPoint = Between(T::_枚举开始_宠物装备, T::_枚举结束_宠物装备);
  ExplorerAllRedPoint = Between(T::_枚举开始_探索, T::_枚举结束_探索);
  AchieveAllRedPoint = Between(T::_枚举开始_成就, T::_枚举结束_成就);
  // Range keeps both end values, unlike the groups above.
  OperationalActivities = Range(static_cast<int32_t>(T::红点_开服七日_目标能领取), static_cast<int32_t>(T::百万钻石_群组目标能领取));
}

std::string_view GlobalEvent::StaticString(GlobalEvent_Type type) {
  const auto value = static_cast<int32_t>(type);
  // The table keeps every declared value's name as InitEventStrings copied it.
  if (_eventTypeStringDic.empty() || value < 0 || value >= static_cast<int32_t>(std::size(kEvents)) ||
      kEvents[value].value != value)
    return {};
  return kEvents[value].name;
}

std::string GlobalEvent::GetString(GlobalEvent_Type type) {
  auto it = _eventTypeStringDic.find(static_cast<int32_t>(type));
  if (it != _eventTypeStringDic.end()) return it->second;
  Qz::Logger::LogError("_eventTypeStringDic中没有 " + NameOf(type));
  return "";
}
