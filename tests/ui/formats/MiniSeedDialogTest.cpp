// SPDX-License-Identifier: GPL-3.0-or-later
// The "Open Channels" dialog as the analyst uses it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>

#include "ui/formats/MiniSeedOpenDialog.h"

using namespace tremvik;

namespace {

// The dialog with a file dialog that answers from a list (an empty answer is a cancel).
struct DialogWithAnswers {
    MiniSeedOpenDialog dlg;
    std::deque<QString> answers;
    DialogWithAnswers() {
        // The hook captures this, so it reads the answers at the moment a Browse button is
        // clicked, not when it is set. Answers leave from the front in the order they were queued,
        // and an empty queue gives an empty string, the same as a cancel.
        dlg.chooseFile = [this] {
            QString a = answers.empty() ? QString() : answers.front();
            if (!answers.empty())
                answers.pop_front();
            return a;
        };
    }
    // The answer has to be queued before the click, because mouseClick delivers the event at once
    // and the hook takes its answer during that call.
    void Browse(int k, const QString& answer) {
        answers.push_back(answer);
        QTest::mouseClick(dlg.BrowseButton(k), Qt::LeftButton);
    }
};

TEST(MiniSeedDialog, ShowsItsControls) {
    MiniSeedOpenDialog dlg;
    EXPECT_EQ(dlg.windowTitle(), "Open Channels");
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(dlg.BrowseButton(k)->text(), "Browse...");
        EXPECT_TRUE(dlg.PathField(k)->text().isEmpty());
        EXPECT_TRUE(dlg.PathField(k)->isReadOnly());
    }
    EXPECT_EQ(dlg.OpenButton()->text(), "Open");
    EXPECT_EQ(dlg.CancelButton()->text(), "Cancel");
    // findChildren searches at any depth, so a further label anywhere in the dialog changes this
    // count.
    EXPECT_EQ(dlg.findChildren<QLabel*>().size(), 3);
}

TEST(MiniSeedDialog, BrowseChoosesAndReplaces) {
    DialogWithAnswers d;
    d.Browse(0, QString());  // cancelled: nothing chosen
    EXPECT_TRUE(d.dlg.PathField(0)->text().isEmpty());
    EXPECT_TRUE(d.dlg.Paths()[0].empty());
    d.Browse(2, "/data/first.mseed");
    d.Browse(2, "/data/second.mseed");
    EXPECT_EQ(d.dlg.PathField(2)->text(), "/data/second.mseed");
    EXPECT_EQ(d.dlg.Paths()[2], "/data/second.mseed");
    d.Browse(2, QString());  // a later cancel keeps the choice
    EXPECT_EQ(d.dlg.Paths()[2], "/data/second.mseed");
    EXPECT_TRUE(d.dlg.Paths()[1].empty());
}

TEST(MiniSeedDialog, OpenAcceptsCancelAndKeysDoNot) {
    {
        DialogWithAnswers d;
        d.Browse(1, "/data/n.mseed");
        // exec() blocks in its own event loop, so the click is scheduled first; the zero timer
        // fires once that loop runs.
        QTimer::singleShot(0, [&] { QTest::mouseClick(d.dlg.OpenButton(), Qt::LeftButton); });
        d.dlg.exec();
        EXPECT_TRUE(d.dlg.OpenAccepted());
        EXPECT_EQ(d.dlg.Paths()[1], "/data/n.mseed");
    }
    // Each key gets a fresh dialog with a path already chosen, so a refusal comes from the key and
    // not from an empty choice. Both keys must still close the dialog, or exec() would not return.
    for (auto key : {Qt::Key_Escape, Qt::Key_Return}) {
        DialogWithAnswers d;
        d.Browse(0, "/data/z.mseed");
        QTimer::singleShot(0, [&] { QTest::keyClick(&d.dlg, key); });
        d.dlg.exec();
        EXPECT_FALSE(d.dlg.OpenAccepted()) << key;
        EXPECT_FALSE(d.dlg.isVisible());
    }
    DialogWithAnswers d;
    QTimer::singleShot(0, [&] { QTest::mouseClick(d.dlg.CancelButton(), Qt::LeftButton); });
    d.dlg.exec();
    EXPECT_FALSE(d.dlg.OpenAccepted());
}

}  // namespace
