#include "engine/input.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

namespace morgla {

void Controls::add(const std::string& name, Control* c) {
    auto it = byName_.find(name);
    if (it != byName_.end() && it->second != c)
        std::cerr << "morgla: two active controls are named \"" << name << "\"; the later one is used\n";
    byName_[name] = c;
}

void Controls::remove(const std::string& name, Control* c) {
    auto it = byName_.find(name);
    if (it != byName_.end() && it->second == c) byName_.erase(it);
}

Control* Controls::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void Keys::down(const std::string& k) {
    if (!held_.count(k)) pressed_.insert(k);
    held_.insert(k);
}
void Keys::up(const std::string& k) {
    if (held_.erase(k)) released_.insert(k);
}
void Keys::tap(const std::string& k) {
    down(k);
    tapped_.insert(k);
}
void Keys::endFrame() {
    pressed_.clear();
    released_.clear();
    // A tapped key is released at the end of the frame it was pressed in, and reads as released next frame.
    for (auto& k : tapped_)
        if (held_.erase(k)) released_.insert(k);
    tapped_.clear();
}

static bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

std::vector<InputEvent> parseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<InputEvent> out;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        throw InputScriptError(fileName + ":" + std::to_string(n) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty() || w[0][0] == '#') continue;
        InputEvent e;
        e.line = n;
        double t = 0;
        if (!parseNumber(w[0], t) || t < 0) fail("\"" + w[0] + "\" is not a time in seconds");
        e.time = t;
        if (w.size() < 3) fail("expected TIME VERB NAME ...");
        const std::string& verb = w[1];
        e.target = w[2];
        using V = InputEvent::Verb;
        auto args = [&](size_t count) {
            if (w.size() != 3 + count)
                fail("\"" + verb + "\" takes " + std::to_string(count) + " value" + (count == 1 ? "" : "s") +
                     " after the name");
        };
        if (verb == "axis") {
            args(2);
            double x, y;
            if (!parseNumber(w[3], x) || !parseNumber(w[4], y)) fail("axis values must be numbers");
            if (std::abs(x) > 1 || std::abs(y) > 1) fail("axis values must be between -1 and 1");
            e.verb = V::Axis;
            e.x = static_cast<float>(x);
            e.y = static_cast<float>(y);
        } else if (verb == "value") {
            args(1);
            double v;
            if (!parseNumber(w[3], v) || v != std::floor(v)) fail("a value must be a whole number");
            e.verb = V::Value;
            e.value = static_cast<int>(v);
        } else {
            args(0);
            if (verb == "click") e.verb = V::Click;
            else if (verb == "press") e.verb = V::Press;
            else if (verb == "release") e.verb = V::Release;
            else if (verb == "key") e.verb = V::Key;
            else if (verb == "keydown") e.verb = V::KeyDown;
            else if (verb == "keyup") e.verb = V::KeyUp;
            else fail("unknown verb \"" + verb + "\"");
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<InputEvent> readInputScript(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw InputScriptError(file.string() + ": cannot open the input script");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseInputScript(ss.str(), file.string());
}

}  // namespace morgla
