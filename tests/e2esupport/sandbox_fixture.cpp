/*
 * Runs the plugin under test as a child process against one shared local sandbox server, then
 * checks what it left behind. SandboxServer starts the sandbox once per test binary, reads its
 * URL, port and admin token from its start-up output, and makes admin calls over TLS verified with
 * the sandbox's own certificate. Each SandboxTest gets a fresh temporary home holding a logged-in
 * config. It runs the plugin through RunProgram with a fixed environment and keeps every result.
 * At tear-down it scans those outputs and any trace files for tokens the sandbox issued. Set-up
 * must run before the run and admin helpers, because they rely on the started server and the home
 * folder.
 */
#include "sandbox_fixture.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace e2e {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// An unset variable reads as empty, so callers treat unset and empty alike.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// mkdtemp replaces the trailing XXXXXX in place, so the pattern itself becomes the created path.
// The result is empty on failure.
std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// Holds pointers into the strings' own buffers, ending with a null for exec. The items must stay
// alive and unchanged while the result is in use.
std::vector<char*> CStrings(std::vector<std::string>& items) {
    std::vector<char*> out;
    for (auto& s : items) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Gives the current UTC time to the second with a Z suffix. Its 20 characters and terminator fit
// the 32-byte buffer.
std::string Rfc3339Now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

}  // namespace

// ---------- binaries ----------

std::string PluginBinary() {
    // An explicit binary path wins over a binary folder, and a binary folder wins over the
    // compiled-in build path.
    if (!Env("QM_QUILLMERE_BIN").empty()) return Env("QM_QUILLMERE_BIN");
    if (!Env("QM_BINARY_DIR").empty()) return Env("QM_BINARY_DIR") + "/quillmere";
    return BuiltPluginBinary();
}

bool PluginLaunched() { return !Env("QM_QUILLMERE_LAUNCHER").empty(); }

