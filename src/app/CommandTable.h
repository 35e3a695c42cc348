#pragma once

#include <functional>
#include <map>

class CTremvikDlg;

// Command id -> handler. Menu items and toolbar buttons whose id has no handler stay greyed.
class CommandTable {
public:
    using Handler = std::function<void()>;
    void Add(int nId, Handler handler);
    bool Has(int nId) const;
    bool Run(int nId) const;  // false when the id has no handler

private:
    std::map<int, Handler> m_handlers;
};

// Each subsystem registers the commands it owns, in its own file.
void RegisterAppCommands(CommandTable& table, CTremvikDlg& dlg);
void RegisterFormatsCommands(CommandTable& table, CTremvikDlg& dlg);
void RegisterViewCommands(CommandTable& table, CTremvikDlg& dlg);
void RegisterPickingCommands(CommandTable& table, CTremvikDlg& dlg);
void RegisterDspCommands(CommandTable& table, CTremvikDlg& dlg);
void RegisterInspectCommands(CommandTable& table, CTremvikDlg& dlg);
