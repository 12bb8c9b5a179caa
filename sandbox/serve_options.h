#pragma once
// The command line of quillmere-sandbox.
#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

struct ServeOptions {
    int port = 0;
    std::string state_file;
    std::string dir;
    std::int64_t token_lifetime = 3600;
    bool compress = true;  // gzip answers for clients that ask
    bool help = false;
};

// Parses "serve [--port N] [--state FILE] [--dir DIR] [--token-lifetime SECONDS] [--no-compression]".
// False with a message for anything else.
bool ParseServeOptions(const std::vector<std::string>& args, ServeOptions& options, std::string& error);

std::string ServeUsage();

}  // namespace sandbox
