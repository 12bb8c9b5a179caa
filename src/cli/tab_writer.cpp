#include "cli/tab_writer.h"

#include <sstream>

namespace cli {
namespace {

constexpr char kEscape = '\xff';

size_t CodePoints(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

TabWriter::TabWriter(std::ostream& out, TabWriterOptions options) : out_(out), options_(options) {
    if (options_.min_width < 0) options_.min_width = 0;
    if (options_.padding < 0) options_.padding = 0;
    if (options_.tab_width < 0) options_.tab_width = 0;
    Reset();
}

TabWriter::~TabWriter() { Flush(); }

void TabWriter::Reset() {
    buf_.clear();
    pos_ = 0;
    cell_ = Cell{};
    in_escape_ = false;
    lines_.clear();
    widths_.clear();
    AddLine();
}

void TabWriter::AddLine() { lines_.emplace_back(); }

void TabWriter::Append(std::string_view text) {
    buf_.append(text);
    cell_.size += text.size();
}

void TabWriter::UpdateWidth() {
    cell_.width += CodePoints(std::string_view(buf_).substr(pos_));
    pos_ = buf_.size();
}

size_t TabWriter::TerminateCell(bool htab) {
    cell_.htab = htab;
    lines_.back().push_back(cell_);
    cell_ = Cell{};
    return lines_.back().size();
}

void TabWriter::StartEscape() { in_escape_ = true; }

void TabWriter::EndEscape() {
    UpdateWidth();
    // The escape bytes stay in the text but take no room.
    cell_.width = cell_.width >= 2 ? cell_.width - 2 : 0;
    in_escape_ = false;
}

void TabWriter::Write(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (!in_escape_) {
            switch (ch) {
                case '\t':
                case '\v':
                case '\n':
                case '\f': {
                    Append(text.substr(n, i - n));
                    UpdateWidth();
                    n = i + 1;
                    size_t ncells = TerminateCell(ch == '\t');
                    if (ch == '\n' || ch == '\f') {
                        AddLine();
                        // A line of a single cell does not affect later
                        // alignment, so everything so far can be written.
                        if (ch == '\f' || ncells == 1) FlushInternal();
                    }
                    break;
                }
                case kEscape:
                    Append(text.substr(n, i - n));
                    UpdateWidth();
                    n = i;
                    StartEscape();
                    break;
                default:
                    break;
            }
        } else if (ch == kEscape) {
            Append(text.substr(n, i + 1 - n));
            n = i + 1;
            EndEscape();
        }
    }
    Append(text.substr(n));
}

void TabWriter::Flush() { FlushInternal(); }

void TabWriter::FlushInternal() {
    if (cell_.size > 0) {
        if (in_escape_) EndEscape();
        TerminateCell(false);
    }
    Format(0, 0, lines_.size());
    Reset();
}

size_t TabWriter::Format(size_t pos, size_t line0, size_t line1) {
    size_t column = widths_.size();
    for (size_t current = line0; current < line1; ++current) {
        // The last cell of a line is not part of any column.
        if (column + 1 >= lines_[current].size()) continue;

        // This line starts a block in this column: write the lines above it.
        pos = WriteLines(pos, line0, current);
        line0 = current;

        size_t width = static_cast<size_t>(options_.min_width);
        for (; current < line1; ++current) {
            const auto& line = lines_[current];
            if (column + 1 >= line.size()) break;
            size_t w = line[column].width + static_cast<size_t>(options_.padding);
            if (w > width) width = w;
        }

        // Format the columns to the right within this block.
        widths_.push_back(width);
        pos = Format(pos, line0, current);
        widths_.pop_back();
        line0 = current;
        // `current` is the first line after the block, which has no cell in
        // this column, so the loop's step may pass over it.
    }
    return WriteLines(pos, line0, line1);
}

size_t TabWriter::WriteLines(size_t pos, size_t line0, size_t line1) {
    for (size_t i = line0; i < line1; ++i) {
        const auto& line = lines_[i];
        for (size_t j = 0; j < line.size(); ++j) {
            const Cell& c = line[j];
            if (c.size > 0) {
                out_.write(buf_.data() + pos, static_cast<std::streamsize>(c.size));
                pos += c.size;
            }
            if (j < widths_.size()) WritePadding(c.width, widths_[j], false);
        }
        if (i + 1 == lines_.size()) {
            // The last buffered line has no newline yet: write the text of
            // the unfinished cell.
            out_.write(buf_.data() + pos, static_cast<std::streamsize>(cell_.size));
            pos += cell_.size;
        } else {
            out_.put('\n');
        }
    }
    return pos;
}

void TabWriter::WritePadding(size_t text_width, size_t cell_width, bool use_tabs) {
    if (options_.pad_char == '\t' || use_tabs) {
        if (options_.tab_width == 0) return;
        size_t tw = static_cast<size_t>(options_.tab_width);
        cell_width = (cell_width + tw - 1) / tw * tw;
        size_t n = cell_width > text_width ? cell_width - text_width : 0;
        for (size_t k = 0, count = (n + tw - 1) / tw; k < count; ++k) out_.put('\t');
        return;
    }
    if (cell_width > text_width) out_ << std::string(cell_width - text_width, options_.pad_char);
}

std::string AlignColumns(std::string_view text, TabWriterOptions options) {
    std::ostringstream out;
    {
        TabWriter w(out, options);
        w.Write(text);
        w.Flush();
    }
    return out.str();
}

}  // namespace cli
