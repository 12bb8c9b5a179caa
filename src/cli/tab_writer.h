#pragma once
// A column-aligning writer with elastic tab stops.
//
// Text is cut into cells by tabs: a cell is the text before a tab on a line;
// the text after the last tab of a line is not a cell and is not aligned.
// Cells of the same column in consecutive lines form a column block, whose
// width is its widest cell plus the padding (at least the minimum width);
// every cell of the block is padded to that width. A line without tabs ends
// all blocks. Widths count characters (UTF-8 code points), not bytes. Text
// between two 0xff bytes is escaped: its tabs and newlines do not cut cells.
//
//   std::ostringstream out;
//   cli::TabWriter w(out, {1, 8, 2, ' '});
//   w.Write("a\tb\nlonger\tc\n");
//   w.Flush();  // "a       b\nlonger  c\n"
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct TabWriterOptions {
    int min_width = 1;
    int tab_width = 8;
    int padding = 2;
    char pad_char = ' ';
};

class TabWriter {
public:
    TabWriter(std::ostream& out, TabWriterOptions options);
    // Flushes what is still buffered.
    ~TabWriter();
    TabWriter(const TabWriter&) = delete;
    TabWriter& operator=(const TabWriter&) = delete;

    void Write(std::string_view text);
    // Formats and writes everything buffered; call after the last Write.
    void Flush();

private:
    struct Cell {
        size_t size = 0;   // bytes of text
        size_t width = 0;  // characters of text
        bool htab = false; // ended by a tab
    };

    void Append(std::string_view text);
    void UpdateWidth();
    size_t TerminateCell(bool htab);
    void AddLine();
    void Reset();
    void FlushInternal();
    size_t Format(size_t pos, size_t line0, size_t line1);
    size_t WriteLines(size_t pos, size_t line0, size_t line1);
    void WritePadding(size_t text_width, size_t cell_width, bool use_tabs);
    void StartEscape();
    void EndEscape();

    std::ostream& out_;
    TabWriterOptions options_;
    std::string buf_;
    size_t pos_ = 0;  // start of the current cell's text not yet measured
    Cell cell_;
    bool in_escape_ = false;
    std::vector<std::vector<Cell>> lines_;
    std::vector<size_t> widths_;
};

// Runs `text` through a TabWriter with `options` and returns the result.
std::string AlignColumns(std::string_view text, TabWriterOptions options = {});

}  // namespace cli
