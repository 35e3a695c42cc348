// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>

#include "core/picking/PickFileWriters.h"
#include "core/picking/SavedPicks.h"

namespace tremvik {

namespace {

// The codes of a waveform stream are at most 8 characters.
constexpr std::size_t kMaxCodeChars = 8;

// The result is UTF-8 that can stand both in element text and in quoted attributes, as the two
// quote characters are replaced too. An ampersand is escaped whatever follows it, so text must be
// passed in raw and escaped once.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Control characters are not allowed in XML 1.0; 8-bit ones are taken as Latin-1.
                if (static_cast<unsigned char>(ch) < 0x20) {
                    out += ' ';
                } else if (static_cast<unsigned char>(ch) >= 0x80) {
                    // A Latin-1 byte becomes two UTF-8 bytes: its top two bits go into the lead
                    // byte, its low six into the second. For example 0xE9 gives 0xC0 | 0x03 = 0xC3
                    // and 0x80 | 0x29 = 0xA9.
                    out += static_cast<char>(0xC0 | static_cast<unsigned char>(ch) >> 6);
                    out += static_cast<char>(0x80 | (static_cast<unsigned char>(ch) & 0x3F));
                } else {
                    out += ch;
                }
                break;
        }
    }
    return out;
}

// The cut comes before the escaping, so the limit counts the code's own characters and can't split
// an entity in the middle.
std::string Code(const std::string& text) {
    return Escaped(text.substr(0, kMaxCodeChars));
}

// A path segment of a resource identifier: letters, digits and "-._" only.
std::string IdSegment(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const bool bPlain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                            (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_';
        // One character out for each one in: "A/B C" becomes "A_B_C", so different names can end
        // up as the same segment.
        out += bPlain ? ch : '_';
    }
    // An empty segment would leave a hole in the identifier, so the placeholder code takes its
    // place.
    return out.empty() ? std::string(kNoStationCode) : out;
}

// Six significant digits rather than six decimals, so small amplitudes in metres keep their
// figures: 0.0000001234567 is written as 1.23457e-07.
std::string Number(double d) {
    char szText[32];
    std::snprintf(szText, sizeof szText, "%.6g", d);
    return szText;
}

// The indent is that of the creationInfo element itself; its children go two spaces deeper. That
// lets picks, amplitudes, magnitudes and the event share it at their different depths.
std::string CreationInfo(const SavedPicks& picks, const std::string& indent) {
    std::string xml = indent + "<creationInfo>\n";
    xml += indent + "  <author>" + Escaped(picks.program) + "</author>\n";
    xml += indent + "  <creationTime>" + IsoText(picks.creationTime) + "</creationTime>\n";
    if (!picks.version.empty())
        xml += indent + "  <version>" + Escaped(picks.version) + "</version>\n";
    xml += indent + "</creationInfo>\n";
    return xml;
}

// Declared ahead because Pick calls it before its definition.
std::string WaveformId(const StreamCodes& codes, const std::string& station, const std::string& in);

// The id goes into the attribute unescaped, so it must be built from IdSegment's output and fixed
// text. The default hint serves a pick that carries no phase name of its own.
std::string Pick(const SavedPicks& picks, const SavedPick& pick, const std::string& id,
                 const char* szDefaultHint) {
    const std::string hint = pick.phaseHint.empty() ? szDefaultHint : Escaped(pick.phaseHint);
    const std::string in = "        ";
    std::string xml = "      <pick publicID=\"" + id + "\">\n";
    xml += in + "<time>\n";
    xml += in + "  <value>" + IsoText(pick.time) + "</value>\n";
    // A snapped pick needs both sides set to be written as a pair. Otherwise the weight digit
    // picks one of the five figures in seconds: '2' gives aUncertainty[2], 0.2 by default. A blank
    // weight, as SavedPicksOfEvent leaves on a coda pick, gives a time without uncertainty.
    if (pick.lowerUncertainty && pick.upperUncertainty) {
        // The stretch the onset snap found stands for the weight's symmetric figure.
        xml +=
            in + "  <lowerUncertainty>" + Number(*pick.lowerUncertainty) + "</lowerUncertainty>\n";
        xml +=
            in + "  <upperUncertainty>" + Number(*pick.upperUncertainty) + "</upperUncertainty>\n";
    } else if (pick.chWeight >= '0' && pick.chWeight <= '4') {
        xml += in + "  <uncertainty>" +
               Number(picks.aUncertainty[static_cast<std::size_t>(pick.chWeight - '0')]) +
               "</uncertainty>\n";
    }
    xml += in + "</time>\n";
    xml +=
        WaveformId(pick.codes, pick.codes.station.empty() ? picks.station : pick.codes.station, in);
    // A null pointer means the character has no QuakeML term; the element is then left out instead
    // of being written empty. The polarity below works the same way.
    if (const char* szOnset = OnsetOf(pick.chArrival))
        xml += in + "<onset>" + szOnset + "</onset>\n";
    xml += in + "<phaseHint>" + hint + "</phaseHint>\n";
    if (const char* szPolarity = PolarityOf(pick.chFirstMotion))
        xml += in + "<polarity>" + szPolarity + "</polarity>\n";
    xml += in + "<evaluationMode>manual</evaluationMode>\n";
    xml += CreationInfo(picks, in);
    xml += "      </pick>\n";
    return xml;
}

