// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/TimeWindow.h"
#include "core/model/ChannelBuffers.h"
#include "core/model/ChannelUnits.h"
#include "core/model/ColourSettings.h"
#include "core/model/FilterMode.h"
#include "core/model/FilterSettings.h"
#include "core/model/HeaderRecords.h"
#include "core/model/MiniSeedLayout.h"
#include "core/model/PhasePick.h"
#include "core/model/PickHandoffRecord.h"
#include "core/model/PickHistory.h"
#include "core/model/RecordingInfo.h"
#include "core/model/TraceUnits.h"
#include "core/model/TriggerMark.h"
#include "core/model/ViewState.h"

namespace tremvik {

// Everything the main window owns for the whole run, as plain records.
struct TremvikState {
    std::array<RecordingInfo, 3> aSlot;  // file slots 1..3 at indexes 0..2
    HeaderRecords headers;
    ChannelBuffers buffers;
    std::uint8_t nFileKind = FileKind::Native;
    bool bRecordingLoaded = false;
    bool bFullInterface = false;
    bool bCompanionLinked = false;
    bool bLoadOutOfMemory = false;  // the last load was refused: its arrays did not fit
    // The MiniSEED channels the next load takes (--channels, or the analyst's choice), codes
    // with ? and *; empty: all of them, when there are at most three.
    std::vector<std::string> channelPatterns;
    bool bChannelsBySlot = false;  // the "Open Channels" dialog chose the slot of each file
    // The time the next open is cut to (--start, --end, an archive's window); none: all.
    std::optional<TimeWindow> window;
    // Faults of an archive's day files found while its window was read: warnings of the load.
    std::vector<std::string> sourceWarnings;
    // Stretches of the recording that no data cover (a later start, a gap, an appended file
    // without the channel), filled and drawn in a colour of their own; sample indexes.
    std::vector<MiniSeedStretch> filled;
    // Stretches the data cover twice: the first record's samples are shown, the stretch is
    // drawn in a colour of its own; sample indexes.
    std::vector<MiniSeedStretch> overlapped;
    RecordingUnits aUnits;  // each channel's value of one count
    ViewState view;
    PhasePicks picks;  // the current event's picks
    // Every event of the recording; the entry at nCurrentEvent is stale while `picks` and the
    // hand-off's codes hold the current event. Empty: the current event is the only one.
    std::vector<EventPicks> events;
    std::size_t nCurrentEvent = 0;
    std::vector<TriggerMark> triggers;  // of the last Detect Events, in time order
    int nCurrentTrigger = -1;           // the one Next and Previous Trigger last went to
    bool bSnapToOnset = false;          // Tools > "Snap Picks to Onset"
    PickHandoffRecord handoff;
    PickHistory pickHistory;
    bool bCloseWithoutAsking = false;  // the companion's "ProjectClose": no question
    FilterMode filterMode = FilterMode::Normal;
    FilterSettings filterDialog;              // the "Filter Properties" values of this run
    std::string filterDescription;            // the filter the traces show, while Filter mode is on
    std::optional<FilterSettings> runFilter;  // --filter-with: this run's filter over the stored
    // The filter the working traces went through; none while they are the loaded ones.
    std::optional<FilterSettings> shownFilter;
    ColourSettings colours;
    UnitsState units;       // station responses and the unit the traces are shown in
    int nScreenWidth = 0;   // W
    int nScreenHeight = 0;  // H

    RecordingInfo& Recording() { return aSlot[0]; }
    const RecordingInfo& Recording() const { return aSlot[0]; }
};

}  // namespace tremvik
