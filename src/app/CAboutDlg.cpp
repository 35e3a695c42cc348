/*
 * Builds the About box: a picture drawn at run time beside the name, version and purpose, with an
 * OK button below. The constructor does all the work, and the caller only has to run the dialog.
 */
#include "app/CAboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

#include "app/CommandLine.h"

namespace {

// A small seismogram: quiet, a sharp onset and a decaying coda.
QPixmap TracePicture()
{
    QPixmap pixmap(64, 48);
    pixmap.fill(Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 0), 1.2));
    QPointF prev(0, 24);
    for (int x = 1; x < 64; ++x) {
        double a = x < 18 ? 1.5 : 20.0 * std::exp(-(x - 18) / 12.0);
        const QPointF pt(x, 24 + a * std::sin(x * 1.9));
        p.drawLine(prev, pt);
        prev = pt;
    }
    return pixmap;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Tremvik"));
    auto* pPicture = new QLabel(this);
    pPicture->setPixmap(TracePicture());
    auto* pName = new QLabel(QStringLiteral("<b>Tremvik</b>"), this);
    pName->setObjectName(QStringLiteral("productName"));
    std::string version = VersionText();
    // Trailing newlines suit a terminal, but in the label they would add empty lines.
    while (!version.empty() && version.back() == '\n')
        version.pop_back();
    auto* pVersion = new QLabel(QString::fromStdString(version), this);
    auto* pPurpose =
        new QLabel(QStringLiteral("Viewer for three-channel seismic recordings"), this);
    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Created without a parent: addLayout() below hands these layouts to pLayout, which belongs to
    // the dialog.
    auto* pTexts = new QVBoxLayout;
    pTexts->addWidget(pName);
    pTexts->addWidget(pVersion);
    pTexts->addWidget(pPurpose);
    auto* pTop = new QHBoxLayout;
    pTop->addWidget(pPicture, 0, Qt::AlignTop);
    pTop->addLayout(pTexts);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pTop);
    pLayout->addWidget(pButtons);
}
