/*
 * Splits marked-up text into styled runs in one pass from left to right. TryTag either consumes a
 * whole tag and changes the current style, or returns 0, and Run then copies the '<' as ordinary
 * text. Open tags sit on a stack with the style to return to, so they close in reverse order of
 * opening. Append joins neighbouring pieces of equal style, so a tag that changes nothing does not
 * split a run.
 */
#include "engine/ui/rich_text.hpp"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The order must match kClosers, which Closer indexes by the enum's value.
enum class TagKind { Size, Bold, Color };

struct OpenTag {
    TagKind kind;
    TextStyle previous;
};

constexpr std::string_view kClosers[] = {"</size>", "</b>", "</color>"};

std::string_view Closer(TagKind kind) {
    return kClosers[static_cast<int>(kind)];
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is removed. The size test keeps a single quote character from counting
    // as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view v, float& out) {
    v = Unquote(v);
    float value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The whole value must be a number, so "12px" is refused. from_chars also accepts "inf" and
    // "nan", which the last test rejects. On failure out is left untouched.
    if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(value)) return false;
    // A size of 500 becomes 300, and -5 becomes 1.
    out = std::clamp(value, kMinTagSize, kMaxTagSize);
    return true;
}

bool ParseHexDigits(std::string_view v, Color& out) {
    if (v.size() != 6 && v.size() != 8) return false;
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value, 16);
    if (ec != std::errc{} || end != v.data() + v.size()) return false;
    if (v.size() == 6) {
        out = Color::Hex(value);
    } else {
        // Eight digits carry alpha in the lowest byte: ff000080 gives the colour ff0000 and alpha
        // 128 / 255, about 0.5.
        out = Color::Hex(value >> 8, static_cast<float>(value & 0xff) / 255.0f);
    }
    return true;
}

// Hex digits need the leading '#', and names match in lower case only.
bool ParseColor(std::string_view v, Color& out) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') return ParseHexDigits(v.substr(1), out);
    struct Named {
        std::string_view name;
        uint32_t rgb;
    };
    static constexpr Named kNames[] = {
        {"black", 0x000000}, {"white", 0xffffff},  {"red", 0xff0000},     {"green", 0x008000},
        {"blue", 0x0000ff},  {"yellow", 0xffff00}, {"orange", 0xffa500},  {"grey", 0x808080},
        {"gray", 0x808080},  {"cyan", 0x00ffff},   {"magenta", 0xff00ff}, {"lime", 0x00ff00},
    };
    for (const Named& n : kNames) {
        if (n.name == v) {
            out = Color::Hex(n.rgb);
            return true;
        }
    }
    return false;
}

class Parser {
public:
    Parser(std::string_view text, const TextStyle& base) : text_(text), style_(base) {}

    std::vector<TextRun> Run() {
        size_t i = 0;
        while (i < text_.size()) {
            if (text_[i] == '<') {
                if (const size_t used = TryTag(i)) {
                    i += used;
                    continue;
                }
            }
            // Going byte by byte does not break UTF-8: '<' never occurs inside a multi-byte
            // character, so its bytes share one style and land in the same run.
            Append(text_.substr(i, 1));
            ++i;
        }
        // The runs are moved out, so a Parser serves for one Run.
        return std::move(runs_);
    }

private:
    // Length of the tag at i that was applied, or 0 if the text there is not a tag.
    size_t TryTag(size_t i) {
        const size_t close = text_.find('>', i);
        if (close == std::string_view::npos) return 0;
        const std::string_view tag = text_.substr(i, close - i + 1);
        const size_t length = tag.size();

        if (tag.size() > 2 && tag[1] == '/') {
            // Only the innermost open tag can be closed: in <b><color=red>x</b></color> the </b>
            // stays as text.
            if (stack_.empty() || tag != Closer(stack_.back().kind)) return 0;
            style_ = stack_.back().previous;
            stack_.pop_back();
            return length;
        }
        const std::string_view body = tag.substr(1, tag.size() - 2);
        // The value is parsed into a copy, so a tag that is refused leaves the current style
        // alone.
        TextStyle next = style_;
        TagKind kind;
        if (body == "b") {
            kind = TagKind::Bold;
            next.bold = true;
        } else if (body.starts_with("size=")) {
            kind = TagKind::Size;
            if (!ParseSize(body.substr(5), next.size)) return 0;
        } else if (body.starts_with("color=")) {
            kind = TagKind::Color;
            if (!ParseColor(body.substr(6), next.color)) return 0;
            next.hasColor = true;
        } else {
            return 0;
        }
        // Only a tag that is closed later takes effect.
        if (text_.find(Closer(kind), close + 1) == std::string_view::npos) return 0;
        // The style from before the tag is saved whole, so closing it restores size, weight and
        // colour together.
        stack_.push_back({kind, style_});
        style_ = next;
        return length;
    }

    void Append(std::string_view piece) {
        if (!runs_.empty() && runs_.back().style == style_) {
            runs_.back().text += piece;
        } else {
            runs_.push_back({std::string(piece), style_});
        }
    }

    std::string_view text_;
    TextStyle style_;
    std::vector<OpenTag> stack_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, bool markup) {
    if (!markup) {
        // Empty text gives no runs, as it does with markup, rather than one empty run.
        if (text.empty()) return {};
        return {{std::string(text), base}};
    }
    return Parser(text, base).Run();
}

}  // namespace engine
