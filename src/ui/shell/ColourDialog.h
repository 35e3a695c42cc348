// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>

#include "core/model/ColourSettings.h"

class QPushButton;

namespace tremvik {

// The colour dialog "Colours": a ">>" button per colour opens the colour picker on its working
// copy; "Set" makes the working copies the settings, "Default" restores the defaults at once,
// "Cancel" leaves the settings as they are.
class ColourDialog : public QDialog {
    Q_OBJECT
public:
    enum Row { RowBackground = 0, RowReferences = 1, RowWaveform = 2 };

    explicit ColourDialog(ColourSettings& colours, QWidget* parent = nullptr);

    Colour WorkingColour(Row row) const { return m_aWorking[row]; }
    // The picker's answer for a row; what the ">>" button does after the picker.
    void SetWorkingColour(Row row, Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PickColour(Row row);
    void OnSet();
    void OnDefault();

    ColourSettings& m_colours;
    std::array<Colour, 3> m_aWorking{};
};

}  // namespace tremvik
