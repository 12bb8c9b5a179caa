/*
 * Splits a byte stream holding ANSI CSI sequences into runs of text, each paired with Windows
 * console attributes. Translate first joins any cut-off sequence held from the previous call to
 * the new bytes. It copies ordinary bytes into a run, and each complete sequence closes the run.
 * SGR sequences go to Apply, which updates the current attributes one semicolon-separated code at
 * a time. Resets and the 39/49 defaults fall back to the attributes given at construction.
 */
#include "platform/console_colors.h"

namespace platform {

namespace {

// ANSI numbers colours red 1, green 2, blue 4; the console the other way round.
std::uint16_t ConsoleColor(int ansi) {
    // For example, ANSI 6 (cyan) has bits 2 and 4 set, giving kConsoleGreen | kConsoleBlue = 3.
    return static_cast<std::uint16_t>(((ansi & 1) ? kConsoleRed : 0) | ((ansi & 2) ? kConsoleGreen : 0) |
                                      ((ansi & 4) ? kConsoleBlue : 0));
}

}  // namespace

void ConsoleColors::Apply(std::string_view parameters) {
    // ESC[m carries no parameters and means the same as ESC[0m, a full reset.
    if (parameters.empty()) parameters = "0";
    std::size_t pos = 0;
    // Uses <= so that the field after the last ';' is read too; for "1;" the fields are "1" and
    // "", and the empty one gives code 0, a reset.
    while (pos <= parameters.size()) {
        std::size_t end = parameters.find(';', pos);
        if (end == std::string_view::npos) end = parameters.size();
        int code = 0;
        // Only digits reach here, because Translate stops the parameters at the first byte that is
        // neither a digit nor ';'.
        for (char c : parameters.substr(pos, end - pos)) code = code * 10 + (c - '0');
        if (code == 0) {
            current_ = initial_;
        } else if (code == 1) {
            current_ |= kConsoleBright;
        } else if (code == 22) {
            // Code 22 clears the bright bit, unless the initial attributes had it.
            current_ = static_cast<std::uint16_t>((current_ & ~kConsoleBright) | (initial_ & kConsoleBright));
        } else if ((code >= 30 && code <= 37) || code == 39) {
            // The foreground is the low three bits; for example, 32 gives ConsoleColor(2) = green
            // 0x2, and 39 takes the initial foreground.
            const std::uint16_t color = code == 39 ? (initial_ & 0x7) : ConsoleColor(code - 30);
            current_ = static_cast<std::uint16_t>((current_ & ~0x7) | color);
        } else if ((code >= 40 && code <= 47) || code == 49) {
            // The background is the same colour moved into bits 4 to 6; for example, 41 gives red
            // 0x4 << 4 = 0x40.
            const std::uint16_t color = code == 49 ? (initial_ & 0x70) : (ConsoleColor(code - 40) << 4);
            current_ = static_cast<std::uint16_t>((current_ & ~0x70) | color);
        }
        pos = end + 1;
    }
}

std::vector<ConsoleColors::Piece> ConsoleColors::Translate(std::string_view bytes) {
    // Bytes of a sequence cut off in the previous call come first, so they join their
    // continuation.
    std::string text = pending_;
    text.append(bytes);
    pending_.clear();
    std::vector<Piece> pieces;
    std::string run;
    auto flush = [&] {
        if (!run.empty()) pieces.push_back({std::move(run), current_});
        run.clear();
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '\x1b') {
            run.push_back(text[pos++]);
            continue;
        }
        // A lone ESC at the very end may start a sequence, so it waits for the next call.
        if (pos + 1 >= text.size()) {
            pending_ = text.substr(pos);
            break;
        }
        if (text[pos + 1] != '[') {
            run.push_back(text[pos++]);
            continue;
        }
        // Parameters are digits and ';'; the final byte names the sequence.
        std::size_t end = pos + 2;
        while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == ';')) ++end;
        // The input ran out while parameters were still being read, so the whole partial sequence
        // waits.
        if (end >= text.size()) {
            pending_ = text.substr(pos);
            break;
        }
        // When the final byte is out of range, only the ESC goes into the text; the bytes after it
        // are then copied as ordinary text.
        if (text[end] < 0x40 || text[end] > 0x7e) {  // not a sequence we know: shown as it is
            run.push_back(text[pos++]);
            continue;
        }
        // Text before the sequence keeps the attributes that were in force before it.
        flush();
        // Sequences other than SGR, such as ESC[K, are consumed without any effect.
        if (text[end] == 'm') Apply(std::string_view(text).substr(pos + 2, end - pos - 2));
        pos = end + 1;
    }
    flush();
    return pieces;
}

}  // namespace platform
