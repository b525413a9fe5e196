// Any bytes as an archive index of either format and as an LZSS stream: the
// readers stay within their input and output, the fast decoder agrees with
// the plain one, and the encoder's streams decode back to their data.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "lzss_encoder.h"
#include "lzss_reference.h"
#include "resources/archive_index.h"
#include "resources/lzss.h"
#include "resources/resource_constants.h"

namespace {

// An index entry may declare a far larger unpacked length than its stream could fill; this limits
// the buffer made for one entry to 1048576 bytes.
constexpr size_t kMaxOutput = 1 << 20;

void require(bool condition) {
    if (!condition) std::abort();
}

void checkIndex(std::span<const uint8_t> bytes, velkan::ArchiveFormat format) {
    velkan::ArchiveIndex index = velkan::parseArchiveIndex(bytes, format);
    for (const velkan::ArchiveEntry& entry : index.entries) {
        require(entry.name.size() <= velkan::kMaxMemberNameLength);
        // Names may repeat in an index. The lookup must then give the entry itself or an earlier
        // one of the same name, which the pointer comparison within the one list checks.
        const velkan::ArchiveEntry* first = index.find(entry.name);
        require(first && first <= &entry && first->name == entry.name);
        uint64_t offset = uint64_t(index.dataStart) + entry.offset;
        // The offset is tested first, so the subtraction cannot wrap. With 100 bytes and an offset
        // of 90, a stored length of 10 is decoded and one of 11 is skipped.
        if (entry.kind != velkan::kLzssMember || offset > bytes.size() ||
            entry.storedLength > bytes.size() - offset) {
            continue;
        }
        auto stream = bytes.subspan(offset, entry.storedLength);
        std::vector<uint8_t> out(std::min<uint64_t>(
            {entry.unpackedLength, velkan::lzssOutputBound(stream.size()), kMaxOutput}));
        velkan::LzssResult result = velkan::decodeLzss(stream, out);
        require(result.written <= out.size());
    }
}

void checkStream(std::span<const uint8_t> bytes) {
    // The first byte sets the output size and is also part of the stream: 0 gives no room, 255
    // gives 24735 bytes. Small sizes make both decoders meet a full buffer.
    size_t capacity = bytes.empty() ? 0 : size_t(bytes[0]) * 97;
    std::vector<uint8_t> out(capacity);
    velkan::LzssResult result = velkan::decodeLzss(bytes, out);
    velkan::test::ReferenceDecoding expected = velkan::test::referenceDecodeLzss(bytes, capacity);
    require(result.written == expected.bytes.size() && result.overflowed == expected.overflowed);
    // The lengths are compared first, so this stays within the output; bytes past the written part
    // are not compared.
    require(std::equal(expected.bytes.begin(), expected.bytes.end(), out.begin()));
}

void checkRoundTrip(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> stream = velkan::encodeLzss(bytes);
    std::vector<uint8_t> out(bytes.size());
    velkan::LzssResult result = velkan::decodeLzss(stream, out);
    // The output has exactly the size of the data, so one surplus byte would show as an overflow.
    require(!result.overflowed && result.written == bytes.size());
    require(std::equal(bytes.begin(), bytes.end(), out.begin()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    checkIndex(bytes, velkan::ArchiveFormat::Vka);
    checkIndex(bytes, velkan::ArchiveFormat::Plain);
    checkStream(bytes);
    checkRoundTrip(bytes);
    return 0;
}
