// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/formats/MiniSeedOpenDialog.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tremvik {

// Collects up to three file paths, one for each channel row. A Browse button runs chooseFile and
// Browse puts the result into both the read-only field and m_paths. Open sets m_bOpenAccepted and
// accepts without checking that a file was chosen, so callers must expect empty paths.
MiniSeedOpenDialog::MiniSeedOpenDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Open Channels"));
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Data files (*.pr*);;All Files (*.*)"));
    };

    auto* pGrid = new QGridLayout;
    for (int k = 0; k < 3; ++k) {
        pGrid->addWidget(new QLabel(QStringLiteral("File:"), this), k, 0);
        m_apPath[k] = new QLineEdit(this);
        m_apPath[k]->setReadOnly(true);  // shows the choice; a typed path would mean nothing
        m_apPath[k]->setMinimumWidth(360);
        m_apPath[k]->setObjectName(QStringLiteral("path%1").arg(k + 1));
        pGrid->addWidget(m_apPath[k], k, 1);
        m_apBrowse[k] = new QPushButton(QStringLiteral("Browse..."), this);
        m_apBrowse[k]->setObjectName(QStringLiteral("browse%1").arg(k + 1));
        m_apBrowse[k]->setAutoDefault(false);
        pGrid->addWidget(m_apBrowse[k], k, 2);
        // k is captured by value, since the loop variable is gone by the time a button is clicked.
        connect(m_apBrowse[k], &QPushButton::clicked, this, [this, k] { Browse(k); });
    }

    m_pOpen = new QPushButton(QStringLiteral("Open"), this);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* p : {m_pOpen, m_pCancel}) p->setAutoDefault(false);
    connect(m_pOpen, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that code reacting to the accepted signal already sees the flag.
        m_bOpenAccepted = true;
        accept();
    });
    connect(m_pCancel, &QPushButton::clicked, this, [this] {
        m_bOpenAccepted = false;
        reject();
    });
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pOpen);
    pButtons->addWidget(m_pCancel);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addLayout(pButtons);
}

void MiniSeedOpenDialog::Browse(int nChannel) {
    // An unset chooseFile counts as a cancelled choice; calling an empty std::function would
    // throw. Cancelling keeps the channel's earlier path. nChannel must be 0 to 2, as it is not
    // checked.
    const QString chosen = chooseFile ? chooseFile() : QString();
    if (chosen.isEmpty())
        return;
    m_apPath[nChannel]->setText(chosen);
    // The path is kept in the local 8-bit encoding, while the field shows the full Unicode text.
    m_paths[nChannel] = chosen.toLocal8Bit().toStdString();
}

void MiniSeedOpenDialog::keyPressEvent(QKeyEvent* pEvent) {
    // Enter closes the dialog as Escape does: only the Open button imports.
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

}  // namespace tremvik
