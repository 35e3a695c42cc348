// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "core/model/PhasePick.h"
#include "core/model/PickHandoffRecord.h"

namespace tremvik {

struct RecordingInfo;
struct TremvikState;
class CompanionLink;
class PickingFrame;

// Day of the year (1 January is 1) of a date as stored, with the Gregorian leap-year rule
// applied to the stored year value; 0 for a month outside 1..12.
int DayOfYear(int nYear, int nMonth, int nDay);

// The reset that goes with ClearPicks: date, time bytes and both phase codes.
void ResetHandoffFields(PickHandoffRecord& record);
// The reset of one phase's time fields (and its code, for P and S) that goes with removing it.
void ResetHandoffPhase(PickHandoffRecord& record, Phase phase);

// The four characters of the P or S code as stored (up to the first NUL).
std::string PhaseCodeOf(const PickHandoffRecord& record, Phase phase);
// Stores at most four characters as the P or S code, NUL-terminated; the rest of the field 0.
void SetPhaseCode(PickHandoffRecord& record, Phase phase, std::string_view code);

// Station, date, record type and the three phases' samples and times, as sent.
void FillHandoffRecord(PickHandoffRecord& record, const RecordingInfo& rec,
                       const PhasePicks& picks);

// Fills the record and sends it, whether or not anyone listens.
void HandOffPicks(TremvikState& state, CompanionLink& link);
// Hands the picks off in companion mode only; every change of the picks ends with it.
void HandOffPicksIfLinked(TremvikState& state, PickingFrame& frame);

}  // namespace tremvik
