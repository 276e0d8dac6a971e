#include "engine/core/Log.h"

int main() {
  engine::Log::Info("mirvale: starting");
  return 0;
}
