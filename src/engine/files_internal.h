// Engine internal: the file handling shared by the settings store and the key bindings.
#pragma once

#include <filesystem>
#include <string>

namespace morgla::files {

// Writes `text` to a temporary file in the same folder, flushes it and renames it over `file`,
// so that a crash at any moment leaves either the old file or the new one. A symbolic link is
// written through: the file it points to is replaced and the link stays. False on failure.
bool writeAtomically(const std::filesystem::path& file, const std::string& text);

// Removes the temporary files ("NAME.tmp-PID") that a process killed mid-write left beside
// `file`; those of a process still running are left alone.
void removeStaleTemporaries(const std::filesystem::path& file);

// Moves a broken file out of the way so that nothing in it is lost: "NAME.broken", or
// "NAME.broken-2" and so on if that name is taken. Returns the new name, or empty if it could not.
std::filesystem::path setAside(const std::filesystem::path& file);

}  // namespace morgla::files
