// The picking section of the main window: the companion link and the picking dialogs.
#include <QAction>
#include <QCursor>
#include <QMenu>

#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/Headless.h"
#include "app/QtCompanionLink.h"
#include "picking/CEarthquakeDlg.h"
#include "picking/CWavePropertiesDlg.h"
#include "picking/PickPopup.h"

// The link is made on first use, so a window that never needs it creates none. A link set earlier
// through SetCompanionLink() is kept.
CompanionLink& CTremvikDlg::Companion()
{
    if (!m_pCompanionLink)
        m_pCompanionLink = std::make_unique<QtCompanionLink>();
    return *m_pCompanionLink;
}

// Takes ownership and destroys the previous link, so a reference obtained from Companion() before
// this call must not be used after it. With a null pointer the next Companion() call creates the
// default link again.
void CTremvikDlg::SetCompanionLink(std::unique_ptr<CompanionLink> pLink)
{
    m_pCompanionLink = std::move(pLink);
}

// True only when the dialog was accepted. With messages on standard error it counts as cancelled
// and the description stays untouched.
bool CTremvikDlg::RunDescriptionDialog(PhaseDescription& description)
{
    if (MessagesToStderr())
        return false;
    CWavePropertiesDlg dlg(description, this);
    return dlg.exec() == QDialog::Accepted;
}

// Returns the command id of the chosen item, or 0 when the menu is dismissed or cannot be shown.
// The caller carries out the command.
int CTremvikDlg::TrackPickPopupMenu(const PickPopupItems& items)
{
    if (MessagesToStderr())
        return 0;
    QMenu menu(QStringLiteral("Wave Description"), this);
    auto add = [&menu](const char* szText, int nId, bool bEnabled) {
        // The id travels in the action's data, so the result can be read from the action exec()
        // returns, without connecting signals.
        QAction* pAction = menu.addAction(QString::fromLatin1(szText));
        pAction->setData(nId);
        pAction->setEnabled(bEnabled);
    };
    add("Description P", Cmd::PopupDescribeP, items.bDescribeP);
    add("Description S", Cmd::PopupDescribeS, items.bDescribeS);
    menu.addSeparator();
    add("Remove S", Cmd::PopupRemoveS, items.bRemoveS);
    add("Remove Coda", Cmd::PopupRemoveCoda, items.bRemoveCoda);
    add("Remove All", Cmd::PopupRemoveAll, true);
    const QAction* pChosen = menu.exec(QCursor::pos());
    return pChosen ? pChosen->data().toInt() : 0;
}

void CTremvikDlg::RunEstimationDialog(double dIntervalSP, double dIntervalPCoda)
{
    if (MessagesToStderr())
        return;
    CEarthquakeDlg dlg(dIntervalSP, dIntervalPCoda, this);
    dlg.exec();
}
