#pragma once
#include <cstddef>
#include <cstdint>

namespace velkan {

inline constexpr const char* kSaveFileFormat = "save%d.dat";
inline constexpr const char* kGlobalVariablesFile = "gloval.sav";
inline constexpr const char* kEnvironmentFile = "envdata";

inline constexpr int32_t kSaveFormatWithOverlays = 1;  // field 1: bars and numbers follow
// Picture tags and file names come back through buffers of 256 bytes.
inline constexpr size_t kSavedNameCapacity = 255;
inline constexpr size_t kCdDriveCapacity = 11;  // `cdDrive`, as the drive dialog keeps it

}  // namespace velkan
