#pragma once
// Whether the platform's process-wide state is as a fresh process has it:
// the checks beside each class's Reset, read without touching the state
// (reading a folder would create it). engine::RegisterEngineStatics
// registers them with the resets.

namespace engine {

bool ApplicationAtDefault();
bool SystemInfoAtDefault();
bool PingAtDefault();
bool InputAtDefault();

}  // namespace engine
