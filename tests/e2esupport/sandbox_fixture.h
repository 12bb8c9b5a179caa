#pragma once
// End-to-end test support: one sandbox server per test binary, a fresh
// logged-in configuration home per test, and a runner for the quillmere
// binary (fork/exec with pipes, no shell) that returns status and output.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct RunResult {
    int status = -1;  // exit status; 128 + signal number when killed by a signal
    std::string out;
    std::string err;
};

// A quillmere-sandbox process on a free port of 127.0.0.1, started on first
// use and stopped when the test binary exits.
class SandboxServer {
public:
    static SandboxServer& Shared();

    // Starts the server if it is not running; false with a message on failure.
    bool EnsureStarted(std::string& error);
    void Stop();

    int port() const { return port_; }
    const std::string& url() const { return url_; }
    const std::string& certificate() const { return certificate_; }
    const std::string& admin_token() const { return admin_token_; }

    // Calls a test control under /_sandbox with the admin token. Returns the
    // parsed answer (null for an empty one) and sets `status` when given.
    nlohmann::json Admin(const std::string& method, const std::string& path,
                         const nlohmann::json& body = nullptr, int* status = nullptr) const;

    ~SandboxServer();

private:
    SandboxServer() = default;
    int pid_ = -1;
    int port_ = 0;
    std::string dir_;
    std::string url_;
    std::string certificate_;
    std::string admin_token_;
};

// Path of the quillmere binary: $QM_QUILLMERE_BIN, else $QM_BINARY_DIR/quillmere,
// else the build folder this support library was configured in.
std::string PluginBinary();
// The plug-in binary built beside the tests, whatever the variables say.
std::string BuiltPluginBinary();
// Runs the plug-in binary as RunProgram runs a program. With
// $QM_QUILLMERE_LAUNCHER set, the binary runs through that program (the
// Windows pass: QM_QUILLMERE_LAUNCHER=wine64 and QM_QUILLMERE_BIN naming the
// .exe), which also gets the WINE* variables of the test's environment.
RunResult RunPlugin(const std::vector<std::string>& args, const std::string& stdin_text,
                    const std::map<std::string, std::string>& env, int limit_seconds = 120,
                    const std::function<bool()>& interrupt_when = {});
// Whether the plug-in runs through a launcher (the Windows .exe under Wine).
bool PluginLaunched();
// Path of the sandbox binary: $QM_SANDBOX_BIN, else the one built with the tests.
std::string SandboxBinary();

// The bytes of a file; empty when it cannot be read.
std::string ReadFileText(const std::string& path);

// The program's standard descriptors where they are not the usual pipes.
struct ChildDescriptors {
    int stdin_fd = -1;        // a descriptor of the test given as standard input (a folder, a broken terminal)
    std::vector<int> closed;  // of 0, 1 and 2: closed when the program starts
};

// Runs `program` with `args` (argv[0] is added), `stdin_text` on standard
// input and exactly the environment `env`. Kills it after `limit_seconds`.
// When `interrupt_when` is given it is asked every few milliseconds and the
// program gets SIGINT (as from Ctrl-C) once it answers true.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& stdin_text,
                     const std::map<std::string, std::string>& env, int limit_seconds = 120,
                     const std::function<bool()>& interrupt_when = {}, const ChildDescriptors& descriptors = {});

class SandboxTest : public ::testing::Test {
protected:
    // Starts the shared sandbox, makes a fresh configuration home, logs in a
    // test account of its own (so tests do not see each other's data) and
    // clears the request log.
    void SetUp() override;
    void TearDown() override;

    // Runs `quillmere ARGS...` as the host would, with the sandbox endpoints,
    // its certificate and this test's configuration home; `env` adds to or
    // replaces variables of that environment.
    RunResult Run(const std::vector<std::string>& args, const std::string& stdin_text = {},
                  const std::map<std::string, std::string>& env = {}) const;
    // Run(), interrupted with SIGINT once `interrupt_when` answers true.
    RunResult RunInterrupted(const std::vector<std::string>& args, const std::function<bool()>& interrupt_when) const;
    // Run() with standard descriptors of the test's choosing; `interrupt_when` as for RunInterrupted.
    RunResult RunWithDescriptors(const std::vector<std::string>& args, const ChildDescriptors& descriptors,
                                 const std::function<bool()>& interrupt_when = {}) const;

    // Every access and refresh token the sandbox has issued so far.
    std::vector<std::string> IssuedTokens() const;

    // The environment Run() gives the plug-in.
    std::map<std::string, std::string> PluginEnvironment() const;

    // The requests the sandbox received since SetUp or the last clear.
    nlohmann::json RequestLog() const;
    void ClearRequestLog() const;
    // The logged requests with this method (any, when empty) whose path
    // starts with `prefix` (by default, every request to the DNS Services API).
    nlohmann::json Requests(const std::string& method, const std::string& prefix = "/v1/instances/") const;
    // Preloads data (see the sandbox's /_sandbox/preload) and returns what was created.
    nlohmann::json Preload(const nlohmann::json& data) const;
    // Adds a fault rule (see the sandbox's /_sandbox/faults).
    void InjectFault(const nlohmann::json& fault) const;

    // A DNS Services instance in this test's account, made directly in the sandbox.
    nlohmann::json CreateInstance(const std::string& name) const;
    // A zone of an instance, made directly in the sandbox.
    nlohmann::json CreateZone(const std::string& instance_guid, const std::string& name) const;

    // Logs in again with an access token of the given lifetime (negative:
    // already expired) and, when given, a refresh token of its own lifetime.
    void Relogin(long expires_in_seconds, std::optional<long> refresh_expires_in_seconds = std::nullopt);

    const std::string& config_home() const { return home_; }
    nlohmann::json ReadConfig() const;
    void WriteConfig(const nlohmann::json& config) const;
    const nlohmann::json& account() const { return account_; }
    const nlohmann::json& resource_group() const { return group_; }
    SandboxServer& sandbox() const { return SandboxServer::Shared(); }

private:
    void Login(const nlohmann::json& request);
    RunResult Kept(RunResult result) const;
    // Fails the test when a token the sandbox issued shows in any output or
    // trace file of this test's runs (every run traces to a file).
    void ScanForSecrets() const;

    std::string root_;
    std::string home_;
    std::string account_name_;
    nlohmann::json account_;
    nlohmann::json group_;
    mutable std::mutex runs_mu_;
    mutable std::vector<RunResult> runs_;
};

}  // namespace e2e
