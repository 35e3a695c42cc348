// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/stationxml/StationXmlReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <pugixml.hpp>

#include "core/formats/stationxml/StationXmlChecks.h"
#include "core/formats/stationxml/StationXmlTime.h"

namespace tremvik {

namespace {

// A fault of one channel's response; the channel is kept with the message.
struct ChannelFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Element names without a namespace prefix: files may qualify them.
std::string_view LocalName(const char* name) {
    // "fsx:Station" gives "Station"; a name without a colon comes back whole. The view points into
    // the caller's string and copies nothing.
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// Looks at direct children only and returns the first match in document order. Without a match it
// returns a null node, which pugixml lets callers query as if it were empty, so lookups can be
// nested without a test in between.
pugi::xml_node Child(pugi::xml_node node, std::string_view name) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c.name()) == name)
            return c;
    return {};
}

// Calls f for the direct children of that name in document order. An exception from f ends the
// loop and passes through, which is how a ChannelFault leaves a list halfway.
template <typename F>
void ForEachChild(pugi::xml_node node, std::string_view name, F&& f) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && LocalName(c.name()) == name)
            f(c);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() &&
           (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The node's text without surrounding white space; a null node gives an empty string, so a missing
// element and an empty one look the same here.
std::string Text(pugi::xml_node node) {
    return std::string(Trim(node.child_value()));
}

// The whole text must be one finite number: "12.5 Hz" is refused because characters are left over,
// and "inf" and "nan" because std::from_chars would accept them.
std::optional<double> ParseDouble(std::string_view s) {
    s = Trim(s);
    // std::from_chars takes a minus sign but no plus sign, so "+3.5" would fail without this.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The number of a child element; fallback when the element is missing.
double NumberOf(pugi::xml_node node, std::string_view name, std::optional<double> fallback,
                const std::string& where) {
    const pugi::xml_node c = Child(node, name);
    if (!c) {
        // The fallback stands in for a missing element only. One that is present but unreadable
        // still throws below, so a damaged value is never replaced by a default.
        if (fallback)
            return *fallback;
        throw ChannelFault(where + " has no " + std::string(name));
    }
    const auto value = ParseDouble(c.child_value());
    if (!value)
        throw ChannelFault(where + " has " + std::string(name) + " \"" + Text(c) +
                           "\", not a number");
    return *value;
}

// For values a channel or station can do without: missing and unreadable both become NaN instead
// of a fault, so callers have to test with std::isfinite, not against 0.
double OptionalNumber(pugi::xml_node node, std::string_view name) {
    const pugi::xml_node c = Child(node, name);
    const auto value = c ? ParseDouble(c.child_value()) : std::nullopt;
    return value ? *value : std::nan("");
}

std::string UnitName(pugi::xml_node node, std::string_view name) {
    const pugi::xml_node units = Child(node, name);
    return units ? Text(Child(units, "Name")) : std::string();
}

// Three outcomes: nOpen when the attribute is missing or blank, the parsed time, or nullopt when
// there is text that is not a time. The caller decides whether the last is a fault.
std::optional<std::int64_t> TimeAttribute(pugi::xml_node node, const char* name,
                                          std::int64_t nOpen) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a || Trim(a.value()).empty())
        return nOpen;
    return ParseIsoTimeMicros(a.value());
}

// Neither part has a fallback, so a root that lacks its Real or Imaginary element makes the whole
// response unreadable instead of counting as 0.
std::vector<std::complex<double>> Roots(pugi::xml_node pz, std::string_view name,
                                        const std::string& where) {
    std::vector<std::complex<double>> roots;
    ForEachChild(pz, name, [&](pugi::xml_node r) {
        roots.emplace_back(NumberOf(r, "Real", std::nullopt, where),
                           NumberOf(r, "Imaginary", std::nullopt, where));
    });
    return roots;
}

