// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <map>
#include <string>

#include "core/model/PhasePick.h"

class QPushButton;
class QRadioButton;

namespace tremvik {

// "Description": arrival, first motion and weight of the P or S pick. The radio buttons
// write their characters into the description; OK or Enter closes with accept(), whichever
// control has the focus; Esc and Cancel close with reject().
class DescriptionDialog : public QDialog {
    Q_OBJECT
public:
    DescriptionDialog(PhaseDescription& description, QWidget* parent = nullptr);

    // The radio button with the control id (1032..1046), or nullptr.
    QRadioButton* Button(int nId) const;
    // The radio button of a phase name ("Pn"), or nullptr.
    QRadioButton* PhaseNameButton(const std::string& name) const;
    QPushButton* OkButton() const { return m_pOk; }
    QPushButton* CancelButton() const { return m_pCancel; }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    PhaseDescription& m_description;
    std::map<int, QRadioButton*> m_buttons;
    std::map<std::string, QRadioButton*> m_phaseNames;
    QPushButton* m_pOk = nullptr;
    QPushButton* m_pCancel = nullptr;
};

}  // namespace tremvik
