/*
 * Parses the command line into ServeOptions. The first word must be serve or a help word. After
 * that, each option is read either as --name=value or as --name followed by the next word. Numbers
 * go through ParseCount plus a range check here, and paths must be non-empty. The first bad word
 * stops parsing and leaves a message in error. A repeated option overrides the earlier one.
 */
#include "sandbox/serve_options.h"

#include "sandbox/paging.h"

namespace sandbox {

std::string ServeUsage() {
    return "Usage: quillmere-sandbox serve [--port N] [--state FILE] [--dir DIR] [--token-lifetime SECONDS]\n"
           "                             [--no-compression]\n"
           "\n"
           "Serves a local HTTPS stand-in for IAM, the resource controller and manager,\n"
           "the DNS Services API v1 and the VPC API on 127.0.0.1.\n"
           "\n"
           "  --port N                 port to listen on; 0 (the default) picks a free one\n"
           "  --state FILE             keep the data in FILE across restarts\n"
           "  --dir DIR                folder for the certificate, key and admin token\n"
           "                           (default: $HOME/.quillmere-sandbox)\n"
           "  --token-lifetime SECONDS lifetime of issued access tokens (default 3600)\n"
           "  --no-compression         never gzip answers (for benchmarks: no server time\n"
           "                           spent compressing for one client and not another)\n";
}

bool ParseServeOptions(const std::vector<std::string>& args, ServeOptions& options, std::string& error) {
    if (args.empty()) {
        error = "missing command; the only command is 'serve'";
        return false;
    }
    // Help words count only in first position; after serve, only --help and -h are accepted, and
    // "help" there is an unknown option.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        options.help = true;
        return true;
    }
    if (args[0] != "serve") {
        error = "unknown command '" + args[0] + "'; the only command is 'serve'";
        return false;
    }
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help returns at once, so options after it are not checked.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--no-compression") {
            options.compress = false;
            continue;
        }
        std::string name = arg, value;
        const size_t eq = arg.find('=');
        bool inline_value = false;
        // Only an argument starting with -- is split, and only at its first '='; "--state=a=b"
        // gives name --state and value "a=b".
        if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            inline_value = true;
        }
        // The name is checked before any value is read, so "--bogus 5" reports the unknown option
        // rather than a missing value.
        if (name != "--port" && name != "--state" && name != "--dir" && name != "--token-lifetime") {
            error = "unknown option '" + arg + "'";
            return false;
        }
        // The separate form takes the next word whatever it is, so "--state --port" sets the state
        // file to "--port".
        if (!inline_value) {
            if (i + 1 >= args.size()) {
                error = "the option " + name + " needs a value";
                return false;
            }
            value = args[++i];
        }
        std::int64_t number = 0;
        if (name == "--port") {
            // The upper bound is checked here: 65536 is refused, while 0 passes and means a free
            // port.
            if (!ParseCount(value, number) || number > 65535) {
                error = "--port must be a number from 0 to 65535, not '" + value + "'";
                return false;
            }
            options.port = static_cast<int>(number);
        } else if (name == "--token-lifetime") {
            // A lifetime of 0 is refused, so issued tokens always live at least one second.
            if (!ParseCount(value, number) || number < 1) {
                error = "--token-lifetime must be a positive number of seconds, not '" + value + "'";
                return false;
            }
            options.token_lifetime = number;
        } else if (value.empty()) {
            error = "the option " + name + " needs a non-empty value";
            return false;
        } else if (name == "--state") {
            options.state_file = value;
        } else {
            options.dir = value;
        }
    }
    return true;
}

}  // namespace sandbox
