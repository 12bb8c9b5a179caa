#include "cli/tab_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace cli {
namespace {

const TabWriterOptions kHelp{1, 8, 2, ' '};

TEST(TabWriter, AlignsColumnsOfConsecutiveLines) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\tb\nlonger\tc\n", "a       b\nlonger  c\n"},
        // Text after the last tab of a line is not a cell.
        {"x\tyyyy\tz\nxx\ty\n", "x   yyyy  z\nxx  y\n"},
        // A column block ends at the first line without a cell there.
        {"aaaa\tb\tc\nd\te\nff\tg\th\tk\n", "aaaa  b  c\nd     e\nff    g  h  k\n"},
        // A line without tabs ends every block.
        {"a\tb\nplain\nlonger\tc\n", "a  b\nplain\nlonger  c\n"},
        // Help continuation lines: an empty cell padded to 2, then the text.
        {"NAME:\n\t dns - x\n\nUSAGE:\n\t dns c\n\t dns d\n", "NAME:\n   dns - x\n\nUSAGE:\n   dns c\n   dns d\n"},
        // Widths count characters, not bytes.
        {"\xc3\xa9\tx\nab\ty\n", "\xc3\xa9   x\nab  y\n"},
        // Escaped text keeps its tabs and takes no room for the escapes.
        {"\xff" "a\tb\xff\tc\nd\te\n", "\xff" "a\tb\xff  c\nd    e\n"},
        // The last line needs no newline.
        {"a\tb", "a  b"},
        {"", ""},
        {"no tabs\n", "no tabs\n"},
    };
    for (const auto& [in, want] : cases) EXPECT_EQ(AlignColumns(in, kHelp), want) << ::testing::PrintToString(in);
}

TEST(TabWriter, HonoursMinimumWidthPaddingAndPadCharacter) {
    EXPECT_EQ(AlignColumns("a\tb\n", {5, 8, 1, '.'}), "a....b\n");
    EXPECT_EQ(AlignColumns("abcdef\tb\n", {5, 8, 1, '.'}), "abcdef.b\n");
    // Padding with tabs rounds cells up to the tab width.
    EXPECT_EQ(AlignColumns("a\tb\nabcdefghi\tc\n", {0, 8, 1, '\t'}), "a\t\tb\nabcdefghi\tc\n");
}

TEST(TabWriter, ChunkedWritesGiveTheSameText) {
    const std::string text = "NAME:\n\t dns\nx\tyy\tz\nlonger\ty\n\xff" "e\tsc\xff\tq\n";
    std::ostringstream out;
    {
        TabWriter w(out, kHelp);
        for (char c : text) w.Write(std::string_view(&c, 1));
        w.Flush();
    }
    EXPECT_EQ(out.str(), AlignColumns(text, kHelp));
}

}  // namespace
}  // namespace cli
