#pragma once
// ErrorCodes: the server's error codes that this client knows by name. A
// refused answer whose tip names its code shows ErrorCodeText: the code's
// name here, or its decimal number for a code without one. The window
// manager then looks that text up as a text id.
//
// Threads: any.

#include <cstdint>
#include <string>

// name, value
#define MIRVALE_ERROR_CODES(X)           \
  X(角色等级不够, 10002)                 \
  X(道馆勋章币不够, 10014)               \
  X(道馆全局boss次数不够, 170001)        \
  X(道馆全局boss不存在, 170002)          \
  X(道馆全局boss已被击杀, 170003)        \
  X(不能掠夺自己的伤害, 170004)          \
  X(只能掠夺排行前3的玩家, 170005)       \
  X(只能掠夺一次, 170006)                \
  X(道馆单人boss不存在, 170007)          \
  X(道馆单人boss次数不够, 170008)        \
  X(道馆单人boss未通关, 170009)          \
  X(道馆勋章不存在, 170010)              \
  X(道馆勋章等级已到达最大, 170011)      \
  X(道馆挑战全体功能未解锁, 170012)      \
  X(道馆挑战个人功能未解锁, 170013)      \
  X(Id对应的充值配置不存在, 400000)      \
  X(充值在做奖励的时候失败了, 400001)    \
  X(消耗的东西不够, 400002)              \
  X(从背包移除消耗失败, 400003)          \
  X(充值类型不存在, 400004)              \
  X(月卡领取奖励天数剩余天数为0, 400005) \
  X(月卡当天奖励已领取, 400006)          \
  X(充值订单号正在处理中, 400007)

enum class ErrorCodes : int32_t {
#define MIRVALE_ERROR_CODE_VALUE(name, value) name = value,
  MIRVALE_ERROR_CODES(MIRVALE_ERROR_CODE_VALUE)
#undef MIRVALE_ERROR_CODE_VALUE
};

// The name of `code` among ErrorCodes, or its decimal number.
std::string ErrorCodeText(uint32_t code);
