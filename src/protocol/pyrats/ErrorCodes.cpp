/*
 * Expands the MIRVALE_ERROR_CODES list into a switch: 170006 gives "只能掠夺一次", while 5 gives "5".
 */
#include "protocol/pyrats/ErrorCodes.h"

std::string ErrorCodeText(uint32_t code) {
  switch (static_cast<int64_t>(code)) {
#define MIRVALE_ERROR_CODE_NAME(name, value) \
  case value: return #name;
    MIRVALE_ERROR_CODES(MIRVALE_ERROR_CODE_NAME)
#undef MIRVALE_ERROR_CODE_NAME
    default: return std::to_string(code);
  }
}
