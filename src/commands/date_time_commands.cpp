/*
 * Stores parts of the local clock in three numeric variables that the script names. Both commands
 * read all three destinations first and then take the time once, so the stored values belong to
 * the same instant.
 */
#include "commands/date_time_commands.h"

#include <ctime>
#include <string_view>

#include "engine/error_report.h"
#include "engine/readers.h"
#include "program/engine.h"

namespace velkan {
namespace {

// Holds variable numbers, used as indexes into vars.numeric, not the values of the variables.
struct ThreeVariables {
    int first, second, third;
};

// The second and third variables share one message.
ThreeVariables readThreeVariables(Engine& engine, std::string_view firstMessage,
                                  std::string_view laterMessage) {
    ThreeVariables v{};
    v.first = readNumericDestination(engine, firstMessage);
    expectComma(engine);
    v.second = readNumericDestination(engine, laterMessage);
    expectComma(engine);
    v.third = readNumericDestination(engine, laterMessage);
    return v;
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// No bounds pass: these are the only writers that skip it.
void store(Engine& engine, const ThreeVariables& v, int first, int second, int third) {
    // The stores run in this order, so when a script names one variable twice the later part
    // stays.
    engine.vars.numeric[v.first] = first;
    engine.vars.numeric[v.second] = second;
    engine.vars.numeric[v.third] = third;
}

}  // namespace

void commandDate(Engine& engine) {
    auto v = readThreeVariables(engine, "dateの第一引数は数字変数です。",
                                "dateの第ニ引数は数字変数です。");
    std::tm now = localNow();
    // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 arrives as 124, 2, 5 and is stored
    // as 24, 3, 5.
    store(engine, v, now.tm_year % 100, now.tm_mon + 1, now.tm_mday);
}

void commandTime(Engine& engine) {
    auto v = readThreeVariables(engine, "timeの第一引数は数字変数です。",
                                "timeの第ニ引数は数字変数です。");
    std::tm now = localNow();
    store(engine, v, now.tm_hour, now.tm_min, now.tm_sec);
}

}  // namespace velkan
