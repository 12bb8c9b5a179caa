// Hidden answers on a real pseudo-terminal: echo is off while reading and
// comes back afterwards, also when the process is interrupted.
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>
#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <string>

#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/prompt.h"

namespace hostsdk::terminal {
namespace {

// Opens a pseudo-terminal pair and a pipe for each test; a forked child reads a hidden answer from
// the terminal's slave side, while the parent types on the master side and watches the slave's
// echo flag.
class HiddenInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // O_NOCTTY keeps the pair from becoming the test process's controlling terminal.
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(master_, 0);
        ASSERT_EQ(::grantpt(master_), 0);
        ASSERT_EQ(::unlockpt(master_), 0);
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        ASSERT_GE(slave_, 0);
        // Echo must start on, so that a later "off" can only come from the prompt.
        ASSERT_TRUE(EchoOn());
        ASSERT_EQ(::pipe(pipe_), 0);
    }
    void TearDown() override {
        for (int fd : {master_, slave_, pipe_[0], pipe_[1]})
            if (fd >= 0) ::close(fd);
    }

    // Parent and child use the same terminal, so the parent sees the flags the child has set.
    bool EchoOn() const {
        struct termios state {};
        ::tcgetattr(slave_, &state);
        return (state.c_lflag & ECHO) != 0;
    }

    // Starts a child that asks a hidden question on the pseudo-terminal and
    // writes the prompt and then the answer into the pipe.
    pid_t StartChild() {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe_[0]);
            // Colours off, so the prompt arrives as the plain text the tests compare.
            SetColorsOn(false);
            // The stream reads through its own duplicate of the slave descriptor, while `slave_`
            // itself goes to InputSource as the descriptor whose echo is switched.
            __gnu_cxx::stdio_filebuf<char> in_buf(::dup(slave_), std::ios::in);
            __gnu_cxx::stdio_filebuf<char> out_buf(pipe_[1], std::ios::out);
            std::istream in(&in_buf);
            std::ostream out(&out_buf);
            PromptOptions options;
            options.HideInput = true;
            // With HideDefault the question is just the message, so the prompt reads "Password> ".
            options.HideDefault = true;
            std::string answer;
            Prompt prompt("Password", {}, options, InputSource{&in, true, slave_}, out);
            // Resolve returns a status that tests false on success, so `ok` means the answer was
            // read and stored.
            const bool ok = !prompt.Resolve(&answer);
            out << "[" << answer << "]" << std::flush;
            ::_exit(ok ? 0 : 1);
        }
        ::close(pipe_[1]);
        // With the parent's write end closed, reads from the pipe return end of file once the
        // child has exited; -1 keeps TearDown from closing the descriptor again.
        pipe_[1] = -1;
        return pid;
    }

    // Reads the child's output until `marker` has arrived or the pipe closes.
    std::string ReadUntil(const std::string& marker) {
        std::string text;
        char c;
        while (text.find(marker) == std::string::npos && ::read(pipe_[0], &c, 1) == 1) text.push_back(c);
        return text;
    }

    // Sends the signal to a child blocked on its hidden answer.
    void ExpectInterrupted(pid_t pid, int signal_number) {
        ::kill(pid, signal_number);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status));
        // The child must end through its own exit status 2, not die from the signal, and echo must
        // be back on.
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_TRUE(EchoOn());
    }

    int master_ = -1;
    int slave_ = -1;
    int pipe_[2] = {-1, -1};
};

TEST_F(HiddenInputTest, EchoIsOffWhileReadingAndRestoredAfterwards) {
    const pid_t pid = StartChild();
    ASSERT_GT(pid, 0);
    // Echo goes off before the prompt is written, so once the prompt has arrived echo must already
    // be off.
    EXPECT_EQ(ReadUntil("> "), "Password> ");
    EXPECT_FALSE(EchoOn());

    const std::string typed = "s3cret\n";
    ASSERT_EQ(::write(master_, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    // The leading newline is the one the prompt writes itself for hidden input; the trimmed answer
    // follows in brackets.
    EXPECT_EQ(ReadUntil("]"), "\n[s3cret]");
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(EchoOn());
}

TEST_F(HiddenInputTest, TerminateWhileHiddenRestoresEchoAndExitsWithTwo) {
    const pid_t pid = StartChild();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(ReadUntil("> "), "Password> ");
    ASSERT_FALSE(EchoOn());
    ExpectInterrupted(pid, SIGTERM);
}

TEST_F(HiddenInputTest, InterruptWhileHiddenRestoresEchoAndExitsWithTwo) {
    const pid_t pid = StartChild();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(ReadUntil("> "), "Password> ");
    ASSERT_FALSE(EchoOn());
    ExpectInterrupted(pid, SIGINT);
}

}  // namespace
}  // namespace hostsdk::terminal

#endif  // _WIN32
