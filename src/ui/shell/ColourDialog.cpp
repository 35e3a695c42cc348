// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/ColourDialog.h"

#include <QColorDialog>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "ui/shell/Headless.h"
#include "ui/shell/QtColour.h"
#include "ui/shell/SettingsDialogButtons.h"

namespace tremvik {

namespace {

// Each colour has its own custom colours in the picker, kept for the run.
std::array<std::array<QColor, 16>, 3>& CustomColourTables() {
    // Lets the user change three colours on working copies, which paintEvent shows as swatches.
    // PickColour alters only a working copy; OnSet writes all three to the caller's settings and
    // closes, while OnDefault writes to the settings directly and stays open. The custom colour
    // tables are static, so they outlast each dialog, and like the working copies they are indexed
    // by Row.
    static std::array<std::array<QColor, 16>, 3> tables = [] {
        std::array<std::array<QColor, 16>, 3> t;
        for (auto& table : t) table.fill(QColor(0, 0, 0));
        return t;
    }();
    return tables;
}

}  // namespace

ColourDialog::ColourDialog(ColourSettings& colours, QWidget* parent)
    : QDialog(parent), m_colours(colours) {
    setWindowTitle(QStringLiteral("Colours"));
    setFixedSize(362, 160);
    // The order must match the Row values, which index this array.
    m_aWorking = {colours.background, colours.references, colours.waveform};

    const char* aszRows[] = {"Background:", "References:", "Waveform:"};
    const char* aszNames[] = {"pickBackground", "pickReferences", "pickWaveform"};
    // paintEvent repeats these tops for the swatches; change both together.
    const int aTop[] = {14, 44, 75};
    for (int row = 0; row < 3; ++row) {
        auto* pLabel = new QLabel(QString::fromLatin1(aszRows[row]), this);
        pLabel->setGeometry(62, aTop[row], 120, 24);
        auto* pButton = new QPushButton(QStringLiteral(">>"), this);
        pButton->setObjectName(QString::fromLatin1(aszNames[row]));
        pButton->setGeometry(196, aTop[row], 50, 24);
        connect(pButton, &QPushButton::clicked, this, [this, row] { PickColour(Row(row)); });
    }
    const SettingsDialogButtons buttons = AddSettingsDialogButtons(this);
    connect(buttons.pSet, &QPushButton::clicked, this, &ColourDialog::OnSet);
    connect(buttons.pDefault, &QPushButton::clicked, this, &ColourDialog::OnDefault);
}

void ColourDialog::SetWorkingColour(Row row, Colour colour) {
    m_aWorking[row] = colour;
    update();
}

// In a headless run no picker opens and the colour stays as it was.
void ColourDialog::PickColour(Row row) {
    if (!IsHeadlessRun()) {
        auto& table = CustomColourTables()[row];
        // Qt has one set of custom colours for the whole program, so this row's 16 are put in
        // before the picker opens and read back after it, even when it was cancelled.
        for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, table[i]);
        const QColor picked =
            QColorDialog::getColor(ToQColor(m_aWorking[row]), nullptr, windowTitle());
        for (int i = 0; i < 16; ++i) table[i] = QColorDialog::customColor(i);
        // A cancelled picker returns an invalid colour, and the working copy is kept.
        if (picked.isValid())
            m_aWorking[row] = FromQColor(picked);
    }
    update();
}

void ColourDialog::OnSet() {
    m_colours.references = m_aWorking[RowReferences];
    m_colours.waveform = m_aWorking[RowWaveform];
    m_colours.background = m_aWorking[RowBackground];
    accept();
}

// A later Cancel does not bring the former colours back, since the settings are already
// overwritten.
void ColourDialog::OnDefault() {
    m_colours = ColourSettings{};
    m_aWorking = {m_colours.background, m_colours.references, m_colours.waveform};
    update();
}

void ColourDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(Qt::black, 1));
    const int aTop[] = {14, 44, 75};
    const int aBottom[] = {38, 69, 100};
    for (int row = 0; row < 3; ++row) {
        p.setBrush(ToQColor(m_aWorking[row]));
        // The 1-pixel outline reaches one pixel past the QRect, hence the - 1: the first swatch
        // covers y = 14 to 38.
        p.drawRect(QRect(QPoint(260, aTop[row]), QPoint(346, aBottom[row] - 1)));
    }
    p.setPen(QPen(QColor(190, 195, 203), 1));
    p.drawLine(62, 117, 347, 117);
}

}  // namespace tremvik
