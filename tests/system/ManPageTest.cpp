// SPDX-License-Identifier: GPL-3.0-or-later
// The manual page and --help name the same options: an option added to one and forgotten in
// the other fails here.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "core/startup/CommandLine.h"
#include "support/FileContents.h"

using namespace tremvik;

namespace {

// Every "--name" in a text (a lone "--" is no option).
std::set<std::string> LongOptions(const std::string& text) {
    static const std::regex option("--[a-z][a-z0-9-]*[a-z0-9]");
    std::set<std::string> names;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        names.insert(it->str());
    return names;
}

// The page as a reader sees the names: roff writes a minus sign as "\-", and its comment
// lines ('.\"') are not part of the page.
std::string ManPageWords(const std::string& source) {
    std::istringstream lines(source);
    std::string line, words;
    while (std::getline(lines, line)) {
        if (line.rfind(".\\\"", 0) == 0)
            continue;
        for (std::size_t at = 0; (at = line.find("\\-", at)) != std::string::npos;)
            line.replace(at, 2, "-");
        words += line + '\n';
    }
    return words;
}

std::string Missing(const std::set<std::string>& wanted, const std::set<std::string>& have) {
    std::string missing;
    for (const std::string& name : wanted)
        if (!have.count(name))
            missing += ' ' + name;
    return missing;
}

}  // namespace

TEST(ManPage, ListsEveryOptionOfHelp) {
    const std::string source = FileContents(TREMVIK_MAN_PAGE);
    ASSERT_FALSE(source.empty()) << "cannot read " << TREMVIK_MAN_PAGE;
    const std::set<std::string> help = LongOptions(UsageText());
    const std::set<std::string> page = LongOptions(ManPageWords(source));
    ASSERT_TRUE(help.count("--render") && help.count("--help")) << UsageText();

    EXPECT_EQ(Missing(help, page), "") << "listed by --help, not documented in the manual page";
    EXPECT_EQ(Missing(page, help), "") << "in the manual page, not listed by --help";
}

TEST(ManPage, TestReadsTheNamesAsRoffWritesThem) {
    EXPECT_EQ(LongOptions(ManPageWords(".B \\-\\-render\\-spectrum\n"
                                       ".\\\" \\-\\-in\\-a\\-comment\n"
                                       "\\-\\- and --from, --to\n")),
              (std::set<std::string>{"--from", "--render-spectrum", "--to"}));
}
