// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/LoadPicks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/PathMessage.h"
#include "core/model/TremvikState.h"
#include "core/picking/Events.h"
#include "core/picking/PhaseDescription.h"
#include "core/picking/PickingFrame.h"
#include "core/picking/Picks.h"
#include "core/picking/UndoPicks.h"

namespace tremvik {

namespace {

// A pick file of the program holds a few kilobytes per event; far more is not one of its own.
constexpr std::uintmax_t kMaxPickFileBytes = 16u << 20;
// The writer's codes are cut to this many characters.
constexpr std::size_t kMaxCodeChars = 8;
// More skipped picks than this are counted, not listed.
constexpr std::size_t kMaxListedSkips = 40;

// The match is exact and case-sensitive. All P names share one slot and all S names another, so a
// Pg and a Pn in the same event compete for its single P.
std::optional<Phase> PhaseOfHint(const std::string& hint) {
    if (hint == "END")
        return Phase::Coda;
    for (const char* szName : kPPhaseNames)
        if (hint == szName)
            return Phase::P;
    for (const char* szName : kSPhaseNames)
        if (hint == szName)
            return Phase::S;
    return std::nullopt;
}

// Applied to the recording's own codes before they are compared with the file's, which were cut
// when written; without it a longer code would never match its own saved form.
std::string Cut(const std::string& code) {
    return code.substr(0, kMaxCodeChars);
}

std::string CodesText(const StreamCodes& codes) {
    std::string text = codes.network + "." + codes.station;
    // Both parts are added as soon as one is present, so the position tells which is missing: a
    // channel without a location gives "NET.STA..CHA".
    if (codes.location || codes.channel)
        text += "." + codes.location.value_or("") + "." + codes.channel.value_or("");
    return text;
}

// The recording's channel whose saved codes the pick names; else why none fits.
std::optional<std::uint8_t> ChannelOf(const FilePick& pick, const RecordingInfo& rec,
                                      const PickFileSettings& settings, std::string& reason) {
    // A recording that reports no channels is still compared once, as channel 0; more than three
    // are never tried.
    const int nChannels = std::max<int>(rec.nChannels, 1);
    bool bStation = false, bNetwork = false;
    for (int k = 0; k < std::min(nChannels, 3); ++k) {
        const StreamCodes own = SavedCodesOf(rec, settings, k);
        if (Cut(own.station) != pick.codes.station)
            continue;
        bStation = true;
        if (Cut(own.network) != pick.codes.network)
            continue;
        bNetwork = true;
        const auto cut = [](const std::optional<std::string>& s) {
            return s ? std::optional<std::string>(Cut(*s)) : std::nullopt;
        };
        // An absent location or channel matches only an absent one, not an empty text. If several
        // channels have the same codes, the lowest index is returned.
        if (cut(own.location) == pick.codes.location && cut(own.channel) == pick.codes.channel)
            return static_cast<std::uint8_t>(k);
    }
    // The reason names the first level at which every channel failed: station, then network, then
    // the full stream. Channel 0 stands for the recording in the message.
    const StreamCodes first = SavedCodesOf(rec, settings, 0);
    if (!bStation)
        reason = "station " + pick.codes.station + ", not this recording's " + Cut(first.station);
    else if (!bNetwork)
        reason = "network " + pick.codes.network + ", not this recording's " + Cut(first.network);
    else
        reason = "stream " + CodesText(pick.codes) + " is none of this recording's channels";
    return std::nullopt;
}

// The loaded sample the time was saved from: the first whose time shown to the millisecond is
// the time, else the nearest; nothing outside the recording.
std::optional<int> SampleOf(Instant t, const RecordingInfo& rec) {
    // Besides the missing rate, this keeps nSamples - 1 below from wrapping around on an empty
    // recording.
    if (rec.nSamplingRate == 0 || rec.nSamples == 0)
        return std::nullopt;
    // The start is reduced to its millisecond because saved times have no finer digits. With a
    // start at 0.000400 s, sample 0 is saved as 0.000, which would otherwise count as before the
    // recording.
    const Instant first{MillisecondsOf(rec.start) * 1000};
    const Instant last = InstantOfIndex(rec, rec.nSamples - 1);
    if (t < first || t > last)
        return std::nullopt;
    // Looking one microsecond earlier and adding one gives the first sample at or after t, also
    // when a sample falls exactly on t.
    std::int64_t n =
        SampleAtInstant(rec.start, Instant{t.nMicroseconds - 1}, rec.nSamplingRate) + 1;
    n = std::clamp<std::int64_t>(n, 0, static_cast<std::int64_t>(rec.nSamples) - 1);
    const Instant at = InstantOfIndex(rec, n);
    // A sample a full millisecond or more after t cannot be the one shown with that time, so the
    // sample before it is taken if it is strictly nearer. With samples 10 ms apart, 13 ms first
    // finds sample 2 at 20 ms and then steps back to sample 1 at 10 ms; 15 ms is a tie and stays
    // with sample 2.
    if (n > 0 && at.nMicroseconds >= t.nMicroseconds + 1000 &&
        t.nMicroseconds - InstantOfIndex(rec, n - 1).nMicroseconds <
            at.nMicroseconds - t.nMicroseconds)
        --n;
    return static_cast<int>(n);
}

// Any other text, or none, becomes a blank, which CodeOf takes as not stated; FirstMotionOf does
// the same.
char ArrivalOf(const std::string& onset) {
    return onset == "impulsive" ? 'I' : onset == "emergent" ? 'E' : ' ';
}

char FirstMotionOf(const std::string& polarity) {
    return polarity == "positive"      ? 'U'
           : polarity == "negative"    ? 'D'
           : polarity == "undecidable" ? 'N'
                                       : ' ';
}

// The weight whose uncertainty the writer gave, as it wrote it (six significant digits).
char WeightOf(const std::optional<double>& uncertainty, const PickFileSettings& settings) {
    if (!uncertainty)
        return ' ';
    // The tolerance is relative, since rounding to six digits shifts a value in proportion to its
    // size: 0.0123456789 comes back as 0.0123457, off by about 2e-8 where about 1.2e-7 is allowed.
    // If two weights share an uncertainty, the lower one is returned.
    for (std::size_t w = 0; w < settings.aUncertainty.size(); ++w)
        if (std::abs(settings.aUncertainty[w] - *uncertainty) <= 1e-5 * settings.aUncertainty[w])
            return static_cast<char>('0' + w);
    return ' ';
}

std::string CodeOf(Phase phase, char chArrival, char chFirstMotion, char chWeight) {
    // With nothing stated the code stays four blanks, so no phase code is made up for a pick that
    // had none; one known part is enough to build it.
    if (chArrival == ' ' && chFirstMotion == ' ' && chWeight == ' ')
        return "    ";
    return BuildPhaseCode(phase, chArrival, chFirstMotion, chWeight);
}

int SamplesOf(double dSeconds, const RecordingInfo& rec) {
    // Rounded, not cut off, because decimal seconds are seldom exact in binary: 0.29 s at a rate
    // of 100 multiplies to just under 29 and would become 28.
    return static_cast<int>(std::lround(dSeconds * rec.nSamplingRate));
}

// The intervals as the status bar gives them: from the milliseconds shown.
void SetIntervals(EventPicks& event, const RecordingInfo& rec) {
    const PhasePick& p = event.aPick[static_cast<int>(Phase::P)];
    const PhasePick& s = event.aPick[static_cast<int>(Phase::S)];
    const PhasePick& coda = event.aPick[static_cast<int>(Phase::Coda)];
    const auto ms = [&](const PhasePick& pick) { return MillisecondsOf(PickInstant(rec, pick)); };
    // S - P is taken without its sign, while P to coda keeps it, so a coda before the P gives a
    // negative interval. An interval whose picks are not both set keeps its default.
    if (p.bSet && s.bSet)
        event.dIntervalSP = static_cast<double>(std::llabs(ms(s) - ms(p))) / 1000.0;
    if (p.bSet && coda.bSet)
        event.dIntervalPCoda = static_cast<double>(ms(coda) - ms(p)) / 1000.0;
}

std::string SkippedList(const std::vector<SkippedPick>& skipped) {
    std::string text;
    for (std::size_t n = 0; n < skipped.size() && n < kMaxListedSkips; ++n) {
        if (n > 0)
            text += "\r\n";
        text += skipped[n].what + ": " + skipped[n].reason;
    }
    // With 43 skipped picks, 40 are listed and the last line reads "... and 3 more".
    if (skipped.size() > kMaxListedSkips)
        text += "\r\n... and " + std::to_string(skipped.size() - kMaxListedSkips) + " more";
    return text;
}

std::string Counted(std::size_t n, const char* szOne, const char* szMany) {
    return std::to_string(n) + " " + (n == 1 ? szOne : szMany);
}

// The whole file, or why it cannot be read as a pick file.
std::optional<std::string> ReadPickFileText(const std::string& path, std::string& reason) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // The error code overloads are used so that a bad path ends in a reason for the user, not in
    // an exception.
    if (ec || !std::filesystem::exists(status)) {
        reason = "the file does not exist";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        reason = "it is not a regular file";
        return std::nullopt;
    }
    // Checked before reading, so an oversized file is never brought into memory.
    const std::uintmax_t nBytes = std::filesystem::file_size(path, ec);
    if (ec || nBytes > kMaxPickFileBytes) {
        reason = "it is larger than 16 MB, more than a pick file of the program holds";
        return std::nullopt;
    }
    // Binary mode hands the bytes over unchanged, without any conversion of line ends.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set without end of file, and is caught
    // here.
    if (!in.good() && !in.eof()) {
        reason = "it cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace

// Each pick is checked on its own: one that fails is listed with its reason and the others still
// load. In each event the first pick that passes for a phase takes its slot, and an event left
// without picks is dropped.
LoadedPicks PicksForRecording(const PickFile& file, const RecordingInfo& rec,
                              const PickFileSettings& settings) {
    LoadedPicks out;
    for (std::size_t e = 0; e < file.events.size(); ++e) {
        EventPicks event;
        std::array<char, 3> aArrival{' ', ' ', ' '}, aMotion{' ', ' ', ' '}, aWeight{' ', ' ', ' '};
        for (const FilePick& pick : file.events[e].picks) {
            // The number is the event's place in the file, counted with the events that are
            // dropped, so it can differ from the number the event gets in the recording.
            const std::string what = "Event " + std::to_string(e + 1) + ", " +
                                     (pick.phaseHint.empty() ? "a pick" : pick.phaseHint) + " at " +
                                     pick.timeText;
            const auto skip = [&](std::string reason) {
                out.skipped.push_back({what, std::move(reason)});
            };
            const std::optional<Phase> phase = PhaseOfHint(pick.phaseHint);
            // Damage is reported ahead of an unknown phase, so the pick gets the reader's own,
            // more exact reason.
            if (!pick.damage.empty()) {
                skip(pick.damage);
                continue;
            }
            if (!phase) {
                skip("its phase \"" + pick.phaseHint +
                     "\" is none of P, Pg, Pn, Pb, S, Sg, Sn, Sb and END");
                continue;
            }
            PhasePick& to = event.aPick[static_cast<int>(*phase)];
            // The slot is filled only after all the checks below, so a rejected P does not keep a
            // later valid P of the same event out.
            if (to.bSet) {
                skip(*phase == Phase::Coda ? "the event has an end of the coda already"
                                           : std::string("the event has a") +
                                                 (*phase == Phase::P ? " P" : "n S") + " already");
                continue;
            }
            if (!pick.bWaveformId) {
                skip("it names no stream");
                continue;
            }
            std::string reason;
            const std::optional<std::uint8_t> nChannel = ChannelOf(pick, rec, settings, reason);
            if (!nChannel) {
                skip(reason);
                continue;
            }
            const std::optional<int> nSample = SampleOf(pick.time, rec);
            if (!nSample) {
                // The end is shown as the last sample's time; the test for nSamples avoids the
                // wrap of 0 - 1 on an empty recording, which also ends up here.
                skip("its time is outside the recording (" + IsoText(rec.start) + " to " +
                     IsoText(InstantOfIndex(rec, rec.nSamples ? rec.nSamples - 1 : 0)) + ")");
                continue;
            }
            to.bSet = true;
            to.nSample = *nSample;
            to.nChannel = *nChannel;
            if (*phase != Phase::Coda) {
                const auto names = PhaseNamesFor(*phase == Phase::S ? 2 : 1);
                // The first name in the phase's list is the default and is stored as an empty
                // text; only a different name is kept.
                to.phaseName = pick.phaseHint == names.front() ? "" : pick.phaseHint;
            }
            // Both bounds are needed, since one alone does not describe the interval; without them
            // the pick counts as not snapped. At a rate of 100, a bound of 0.05 s becomes 5
            // samples.
            if (pick.lowerUncertainty && pick.upperUncertainty && rec.nSamplingRate > 0) {
                to.bSnapped = true;
                to.nLowerSamples = SamplesOf(*pick.lowerUncertainty, rec);
                to.nUpperSamples = SamplesOf(*pick.upperUncertainty, rec);
            }
            const auto k = static_cast<std::size_t>(*phase);
            // Kept aside by phase until the event's picks are all read, because the codes of P and
            // S are put together in one go after the loop.
            aArrival[k] = ArrivalOf(pick.onset);
            aMotion[k] = FirstMotionOf(pick.polarity);
            aWeight[k] = WeightOf(pick.uncertainty, settings);
            ++out.nPicks;
        }
        if (!event.aPick[0].bSet && !event.aPick[1].bSet && !event.aPick[2].bSet)
            continue;
        event.codeOfP = CodeOf(Phase::P, aArrival[0], aMotion[0], aWeight[0]);
        event.codeOfS = CodeOf(Phase::S, aArrival[1], aMotion[1], aWeight[1]);
        // Has to follow the loop: the picks may stand in any order in the file, and each interval
        // needs two of them.
        SetIntervals(event, rec);
        out.events.push_back(std::move(event));
    }
    return out;
}

std::string PicksPathBeside(std::string_view recordingPath) {
    // Added to the full name, extension included, so "a.dat" gives "a.dat.picks.xml" and
    // recordings that differ only in extension do not share a file.
    return std::string(recordingPath) + ".picks.xml";
}

// Changes nothing in the program: it returns either the loaded picks or the reason there are none,
// so the caller can refuse a file before any pick is touched.
PickFileLoad ReadPickFileFor(const std::string& path, const RecordingInfo& rec,
                             const PickFileSettings& settings) {
    PickFileLoad load;
    const std::optional<std::string> text = ReadPickFileText(path, load.reason);
    if (!text)
        return load;
    const PickFile file = ReadQuakeMlPicks(*text);
    if (file.refusal) {
        load.reason = *file.refusal;
        return load;
    }
    LoadedPicks loaded = PicksForRecording(file, rec, settings);
    // Only a file that yields no event at all is refused, with a plain message if it had no picks
    // and the list of reasons if none fitted. When some fit, the load succeeds and carries the
    // skipped ones along.
    if (loaded.events.empty()) {
        load.reason = loaded.skipped.empty() ? std::string(LoadPicksText::NoPicks)
                                             : std::string(LoadPicksText::NoneFits) + ":\r\n" +
                                                   SkippedList(loaded.skipped);
        return load;
    }
    load.loaded = std::move(loaded);
    return load;
}

bool LoadPicksFile(TremvikState& state, PickingFrame& frame, const std::string& path) {
    if (!state.bRecordingLoaded || state.bCompanionLinked)
        return false;
    const PickFileLoad load = ReadPickFileFor(path, state.Recording(), ReadPickFileSettings());
    if (!load.loaded) {
        frame.ShowMessage(PathMessage(LoadPicksText::CannotLoad, path, load.reason));
        return false;
    }
    const LoadedPicks& loaded = *load.loaded;
    // Must be read before AddEvents, after which there are always picks. If picks were there
    // before, or some were skipped, the file and the recording differ and the picks are not marked
    // as saved.
    const bool bHadPicks = AnyPickSet(state);
    // The list is never empty here, since ReadPickFileFor refuses that case, so the events are
    // added as one undoable step.
    AddEvents(state, frame, loaded.events);
    // The file holds exactly what is shown: nothing to save yet.
    if (!bHadPicks && loaded.skipped.empty())
        MarkPicksSaved(state, frame);
    // Left without a full stop, because the status text ends it with one while the message goes on
    // with the number of skipped picks.
    const std::string done = "Loaded " + Counted(loaded.events.size(), "event", "events") + " (" +
                             Counted(loaded.nPicks, "pick", "picks") + ") from \"" + path + "\"";
    frame.SetStatusText(0, done + ".");
    if (!loaded.skipped.empty())
        frame.ShowMessageWithReason(
            done + "; " + Counted(loaded.skipped.size(), "pick was", "picks were") + " skipped.",
            SkippedList(loaded.skipped));
    return true;
}

void LoadPicksCommand(TremvikState& state, PickingFrame& frame) {
    if (!state.bRecordingLoaded || state.bCompanionLinked)
        return;
    std::string path;
    // The path beside the recording is the suggestion; when the choice is cancelled nothing is
    // loaded.
    if (frame.ChooseLoadPicksFile(PicksPathBeside(state.Recording().path), path))
        LoadPicksFile(state, frame, path);
}

void OfferPicksBeside(TremvikState& state, PickingFrame& frame) {
    // An empty recording path would turn into the bare name ".picks.xml" in the working directory,
    // which belongs to no recording.
    if (!state.bRecordingLoaded || state.bCompanionLinked || state.Recording().path.empty())
        return;
    const std::string path = PicksPathBeside(state.Recording().path);
    std::error_code ec;
    // A missing or unreachable file is passed over silently, as the user has not asked for one;
    // problems with its content are reported by LoadPicksFile after the user agrees.
    if (!std::filesystem::is_regular_file(path, ec))
        return;
    if (frame.AskLoadPicksBeside("The picks file \"" + path +
                                 "\" stands beside the recording. Load its picks?"))
        LoadPicksFile(state, frame, path);
}

}  // namespace tremvik
