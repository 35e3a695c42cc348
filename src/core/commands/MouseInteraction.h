// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/model/Geometry.h"

namespace tremvik {

class PickingFrame;
class ViewFrame;
class ShellFrame;
struct TremvikState;
struct ViewState;

// Key-state flags of a mouse message: any of them set counts as "a button or key is down".
namespace MouseKey {
inline constexpr unsigned LButton = 0x01;
inline constexpr unsigned RButton = 0x02;
inline constexpr unsigned Shift = 0x04;
inline constexpr unsigned Control = 0x08;
inline constexpr unsigned MButton = 0x10;
}  // namespace MouseKey

namespace MouseText {
inline constexpr std::string_view DragArea = "Drag the mouse to define the area...";
inline constexpr std::string_view PressSelect =
    "Press the left button at the left upper corner of the area...";
inline constexpr std::string_view Ready = "Ready";
}  // namespace MouseText

enum class PointerShape { Hand, Arrow, None };

// The pointer over the main window: an arrow while an area is armed, none while the pick
// cursor line marks the position, the hand otherwise.
PointerShape PointerFor(const ViewState& view);

void OnLButtonDown(TremvikState& state, PickingFrame& frame, Point pt);
void OnMouseMove(TremvikState& state, ViewFrame& frame, unsigned nKeyState, Point pt);
void OnLButtonUp(TremvikState& state, ViewFrame& frame, Point pt);

// The rubber band as drawn: from the press to the last move, normalised, right and bottom
// one past the last pixel.
Rect RubberBandRect(const ViewState& view);

// " 0x00%X" of a readout mean (negative means print their two's-complement digits).
std::string DataTraceText(int nMean);

// View > "Data Trace", Amplitude > "Counts" and "Voltage"; Edit > "Select...", "DeSelect".
void ToggleDataTrace(ViewState& view, ViewFrame& frame);
void ToggleCounts(ViewState& view, ViewFrame& frame);
void ToggleVoltage(ViewState& view, ViewFrame& frame);
void ArmSelect(TremvikState& state, ShellFrame& frame);
void DeSelect(ViewState& view, ViewFrame& frame);

// Esc: drops an armed pick, zoom area or selection drag (the pick cursor line and the rubber
// band go with it) and shows "Ready". False when nothing was armed: then Esc closes.
bool DisarmMode(ViewState& view, ViewFrame& frame);

}  // namespace tremvik
