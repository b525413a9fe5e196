/*
 * Carries out the script's assignment, arithmetic and random number commands. Most of the numeric
 * ones read a destination and an argument, work in 64 bits, wrap to 32 and store through the
 * bounds handling; updateVariable and stepVariable hold that sequence, and the commands supply the
 * operation or step and the error message. The multiple moves store directly and run one bounds
 * pass at the end. String targets are written without any bounds step.
 */
#include "engine/arithmetic_commands.h"

#include <cstdint>

#include "engine/error_report.h"
#include "engine/random.h"
#include "engine/readers.h"
#include "engine/script_engine.h"
#include "engine/text_format.h"
#include "engine/variable_bounds.h"

namespace velkan {
namespace {

constexpr const char* kDivisionError = "０除算エラー";

// Keeps the low 32 bits, so overflow goes round instead of being undefined: 2147483647 + 1 is
// 2147483648 in 64 bits and comes back as -2147483648.
int32_t wrap(int64_t value) {
    return int32_t(uint32_t(uint64_t(value)));
}

using Operation = int32_t (*)(ScriptEngine& engine, int32_t value, int32_t argument);

// `command %v, n`: v = operation(v, n).
void updateVariable(ScriptEngine& engine, std::string_view message, Operation operation) {
    int number = readNumericDestination(engine, message);
    int32_t argument = readNumberAfterComma(engine);
    storeBounded(engine, number, operation(engine, engine.vars.numeric[number], argument));
}

// `command %v`: v = v + step.
void stepVariable(ScriptEngine& engine, std::string_view message, int32_t step) {
    int number = readNumericDestination(engine, message);
    storeBounded(engine, number, wrap(int64_t(engine.vars.numeric[number]) + step));
}

// Must run before the division or remainder, since a zero divisor is undefined behaviour in C++.
void refuseZeroDivisor(ScriptEngine& engine, int32_t divisor, const char* message) {
    if (divisor == 0) reportError(engine, kDivisionError, message);
}

}  // namespace

void commandMov(ScriptEngine& engine) {
    VariableRef target = readDestination(engine, "movの第一引数は数字／文字変数です。");
    expectComma(engine);
    // The kind of the destination decides how the next argument is read, so it has to be known
    // before the value is parsed.
    if (target.kind == VariableKind::Numeric) {
        storeBounded(engine, target.number, readNumber(engine));
    } else {
        engine.vars.strings[target.number] = readString(engine);
    }
}

// Each value is stored before the next is read, so a later argument sees an
// earlier one; the bounds pass follows the last store.
template <int Count>
void commandMovSeveral(ScriptEngine& engine) {
    // Each Count has its own instantiation and so its own message, built once on first use.
    static const std::string message = formatText("mov%dの第一引数は数字変数です。", Count);
    int first = readNumericDestination(engine, message);
    for (int i = 0; i < Count; ++i) {
        int32_t value = readNumberAfterComma(engine);
        // Reading the destination covers just the first number, so each following one is checked
        // before it is used as an index. With first at 5 and a Count of 3, the values go to
        // variables 5, 6 and 7.
        engine.vars.numeric[checkedVariableNumber(engine, first + i)] = value;
    }
    runBoundsPass(engine);
}

// The template's body is visible in this source file alone, so each count that other sources call
// needs a line here; a missing one shows up as a link error.
template void commandMovSeveral<3>(ScriptEngine&);
template void commandMovSeveral<4>(ScriptEngine&);
template void commandMovSeveral<5>(ScriptEngine&);
template void commandMovSeveral<6>(ScriptEngine&);
template void commandMovSeveral<7>(ScriptEngine&);
template void commandMovSeveral<8>(ScriptEngine&);
template void commandMovSeveral<9>(ScriptEngine&);
template void commandMovSeveral<10>(ScriptEngine&);

// Appending to a string variable keeps all of it: only reading it back as an
// argument is limited.
void commandAdd(ScriptEngine& engine) {
    VariableRef target = readDestination(engine, "addの第一引数は数字／文字変数です。");
    expectComma(engine);
    if (target.kind == VariableKind::Numeric) {
        int32_t argument = readNumber(engine);
        // The sum is formed in 64 bits, where two 32-bit values cannot overflow, and only then
        // wrapped.
        storeBounded(engine, target.number,
                     wrap(int64_t(engine.vars.numeric[target.number]) + argument));
    } else {
        engine.vars.strings[target.number] += readString(engine);
    }
}

void commandSub(ScriptEngine& engine) {
    updateVariable(engine, "subの第一引数は数字変数です。",
                   [](ScriptEngine&, int32_t value, int32_t argument) {
                       return wrap(int64_t(value) - argument);
                   });
}

void commandInc(ScriptEngine& engine) {
    stepVariable(engine, "incの引数は数字変数です。", 1);
}

void commandDec(ScriptEngine& engine) {
    stepVariable(engine, "decの引数は数字変数です。", -1);
}

void commandMul(ScriptEngine& engine) {
    updateVariable(engine, "mulの第一引数は数字変数です。",
                   [](ScriptEngine&, int32_t value, int32_t argument) {
                       // The product of two 32-bit values always fits in 64 bits, so the wrap sees
                       // the exact result.
                       return wrap(int64_t(value) * argument);
                   });
}

// -2147483648 / -1 wraps to -2147483648 like every other overflow.
void commandDiv(ScriptEngine& engine) {
    updateVariable(engine, "divの第一引数は数字変数です。",
                   [](ScriptEngine& engine, int32_t value, int32_t divisor) {
                       refuseZeroDivisor(engine, divisor, "０で除算しました。");
                       // The quotient is cut toward zero, so -7 / 2 gives -3.
                       return wrap(int64_t(value) / divisor);
                   });
}

void commandMod(ScriptEngine& engine) {
    updateVariable(engine, "modの第一引数は数字変数です。",
                   [](ScriptEngine& engine, int32_t value, int32_t divisor) {
                       refuseZeroDivisor(engine, divisor, "０で剰余演算しました。");
                       // The remainder takes the sign of the value, not of the divisor: -7 and 3
                       // give -1.
                       return wrap(int64_t(value) % divisor);
                   });
}

// Uses updateVariable for its argument reading and store; the variable's old value is passed in
// but ignored.
void commandRnd(ScriptEngine& engine) {
    updateVariable(engine, "rndの第一引数は数字変数です。",
                   [](ScriptEngine& engine, int32_t, int32_t limit) {
                       if (limit <= 0) {
                           reportError(engine, "エラー", "rndの第二引数は1以上の数字です。");
                       }
                       // The limit itself is never reached: with a limit of 6, a draw of 13 gives
                       // 1.
                       return nextRandom(engine) % limit;
                   });
}

void commandRnd2(ScriptEngine& engine) {
    int number = readNumericDestination(engine, "rnd2の第一引数は数字変数です。");
    int32_t low = readNumberAfterComma(engine);
    int32_t high = readNumberAfterComma(engine);
    // Both ends count, so 3 to 5 is a range of 3. In 64 bits even the full span from -2147483648
    // to 2147483647 gives 4294967296 rather than overflowing.
    int64_t range = int64_t(high) - low + 1;
    // Equal ends give a range of 1 and are accepted; the result is then that one number.
    if (range <= 0) {
        reportError(engine, "エラー", "rnd2の第三引数は第二引数以上の数字です。");
    }
    // For 3 to 5 a draw of 7 leaves 1, which gives 4. The range makes the whole sum 64-bit, and it
    // is narrowed after low is added.
    storeBounded(engine, number, int32_t(low + nextRandom(engine) % range));
}

}  // namespace velkan
