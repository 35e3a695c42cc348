// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include "core/base/Progress.h"

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace tremvik {

// The window's side of the long steps, which run on the user-interface thread: the wait
// cursor at once, after half a second a progress dialog modal to the main window with the
// step's name, a bar and Cancel. While the step runs, the events are handled from its reports
// every 50 ms, so that the dialog repaints and Cancel is seen; input to the windows is held
// back until the dialog blocks it, and sockets wait until the step ends.
class WindowProgress : public ProgressListener {
public:
    explicit WindowProgress(QWidget* pWindow);
    ~WindowProgress() override;
    WindowProgress(const WindowProgress&) = delete;
    WindowProgress& operator=(const WindowProgress&) = delete;

    void StepStarted(std::string_view name) override;
    void StepProgressed(double dFraction) override;
    void StepEnded(bool bCancelled) override;

    // The dialog while it is shown (tests press its Cancel).
    QProgressDialog* Dialog() const;

    // A box or dialog the step itself opens (a message, the channel choice) goes in front:
    // the progress dialog goes away (it comes back at the next report) and the pointer is
    // the arrow for as long as the object lives.
    class Aside {
    public:
        explicit Aside(WindowProgress* pProgress);
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;

    private:
        bool m_bArrow = false;
    };

    static constexpr int kShowAfterMs = 500;
    static constexpr int kPumpEveryMs = 50;
    static constexpr int kSteps = 1000;  // the bar's range

private:
    void Pump();
    void CloseDialog();

    QPointer<QWidget> m_pWindow;
    QPointer<QProgressDialog> m_pDialog;
    QPointer<QProgressBar> m_pBar;
    QElapsedTimer m_clock;
    qint64 m_nLastPumpMs = 0;
    bool m_bActive = false;
    QString m_name;
    double m_dFraction = 0.0;
};

}  // namespace tremvik
