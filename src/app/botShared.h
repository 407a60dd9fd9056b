// What the bot's files (bot.cpp, botEvade.cpp, botShot.cpp) share: how a point reads in the bot's
// log, and whether a path gets where it was asked to.
#pragma once

#include <cstdio>
#include <string>

#include "engine/math.h"
#include "engine/navigation.h"

namespace morgla::botShared {

inline std::string fmt(Vec3 p) {
    char b[64];
    std::snprintf(b, sizeof b, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return b;
}

// A path that gets to `to` itself (a path that cannot, ends at the nearest point it reaches).
inline bool reaches(const NavPath& p, Vec3 to, float within) {
    return p.complete && !p.corners.empty() && glm::length(p.corners.back() - to) < within;
}

}  // namespace morgla::botShared
