#pragma once

namespace velkan {

// The two screen sizes a game can have; hosts start at the default one.
inline constexpr int kDefaultScreenWidth = 640;
inline constexpr int kDefaultScreenHeight = 480;
inline constexpr int kLargeScreenWidth = 800;  // ";mode800"
inline constexpr int kLargeScreenHeight = 600;

}  // namespace velkan
