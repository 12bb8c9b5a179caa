/*
 * Tests Decolorize, VisibleWidth and PrintableTable by printing into string streams and comparing
 * exact text. The cases cover padding by visible width, multi-line cells, coloured and wide cells,
 * printing in several rounds, rows shorter or longer than the header, and how a long table is
 * split into writes.
 */
#include "hostsdk/terminal/table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "hostsdk/terminal/color.h"

namespace hostsdk::terminal {
namespace {

TEST(Decolorize, RemovesColourSequencesOnly) {
    EXPECT_EQ(Decolorize("\x1b[36;1mname\x1b[0m"), "name");
    EXPECT_EQ(Decolorize("\x1b[1mA\x1b[0m \x1b[K[b]"), "A [b]");
    // Once the colour sequences are removed, the two wide characters count as four columns.
    EXPECT_EQ(VisibleWidth("\x1b[36;1m日本\x1b[0m"), 4u);
}

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { SetColorsOn(false); }
    // Colours are switched off again after each test, because one test turns them on.
    void TearDown() override { SetColorsOn(false); }
    std::ostringstream out;
};

// The sizes of the writes a stream receives, and their bytes.
class WriteSizes : public std::stringbuf {
public:
    std::vector<std::streamsize> sizes;

protected:
    // Text of a std::string written with << reaches the buffer through xsputn, so each entry
    // records one write's size.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        sizes.push_back(n);
        return std::stringbuf::xsputn(s, n);
    }
};

TEST_F(TableTest, ALongTableGoesOutInWritesOfABoundedSize) {
    WriteSizes buffer;
    std::ostream writer(&buffer);
    PrintableTable table(writer, {"ID", "Name"});
    // The id column is padded to the nine characters of "id-100000", so "ID" gets seven spaces
    // plus the three-space separator; the last column gets no padding, only the separator.
    std::string expected = "ID          Name   \n";
    for (int i = 0; i < 5000; ++i) {
        const std::string id = "id-" + std::to_string(100000 + i);
        table.Add({id, "host"});
        expected += id + "   host   \n";
    }
    table.Print();
    EXPECT_EQ(buffer.str(), expected);
    ASSERT_GT(buffer.sizes.size(), 1u);
    // Print writes out its text once it reaches 64 KiB, so a write may pass that size by at most
    // the row that crossed it.
    for (const auto n : buffer.sizes) EXPECT_LT(n, 64 * 1024 + 64);
}

TEST_F(TableTest, MultiLineCellBecomesSeveralRows) {
    PrintableTable table(out, {"Name", "Value"});
    table.Add({"first\nsecond-line", "x"});
    table.Print();
    // The cell's second line gets a row of its own with an empty "Value" cell, padded to
    // "second-line"'s 11 columns.
    EXPECT_EQ(out.str(),
              "Name          Value   \n"
              "first         x   \n"
              "second-line      \n");
}

TEST_F(TableTest, ColouredCellsArePaddedByVisibleWidth) {
    SetColorsOn(true);
    PrintableTable table(out, {"ID", "Name", "State"});
    table.Add({"1", EntityNameColor("web"), "active"});
    table.Add({"22", "database", "x"});
    table.Print();
    const std::string cyan = "\x1b[36;1m", bold = "\x1b[1m", reset = "\x1b[0m";
    // Padding counts only visible characters: "1" gets one space to match "22", and "web" five to
    // match "database". The first cell of each row is coloured by Print.
    EXPECT_EQ(out.str(), bold + "ID" + reset + "   " + bold + "Name" + reset + "       " + bold + "State" + reset +
                             "   \n" + cyan + "1" + reset + "    " + cyan + "web" + reset + "        active   \n" +
                             cyan + "22" + reset + "   database   x   \n");
}

TEST_F(TableTest, WideCharactersTakeTwoColumns) {
    PrintableTable table(out, {"Name", "Zone"});
    table.Add({"日本", "a"});
    table.Add({"ab", "b"});
    table.Print();
    // "日本" takes four columns like "Name", so it needs no padding, while "ab" gets two spaces.
    EXPECT_EQ(out.str(),
              "Name   Zone   \n"
              "日本   a   \n"
              "ab     b   \n");
}

TEST_F(TableTest, LaterPrintsKeepHeaderOnceAndNeverShrinkWidths) {
    PrintableTable table(out, {"A", "B"});
    table.Add({"long-value", "1"});
    table.Print();
    table.Add({"s", "2"});
    // The second round prints no header and keeps the width of "long-value" from the first; the
    // third has no rows and writes nothing.
    table.Print();
    table.Print();
    EXPECT_EQ(out.str(),
              "A            B   \n"
              "long-value   1   \n"
              "s            2   \n");
}

TEST_F(TableTest, EmptyTablePrintsHeaderAndShortOrLongRowsDoNotBreakIt) {
    PrintableTable table(out, {"A", "B"});
    // An empty table still prints its header on the first Print.
    table.Print();
    table.Add({"x"});
    // The short row ends after its only cell; "extra" has no header column and is printed
    // unpadded.
    table.Add({"y", "z", "extra"});
    table.Print();
    EXPECT_EQ(out.str(),
              "A   B   \n"
              "x   \n"
              "y   z   extra   \n");
}

}  // namespace
}  // namespace hostsdk::terminal
