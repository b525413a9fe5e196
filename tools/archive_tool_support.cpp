/*
 * Gives the archive tools their common ground: reading the command line, turning member names into
 * output paths, wording reports and writing files. Nothing here prints or exits; failures go back
 * to the caller as an empty optional or false.
 */
#include "archive_tool_support.h"

#include <fstream>

#include "base/encoding.h"
#include "resources/resource_constants.h"
#include "resources/resource_name.h"

namespace velkan::tools {

std::optional<ArchiveArguments> parseArchiveArguments(int argc, char** argv) {
    ArchiveArguments arguments;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--plain") {
            arguments.format = ArchiveFormat::Plain;
        } else if (argument.starts_with("-")) {
            // An unknown option or a lone "-" refuses the whole command line, so a file whose name
            // starts with a dash has to be given as "./-name".
            return std::nullopt;
        } else {
            arguments.operands.emplace_back(argument);
        }
    }
    return arguments;
}

std::optional<std::filesystem::path> memberPath(std::string_view name) {
    std::filesystem::path path;
    for (std::string_view part : pathComponents(name)) {
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        path /= sjisToUtf8(part);
    }
    return path;
}

std::string kindName(uint8_t kind) {
    switch (kind) {
        case kStoredMember:
            return "stored";
        case kSpbMember:
            return "spb";
        case kLzssMember:
            return "lzss";
        default:
            return "kind" + std::to_string(kind);
    }
}

std::string incompleteIndexText(const ArchiveIndex& index) {
    if (!index.headerRead) {
        return "the archive is shorter than its " + std::to_string(kArchiveHeaderSize) +
               "-byte header";
    }
    return "the index ends early: " + std::to_string(index.entries.size()) + " of " +
           std::to_string(index.declaredCount) + " entries could be read";
}

bool writeWholeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes the buffer, so a write error that shows only then still makes the result
    // false, as a failed open does.
    out.close();
    return bool(out);
}

}  // namespace velkan::tools
