// quillmere-sandbox: a local HTTPS stand-in for the remote services the
// plug-in talks to, for trying the plug-in and for end-to-end tests.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <thread>

#include <nlohmann/json.hpp>

#include "sandbox/certificate.h"
#include "sandbox/file_io.h"
#include "sandbox/https_server.h"
#include "sandbox/sandbox_app.h"
#include "sandbox/serve_options.h"
#include "sandbox/state_store.h"
#include "sandbox/text_util.h"

namespace {

// Prints the message with the program prefix to stderr and returns `status`, so `return Fail(...)`
// ends main with exit code 1 by default.
int Fail(const std::string& message, int status = 1) {
    std::cerr << "quillmere-sandbox: " << message << std::endl;
    return status;
}

// When HOME is unset or empty, the folder goes under the current directory.
std::string DefaultDir() {
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.quillmere-sandbox";
}

// "s.json" gives ".", "/s.json" gives "/", and "a/b/s.json" gives "a/b".
std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sandbox;
    ServeOptions options;
    std::string error;
    // Bad arguments exit with status 2 after printing the usage, which keeps them apart from
    // runtime failures (status 1).
    if (!ParseServeOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "quillmere-sandbox: " << error << "\n\n" << ServeUsage();
        return 2;
    }
    if (options.help) {
        std::cout << ServeUsage();
        return 0;
    }
    if (options.dir.empty()) options.dir = DefaultDir();
    // The working folder is created with mode 0700, since it holds the admin token and the
    // certificate.
    if (!MakeDirectories(options.dir, 0700, error)) return Fail(error);

    // An empty state path means the state is kept in memory only, so there is nothing to check.
    if (!options.state_file.empty()) {
        const std::string folder = DirectoryOf(options.state_file);
        // The folder is checked before the store opens, so a bad path gives this message rather
        // than a failure later on.
        if (::access(folder.c_str(), W_OK) != 0) {
            return Fail("cannot write the state file " + options.state_file + ": its folder " + folder +
                        " is missing or not writable");
        }
        // A state file that already exists must be both readable and writable.
        if (PathExists(options.state_file) && ::access(options.state_file.c_str(), R_OK | W_OK) != 0) {
            return Fail("cannot read and write the state file " + options.state_file);
        }
    }
    StateStore store(options.state_file);
    if (!store.Open(error)) return Fail(error);

    CertificatePaths cert;
    if (!EnsureCertificate(options.dir, cert, error)) return Fail(error);

    const std::string admin_token = RandomHex(24);

    // Signals are taken by one waiting thread so the server stops cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Blocked before any thread starts, so every thread inherits the mask and only sigwait in the
    // waiter receives SIGINT or SIGTERM.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection the peer closed would otherwise end the process.
    signal(SIGPIPE, SIG_IGN);

    TokenLifetimes lifetimes;
    // Only the access-token lifetime comes from the command line; the other lifetimes keep their
    // defaults.
    lifetimes.access_seconds = options.token_lifetime;
    SandboxApp app(store, admin_token, lifetimes);
    HttpsServer server(app);
    server.SetCompression(options.compress);
    if (!server.Bind(cert, options.port, error)) return Fail(error);

    // Written only once the port is ours, so a second start that fails
    // leaves a running sandbox's files alone.
    const std::string admin_file = options.dir + "/admin-token";
    if (!WriteFileAtomically(admin_file, admin_token + "\n", 0600, error)) return Fail(error);

    // Uses the port actually bound, which differs from options.port when that was 0.
    const std::string url = "https://127.0.0.1:" + std::to_string(server.port());
    const std::string info_file = options.dir + "/server.json";
    // Describes the running server for other tools; the file is removed once serving ends.
    nlohmann::json info = {{"pid", static_cast<long>(::getpid())}, {"port", server.port()}, {"url", url},
                           {"certificate", cert.certificate}, {"admin_token_file", admin_file},
                           {"state_file", options.state_file}};
    if (!WriteFileAtomically(info_file, info.dump(2) + "\n", 0600, error)) return Fail(error);

    std::cout << "quillmere-sandbox listening on " << url << "\n"
              << "certificate: " << cert.certificate << "\n"
              << "admin token: " << admin_token << " (also in " << admin_file << ")\n"
              << (options.state_file.empty() ? std::string("state: in memory only")
                                             : "state: " + options.state_file)
              << std::endl;

    // The signal set is captured by value; a received signal stops the server, which makes Serve
    // below return.
    std::thread waiter([&server, signals]() {
        int sig = 0;
        sigwait(&signals, &sig);
        server.Stop();
    });
    const bool served = server.Serve();
    // Wake the waiter if serving ended on its own.
    pthread_kill(waiter.native_handle(), SIGTERM);
    // The SIGTERM sent above ends the waiter's sigwait, so this join cannot hang when Serve
    // returned without a signal.
    waiter.join();
    ::unlink(info_file.c_str());
    std::cout << "quillmere-sandbox stopped" << std::endl;
    // Exits 1 if Serve reported a failure.
    return served ? 0 : 1;
}
