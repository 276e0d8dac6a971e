#pragma once
// The predefined events of the bus (Messenger) and their strings.
//
// GlobalEvent_Type lists them; a value's name is also the string the bus
// registers and broadcasts it under. GlobalEvent::InitEventStrings fills the
// table of strings (every integer 0..999: the value's name, or the integer's
// decimal text for integers that name no value) and the red-point groups; the
// application calls it once at start-up, before anything is broadcast.
//
// Threads: main thread.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

enum class GlobalEvent_Type : int32_t {
#define GLOBAL_EVENT(name, value) name = value,
#include "net/GlobalEventTable.inc"
#undef GLOBAL_EVENT
};

class GlobalEvent {
 public:
  // The red-point groups: the events that together decide one group's red
  // point (the values strictly between the group's start and end markers).
  static inline std::vector<GlobalEvent_Type> IllustrationAllRedPoint;
  static inline std::vector<GlobalEvent_Type> MountAllRedPoint;
  static inline std::vector<GlobalEvent_Type> TaskAllRedPoint;
  static inline std::vector<GlobalEvent_Type> PetAllRedPoint;
  static inline std::vector<GlobalEvent_Type> PetEquipmentRedPoint;
  static inline std::vector<GlobalEvent_Type> ExplorerAllRedPoint;
  static inline std::vector<GlobalEvent_Type> AchieveAllRedPoint;
  // 151 to 157; no markers.
  static inline std::vector<GlobalEvent_Type> OperationalActivities;

  static void InitEventStrings();
  // The event string of `type`; for a value without an entry it logs
  // "_eventTypeStringDic中没有 " with the value and returns "" (so that a
  // broadcast of it reaches nobody).
  static std::string GetString(GlobalEvent_Type type);
  // The same name without a copy, once the strings are filled and for a
  // declared value (the name lives in the event table for the whole run);
  // empty otherwise, where GetString's answer (and its log line) decide.
  static std::string_view StaticString(GlobalEvent_Type type);

  // The declared name of a value, or its decimal text when it names none.
  static std::string NameOf(GlobalEvent_Type type);

 private:
  static inline std::unordered_map<int32_t, std::string> _eventTypeStringDic;
};
