// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picking/DescriptionDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/picking/PhaseDescription.h"

namespace tremvik {

// Lets the user describe a phase through four side-by-side groups of radio buttons: name, arrival,
// first motion and weight. The constructor checks the buttons that match the description passed
// in; after that, a button that turns on writes its value straight into m_description, so no later
// step gathers the choices. The buttons are also kept in two maps, by name and by id, which the
// lookup methods read. An event filter on the child widgets turns Enter into acceptance, whichever
// of them has the focus.
DescriptionDialog::DescriptionDialog(PhaseDescription& description, QWidget* parent)
    : QDialog(parent), m_description(description) {
    const DescriptionTitles titles = DescriptionTitlesFor(description.nDescribedPhase);
    setWindowTitle(QString::fromLatin1(titles.szWindow));

    auto* pGroups = new QHBoxLayout;
    {
        // The phase's name: its plain name unless the analyst chooses another.
        auto* pBox = new QGroupBox(description.nDescribedPhase == 2 ? QStringLiteral("S Phase")
                                                                    : QStringLiteral("P Phase"),
                                   this);
        auto* pColumn = new QVBoxLayout(pBox);
        auto* pGroup = new QButtonGroup(pBox);
        const auto names = PhaseNamesFor(description.nDescribedPhase);
        bool bChecked = false;
        for (const char* szName : names) {
            auto* pButton = new QRadioButton(QString::fromLatin1(szName), pBox);
            const bool bThis = description.phaseName == szName;
            // Set before the connect below, so showing the stored name writes nothing back.
            pButton->setChecked(bThis);
            bChecked = bChecked || bThis;
            pGroup->addButton(pButton);
            pColumn->addWidget(pButton);
            m_phaseNames[szName] = pButton;
            const std::string name = szName;
            connect(pButton, &QRadioButton::toggled, this, [this, name](bool bOn) {
                // The button being switched off emits toggled too, with false; without this test
                // it could overwrite the new choice.
                if (bOn)
                    m_description.phaseName = name;
            });
        }
        // A stored name that is not in the list leaves no button checked. The first name is then
        // selected, and as the handlers are already connected, this also writes it into
        // m_description. The list must not be empty.
        if (!bChecked)
            m_phaseNames[names.front()]->setChecked(true);
        pColumn->addStretch();
        pGroups->addWidget(pBox);
    }
    // Builds the group for one single-character field; pChar selects the field, so the same code
    // serves arrival, first motion and weight.
    auto addGroup = [&](const char* szTitle, std::span<const DescriptionChoice> choices,
                        const DescriptionChoice& selected, char PhaseDescription::*pChar) {
        auto* pBox = new QGroupBox(QString::fromLatin1(szTitle), this);
        auto* pColumn = new QVBoxLayout(pBox);
        auto* pGroup = new QButtonGroup(pBox);
        for (const DescriptionChoice& choice : choices) {
            auto* pButton = new QRadioButton(QString::fromLatin1(choice.szCaption), pBox);
            pButton->setChecked(choice.nId == selected.nId);
            pGroup->addButton(pButton, choice.nId);
            pColumn->addWidget(pButton);
            // The three groups share this map, so ids must differ across them: a repeated id would
            // replace the earlier button here.
            m_buttons[choice.nId] = pButton;
            const char ch = choice.ch;
            connect(pButton, &QRadioButton::toggled, this, [this, pChar, ch](bool bOn) {
                if (bOn)
                    m_description.*pChar = ch;
            });
        }
        pColumn->addStretch();
        pGroups->addWidget(pBox);
    };
    addGroup(titles.szArrival, kArrivalChoices, ArrivalChoiceFor(description.chArrival),
             &PhaseDescription::chArrival);
    addGroup(titles.szFirstMotion, kFirstMotionChoices,
             FirstMotionChoiceFor(description.chFirstMotion), &PhaseDescription::chFirstMotion);
    addGroup(titles.szWeight, kWeightChoices, WeightChoiceFor(description.chWeight),
             &PhaseDescription::chWeight);

    m_pOk = new QPushButton(QStringLiteral("OK"), this);
    m_pCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_pOk->setDefault(true);  // Enter confirms, as OK does
    connect(m_pOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(m_pOk);
    pButtons->addWidget(m_pCancel);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGroups);
    pLayout->addLayout(pButtons);

    // A focused push button would take Enter for itself (Cancel among them): every control
    // hands Enter to the dialog first.
    for (QWidget* pChild : findChildren<QWidget*>()) pChild->installEventFilter(this);
}

bool DescriptionDialog::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        // Key_Return is the main key, Key_Enter the keypad's. Returning true stops the event, so a
        // focused Cancel is not pressed by it.
        if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

QRadioButton* DescriptionDialog::PhaseNameButton(const std::string& name) const {
    auto it = m_phaseNames.find(name);
    return it == m_phaseNames.end() ? nullptr : it->second;
}

// Null for an id that no group registered; find, unlike operator[], adds no entry.
QRadioButton* DescriptionDialog::Button(int nId) const {
    auto it = m_buttons.find(nId);
    return it == m_buttons.end() ? nullptr : it->second;
}

}  // namespace tremvik
