// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>
#include <string>

#include "core/picking/PickFileWriters.h"
#include "core/picking/SavedPicks.h"

namespace tremvik {

namespace {

// The codes of a waveform stream are at most 8 characters.
constexpr std::size_t kMaxCodeChars = 8;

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

std::string Code(const std::string& text) {
    return Escaped(text.substr(0, kMaxCodeChars));
}

// A path segment of a resource identifier: letters, digits and "-._" only.
std::string IdSegment(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        const bool bPlain = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') ||
                            (ch >= '0' && ch <= '9') || ch == '-' || ch == '.' || ch == '_';
        out += bPlain ? ch : '_';
    }
    return out.empty() ? std::string(kNoStationCode) : out;
}

std::string Number(double d) {
    char szText[32];
    std::snprintf(szText, sizeof szText, "%.6g", d);
    return szText;
}

std::string CreationInfo(const SavedPicks& picks, const std::string& indent) {
    std::string xml = indent + "<creationInfo>\n";
    xml += indent + "  <author>" + Escaped(picks.program) + "</author>\n";
    xml += indent + "  <creationTime>" + IsoText(picks.creationTime) + "</creationTime>\n";
    if (!picks.version.empty())
        xml += indent + "  <version>" + Escaped(picks.version) + "</version>\n";
    xml += indent + "</creationInfo>\n";
    return xml;
}

std::string Pick(const SavedPicks& picks, const SavedPick& pick, const std::string& id,
                 const char* szPhaseHint) {
    const std::string in = "        ";
    std::string xml = "      <pick publicID=\"" + id + "\">\n";
    xml += in + "<time>\n";
    xml += in + "  <value>" + IsoText(pick.time) + "</value>\n";
    if (pick.chWeight >= '0' && pick.chWeight <= '4')
        xml += in + "  <uncertainty>" +
               Number(picks.aUncertainty[static_cast<std::size_t>(pick.chWeight - '0')]) +
               "</uncertainty>\n";
    xml += in + "</time>\n";
    const std::string& station = pick.codes.station.empty() ? picks.station : pick.codes.station;
    xml += in + "<waveformID networkCode=\"" + Code(pick.codes.network) + "\" stationCode=\"" +
           Code(station.empty() ? std::string(kNoStationCode) : station) + "\"";
    if (pick.codes.location)
        xml += " locationCode=\"" + Code(*pick.codes.location) + "\"";
    if (pick.codes.channel)
        xml += " channelCode=\"" + Code(*pick.codes.channel) + "\"";
    xml += "/>\n";
    if (const char* szOnset = OnsetOf(pick.chArrival))
        xml += in + "<onset>" + szOnset + "</onset>\n";
    xml += in + "<phaseHint>" + szPhaseHint + "</phaseHint>\n";
    if (const char* szPolarity = PolarityOf(pick.chFirstMotion))
        xml += in + "<polarity>" + szPolarity + "</polarity>\n";
    xml += in + "<evaluationMode>manual</evaluationMode>\n";
    xml += CreationInfo(picks, in);
    xml += "      </pick>\n";
    return xml;
}

}  // namespace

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

std::string QuakeMlOfPicks(const SavedPicks& picks) {
    // One name for the event: the network and station codes and the recording's start.
    const CalendarTime t = CalendarOf(picks.start);
    char szStart[32];
    std::snprintf(szStart, sizeof szStart, "%04d%02d%02dT%02d%02d%02d", t.nYear, t.nMonth, t.nDay,
                  t.nHour, t.nMinute, t.nSecond);
    const std::string base = "smi:local/tremvik/" + IdSegment(picks.network) + "." +
                             IdSegment(picks.station) + "/" + szStart;

    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml +=
        "<q:quakeml xmlns:q=\"http://quakeml.org/xmlns/quakeml/1.2\" "
        "xmlns=\"http://quakeml.org/xmlns/bed/1.2\">\n";
    xml += "  <eventParameters publicID=\"" + base + "/eventParameters\">\n";
    xml += "    <event publicID=\"" + base + "/event\">\n";
    if (picks.p)
        xml += Pick(picks, *picks.p, base + "/pick/P", "P");
    if (picks.s)
        xml += Pick(picks, *picks.s, base + "/pick/S", "S");
    if (picks.coda)
        xml += Pick(picks, *picks.coda, base + "/pick/END", "END");
    xml += CreationInfo(picks, "      ");
    xml += "    </event>\n";
    xml += "  </eventParameters>\n";
    xml += "</q:quakeml>\n";
    return xml;
}

}  // namespace tremvik
