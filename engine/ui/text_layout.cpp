/*
 * Splits styled runs into words, spaces and newlines, then fills lines greedily. LayoutText tries
 * each word on a copy of the current line, and keeps the copy if it fits; otherwise it closes the
 * line through LineBuilder, which also adds up the result's width and height. Spaces are held back
 * until the next word is placed, so those at a line's end add no width. Tokens point at the styles
 * in the caller's runs, while finished segments own copies, so the result may outlive the runs.
 * Images are left for the caller to fill in.
 */
#include "engine/ui/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/font.hpp"

namespace engine {
namespace {

// Where the baseline sits in a line of rendered text, as a share of the font's full height
// (DejaVu Sans: ascender 0.928 em of 1.164 em). Used to line up runs of different sizes.
constexpr float kAscentShare = 0.8f;
// Rounding in measured widths must not push a line that exactly fits onto the next one.
constexpr float kFitSlack = 0.5f;
constexpr int kMaxPixelSize = 512;

struct Part {
    const TextStyle* style;
    std::string text;
};

// A word may cross runs: "ab" followed by a bold "cd" is one Word with two parts, so a change of
// style is no place to wrap.
struct Token {
    enum class Kind { Word, Space, Newline } kind;
    std::vector<Part> parts;
};

// Reads the length of a UTF-8 sequence from its first byte, without checking the bytes that
// follow. Callers cut the result to what is left of the string.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xe0) == 0xc0) return 2;
    if ((lead & 0xf0) == 0xe0) return 3;
    if ((lead & 0xf8) == 0xf0) return 4;
    return 1;  // a stray byte; the font library shows it as a replacement character
}

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            const char ch = s[i];
            // Dropped, so "\r\n" gives a single newline.
            if (ch == '\r') {
                ++i;
                continue;
            }
            Token::Kind kind = Token::Kind::Word;
            size_t len = CodePointLength(static_cast<unsigned char>(ch));
            if (ch == '\n') {
                tokens.push_back({Token::Kind::Newline, {{&run.style, {}}}});
                ++i;
                continue;
            }
            if (ch == ' ' || ch == '\t') {
                kind = Token::Kind::Space;
                len = 1;
            }
            // A sequence cut off by the end of the run must not read past it: a lead byte asking
            // for 3 with 1 left takes 1.
            len = std::min(len, s.size() - i);
            const std::string_view piece(s.data() + i, len);
            i += len;
            // Newlines never merge, because kind is only Word or Space here; two in a row
            // therefore give an empty line.
            if (!tokens.empty() && tokens.back().kind == kind) {
                auto& parts = tokens.back().parts;
                if (parts.back().style == &run.style) {
                    parts.back().text += piece;
                } else {
                    parts.push_back({&run.style, std::string(piece)});
                }
            } else {
                tokens.push_back({kind, {{&run.style, std::string(piece)}}});
            }
        }
    }
    return tokens;
}

class LineBuilder {
public:
    LineBuilder(FontLibrary& fonts, const TextLayoutParams& params, TextLayoutResult& out)
        : fonts_(fonts), params_(params), out_(out) {}

    TextLine line;

    // Appends to the last segment when the style is equal, otherwise starts a new one. The target
    // is a parameter so that a word can be tried on a copy without touching the current line.
    void Add(TextLine& target, const TextStyle& style, std::string_view text) const {
        auto& segs = target.segments;
        if (segs.empty() || !(segs.back().style == style)) {
            TextSegment seg;
            seg.style = style;
            seg.pixelSize = PixelSizeOf(style, params_.pixelsPerUnit);
            segs.push_back(std::move(seg));
        }
        TextSegment& seg = segs.back();
        // The segment's old width is taken out and the whole string measured again, because it is
        // later rendered as one image and its width need not be the sum of its pieces.
        target.width -= seg.width;
        seg.text += text;
        const Vec2 size = fonts_.Measure(seg.text, seg.pixelSize, style.bold);
        seg.width = size.x;
        seg.height = size.y;
        target.width += seg.width;
    }
    void Add(TextLine& target, const std::vector<Part>& parts) const {
        for (const Part& p : parts) Add(target, *p.style, p.text);
    }
    bool Fits(const TextLine& candidate) const {
        // Without wrapping everything fits, so lines end only at newlines and no word is split.
        return !params_.wrap || candidate.width <= params_.maxWidth + kFitSlack;
    }