// One unreadable value discards the whole list by throwing, since leaving it out would shift the
// coefficients after it. No elements at all give an empty list, which ResponseFault judges later
// where a filter needs coefficients.
std::vector<double> Numbers(pugi::xml_node node, std::string_view name, const std::string& where) {
    std::vector<double> values;
    ForEachChild(node, name, [&](pugi::xml_node c) {
        const auto value = ParseDouble(c.child_value());
        if (!value)
            throw ChannelFault(where + " has " + std::string(name) + " \"" + Text(c) +
                               "\", not a number");
        values.push_back(*value);
    });
    return values;
}

PolesZerosFilter ReadPolesZeros(pugi::xml_node pz, const std::string& where) {
    PolesZerosFilter f;
    // The type is compared as exact text after trimming. A missing element arrives as an empty
    // string and is refused as unknown, because the roots mean nothing without their unit.
    const std::string type = Text(Child(pz, "PzTransferFunctionType"));
    if (type == "LAPLACE (RADIANS/SECOND)")
        f.type = PzTransferType::LaplaceRadians;
    else if (type == "LAPLACE (HERTZ)")
        f.type = PzTransferType::LaplaceHertz;
    else if (type == "DIGITAL (Z-TRANSFORM)")
        f.type = PzTransferType::Digital;
    else
        throw ChannelFault(where + " has poles and zeros of unknown type \"" + type + "\"");
    f.dNormalizationFactor = NumberOf(pz, "NormalizationFactor", 1.0, where);
    f.dNormalizationFrequency = NumberOf(pz, "NormalizationFrequency", 0.0, where);
    f.zeros = Roots(pz, "Zero", where);
    f.poles = Roots(pz, "Pole", where);
    return f;
}

CoefficientsFilter ReadCoefficients(pugi::xml_node cf, const std::string& where) {
    CoefficientsFilter f;
    const std::string type = Text(Child(cf, "CfTransferFunctionType"));
    if (type == "DIGITAL")
        f.type = CoefficientsType::Digital;
    else if (type == "ANALOG (RADIANS/SECOND)")
        f.type = CoefficientsType::AnalogRadians;
    else if (type == "ANALOG (HERTZ)")
        f.type = CoefficientsType::AnalogHertz;
    else
        throw ChannelFault(where + " has coefficients of unknown type \"" + type + "\"");
    f.adNumerator = Numbers(cf, "Numerator", where);
    f.adDenominator = Numbers(cf, "Denominator", where);
    return f;
}

FirStageFilter ReadFir(pugi::xml_node fir, const std::string& where) {
    FirStageFilter f;
    const std::string symmetry = Text(Child(fir, "Symmetry"));
    // A missing Symmetry counts as NONE, so the listed coefficients are then taken as the complete
    // filter.
    if (symmetry == "NONE" || symmetry.empty())
        f.symmetry = FirSymmetry::None;
    else if (symmetry == "ODD")
        f.symmetry = FirSymmetry::Odd;
    else if (symmetry == "EVEN")
        f.symmetry = FirSymmetry::Even;
    else
        throw ChannelFault(where + " has a FIR of unknown symmetry \"" + symmetry + "\"");
    f.adListed = Numbers(fir, "NumeratorCoefficient", where);
    f.adCoefficients = f.adListed;
    // ODD lists the first half and the middle tap, EVEN the first half.
    const std::size_t n = f.adListed.size();
    // Mirrors the listed taps behind themselves. EVEN repeats the last one: a b c becomes a b c c
    // b a. ODD starts one earlier, so the middle tap stays single: a b c becomes a b c b a. The n
    // > 0 test keeps n - 1 from wrapping round on an empty list.
    if (f.symmetry == FirSymmetry::Even)
        for (std::size_t k = n; k-- > 0;) f.adCoefficients.push_back(f.adListed[k]);
    else if (f.symmetry == FirSymmetry::Odd && n > 0)
        for (std::size_t k = n - 1; k-- > 0;) f.adCoefficients.push_back(f.adListed[k]);
    return f;
}

