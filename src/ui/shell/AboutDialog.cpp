// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/AboutDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/startup/CommandLine.h"
#include "ui/shell/AppIcon.h"

namespace tremvik {

// Builds the box in its constructor: the picture on the left, three lines of text beside it and OK
// below, which closes it through accept().
AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Tremvik"));
    auto* pPicture = new QLabel(this);
    pPicture->setPixmap(AppPicture());
    auto* pName = new QLabel(QStringLiteral("<b>Tremvik</b>"), this);
    pName->setObjectName(QStringLiteral("productName"));
    // Newlines at the end would add empty lines to the label, so all of them are cut; those inside
    // the text stay. "1.0\n\n" becomes "1.0".
    std::string version = VersionText();
    while (!version.empty() && version.back() == '\n') version.pop_back();
    auto* pVersion = new QLabel(QString::fromStdString(version), this);
    auto* pPurpose =
        new QLabel(QStringLiteral("Viewer for three-channel seismic recordings"), this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* pTexts = new QVBoxLayout;
    pTexts->addWidget(pName);
    pTexts->addWidget(pVersion);
    pTexts->addWidget(pPurpose);
    auto* pTop = new QHBoxLayout;
    // Keeps the picture level with the name when the texts are taller.
    pTop->addWidget(pPicture, 0, Qt::AlignTop);
    pTop->addLayout(pTexts);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pButtons);
}

}  // namespace tremvik
