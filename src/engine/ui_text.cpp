// Text: TrueType fonts read with stb_truetype, laid out in lines, and baked glyph by glyph into
// one atlas picture that the renderer uploads.
#include <stb_truetype.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/scenes.h"
#include "engine/ui_internal.h"

namespace morgla {

// One loaded font file. The metrics stay in unscaled font units, so one copy serves each pixel
// size. `info` points into `data`, so those bytes must not move or change while the font is in
// use.
struct Font {
    int id = 0;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    // Looking glyphs up in the font's tables is slow: advances and kerning pairs are kept.
    mutable std::unordered_map<int, int> advances;
    mutable std::unordered_map<uint64_t, int> kerning;

    int advance(int cp) const {
        auto it = advances.find(cp);
        if (it != advances.end()) return it->second;
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &adv, &lsb);
        return advances[cp] = adv;
    }
    int kern(int a, int b) const {
        uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
        auto it = kerning.find(key);
        if (it != kerning.end()) return it->second;
        return kerning[key] = stbtt_GetCodepointKernAdvance(&info, a, b);
    }
};

namespace {
constexpr int kAtlasSize = 1024;
}

// The lead byte gives the first bits and the number of bytes to follow, each of which adds six
// bits: C3 A9 starts as 3, then 3 * 64 + 41 = 233.
std::vector<int> decodeUtf8(const std::string& s) {
    std::vector<int> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = 0xFFFD, extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            if (i + j >= s.size() || (static_cast<unsigned char>(s[i + j]) & 0xC0) != 0x80) break;
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + j]) & 0x3F);
        }
        // Cut short: one U+FFFD stands for the lead and the good bytes after it. The byte that
        // broke the sequence is not consumed, so in E2 41 the 41 is still read as "A".
        if (j <= static_cast<size_t>(extra)) {
            out.push_back(0xFFFD);
            i += j;
            continue;
        }
        out.push_back(cp);
        i += j;
    }
    return out;
}

bool parseAlignment(const std::string& name, HAlign& h, VAlign& v) {
    static const std::pair<const char*, std::pair<VAlign, HAlign>> table[] = {
        {"UpperLeft", {VAlign::Upper, HAlign::Left}},       {"UpperCenter", {VAlign::Upper, HAlign::Center}},
        {"UpperRight", {VAlign::Upper, HAlign::Right}},     {"MiddleLeft", {VAlign::Middle, HAlign::Left}},
        {"MiddleCenter", {VAlign::Middle, HAlign::Center}}, {"MiddleRight", {VAlign::Middle, HAlign::Right}},
        {"LowerLeft", {VAlign::Lower, HAlign::Left}},       {"LowerCenter", {VAlign::Lower, HAlign::Center}},
        {"LowerRight", {VAlign::Lower, HAlign::Right}},
    };
    for (auto& [n, a] : table)
        if (name == n) {
            v = a.first;
            h = a.second;
            return true;
        }
    return false;
}

TextEngine::TextEngine() {
    clearAtlas();
}
TextEngine::~TextEngine() = default;

// Pixels, glyph table and shelf position must be reset together, since the table's entries name
// places in the picture. Pointers that glyph() returned earlier are invalid after this.
void TextEngine::clearAtlas() {
    atlas_.width = atlas_.height = kAtlasSize;
    atlas_.rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    ++atlas_.version;
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
}

const Font* TextEngine::font(const std::string& name) {
    auto it = fonts_.find(name);
    if (it != fonts_.end()) return it->second.get();
    // A failed name is remembered, so the disk is searched and the message printed once, however
    // often a text asks.
    if (missing_.count(name)) return nullptr;
    std::vector<std::filesystem::path> places = {
        assetsDir() / "fonts" / (name + ".ttf"),
        std::filesystem::path("/usr/share/fonts/truetype/dejavu") / (name + ".ttf")};
    for (auto& file : places) {
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        auto f = std::make_unique<Font>();
        f->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        int offset = stbtt_GetFontOffsetForIndex(f->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&f->info, f->data.data(), offset)) {
            std::cerr << "morgla: the font file " << file << " is not a TrueType font\n";
            break;
        }
        stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
        // Ids start at 1 and stay unique because fonts are added but never removed; the glyph key
        // relies on that.
        f->id = static_cast<int>(fonts_.size()) + 1;
        return (fonts_[name] = std::move(f)).get();
    }
    missing_.insert(name);
    std::cerr << "morgla: cannot read the font \"" << name << "\" (looked for " << places[0] << " and "
              << places[1] << "); its texts are not drawn\n";
    return nullptr;
}

