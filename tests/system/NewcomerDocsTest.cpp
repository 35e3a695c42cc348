// SPDX-License-Identifier: GPL-3.0-or-later
// What a newcomer follows literally: the package lists of scripts/install-deps, the README's
// commands (as root and as a user) and the menu items it names.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/FileContents.h"

namespace {

// The words of the bash array `name=( ... )` in the script.
std::vector<std::string> ArrayWords(const std::string& script, const std::string& name) {
    const std::size_t at = script.find(name + "=(");
    if (at == std::string::npos)
        return {};
    const std::size_t end = script.find(')', at);
    std::istringstream words(script.substr(at + name.size() + 2, end - at - name.size() - 2));
    std::vector<std::string> out;
    for (std::string w; words >> w;) out.push_back(w);
    return out;
}

// The README's command lines: the lines of its indented code blocks.
std::vector<std::string> CommandLines(const std::string& readme) {
    std::istringstream lines(readme);
    std::vector<std::string> out;
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("    ", 0) == 0 && line.find_first_not_of(' ') != std::string::npos)
            out.push_back(line.substr(line.find_first_not_of(' ')));
    return out;
}

}  // namespace

TEST(NewcomerDocs, InstallDepsNamesEachPackageOnceAndTheRunSetHasXvfb) {
    const std::string script = tremvik::FileContents(TREMVIK_INSTALL_DEPS);
    const std::vector<std::string> run = ArrayWords(script, "run_packages");
    const std::vector<std::string> test = ArrayWords(script, "test_packages");
    ASSERT_FALSE(run.empty());
    ASSERT_FALSE(test.empty());
    std::map<std::string, int> seen;
    for (const auto* set : {&run, &test})
        for (const std::string& p : *set) ++seen[p];
    for (const auto& [name, n] : seen) {
        EXPECT_EQ(n, 1) << name << " is named " << n << " times";
    }
    const std::set<std::string> runSet(run.begin(), run.end());
    for (const char* needed : {"xvfb", "xauth"}) {
        EXPECT_TRUE(runSet.count(needed))
            << needed << " is not in the run set: xvfb-run -a scripts/run would fail";
    }
    // Installing what is missing upgrades nothing on the way.
    EXPECT_NE(script.find("--no-upgrade"), std::string::npos);
}

TEST(NewcomerDocs, ReadmeCommandsRunAsRootAndAsAUser) {
    const std::string readme = tremvik::FileContents(TREMVIK_README);
    for (const std::string& line : CommandLines(readme)) {
        // Debian's base system has no sudo: a command must not start with it.
        EXPECT_NE(line.rfind("sudo ", 0), 0u) << line;
        if (line.find("apt-get install") != std::string::npos ||
            line.find("apt install") != std::string::npos) {
            EXPECT_NE(line.find("--no-upgrade"), std::string::npos) << line;
        }
    }
    for (const char* shown : {"cmake --install build/default --prefix ~/.local --strip",
                              "update-desktop-database ~/.local/share/applications",
                              "update-mime-database ~/.local/share/mime",
                              "scripts/install-deps run", "xvfb-run -a scripts/run"})
        EXPECT_NE(readme.find(shown), std::string::npos) << "the README does not show " << shown;
}

// Every "File > Import > X" the README names is an item of the window's full menu.
TEST(NewcomerDocs, ReadmeNamesOnlyImportItemsThatExist) {
    const std::string readme = tremvik::FileContents(TREMVIK_README);
    const std::string menus = tremvik::FileContents(TREMVIK_MENUS);
    const std::size_t full = menus.find("ReplaceWithFullMenu");
    ASSERT_NE(full, std::string::npos);
    const std::string fullMenu = menus.substr(full);
    static const std::regex item("File > Import > \\**([A-Za-z]+)");
    int nNamed = 0;
    for (auto it = std::sregex_iterator(readme.begin(), readme.end(), item);
         it != std::sregex_iterator(); ++it, ++nNamed)
        EXPECT_NE(fullMenu.find("pImport, \"" + (*it)[1].str() + "\""), std::string::npos)
            << "the README names File > Import > " << (*it)[1] << ", which the menu lacks";
    EXPECT_GT(nNamed, 0);
}

// The save keeps the file's mode, owner, links: neither text says a rename replaces it.
TEST(NewcomerDocs, SaveOverAFileIsDescribedAsItBehaves) {
    for (const char* path : {TREMVIK_README, TREMVIK_MAN_PAGE}) {
        const std::string text = tremvik::FileContents(path);
        EXPECT_EQ(text.find("renamed over it"), std::string::npos) << path;
        EXPECT_NE(text.find("hard link"), std::string::npos) << path;
        EXPECT_NE(text.find("symbolic link"), std::string::npos) << path;
    }
}