RunResult RunPlugin(const std::vector<std::string>& args, const std::string& stdin_text,
                    const std::map<std::string, std::string>& env, int limit_seconds,
                    const std::function<bool()>& interrupt_when) {
    // With no launcher set, the plugin binary runs directly.
    if (!PluginLaunched()) return RunProgram(PluginBinary(), args, stdin_text, env, limit_seconds, interrupt_when);
    // The plugin path becomes the launcher's first argument, followed by the test's arguments.
    std::vector<std::string> launched = {PluginBinary()};
    launched.insert(launched.end(), args.begin(), args.end());
    auto full = env;
    // The child gets only the map it is given, so host variables whose names start with WINE are
    // copied in. A host value overwrites an entry of the same name that the caller passed.
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto eq = entry.find('=');
        if (entry.rfind("WINE", 0) == 0 && eq != std::string::npos) full[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    return RunProgram(Env("QM_QUILLMERE_LAUNCHER"), launched, stdin_text, full, limit_seconds, interrupt_when);
}

std::string BuiltPluginBinary() { return std::string(QM_E2E_DEFAULT_BINARY_DIR) + "/quillmere"; }

std::string SandboxBinary() {
    if (!Env("QM_SANDBOX_BIN").empty()) return Env("QM_SANDBOX_BIN");
    return QM_E2E_SANDBOX_BINARY;
}

// Reads the whole file as raw bytes. A file that cannot be opened gives empty text.
std::string ReadFileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// ---------- running a program ----------

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& stdin_text,
                     const std::map<std::string, std::string>& env, int limit_seconds,
                     const std::function<bool()>& interrupt_when, const ChildDescriptors& descriptors) {
    RunResult result;
    int in_pipe[2], out_pipe[2], err_pipe[2];
    // O_CLOEXEC keeps the pipe ends out of the executed program. The dup2 copies onto 0, 1 and 2
    // do not carry that flag, so the child keeps exactly those three.
    if (::pipe2(in_pipe, O_CLOEXEC) != 0 || ::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) {
        result.err = std::string("pipe: ") + std::strerror(errno);
        return result;
    }
    std::vector<std::string> argv_items = {program};
    argv_items.insert(argv_items.end(), args.begin(), args.end());
    std::vector<std::string> env_items;
    // The child's environment is exactly the map given, with nothing inherited and the keys in
    // sorted order.
    for (const auto& [k, v] : env) env_items.push_back(k + "=" + v);
    std::vector<char*> argv = CStrings(argv_items);
    std::vector<char*> envp = CStrings(env_items);

    // argv and envp are built before fork, so on success the child only duplicates descriptors and
    // execs.
    const pid_t pid = ::fork();
    if (pid < 0) {
        result.err = std::string("fork: ") + std::strerror(errno);
        return result;
    }
    // A caller-given stdin descriptor replaces the input pipe. The descriptors listed in closed
    // are shut before exec, so the program finds them not open.
    if (pid == 0) {
        ::dup2(descriptors.stdin_fd >= 0 ? descriptors.stdin_fd : in_pipe[0], 0);
        ::dup2(out_pipe[1], 1);
        ::dup2(err_pipe[1], 2);
        for (int fd : descriptors.closed) ::close(fd);
        ::execve(program.c_str(), argv.data(), envp.data());
        // If exec fails, the child reports on the redirected stderr and exits with 127. The caller
        // then sees an ordinary failed run with the message in err.
        const std::string msg = "cannot run " + program + ": " + std::strerror(errno) + "\n";
        (void)!::write(2, msg.data(), msg.size());
        ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    ::signal(SIGPIPE, SIG_IGN);

    // SIGPIPE was ignored just above, so a write after the child closes its stdin fails with EPIPE
    // instead of killing the test process.
    int in_fd = in_pipe[1];
    size_t written = 0;
    // Empty input closes stdin at once, so the child reads end of input immediately.
    if (stdin_text.empty()) {
        ::close(in_fd);
        in_fd = -1;
    }
    int fds[2] = {out_pipe[0], err_pipe[0]};
    std::string* sinks[2] = {&result.out, &result.err};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit_seconds);
    bool killed = false;
    bool interrupted = false;
    // Loops until both stdout and stderr reach end of file. Stdin is written in the same poll loop
    // as the reads, so a child that fills its output pipe while input is pending cannot block the
    // run.
    while (fds[0] >= 0 || fds[1] >= 0) {
        // The predicate is checked on each pass until it first returns true. After that one SIGINT
        // it is never called again.
        if (interrupt_when && !interrupted && interrupt_when()) {
            ::kill(pid, SIGINT);
            interrupted = true;
        }
        std::vector<pollfd> polls;
        if (in_fd >= 0) polls.push_back({in_fd, POLLOUT, 0});
        for (int fd : fds) {
            if (fd >= 0) polls.push_back({fd, POLLIN, 0});
        }
        // Polls every 20 ms while an interrupt may still be due, so it is sent promptly, and every
        // 200 ms otherwise.
        const int wait_ms = interrupt_when && !interrupted ? 20 : 200;
        // A poll failure other than a signal interruption ends the loop.
        if (::poll(polls.data(), polls.size(), wait_ms) < 0 && errno != EINTR) break;
        // Past the limit the child is killed once. The loop still runs until both output pipes
        // report end of file.
        if (!killed && std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
        for (const auto& p : polls) {
            if (!p.revents) continue;
            // Writes as much of the remaining input as the pipe takes. A write error, such as
            // EPIPE, or the last byte written closes stdin to end the input.
            if (p.fd == in_fd) {
                const ssize_t n = ::write(in_fd, stdin_text.data() + written, stdin_text.size() - written);
                if (n > 0) written += static_cast<size_t>(n);
                if (n < 0 || written == stdin_text.size()) {
                    ::close(in_fd);
                    in_fd = -1;
                }
                continue;
            }
            // A read of 0 means end of file, and any read error other than EINTR also closes that
            // stream and drops it from polling.
            for (int i = 0; i < 2; ++i) {
                if (p.fd != fds[i]) continue;
                char buf[4096];
                const ssize_t n = ::read(fds[i], buf, sizeof buf);
                if (n > 0) {
                    sinks[i]->append(buf, static_cast<size_t>(n));
                } else if (n == 0 || errno != EINTR) {
                    ::close(fds[i]);
                    fds[i] = -1;
                }
            }
        }
    }
    // Stdin can still be open here if both outputs closed before all input was written.
    if (in_fd >= 0) ::close(in_fd);
    int status = 0;
    // Retries the wait on EINTR so the exit status is always collected.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal maps to 128 plus the signal number. For example, the SIGKILL from the time
    // limit gives 128 + 9 = 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// ---------- the sandbox server ----------

SandboxServer& SandboxServer::Shared() {
    // A function-local static gives one server per test binary, created on first use and stopped
    // by its destructor at exit.
    static SandboxServer server;
    return server;
}

SandboxServer::~SandboxServer() { Stop(); }

bool SandboxServer::EnsureStarted(std::string& error) {
    // Once started, the sandbox is reused by every later test.
    if (pid_ > 0) return true;
    dir_ = MakeTempDir("qm-e2e-sandbox");
    if (dir_.empty()) {
        error = "cannot create a temporary folder";
        return false;
    }
    const std::string binary = SandboxBinary();
    int out_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // Port 0 leaves the choice of port to the sandbox, which then prints it in its URL.
    std::vector<std::string> argv_items = {binary, "serve", "--port", "0", "--dir", dir_};
    std::vector<char*> argv = CStrings(argv_items);
    // The parent's pid is taken before fork so the child can tell whether the parent died before
    // the death signal was set.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // The sandbox ends with the test binary, even if that one crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent already exited before prctl, the death signal would never arrive, so the
        // child quits.
        if (::getppid() != parent) ::_exit(1);
        ::dup2(out_pipe[1], 1);
        ::execv(binary.c_str(), argv.data());
        const std::string msg = "cannot run " + binary + ": " + std::strerror(errno) + "\n";
        (void)!::write(2, msg.data(), msg.size());
        ::_exit(127);
    }
    ::close(out_pipe[1]);
    pid_ = pid;

    // Read the start-up lines: the URL with the port, then the admin token.
    std::string text;
    // Waits up to 60 seconds for a complete admin token line, reading in 500 ms poll slices. End
    // of output or a poll error stops early.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (text.find("admin token: ") == std::string::npos ||
           text.find('\n', text.find("admin token: ")) == std::string::npos) {
        pollfd p{out_pipe[0], POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline || ::poll(&p, 1, 500) < 0) break;
        if (!p.revents) continue;
        char buf[1024];
        const ssize_t n = ::read(out_pipe[0], buf, sizeof buf);
        // Zero or less means the sandbox closed stdout or the read failed, so nothing more will
        // come.
        if (n <= 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(out_pipe[0]);
    const std::string listen = "listening on ";
    const size_t at = text.find(listen);
    const size_t token_at = text.find("admin token: ");
    // Both markers must be present; otherwise the sandbox is stopped and its folder removed.
    if (at == std::string::npos || token_at == std::string::npos) {
        error = "the sandbox did not start (" + binary + "): " + text;
        Stop();
        return false;
    }
    // The URL runs from after the marker to the end of that line. The port is the text after its
    // last colon, so a URL ending in :40123 gives port 40123.
    url_ = text.substr(at + listen.size(), text.find('\n', at) - at - listen.size());
    port_ = std::stoi(url_.substr(url_.rfind(':') + 1));
    // 13 is the length of "admin token: ". Stream extraction stops at whitespace, so the newline
    // is dropped.
    std::istringstream token_line(text.substr(token_at + 13));
    token_line >> admin_token_;
    certificate_ = dir_ + "/cert.pem";
    return true;
}

// Each step runs only if it has something to undo, so a second call does nothing.
void SandboxServer::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (!dir_.empty()) {
        std::error_code ec;
        // Removal errors go into ec, so stopping never throws.
        fs::remove_all(dir_, ec);
        dir_.clear();
    }
}

json SandboxServer::Admin(const std::string& method, const std::string& path, const json& body, int* status) const {
    // Each call opens a new TLS connection to the loopback port and checks the server against the
    // sandbox's certificate.
    httplib::SSLClient client("127.0.0.1", port_);
    client.set_ca_cert_path(certificate_.c_str());
    client.enable_server_certificate_verification(true);
    // A preload of many records takes longer than the library's five seconds
    // under the sanitizers; the set-up waits for it as long as a test may run.
    client.set_read_timeout(60, 0);
    const httplib::Headers headers = {{"X-Sandbox-Admin-Token", admin_token_}};
    // A null body becomes an empty POST body.
    const std::string text = body.is_null() ? std::string() : body.dump();
    // Only GET and DELETE are matched by name; any other method is sent as POST.
    httplib::Result res = method == "GET"      ? client.Get(path.c_str(), headers)
                          : method == "DELETE" ? client.Delete(path.c_str(), headers)
                                               : client.Post(path.c_str(), headers, text, "application/json");
    // A transport failure adds a non-fatal test failure, reports status -1 and returns null.
    if (!res) {
        ADD_FAILURE() << "sandbox admin call " << method << " " << path << " failed: " << httplib::to_string(res.error());
        if (status) *status = -1;
        return nullptr;
    }
    if (status) *status = res->status;
    if (res->body.empty()) return nullptr;
    // Invalid JSON does not throw; the parse gives a discarded value.
    return json::parse(res->body, nullptr, false);
}

// ---------- the per-test fixture ----------

void SandboxTest::SetUp() {
    std::string error;
    // A fatal failure here ends set-up early, which derived set-ups detect with HasFatalFailure.
    ASSERT_TRUE(sandbox().EnsureStarted(error)) << error;
    root_ = MakeTempDir("qm-e2e-home");
    ASSERT_FALSE(root_.empty());
    // The home folder sits under root_, so the config and trace files fall inside the tree that
    // tear-down scans and removes.
    home_ = root_ + "/.tarvelcloud";
    fs::create_directories(home_);
    fs::permissions(home_, fs::perms::owner_all, fs::perm_options::replace);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Gives each test an account name of its own, such as "e2e Suite.Name".
    account_name_ = std::string("e2e ") + info->test_suite_name() + "." + info->name();
    Login({{"account", account_name_}});
    // Clears the login request so that only the test's own traffic is logged.
    ClearRequestLog();
}

void SandboxTest::TearDown() {
    // root_ is empty when set-up failed before making it, so there is nothing to scan or remove.
    if (!root_.empty()) {
        // The scan runs before removal because it reads trace files under root_.
        ScanForSecrets();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
}

void SandboxTest::Login(const json& request) {
    int status = 0;
    const json grant = sandbox().Admin("POST", "/_sandbox/login", request, &status);
    // A failed login returns from Login through the assertion before any config is written.
    ASSERT_EQ(status, 200) << grant.dump();
    account_ = grant["account"];
    group_ = grant["resource_group"];
    const std::string url = sandbox().url();
    // ordered_json keeps the keys in the order written here.
    nlohmann::ordered_json config = {
        {"APIEndpoint", url},
        {"IsPrivate", false},
        {"ConsoleEndpoint", ""},
        {"ConsolePrivateEndpoint", ""},
        {"ZazuzType", "public"},
        {"ZazuzName", "skyvane"},
        {"Region", "us-south"},
        {"RegionID", "us-south"},
        {"IAMEndpoint", url},
        {"IAMPrivateEndpoint", ""},
        {"IAMToken", "Bearer " + grant["access_token"].get<std::string>()},
        {"IAMRefreshToken", grant["refresh_token"]},
        {"Account", {{"GUID", account_["guid"]}, {"Name", account_["name"]}, {"Owner", account_["owner"]}}},
        {"ResourceGroup",
         {{"GUID", group_["id"]}, {"Name", group_["name"]}, {"State", group_["state"]}, {"Default", group_["default"]},
          {"QuotaID", group_["quota_id"]}}},
        {"LoginAt", Rfc3339Now()},
        {"CFEETargeted", false},
        {"CFEEEnvID", ""},
        {"PluginRepos", nlohmann::ordered_json::array()},
        {"SSLDisabled", false},
        {"Locale", ""},
        {"Trace", ""},
        {"ColorEnabled", ""},
        {"HTTPTimeout", 0},
        {"CLIInfoEndpoint", ""},
        {"CheckCLIVersionDisabled", true},
        {"UsageStatsDisabled", true},
        {"UsageStatsEnabled", false},
        {"UsageStatsEnabledLastUpdate", "0001-01-01T00:00:00Z"},
        {"SDKVersion", "0.5.0"},
        {"UpdateCheckInterval", 0},
        {"UpdateRetryCheckInterval", 0},
        {"UpdateNotificationInterval", 0}};
    // The config is written twice. WriteConfig writes it with sorted keys, then the next line
    // overwrites the same file in insertion order.
    WriteConfig(json::parse(config.dump()));
    // Keep the host's key order: write the ordered form itself.
    std::ofstream(home_ + "/config.json", std::ios::trunc) << config.dump(2) << "\n";
    // Resets the file to owner-only access after the second write.
    fs::permissions(home_ + "/config.json", fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
}

void SandboxTest::Relogin(long expires_in_seconds, std::optional<long> refresh_expires_in_seconds) {
    // expires_in is always sent, but refresh_expires_in only when a value is given.
    json request = {{"account", account_name_}, {"expires_in", expires_in_seconds}};
    if (refresh_expires_in_seconds) request["refresh_expires_in"] = *refresh_expires_in_seconds;
    Login(request);
}

json SandboxTest::ReadConfig() const {
    // A missing or invalid file gives a discarded value instead of an exception.
    return json::parse(ReadFileText(home_ + "/config.json"), nullptr, false);
}

void SandboxTest::WriteConfig(const json& config) const {
    const std::string path = home_ + "/config.json";
    std::ofstream(path, std::ios::trunc) << config.dump(2) << "\n";
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
}

std::map<std::string, std::string> SandboxTest::PluginEnvironment() const {
    const std::string url = sandbox().url();
    // A fixed, minimal environment: every endpoint points at the one sandbox URL, and the sandbox
    // certificate is the TLS trust file.
    return {{"PATH", "/usr/local/bin:/usr/bin:/bin"},
            {"HOME", root_},
            {"LANG", "C.UTF-8"},
            {"TERM", "dumb"},
            {"TARVELCLOUD_CLI", "tarvelcloud"},
            {"TARVELCLOUD_CONFIG_HOME", home_},
            {"TARVELCLOUD_PLUGIN_NAMESPACE", "dns"},
            {"TARVELCLOUD_COLOR", "false"},
            {"PELNAR_API_ENDPOINT", url},
            {"PELNAR_RC_ENDPOINT", url},
            {"PELNAR_VPC_ENDPOINT", url},
            {"IAM_ENDPOINT", url},
            {"SSL_CERT_FILE", sandbox().certificate()},
            // Every run traces (appending) to a file the secret scan reads.
            {"TARVELCLOUD_TRACE", root_ + "/trace.log"}};
}

RunResult SandboxTest::Run(const std::vector<std::string>& args, const std::string& stdin_text,
                           const std::map<std::string, std::string>& env) const {
    auto full = PluginEnvironment();
    // Caller entries override the defaults key by key.
    for (const auto& [k, v] : env) full[k] = v;
    return Kept(RunPlugin(args, stdin_text, full));
}

RunResult SandboxTest::RunInterrupted(const std::vector<std::string>& args,
                                      const std::function<bool()>& interrupt_when) const {
    // An interrupted run gets no input and a 120-second limit.
    return Kept(RunPlugin(args, "", PluginEnvironment(), 120, interrupt_when));
}

RunResult SandboxTest::RunWithDescriptors(const std::vector<std::string>& args, const ChildDescriptors& descriptors,
                                          const std::function<bool()>& interrupt_when) const {
    // RunPlugin takes no descriptors, so this runs the binary through RunProgram directly and
    // ignores any launcher.
    return Kept(RunProgram(PluginBinary(), args, "", PluginEnvironment(), 120, interrupt_when, descriptors));
}

RunResult SandboxTest::Kept(RunResult result) const {
    // The mutex guards runs_, which tear-down reads for the secret scan, so runs from several
    // threads can be kept.
    std::lock_guard<std::mutex> lock(runs_mu_);
    runs_.push_back(result);
    return result;
}

std::vector<std::string> SandboxTest::IssuedTokens() const {
    const json answer = sandbox().Admin("GET", "/_sandbox/tokens/issued");
    std::vector<std::string> tokens;
    // A failed or non-object answer yields no tokens.
    if (answer.is_object()) {
        for (const auto& t : answer.value("tokens", json::array())) tokens.push_back(t.get<std::string>());
    }
    return tokens;
}

void SandboxTest::ScanForSecrets() const {
    std::vector<std::pair<std::string, std::string>> places;  // (where, text)
    {
        std::lock_guard<std::mutex> lock(runs_mu_);
        for (size_t i = 0; i < runs_.size(); ++i) {
            places.emplace_back("standard output of run " + std::to_string(i + 1), runs_[i].out);
            places.emplace_back("standard error of run " + std::to_string(i + 1), runs_[i].err);
        }
    }
    std::error_code ec;
    // Errors go into ec and end the walk quietly. Only regular files whose name contains "trace"
    // are read.
    for (const auto& entry : fs::recursive_directory_iterator(root_, ec)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.find("trace") == std::string::npos) continue;
        places.emplace_back(entry.path().string(), ReadFileText(entry.path().string()));
    }
    // With no outputs and no trace files, the sandbox is not asked for tokens.
    if (places.empty()) return;
    for (const std::string& token : IssuedTokens()) {
        // Each token is looked for both raw and JSON-escaped, taking the dump without its quotes.
        // Output printed as JSON would escape quotes, backslashes and control characters.
        const std::string escaped = json(token).dump();
        for (const std::string& form : {token, escaped.substr(1, escaped.size() - 2)}) {
            for (const auto& [where, text] : places) {
                if (text.find(form) != std::string::npos) {
                    // Only the first 8 characters are shown, so the failure message does not
                    // itself carry the whole token.
                    ADD_FAILURE() << "a token the sandbox issued (" << form.substr(0, 8) << "...) appears in " << where;
                }
            }
        }
    }
}

json SandboxTest::RequestLog() const {
    json log = sandbox().Admin("GET", "/_sandbox/requests");
    // A failed call gives an empty list, so callers can always iterate.
    return log.is_object() ? log["requests"] : json::array();
}

// The status is not checked; a transport failure still adds a test failure inside Admin.
void SandboxTest::ClearRequestLog() const { sandbox().Admin("DELETE", "/_sandbox/requests"); }

json SandboxTest::Requests(const std::string& method, const std::string& prefix) const {
    json out = json::array();
    for (const auto& r : RequestLog()) {
        // An empty method matches any method. The path must start with prefix, so an empty prefix
        // matches every path.
        if ((method.empty() || r.value("method", "") == method) && r.value("path", "").rfind(prefix, 0) == 0) {
            out.push_back(r);
        }
    }
    return out;
}

json SandboxTest::Preload(const json& data) const {
    int status = 0;
    json created = sandbox().Admin("POST", "/_sandbox/preload", data, &status);
    // A preload that does not answer 201 fails the test but still returns what came back.
    EXPECT_EQ(status, 201) << created.dump();
    return created;
}

void SandboxTest::InjectFault(const json& fault) const {
    int status = 0;
    const json answer = sandbox().Admin("POST", "/_sandbox/faults", fault, &status);
    EXPECT_EQ(status, 201) << answer.dump();
}

json SandboxTest::CreateInstance(const std::string& name) const {
    // Preloads one instance owned by the logged-in account. Null is returned when the answer lists
    // no instances.
    const json created = Preload({{"instances", {{{"name", name}, {"account_id", account_["guid"]}}}}});
    return created.value("instances", json::array()).empty() ? json() : created["instances"][0];
}

json SandboxTest::CreateZone(const std::string& instance_guid, const std::string& name) const {
    // Preloads one zone under the given instance GUID. Null is returned when the answer lists no
    // zones.
    const json created = Preload({{"zones", {{{"instance_id", instance_guid}, {"name", name}}}}});
    return created.value("zones", json::array()).empty() ? json() : created["zones"][0];
}

}  // namespace e2e
