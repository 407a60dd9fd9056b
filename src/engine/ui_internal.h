// Engine internal: the screen-control system (layout, pointers, sliders, fades, drawing) and the
// text engine (TrueType fonts baked into a glyph atlas). Never included outside src/engine/.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/engine.h"
#include "engine/ui.h"

namespace morgla {

// ---- Text ---------------------------------------------------------------------------------------

struct Font;

// A component of exactly class T on an object (the control classes are final), found by its
// registered class rather than by a cast.
template <class T>
T* exactComponent(const GameObject& o) {
    static const ClassInfo* info = ClassRegistry::instance().find(typeid(T));
    for (auto& c : o.components())
        if (&c->classInfo() == info) return static_cast<T*>(c.get());
    return nullptr;
}

// One glyph of a laid-out text: where its pen stands on its line.
struct LaidGlyph {
    int codepoint = 0;
    float x = 0;  // pen position from the line's left edge, pixels
};
struct TextLine {
    std::vector<LaidGlyph> glyphs;
    float width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0;  // pixels from one baseline to the next
    float ascent = 0;      // pixels from a line's top to its baseline
    Vec2 size{0, 0};       // widest line, and all lines' height
};

// A Text's last layout and what it was made from.
struct TextCache {
    std::string text;
    const Font* font = nullptr;
    float px = 0, maxWidth = 0, lineSpacing = 0;
    TextLayout layout;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Upper, Middle, Lower };
// Parses "UpperLeft" ... "LowerRight"; false for another name.
bool parseAlignment(const std::string& name, HAlign& h, VAlign& v);

// A glyph's picture in the atlas.
struct GlyphImage {
    Rect uv;                   // in the atlas, 0 to 1
    float w = 0, h = 0;        // pixels
    float xoff = 0, yoff = 0;  // from the pen on the baseline to the picture's top left
};

// Fonts by asset name (assets/fonts/NAME.ttf, then the system's DejaVu fonts) and one glyph atlas
// that holds every font at every size used; the atlas starts over when it is full.
class TextEngine {
  public:
    TextEngine();
    ~TextEngine();
    // Null (reported once) if the font cannot be read.
    const Font* font(const std::string& name);
    // Lays a text out at `px` pixels per em; lines break at "\n" and, when maxWidth > 0, between
    // words (a word wider than the line is broken between letters).
    TextLayout layout(const Font& f, const std::string& utf8, float px, float maxWidth, float lineSpacing);
    // Draws a laid-out text in `r` with the given alignment.
    void draw(Painter& p, const Font& f, const TextLayout& t, float px, Rect r, HAlign h, VAlign v, Color c);
    const Image& atlas() const { return atlas_; }

  private:
    const GlyphImage* glyph(const Font& f, int codepoint, int px);
    void clearAtlas();

    std::map<std::string, std::unique_ptr<Font>> fonts_;
    std::unordered_set<std::string> missing_;
    Image atlas_;
    std::unordered_map<uint64_t, GlyphImage> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
};

// Decodes UTF-8 (a bad byte reads as U+FFFD).
std::vector<int> decodeUtf8(const std::string& s);

// ---- The system ---------------------------------------------------------------------------------

class UiSystem : public System {
  public:
    explicit UiSystem(Engine& e);
    ~UiSystem() override;

    static UiSystem* get();  // the current engine's, or null

    // After the input system's events and bindings (order 100).
    int order() const override { return 101; }
    void pollInput() override;
    void animate(float dt) override;
    void sceneUnloading(Scene&) override;

    void add(UiElement* e);
    void remove(UiElement* e);
    // Every active element, in drawing order (the last is on top).
    const std::vector<UiElement*>& ordered();

    Vec2 screen() const { return screen_; }
    void setScreen(Vec2 s);
    Rect rectOf(const GameObject& o) const;
    float scaleOf(const GameObject& o) const;
    UiElement* hitTest(Vec2 p);

    void pointerDown(int64_t id, Vec2 p);
    void pointerMove(int64_t id, Vec2 p);
    void pointerUp(int64_t id, Vec2 p);
    void cancelPointers();
    // Lets go of the pointers that hold `e` (it went away).
    void forgetPointersOf(const UiElement* e);

    float slider(Rect r, float value, float min, float max, float thumbWidth, const UiStyle& track,
                 const UiStyle& thumb, const std::string& name);

    void fadeStarted(UiImage* img);

    // The named sliders called lately and the values they showed (the state dump).
    std::map<std::string, float> namedSliders() const;
    std::vector<Ui::ShownSlider> shownSliders() const;
    void setSlider(const std::string& name, float value);
    void setFocusedSlider(const std::string& name, Color color) {
        focusedSlider_ = name;
        focusColor_ = color;
    }

    Dropdown* openList() const { return openList_.get(); }
    void setOpenList(Dropdown* d) { openList_.reset(d); }

    void draw(Painter& p);
    TextEngine& text() { return text_; }
    // Built-in pictures for the default looks.
    const Image& disc() const { return disc_; }
    const Image& ring() const { return ring_; }

  private:
    struct SliderCall {
        std::string name;
        Rect r;
        float min = 0, max = 1, thumbWidth = 0, value = 0;
        UiStyle track, thumb;
    };
    struct NamedSlider;
    struct Pointer {
        Vec2 pos{0, 0};
        Ref<Component> element;
        int slider = -1;   // index among the sliders called in a frame
        int listRow = -1;  // a row of the open list
        bool onList = false;
        bool up = false;  // a slider's pointer, let go, until the slider reads it
        long upFrame = 0;
    };
    void rebuild();
    void orderSignature(std::vector<uintptr_t>& out) const;
    Rect layOut(const GameObject& o) const;
    float sliderValueAt(const SliderCall& s, float x) const;

    Engine& engine_;
    Vec2 screen_{1280, 720};
    std::unordered_set<UiElement*> elements_;
    std::unordered_map<const GameObject*, std::vector<UiElement*>> byObject_;
    // Rectangles of one draw or hit-test, so that parents are laid out once.
    mutable std::unordered_map<const GameObject*, Rect> memo_;
    mutable bool memoOn_ = false;
    std::vector<UiElement*> ordered_;
    bool dirty_ = true;
    std::vector<uintptr_t> signature_, scratch_;
    std::map<int64_t, Pointer> pointers_;
    // The sliders called in the latest frame that called any (what the screen shows).
    std::vector<SliderCall> sliders_;
    long sliderFrame_ = -100;
    std::map<std::string, std::unique_ptr<NamedSlider>> named_;
    std::string focusedSlider_;
    Color focusColor_{1, 1, 1, 1};
    std::vector<Ref<UiImage>> fading_;
    Ref<Dropdown> openList_;
    TextEngine text_;
    Image disc_, ring_;
};

}  // namespace morgla
