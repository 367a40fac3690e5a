#include "engine/ui/UiAudit.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/TapTarget.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Skyvane::Engine {
namespace {

struct Node {
    GameObject* object = nullptr;
    int parent = -1;
    std::vector<int> children;
    ScreenRect rect;            // the widget's rectangle on the screen
    bool image = false;         // draws a visible image
    bool text = false;          // draws visible text
    bool touch = false;         // takes taps
    ScreenRect drawn;           // what it draws (a text's ink, else its rectangle); valid when image, text or touch
    std::string plain;          // the text it shows
    bool hasContent = false;    // it or a descendant draws or takes taps
    bool textOrTouch = false;   // it or a descendant shows text or takes taps
    ScreenRect content;         // union of the drawings of it and its descendants
    bool layer = false;         // covers the whole screen: a screen over or under others, not a neighbour
    bool backdrop = false;      // a layer that draws or takes taps
};

ScreenRect Union(const ScreenRect& a, const ScreenRect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

bool Inside(const ScreenRect& inner, const ScreenRect& outer) {
    const float t = UiAudit::Tolerance;
    return inner.min.x >= outer.min.x - t && inner.min.y >= outer.min.y - t && inner.max.x <= outer.max.x + t &&
           inner.max.y <= outer.max.y + t;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    const float t = UiAudit::Tolerance;
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > t &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > t;
}

std::string Describe(const ScreenRect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f)-(%.0f,%.0f)", r.min.x, r.min.y, r.max.x, r.max.y);
    return text;
}

std::string PathOf(const std::vector<Node>& nodes, int i) {
    std::string path = nodes[static_cast<size_t>(i)].object->name();
    for (int p = nodes[static_cast<size_t>(i)].parent; p >= 0; p = nodes[static_cast<size_t>(p)].parent)
        path = nodes[static_cast<size_t>(p)].object->name() + "/" + path;
    return path;
}

// A text's ink: the union of its glyph quads on the screen.
bool TextInk(Text& label, const UiNode& node, ScreenRect& ink) {
    const TextLayout& layout = label.LayoutFor(node.frame.layout.size(), node.scaleFactor);
    bool any = false;
    for (const TextQuad& q : layout.quads) {
        const ScreenRect r = node.frame.ToScreen(ScreenRect{node.frame.layout.min + q.rect.min, node.frame.layout.min + q.rect.max});
        ink = any ? Union(ink, r) : r;
        any = true;
    }
    return any;
}

void Collect(std::vector<Node>& nodes) {
    std::unordered_map<const GameObject*, int> index;
    UiLayout::WalkAll([&](const UiNode& ui) {
        Node node;
        node.object = ui.object;
        node.rect = ui.frame.screen();
        if (const Transform* p = ui.object->transform().parent()) {
            auto found = index.find(&p->gameObject());
            if (found != index.end()) node.parent = found->second;
        }
        const float alpha = ui.group.alpha;
        for (const auto& c : ui.object->components()) {
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* label = dynamic_cast<Text*>(c.get())) {
                ScreenRect ink;
                if (alpha * label->color.a > 0.01f && TextInk(*label, ui, ink)) {
                    node.drawn = node.text || node.image ? Union(node.drawn, ink) : ink;
                    node.text = true;
                    node.plain = label->plainText();
                }
            } else if (auto* image = dynamic_cast<Image*>(c.get())) {
                if (alpha * image->color.a > 0.01f) {
                    node.drawn = node.text ? Union(node.drawn, node.rect) : node.rect;
                    node.image = true;
                }
            }
            const auto* selectable = dynamic_cast<Selectable*>(c.get());
            if ((selectable && selectable->interactable) || dynamic_cast<TapTarget*>(c.get())) {
                if (ui.group.interactable && ui.group.blocksRaycasts) node.touch = true;
            }
        }
        if (node.touch && !node.image && !node.text) node.drawn = node.rect;
        const int at = static_cast<int>(nodes.size());
        index[ui.object] = at;
        if (node.parent >= 0) nodes[static_cast<size_t>(node.parent)].children.push_back(at);
        nodes.push_back(std::move(node));
    });
    // Content, children first: the walk put every parent before its children.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
        Node& n = nodes[static_cast<size_t>(i)];
        const bool own = n.image || n.text || n.touch;
        if (own) {
            n.content = n.hasContent ? Union(n.content, n.drawn) : n.drawn;
            n.hasContent = true;
        }
        n.textOrTouch = n.textOrTouch || n.text || n.touch;
        if (n.parent >= 0 && n.hasContent) {
            Node& p = nodes[static_cast<size_t>(n.parent)];
            p.content = p.hasContent ? Union(p.content, n.content) : n.content;
            p.hasContent = true;
            p.textOrTouch = p.textOrTouch || n.textOrTouch;
        }
    }
}

}  // namespace

std::vector<std::string> UiAudit::Check() {
    std::vector<Node> nodes;
    Collect(nodes);
    const ScreenRect screen{glm::vec2(0.0f), glm::vec2(static_cast<float>(Display::width()), static_cast<float>(Display::height()))};
    const ScreenRect safe{Display::safeMin(), Display::safeMax()};
    for (Node& n : nodes) {
        n.layer = Inside(screen, n.rect);
        n.backdrop = n.layer && (n.image || n.touch);
    }

    std::vector<std::string> problems;
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (!(n.image || n.text || n.touch) || n.backdrop) continue;
        const std::string path = PathOf(nodes, static_cast<int>(i));
        if (!Inside(n.drawn, screen)) {
            problems.push_back(path + " leaves the screen: " + Describe(n.drawn) + " on " + Describe(screen));
            continue;
        }
        if (!Inside(n.drawn, safe)) problems.push_back(path + " leaves the safe area: " + Describe(n.drawn) + " outside " + Describe(safe));
        // A text stays on the panel (or pill, or button) it is written on.
        if (n.text) {
            for (int p = n.parent; p >= 0; p = nodes[static_cast<size_t>(p)].parent) {
                const Node& panel = nodes[static_cast<size_t>(p)];
                if (!panel.image || panel.backdrop) continue;
                if (!Inside(n.drawn, panel.rect))
                    problems.push_back(path + " runs off " + panel.object->name() + ": " + Describe(n.drawn) + " on " + Describe(panel.rect));
                break;
            }
        }
    }
    // Siblings: a text or a touch target must not lie over (or under) another sibling's drawing. A text drawn
    // twice (a shadow under its face) is one label.
    for (const Node& parent : nodes) {
        for (size_t a = 0; a < parent.children.size(); ++a) {
            const Node& x = nodes[static_cast<size_t>(parent.children[a])];
            if (!x.hasContent || x.layer) continue;
            for (size_t b = a + 1; b < parent.children.size(); ++b) {
                const Node& y = nodes[static_cast<size_t>(parent.children[b])];
                if (!y.hasContent || y.layer) continue;
                if (!x.textOrTouch && !y.textOrTouch) continue;
                if (x.text && y.text && x.children.empty() && y.children.empty() && x.plain == y.plain) continue;
                if (Overlap(x.content, y.content))
                    problems.push_back(PathOf(nodes, parent.children[a]) + " overlaps " + y.object->name() + ": " +
                                       Describe(x.content) + " and " + Describe(y.content));
            }
        }
    }
    return problems;
}

}  // namespace Skyvane::Engine
