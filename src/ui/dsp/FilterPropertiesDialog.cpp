// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dsp/FilterPropertiesDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

#include "core/dsp/FilterDialogValues.h"
#include "core/dsp/FilterPresets.h"

namespace tremvik {

namespace {

// Builds a fixed-size form over the caller's FilterSettings and changes them only through OK. The
// constructor fills the fields from OpenFilterDialogValues, and ShowKindFields enables those the
// chosen kind uses. OnOk gathers the raw texts and combo indices into a FilterDialogInput, shows
// the reason and stays open if CheckFilterDialogInput refuses it, and otherwise stores the values,
// writes a chosen preset and accepts. Enter, Escape and Cancel reject without touching the
// settings.
QLabel* AddLabel(QWidget* pParent, const char* text, int x, int y, int w) {
    auto* pLabel = new QLabel(QString::fromLatin1(text), pParent);
    pLabel->setGeometry(x, y, w, 22);
    return pLabel;
}

QLineEdit* AddEdit(QWidget* pParent, const std::string& text, int x, int y, const char* name) {
    auto* pEdit = new QLineEdit(QString::fromLatin1(text.c_str()), pParent);
    pEdit->setObjectName(QString::fromLatin1(name));
    pEdit->setGeometry(x, y, 80, 22);
    return pEdit;
}

// The text goes out as Latin-1, matching the way AddEdit reads it in; characters outside Latin-1
// do not survive.
std::string TextOf(const QLineEdit* pEdit) {
    return pEdit->text().toLatin1().toStdString();
}

}  // namespace

// The dialog keeps a reference to values, so they must outlive it. Child widgets are owned by the
// dialog through their parent.
FilterPropertiesDialog::FilterPropertiesDialog(FilterSettings& values, double dSamplingRate,
                                               QWidget* parent)
    : QDialog(parent), m_values(values), m_dSamplingRate(dSamplingRate) {
    setWindowTitle(QStringLiteral("Filter Properties"));
    setFixedSize(350, 372);

    const FilterDialogFields fields = OpenFilterDialogValues(m_values);
    AddLabel(this, "Kind:", 14, 16, 170);
    m_pKind = new QComboBox(this);
    m_pKind->setObjectName(QStringLiteral("kind"));
    m_pKind->setGeometry(186, 16, 150, 24);
    for (const char* name : kFilterKindNames) m_pKind->addItem(QString::fromLatin1(name));
    m_pKind->setCurrentIndex(fields.nKindIndex);
    AddLabel(this, "Taps:", 14, 50, 170);
    m_pTaps = AddEdit(this, fields.tapsText, 186, 50, "taps");
    AddLabel(this, "Lower Cutoff Frequency:", 14, 84, 170);
    m_pLower = AddEdit(this, fields.lowerText, 186, 84, "lowerCutoff");
    AddLabel(this, "Hz", 270, 84, 24);
    AddLabel(this, "Upper Cutoff Frequency:", 14, 118, 170);
    m_pUpper = AddEdit(this, fields.upperText, 186, 118, "upperCutoff");
    AddLabel(this, "Hz", 270, 118, 24);
    AddLabel(this, "Window:", 14, 152, 170);
    m_pWindow = new QComboBox(this);
    m_pWindow->setObjectName(QStringLiteral("window"));
    m_pWindow->setEditable(true);
    // Without NoInsert, Enter in this editable box would add the typed text to the list, and OnOk
    // would then find it there as a valid window.
    m_pWindow->setInsertPolicy(QComboBox::NoInsert);
    m_pWindow->setGeometry(186, 152, 96, 24);
    for (const char* name : kFilterWindowNames) m_pWindow->addItem(QString::fromLatin1(name));
    m_pWindow->setCurrentIndex(fields.nWindowIndex);
    // A negative index means no listed window is selected, so the field is left blank instead of
    // showing an entry.
    if (fields.nWindowIndex < 0)
        m_pWindow->setEditText(QString());
    AddLabel(this, "Order:", 14, 186, 170);
    m_pOrder = AddEdit(this, fields.orderText, 186, 186, "order");
    AddLabel(this, "Passes:", 14, 220, 170);
    m_pPasses = new QComboBox(this);
    m_pPasses->setObjectName(QStringLiteral("passes"));
    m_pPasses->setGeometry(186, 220, 150, 24);
    for (const char* name : kFilterPassesNames) m_pPasses->addItem(QString::fromLatin1(name));
    // Index 0 stands for zero phase and 1 for the other choice; OnOk reads the box back by the
    // same order.
    m_pPasses->setCurrentIndex(fields.bZeroPhase ? 0 : 1);
    AddLabel(this, "Keep as preset:", 14, 254, 170);
    m_pPreset = new QComboBox(this);
    m_pPreset->setObjectName(QStringLiteral("preset"));
    m_pPreset->setGeometry(186, 254, 96, 24);
    m_pPreset->addItem(QStringLiteral("none"));
    // Entry 0 is "none", so entry k is Ctrl+k. OnOk subtracts one for the preset slot: Ctrl+3 is
    // entry 3 and slot 2.
    for (int k = 1; k <= 9; ++k) m_pPreset->addItem(QStringLiteral("Ctrl+%1").arg(k));
    m_pRefusal = new QLabel(this);
    m_pRefusal->setObjectName(QStringLiteral("refusal"));
    m_pRefusal->setWordWrap(true);
    m_pRefusal->setStyleSheet(QStringLiteral("color: #b00000"));
    m_pRefusal->setGeometry(14, 282, 322, 36);
    // Connected only after the fields exist, because ShowKindFields dereferences them and filling
    // the kind box already changes its index. The first state therefore needs the direct call
    // below.
    connect(m_pKind, &QComboBox::currentIndexChanged, this, [this] { ShowKindFields(); });
    ShowKindFields();

    // Enter and Esc close the dialog without storing: neither button is a default button.
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setAutoDefault(false);
    m_pOk->setGeometry(162, 336, 80, 26);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setAutoDefault(false);
    m_pCancel->setGeometry(254, 336, 80, 26);
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

QString FilterPropertiesDialog::Refusal() const {
    return m_pRefusal->text();
}

// The entries of the kind box must stand in the order of the FilterKind values, since the index is
// cast directly. An index of -1, no selection, counts as the first kind. Disabled fields keep
// their text, and OnOk still passes it on.
void FilterPropertiesDialog::ShowKindFields() {
    const auto kind = static_cast<FilterKind>(std::max(0, m_pKind->currentIndex()));
    const bool bFir = kind == FilterKind::FirBandPass;
    m_pTaps->setEnabled(bFir);
    m_pWindow->setEnabled(bFir);
    m_pOrder->setEnabled(!bFir);
    m_pPasses->setEnabled(!bFir);
    m_pUpper->setEnabled(IsBandPass(kind));
}

void FilterPropertiesDialog::OnOk() {
    // A window typed into the field that is no entry of the list is no selection.
    const std::string lower = TextOf(m_pLower), upper = TextOf(m_pUpper), taps = TextOf(m_pTaps),
                      order = TextOf(m_pOrder);
    FilterDialogInput input;
    // Looks up the visible text rather than taking currentIndex, which can still name the earlier
    // entry while other text is typed. A text without an exact match gives -1.
    input.nWindowSelection = m_pWindow->findText(m_pWindow->currentText(), Qt::MatchExactly);
    input.lower = lower;
    input.upper = upper;
    input.taps = taps;
    input.nKindIndex = std::max(0, m_pKind->currentIndex());
    input.order = order;
    input.bZeroPhase = m_pPasses->currentIndex() != 1;
    // A refused OK keeps the dialog open and the stored values as they were.
    if (const std::string refusal = CheckFilterDialogInput(input, m_dSamplingRate);
        !refusal.empty()) {
        m_pRefusal->setText(QString::fromStdString(refusal));
        return;
    }
    // Removes the reason left by an earlier refused OK, so that Refusal() reads empty after a
    // success.
    m_pRefusal->clear();
    m_bSaved = StoreFilterDialogValues(m_values, input);
    // Runs after the store call, so the preset gets m_values as that call left them.
    // WriteFilterPreset stands first in the && and is thus tried even if storing failed; m_bSaved
    // ends true only if both succeeded.
    if (m_pPreset->currentIndex() > 0)
        m_bSaved =
            WriteFilterPreset(static_cast<std::size_t>(m_pPreset->currentIndex() - 1), m_values) &&
            m_bSaved;
    // A failed write does not keep the dialog open; the caller learns of it from SettingsSaved().
    accept();
}

void FilterPropertiesDialog::paintEvent(QPaintEvent* pEvent) {
    QDialog::paintEvent(pEvent);
    QPainter painter(this);
    painter.setPen(QPen(QColor(100, 124, 245), 1));
    // Two adjacent one-pixel lines form a rule two pixels thick, between the refusal text, which
    // ends at y = 318, and the buttons at 336.
    painter.drawLine(12, 324, 337, 324);
    painter.drawLine(12, 325, 337, 325);
}

// Handles Enter before QDialog does; other keys, Escape among them, keep their usual effect.
void FilterPropertiesDialog::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

}  // namespace tremvik
