// Shared fixtures of the design option tests.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "design/numeric.h"
#include "design/oddesign.h"

namespace design_support {

constexpr float DTR = 0.0174532924f;  // degrees to radians, as the dialogue converts
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

using Option = void (*)(ODDESIGN&, const float&);
using Member = float ODDESIGN::*;

struct Named {
    const char* name;
    Member m;
};
inline const Named MEMBERS[] = {
    {"DM", &ODDESIGN::DM},       {"F", &ODDESIGN::F},         {"H", &ODDESIGN::H},
    {"THO", &ODDESIGN::THO},     {"THU", &ODDESIGN::THU},     {"THL", &ODDESIGN::THL},
    {"BETA", &ODDESIGN::BETA},   {"THE", &ODDESIGN::THE},     {"E", &ODDESIGN::E},
    {"A", &ODDESIGN::A},         {"FS", &ODDESIGN::FS},       {"DSX", &ODDESIGN::DSX},
    {"DSY", &ODDESIGN::DSY},     {"ALPHA", &ODDESIGN::ALPHA}, {"LS", &ODDESIGN::LS},
    {"LM", &ODDESIGN::LM},       {"DSRMR", &ODDESIGN::DSRMR}, {"DFMR", &ODDESIGN::DFMR},
    {"LT", &ODDESIGN::LT},       {"HT", &ODDESIGN::HT},
};

// The five prescribed members of each design option (index 1 to 17), in the
// order of its menu row: also the order of its Vary menu and sweep choices.
inline const std::vector<Member> PRESCRIBED[18] = {
    {},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::H, &ODDESIGN::DSX},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::H, &ODDESIGN::LS},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::H, &ODDESIGN::DFMR},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::H, &ODDESIGN::LT},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::H, &ODDESIGN::HT},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::H, &ODDESIGN::DSRMR},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::THO, &ODDESIGN::DFMR, &ODDESIGN::LS},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::THO, &ODDESIGN::THE, &ODDESIGN::LS},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::THO, &ODDESIGN::THE, &ODDESIGN::DSX},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::THO, &ODDESIGN::THE, &ODDESIGN::DSRMR},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::THO, &ODDESIGN::THE, &ODDESIGN::LT},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::THO, &ODDESIGN::THE, &ODDESIGN::HT},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::LS, &ODDESIGN::E},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::THO, &ODDESIGN::THE, &ODDESIGN::FS},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::DSX, &ODDESIGN::E},
    {&ODDESIGN::DM, &ODDESIGN::BETA, &ODDESIGN::F, &ODDESIGN::FS, &ODDESIGN::A},
    {&ODDESIGN::DM, &ODDESIGN::F, &ODDESIGN::THO, &ODDESIGN::FS, &ODDESIGN::A},
};

// The design options themselves, by number (index 1 to 17).
inline const Option RUN[18] = {
    nullptr,  ODUGEO1,  ODUGEO2,  ODUGEO3,  ODUGEO4,  ODUGEO5,  ODUGEO6,  ODUGEO7,  ODUGEO8,
    ODUGEO9,  ODUGEO10, ODUGEO11, ODUGEO12, ODUGEO13, ODUGEO14, ODUGEO15, ODUGEO16, ODUGEO17,
};

struct OptionDef {
    int number;
    Option run;
    std::vector<Member> prescribed;
};

// A record whose every member is a not-a-number, so that an option reading
// anything it has not written itself shows up in its results.
inline ODDESIGN poisoned() {
    ODDESIGN d;
    for (const auto& n : MEMBERS) d.*n.m = NaN;
    d.SRC_SR = {NaN, NaN, NaN};
    d.SRC_MR = {NaN, NaN, NaN};
    return d;
}

// The name of the checked function whose mathematics error `run` ends with,
// or "none" when it completes.
inline std::string failingFunction(const std::function<void()>& run) {
    try {
        run();
    } catch (const MathError& e) {
        const std::string what = e.what();
        for (const char* fn : {"sqrt", "atan", "tan", "sin", "cos"})
            if (what.find(fn) != std::string::npos) return fn;
        return what;
    }
    return "none";
}

}  // namespace design_support
