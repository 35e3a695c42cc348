#pragma once

#include <QWidget>

#include <array>

class QLabel;

namespace tremvik {

// The eight-part status bar. Part i ends at kPaneRight[i] pixels from the left edge; the
// space right of the last part stays empty.
class MainStatusBar : public QWidget {
    Q_OBJECT
public:
    static constexpr std::array<int, 8> kPaneRight = {400, 460, 521, 606, 681, 791, 901, 1021};
    static constexpr int kHeight = 30;

    explicit MainStatusBar(QWidget* parent = nullptr);
    QLabel* Pane(int nPane) const { return m_aPane[nPane]; }
    // The widest text status pane nPane must show whole (empty for panes that need no care).
    static QString WidestText(int nPane);

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void PlaceParts();
    std::array<QLabel*, 8> m_aPane{};
};

}  // namespace tremvik
