/*
 * Handles the Windows console: echo control through console modes, hidden input that also
 * registers the console with the control-event handler, and start-up set-up of the standard
 * streams. PrepareStandardStreams puts the three descriptors in binary mode and switches the
 * console code pages to UTF-8. For stdout and stderr it tries virtual-terminal processing first.
 * Where that fails, it installs a TranslatingConsoleBuf, which converts ANSI colours through
 * ConsoleColors and writes UTF-16 with WriteConsoleW. What it changes is recorded in g_console,
 * and RestoreConsole puts it back at exit.
 */
#include "platform/console.h"

#ifdef _WIN32

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <streambuf>

#include "platform/console_colors.h"
#include "platform/ctrl_events_windows.h"
#include "platform/windows_text.h"

namespace platform {

namespace {

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

DWORD g_saved_mode = 0;
bool g_saved = false;

}  // namespace

// Only a console handle has a console mode, so a redirected file or pipe gives false.
bool IsTerminal(int fd) {
    DWORD mode = 0;
    return ::GetConsoleMode(HandleOf(fd), &mode) != 0;
}

bool DisableEcho(int fd) {
    const HANDLE console = HandleOf(fd);
    DWORD mode = 0;
    if (!::GetConsoleMode(console, &mode)) return false;
    g_saved_mode = mode;
    g_saved = true;
    return ::SetConsoleMode(console, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) != 0;
}

void RestoreEcho(int fd) {
    if (g_saved) {
        ::SetConsoleMode(HandleOf(fd), g_saved_mode);
        g_saved = false;
    }
}

HiddenInput::HiddenInput(int fd) : fd_(fd) {
    DWORD mode = 0;
    // Registers the console with its current mode, echo still on, so that a control event during
    // the hidden answer puts that mode back before ending the run.
    if (::GetConsoleMode(HandleOf(fd), &mode)) windows::SetHiddenInput(HandleOf(fd), mode);
    echo_off_ = DisableEcho(fd);
}

HiddenInput::~HiddenInput() {
    // Unregisters first, so a later control event no longer ends the run as if an answer were
    // hidden.
    windows::SetHiddenInput(nullptr, 0);
    if (echo_off_) RestoreEcho(fd_);
}

namespace {

// A console without a virtual-terminal mode: text goes out as UTF-16, the
// console's own characters, and colour sequences become text attributes.
class TranslatingConsoleBuf final : public std::streambuf {
public:
    TranslatingConsoleBuf(HANDLE console, WORD attributes)
        : console_(console), initial_(attributes), colors_(attributes) {
        // The put area covers the whole buffer; overflow is called when it is full.
        setp(buffer_, buffer_ + sizeof buffer_);
    }
    ~TranslatingConsoleBuf() override { sync(); }

    // Back to the attributes the console had at start.
    void Restore() {
        sync();
        ::SetConsoleTextAttribute(console_, initial_);
    }

protected:
    int_type overflow(int_type c) override {
        // Flush empties the buffer and resets the put area, so there is room for c.
        Flush();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        // Returns a non-eof value even for an eof argument, which the stream takes as success.
        return traits_type::not_eof(c);
    }
    int sync() override {
        Flush();
        return 0;
    }

private:
    void Flush() {
        // Bytes of a character left incomplete by the previous flush go in front.
        std::string bytes = utf8_tail_;
        bytes.append(pbase(), pptr());
        setp(buffer_, buffer_ + sizeof buffer_);
        // A character cut off by the buffer waits for its remaining bytes.
        std::size_t keep = 0;
        // Looks back at most three bytes for the last lead byte. For bytes ending E6 97, back 1 is
        // a continuation byte; back 2 finds E6, whose length 3 is greater than 2, so those two
        // bytes are kept.
        for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
            const unsigned char c = static_cast<unsigned char>(bytes[bytes.size() - back]);
            if ((c & 0xC0) == 0x80) continue;
            const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (length > back) keep = back;
            break;
        }
        utf8_tail_ = bytes.substr(bytes.size() - keep);
        bytes.erase(bytes.size() - keep);
        for (const auto& piece : colors_.Translate(bytes)) {
            ::SetConsoleTextAttribute(console_, piece.attributes);
            std::wstring wide;
            // If the bytes are not valid UTF-8, ASCII bytes are still written, and each other byte
            // becomes U+FFFD.
            if (!windows::Wide(piece.text, wide)) {
                wide.clear();
                for (unsigned char c : piece.text) wide.push_back(c < 0x80 ? c : 0xFFFD);
            }
            DWORD written = 0;
            ::WriteConsoleW(console_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        }
    }