// Fills one open line glyph by glyph and closes it at a newline or when the next glyph would not
// fit. A size of zero or less gives no lines, while an empty text gives one empty line.
TextLayout TextEngine::layout(const Font& f, const std::string& utf8, float px, float maxWidth,
                              float lineSpacing) {
    TextLayout t;
    if (px <= 0) return t;
    const float sc = stbtt_ScaleForMappingEmToPixels(&f.info, px);
    t.ascent = static_cast<float>(f.ascent) * sc;
    // The descent is normally negative, so subtracting it adds: 800, -200 and 0 give 1000 units,
    // or 20 pixels at a scale of 0.02.
    t.lineHeight = static_cast<float>(f.ascent - f.descent + f.lineGap) * sc * lineSpacing;

    struct Open {
        TextLine line;
        float pen = 0;
        int lastSpace = -1;  // index in line.glyphs of the last space, a place to break
    } cur;
    auto advanceOf = [&](int cp) { return static_cast<float>(f.advance(cp)) * sc; };
    auto append = [&](Open& o, int cp) {
        float kern =
            o.line.glyphs.empty() ? 0 : static_cast<float>(f.kern(o.line.glyphs.back().codepoint, cp)) * sc;
        float x = o.pen + kern;
        o.line.glyphs.push_back({cp, x});
        o.pen = x + advanceOf(cp);
        o.line.width = o.pen;
        if (cp == ' ') o.lastSpace = static_cast<int>(o.line.glyphs.size()) - 1;
    };
    auto finish = [&](Open& o) {
        t.lines.push_back(std::move(o.line));
        o = Open{};
    };

    for (int cp : decodeUtf8(utf8)) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            finish(cur);
            continue;
        }
        if (cp == '\t') cp = ' ';
        // A space never overflows, so it may hang past the edge. The first glyph of a line is
        // accepted whatever its width, or a narrow limit would yield only empty lines.
        bool overflow = maxWidth > 0 && cp != ' ' && !cur.line.glyphs.empty() &&
                        cur.pen + advanceOf(cp) > maxWidth + 0.01f;
        if (overflow) {
            // With glyphs 10 wide and a limit of 45, "ab cd" overflows at d (40 + 10): "ab" closes
            // with width 20, c is laid again at 0 and d follows at 10.
            if (cur.lastSpace >= 0) {
                // Break at the last space: the word being written moves down to the next line.
                std::vector<LaidGlyph> rest(cur.line.glyphs.begin() + cur.lastSpace + 1,
                                            cur.line.glyphs.end());
                float width = cur.line.glyphs[static_cast<size_t>(cur.lastSpace)].x;
                cur.line.glyphs.resize(static_cast<size_t>(cur.lastSpace));
                // Earlier spaces in the same run go too, so that an invisible tail does not shift
                // a centred or right-aligned line.
                while (!cur.line.glyphs.empty() && cur.line.glyphs.back().codepoint == ' ') {
                    width = cur.line.glyphs.back().x;
                    cur.line.glyphs.pop_back();
                }
                cur.line.width = width;
                finish(cur);
                // Appended anew because pens and kerning restart at the line's edge. `rest` holds
                // no space, so the new line has no place to break yet.
                for (auto& g : rest) append(cur, g.codepoint);
                // If only a narrow space stood before the moved letters, they may still leave no
                // room for this one; the word is then split.
                if (!cur.line.glyphs.empty() && cur.pen + advanceOf(cp) > maxWidth + 0.01f) finish(cur);
            } else {
                finish(cur);  // a word wider than the line breaks between letters
            }
        }
        append(cur, cp);
    }
    finish(cur);
    for (auto& l : t.lines) t.size.x = std::max(t.size.x, l.width);
    t.size.y = t.lineHeight * static_cast<float>(t.lines.size());
    return t;
}

