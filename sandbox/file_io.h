#pragma once
// Whole-file reads and atomic writes (temporary file, then rename), so a
// crash never leaves a half-written state file or certificate.
#include <string>

namespace sandbox {

bool ReadWholeFile(const std::string& path, std::string& content, std::string& error);
bool WriteFileAtomically(const std::string& path, const std::string& content, unsigned mode, std::string& error);
bool PathExists(const std::string& path);
bool MakeDirectories(const std::string& path, unsigned mode, std::string& error);

}  // namespace sandbox
