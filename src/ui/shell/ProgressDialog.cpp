// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/shell/ProgressDialog.h"

#include <QApplication>
#include <QCursor>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>

#include <cmath>

namespace tremvik {

WindowProgress::WindowProgress(QWidget* pWindow) : m_pWindow(pWindow) {}

WindowProgress::~WindowProgress() {
    if (m_bActive)
        QApplication::restoreOverrideCursor();
    delete m_pDialog;
}

QProgressDialog* WindowProgress::Dialog() const {
    return m_pDialog;
}

void WindowProgress::StepStarted(std::string_view name) {
    m_name = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (m_pDialog)
        m_pDialog->setLabelText(m_name);
    if (m_bActive)
        return;  // a new name for the running step
    m_bActive = true;
    m_dFraction = 0.0;
    m_nLastPumpMs = 0;
    m_clock.start();
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WindowProgress::StepProgressed(double dFraction) {
    m_dFraction = dFraction;
    if (!m_bActive || m_clock.elapsed() - m_nLastPumpMs < kPumpEveryMs)
        return;
    Pump();
}

void WindowProgress::Pump() {
    m_nLastPumpMs = m_clock.elapsed();
    if (!m_pDialog && m_nLastPumpMs >= kShowAfterMs) {
        auto* pDialog = new QProgressDialog(m_name, QStringLiteral("Cancel"), 0, kSteps, m_pWindow);
        pDialog->setWindowTitle(QStringLiteral("Tremvik"));
        pDialog->setWindowModality(Qt::WindowModal);
        pDialog->setMinimumDuration(0);
        pDialog->setAutoClose(false);
        pDialog->setAutoReset(false);
        // The dialog's own cursor, so that Cancel can be aimed at.
        pDialog->setCursor(Qt::ArrowCursor);
        // A bar of its own: the dialog's setValue would handle every event, sockets too.
        m_pBar = new QProgressBar(pDialog);
        m_pBar->setRange(0, kSteps);
        pDialog->setBar(m_pBar);
        QObject::connect(pDialog, &QProgressDialog::canceled, [] { RequestCancel(); });
        m_pDialog = pDialog;
        pDialog->show();
    }
    if (m_pBar)
        m_pBar->setValue(static_cast<int>(std::lround(m_dFraction * kSteps)));
    // Without the dialog nothing may reach the windows: a click would start a command in the
    // middle of this one. With it, the modality holds input to the main window back.
    QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeSocketNotifiers;
    if (!m_pDialog)
        flags |= QEventLoop::ExcludeUserInputEvents;
    QApplication::processEvents(flags);
}

void WindowProgress::CloseDialog() {
    if (!m_pDialog)
        return;
    m_pDialog->hide();
    m_pDialog->deleteLater();
    m_pDialog = nullptr;
    m_pBar = nullptr;
}

void WindowProgress::StepEnded(bool) {
    if (!m_bActive)
        return;
    m_bActive = false;
    CloseDialog();
    QApplication::restoreOverrideCursor();
}

WindowProgress::Aside::Aside(WindowProgress* pProgress) {
    if (!pProgress || !pProgress->m_bActive)
        return;
    pProgress->CloseDialog();
    QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    m_bArrow = true;
}

WindowProgress::Aside::~Aside() {
    if (m_bArrow)
        QApplication::restoreOverrideCursor();
}

}  // namespace tremvik
