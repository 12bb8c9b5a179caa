/*
 * Tests the escaping at two levels. First come direct EscapeControls cases, with and without
 * colour keeping. Then the UI paths that reach a terminal: messages, the FAILED block, table cells
 * and menus. Colours are switched on only around the calls that need them, and the fixture turns
 * them off before and after each test.
 */
#include "hostsdk/terminal/inert_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/table.h"
#include "hostsdk/terminal/terminal_ui.h"

namespace hostsdk::terminal {
namespace {

TEST(EscapeControls, ControlsShowEscapedAndCharactersStay) {
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    const Case cases[] = {
        {"window title", "a\x1b]0;pwned\x07z", "a\\x1b]0;pwned\\x07z"},
        {"cursor and erase", "\x1b[2J\x1b[1;1H", "\\x1b[2J\\x1b[1;1H"},
        {"carriage return rewrites the line", "ok\rFAILED", "ok\\x0dFAILED"},
        {"backspace, vertical tab, form feed, NUL", std::string("\b\v\f\0", 4), "\\x08\\x0b\\x0c\\x00"},
        {"DEL", "a\x7f", "a\\x7f"},
        {"C1 characters in UTF-8 (CSI, OSC, NEL)", "\xc2\x9b" "2J\xc2\x9d\xc2\x85", "\\u009b2J\\u009d\\u0085"},
        {"C1 bytes on their own", "\x9b" "2J\x90", "\\x9b2J\\x90"},
        {"surrogate-like sequence", "x\xed\xa0\x80y", "x\\xed\\xa0\\x80y"},
        {"invalid and cut sequences", "\xff\xfe\xc3", "\\xff\\xfe\\xc3"},
        {"overlong ESC", "\xc0\x9b", "\\xc0\\x9b"},
        {"newline and tab of our layout", "a\tb\nc", "a\tb\nc"},
        {"wide, combining and other valid UTF-8", "東京 e\xcc\x81 \xc2\xa0 \xf0\x9f\x98\x80 ü",
         "東京 e\xcc\x81 \xc2\xa0 \xf0\x9f\x98\x80 ü"},
        {"a backslash stays", "C:\\x1b", "C:\\x1b"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeControls(c.text, false), c.shown);
        // None of these cases holds one of our colour sequences, so keeping colours must change
        // nothing.
        EXPECT_EQ(EscapeControls(c.text, true), c.shown);
    }
}

// Our own colour sequences stay only when asked to; any other sequence,
// even a colour of the same form, is escaped.
TEST(EscapeControls, KeepsOnlyOurOwnColours) {
    // The sequences are built while colours are on; the switch goes back off because
    // EscapeControls takes the keep flag as an argument instead.
    SetColorsOn(true);
    const std::string ours = EntityNameColor("zone") + " " + HeaderColor("ID");
    SetColorsOn(false);
    EXPECT_EQ(EscapeControls(ours, true), ours);
    EXPECT_EQ(EscapeControls(ours, false), "\\x1b[36;1mzone\\x1b[0m \\x1b[1mID\\x1b[0m");
    // A colour the colour functions do not write, and one cut before its final letter, are escaped
    // even with keep_colors.
    EXPECT_EQ(EscapeControls("\x1b[5m\x1b[36;1", true), "\\x1b[5m\\x1b[36;1");
}

class InertOutput : public ::testing::Test {
protected:
    void SetUp() override { SetColorsOn(false); }
    void TearDown() override { SetColorsOn(false); }
    std::istringstream in;
    std::ostringstream out, err;
};

// The choke points: messages, the FAILED block, table cells (escaped before
// widths are measured) and prompt menus.
TEST_F(InertOutput, EveryWayToTheTerminalEscapes) {
    auto ui = NewUI(in, out, err);
    ui->Say("name \x1b]0;pwned\x07");
    auto table = ui->NewTable({"ID", "Name"});
    table->Add({"\x1b[2J", "a"});
    table->Add({"abcdefgh", "b"});
    table->Print();
    // Cells are escaped before widths are measured, so the first column is sized by the
    // eight-character "\\x1b[2J" (the same width as "abcdefgh"), not by the raw escape sequence.
    EXPECT_EQ(out.str(),
              "name \\x1b]0;pwned\\x07\n"
              "ID         Name   \n"
              "\\x1b[2J    a   \n"
              "abcdefgh   b   \n");

    SetColorsOn(true);
    // Our colour around "z" must survive, while a foreign colour and a hyperlink sequence in the
    // same message are escaped; the FAILED block goes to the error stream.
    ui->Failed("Zone " + EntityNameColor("z") + ": \x1b[31mdenied\x1b]8;;http://x\x07");
    EXPECT_EQ(err.str(), FailureColor("FAILED") + "\nZone " + EntityNameColor("z") +
                             ": \\x1b[31mdenied\\x1b]8;;http://x\\x07\n\n");
    SetColorsOn(false);

    std::ostringstream menu;
    in.str("1\n");
    auto chooser = NewUI(in, menu, err);
    // Both the options and the title pass through escaping; the answer "1" picks index 0.
    auto chosen = chooser->SelectOne({"vpc-\x1b[1A", "other"}, "Select VPC \x9b");
    ASSERT_TRUE(chosen.ok());
    EXPECT_EQ(*chosen, 0);
    // The answer is written back after the prompt because the input is not a console.
    EXPECT_EQ(menu.str(), "Select VPC \\x9b\n1. vpc-\\x1b[1A\n2. other\nEnter a number> 1\n");
}

}  // namespace
}  // namespace hostsdk::terminal
