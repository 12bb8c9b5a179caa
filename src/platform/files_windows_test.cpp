// The Windows side of the platform layer, run under Wine by the Windows pass.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/arguments.h"
#include "platform/core_dumps.h"
#include "platform/environment.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/testsupport/temp_dir.h"
#include "platform/user_locale.h"
#include "platform/windows_text.h"

namespace platform {
namespace {

using testsupport::TempDir;

// Converts UTF-8 to UTF-16 for the wide Windows and std::filesystem calls. A failed conversion
// fails the current test but still returns.
std::wstring W(const std::string& text) {
    std::wstring wide;
    EXPECT_TRUE(windows::Wide(text, wide));
    return wide;
}

// Counts only the entries directly inside `dir` by walking a directory_iterator to its end. No
// error_code is passed, so a missing folder throws.
std::size_t EntriesIn(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(W(dir)),
                                                  std::filesystem::directory_iterator()));
}

// Files are written and read byte for byte: line ends stay as they were given,
// whatever the folder's name is made of.
TEST(WindowsFiles, AtomicWriteKeepsBytesAndNamesWithAnyCharacter) {
    // Each TempDir is a new folder that is removed with everything in it when the test ends, so
    // tests cannot see each other's files.
    TempDir dir;
    const std::string folder = dir.path() + "\\Zürich 日本";
    std::string error;
    // The path mixes backslashes and forward slashes, so MakeDirs must accept both and create both
    // nested levels.
    ASSERT_TRUE(MakeDirs(folder + "\\a/b", 0700, error)) << error;
    const std::string path = folder + "\\a/b\\config.json";
    // This first write makes the file exist, so the second write replaces a file instead of
    // creating one.
    ASSERT_TRUE(WriteFileAtomic(path, "old", 0600, error)) << error;
    // The length 19 includes the literal's own terminating NUL, so the content ends in a NUL byte.
    // Text-mode translation of LF, CRLF or Ctrl-Z (0x1A) would change or cut these bytes.
    const std::string bytes = std::string("line\nother\r\nend\x1a\0x", 19);
    ASSERT_TRUE(WriteFileAtomic(path, bytes, 0600, error)) << error;
    std::string content;
    ASSERT_TRUE(ReadFile(path, content, error)) << error;
    EXPECT_EQ(content, bytes);
    EXPECT_EQ(EntriesIn(folder + "\\a\\b"), 1u);  // no temporary file left
    EXPECT_TRUE(FileExists(path));
    // A forward slash is accepted here too.
    EXPECT_TRUE(DirExists(folder + "/a"));
    EXPECT_FALSE(DirExists(path));
}

// Errors read "<operation> <path>: <strerror text>", as on POSIX. WriteFileAtomic does not create
// a missing parent folder.
TEST(WindowsFiles, FailuresAreWordedAsOnLinux) {
    TempDir dir;
    std::string error, content;
    EXPECT_FALSE(WriteFileAtomic(dir / "missing\\config.json", "x", 0600, error));
    EXPECT_EQ(error, "open " + (dir / "missing\\config.json") + ": No such file or directory");
    EXPECT_FALSE(ReadFile(dir / "none", content, error));
    EXPECT_EQ(error, "open " + (dir / "none") + ": No such file or directory");
    // A missing file is kFailed, not an empty read.
    EXPECT_EQ(ReadFileAtMost(dir / "none", 10, content, error), BoundedRead::kFailed);
    // A name that is not UTF-8 is refused before the system sees it.
    EXPECT_FALSE(WriteFileAtomic(dir.path() + "\\bad\xff", "x", 0600, error));
    // 0xFF never occurs in UTF-8. Only the message is matched, not the whole text.
    EXPECT_NE(error.find("Invalid or incomplete multibyte or wide character"), std::string::npos) << error;
    // Nothing was created, not even a temporary file.
    EXPECT_EQ(EntriesIn(dir.path()), 0u);
}