// Reads one stage; nIndex is the count of stages read before it. Faults are thrown as ChannelFault
// with the stage number in the text, and ReadChannel catches them, so one bad stage costs the
// channel its response but not the rest of the file.
ResponseStage ReadStage(pugi::xml_node node, std::size_t nIndex) {
    ResponseStage stage;
    const auto number = ParseDouble(node.attribute("number").value());
    // Without a usable number attribute the position counts from 1, so the third stage becomes 3.
    // The range test comes before the cast because converting a double that does not fit an int is
    // undefined.
    stage.nNumber = number && *number >= 0 && *number < 1e6 ? static_cast<int>(*number)
                                                            : static_cast<int>(nIndex + 1);
    const std::string where = "stage " + std::to_string(stage.nNumber);
    pugi::xml_node filter;
    // The first filter kind found wins, in this order. A stage with none of them is allowed and
    // keeps the default filter, as one that holds just a gain does.
    if ((filter = Child(node, "PolesZeros")))
        stage.filter = ReadPolesZeros(filter, where);
    else if ((filter = Child(node, "Coefficients")))
        stage.filter = ReadCoefficients(filter, where);
    else if ((filter = Child(node, "FIR")))
        stage.filter = ReadFir(filter, where);
    else if (Child(node, "ResponseList") || Child(node, "Polynomial"))
        throw ChannelFault(where + " is a response list or polynomial, which is not supported");
    // Units are taken from inside the filter element, so a stage without a filter has none and
    // ResponseFault passes over it when it compares neighbouring stages.
    if (filter) {
        stage.inputUnits = UnitName(filter, "InputUnits");
        stage.outputUnits = UnitName(filter, "OutputUnits");
    }
    if (const pugi::xml_node d = Child(node, "Decimation")) {
        Decimation dec;
        dec.dInputSampleRate = NumberOf(d, "InputSampleRate", std::nullopt, where);
        const double factor = NumberOf(d, "Factor", std::nullopt, where);
        const double offset = NumberOf(d, "Offset", 0.0, where);
        // The factor must be a whole number from 1 to 1e6: 2.5 is refused, not rounded. This also
        // keeps the cast below in range and the division by nFactor in ResponseFault away from 0.
        if (dec.dInputSampleRate <= 0 || factor < 1 || factor > 1e6 || factor != std::floor(factor))
            throw ChannelFault(where + " has a decimation of input rate " +
                               Text(Child(d, "InputSampleRate")) + " and factor " +
                               Text(Child(d, "Factor")));
        dec.nFactor = static_cast<int>(factor);
        // Unlike the factor, an offset outside the range is not a fault but becomes 0.
        dec.nOffset = offset >= 0 && offset < 1e6 ? static_cast<int>(offset) : 0;
        dec.dDelay = NumberOf(d, "Delay", 0.0, where);
        dec.dCorrection = NumberOf(d, "Correction", 0.0, where);
        stage.decimation = dec;
    }
    if (const pugi::xml_node g = Child(node, "StageGain")) {
        stage.dGain = NumberOf(g, "Value", std::nullopt, where + " gain");
        stage.dGainFrequency = NumberOf(g, "Frequency", 0.0, where + " gain");
    }
    return stage;
}

ChannelResponse ReadResponse(pugi::xml_node node) {
    ChannelResponse response;
    // A sensitivity takes precedence: a polynomial is refused only when there is no
    // InstrumentSensitivity beside it. With neither, the stages are still read and ResponseFault
    // decides whether they suffice.
    if (const pugi::xml_node s = Child(node, "InstrumentSensitivity")) {
        InstrumentSensitivity sens;
        sens.dValue = NumberOf(s, "Value", std::nullopt, "the sensitivity");
        sens.dFrequency = NumberOf(s, "Frequency", 0.0, "the sensitivity");
        sens.inputUnits = UnitName(s, "InputUnits");
        sens.outputUnits = UnitName(s, "OutputUnits");
        response.sensitivity = sens;
    } else if (Child(node, "InstrumentPolynomial")) {
        throw ChannelFault("an instrument polynomial is not supported");
    }
    ForEachChild(node, "Stage", [&](pugi::xml_node st) {
        response.stages.push_back(ReadStage(st, response.stages.size()));
    });
    return response;
}

