// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Readers of the NumPy and SciPy fixtures that make_picking_fixtures.py writes.

#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace tremvik::test {

inline std::string PickingFixture(const char* szName) {
    return std::string(TREMVIK_FIXTURES) + "/picking/" + szName;
}

// A table of numbers: the first line's fields, then one row of fields per line.
struct NumberTable {
    std::vector<double> header;
    std::vector<std::vector<double>> rows;
};

inline std::vector<double> Fields(const std::string& line) {
    std::vector<double> fields;
    const char* p = line.c_str();
    for (char* pEnd = nullptr;; p = pEnd) {
        const double d = std::strtod(p, &pEnd);  // reads "inf" as well
        if (pEnd == p)
            break;
        fields.push_back(d);
    }
    return fields;
}

inline NumberTable ReadNumberTable(const char* szName) {
    NumberTable table;
    std::ifstream in(PickingFixture(szName));
    std::string line;
    if (std::getline(in, line))
        table.header = Fields(line);
    while (std::getline(in, line)) table.rows.push_back(Fields(line));
    return table;
}

}  // namespace tremvik::test
