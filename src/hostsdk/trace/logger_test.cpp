/*
 * Checks the trace loggers through what they write. It covers newline handling and escaping on a
 * string stream, and which logger NewLogger picks for each setting. It also covers owner-only
 * creation and appending of trace files, the single report when a file cannot be opened, and the
 * replacement of a null process-wide logger. File cases use a fixture that gives each test its own
 * temporary directory.
 */
#include "hostsdk/trace/logger.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "platform/testsupport/temp_dir.h"

namespace hostsdk::trace {
namespace {

namespace fs = std::filesystem;

using platform::testsupport::ReadAll;

class TempDir : public ::testing::Test {
protected:
    platform::testsupport::TempDir dir_{"qm-trace"};
};

TEST(Logger, EndsEveryTextWithOneNewline) {
    std::ostringstream out;
    StreamLogger logger(out);
    logger.Print("a");
    logger.Print("b\n");
    logger.Println("c");
    logger.Printf("%d items in %s", 3, "zone");
    // A Printf text that already ends in "\n" keeps that single newline, and its leading "\n"
    // produces the blank line in the expected output.
    logger.Printf("\n%s [%s]\n%s\n", "REQUEST:", "t", "dump");
    EXPECT_EQ(out.str(), "a\nb\nc\n3 items in zone\n\nREQUEST: [t]\ndump\n");
}

// A traced answer reaches the terminal with its escape sequences shown, not acted on.
TEST(Logger, TerminalTraceShowsControlCharactersEscaped) {
    std::ostringstream out;
    StreamLogger logger(out);
    logger.Print("{\"name\":\"\x1b]0;pwned\x07\"}");
    // The control bytes must come out spelled as backslash-hex text, not as the raw bytes.
    EXPECT_EQ(out.str(), "{\"name\":\"\\x1b]0;pwned\\x07\"}\n");
}

TEST_F(TempDir, NewLoggerChoosesFromTheSetting) {
    struct Case { std::string setting; bool to_err; };
    const Case cases[] = {{"TRUE", true}, {"True", true}, {"true", true},
                          {"false", false}, {"FALSE", false}, {"", false}};
    for (const auto& c : cases) {
        // Each setting gets a fresh stream, so a discarding logger is seen to write nothing at
        // all.
        std::ostringstream err;
        NewLogger(c.setting, err)->Print("traced");
        EXPECT_EQ(err.str(), c.to_err ? "traced\n" : "") << "setting '" << c.setting << "'";
    }

    // Any other value is a file path, taken as written.
    fs::path path = dir_ / "Trace.LOG";
    std::ostringstream err;
    // The mixed-case name shows that the path reaches the file as written, not lower-cased like
    // the setting comparison.
    auto logger = NewLogger(path.string(), err);
    logger->Print("first");
    logger->Close();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(ReadAll(path.string()), "first\n");
}

TEST_F(TempDir, FileLoggerAppendsToAnOwnerOnlyFile) {
    fs::path path = dir_ / "trace.log";
    std::ostringstream err;
    {
        auto logger = NewFileLogger(path.string(), err);
        logger->Print("one");
    }
#ifndef _WIN32  // Windows files carry no permission bits
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Masking with 0777 keeps only the permission bits, and 0600 is read and write for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A file that someone left readable by others is narrowed, then appended to.
    ::chmod(path.c_str(), 0644);
#endif
    {
        auto logger = NewFileLogger(path.string(), err);
        logger->Print("two");
        logger->Close();
        // A write after Close is dropped, and the second open appended, so the file holds exactly
        // "one\ntwo\n".
        logger->Print("dropped after close");
    }
#ifndef _WIN32
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The 0644 left by chmod must have been narrowed back when the file was reopened.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
#endif
    EXPECT_EQ(ReadAll(path.string()), "one\ntwo\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(TempDir, AnUnopenableFileIsReportedOnceAndTracesGoToStandardError) {
    // The "missing" directory is never created, so the open fails.
    std::string path = dir_ / "missing/trace.log";
    std::ostringstream err;
    auto logger = NewLogger(path, err);
    logger->Print("request 1");
    logger->Print("request 2");
    const std::string want_head = "An error occurred when creating log file '" + path + "':\n";
    const std::string text = err.str();
    // rfind from 0 tests for a prefix, and searching again from 1 shows the message appears once
    // although two texts followed.
    ASSERT_EQ(text.rfind(want_head, 0), 0u) << text;
    EXPECT_EQ(text.find(want_head, 1), std::string::npos) << text;
    // The platform's error text is followed by the message's blank line and then both traces in
    // order.
    EXPECT_NE(text.find("No such file or directory\n\nrequest 1\nrequest 2\n"), std::string::npos) << text;
}

TEST(ProcessLogger, StartsAsNullAndCanBeReplaced) {
    auto initial = GetLogger();
    ASSERT_NE(initial, nullptr);
    EXPECT_NE(dynamic_cast<NullLogger*>(initial.get()), nullptr);

    std::ostringstream out;
    SetLogger(std::make_shared<StreamLogger>(out));
    GetLogger()->Print("x");
    EXPECT_EQ(out.str(), "x\n");

    // The null argument is replaced by a NullLogger, so "y" is discarded and the stream stays
    // "x\n".
    SetLogger(nullptr);  // back to discarding, never a null pointer
    ASSERT_NE(GetLogger(), nullptr);
    GetLogger()->Print("y");
    EXPECT_EQ(out.str(), "x\n");
}

}  // namespace
}  // namespace hostsdk::trace