// Returns a channel in every case. What goes wrong with its dates or response ends up in ch.fault,
// so a lookup can later say why the channel has no usable response.
StationChannel ReadChannel(pugi::xml_node node, const std::string& szFile,
                           const std::string& szNetwork, const std::string& szStation) {
    StationChannel ch;
    ch.file = szFile;
    ch.network = szNetwork;
    ch.station = szStation;
    ch.location = Trim(node.attribute("locationCode").value());
    // "--" is a way to write the blank location code; it is stored as empty, and
    // FindChannelResponse does the same to the code it is asked for, so both spellings match.
    if (ch.location == "--")
        ch.location.clear();
    ch.channel = Trim(node.attribute("code").value());
    ch.dLatitude = OptionalNumber(node, "Latitude");
    ch.dLongitude = OptionalNumber(node, "Longitude");
    ch.dElevation = OptionalNumber(node, "Elevation");
    ch.dDepth = OptionalNumber(node, "Depth");
    const double rate = OptionalNumber(node, "SampleRate");
    // 0 stands for an unknown rate and makes ResponseFault derive one from the decimations.
    ch.dSampleRate = std::isfinite(rate) && rate > 0 ? rate : 0.0;
    // ChannelCode reads the network, station, location and channel set above, so the prefix has to
    // be built after them.
    const std::string prefix = szFile + ": " + ChannelCode(ch) + ": ";
    const auto start = TimeAttribute(node, "startDate", kOpenStartMicros);
    const auto end = TimeAttribute(node, "endDate", kOpenEndMicros);
    if (!start || !end) {
        ch.fault = prefix + "its start or end date is not a time";
        return ch;
    }
    ch.nStartMicros = *start;
    ch.nEndMicros = *end;
    const pugi::xml_node r = Child(node, "Response");
    if (!r) {
        ch.fault = prefix + "it has no response";
        return ch;
    }
    try {
        ch.response = ReadResponse(r);
        // A response that was read but fails this check stays in the channel beside its fault; one
        // that could not be read leaves the channel without a response.
        if (const std::string fault = ResponseFault(*ch.response, ch.dSampleRate); !fault.empty())
            ch.fault = prefix + fault;
    } catch (const ChannelFault& e) {
        ch.response.reset();
        ch.fault = prefix + e.what();
    }
    return ch;
}

// The version is compared as text, so "1.10" or "2.0" is refused. An empty result means the
// version is accepted.
std::string VersionFault(pugi::xml_node root) {
    const std::string_view version = Trim(root.attribute("schemaVersion").value());
    if (version == "1.0" || version == "1.1" || version == "1.2" || version == "1")
        return {};
    if (version.empty())
        return "StationXML without a schemaVersion";
    return "StationXML version " + std::string(version) + " is not 1.0, 1.1 or 1.2";
}

}  // namespace

std::string ChannelCode(const StationChannel& c) {
    return c.network + "." + c.station + "." + c.location + "." + c.channel;
}

