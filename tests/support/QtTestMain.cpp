// SPDX-License-Identifier: GPL-3.0-or-later
// main() for tests that need a QApplication: offscreen, and message boxes that never wait for
// a person, however the tests are started.
#include <QApplication>

#include <clocale>

#include <gtest/gtest.h>

#include "ui/shell/Headless.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tremvik::SetHeadlessRun(true);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");  // as main() does after Qt takes the user's locale
    QApplication::setApplicationName(QStringLiteral("Tremvik"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