// A replace over a folder or a device would fail half-way or swap the node
// for a file: such a path is refused before anything is written, with the
// Linux build's text, and the folder is left as it was.
TEST(WindowsFiles, AtomicWriteRefusesWhatIsNotARegularFile) {
    TempDir dir;
    std::string error;
    ASSERT_TRUE(MakeDirs(dir / "folder", 0700, error)) << error;
    ASSERT_TRUE(WriteFileAtomic(dir / "file", "kept", 0600, error)) << error;
    // NUL and CON are reserved device names, both bare and inside a folder.
    for (const std::string& path : {dir / "folder", std::string("NUL"), std::string("CON"), dir / "NUL"}) {
        SCOPED_TRACE(path);
        error.clear();
        // The error is cleared before each call, so each call must set the text itself.
        EXPECT_FALSE(CanReplaceFile(path, error));
        EXPECT_EQ(error, "replace " + path + ": not a regular file");
        error.clear();
        EXPECT_FALSE(WriteFileAtomic(path, "zone", 0600, error));
        EXPECT_EQ(error, "replace " + path + ": not a regular file");
    }
    // An existing regular file and a name not yet used both pass.
    EXPECT_TRUE(CanReplaceFile(dir / "file", error)) << error;
    EXPECT_TRUE(CanReplaceFile(dir / "new", error)) << error;
    // Only "folder" and "file" remain, so the refused writes left nothing behind.
    EXPECT_EQ(EntriesIn(dir.path()), 2u);
    EXPECT_TRUE(DirExists(dir / "folder"));
}

// Crashes end the run with their code before the error reporting service
// (which writes crash dumps) sees them, unless PELNAR_CORE_DUMPS=1.
TEST(WindowsProcess, CrashDumpsAreOffUnlessTheUserAsksForThem) {
    // Passing nullptr returns the current filter and clears it, so the first call starts from no
    // filter.
    const LPTOP_LEVEL_EXCEPTION_FILTER before = ::SetUnhandledExceptionFilter(nullptr);
    const UINT mode = ::GetErrorMode();
    DisableCoreDumps(MapEnvironment{{"PELNAR_CORE_DUMPS", "1"}});
    // With the variable at 1, nothing is installed and the error mode is unchanged.
    EXPECT_EQ(::SetUnhandledExceptionFilter(nullptr), nullptr);
    EXPECT_EQ(::GetErrorMode(), mode);
    DisableCoreDumps(MapEnvironment{});
    // Without the variable, a filter was installed. Swapping `before` back returns that filter and
    // restores the process's own.
    EXPECT_NE(::SetUnhandledExceptionFilter(before), nullptr);
    // SEM_NOGPFAULTERRORBOX suppresses the system's fault dialog. The next line restores the
    // earlier mode.
    EXPECT_NE(::GetErrorMode() & SEM_NOGPFAULTERRORBOX, 0u);
    ::SetErrorMode(mode);
}

// A standard input that fails to read is an error, never an empty text.
TEST(WindowsFiles, ReadFailuresAreErrors) {
    std::string content = "stale", error;
    // Descriptor 57 is expected to be closed.
    EXPECT_EQ(ReadDescriptorAtMost(57, "the input", 100, content, error), BoundedRead::kFailed);
    EXPECT_EQ(error, "read the input: Bad file descriptor");
    // Content is cleared even on failure, so "stale" cannot pass for input.
    EXPECT_EQ(content, "");
}

TEST(WindowsFiles, BoundedReadTakesFilesUpToTheBoundOnly) {
    TempDir dir;
    std::string error;
    // The sizes straddle the bound of 100. Exactly 100 is kOk, while 101 is kTooLarge and leaves
    // content empty rather than truncated.
    for (std::size_t size : {99u, 100u, 101u}) {
        const std::string path = dir / ("input-" + std::to_string(size));
        ASSERT_TRUE(WriteFileAtomic(path, std::string(size, 'x'), 0600, error)) << error;
        std::string content = "stale";
        EXPECT_EQ(ReadFileAtMost(path, 100, content, error), size <= 100 ? BoundedRead::kOk : BoundedRead::kTooLarge);
        EXPECT_EQ(content, size <= 100 ? std::string(size, 'x') : "");
    }
}