// Faults come at two levels. Bad XML, a foreign root element or an unknown version end the read
// with result.error set and bRead not set; a fault inside a channel stays with that channel and
// reading goes on. A document without networks therefore still counts as read.
StationXmlResult ReadStationXml(std::string_view text, const std::string& szFileName) {
    StationXmlResult result;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!parsed) {
        result.error = szFileName + ": not well-formed XML (" + parsed.description() + " at byte " +
                       std::to_string(parsed.offset) + ")";
        return result;
    }
    const pugi::xml_node root = doc.document_element();
    if (!root || LocalName(root.name()) != "FDSNStationXML") {
        result.error = szFileName + ": not FDSN StationXML (the root element is <" +
                       std::string(root ? root.name() : "") + ">)";
        return result;
    }
    if (const std::string fault = VersionFault(root); !fault.empty()) {
        result.error = szFileName + ": " + fault;
        return result;
    }
    ForEachChild(root, "Network", [&](pugi::xml_node net) {
        NetworkRecord network;
        network.code = Trim(net.attribute("code").value());
        ForEachChild(net, "Station", [&](pugi::xml_node sta) {
            StationRecord station;
            station.code = Trim(sta.attribute("code").value());
            // A station date that is not a time is treated as open, whereas the same in a channel
            // is a fault, because it is the channel's span that FindChannelResponse tests.
            station.nStartMicros =
                TimeAttribute(sta, "startDate", kOpenStartMicros).value_or(kOpenStartMicros);
            station.nEndMicros =
                TimeAttribute(sta, "endDate", kOpenEndMicros).value_or(kOpenEndMicros);
            station.dLatitude = OptionalNumber(sta, "Latitude");
            station.dLongitude = OptionalNumber(sta, "Longitude");
            station.dElevation = OptionalNumber(sta, "Elevation");
            ForEachChild(sta, "Channel", [&](pugi::xml_node cha) {
                station.channels.push_back(
                    ReadChannel(cha, szFileName, network.code, station.code));
            });
            // The station is moved only after its channels are in; the same holds for the network
            // below.
            network.stations.push_back(std::move(station));
        });
        result.inventory.networks.push_back(std::move(network));
    });
    result.bRead = true;
    return result;
}

StationXmlResult ReadStationXmlFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    if (in)
        bytes << in.rdbuf();
    if (!in || in.bad()) {
        StationXmlResult result;
        result.error = path.string() + ": cannot be read";
        return result;
    }
    return ReadStationXml(bytes.str(), path.string());
}

// Appends without joining equal codes, so a network found in two files appears twice.
// FindChannelResponse copes by going through all entries, and where two channels both fit, the one
// merged first wins.
void MergeInventory(StationInventory& into, StationInventory&& from) {
    for (NetworkRecord& n : from.networks) into.networks.push_back(std::move(n));
}

// The result points into the inventory, so it must not outlive it. A match whose channel has a
// fault sets both pChannel and error: callers have to look at error as well as the pointer.
ResponseMatch FindChannelResponse(const StationInventory& inventory, std::string_view szCode,
                                  std::int64_t nMicros) {
    ResponseMatch match;
    std::string parts[4];
    std::size_t nPane = 0;
    for (char c : szCode) {
        if (c == '.') {
            // Stops at a fourth dot before parts[4] could be written; nPane is then 4 and fails
            // the test below. Empty parts are kept, so NET.STA..CHA is a valid code with a blank
            // location.
            if (++nPane > 3)
                break;
        } else {
            parts[nPane] += c;
        }
    }
    if (nPane != 3) {
        match.error = std::string(szCode) + ": not a NET.STA.LOC.CHA code";
        return match;
    }
    if (parts[2] == "--")
        parts[2].clear();
    const StationChannel* pOutside = nullptr;
    for (const NetworkRecord& n : inventory.networks) {
        if (n.code != parts[0])
            continue;
        for (const StationRecord& s : n.stations) {
            if (s.code != parts[1])
                continue;
            for (const StationChannel& c : s.channels) {
                if (c.location != parts[2] || c.channel != parts[3])
                    continue;
                // The end is exclusive: where one epoch ends at the moment the next begins, that
                // moment belongs to the later one. A channel that fits in all but time is
                // remembered for the message while the search goes on.
                if (nMicros < c.nStartMicros || nMicros >= c.nEndMicros) {
                    pOutside = &c;
                    continue;
                }
                match.pChannel = &c;
                match.error = c.fault;
                return match;
            }
        }
    }
    const std::string code = parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3];
    // Tells a channel that is known but not for this time, naming its file, from one that no
    // loaded inventory holds.
    if (pOutside)
        match.error =
            pOutside->file + ": " + code + ": no response for " + FormatIsoTimeMicros(nMicros);
    else
        match.error = code + ": no station response loaded";
    return match;
}

}  // namespace tremvik