// The station comes apart from the codes so that a caller can pass its own fallback; if that is
// empty too, kNoStationCode is written, so stationCode never is.
std::string WaveformId(const StreamCodes& codes, const std::string& station,
                       const std::string& in) {
    std::string xml = in + "<waveformID networkCode=\"" + Code(codes.network) +
                      "\" stationCode=\"" +
                      Code(station.empty() ? std::string(kNoStationCode) : station) + "\"";
    // An absent location leaves the attribute out, while one that is present but empty is written
    // as an empty attribute. A channel code such as "XX.ABC..HHZ" gives the second kind.
    if (codes.location)
        xml += " locationCode=\"" + Code(*codes.location) + "\"";
    if (codes.channel)
        xml += " channelCode=\"" + Code(*codes.channel) + "\"";
    return xml + "/>\n";
}

// The Wood-Anderson amplitude (of magnification 1, in m) read on the S pick's window.
std::string Amplitude(const SavedPicks& picks, const SavedAmplitude& a, const std::string& base) {
    const std::string in = "        ";
    std::string xml = "      <amplitude publicID=\"" + base + "/amplitude/AML\">\n";
    xml += in + "<genericAmplitude>\n" + in + "  <value>" + Number(a.dGenericMetres) +
           "</value>\n" + in + "</genericAmplitude>\n";
    xml += in + "<type>AML</type>\n";
    xml += in + "<category>point</category>\n";
    xml += in + "<unit>m</unit>\n";
    xml += in + "<timeWindow>\n";
    xml += in + "  <begin>" + Number(a.dWindowBegin) + "</begin>\n";
    xml += in + "  <end>" + Number(a.dWindowEnd) + "</end>\n";
    // The S pick is dereferenced here without a test, so a caller must have made sure that it is
    // set, as QuakeMlOfEvents does.
    xml += in + "  <reference>" + IsoText(picks.s->time) + "</reference>\n";
    xml += in + "</timeWindow>\n";
    // This must be spelled exactly as the publicID that QuakeMlOfEvents gives the S pick, or the
    // reference leads nowhere.
    xml += in + "<pickID>" + base + "/pick/S</pickID>\n";
    xml += WaveformId(a.codes, a.codes.station, in);
    xml += in + "<scalingTime>\n" + in + "  <value>" + IsoText(a.time) + "</value>\n" + in +
           "</scalingTime>\n";
    xml += in + "<magnitudeHint>ML</magnitudeHint>\n";
    xml += in + "<evaluationMode>manual</evaluationMode>\n";
    xml += CreationInfo(picks, in);
    xml += "      </amplitude>\n";
    return xml;
}

// The type is also the last part of the publicID, so two magnitudes of one event must differ in
// type, as ML and Md do. Set bAmplitude only when Amplitude has been written with the same base,
// since the amplitudeID refers to it.
std::string StationMagnitude(const SavedPicks& picks, double dMagnitude, const char* szType,
                             const std::string& base, const StreamCodes& codes, bool bAmplitude) {
    const std::string in = "        ";
    std::string xml =
        "      <stationMagnitude publicID=\"" + base + "/stationMagnitude/" + szType + "\">\n";
    char sz[32];
    std::snprintf(sz, sizeof sz, "%.2f", dMagnitude);
    xml += in + "<mag>\n" + in + "  <value>" + sz + "</value>\n" + in + "</mag>\n";
    xml += in + "<type>" + szType + "</type>\n";
    if (bAmplitude)
        xml += in + "<amplitudeID>" + base + "/amplitude/AML</amplitudeID>\n";
    xml += WaveformId(codes, codes.station.empty() ? picks.station : codes.station, in);
    xml += CreationInfo(picks, in);
    xml += "      </stationMagnitude>\n";
    return xml;
}

}  // namespace

