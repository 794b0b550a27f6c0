#pragma once
// Node: the scene-graph element. Layer and Scene: full-screen containers.
//
// Transform: position, anchor point (fraction of the content size), scale x
// and y, rotation in degrees (positive clockwise). The node-to-parent map is
//   translate(position) * rotate * scale * translate(-anchor * contentSize)
// except for nodes that ignore their anchor for positioning (layers, scenes):
// their position puts the bottom-left corner, while they still scale and
// rotate around the anchor (0.5, 0.5):
//   translate(position + anchorPx) * rotate * scale * translate(-anchorPx).
//
// Drawing order: children by local z, then order of arrival; negative z draws
// before the parent. Changing a node's z counts as a new arrival.
//
// Lifetime: addChild retains; removal releases at the frame's release point
// and cleans up (stops the node's and its descendants' actions, schedules
// and listeners) unless asked not to.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/types.h"

namespace engine {

class Action;
class Scene;
class Scheduler;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // Called once by create(); derived classes chain to it. Returns false only
    // when set-up fails.
    virtual bool init();

    // ---- transform --------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 anchor);
    const Vec2& getAnchorPoint() const { return anchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // The x factor; meaningful as "the" scale when both factors are equal.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setContentSize(Size s);
    const Size& getContentSize() const { return contentSize_; }

    // ---- appearance -------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(std::uint8_t o) { opacity_ = o; }
    std::uint8_t getOpacity() const { return opacity_; }
    // When on, the drawn opacity of the children is multiplied by this one's.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setColor(Color3B c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    // ---- identity ---------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }  // -1 until set
    // Named nodes are indexed by name (see findNamed below).
    void setName(const std::string& name);
    const std::string& getName() const;

    // ---- hierarchy --------------------------------------------------------
    void addChild(Node* child);  // keeps the child's local z
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, const std::string& name);
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    // In arrival order (not drawing order).
    const std::vector<RefPtr<Node>>& getChildren() const;
    // In drawing order: z, then arrival. Kept as children come, go and change z.
    const std::vector<Node*>& getSortedChildren() const;
    Node* getChildByName(const std::string& name) const;  // direct children only
    Node* getChildByTag(int tag) const;

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    // The arrival behind the drawing order among siblings of one z: larger
    // is newer (an add or a z change).
    std::uint64_t arrivalStamp() const { return arrival_; }

    // The scene this node is in, or null.
    Scene* getScene() const;

    // ---- geometry ---------------------------------------------------------
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const;  // world = design space
    Affine getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Content rectangle through the node-to-parent transform, in parent space.
    Rect getBoundingBox() const;

    // ---- actions ----------------------------------------------------------
    // Starts the action on this node. Returns it (non-owning).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    // Every action of this node not yet finished.
    std::size_t getNumberOfRunningActions() const;

    // ---- one-shot schedules -----------------------------------------------
    // Calls fn once, delay seconds from now. Scheduling a key that is still
    // pending restarts its wait instead of adding a second one.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    // ---- life -------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops this node's actions, schedules and listeners, and its children's.
    virtual void cleanup();

    // Class name for dumps and traces ("Sprite", "Layer", ...). Game layers
    // are found by their node name, which the game sets to their class.
    virtual const char* typeName() const { return "Node"; }

    // An entry of the index of names (node.cpp).
    struct Named;

protected:
    Node();

private:
    friend class Director;
    friend class EventDispatcher;
    friend class Scheduler;
    void insertChild(Node* child, int z);
    std::vector<RefPtr<Node>>::iterator findChild(const Node* child);
    void placeInOrder(Node* child);
    void takeFromOrder(Node* child);
    void rebuildOrder();
    void settleOrder() const;
    void listName(const std::string& name);
    void unlistName();
    static void prefetchWalk(const std::vector<Node*>& nodes, std::size_t i, const Scheduler& scheduler);

    // Laid out for the walks over many nodes: what entering, exiting,
    // cleaning up and letting go read comes first, in the cache line of the
    // reference count; the transform, which a frame's actions write, fills
    // the next one, so that a derived node's own fields start on the third.
    bool running_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    // The children and their drawing order, made with the first child: most
    // nodes have none.
    struct Family;
    std::unique_ptr<Family> family_;
    // The scheduler's record of this node's work, while it has one.
    void* schedulerRecord_ = nullptr;
    Node* parent_ = nullptr;
    // Listeners registered on this node (the dispatcher keeps them), so that
    // the many nodes without any are let go without a look-up.
    std::uint32_t listenerCount_ = 0;
    int localZ_ = 0;
    // The name, kept once in the index of names with every node that has it.
    Named* name_ = nullptr;
    std::uint32_t nameSlot_ = 0;  // its place among the nodes of its name, while named
    int tag_ = -1;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchor_ = false;
    bool clearingChildren_ = false;
    Color3B color_;
    std::uint64_t arrival_ = 0;
    std::uint8_t spare_[8] = {};  // fills the transform's line: a derived node's fields start on the next
};

// Whether a is drawn before b, for two nodes of one graph: the order in which
// a renderer visits them (a node's children of negative z, then the node,
// then its other children; siblings by z, then arrival). The cost goes with
// their depth, not with the size of the graph.
bool isDrawnBefore(const Node* a, const Node* b);

// The nodes under root (root among them) named `name`, in drawing order.
// Found through an index of names kept as names are set and nodes die, so
// the cost goes with the nodes of that name, not with the size of the graph.
std::vector<Node*> findNamed(const Node* root, const std::string& name);

// A full-screen container: content size is the design size, position is its
// bottom-left corner, scale and rotation are around its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
    const char* typeName() const override { return "Layer"; }

protected:
    Layer() = default;
};

// The root of a running graph. Content size is the design size.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    const char* typeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
