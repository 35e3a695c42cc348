// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/PickHandoff.h"

#include <algorithm>
#include <array>

#include "core/model/TremvikState.h"
#include "core/picking/CompanionLink.h"
#include "core/picking/PickingFrame.h"

namespace tremvik {

namespace {

// Maintains the record handed to the companion program: a byte array with fixed offsets for the
// station, the start date and a block each for P, S and coda. Phase codes are stored in it as the
// analyst describes picks, while the station, date, samples and times are rewritten from the
// recording just before sending. Filling leaves the phase codes alone, so codes set earlier go out
// with the next send.
constexpr std::array<std::size_t, 3> kPhaseBlock = {HandoffOffset::PBlock, HandoffOffset::SBlock,
                                                    HandoffOffset::CodaBlock};

std::size_t BlockOf(Phase phase) {
    // Indexes by the enum's value, so P, S and Coda must keep the numbers 0, 1 and 2 in the
    // table's order.
    return kPhaseBlock[static_cast<int>(phase)];
}

std::size_t CodeOffsetOf(Phase phase) {
    return BlockOf(phase) + HandoffOffset::Code;
}

bool IsLeapYear(int nYear) {
    return (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
}

}  // namespace

std::int32_t PickHandoffRecord::Int32At(std::size_t nOffset) const {
    std::uint32_t n = 0;
    // Lowest byte first, whatever the machine's own byte order: 0x64, 0, 0, 0 reads as 100 and
    // four 0xFF bytes as -1. Widening to unsigned before the shift keeps the top byte from
    // overflowing a signed int.
    for (std::size_t i = 0; i < 4; ++i)
        n |= static_cast<std::uint32_t>(abBytes.at(nOffset + i)) << (8 * i);
    return static_cast<std::int32_t>(n);
}

void PickHandoffRecord::SetInt32At(std::size_t nOffset, std::int32_t nValue) {
    const auto n = static_cast<std::uint32_t>(nValue);
    for (std::size_t i = 0; i < 4; ++i)
        abBytes.at(nOffset + i) = static_cast<std::uint8_t>(n >> (8 * i));
}

int DayOfYear(int nYear, int nMonth, int nDay) {
    static constexpr std::array<int, 12> kDaysBefore = {0,   31,  59,  90,  120, 151,
                                                        181, 212, 243, 273, 304, 334};
    // A month out of range gives 0, which also protects the table lookup; the day is not checked.
    if (nMonth < 1 || nMonth > 12)
        return 0;
    int nResult = kDaysBefore[nMonth - 1] + nDay;
    // The table is for a common year, so the leap day is added from March on: 1 March 2024 is 59 +
    // 1 + 1 = 61.
    if (nMonth > 2 && IsLeapYear(nYear))
        ++nResult;
    return nResult;
}

// Marks the time of one phase as unset; the block's sample number stays as it was.
void ResetHandoffPhase(PickHandoffRecord& record, Phase phase) {
    const std::size_t nBlock = BlockOf(phase);
    record.abBytes[nBlock + HandoffOffset::Hour] = 0xFF;
    record.abBytes[nBlock + HandoffOffset::Minute] = 0xFF;
    record.abBytes[nBlock + HandoffOffset::Second] = 0xFF;
    record.SetInt32At(nBlock + HandoffOffset::Millisecond, -1);
    // Spaces rather than NULs, so PhaseCodeOf returns blanks instead of an empty text.
    if (phase != Phase::Coda)
        SetPhaseCode(record, phase, "    ");
}

void ResetHandoffFields(PickHandoffRecord& record) {
    record.SetInt32At(HandoffOffset::Year, -1);
    // An unset month is 255, unlike the -1 of year and day, so a test for one marker does not
    // cover all three.
    record.SetInt32At(HandoffOffset::Month, 0xFF);
    record.SetInt32At(HandoffOffset::Day, -1);
    for (Phase phase : {Phase::P, Phase::S, Phase::Coda}) ResetHandoffPhase(record, phase);
}

std::string PhaseCodeOf(const PickHandoffRecord& record, Phase phase) {
    const std::size_t nOffset = CodeOffsetOf(phase);
    std::string code;
    // A code that uses the full length needs no terminating NUL.
    for (std::size_t i = 0; i < kPhaseCodeChars && record.abBytes[nOffset + i] != 0; ++i)
        code.push_back(static_cast<char>(record.abBytes[nOffset + i]));
    return code;
}

void SetPhaseCode(PickHandoffRecord& record, Phase phase, std::string_view code) {
    const std::size_t nOffset = CodeOffsetOf(phase);
    // Clearing the whole field first keeps a shorter code from leaving characters of the previous
    // one behind it.
    std::fill_n(record.abBytes.begin() + nOffset, kPhaseCodeFieldSize, std::uint8_t{0});
    const std::size_t nChars = std::min(code.size(), kPhaseCodeChars);
    for (std::size_t i = 0; i < nChars; ++i)
        record.abBytes[nOffset + i] = static_cast<std::uint8_t>(code[i]);
}

void FillHandoffRecord(PickHandoffRecord& record, const RecordingInfo& rec,
                       const PhasePicks& picks) {
    // The station field ends with a NUL within its 20 bytes; text stops at an embedded NUL.
    std::fill_n(record.abBytes.begin() + HandoffOffset::Station, kStationFieldSize,
                std::uint8_t{0});
    const std::string_view station(rec.station.c_str());
    const std::size_t nChars = std::min(station.size(), kStationFieldSize - 1);
    for (std::size_t i = 0; i < nChars; ++i)
        record.abBytes[HandoffOffset::Station + i] = static_cast<std::uint8_t>(station[i]);

    record.SetInt32At(HandoffOffset::Year, rec.nStartYear);
    record.SetInt32At(HandoffOffset::Month, rec.nStartMonth);
    record.SetInt32At(HandoffOffset::Day, rec.nStartDay);

    for (Phase phase : {Phase::P, Phase::S, Phase::Coda}) {
        const PhasePick& pick = picks[phase];
        const std::size_t nBlock = BlockOf(phase);
        // Companion numbering; the formats define it to wrap, so add unsigned.
        const auto nSample = static_cast<std::uint32_t>(pick.nSample) +
                             static_cast<std::uint32_t>(rec.nSampleOffset);
        // Written for an unset pick as well; only the time fields below show that a pick is not
        // set.
        record.SetInt32At(nBlock + HandoffOffset::Sample, static_cast<std::int32_t>(nSample));
        // The time of day of the pick's instant; an unset pick keeps 255 and -1.
        CalendarTime t{0, 0, 0, -1, -1, -1, -1000};
        if (pick.bSet && pick.nSample >= 0)
            t = CalendarOf(InstantOfIndex(rec, pick.nSample));
        // The -1 of an unset pick narrows to 255, the same marker that ResetHandoffPhase writes.
        record.abBytes[nBlock + HandoffOffset::Hour] = static_cast<std::uint8_t>(t.nHour);
        record.abBytes[nBlock + HandoffOffset::Minute] = static_cast<std::uint8_t>(t.nMinute);
        record.abBytes[nBlock + HandoffOffset::Second] = static_cast<std::uint8_t>(t.nSecond);
        record.abBytes[nBlock + HandoffOffset::Second + 1] = 0;
        record.SetInt32At(nBlock + HandoffOffset::Millisecond, t.Millisecond());
    }

    // Both conditions are needed for type 110: a start year stored as 14 and a date from 27
    // December on. That day is 334 + 27 = 361, while 26 December gives 360 and stays at 100.
    const bool bYearEnd =
        rec.nStartYear == 14 && DayOfYear(rec.nStartYear, rec.nStartMonth, rec.nStartDay) > 360;
    record.SetInt32At(HandoffOffset::RecordType, bYearEnd ? 110 : 100);
}

void HandOffPicks(TremvikState& state, CompanionLink& link) {
    // The record is refilled on each send, so picks moved since the last one are included.
    FillHandoffRecord(state.handoff, state.Recording(), state.picks);
    link.Send(kHandoffDataId, state.handoff.abBytes);
}

void HandOffPicksIfLinked(TremvikState& state, PickingFrame& frame) {
    // Without a link the record is not refilled either, so its times and samples can lag behind
    // the picks until the next hand-off.
    if (state.bCompanionLinked)
        HandOffPicks(state, frame.Companion());
}

}  // namespace tremvik
