#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/ColourSettings.h"
#include "dsp/FilterMode.h"
#include "dsp/FilterSettings.h"
#include "picking/PhasePick.h"
#include "picking/PickHandoffRecord.h"
#include "recording/ChannelBuffers.h"
#include "recording/HeaderRecords.h"
#include "recording/RecordingInfo.h"
#include "view/ViewState.h"

// Everything the main window owns for the whole run, as plain records.
struct TremvikState {
    std::array<RecordingInfo, 3> aSlot;  // file slots 1..3 at indexes 0..2
    HeaderRecords headers;
    ChannelBuffers buffers;
    std::uint32_t nCapacity = 0;  // samples per channel of the raw arrays of the last load
    std::uint8_t nFileKind = FileKind::Native;
    bool bRecordingLoaded = false;
    bool bFullInterface = false;
    bool bCompanionLinked = false;
    std::string szSelectedPath;
    ViewState view;
    PhasePicks picks;
    PickHandoffRecord handoff;
    FilterMode filterMode = FilterMode::Normal;
    FilterSettings filterDialog;  // the "Filter Properties" values of this run
    ColourSettings colours;
    int nScreenWidth = 0;   // W
    int nScreenHeight = 0;  // H

    RecordingInfo& Recording() { return aSlot[0]; }
    const RecordingInfo& Recording() const { return aSlot[0]; }
};
