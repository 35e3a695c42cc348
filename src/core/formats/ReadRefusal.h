// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tremvik {

// What kind of fault made a reader (or the load around it) refuse a file, beside the reason
// text shown to the analyst, so that callers decide by the kind and never by the text.
enum class RefusalKind {
    None,                 // nothing was refused
    CannotRead,           // the file cannot be opened or read whole ("Cannot read the file")
    NotEnoughMemory,      // the recording's arrays do not fit ("Not enough memory...")
    NotThisFormat,        // the content is not of the reader's kind: no mark, not its records
    Damaged,              // of the kind, but cut short or inconsistent within itself
    UnsupportedEncoding,  // samples in an encoding the reader has no decoder for
    Unsupported,          // sound, but outside what the program shows: channels, rates
    TooLarge,             // spans more time or samples than a recording can hold
    NoSamples,            // holds no waveform samples at all
    ChannelChoice,        // the channels asked for: none matches, or more than three
    DoesNotContinue,      // an appended file holds a channel the recording does not have
};

// A refusal: its kind and its reason (empty where the message already said all).
struct ReadRefusal {
    RefusalKind kind = RefusalKind::None;
    std::string strReason;
};

}  // namespace tremvik