// Capital letters only; anything else, a blank included, gives null, which Pick takes as no onset
// to write.
const char* OnsetOf(char chArrival) {
    switch (chArrival) {
        case 'I':
            return "impulsive";
        case 'E':
            return "emergent";
        default:
            return nullptr;
    }
}

// Letters and signs are two spellings of the same motion. 'N' is an explicit statement and is
// written as undecidable, whereas a blank gives null and no element.
const char* PolarityOf(char chFirstMotion) {
    switch (chFirstMotion) {
        case 'U':
        case '+':
            return "positive";
        case 'D':
        case '-':
            return "negative";
        case 'N':
            return "undecidable";
        default:
            return nullptr;
    }
}

// The span views the one object without copying it. With a single event the identifiers carry no
// event number.
std::string QuakeMlOfPicks(const SavedPicks& picks) {
    return QuakeMlOfEvents(std::span<const SavedPicks>(&picks, 1));
}

// Builds the whole document in memory, with the picks of an event ahead of the amplitude and
// magnitudes that rest on them. An empty list still gives a complete document, with no event
// inside eventParameters.
std::string QuakeMlOfEvents(std::span<const SavedPicks> events) {
    // Stands for the first event when there is none, so that the name can still be built, from the
    // default codes and start.
    static const SavedPicks kNone;
    const SavedPicks& first = events.empty() ? kNone : events.front();
    // One name for the file: the network and station codes and the recording's start.
    const CalendarTime t = CalendarOf(first.start);
    char szStart[32];
    // A start on 5 March 2024 at 07:08:09 gives "20240305T070809"; fractions of a second are left
    // out.
    std::snprintf(szStart, sizeof szStart, "%04d%02d%02dT%02d%02d%02d", t.nYear, t.nMonth, t.nDay,
                  t.nHour, t.nMinute, t.nSecond);
    const std::string root = "smi:local/tremvik/" + IdSegment(first.network) + "." +
                             IdSegment(first.station) + "/" + szStart;

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml +=
        "<q:quakeml xmlns:q=\"http://quakeml.org/xmlns/quakeml/1.2\" "
        "xmlns=\"http://quakeml.org/xmlns/bed/1.2\">\n";
    xml += "  <eventParameters publicID=\"" + root + "/eventParameters\">\n";
    for (std::size_t n = 0; n < events.size(); ++n) {
        const SavedPicks& picks = events[n];
        // A file of one event keeps the names it always had; more are numbered from 1.
        const std::string base = events.size() == 1 ? root : root + "/" + std::to_string(n + 1);
        xml += "    <event publicID=\"" + base + "/event\">\n";
        if (picks.p)
            xml += Pick(picks, *picks.p, base + "/pick/P", "P");
        if (picks.s)
            xml += Pick(picks, *picks.s, base + "/pick/S", "S");
        if (picks.coda)
            xml += Pick(picks, *picks.coda, base + "/pick/END", "END");
        // The amplitude refers to the S pick by its identifier and takes its time as reference, so
        // without S it is skipped, and its ML with it.
        if (picks.amplitude && picks.s) {
            xml += Amplitude(picks, *picks.amplitude, base);
            if (picks.amplitude->localMagnitude)
                xml += StationMagnitude(picks, *picks.amplitude->localMagnitude, "ML", base,
                                        picks.amplitude->codes, true);
        }
        // Md comes from the coda, so it names the coda pick's stream and has no amplitude to refer
        // to.
        if (picks.durationMagnitude && picks.coda)
            xml += StationMagnitude(picks, *picks.durationMagnitude, "Md", base, picks.coda->codes,
                                    false);
        xml += CreationInfo(picks, "      ");
        xml += "    </event>\n";
    }
    xml += "  </eventParameters>\n";
    xml += "</q:quakeml>\n";
    return xml;
}

}  // namespace tremvik