const GlyphImage* TextEngine::glyph(const Font& f, int cp, int px) {
    // Font id, pixel size and codepoint share the key, so one letter at 20 and 21 pixels has two
    // pictures.
    uint64_t key = (static_cast<uint64_t>(f.id) << 48) | (static_cast<uint64_t>(px & 0xFFFF) << 32) |
                   static_cast<uint32_t>(cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    const float sc = stbtt_ScaleForMappingEmToPixels(&f.info, static_cast<float>(px));
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBox(&f.info, cp, sc, sc, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    GlyphImage g;
    // A glyph without ink, or too big for the atlas with its border, is stored with zero width:
    // draw() skips it and it is not measured again.
    if (w <= 0 || h <= 0 || w + 2 > kAtlasSize || h + 2 > kAtlasSize) return &(glyphs_[key] = g);
    // Pictures fill a shelf from left to right, and the next shelf starts below the tallest. A
    // first picture of 10 by 12 lands at (1, 1) and moves shelfX_ to 11, so its neighbour starts
    // at 12 with an empty column between.
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfX_ = 0;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) clearAtlas();  // full: start over with what is needed now
    std::vector<unsigned char> bmp(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmap(&f.info, bmp.data(), w, h, w, sc, sc, cp);
    int ax = shelfX_ + 1, ay = shelfY_ + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* px4 = &atlas_.rgba[(static_cast<size_t>(ay + y) * kAtlasSize + (ax + x)) * 4];
            // White with the coverage as alpha: the atlas holds only shapes, and the colour is
            // given with each quad.
            px4[0] = px4[1] = px4[2] = 255;
            px4[3] = bmp[static_cast<size_t>(y) * w + x];
        }
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h + 1);
    ++atlas_.version;
    const float inv = 1.0f / kAtlasSize;
    g.uv = {ax * inv, ay * inv, w * inv, h * inv};
    g.w = static_cast<float>(w);
    g.h = static_cast<float>(h);
    g.xoff = static_cast<float>(x0);
    g.yoff = static_cast<float>(y0);
    return &(glyphs_[key] = g);
}

void TextEngine::draw(Painter& p, const Font& f, const TextLayout& t, float px, Rect r, HAlign h, VAlign v,
                      Color c) {
    // Pictures are baked at whole pixel sizes: 20.4 uses the 20 pixel ones, while the pens keep
    // the layout's spacing.
    int ipx = static_cast<int>(std::lround(px));
    if (ipx <= 0) return;
    float top = v == VAlign::Upper    ? r.y
                : v == VAlign::Middle ? r.y + (r.h - t.size.y) * 0.5f
                                      : r.y + r.h - t.size.y;
    for (size_t i = 0; i < t.lines.size(); ++i) {
        const TextLine& line = t.lines[i];
        float left = h == HAlign::Left     ? r.x
                     : h == HAlign::Center ? r.x + (r.w - line.width) * 0.5f
                                           : r.x + r.w - line.width;
        // Whole pixels keep the baked pictures sharp: 10.3 + 20 + 15.5 = 45.8 becomes 46. y grows
        // downward, so yoff is negative for ink above the baseline.
        float baseline = std::round(top + t.lineHeight * static_cast<float>(i) + t.ascent);
        for (const LaidGlyph& lg : line.glyphs) {
            if (lg.codepoint == ' ') continue;
            const GlyphImage* g = glyph(f, lg.codepoint, ipx);
            if (!g || g->w <= 0) continue;
            p.quad({std::round(left + lg.x) + g->xoff, baseline + g->yoff, g->w, g->h}, c, &atlas_, g->uv);
        }
    }
}

}  // namespace morgla
