// The launch token, a build setting shared with the reader and the launcher.
#pragma once

namespace vornview {

#ifndef VORN_LAUNCH_TOKEN
#error "VORN_LAUNCH_TOKEN must be defined by the build"
#endif
inline constexpr char kLaunchToken[] = VORN_LAUNCH_TOKEN;

}  // namespace vornview
