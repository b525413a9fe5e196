/*
 * Splits a picture name into a PictureRequest without loading any picture. A name with no leading
 * ':' is a file name as a whole; otherwise one TagParser walks the string. Its steps share a
 * single position, so they must run in order: spaces, tag, options up to ';', then the rest as
 * file name. A ':s' name leaves that path after the spaces and ends in a text instead of a file.
 */
#include "graphics/loading/image_tags.h"

#include "engine/error_report.h"
#include "engine/readers.h"
#include "program/engine.h"

namespace velkan {
namespace {

constexpr size_t kColourLength = 7;  // '#' and six hexadecimal digits

// Reads a picture name from just after its ':'. Whitespace means nothing
// special except right after the ':'.
class TagParser {
public:
    // Position 1 is just past the ':' that parsePictureName has checked for. The name is only
    // viewed, so its characters must outlive the parser.
    TagParser(Engine& engine, std::string_view pictureName)
        : engine_(engine), pictureName_(pictureName), pos_(1) {}

    // Past the end this gives 0, which is no digit, space or tag character, so the loops built on
    // it stop there.
    unsigned char peek() const { return pos_ < pictureName_.size() ? pictureName_[pos_] : 0; }
    void skipSpacesAndTabs() {
        while (peek() == ' ' || peek() == '\t') ++pos_;
    }
    // substr throws for a start beyond the end, so the position is clamped and a used-up name
    // gives an empty rest.
    std::string_view rest() const {
        return pictureName_.substr(std::min(pos_, pictureName_.size()));
    }

    void readTag(PictureRequest& request) {
        DrawingFields& fields = request.fields;
        switch (peek()) {
            case 'l':
                fields.transMode = kTransTopLeftKey;
                break;
            case 'r':
                fields.transMode = kTransTopRightKey;
                break;
            case 'c':
                fields.transMode = kTransOpaque;
                break;
            case 'a':
                fields.transMode = kTransAlphaMask;
                break;
            // "#ff8000" gives keyRed 255, keyGreen 128 and keyBlue 0. readColour has already moved
            // past the digits, hence the return instead of a break.
            case '#': {
                int32_t colour = readColour();
                fields.keyRed = colour >> 16;
                fields.keyGreen = (colour >> 8) & 0xFF;
                fields.keyBlue = colour & 0xFF;
                fields.transMode = kTransExplicitKey;
                return;
            }
            case '!':
                ++pos_;
                fields.keyIndex = readDigits();
                fields.transMode = kTransExplicitKey;
                return;
            case 'm':
                ++pos_;
                request.kind = PictureKind::MaskJoin;
                // The '/' or ';' that ends the mask name is left unread for readOptions, so the
                // name itself can hold neither.
                request.maskName = readUntilAnyOf("/;");
                fields.transMode = kTransOpaque;
                return;
            default:
                return;  // not a tag letter: the options start here
        }
        // Only the plain one-letter tags get here.
        ++pos_;
    }

    // Options run up to the ';' before the file name.
    void readOptions(DrawingFields& fields) {
        // Bytes other than '/' are skipped. With ":l/2,100,0;a.bmp", readCells stops on the ';'
        // with cellCount 2, and "a.bmp" is left as the file name.
        while (peek() != ';') {
            if (pos_ >= pictureName_.size()) tagError();
            if (pictureName_[pos_++] == '/') readCells(fields);
        }
        ++pos_;
    }

    // ':s' colours, then the text; the '#' list ends at the first other byte.
    void readTextPicture(PictureRequest& request) {
        ++pos_;
        // Once the list is full, a further '#' counts as the first byte of the text.
        while (peek() == '#' && request.colours.size() < size_t(kMaxTextPictureColours)) {
            request.colours.push_back(readColour());
        }
        request.text = rest();
        // A leading '$' swaps the text for a string variable; whatever follows the number is
        // dropped.
        if (peek() == '$') {
            ++pos_;
            request.text = engine_.vars.strings[checkedVariableNumber(engine_, readDigits())];
        }
        if (request.colours.empty()) {
            reportError(engine_, "エラー", "画像タグ:sの次は色指定#rrggbbです。");
        }
        request.kind = PictureKind::Text;
        DrawingFields& fields = request.fields;
        fields.transMode = kTransAlphaMask;
        fields.cellCount = int32_t(request.colours.size());
        fields.cell = 0;
        fields.cellInterval = kNeverAdvance;
        fields.animLoop = kLoopNone;
    }

private:
    // Must not return: readOptions indexes the name straight after its end check.
    [[noreturn]] void tagError() {
        reportError(engine_, "タグエラー", "タグの指定がおかしいです。");
    }

    void expect(unsigned char byte) {
        if (peek() != byte) tagError();
        ++pos_;
    }

    // Decimal digits, none meaning 0; wraps like the script's numbers.
    int32_t readDigits() {
        // Unsigned, because signed overflow would be undefined: 4294967295 comes out as -1. A '-'
        // is no digit, so it gives 0 and stays unread.
        uint32_t value = 0;
        while (peek() >= '0' && peek() <= '9')
            value = value * 10u + uint32_t(pictureName_[pos_++] - '0');
        return int32_t(value);
    }

    int32_t readColour() {
        int32_t colour = readColor(engine_, pictureName_, pos_ + 1);
        pos_ += kColourLength;
        return colour;
    }

    std::string readUntilAnyOf(std::string_view ends) {
        // With no end byte found, npos is cut to the name's length and the name runs to the end.
        size_t end = std::min(pictureName_.find_first_of(ends, pos_), pictureName_.size());
        std::string text(pictureName_.substr(pos_, end - pos_));
        pos_ = end;
        return text;
    }

    // '/' cells ',' interval ',' loop, the interval possibly '<' t0 ',' ... '>'.
    // A picture has at least one cell, so fewer is a malformed tag.
    void readCells(DrawingFields& fields) {
        fields.cellCount = readDigits();
        if (fields.cellCount < 1) tagError();
        expect(',');
        if (peek() == '<') {
            ++pos_;
            // A second '/' option in the same name starts its list afresh.
            fields.cellTimes.clear();
            for (int32_t i = 0; i < fields.cellCount; ++i) {
                if (i > 0) expect(',');
                fields.cellTimes.push_back(readDigits());
            }
            expect('>');
            fields.cellInterval = kPerCellTimes;
        } else {
            fields.cellInterval = readDigits();
        }
        expect(',');
        fields.animLoop = readDigits();
        // This also overrides kPerCellTimes, though the times read stay in cellTimes.
        if (fields.animLoop == kLoopNone) fields.cellInterval = kNeverAdvance;
    }

    Engine& engine_;
    std::string_view pictureName_;
    size_t pos_;
};

}  // namespace

PictureRequest parsePictureName(Engine& engine, std::string_view pictureName,
                                int32_t defaultTransMode) {
    PictureRequest request;
    // Stays in force when no tag letter follows the ':', as in ":;a.bmp".
    request.fields.transMode = defaultTransMode;
    if (pictureName.empty() || pictureName[0] != ':') {
        request.fileName = pictureName;
        return request;
    }
    TagParser parser(engine, pictureName);
    parser.skipSpacesAndTabs();
    if (parser.peek() == 's') {
        parser.readTextPicture(request);
        return request;
    }
    parser.readTag(request);
    request.fields.animStartTime = engine.host.clock().nowMs();
    parser.readOptions(request.fields);
    request.fileName = parser.rest();
    return request;
}

}  // namespace velkan
