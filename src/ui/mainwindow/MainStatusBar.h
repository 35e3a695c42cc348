// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace tremvik {

// The eight-part status bar over the bar's whole width. On a 1280-pixel screen the parts end at
// kPaneRight[i] (the readout, status pane 4, wider where its number needs it); on other screens
// they scale with the width, and the last part runs to the bar's right end.
class MainStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 8> kPaneRight = {400, 460, 521, 606, 681, 791, 901, 1021};
    static constexpr int kHeight = 30;

    // The parts' right edges on a screen nBarWidth wide whose status pane 4 needs nReadoutWidth
    // pixels.
    static std::array<int, 8> PartRights(int nBarWidth, int nReadoutWidth);

    explicit MainStatusBar(QWidget* parent = nullptr);
    QLabel* Pane(int nPane) const { return m_aPane[nPane]; }
    // The screen width the edges scale with (1280 until set).
    void SetScreenWidth(int nWidth);
    // The widest text status pane nPane must show whole (empty for panes that need no care).
    static QString WidestText(int nPane);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void PlaceParts();
    // The width a part needs for text in its own font, frame and indent included.
    int NeededWidth(int nPane, const QString& text) const;
    std::array<QLabel*, 8> m_aPane{};
    int m_nScreenWidth = 1280;
};

}  // namespace tremvik
