// The node-tree dump: every node depth first as indented JSON, for scripted screen checks.
#include "engine/scene/dump.h"

#include <cmath>
#include <cstdio>

#include "engine/scene/node.h"

namespace eng {

namespace {

// Appends `s` as a JSON string, quotes included. The bytes are read as unsigned so that those of
// 0x80 and above, as in UTF-8 text, don't compare below 0x20 and are copied unchanged.
void quote(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

void number(std::string& out, double v) {
    // JSON has no way to write infinity or NaN, and either would make the whole dump unreadable to
    // a parser.
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, while short values stay
    // short: 0.5 is written as 0.5.
    std::snprintf(buf, sizeof buf, "%.9g", v);
    out += buf;
}

// Adds fields to an object that is already open. Each key brings its own leading comma, so the
// object must have a first member before this writer is used; dumpNode writes "kind" by hand for
// that. Both strings are held by reference and must outlive the writer.
class JsonFields : public DumpWriter {
public:
    JsonFields(std::string& out, const std::string& indent) : out_(out), indent_(indent) {}
    void field(const char* name, const std::string& value) override {
        key(name);
        quote(out_, value);
    }
    void field(const char* name, double value) override {
        key(name);
        number(out_, value);
    }
    // Also called directly for values that `field` has no form for, such as arrays, true and
    // false; the caller must append the value next.
    void key(const char* name) {
        out_ += ",\n" + indent_;
        quote(out_, name);
        out_ += ": ";
    }

private:
    std::string& out_;
    const std::string& indent_;
};

void pair(std::string& out, float a, float b) {
    out += '[';
    number(out, a);
    out += ", ";
    number(out, b);
    out += ']';
}

void dumpNode(std::string& out, Node* n, const Affine& parentWorld, int depth) {
    std::string outer(size_t(depth) * 2, ' ');
    std::string in = outer + "  ";
    JsonFields f(out, in);
    out += "{\n" + in + "\"kind\": ";
    quote(out, n->kind());
    n->describe(f);
    if (!n->name().empty()) f.field("name", n->name());
    f.key("position");
    pair(out, n->position().x, n->position().y);
    f.key("anchor");
    pair(out, n->anchor().x, n->anchor().y);
    f.field("scaleX", n->scaleX());
    f.field("scaleY", n->scaleY());
    f.field("rotation", n->rotation());
    f.field("opacity", n->opacity());
    f.key("visible");
    out += n->isVisible() ? "true" : "false";
    f.field("z", n->zOrder());
    f.field("tag", n->tag());
    // The bounding box in the scene's units (an empty box stays at its position).
    Rect box = parentWorld.applyToRect(n->boundingBox());
    f.key("box");
    out += '[';
    number(out, box.minX());
    out += ", ";
    number(out, box.minY());
    out += ", ";
    number(out, box.size.width);
    out += ", ";
    number(out, box.size.height);
    out += ']';
    f.field("actions", n->runningActionCount());
    f.key("children");
    const std::vector<Node*>& kids = n->children();
    if (kids.empty()) {
        out += "[]";
    } else {
        Affine world = parentWorld * n->nodeToParent();
        out += "[\n";
        for (size_t i = 0; i < kids.size(); ++i) {
            out += in + "  ";
            // Two levels deeper, as the children sit inside both the object and its array: at
            // depth 0 the fields are indented by 2 spaces and a child's closing brace by 4.
            dumpNode(out, kids[i], world, depth + 2);
            out += i + 1 < kids.size() ? ",\n" : "\n";
        }
        out += in + "]";
    }
    out += "\n" + outer + "}";
}

}  // namespace

std::string dumpTree(Node* root) {
    if (!root) return "null\n";
    std::string out;
    // A root that has a parent itself starts from that parent's world transform, so the boxes of a
    // subtree come out the same as in a dump of the whole tree.
    Affine world = root->parent() ? root->parent()->nodeToWorld() : Affine::identity();
    dumpNode(out, root, world, 0);
    out += '\n';
    return out;
}

}  // namespace eng
