// The picking section of the main window: the companion link and the picking dialogs.
#include <QAction>
#include <QCursor>
#include <QMenu>

#include <cstdlib>
#include <cstring>

#include "app/CTremvikDlg.h"
#include "app/CommandIds.h"
#include "app/QtCompanionLink.h"
#include "picking/CEarthquakeDlg.h"
#include "picking/CWavePropertiesDlg.h"
#include "picking/PickPopup.h"

namespace {

// Headless runs show no dialog that would wait for a person.
bool Headless()
{
    const char* p = std::getenv("TREMVIK_MESSAGES");
    return p && std::strcmp(p, "stderr") == 0;
}

}  // namespace

CompanionLink& CTremvikDlg::Companion()
{
    if (!m_pCompanionLink)
        m_pCompanionLink = std::make_unique<QtCompanionLink>();
    return *m_pCompanionLink;
}

void CTremvikDlg::SetCompanionLink(std::unique_ptr<CompanionLink> pLink)
{
    m_pCompanionLink = std::move(pLink);
}

bool CTremvikDlg::RunDescriptionDialog(PhaseDescription& description)
{
    if (Headless())
        return false;
    CWavePropertiesDlg dlg(description, this);
    return dlg.exec() == QDialog::Accepted;
}

int CTremvikDlg::TrackPickPopupMenu(const PickPopupItems& items)
{
    if (Headless())
        return 0;
    QMenu menu(QStringLiteral("Wave Description"), this);
    auto add = [&menu](const char* szText, int nId, bool bEnabled) {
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
    if (Headless())
        return;
    CEarthquakeDlg dlg(dIntervalSP, dIntervalPCoda, this);
    dlg.exec();
}
