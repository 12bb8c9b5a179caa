// Outside text made inert for the terminal: whatever the bytes, what comes
// out holds no control character but newline and tab, is valid UTF-8, and
// with colours kept holds escape sequences only as our own colours.
#include <cstdlib>

#include "fuzz_support.h"
#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/display_width.h"
#include "hostsdk/terminal/inert_text.h"

namespace {

// Aborts unless `text`, our colour sequences aside when `colors_allowed`,
// is valid UTF-8 without control characters other than newline and tab.
void CheckInert(const std::string& text, bool colors_allowed) {
    size_t pos = 0;
    while (pos < text.size()) {
        if (colors_allowed) {
            if (size_t own = hostsdk::terminal::OwnColorSequenceAt(text, pos)) {
                pos += own;
                continue;
            }
        }
        long cp;
        pos += hostsdk::terminal::DecodeUtf8(text, pos, cp);
        if (cp < 0) std::abort();
        if (cp < 0x20 && cp != '\n' && cp != '\t') std::abort();
        if (cp >= 0x7F && cp < 0xA0) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string plain = hostsdk::terminal::EscapeControls(text, false);
    CheckInert(plain, false);
    CheckInert(hostsdk::terminal::EscapeControls(text, true), true);
    // Escaping what is already inert changes nothing.
    if (hostsdk::terminal::EscapeControls(plain, false) != plain) std::abort();
    return 0;
}
