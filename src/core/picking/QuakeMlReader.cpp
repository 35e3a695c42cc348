// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picking/QuakeMlReader.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <pugixml.hpp>

namespace tremvik {

namespace {

// Compared as plain text with the xmlns values in the file. The root element must be in the first
// namespace, the elements below it in the second.
constexpr const char* kQuakeMlNs = "http://quakeml.org/xmlns/quakeml/1.2";
constexpr const char* kBedNs = "http://quakeml.org/xmlns/bed/1.2";
// Every identifier the writer makes starts so.
constexpr std::string_view kOwnIdPrefix = "smi:local/tremvik/";

// "bed:pick" gives "pick". The view points into the node's own name, so it is valid only while the
// document lives.
std::string_view LocalName(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view Prefix(const pugi::xml_node& node) {
    const std::string_view name = node.name();
    const auto colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// The namespace an element's prefix (or the default) stands for, from its own declarations or
// its ancestors'.
std::string_view NamespaceOf(const pugi::xml_node& node) {
    const std::string_view prefix = Prefix(node);
    // pugixml does not resolve namespaces, so the declaration is looked up by hand: "q:quakeml"
    // searches for "xmlns:q", a name without prefix for "xmlns".
    const std::string attribute = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    // Walks outwards from the element itself, so the innermost declaration wins, as XML requires.
    for (pugi::xml_node n = node; n; n = n.parent())
        if (const pugi::xml_attribute a = n.attribute(attribute.c_str()))
            return a.value();
    // An undeclared prefix gives an empty name, which matches neither namespace, so such an
    // element is passed over.
    return {};
}

// The BED child elements of the given local name, in their order.
std::vector<pugi::xml_node> Children(const pugi::xml_node& node, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (const pugi::xml_node& child : node.children())
        if (child.type() == pugi::node_element && LocalName(child) == name &&
            NamespaceOf(child) == kBedNs)
            out.push_back(child);
    return out;
}

// Gives a null node when there is none. pugixml answers queries on a null node with empty results,
// so calls can be nested without a check at each level.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
    const std::vector<pugi::xml_node> all = Children(node, name);
    return all.empty() ? pugi::xml_node() : all.front();
}

std::string Text(const pugi::xml_node& node) {
    std::string text = node.child_value();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // A non-blank character is known to exist here, so the backward search finds one as well.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> Number(const std::string& text) {
    double d = 0.0;
    const char* pEnd = text.data() + text.size();
    const auto r = std::from_chars(text.data(), pEnd, d);
    // The number must fill the whole text and be finite and not negative: "0.25" is taken, while
    // "0.25s", "-1" and "inf" are refused. from_chars ignores the locale, so the decimal sign is a
    // point everywhere.
    if (text.empty() || r.ec != std::errc() || r.ptr != pEnd || !std::isfinite(d) || d < 0.0)
        return std::nullopt;
    return d;
}

// A number child of time (uncertainty and its two sides); a damaged one names itself.
void ReadUncertainty(const pugi::xml_node& time, std::string_view name,
                     std::optional<double>& value, FilePick& pick) {
    const pugi::xml_node node = Child(time, name);
    if (!node)
        return;
    value = Number(Text(node));
    // Only the first damage is kept, so a bad time reported by ReadPick is not replaced by a later
    // bad uncertainty.
    if (!value && pick.damage.empty())
        pick.damage =
            "its " + std::string(name) + " \"" + Text(node) + "\" is no number of seconds";
}

// Damage does not end the reading: the remaining fields are still filled, so the caller gets the
// pick together with the reason it cannot be used.
FilePick ReadPick(const pugi::xml_node& node) {
    FilePick pick;
    const pugi::xml_node time = Child(node, "time");
    pick.timeText = Text(Child(time, "value"));
    if (const std::optional<Instant> t = InstantFromIso(pick.timeText))
        pick.time = *t;
    else
        pick.damage = "its time \"" + pick.timeText + "\" is no UTC time";
    ReadUncertainty(time, "uncertainty", pick.uncertainty, pick);
    ReadUncertainty(time, "lowerUncertainty", pick.lowerUncertainty, pick);
    ReadUncertainty(time, "upperUncertainty", pick.upperUncertainty, pick);
    if (const pugi::xml_node id = Child(node, "waveformID")) {
        pick.bWaveformId = true;
        pick.codes.network = id.attribute("networkCode").value();
        pick.codes.station = id.attribute("stationCode").value();
        // Location and channel are assigned only if the attribute is present, which leaves their
        // defaults when it is missing. Network and station simply become empty in that case.
        if (const pugi::xml_attribute a = id.attribute("locationCode"))
            pick.codes.location = a.value();
        if (const pugi::xml_attribute a = id.attribute("channelCode"))
            pick.codes.channel = a.value();
    }
    pick.phaseHint = Text(Child(node, "phaseHint"));
    pick.onset = Text(Child(node, "onset"));
    pick.polarity = Text(Child(node, "polarity"));
    return pick;
}

// The expected author is the default program name of SavedPicks, so changing that default makes
// files with the former name be refused.
bool WrittenByProgram(const pugi::xml_node& node) {
    return Text(Child(Child(node, "creationInfo"), "author")) == SavedPicks{}.program;
}

}  // namespace

// Problems have two levels: one that concerns the file sets refusal and leaves no events, while
// one in a single pick goes into that pick's damage and the reading goes on.
PickFile ReadQuakeMlPicks(std::string_view text) {
    PickFile file;
    pugi::xml_document doc;
    // The default options: no document type is taken and no entity but XML's own expanded.
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        file.refusal = std::string("it is not well-formed XML: ") + parsed.description() +
                       " at byte " + std::to_string(parsed.offset);
        return file;
    }
    const pugi::xml_node root = doc.document_element();
    if (LocalName(root) != "quakeml" || NamespaceOf(root) != kQuakeMlNs) {
        file.refusal = "it is not QuakeML 1.2";
        return file;
    }
    const std::vector<pugi::xml_node> parameters = Children(root, "eventParameters");
    // The count is tested first, so element 0 is touched only when it exists. A missing publicID
    // reads as empty text and fails the prefix test.
    if (parameters.size() != 1 ||
        !std::string_view(parameters[0].attribute("publicID").value()).starts_with(kOwnIdPrefix)) {
        file.refusal = "it was not written by " + SavedPicks{}.program;
        return file;
    }
    for (const pugi::xml_node& event : Children(parameters[0], "event")) {
        if (!WrittenByProgram(event)) {
            file.refusal = "it was not written by " + SavedPicks{}.program;
            // Events already read are dropped, so a refused file does not come back half filled. A
            // file with no event at all is accepted with an empty list.
            file.events.clear();
            return file;
        }
        FileEvent out;
        for (const pugi::xml_node& pick : Children(event, "pick"))
            out.picks.push_back(ReadPick(pick));
        file.events.push_back(std::move(out));
    }
    return file;
}

}  // namespace tremvik
