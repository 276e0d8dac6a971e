/*
 * Holds the build's setting in a variable rather than a constant, so that a test scope can swap it
 * and its destructor restore the previous value; nested scopes unwind in order.
 */
#include "net/TestCommandGate.h"

namespace Net {

namespace {
bool developerBuild = MIRVALE_DEVELOPER_BUILD != 0;
}

bool TestCommandGate::DeveloperBuild() { return developerBuild; }

TestCommandGate::ScopedSettingForTesting::ScopedSettingForTesting(bool setting) : previous_(developerBuild) {
  developerBuild = setting;
}

TestCommandGate::ScopedSettingForTesting::~ScopedSettingForTesting() { developerBuild = previous_; }

}  // namespace Net
