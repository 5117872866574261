// The launch token, a build setting shared with the viewer and the launcher.
#pragma once

namespace vorn {

#ifndef VORN_LAUNCH_TOKEN
#error "VORN_LAUNCH_TOKEN must be defined by the build"
#endif
inline constexpr char kLaunchToken[] = VORN_LAUNCH_TOKEN;

}  // namespace vorn
