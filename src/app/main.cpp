#include <QApplication>

#include "app/CTremvikDlg.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tremvik"));
    CTremvikDlg dlg;
    dlg.show();
    return app.exec();
}
