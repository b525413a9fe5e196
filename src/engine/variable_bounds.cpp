/*
 * Keeps the limits of numeric variables and clamps values to them. Setting a limit changes no
 * value: the clamp comes with the next bounds pass, which visits each limited variable, not just
 * the one last stored.
 */
#include "engine/variable_bounds.h"

#include <algorithm>

#include "engine/readers.h"
#include "engine/script_engine.h"

namespace velkan {

void VariableBounds::clear() {
    lower_.fill(kNoBound);
    upper_.fill(kNoBound);
    limited_.clear();
}

void VariableBounds::set(int number, int32_t lower, int32_t upper) {
    lower_[number] = lower;
    upper_[number] = upper;
    // The binary search needs limited_ sorted and free of duplicates, so a number is inserted at
    // its place and only when absent.
    auto place = std::lower_bound(limited_.begin(), limited_.end(), number);
    bool listed = place != limited_.end() && *place == number;
    if (upper == kNoBound && listed) limited_.erase(place);
    if (upper != kNoBound && !listed) limited_.insert(place, number);
}

void VariableBounds::apply(std::array<int32_t, kVariableCount>& numeric) const {
    for (int number : limited_) {
        int32_t& value = numeric[number];
        if (value > upper_[number]) value = upper_[number];
        if (value < lower_[number]) value = lower_[number];
    }
}

void runBoundsPass(ScriptEngine& engine) {
    engine.vars.bounds.apply(engine.vars.numeric);
}

void storeBounded(ScriptEngine& engine, int number, int32_t value) {
    engine.vars.numeric[number] = value;
    runBoundsPass(engine);
}

// The first argument is the variable's number itself, not a reference.
void commandIntlimit(ScriptEngine& engine) {
    // The check comes first because set() uses the number as an index unchecked. Separate
    // statements keep the readers in argument order.
    int number = checkedVariableNumber(engine, readNumber(engine));
    int32_t lower = readNumberAfterComma(engine);
    int32_t upper = readNumberAfterComma(engine);
    engine.vars.bounds.set(number, lower, upper);
}

}  // namespace velkan
