#include "platform/optical_drives.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace velkan {
namespace {

// Block devices of type 5 in the SCSI sense are CD and DVD drives.
bool isOptical(const std::filesystem::path& blockDevice) {
    std::ifstream type(blockDevice / "device" / "type");
    int value = -1;
    return (type >> value) && value == 5;
}

}  // namespace

std::vector<std::string> opticalDrives() {
    std::vector<std::string> drives;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/block", error)) {
        if (isOptical(entry.path())) drives.push_back("/dev/" + entry.path().filename().string());
    }
    std::sort(drives.begin(), drives.end());
    return drives;
}

}  // namespace velkan
