// The plug-in process: this executable with the switch "type" set to
// kPluginProcessType. It loads the library at kPluginPathSwitch and carries its
// calls over the channel that it inherits as kPluginChannelFd.

#pragma once

namespace plugin {

inline constexpr char kPluginProcessType[] = "ppapi";
inline constexpr char kPluginPathSwitch[] = "plugin-path";
inline constexpr int kPluginChannelFd = 3;

// Answers the exit code.
int PluginMain();

}  // namespace plugin