    // Closes the current line; an empty one takes its height from the given style.
    void Finish(const TextStyle& emptyStyle) {
        float x = 0;
        float lineHeight = 0;
        for (TextSegment& seg : line.segments) {
            seg.x = x;
            x += seg.width;
            seg.ascent = seg.height * kAscentShare;
            line.ascent = std::max(line.ascent, seg.ascent);
            lineHeight = std::max(
                lineHeight, static_cast<float>(fonts_.LineHeight(seg.pixelSize, seg.style.bold)));
        }
        if (line.segments.empty()) {
            const int px = PixelSizeOf(emptyStyle, params_.pixelsPerUnit);
            lineHeight = static_cast<float>(fonts_.LineHeight(px, emptyStyle.bold));
            line.ascent = lineHeight * kAscentShare;
        }
        // A spacing that is not finite counts as 1 and a negative one as 0, so lines never move
        // upwards.
        const float spacing = std::isfinite(params_.lineSpacing) ? params_.lineSpacing : 1.0f;
        line.advance = lineHeight * std::max(spacing, 0.0f);
        out_.width = std::max(out_.width, line.width);
        out_.height += line.advance;
        out_.lines.push_back(std::move(line));
        // Moving the line out leaves its width and ascent as they were, so they need an explicit
        // reset before the next line.
        line = TextLine{};
    }

private:
    FontLibrary& fonts_;
    const TextLayoutParams& params_;
    TextLayoutResult& out_;
};

}  // namespace

int PixelSizeOf(const TextStyle& style, float pixelsPerUnit) {
    const float px = style.size * pixelsPerUnit;
    // Tested before lround, whose result is unspecified for NaN or infinity. In the normal case 14
    // units at 1.5 pixels per unit give 21.
    if (!std::isfinite(px)) return 1;
    return std::clamp(static_cast<int>(std::lround(px)), 1, kMaxPixelSize);
}

TextLayoutResult LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& params,
                            FontLibrary& fonts) {
    TextLayoutResult result;
    if (runs.empty()) return result;
    const std::vector<Token> tokens = Tokenize(runs);
    LineBuilder b(fonts, params, result);
    std::vector<Part> pendingSpaces;
    const TextStyle* lastStyle = &runs.back().style;
    bool endsWithNewline = false;

    for (const Token& token : tokens) {
        endsWithNewline = token.kind == Token::Kind::Newline;
        switch (token.kind) {
            case Token::Kind::Newline:
                // The newline's own style sets the height if the line is empty. Spaces waiting
                // before the newline are discarded.
                b.Finish(*token.parts.front().style);
                pendingSpaces.clear();
                lastStyle = token.parts.front().style;
                continue;
            case Token::Kind::Space:
                pendingSpaces.insert(pendingSpaces.end(), token.parts.begin(), token.parts.end());
                continue;
            case Token::Kind::Word:
                break;
        }
        // Works on a copy because the spaces and the word must be taken or refused together.
        TextLine candidate = b.line;
        b.Add(candidate, pendingSpaces);
        b.Add(candidate, token.parts);
        if (b.Fits(candidate)) {
            b.line = std::move(candidate);
            pendingSpaces.clear();
            continue;
        }
        if (!b.line.segments.empty()) {
            // Wrap before the word; the spaces between are dropped.
            b.Finish(*token.parts.front().style);
            pendingSpaces.clear();
            // The word opens a fresh line if it fits there whole. If not, b.line is still empty
            // and the split below starts from it.
            TextLine alone;
            b.Add(alone, token.parts);
            if (b.Fits(alone)) {
                b.line = std::move(alone);
                continue;
            }
        } else {
            b.Add(b.line, pendingSpaces);  // leading spaces of a paragraph stay
            pendingSpaces.clear();
        }
        // Longer than a whole line: break it between characters.
        result.brokeWords = true;
        // Takes one code point at a time, so a multi-byte character is not cut. The last piece
        // stays in b.line, and the next word may continue after it.
        for (const Part& part : token.parts) {
            const std::string& s = part.text;
            for (size_t i = 0; i < s.size();) {
                const size_t len =
                    std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
                const std::string_view cp(s.data() + i, len);
                i += len;
                TextLine next = b.line;
                b.Add(next, *part.style, cp);
                // An empty line accepts a character even if it is too wide; otherwise a very
                // narrow box would yield empty lines before it.
                if (b.Fits(next) || b.line.segments.empty()) {
                    b.line = std::move(next);
                } else {
                    b.Finish(*part.style);
                    b.Add(b.line, *part.style, cp);
                }
            }
        }
    }
    // Text ending in a newline gets one more empty line: "a\n" makes two. Text of spaces alone
    // makes none.
    if (!b.line.segments.empty() || endsWithNewline) b.Finish(*lastStyle);
    return result;
}

}  // namespace engine
