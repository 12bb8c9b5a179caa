#include "hostsdk/terminal/table.h"

#include <algorithm>
#include <utility>

#include "hostsdk/terminal/color.h"
#include "hostsdk/terminal/display_width.h"
#include "hostsdk/terminal/inert_text.h"

namespace hostsdk::terminal {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the colour sequence at `pos` (ESC '[', at most two numbers of
// one or two digits joined by ';', then 'm', 'K' or '|'), or 0.
std::size_t ColorSequenceAt(const std::string& text, std::size_t pos) {
    if (text.compare(pos, 2, "\x1B[") != 0) return 0;
    std::size_t end = pos + 2;
    for (int number = 0; number < 2 && end < text.size() && IsDigit(text[end]); ++number) {
        const std::size_t digits = end;
        while (end < text.size() && IsDigit(text[end]) && end - digits < 2) ++end;
        if (number == 0 && end + 1 < text.size() && text[end] == ';' && IsDigit(text[end + 1])) ++end;
        else break;
    }
    if (end >= text.size()) return 0;
    const char last = text[end];
    return last == 'm' || last == 'K' || last == '|' ? end + 1 - pos : 0;
}

std::vector<std::string> SplitLines(const std::string& cell) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = cell.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(cell.substr(start));
            return lines;
        }
        lines.push_back(cell.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

std::string Decolorize(const std::string& text) {
    // Most cells hold no colour at all.
    std::size_t esc = text.find('\x1B');
    if (esc == std::string::npos) return text;
    std::string plain;
    plain.reserve(text.size());
    std::size_t pos = 0;
    while (esc != std::string::npos) {
        const std::size_t n = ColorSequenceAt(text, esc);
        plain.append(text, pos, esc - pos + (n == 0 ? 1 : 0));
        pos = esc + (n == 0 ? 1 : n);
        esc = text.find('\x1B', pos);
    }
    plain.append(text, pos);
    return plain;
}

std::size_t VisibleWidth(const std::string& text) {
    if (text.find('\x1B') == std::string::npos) return DisplayWidth(text);
    return DisplayWidth(Decolorize(text));
}

namespace {

// Printable ASCII has nothing to escape; most cells are, and skip the escaper.
bool PlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

PrintableTable::PrintableTable(std::ostream& writer, std::vector<std::string> headers)
    : writer_(writer), headers_(std::move(headers)), max_sizes_(headers_.size(), 0) {
    for (auto& h : headers_) h = Inert(h);
}

void PrintableTable::Add(const std::vector<std::string>& cells) {
    // A row without line breaks is one line as it is.
    if (std::none_of(cells.begin(), cells.end(),
                     [](const std::string& cell) { return cell.find('\n') != std::string::npos; })) {
        std::vector<std::string> row;
        row.reserve(cells.size());
        for (const auto& cell : cells) row.push_back(PlainAscii(cell) ? cell : Inert(cell));
        rows_.push_back(std::move(row));
        return;
    }
    std::vector<std::vector<std::string>> split;
    std::size_t height = 1;
    // Escaped before the colours of Print are added, and before widths are
    // measured, so an escaped cell still lines up.
    for (const auto& cell : cells) {
        split.push_back(SplitLines(Inert(cell)));
        height = std::max(height, split.back().size());
    }
    for (std::size_t line = 0; line < height; ++line) {
        std::vector<std::string> row;
        row.reserve(split.size());
        for (const auto& lines : split) row.push_back(line < lines.size() ? lines[line] : std::string());
        rows_.push_back(std::move(row));
    }
}

void PrintableTable::UpdateWidths(const std::vector<std::string>& row) {
    // A row longer than the header still prints in full rather than being cut.
    if (row.size() > max_sizes_.size()) max_sizes_.resize(row.size(), 0);
    for (std::size_t i = 0; i < row.size(); ++i) max_sizes_[i] = std::max(max_sizes_[i], VisibleWidth(row[i]));
}

void PrintableTable::Print() {
    for (const auto& row : rows_) UpdateWidths(row);
    UpdateWidths(headers_);

    std::string text;
    if (!header_printed_) {
        std::vector<std::string> header;
        header.reserve(headers_.size());
        for (const auto& h : headers_) header.push_back(HeaderColor(h));
        PrintRow(header, text);
        header_printed_ = true;
    }
    // A write per round, or per 64 KiB of a long listing: few calls, not one
    // a row, and the text of a large table is never held whole beside its rows.
    constexpr std::size_t kWriteSize = 64 * 1024;
    for (auto& row : rows_) {
        if (!row.empty()) row[0] = TableContentHeaderColor(row[0]);
        PrintRow(row, text);
        if (text.size() >= kWriteSize) {
            writer_ << text;
            text.clear();
        }
    }
    rows_.clear();
    writer_ << text;
    writer_.flush();
}

void PrintableTable::PrintRow(const std::vector<std::string>& row, std::string& out) const {
    for (std::size_t i = 0; i < row.size(); ++i) {
        out += row[i];
        if (i + 1 < headers_.size()) {
            const std::size_t width = VisibleWidth(row[i]);
            if (width < max_sizes_[i]) out.append(max_sizes_[i] - width, ' ');
        }
        out += "   ";
    }
    out += '\n';
}

std::unique_ptr<Table> NewTable(std::ostream& writer, const std::vector<std::string>& headers) {
    return std::make_unique<PrintableTable>(writer, headers);
}

}  // namespace hostsdk::terminal
