#pragma once
// The window bundle and template enumerations by name only, for headers
// that pass them on. Their members (WindowFiles.h) follow the generated
// tables, which change with every new window, so only the files that name a
// member include those.

enum class BundlePath : int;
enum class MainWinFile : int;
enum class PlugWinFile : int;
