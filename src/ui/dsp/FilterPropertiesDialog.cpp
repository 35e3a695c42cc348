#include "ui/dsp/FilterPropertiesDialog.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "core/dsp/FilterDialogValues.h"

namespace tremvik {

namespace {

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

std::string TextOf(const QLineEdit* pEdit) {
    return pEdit->text().toLatin1().toStdString();
}

}  // namespace

FilterPropertiesDialog::FilterPropertiesDialog(FilterSettings& values, QWidget* parent)
    : QDialog(parent), m_values(values) {
    setWindowTitle(QStringLiteral("Filter Properties"));
    setFixedSize(298, 218);

    const FilterDialogFields fields = OpenFilterDialogValues(m_values);
    AddLabel(this, "Taps:", 14, 16, 170);
    m_pTaps = AddEdit(this, fields.szTaps, 186, 16, "taps");
    AddLabel(this, "Lower Cutoff Frequency:", 14, 50, 170);
    m_pLower = AddEdit(this, fields.szLower, 186, 50, "lowerCutoff");
    AddLabel(this, "Hz", 270, 50, 24);
    AddLabel(this, "Upper Cutoff Frequency:", 14, 84, 170);
    m_pUpper = AddEdit(this, fields.szUpper, 186, 84, "upperCutoff");
    AddLabel(this, "Hz", 270, 84, 24);
    AddLabel(this, "Window:", 14, 120, 170);
    m_pWindow = new QComboBox(this);
    m_pWindow->setObjectName(QStringLiteral("window"));
    m_pWindow->setEditable(true);
    m_pWindow->setInsertPolicy(QComboBox::NoInsert);
    m_pWindow->setGeometry(186, 120, 96, 24);
    for (const char* name : kFilterWindowNames) m_pWindow->addItem(QString::fromLatin1(name));
    m_pWindow->setCurrentIndex(fields.nWindowIndex);
    if (fields.nWindowIndex < 0)
        m_pWindow->setEditText(QString());

    // Enter and Esc close the dialog without storing: neither button is a default button.
    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pOk->setAutoDefault(false);
    m_pOk->setGeometry(110, 182, 80, 26);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancel->setAutoDefault(false);
    m_pCancel->setGeometry(202, 182, 80, 26);
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(m_pCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void FilterPropertiesDialog::OnOk() {
    // A window typed into the field that is no entry of the list is no selection.
    const int nSelection = m_pWindow->findText(m_pWindow->currentText(), Qt::MatchExactly);
    m_bSaved = StoreFilterDialogValues(m_values, nSelection, TextOf(m_pLower), TextOf(m_pUpper),
                                       TextOf(m_pTaps));
    accept();
}

void FilterPropertiesDialog::paintEvent(QPaintEvent* pEvent) {
    QDialog::paintEvent(pEvent);
    QPainter painter(this);
    painter.setPen(QPen(QColor(100, 124, 245), 1));
    painter.drawLine(12, 170, 285, 170);
    painter.drawLine(12, 171, 285, 171);
}

void FilterPropertiesDialog::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

}  // namespace tremvik
