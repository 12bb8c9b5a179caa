#pragma once
// ANSI colour sequences as Windows console text attributes, for consoles
// without a virtual-terminal mode: the text between sequences is written as
// it is, each SGR sequence ("ESC[...m") changes the attributes, and any other
// CSI sequence ("ESC[K") is dropped. Plain code, so both builds test it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Attribute bits as the console has them.
inline constexpr std::uint16_t kConsoleBlue = 0x1, kConsoleGreen = 0x2, kConsoleRed = 0x4, kConsoleBright = 0x8;

class ConsoleColors {
public:
    // The attributes a reset goes back to: the console's at start.
    explicit ConsoleColors(std::uint16_t initial) : initial_(initial), current_(initial) {}

    struct Piece {
        std::string text;
        std::uint16_t attributes;
    };
    // The pieces of `bytes` to write, each with its attributes. A sequence
    // cut off at the end is kept for the next call.
    std::vector<Piece> Translate(std::string_view bytes);

private:
    void Apply(std::string_view parameters);

    std::uint16_t initial_;
    std::uint16_t current_;
    std::string pending_;
};

}  // namespace platform
