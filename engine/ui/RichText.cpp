/*
 * Turns marked-up UTF-8 into a flat list of characters, and back into bare text. Parse walks the
 * string once, holding the open link, the bold depth and a stack of colours, and stamps that state
 * on whatever it pushes, so a consumer needs no knowledge of tags. A tag that is not understood
 * falls through to the ordinary character path.
 */
#include "engine/ui/RichText.hpp"

#include <cctype>
#include <charconv>

namespace Skyvane::Engine {
namespace {

// Decodes one UTF-8 sequence at i (advancing i); malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    // The shift leaves just the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3
    // continuation bytes. E2 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    uint32_t cp = b0 & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call reads it as the start of a new
        // character.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// A tag value with optional quotes: "id", 'id' or id.
std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::optional<glm::vec4> ParseColor(const std::string& v) {
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    glm::vec4 c{1.0f};
    // One round per pair of hex digits, three for #RRGGBB and four with alpha; without the fourth,
    // alpha keeps its initial 1.
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(v.data() + 1 + k * 2, v.data() + 3 + k * 2, value, 16);
        // from_chars stops quietly at the first character that is not a hex digit, so the end
        // pointer must be checked too, or "1G" would pass as 1.
        if (ec != std::errc() || ptr != v.data() + 3 + k * 2) return std::nullopt;
        c[static_cast<int>(k)] = static_cast<float>(value) / 255.0f;
    }
    return c;
}

}  // namespace

RichText RichText::Parse(const std::string& s) {
    RichText out;
    int link = -1;
    int boldDepth = 0;
    std::vector<glm::vec4> colors;
    // Reads the tag state at the moment of the call, so sprites and line breaks carry the link,
    // weight and colour around them as well.
    auto push = [&](RichChar::Kind kind, uint32_t cp) {
        RichChar c;
        c.kind = kind;
        c.codepoint = cp;
        c.link = link;
        c.bold = boldDepth > 0;
        if (!colors.empty()) c.color = colors.back();
        out.chars.push_back(c);
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const size_t close = s.find('>', i + 1);
            if (close != std::string::npos) {
                const std::string tag = s.substr(i + 1, close - i - 1);
                const size_t eq = tag.find('=');
                const std::string name = tag.substr(0, eq);
                const std::string value = eq == std::string::npos ? "" : Unquote(tag.substr(eq + 1));
                bool known = true;
                if (name == "sprite" && !value.empty()) {
                    unsigned index = 0;
                    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), index);
                    if (ec == std::errc() && ptr == value.data() + value.size()) push(RichChar::Kind::Sprite, index);
                    else known = false;
                } else if (name == "link" && eq != std::string::npos) {
                    // Each opening tag gets its own entry, even for a repeated id. Links do not
                    // nest: a second opening replaces the first, and one closing tag ends it.
                    link = static_cast<int>(out.links.size());
                    out.links.push_back(value);
                } else if (tag == "/link") {
                    link = -1;
                } else if (name == "color" && eq != std::string::npos) {
                    if (auto c = ParseColor(value)) colors.push_back(*c);
                    else known = false;
                } else if (tag == "/color") {
                    // A closing tag with nothing open is swallowed without effect, here and for
                    // bold.
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b") {
                    if (boldDepth > 0) --boldDepth;
                } else if (tag == "br") {
                    push(RichChar::Kind::LineBreak, '\n');
                } else {
                    known = false;
                }
                // For an unknown tag i still points at '<', so only that character is emitted and
                // scanning goes on right behind it. In "<x<b>" the tag read first is "x<b"; "<x"
                // becomes text and "<b>" is then recognised.
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        const uint32_t cp = NextCodepoint(s, i);
        // Dropping '\r' makes "\r\n" a single line break.
        if (cp == '\r') continue;
        push(cp == '\n' ? RichChar::Kind::LineBreak : RichChar::Kind::Glyph, cp);
    }
    return out;
}

std::string RichText::PlainText() const {
    std::string out;
    for (const RichChar& c : chars) {
        if (c.kind == RichChar::Kind::Glyph) AppendUtf8(out, c.codepoint);
        else if (c.kind == RichChar::Kind::LineBreak) out += '\n';
    }
    return out;
}

}  // namespace Skyvane::Engine
