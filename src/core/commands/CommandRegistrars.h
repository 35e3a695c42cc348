// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tremvik {

class LoadingFrame;
class MainFrame;
class InspectFrame;
class DspFrame;
class PickingFrame;
class CommandTable;
class ViewFrame;
struct TremvikState;

// Each subsystem registers the commands it owns, in its own file; the main window calls all of
// them once, with its own state and itself as the frame.
void RegisterAppCommands(CommandTable& table, TremvikState& state, LoadingFrame& frame);
void RegisterFormatsCommands(CommandTable& table, TremvikState& state, LoadingFrame& frame);
void RegisterViewCommands(CommandTable& table, TremvikState& state, ViewFrame& frame);
void RegisterPickingCommands(CommandTable& table, TremvikState& state, PickingFrame& frame);
void RegisterDspCommands(CommandTable& table, TremvikState& state, DspFrame& frame);
void RegisterInspectCommands(CommandTable& table, TremvikState& state, InspectFrame& frame);
void RegisterUnitsCommands(CommandTable& table, TremvikState& state, MainFrame& frame);

}  // namespace tremvik
