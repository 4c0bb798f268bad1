/*
 * Turns XML property-list text into a tree of PlistValue, or into one message with a position.
 * readFile loads the bytes and hands them to parse, which lets pugixml build an element tree
 * inside a private copy and then runs a Converter over it. The Converter descends recursively
 * through value, dict and array; a failure at any level returns nothing all the way up, so no
 * partial tree comes out. The copy has to outlive both the element tree and the Converter, as both
 * point into it.
 */
#include "platform/engine/plist_reader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <utility>

#include "platform/engine/plist_base64.h"
#include "platform/engine/text_position.h"

namespace engine {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool isText(pugi::xml_node node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

// from_chars takes a minus sign but no plus, so a plus is removed first. The number must reach the
// end of the trimmed text: " +12 " gives 12, while "12x", an empty body and a value outside 64
// bits give nothing.
std::optional<std::int64_t> parseInteger(std::string_view body) {
    body = trim(body);
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);
    std::int64_t value = 0;
    auto [last, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (body.empty() || ec != std::errc{} || last != body.data() + body.size()) return {};
    return value;
}

std::optional<double> parseReal(std::string_view body) {
    body = trim(body);
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);
    double value = 0.0;
    auto [last, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // from_chars also reads "inf" and "nan" as numbers, hence the extra test for a finite value.
    if (body.empty() || ec != std::errc{} || last != body.data() + body.size() ||
        !std::isfinite(value)) {
        return {};
    }
    return value;
}

// Turns the library's element tree into property-list values, refusing whatever is not one.
// The first refusal is kept with the offset of the element it concerns.
class Converter {
  public:
    // The view must cover the very buffer the tree was parsed in, because offsets are worked out
    // as pointer differences from its start.
    explicit Converter(std::string_view buffer) : buffer_(buffer) {}

    std::optional<PlistValue> document(const pugi::xml_document& xml) {
        pugi::xml_node root = onlyElement(xml, "document");
        if (!root) return std::nullopt;
        // The <plist> wrapper is optional: a document whose root is directly a <dict> or another
        // value element is read the same way.
        if (std::string_view(root.name()) == "plist") {
            root = onlyElement(root, "<plist>");
            if (!root) return std::nullopt;
        }
        return value(root, 0);
    }

    const std::string& problem() const { return problem_; }
    std::size_t offset() const { return offset_; }

  private:
    // Returning nullopt_t lets functions with different optional results record a problem and
    // leave in one statement.
    std::nullopt_t refuse(pugi::xml_node at, std::string what) {
        if (problem_.empty()) {
            problem_ = std::move(what);
            // Parsed in place, names and texts point into the buffer; the document's do not.
            const char* start = at.type() == pugi::node_element ? at.name() : at.value();
            // A node without a name or value gives an empty string that lies outside the buffer,
            // so its refusal is placed at offset 0.
            const bool inside = start >= buffer_.data() && start < buffer_.data() + buffer_.size();
            offset_ = inside ? static_cast<std::size_t>(start - buffer_.data()) : 0;
        }
        return std::nullopt;
    }

    // The one element of a node that must hold exactly one and no text.
    pugi::xml_node onlyElement(pugi::xml_node parent, const char* where) {
        pugi::xml_node found;
        for (pugi::xml_node child : parent.children()) {
            if (child.type() != pugi::node_element) {
                refuse(child, std::string("text in ") + where);
                return {};
            }
            if (found) {
                refuse(child, std::string("more than one value in ") + where);
                return {};
            }
            found = child;
        }
        // An empty node handle tests false, so callers can tell a refusal from an element without
        // looking at problem_.
        if (!found) refuse(parent, std::string("no value in ") + where);
        return found;
    }

    std::optional<std::string> text(pugi::xml_node element) {
        std::string out;
        for (pugi::xml_node child : element.children()) {
            if (!isText(child)) {
                refuse(child, std::string("an element inside <") + element.name() + ">");
                return std::nullopt;
            }
            // Plain text and CDATA sections arrive as separate nodes and are joined:
            // "a<![CDATA[<b>]]>" gives "a<b>". An element without children gives an empty string,
            // which is fine for <string> but fails later as a number.
            out += child.value();
        }
        return out;
    }

    std::optional<PlistValue> value(pugi::xml_node element, int depth) {
        // The root is at depth 0 and each enclosing dict or array adds one, so depth 64 is still
        // read and 65 is refused. This bounds the recursion and with it the stack a document can
        // use.
        if (depth > PlistReader::kMaxDepth) return refuse(element, "nesting too deep");
        const std::string_view name = element.name();
        if (name == "dict") return dict(element, depth);
        if (name == "array") return array(element, depth);
        if (name == "true" || name == "false") {
            // White space alone does not count as content, since the parser has already dropped
            // text nodes made of nothing else.
            if (element.first_child())
                return refuse(element, "content in <" + std::string(name) + ">");
            return PlistValue::makeBoolean(name == "true");
        }
        // What remains is read as text before its name is checked, so an unknown element with a
        // child element is refused for the child and not for its name.
        std::optional<std::string> body = text(element);
        if (!body) return std::nullopt;
        if (name == "string") return PlistValue::makeString(std::move(*body));
        // The date text is kept as written; only the kind sets it apart from a string.
        if (name == "date") return PlistValue::makeString(std::move(*body), PlistValue::Kind::Date);
        if (name == "integer") {
            if (auto integer = parseInteger(*body)) return PlistValue::makeInteger(*integer);
            return refuse(element, "bad <integer>");
        }
        if (name == "real") {
            if (auto real = parseReal(*body)) return PlistValue::makeReal(*real);
            return refuse(element, "bad <real>");
        }
        if (name == "data") {
            // The test is on the optional, not on the bytes, so an empty <data> is a valid value
            // with no bytes.
            if (auto bytes = decodeBase64(*body)) return PlistValue::makeData(std::move(*bytes));
            return refuse(element, "bad <data>");
        }
        return refuse(element, "unknown element <" + std::string(name) + ">");
    }

    std::optional<PlistValue> dict(pugi::xml_node element, int depth) {
        PlistValue dict = PlistValue::makeDict();
        // Each round consumes a key and the value after it: setting key to item below makes the
        // loop's own step land on the next key.
        for (pugi::xml_node key = element.first_child(); key; key = key.next_sibling()) {
            if (key.type() != pugi::node_element || std::string_view(key.name()) != "key") {
                return refuse(key, "expected <key> in <dict>");
            }
            std::optional<std::string> name = text(key);
            if (!name) return std::nullopt;
            pugi::xml_node item = key.next_sibling();
            if (!item || item.type() != pugi::node_element) {
                // The refusal is placed at the key because item may be an empty handle with no
                // position.
                return refuse(key, "a <key> without a value");
            }
            std::optional<PlistValue> parsed = value(item, depth + 1);
            if (!parsed) return std::nullopt;
            // A repeated key is stored again rather than refused; PlistValue::find then gives the
            // first.
            dict.insert(std::move(*name), std::move(*parsed));
            key = item;
        }
        return dict;
    }

    std::optional<PlistValue> array(pugi::xml_node element, int depth) {
        PlistValue array = PlistValue::makeArray();
        for (pugi::xml_node item : element.children()) {
            if (item.type() != pugi::node_element) return refuse(item, "text in <array>");
            std::optional<PlistValue> parsed = value(item, depth + 1);
            // The deeper call has already recorded its reason and position, so this level just
            // passes the failure on.
            if (!parsed) return std::nullopt;
            array.append(std::move(*parsed));
        }
        return array;
    }

    std::string_view buffer_;
    std::string problem_;
    std::size_t offset_ = 0;
};

}  // namespace

std::optional<PlistValue> PlistReader::parse(std::string_view document, std::string* error) {
    auto refuse = [error](std::string why) -> std::optional<PlistValue> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (document.size() > kMaxFileBytes) return refuse("document too large");
    // The library parses a copy in place; keeping it lets refusals point into the text.
    std::string buffer(document);
    // Names and values in this tree are pointers into buffer, so buffer must not be resized or
    // changed while the tree is in use.
    pugi::xml_document xml;
    // The default options leave comments, processing instructions and the doctype out of the tree,
    // so the Converter meets only elements and text.
    const pugi::xml_parse_result parsed = xml.load_buffer_inplace(
        buffer.data(), buffer.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return refuse(std::string(parsed.description()) + " at " +
                      describeTextPosition(document, static_cast<std::size_t>(parsed.offset)));
    }
    Converter converter(buffer);
    std::optional<PlistValue> root = converter.document(xml);
    if (!root) {
        // Positions are described from the untouched document, since parsing rewrites buffer.
        // Parsing in place leaves the start of each name and value where it was, so the offset
        // fits both.
        return refuse(converter.problem() + " at " +
                      describeTextPosition(document, converter.offset()));
    }
    return root;
}

std::optional<PlistValue> PlistReader::readFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    // tellg gives -1 on failure, so the sign is tested before the cast. The size is checked ahead
    // of the allocation, which keeps a huge file from claiming memory.
    if (size < 0 || static_cast<std::size_t>(size) > kMaxFileBytes) {
        if (error) *error = "file too large";
        return std::nullopt;
    }
    in.seekg(0, std::ios::beg);
    std::string content(static_cast<std::size_t>(size), '\0');
    in.read(content.data(), size);
    // A read that comes up short sets the fail state, so a file that shrank after it was measured
    // is not parsed with zero bytes at its end.
    if (!in) {
        if (error) *error = "read failed";
        return std::nullopt;
    }
    return parse(content, error);
}

}  // namespace engine
