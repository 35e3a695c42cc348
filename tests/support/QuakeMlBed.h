// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The rules of the QuakeML 1.2 basic event description (BED) for every element the pick files
// use, and a checker that lists what a document breaks.

#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/MiniXml.h"

namespace tremvik::test {

namespace bed {

// Checks a QuakeML text against a table of element types and returns the violations as text lines.
// BedViolations() parses the text with MiniXmlReader, and Check() then walks the tree from the
// root, finding the type of each child by name in Types(). Along the way it appends to one shared
// error list and gathers the publicIDs in one shared set. A second walk resolves pick and
// amplitude references against that set, so it has to come after the first. Violations are
// collected rather than thrown, so one run can show several.
inline const std::string kQuakeMlNs = "http://quakeml.org/xmlns/quakeml/1.2";
inline const std::string kBedNs = "http://quakeml.org/xmlns/bed/1.2";

// ResourceIdentifier of the BED schema; every publicID and every reference follows it.
inline const std::regex kResourceId(
    R"((smi|quakeml):[\w\d][\w\d\-\.\*\(\)_~']{2,}/[\w\d\-\.\*\(\)_~'][\w\d\-\.\*\(\)\+\?_~'=,;#/&]*)");
// xs:dateTime.
inline const std::regex kDateTime(
    R"(-?\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])T([01]\d|2[0-3]):[0-5]\d:[0-5]\d(\.\d+)?(Z|[+-]\d{2}:\d{2})?)");
// Takes "1.", ".5", "-2e3" and "-INF"; refuses an empty text, a lone "." and a decimal comma as in
// "1,5".
inline const std::regex kDouble(R"([+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?|[+-]?INF|NaN)");

// A blank text has no first character to keep and gives an empty string. Otherwise the length runs
// from the first to the last non-blank: for " 5\n" both are at index 1, so one character is kept.
inline std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// How the text of a simple element is checked.
using TextRule = std::function<bool(const std::string&)>;
// The lambda holds its own copy of the set, so the rule can outlive the call. The match is exact,
// including case, and an empty text fails unless it is listed.
inline TextRule Enumeration(std::set<std::string> values) {
    return [values](const std::string& t) { return values.count(t) != 0; };
}
// Counts bytes. A text of exactly n passes, and so does an empty one.
inline TextRule MaxLength(std::size_t n) {
    return [n](const std::string& t) { return t.size() <= n; };
}
// Accepts everything but is not null, which is what makes Check() treat "string" as a simple type
// rather than one with child elements.
inline const TextRule kAnyString = [](const std::string&) { return true; };
// The whole text has to match: "2014-03-17T10:30:15.25Z" passes, a date alone does not. The
// fraction and the zone may be left out.
inline const TextRule kIsDateTime = [](const std::string& t) {
    return std::regex_match(t, kDateTime);
};
inline const TextRule kIsDouble = [](const std::string& t) { return std::regex_match(t, kDouble); };
// The part before the slash needs at least three characters and the part after it at least one:
// "smi:local/pick1" passes, "smi:ab/x" fails.
inline const TextRule kIsResourceId = [](const std::string& t) {
    return std::regex_match(t, kResourceId);
};

// Links to its type by name, so the table can list types in any order. The name may also lack an
// entry, as "Comment" does: the element is then known to its parent, but Check() reports its use.
struct Child {
    std::string type;  // a key of the types table
    int nMin = 0;
    // Check() takes any negative value as no upper limit.
    int nMax = 1;  // -1: unbounded
};
// The rule must be set, since Check() calls it without testing for null.
struct Attribute {
    TextRule rule;
    bool bRequired = false;
};
// One complex or simple type of the schema, as far as the picks use it.
struct TypeRule {
    // Keyed by the name as written, so a prefixed child counts as unknown. Only occurrences are
    // limited; the order of children is not checked.
    std::map<std::string, Child> children;
    std::map<std::string, Attribute> attributes;
    // Decides which branch Check() takes: with a rule the element may hold only text, without one
    // only child elements.
    TextRule text;  // null for a type with element content only
};

// Element names within their parent type, with occurrences, from the BED documentation.
inline const std::map<std::string, TypeRule>& Types() {
    // Each entry reads children, attributes, text rule. In "Pick", {"TimeQuantity", 1, 1} asks for
    // exactly one time, while {"Comment", 0, -1} allows any number. To admit a new element, add it
    // to its parent's children and make sure its type has an entry. The table is built on the
    // first call and copies the rules defined above.
    static const std::map<std::string, TypeRule> types = {
        {"quakeml", {{{"eventParameters", {"EventParameters", 1, 1}}}, {}, nullptr}},
        {"EventParameters",
         {{{"comment", {"Comment", 0, -1}},
           {"event", {"Event", 0, -1}},
           {"description", {"string", 0, 1}},
           {"creationInfo", {"CreationInfo", 0, 1}}},
          {{"publicID", {kIsResourceId, true}}},
          nullptr}},
        {"Event",
         {{{"description", {"EventDescription", 0, -1}},
           {"comment", {"Comment", 0, -1}},
           {"focalMechanism", {"FocalMechanism", 0, -1}},
           {"amplitude", {"Amplitude", 0, -1}},
           {"magnitude", {"Magnitude", 0, -1}},
           {"stationMagnitude", {"StationMagnitude", 0, -1}},
           {"origin", {"Origin", 0, -1}},
           {"pick", {"Pick", 0, -1}},
           {"preferredOriginID", {"ResourceReference", 0, 1}},
           {"preferredMagnitudeID", {"ResourceReference", 0, 1}},
           {"preferredFocalMechanismID", {"ResourceReference", 0, 1}},
           {"type", {"EventType", 0, 1}},
           {"typeCertainty", {"EventTypeCertainty", 0, 1}},
           {"creationInfo", {"CreationInfo", 0, 1}}},
          {{"publicID", {kIsResourceId, true}}},
          nullptr}},
        {"Pick",
         {{{"comment", {"Comment", 0, -1}},
           {"time", {"TimeQuantity", 1, 1}},
           {"waveformID", {"WaveformStreamID", 1, 1}},
           {"filterID", {"ResourceReference", 0, 1}},
           {"methodID", {"ResourceReference", 0, 1}},
           {"horizontalSlowness", {"RealQuantity", 0, 1}},
           {"backazimuth", {"RealQuantity", 0, 1}},
           {"slownessMethodID", {"ResourceReference", 0, 1}},
           {"onset", {"PickOnset", 0, 1}},
           {"phaseHint", {"Phase", 0, 1}},
           {"polarity", {"PickPolarity", 0, 1}},
           {"evaluationMode", {"EvaluationMode", 0, 1}},
           {"evaluationStatus", {"EvaluationStatus", 0, 1}},
           {"creationInfo", {"CreationInfo", 0, 1}}},
          {{"publicID", {kIsResourceId, true}}},
          nullptr}},
        // Amplitude and StationMagnitude as the BED documentation lists their elements.
        {"Amplitude",
         {{{"comment", {"Comment", 0, -1}},
           {"genericAmplitude", {"RealQuantity", 1, 1}},
           {"type", {"string32", 0, 1}},
           {"category", {"AmplitudeCategory", 0, 1}},
           {"unit", {"AmplitudeUnit", 0, 1}},
           {"methodID", {"ResourceReference", 0, 1}},
           {"period", {"RealQuantity", 0, 1}},
           {"snr", {"double", 0, 1}},
           {"timeWindow", {"TimeWindow", 0, 1}},
           {"pickID", {"ResourceReference", 0, 1}},
           {"waveformID", {"WaveformStreamID", 0, 1}},
           {"filterID", {"ResourceReference", 0, 1}},
           {"scalingTime", {"TimeQuantity", 0, 1}},
           {"magnitudeHint", {"string32", 0, 1}},
           {"evaluationMode", {"EvaluationMode", 0, 1}},
           {"evaluationStatus", {"EvaluationStatus", 0, 1}},
           {"creationInfo", {"CreationInfo", 0, 1}}},
          {{"publicID", {kIsResourceId, true}}},
          nullptr}},
        {"StationMagnitude",
         {{{"comment", {"Comment", 0, -1}},
           {"originID", {"ResourceReference", 0, 1}},
           {"mag", {"RealQuantity", 1, 1}},
           {"type", {"string32", 0, 1}},
           {"amplitudeID", {"ResourceReference", 0, 1}},
           {"methodID", {"ResourceReference", 0, 1}},
           {"waveformID", {"WaveformStreamID", 0, 1}},
           {"creationInfo", {"CreationInfo", 0, 1}}},
          {{"publicID", {kIsResourceId, true}}},
          nullptr}},
        {"RealQuantity",
         {{{"value", {"double", 1, 1}},
           {"uncertainty", {"double", 0, 1}},
           {"lowerUncertainty", {"double", 0, 1}},
           {"upperUncertainty", {"double", 0, 1}},
           {"confidenceLevel", {"double", 0, 1}}},
          {},
          nullptr}},
        {"TimeWindow",
         {{{"begin", {"double", 1, 1}},
           {"end", {"double", 1, 1}},
           {"reference", {"dateTime", 1, 1}}},
          {},
          nullptr}},
        {"AmplitudeCategory",
         {{}, {}, Enumeration({"point", "mean", "duration", "period", "integral", "other"})}},
        {"AmplitudeUnit",
         {{}, {}, Enumeration({"m", "s", "m/s", "m/(s*s)", "m*s", "dimensionless", "other"})}},
        {"string32", {{}, {}, MaxLength(32)}},
        {"TimeQuantity",
         {{{"value", {"dateTime", 1, 1}},
           {"uncertainty", {"double", 0, 1}},
           {"lowerUncertainty", {"double", 0, 1}},
           {"upperUncertainty", {"double", 0, 1}},
           {"confidenceLevel", {"double", 0, 1}}},
          {},
          nullptr}},
        {"WaveformStreamID",
         {{},
          {{"networkCode", {MaxLength(8), true}},
           {"stationCode", {MaxLength(8), true}},
           {"locationCode", {MaxLength(8), false}},
           {"channelCode", {MaxLength(8), false}}},
          // The element's content is an optional resource URI.
          [](const std::string& t) { return t.empty() || std::regex_match(t, kResourceId); }}},
        {"CreationInfo",
         {{{"agencyID", {"string64", 0, 1}},
           {"agencyURI", {"ResourceReference", 0, 1}},
           {"author", {"string128", 0, 1}},
           {"authorURI", {"ResourceReference", 0, 1}},
           {"creationTime", {"dateTime", 0, 1}},
           {"version", {"string64", 0, 1}}},
          {},
          nullptr}},
        {"PickOnset", {{}, {}, Enumeration({"emergent", "impulsive", "questionable"})}},
        {"PickPolarity", {{}, {}, Enumeration({"positive", "negative", "undecidable"})}},
        {"EvaluationMode", {{}, {}, Enumeration({"manual", "automatic"})}},
        {"EvaluationStatus",
         {{}, {}, Enumeration({"preliminary", "confirmed", "reviewed", "final", "rejected"})}},
        {"Phase", {{}, {}, [](const std::string& t) { return !t.empty(); }}},
        {"ResourceReference", {{}, {}, kIsResourceId}},
        {"dateTime", {{}, {}, kIsDateTime}},
        {"double", {{}, {}, kIsDouble}},
        {"string", {{}, {}, kAnyString}},
        {"string64", {{}, {}, MaxLength(64)}},
        {"string128", {{}, {}, MaxLength(128)}},
    };
    return types;
}

// Every violation of the rules below `e` (of the given type), as readable lines.
inline void Check(const XmlElement& e, const std::string& type, const std::string& path,
                  std::vector<std::string>& errors, std::set<std::string>& publicIds) {
    // A type without an entry yields one line and ends this branch, so publicIDs further down are
    // not gathered.
    const auto it = Types().find(type);
    if (it == Types().end()) {
        errors.push_back(path + ": the picks use no element of type " + type);
        return;
    }
    const TypeRule& rule = it->second;
    for (const auto& [name, value] : e.attributes) {
        // The reader keeps namespace declarations as ordinary attributes; they belong to no type,
        // and BedViolations() compares those of the root itself.
        if (name.rfind("xmlns", 0) == 0)
            continue;
        const auto a = rule.attributes.find(name);
        if (a == rule.attributes.end())
            errors.push_back(path + ": unknown attribute " + name);
        else if (!a->second.rule(value))
            errors.push_back(path + ": bad value of " + name + ": \"" + value + "\"");
        // The set is shared by the whole recursion, so a repeat is found anywhere in the document,
        // not just among siblings. A malformed ID is still recorded, and a reference to it then
        // resolves.
        if (name == "publicID" && !publicIds.insert(value).second)
            errors.push_back(path + ": publicID used twice: " + value);
    }
    // The loop above sees only attributes that are present, so missing ones need a pass over the
    // rules. A waveformID without networkCode is reported, one without locationCode is not.
    for (const auto& [name, a] : rule.attributes)
        if (a.bRequired && !e.attributes.count(name))
            errors.push_back(path + ": missing attribute " + name);
    if (rule.text) {
        if (!e.children.empty())
            errors.push_back(path + ": elements inside a simple element");
        // Trimmed first, so line breaks around a value do no harm. An empty text still goes to the
        // rule: a double refuses it, a string accepts it.
        if (!rule.text(Trim(e.text)))
            errors.push_back(path + ": bad text \"" + Trim(e.text) + "\"");
        return;
    }
    // Indentation between child elements is part of the text as well and must not count as
    // content.
    if (!Trim(e.text).empty())
        errors.push_back(path + ": text in an element of element content");
    std::map<std::string, int> counts;
    for (const auto& c : e.children) {
        const auto child = rule.children.find(c->name);
        if (child == rule.children.end()) {
            errors.push_back(path + ": unknown element " + c->name);
            continue;
        }
        // Counted before its own check, so a child with errors inside is not reported as missing
        // too.
        ++counts[c->name];
        Check(*c, child->second.type, path + "/" + c->name, errors, publicIds);
    }
    // Goes through the rules, not the children, to catch what is absent: counts[name] is then 0,
    // and a pick without a time gives "time occurs 0 times". Two times exceed the maximum of 1 and
    // are reported as well.
    for (const auto& [name, child] : rule.children) {
        const int n = counts[name];
        if (n < child.nMin || (child.nMax >= 0 && n > child.nMax))
            errors.push_back(path + ": " + name + " occurs " + std::to_string(n) + " times");
    }
}

}  // namespace bed

// An empty result means that no rule was broken.
inline std::vector<std::string> BedViolations(const std::string& xml) {
    using namespace bed;
    std::vector<std::string> errors;
    std::unique_ptr<XmlElement> root;
    try {
        root = MiniXmlReader(xml).Document();
    } catch (const std::exception& ex) {
        // Without a tree nothing else can be checked, so the parse error is the only line.
        return {std::string("not well-formed: ") + ex.what()};
    }
    // The reader does not resolve prefixes, so the literal "q:" is required, whatever another
    // prefix might be bound to.
    if (root->name != "q:quakeml")
        errors.push_back("root element is " + root->name);
    // For a missing declaration operator[] inserts an empty value, which differs from the
    // namespace and is reported. Check() later skips the inserted entry because its name starts
    // with "xmlns".
    if (root->attributes["xmlns:q"] != kQuakeMlNs)
        errors.push_back("the q prefix is not the QuakeML 1.2 namespace");
    if (root->attributes["xmlns"] != kBedNs)
        errors.push_back("the default namespace is not the BED 1.2 namespace");
    std::set<std::string> publicIds;
    // Check() does not look at the name of the element it is given, which is why the root's name
    // is compared separately above.
    Check(*root, "quakeml", "quakeml", errors, publicIds);
    // A pickID or amplitudeID names an object of the document.
    std::function<void(const XmlElement&)> references = [&](const XmlElement& e) {
        for (const auto& c : e.children) {
            // Compares with the publicIDs of all objects, whatever their type. Other references,
            // such as methodID, are checked for form only.
            if ((c->name == "pickID" || c->name == "amplitudeID") &&
                !publicIds.count(Trim(c->text)))
                errors.push_back(c->name + " refers to no object: " + Trim(c->text));
            // The references sit inside amplitudes and station magnitudes, so the walk has to go
            // down through every level.
            references(*c);
        }
    };
    // Runs once the set is complete, so an amplitude may stand before the pick it names.
    references(*root);
    return errors;
}

}  // namespace tremvik::test
