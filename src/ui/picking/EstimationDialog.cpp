// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picking/EstimationDialog.h"

#include "core/picking/MeasureLocalMagnitude.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tremvik {

namespace {

// Shows the two estimation formulas and works out their results from the four parameter fields and
// the intervals given to the constructor. The parameters travel as text: they are loaded into the
// fields, read back by FieldTexts and handed to Estimate or to the store, with a Latin-1
// conversion each way. The results change only in OnEstimate, which runs once at the end of the
// constructor and then at each press of Estimate.
QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* FormulaLabel(std::string_view text, QWidget* pParent) {
    auto* pLabel = new QLabel(Latin1(text), pParent);
    pLabel->setContentsMargins(24, 0, 0, 6);
    return pLabel;
}

// The label starts empty; its minimum width keeps room for the result that OnEstimate writes
// later.
QLabel* ResultLabel(QWidget* pParent) {
    auto* pLabel = new QLabel(pParent);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(22);
    font.setItalic(true);
    pLabel->setFont(font);
    QPalette palette = pLabel->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    pLabel->setPalette(palette);
    pLabel->setMinimumWidth(160);
    return pLabel;
}

}  // namespace

EstimationDialog::EstimationDialog(double dIntervalSP, double dIntervalPCoda, QWidget* parent,
                                   std::optional<double> dAmplitudeNm)
    : QDialog(parent),
      m_dIntervalSP(dIntervalSP),
      m_dIntervalPCoda(dIntervalPCoda),
      m_dAmplitudeNm(dAmplitudeNm) {
    setWindowTitle(QStringLiteral("Estimation"));

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(new QLabel(
        QStringLiteral("The distance from the station is estimated by the formula:"), this));
    pLayout->addWidget(FormulaLabel(EstimationText::DistanceFormula, this));
    pLayout->addWidget(new QLabel(
        QStringLiteral("The size of the earthquake is estimated by the formula:"), this));
    pLayout->addWidget(FormulaLabel(EstimationText::SizeFormula, this));

    auto* pGrid = new QGridLayout;
    // Row i holds parameter x(i+1) in columns 0 and 1; the intervals and results use columns 2 and
    // 3 of the same rows.
    for (int i = 0; i < 4; ++i) {
        m_apParam[i] = new QLineEdit(this);
        pGrid->addWidget(new QLabel(QStringLiteral("Parameter x%1:").arg(i + 1), this), i, 0);
        pGrid->addWidget(m_apParam[i], i, 1);
    }
    m_pSP = new QLineEdit(this);
    m_pPCoda = new QLineEdit(this);
    // For display only: OnEstimate takes the intervals from the members, not from these formatted
    // texts.
    m_pSP->setEnabled(false);
    m_pPCoda->setEnabled(false);
    pGrid->addWidget(new QLabel(QStringLiteral("ts-tp:"), this), 0, 2);
    pGrid->addWidget(m_pSP, 0, 3);
    pGrid->addWidget(new QLabel(QStringLiteral("tc-tp:"), this), 1, 2);
    pGrid->addWidget(m_pPCoda, 1, 3);
    m_pDistance = ResultLabel(this);
    m_pSize = ResultLabel(this);
    pGrid->addWidget(new QLabel(QStringLiteral("Distance:"), this), 2, 2);
    pGrid->addWidget(m_pDistance, 2, 3);
    pGrid->addWidget(new QLabel(QStringLiteral("Size:"), this), 3, 2);
    pGrid->addWidget(m_pSize, 3, 3);
    // Row 4 lies below x4, so the other rows are the same with or without it. Without an amplitude
    // the label stays null, which OnEstimate tests before it dereferences the amplitude.
    if (m_dAmplitudeNm) {
        m_pLocalMagnitude = ResultLabel(this);
        pGrid->addWidget(new QLabel(QStringLiteral("ML:"), this), 4, 2);
        pGrid->addWidget(m_pLocalMagnitude, 4, 3);
    }
    pLayout->addLayout(pGrid);

    m_pEstimate = new QPushButton(QStringLiteral("Estimate"), this);
    m_pDefaults = new QPushButton(QStringLiteral("Defaults"), this);
    m_pSave = new QPushButton(QStringLiteral("Save"), this);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    for (QPushButton* pButton : {m_pEstimate, m_pDefaults, m_pSave, m_pCancel}) {
        pButton->setAutoDefault(false);  // Enter closes the dialog; it presses no button
        pButtons->addWidget(pButton);
    }
    pLayout->addLayout(pButtons);

    connect(m_pEstimate, &QPushButton::clicked, this, [this] { OnEstimate(); });
    // Defaults changes the fields alone: the results stay until Estimate, the stored parameters
    // until Save.
    connect(m_pDefaults, &QPushButton::clicked, this,
            [this] { ShowParameters(DefaultEstimationParameters()); });
    // Stores the texts as they stand, estimated or not, and leaves the dialog open.
    connect(m_pSave, &QPushButton::clicked, this,
            [this] { SaveEstimationParameters(FieldTexts()); });
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The fields are filled first, because the OnEstimate below computes from what they show.
    ShowParameters(LoadEstimationParameters());
    m_pSP->setText(Latin1(FormatFiveDecimals(m_dIntervalSP)));
    m_pPCoda->setText(Latin1(FormatFiveDecimals(m_dIntervalPCoda)));
    OnEstimate();
}

// Enter closes without estimating or saving, so texts edited since the last Save are not stored
// here. Other keys go on to QDialog, where Esc rejects.
void EstimationDialog::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

EstimationParameters EstimationDialog::FieldTexts() const {
    EstimationParameters params;
    // The loop runs over the parameter type but indexes the four fields, so that type must not
    // hold more than four entries.
    for (std::size_t i = 0; i < params.size(); ++i)
        params[i] = m_apParam[i]->text().toLatin1().toStdString();
    return params;
}

void EstimationDialog::ShowParameters(const EstimationParameters& params) {
    for (std::size_t i = 0; i < params.size(); ++i) m_apParam[i]->setText(Latin1(params[i]));
}

// Both results come from the same field texts and S-P interval. The magnitude constants are asked
// for at each call and not kept in the dialog.
void EstimationDialog::OnEstimate() {
    const EstimationResult result = Estimate(FieldTexts(), m_dIntervalSP, m_dIntervalPCoda);
    m_pDistance->setText(Latin1(result.distanceText));
    m_pSize->setText(Latin1(result.sizeText));
    if (m_pLocalMagnitude)
        m_pLocalMagnitude->setText(Latin1(LocalMagnitudeText(
            *m_dAmplitudeNm, FieldTexts(), m_dIntervalSP, LoadLocalMagnitudeSettings().constants)));
}

}  // namespace tremvik
