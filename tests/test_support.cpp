/*
 * Gives the test suites scratch folders, reading and writing of whole files, runs of the game
 * binary and the base parts of the placement table. A TempDir owns its folder from construction to
 * destruction. runMorgla sends its command through the shell, so quote wraps the binary and each
 * argument first.
 */
#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "game/days/placementParts.h"

namespace testing_support {

std::vector<std::vector<std::string>> placementBaseParts() {
    std::vector<std::vector<std::string>> sets;
    auto add = [&sets](size_t set, const char* part, const std::string& kind) {
        // Sets count from 1, so set 3 is at index 2. The list grows even for a part that is not
        // Base.
        if (sets.size() < set) sets.resize(set);
        if (kind == "Base") sets[set - 1].push_back(part);
    };
#define BASE_PART(X, set, part, kind) add(set, #part, #kind);
    PLACEMENT_PARTS(BASE_PART, )
#undef BASE_PART
    return sets;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("morgla-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code remove_all reports a failure without throwing, which matters in a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

static std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        // Closes the quotes, adds an escaped one and opens them again: it's becomes 'it'\''s'.
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

RunResult runMorgla(const std::vector<std::string>& args, const std::string& binary) {
    std::string cmd = quote(binary.empty() ? MORGLA_BINARY : binary);
    for (auto& a : args) {
        cmd += ' ';
        cmd += quote(a);
    }
    cmd += " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int st = ::pclose(p);
    // -1 means that the shell did not exit normally; a failed popen leaves the same value.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p);
    out << text;
}

}  // namespace testing_support
