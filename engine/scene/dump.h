// Writes a running scene's node tree as JSON, for scripted checks of a screen.
#pragma once
#include <string>

namespace eng {

class Node;

// Field writer handed to Node::describe for a node's extra fields.
class DumpWriter {
public:
    virtual ~DumpWriter() = default;
    virtual void field(const char* name, const std::string& value) = 0;
    virtual void field(const char* name, double value) = 0;
};

// Every node depth first: kind, file, position, anchor, scale X and Y, rotation, opacity,
// visibility, z-order, tag, bounding box in scene units, running actions, children.
std::string dumpTree(Node* root);

}  // namespace eng
