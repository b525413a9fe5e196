#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resources/archive_index.h"

namespace velkan::tools {

// "[--plain] OPERAND...": the plain format with --plain, VKA otherwise.
struct ArchiveArguments {
    ArchiveFormat format = ArchiveFormat::Vka;
    std::vector<std::string> operands;
};
std::optional<ArchiveArguments> parseArchiveArguments(int argc, char** argv);

// A member name (Shift-JIS, backslashes) as a relative path in UTF-8; none
// when a part is empty, "." or "..", which could lead out of the directory.
std::optional<std::filesystem::path> memberPath(std::string_view name);

std::string kindName(uint8_t kind);

// What is wrong with an index that is not complete, for the tools' reports.
std::string incompleteIndexText(const ArchiveIndex& index);

bool writeWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);

}  // namespace velkan::tools
