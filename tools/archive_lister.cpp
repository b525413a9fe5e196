// Lists the members of a VKA archive (or, with --plain, a plain archive) as
// the game sees them, and checks each one by reading it.
//
//   velkan-list [--plain] ARCHIVE
//
// Names are shown in UTF-8. A member is marked when the game can never find
// it (an earlier entry has its name, or the name is not in lookup form) or
// cannot read it. The exit status is 1 when the index ends early or a member
// is broken.
#include <cstdio>
#include <iostream>
#include <unordered_set>

#include "archive_tool_support.h"
#include "base/encoding.h"
#include "resources/archive_file.h"
#include "resources/archive_member.h"
#include "resources/resource_name.h"

using namespace velkan;

int main(int argc, char** argv) {
    auto arguments = tools::parseArchiveArguments(argc, argv);
    if (!arguments || arguments->operands.size() != 1) {
        std::cerr << "usage: velkan-list [--plain] ARCHIVE\n";
        return 2;
    }
    const std::string& archive = arguments->operands[0];
    auto index = readArchiveIndex(archive, arguments->format);
    if (!index) {
        std::cerr << "velkan-list: cannot read " << archive << '\n';
        return 1;
    }
    bool failed = false;
    std::unordered_set<std::string> seen;
    std::printf("%-6s %10s %10s  %s\n", "kind", "stored", "unpacked", "name");
    for (const ArchiveEntry& entry : index->entries) {
        std::string notes;
        if (!seen.insert(entry.name).second) notes += "  (hidden by an earlier entry)";
        if (normaliseResourceName(entry.name) != entry.name)
            notes += "  (never found: not in lookup form)";
        if (readArchiveMember(memberOf(*index, entry, archive, archive)).status ==
            MemberStatus::Broken) {
            notes += "  (broken: data outside the archive or decoding past its length)";
            failed = true;
        }
        std::printf("%-6s %10u %10u  %s%s\n", tools::kindName(entry.kind).c_str(),
                    entry.storedLength, entry.unpackedLength, sjisToUtf8(entry.name).c_str(),
                    notes.c_str());
    }
    std::printf("%zu members\n", index->entries.size());
    if (!index->complete) {
        std::cerr << "velkan-list: " << tools::incompleteIndexText(*index) << '\n';
        failed = true;
    }
    return failed ? 1 : 0;
}
