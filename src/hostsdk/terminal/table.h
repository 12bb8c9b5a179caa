#pragma once
// Aligned text tables. Rows may be added and printed in several rounds;
// the header is printed once and column widths only ever grow, so later
// rounds line up with earlier ones.
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "hostsdk/terminal/ui.h"

namespace hostsdk::terminal {

class PrintableTable final : public Table {
public:
    PrintableTable(std::ostream& writer, std::vector<std::string> headers);

    // A cell holding "\n" spreads over several lines; the other cells of
    // those extra lines are empty.
    void Add(const std::vector<std::string>& cells) override;
    void Print() override;

private:
    void UpdateWidths(const std::vector<std::string>& row);
    // Appends the row's line to `out`.
    void PrintRow(const std::vector<std::string>& row, std::string& out) const;

    std::ostream& writer_;
    std::vector<std::string> headers_;
    bool header_printed_ = false;
    std::vector<std::size_t> max_sizes_;
    std::vector<std::vector<std::string>> rows_;
};

// Removes the colour sequences that the colour functions produce.
std::string Decolorize(const std::string& text);

// Columns a cell takes on screen: colour sequences removed, wide East Asian
// characters counted twice.
std::size_t VisibleWidth(const std::string& text);

std::unique_ptr<Table> NewTable(std::ostream& writer, const std::vector<std::string>& headers);

}  // namespace hostsdk::terminal
