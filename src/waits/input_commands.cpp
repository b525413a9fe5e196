#include "waits/input_commands.h"

#include "base/encoding.h"
#include "engine/readers.h"
#include "program/engine.h"
#include "program/window_procedure.h"

namespace velkan {
namespace {

constexpr int32_t kNumberInput = -1;  // maxLength of a number dialog
constexpr const char* kTextCaption = "文字列入力";
constexpr const char* kNumberCaption = "数値入力";

bool isDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

std::optional<Refusal> checkNumber(std::string_view answer) {
    for (size_t i = 0; i < answer.size(); ++i) {
        if (isDigit(answer[i]) || (i == 0 && answer[i] == '-')) continue;
        return Refusal{kNumberCaption, "数値を入力してください。"};
    }
    return std::nullopt;
}

// A dialog allowing no byte at all takes the empty answer: otherwise it
// could never be left.
std::optional<Refusal> checkText(std::string_view answer, int32_t maxLength, bool fullWidthOnly) {
    if (answer.empty() && maxLength != 0) {
        return Refusal{kTextCaption, "文字列を入力してください。"};
    }
    if (answer.size() > size_t(uint32_t(maxLength))) {
        return Refusal{kTextCaption, "文字列が長すぎます。"};
    }
    for (size_t i = 0; fullWidthOnly && i < answer.size(); i += 2) {
        if (!isSjisLeadByte(uint8_t(answer[i]))) {
            return Refusal{kTextCaption, "全て全角文字で入力してください。"};
        }
    }
    return std::nullopt;
}

std::optional<DialogSize> readDialogSize(Engine& engine) {
    if (!commaFollows(engine)) return std::nullopt;
    DialogSize size;
    size.dialogWidth = readNumberAfterComma(engine);
    size.dialogHeight = readNumberAfterComma(engine);
    size.editWidth = readNumberAfterComma(engine);
    size.editHeight = readNumberAfterComma(engine);
    return size;
}

// The text dialogs' length and width checks, read after the prompt (and
// the default text); a length of -1 asks for a number instead.
InputDialogRequest textRequest(Engine& engine, std::string prompt, std::string defaultText) {
    const int32_t maxLength = readNumberAfterComma(engine);
    const bool fullWidthOnly = readNumberAfterComma(engine) != 0;
    InputDialogRequest request;
    request.caption = maxLength == kNumberInput ? kNumberCaption : kTextCaption;
    request.prompt = std::move(prompt);
    request.defaultText = std::move(defaultText);
    request.size = readDialogSize(engine);
    if (maxLength == kNumberInput) {
        request.check = checkNumber;
    } else {
        request.check = [maxLength, fullWidthOnly](std::string_view answer) {
            return checkText(answer, maxLength, fullWidthOnly);
        };
    }
    return request;
}

// As C's atoi on the digits, wrapping past 32 bits as the script's own
// numbers do.
int32_t decimalValue(std::string_view answer) {
    const bool negative = !answer.empty() && answer[0] == '-';
    uint32_t value = 0;
    for (size_t i = negative ? 1 : 0; i < answer.size() && isDigit(answer[i]); ++i) {
        value = value * 10u + uint32_t(answer[i] - '0');
    }
    return int32_t(negative ? 0u - value : value);
}

// A player who closes the window meanwhile is asked as for any close; the
// dialog opens again when the game goes on.
std::string answerOf(Engine& engine, const InputDialogRequest& request) {
    for (;;) {
        if (auto answer = engine.host.inputDialog(request)) return *answer;
        windowProcedure(engine, HostEvent{EventKind::Close});
    }
}

}  // namespace

void commandInput(Engine& engine) {
    const int number = readStringDestination(engine, "inputの第一引数は文字変数です。");
    std::string prompt = readStringAfterComma(engine);
    std::string defaultText = readStringAfterComma(engine);
    InputDialogRequest request = textRequest(engine, std::move(prompt), std::move(defaultText));
    engine.vars.strings[number] = answerOf(engine, request);
}

void commandInputstr(Engine& engine) {
    const int number = readStringDestination(engine, "inputstrの第一引数は文字変数です。");
    std::string prompt = readStringAfterComma(engine);
    InputDialogRequest request = textRequest(engine, std::move(prompt), {});
    engine.vars.strings[number] = answerOf(engine, request);
}

void commandInputnum(Engine& engine) {
    const int number = readNumericDestination(engine, "inputnumの第一引数は数字変数です。");
    InputDialogRequest request;
    request.caption = kNumberCaption;
    request.prompt = readStringAfterComma(engine);
    request.size = readDialogSize(engine);
    request.check = checkNumber;
    engine.vars.numeric[number] = decimalValue(answerOf(engine, request));
}

}  // namespace velkan
