// Helpers shared by the test suites: scratch folders and running the game binary.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder under the system's temp dir, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

struct RunResult {
    int status = -1;     // exit status
    std::string output;  // standard output and error
};

// Runs the morgla binary with the given arguments.
RunResult runMorgla(const std::vector<std::string>& args, const std::string& binary = "");  // default: morgla

// The base parts of each item placement set (1 to 5), from the day start's table.
std::vector<std::vector<std::string>> placementBaseParts();

std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& text);

}  // namespace testing_support