// Whether another run could lock `path` right now.
bool OtherRunCouldLock(const std::string& path) {
    // Opens "<path>.lock", the name the FileLock error text shows. OPEN_ALWAYS creates it if
    // needed, and full sharing lets the open succeed while another handle holds the lock.
    HANDLE h = ::CreateFileW(W(path + ".lock").c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    // A lock file that cannot be opened counts as not lockable.
    if (h == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED at{};
    // Locks the whole range (MAXDWORD low and high) and fails at once if any other handle holds
    // it. Closing the handle releases this probe's own lock.
    const bool free = ::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &at);
    ::CloseHandle(h);
    return free;
}

TEST(WindowsFiles, FileLockExcludesOtherRunsUntilReleased) {
    TempDir dir;
    const std::string path = dir.path() + "\\cache ü";
    std::string error;
    {
        FileLock lock(path);
        ASSERT_TRUE(lock.Lock(error)) << error;
        EXPECT_FALSE(OtherRunCouldLock(path));
        // After Unlock the same object can lock again.
        lock.Unlock();
        EXPECT_TRUE(OtherRunCouldLock(path));
        ASSERT_TRUE(lock.Lock(error)) << error;
        EXPECT_FALSE(OtherRunCouldLock(path));
    }
    // The destructor released the lock at the end of the block.
    EXPECT_TRUE(OtherRunCouldLock(path));
    FileLock nowhere(dir / "missing\\cache");
    EXPECT_FALSE(nowhere.Lock(error));
    // The missing folder is not created, and the error names the .lock file.
    EXPECT_EQ(error, "open " + (dir / "missing\\cache") + ".lock: No such file or directory");
}

TEST(WindowsPaths, HomeIsFoundAsTheHostFindsItAndJoinedWithBackslashes) {
    MapEnvironment env{{"HOME", "/home/u"}};
    // HOME is only consulted outside Windows.
    EXPECT_EQ(UserHomeDir(env), "");  // HOME is not the Windows user's home
    env.Set("USERPROFILE", "C:\\Users\\u");
    EXPECT_EQ(UserHomeDir(env), "C:\\Users\\u");
    // HOMEDRIVE+HOMEPATH takes precedence over USERPROFILE.
    env.Set("HOMEDRIVE", "D:");
    env.Set("HOMEPATH", "\\Users\\ü");
    EXPECT_EQ(UserHomeDir(env), "D:\\Users\\ü");
    env.Set("SKYVANE_HOME", "E:\\sky");
    EXPECT_EQ(UserHomeDir(env), "E:\\sky");
    // This variable is checked before the one set just above, so it wins.
    env.Set("TARVELCLOUD_HOME", "F:\\tarvel");
    EXPECT_EQ(UserHomeDir(env), "F:\\tarvel");
    EXPECT_EQ(JoinPath("C:\\Users\\u", ".tarvelcloud"), "C:\\Users\\u\\.tarvelcloud");
    // A trailing separator on the first part is not doubled.
    EXPECT_EQ(JoinPath("C:\\Users\\u\\", "config.json"), "C:\\Users\\u\\config.json");
}

TEST(WindowsProcess, EnvironmentAndArgumentsArrivedAsUtf8) {
    // The value is set through the wide API, so ProcessEnv must convert UTF-16 to UTF-8.
    ASSERT_TRUE(::SetEnvironmentVariableW(L"QM_TEST_HOME", L"C:\\Us\u00e9rs\\\u65e5\u672c"));
    EXPECT_EQ(ProcessEnv().Get("QM_TEST_HOME"), "C:\\Usérs\\日本");
    ASSERT_TRUE(::SetEnvironmentVariableW(L"QM_TEST_EMPTY", L""));
    // A variable that is set but empty gives "", while an unset one gives nullopt.
    EXPECT_EQ(ProcessEnv().Lookup("QM_TEST_EMPTY"), std::optional<std::string>(""));
    EXPECT_EQ(ProcessEnv().Lookup("QM_TEST_UNSET_VARIABLE"), std::nullopt);

    wchar_t program[] = L"quillmere.exe";
    wchar_t zone[] = L"z\u00fcrich.example";
    // 0xD800 is a lone surrogate. It becomes U+FFFD (UTF-8 EF BF BD) instead of failing the
    // argument.
    wchar_t broken[] = {L'a', 0xD800, 0};
    wchar_t* argv[] = {program, zone, broken};
    // argv[0] is dropped.
    EXPECT_EQ(ArgumentsAfterProgram(3, argv), (std::vector<std::string>{"zürich.example", "a\xEF\xBF\xBD"}));
}

TEST(WindowsProcess, TheUserLocaleHasTheFormTheDetectorReads) {
    // The value depends on the machine, so only its shape is checked: two leading letters and no
    // underscore.
    const std::string name = UserLocaleName();
    ASSERT_GE(name.size(), 2u);
    EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(name[0])) && std::isalpha(static_cast<unsigned char>(name[1])))
        << name;
    EXPECT_EQ(name.find('_'), std::string::npos) << name;
}

}  // namespace
}  // namespace platform
#endif  // _WIN32
