#pragma once

namespace tremvik {

class CommandTable;
class MainFrame;
struct TremvikState;

// Each subsystem registers the commands it owns, in its own file; the main window calls all of
// them once, with its own state and itself as the frame.
void RegisterAppCommands(CommandTable& table, TremvikState& state, MainFrame& frame);
void RegisterFormatsCommands(CommandTable& table, TremvikState& state, MainFrame& frame);
void RegisterViewCommands(CommandTable& table, TremvikState& state, MainFrame& frame);
void RegisterPickingCommands(CommandTable& table, TremvikState& state, MainFrame& frame);
void RegisterDspCommands(CommandTable& table, TremvikState& state, MainFrame& frame);
void RegisterInspectCommands(CommandTable& table, TremvikState& state, MainFrame& frame);

}  // namespace tremvik
