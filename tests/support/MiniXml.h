// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small XML reader for tests: elements, attributes, text and the five predefined entities.
// Enough for the documents the program writes; it throws on anything it does not understand.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tremvik::test {

// Reads an XML text into a tree of elements that tests can query by name. Document() skips an
// optional declaration, then Element() parses the root and calls itself for each child, while the
// small helpers consume spaces, names and single characters. They all share one forward-moving
// position in the text. Malformed input ends in a std::runtime_error, so a tree that is returned
// covers the whole text. Each element owns its children, and lookups hand out plain pointers into
// the tree.
struct XmlElement {
    std::string name;  // as written, prefix included
    std::map<std::string, std::string> attributes;
    std::vector<std::unique_ptr<XmlElement>> children;
    // Pieces around child elements are joined: `a<b/>c` gives "ac". Indentation between children
    // is kept too.
    std::string text;  // character data directly inside, entities decoded

    // Looks at direct children only, in document order. The pointers are borrowed and end with
    // this element.
    std::vector<const XmlElement*> All(const std::string& childName) const {
        std::vector<const XmlElement*> found;
        for (const auto& c : children)
            if (c->name == childName)
                found.push_back(c.get());
        return found;
    }
    // Gives nullptr when no direct child has the name, so callers test the result before using it.
    const XmlElement* First(const std::string& childName) const {
        for (const auto& c : children)
            if (c->name == childName)
                return c.get();
        return nullptr;
    }
};

class MiniXmlReader {
public:
    explicit MiniXmlReader(std::string text) : m_s(std::move(text)) {}

    // Good for one call per reader: the position is not rewound, so a second call would start at
    // the end and throw.
    std::unique_ptr<XmlElement> Document() {
        SkipSpace();
        if (m_s.compare(m_i, 5, "<?xml") == 0) {
            const auto end = m_s.find("?>", m_i);
            if (end == std::string::npos)
                throw std::runtime_error("unterminated XML declaration");
            m_i = end + 2;
        }
        SkipSpace();
        auto root = Element();
        SkipSpace();
        // Only white space may follow the root; a second root element ends here.
        if (m_i != m_s.size())
            throw std::runtime_error("content after the root element");
        return root;
    }

private:
    // The cast matters because std::isspace is undefined for negative char values, which bytes
    // above 127 can be.
    void SkipSpace() {
        while (m_i < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_i]))) ++m_i;
    }
    void Expect(char ch) {
        if (m_i >= m_s.size() || m_s[m_i] != ch)
            throw std::runtime_error(std::string("expected '") + ch + "' at " +
                                     std::to_string(m_i));
        ++m_i;
    }
    std::string Name() {
        const std::size_t start = m_i;
        while (m_i < m_s.size() &&
               (std::isalnum(static_cast<unsigned char>(m_s[m_i])) || m_s[m_i] == ':' ||
                m_s[m_i] == '_' || m_s[m_i] == '-' || m_s[m_i] == '.'))
            ++m_i;
        if (m_i == start)
            throw std::runtime_error("expected a name at " + std::to_string(m_i));
        return m_s.substr(start, m_i - start);
    }
    // Replaces entities in one pass without rescanning the result, so `&amp;lt;` becomes `&lt;`
    // and not `<`. Numeric references such as `&#38;` are not in the table and throw.
    std::string Decoded(const std::string& raw) {
        std::string out;
        for (std::size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] == '<')
                throw std::runtime_error("'<' in character data");
            if (raw[k] != '&') {
                out += raw[k];
                continue;
            }
            const auto semi = raw.find(';', k);
            if (semi == std::string::npos)
                throw std::runtime_error("unterminated entity");
            const std::string entity = raw.substr(k + 1, semi - k - 1);
            static const std::map<std::string, char> known = {
                {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
            const auto it = known.find(entity);
            if (it == known.end())
                throw std::runtime_error("unknown entity &" + entity + ";");
            out += it->second;
            // Leaves k on the semicolon and the loop steps past it: in `a &lt; b`, k goes from 2
            // to 5 and reading resumes at 6.
            k = semi;
        }
        return out;
    }
    // Expects the position on '<' and leaves it just past the element. Comments and CDATA sections
    // throw, because Name() finds '!' where a name must start.
    std::unique_ptr<XmlElement> Element() {
        Expect('<');
        auto e = std::make_unique<XmlElement>();
        e->name = Name();
        for (;;) {
            SkipSpace();
            if (m_s.compare(m_i, 2, "/>") == 0) {
                m_i += 2;
                return e;
            }
            if (m_i < m_s.size() && m_s[m_i] == '>') {
                ++m_i;
                break;
            }
            const std::string attribute = Name();
            SkipSpace();
            Expect('=');
            SkipSpace();
            // At the end of the text this is 0, which matches neither quote and so throws below.
            const char quote = m_i < m_s.size() ? m_s[m_i] : 0;
            if (quote != '"' && quote != '\'')
                throw std::runtime_error("unquoted attribute " + attribute);
            const auto end = m_s.find(quote, m_i + 1);
            if (end == std::string::npos)
                throw std::runtime_error("unterminated attribute " + attribute);
            // emplace keeps the first value and reports the clash, which turns a repeated
            // attribute into an error.
            if (!e->attributes.emplace(attribute, Decoded(m_s.substr(m_i + 1, end - m_i - 1)))
                     .second)
                throw std::runtime_error("attribute given twice: " + attribute);
            m_i = end + 1;
        }
        for (;;) {
            const auto lt = m_s.find('<', m_i);
            if (lt == std::string::npos)
                throw std::runtime_error("unterminated element " + e->name);
            e->text += Decoded(m_s.substr(m_i, lt - m_i));
            m_i = lt;
            if (m_s.compare(m_i, 2, "</") == 0) {
                m_i += 2;
                if (Name() != e->name)
                    throw std::runtime_error("mismatched end of " + e->name);
                SkipSpace();
                Expect('>');
                return e;
            }
            // The position is on the child's '<', and afterwards just past its end, where the next
            // piece of text begins.
            e->children.push_back(Element());
        }
    }

    std::string m_s;
    // Never exceeds m_s.size(); compare() would throw std::out_of_range for a start beyond the
    // end.
    std::size_t m_i = 0;
};

}  // namespace tremvik::test