    HANDLE console_;
    WORD initial_;
    ConsoleColors colors_;
    std::string utf8_tail_;
    char buffer_[4096];
};

// Index 0 is stdout and index 1 is stderr. A null handle or a zero code page means that setting
// was not changed.
struct SavedConsole {
    UINT input_code_page = 0;
    UINT output_code_page = 0;
    HANDLE handles[2] = {nullptr, nullptr};
    DWORD modes[2] = {0, 0};
    TranslatingConsoleBuf* translators[2] = {nullptr, nullptr};
};
SavedConsole g_console;

// Flushes the streams first, so pending output goes out through the translators before the
// attributes and modes are put back.
void RestoreConsole() {
    std::cout.flush();
    std::cerr.flush();
    for (int i = 0; i < 2; ++i) {
        if (g_console.translators[i]) g_console.translators[i]->Restore();
        if (g_console.handles[i]) ::SetConsoleMode(g_console.handles[i], g_console.modes[i]);
    }
    if (g_console.input_code_page) ::SetConsoleCP(g_console.input_code_page);
    if (g_console.output_code_page) ::SetConsoleOutputCP(g_console.output_code_page);
}

}  // namespace

void PrepareStandardStreams() {
    // Binary mode stops the C runtime from turning "\n" into "\r\n" on any of the three
    // descriptors.
    for (int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
    const bool console_in = IsTerminal(0);
    const bool console_out = IsTerminal(1) || IsTerminal(2);
    // With no console at all, nothing else changes and no exit handler is registered.
    if (!console_in && !console_out) return;
    if (console_in) {
        g_console.input_code_page = ::GetConsoleCP();
        ::SetConsoleCP(CP_UTF8);
    }
    if (console_out) {
        g_console.output_code_page = ::GetConsoleOutputCP();
        ::SetConsoleOutputCP(CP_UTF8);
    }
    std::ostream* streams[2] = {&std::cout, &std::cerr};
    for (int i = 0; i < 2; ++i) {
        const HANDLE console = HandleOf(i + 1);
        DWORD mode = 0;
        // A stream redirected to a file or pipe keeps its normal buffer.
        if (!::GetConsoleMode(console, &mode)) continue;
        g_console.handles[i] = console;
        g_console.modes[i] = mode;
        // If the console accepts virtual-terminal processing, it interprets ANSI sequences itself
        // and needs no translator.
        if (::SetConsoleMode(console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING | ENABLE_PROCESSED_OUTPUT)) continue;
        CONSOLE_SCREEN_BUFFER_INFO info{};
        // If the console's attributes cannot be read, grey on black (7) serves as the reset
        // colours.
        const WORD attributes = ::GetConsoleScreenBufferInfo(console, &info)
                                    ? info.wAttributes
                                    : static_cast<WORD>(kConsoleRed | kConsoleGreen | kConsoleBlue);
        // Lives to the end of the process: the streams use it until then.
        g_console.translators[i] = new TranslatingConsoleBuf(console, attributes);
        streams[i]->rdbuf(g_console.translators[i]);
    }
    // Registered only when a console is involved; it runs at normal exit.
    std::atexit(RestoreConsole);
}

}  // namespace platform

#endif  // _WIN32
