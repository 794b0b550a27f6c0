// Geometry of the scene graph: rectangles, transforms, bounding boxes,
// conversions through nested parents (the level layer's squash included) and
// the drawing order of children.

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "node_test_support.h"

using namespace engine;
using velmora_test::EngineTest;
using velmora_test::kTol;

namespace {

// Checks each axis on its own against kTol; the text names the failing case, as most callers loop
// over a table.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

// Compares the lower-left corner and the size, which together fix the other corner.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.getMinX(), expected.getMinX(), kTol) << what;
    EXPECT_NEAR(actual.getMinY(), expected.getMinY(), kTol) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, kTol) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, kTol) << what;
}

// ---- rectangles -------------------------------------------------------------

struct ContainsCase {
    const char* name;
    Rect rect;
    Vec2 point;
    bool inside;
};

// The rectangles are given as x, y, width, height: {10, 20, 30, 40} spans x 10 to 40 and y 20 to
// 60. Edges count as inside, but a rectangle with no width or no height contains nothing, not even
// a point on its own line.
const ContainsCase kContainsCases[] = {
    {"bottom-left corner is inside", {10, 20, 30, 40}, {10, 20}, true},
    {"top-right corner is inside", {10, 20, 30, 40}, {40, 60}, true},
    {"centre is inside", {10, 20, 30, 40}, {25, 40}, true},
    {"left edge is inside", {10, 20, 30, 40}, {10, 45}, true},
    {"just left of the left edge is outside", {10, 20, 30, 40}, {9.99f, 30}, false},
    {"just right of the right edge is outside", {10, 20, 30, 40}, {40.01f, 30}, false},
    {"just above the top edge is outside", {10, 20, 30, 40}, {25, 60.01f}, false},
    {"zero width contains not even its origin", {10, 20, 0, 40}, {10, 30}, false},
    {"zero height contains not even its origin", {10, 20, 30, 0}, {20, 20}, false},
    {"zero size contains nothing", {10, 20, 0, 0}, {10, 20}, false},
};

TEST(RectTest, ContainsPointIncludesEdgesAndEmptyRectsContainNothing) {
    for (const ContainsCase& c : kContainsCases) EXPECT_EQ(c.rect.containsPoint(c.point), c.inside) << c.name;
}

struct IntersectCase {
    const char* name;
    Rect a, b;
    bool meet;
};

// Touching is enough to meet: x 0 to 10 and x 10 to 15 share the edge at 10. An empty rectangle
// meets nothing, even when it lies inside the other one.
const IntersectCase kIntersectCases[] = {
    {"sharing an edge meets", {0, 0, 10, 10}, {10, 0, 5, 5}, true},
    {"sharing a corner meets", {0, 0, 10, 10}, {10, 10, 5, 5}, true},
    {"a hair apart does not meet", {0, 0, 10, 10}, {10.01f, 0, 5, 5}, false},
    {"one inside the other meets", {0, 0, 10, 10}, {2, 2, 3, 3}, true},
    {"one around the other meets", {0, 0, 10, 10}, {-5, -5, 30, 30}, true},
    {"above does not meet", {0, 0, 10, 10}, {0, 20, 10, 10}, false},
    {"zero width inside meets nothing", {0, 0, 10, 10}, {5, 5, 0, 10}, false},
    {"zero height inside meets nothing", {0, 0, 10, 10}, {5, 5, 10, 0}, false},
    {"two empty rects at one point do not meet", {3, 3, 0, 0}, {3, 3, 0, 0}, false},
};

TEST(RectTest, IntersectsIncludesEdgesAndIsSymmetric) {
    for (const IntersectCase& c : kIntersectCases) {
        // Asked both ways round, so a test that only looks at one rectangle's corners would fail
        // on the "inside" and "around" rows.
        EXPECT_EQ(c.a.intersectsRect(c.b), c.meet) << c.name;
        EXPECT_EQ(c.b.intersectsRect(c.a), c.meet) << c.name << " (swapped)";
    }
}

TEST(AffineTest, InverseUndoesTheMapAndComposesToIdentity) {
    // The determinants a*d - b*c are 1, 1, 1 and 2. None is zero, so every map here has an
    // inverse.
    const Affine kMaps[] = {
        {1, 0, 0, 1, 5, -7},              // translation
        {2, 0, 0, 0.5f, 0, 0},            // non-uniform scale
        {0, -1, 1, 0, 100, 100},          // quarter turn with offset
        {0.6f, 0.8f, -1.6f, 1.2f, 3, 4},  // rotation with unequal scale
    };
    const Vec2 kPoints[] = {{0, 0}, {1, 0}, {-3.5f, 12}, {768, 1024}};
    for (const Affine& m : kMaps) {
        const Affine inv = m.inverted();
        for (Vec2 p : kPoints) {
            // The first check applies the two maps one after the other; the second multiplies them
            // first, in the opposite order, so it tests the product as well as the inverse.
            expectNear(inv.apply(m.apply(p)), p, "inverse after map");
            expectNear((m * inv).apply(p), p, "map after inverse");
        }
    }
}

TEST(AffineTest, ProductAppliesTheRightFactorFirst) {
    // A fresh Affine is the identity, so setting only the offset, or only the two diagonal factors
    // below, gives a pure translation or a pure scale.
    Affine translate;
    translate.tx = 10;
    Affine scale;
    scale.a = 2;
    scale.d = 2;
    // scale after translate: (1,1) -> (11,1) -> (22,2)
    expectNear((scale * translate).apply({1, 1}), {22, 2}, "scale * translate");
    // translate after scale: (1,1) -> (2,2) -> (12,2)
    expectNear((translate * scale).apply({1, 1}), {12, 2}, "translate * scale");
}

// ---- node transform ---------------------------------------------------------

struct TransformCase {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Size content;
    float scaleX, scaleY, rotation;
    // When set, the position places the bottom-left corner instead of the anchor, while scale and
    // rotation still work about the anchor.
    bool ignoreAnchor;
    // A point in the node's own space, measured from its bottom-left corner; the next field is
    // where it must land in the parent's space.
    Vec2 local;
    Vec2 parent;
};

constexpr Size kBox{100, 50};
constexpr Size kScreen{768, 1024};

// Each result is pivot + turn(scale * (local - anchor * size)). The pivot is the position, plus
// anchor * size when the anchor is ignored for positioning. Scale 2, corner (0, 0): 200 - 2 * 50 =
// 100 and 300 - 2 * 25 = 250. Squash at the top: 512 + 0.85 * 512 = 947.2. The last row: the pivot
// is (10 + 384, 20 + 512) = (394, 532), and taking away (768, 1024) gives (-374, -492).
const TransformCase kTransformCases[] = {
    {"centred anchor puts the corner half a size away",
     {200, 300},
     {.5f, .5f},
     kBox,
     1,
     1,
     0,
     false,
     {0, 0},
     {150, 275}},
    {"centred anchor, far corner", {200, 300}, {.5f, .5f}, kBox, 1, 1, 0, false, {100, 50}, {250, 325}},
    {"scale 2 grows around the anchor", {200, 300}, {.5f, .5f}, kBox, 2, 2, 0, false, {0, 0}, {100, 250}},
    {"rotation 90 turns the right edge downwards",
     {200, 300},
     {.5f, .5f},
     kBox,
     1,
     1,
     90,
     false,
     {100, 25},
     {200, 250}},
    {"rotation 90 turns the top edge to the right",
     {200, 300},
     {.5f, .5f},
     kBox,
     1,
     1,
     90,
     false,
     {50, 50},
     {225, 300}},
    {"rotation -90 turns the right edge upwards",
     {200, 300},
     {.5f, .5f},
     kBox,
     1,
     1,
     -90,
     false,
     {100, 25},
     {200, 350}},
    {"scale 0 collapses every point onto the position",
     {200, 300},
     {.5f, .5f},
     kBox,
     0,
     0,
     0,
     false,
     {100, 50},
     {200, 300}},
    {"bottom-left anchor puts the origin at the position",
     {200, 300},
     {0, 0},
     kBox,
     1,
     1,
     0,
     false,
     {0, 0},
     {200, 300}},
    {"x and y scale on their own", {200, 300}, {.5f, .5f}, kBox, 2, .5f, 0, false, {100, 50}, {300, 312.5f}},
    {"layer squash 0.85 keeps the centre line",
     {0, 0},
     {.5f, .5f},
     kScreen,
     1,
     .85f,
     0,
     true,
     {384, 512},
     {384, 512}},
    {"layer squash 0.85 pulls the top down",
     {0, 0},
     {.5f, .5f},
     kScreen,
     1,
     .85f,
     0,
     true,
     {100, 1024},
     {100, 947.2f}},
    {"layer squash 0.85 pushes the bottom up",
     {0, 0},
     {.5f, .5f},
     kScreen,
     1,
     .85f,
     0,
     true,
     {300, 0},
     {300, 76.8f}},
    {"layer squash 0.85 at y 600", {0, 0}, {.5f, .5f}, kScreen, 1, .85f, 0, true, {384, 600}, {384, 586.8f}},
    {"layer position puts its bottom-left corner",
     {10, 20},
     {.5f, .5f},
     kScreen,
     1,
     1,
     0,
     true,
     {0, 0},
     {10, 20}},
    {"layer turns about its centre", {0, 0}, {.5f, .5f}, kScreen, 1, 1, 180, true, {0, 0}, {768, 1024}},
    {"layer scale 2 with offset grows about its moved centre",
     {10, 20},
     {.5f, .5f},
     kScreen,
     2,
     2,
     0,
     true,
     {0, 0},
     {-374, -492}},
};

TEST_F(EngineTest, NodeToParentFollowsPositionAnchorScaleAndClockwiseRotation) {
    for (const TransformCase& c : kTransformCases) {
        // Left to the autorelease pool: each row gets a new node, so no setting carries over from
        // the row before, and TearDown drains them.
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.content);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(n->getNodeToParentTransform().apply(c.local), c.parent, c.name);
        // A parentless node's world is its parent space, both ways.
        expectNear(n->convertToWorldSpace(c.local), c.parent, c.name);
        // With a scale of zero every point lands on one spot, so there is no way back and the row
        // is checked in one direction only.
        if (c.scaleX != 0 && c.scaleY != 0) expectNear(n->convertToNodeSpace(c.parent), c.local, c.name);
    }
}

TEST_F(EngineTest, LayersAndScenesAreScreenSizedAndTurnAboutTheirCentre) {
    Layer* layer = Layer::create();
    Scene* scene = Scene::create();
    // The casts give the braced list one element type; a mix of Layer* and Scene* could not be
    // deduced.
    for (Node* n : {static_cast<Node*>(layer), static_cast<Node*>(scene)}) {
        EXPECT_EQ(n->getContentSize(), Size(768, 1024)) << n->typeName();
        EXPECT_TRUE(n->isIgnoreAnchorPointForPosition()) << n->typeName();
        EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.5f)) << n->typeName();
        EXPECT_EQ(n->getPosition(), Vec2(0, 0)) << n->typeName();
    }
    // The contrast to layers and scenes: a plain node has its anchor in the bottom-left corner.
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
}

// ---- bounding boxes ---------------------------------------------------------

struct BoxCase {
    const char* name;
    float scaleX, scaleY, rotation;
    // The smallest upright rectangle around the transformed content. At 45 degrees a 100 x 50 box
    // needs (100 + 50) * 0.7071 = 106.066 each way, so its left edge is at 200 - 53.033 = 146.967.
    // A mirrored node must still give a positive width.
    Rect box;
};

// A 100 x 50 node centred on (200, 300).
const BoxCase kBoxCases[] = {
    {"plain", 1, 1, 0, {150, 275, 100, 50}},
    {"rotated 90 swaps width and height", 1, 1, 90, {175, 250, 50, 100}},
    {"rotated 45 is the axis-aligned hull", 1, 1, 45, {146.967f, 246.967f, 106.066f, 106.066f}},
    {"rotated 180 covers the same place", 1, 1, 180, {150, 275, 100, 50}},
    {"scaled 2 by 0.5", 2, .5f, 0, {100, 287.5f, 200, 25}},
    {"mirrored by scale -1 covers the same place", -1, 1, 0, {150, 275, 100, 50}},
    {"scale 0 is an empty box at the position", 0, 0, 0, {200, 300, 0, 0}},
};

TEST_F(EngineTest, BoundingBoxIsTheTransformedContentRectInParentSpace) {
    for (const BoxCase& c : kBoxCases) {
        Node* n = Node::create();
        // Set on purpose, since a plain node's anchor is (0, 0) and the expected boxes are centred
        // on the position.
        n->setAnchorPoint({.5f, .5f});
        n->setContentSize(kBox);
        n->setPosition(200, 300);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        expectRect(n->getBoundingBox(), c.box, c.name);
    }
}

TEST_F(EngineTest, ScaledToZeroTheBoxNeitherContainsNorMeetsAnything) {
    Node* n = Node::create();
    n->setAnchorPoint({.5f, .5f});
    n->setContentSize(kBox);
    n->setPosition(200, 300);
    n->setScale(0);
    // The box has shrunk to a zero-sized rectangle at exactly this point, and an empty rectangle
    // does not contain even its own origin.
    EXPECT_FALSE(n->getBoundingBox().containsPoint({200, 300}));
    EXPECT_FALSE(n->getBoundingBox().intersectsRect(Rect(0, 0, 768, 1024)));
}

TEST_F(EngineTest, VisibilityDoesNotChangeTheBoundingBox) {
    Node* n = Node::create();
    n->setContentSize(kBox);
    n->setPosition(10, 10);
    const Rect shown = n->getBoundingBox();
    n->setVisible(false);
    expectRect(n->getBoundingBox(), shown, "hidden");
    // With the default anchor the box runs from (10, 10) to (110, 60), and this is its centre. A
    // hidden node can therefore still be hit, so code that wants only visible nodes has to test
    // visibility itself.
    EXPECT_TRUE(n->getBoundingBox().containsPoint({60, 35}));
}

// ---- nesting and conversions ------------------------------------------------

// The level layout: a scene, the level layer squashed to 0.85 of its height,
// a 40 x 30 sprite at (384, 600) inside the layer.
class LevelLayerTest : public EngineTest {
protected:
    void SetUp() override {
        // Must come first: it resets the director and installs the asset loader that
        // Sprite::create needs for the picture below.
        EngineTest::SetUp();
        // Neither run nor retained; the autorelease pool holds the scene, and the scene its
        // children, until TearDown. A drain inside a test would leave these three pointers
        // dangling.
        scene = Scene::create();
        layer = Layer::create();
        layer->setScaleY(0.85f);
        scene->addChild(layer);
        sprite = Sprite::create("pic_40x30.png");
        sprite->setPosition(384, 600);
        layer->addChild(sprite);
    }
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(LevelLayerTest, SpriteCentreLandsWhereTheSquashPutsIt) {
    // (20, 15) is the middle of the 40 x 30 picture, which lies at y 600 in the layer. The squash
    // about y 512 gives 512 + 0.85 * 88 = 586.8.
    expectNear(sprite->convertToWorldSpace({20, 15}), {384, 586.8f}, "sprite centre");
    // The box is in the parent's space, so the layer's squash does not show in it and the height
    // stays 30.
    expectRect(sprite->getBoundingBox(), {364, 585, 40, 30}, "box in layer space");
    // Its corners on screen: y 585 -> 512 + 0.85 * 73, y 615 -> 512 + 0.85 * 103.
    expectNear(sprite->convertToWorldSpace({0, 0}), {364, 574.05f}, "bottom-left on screen");
    expectNear(sprite->convertToWorldSpace({40, 30}), {404, 599.55f}, "top-right on screen");
}

TEST_F(LevelLayerTest, WorldAndNodeSpaceRoundTripAtEveryDepth) {
    // Includes the screen's corners and a point outside the screen, as the conversions have no
    // limits.
    const Vec2 kWorldPoints[] = {{0, 0}, {384, 512}, {768, 1024}, {100.5f, 900.25f}, {-20, 1100}};
    for (Vec2 w : kWorldPoints) {
        for (Node* n : {static_cast<Node*>(scene), static_cast<Node*>(layer), static_cast<Node*>(sprite)}) {
            expectNear(n->convertToWorldSpace(n->convertToNodeSpace(w)), w, n->typeName());
        }
        // Layer space is the squash undone.
        expectNear(layer->convertToNodeSpace(w), {w.x, 512 + (w.y - 512) / 0.85f}, "layer space");
    }
}

TEST_F(LevelLayerTest, TouchInViewCoordinatesConvertsToTheLayerPoint) {
    // A half-size window: 384 x 512 pixels, origin top-left, exact fit.
    auto view = std::make_unique<View>("test", Size(384, 512));
    // 768 / 384 and 1024 / 512 are both 2, so one pixel is two design points on either axis and
    // nothing is distorted.
    view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
    // The director takes ownership of the view; the local pointer is empty from here on.
    Director::getInstance()->setOpenGLView(std::move(view));

    // The sprite's centre on screen is design (384, 586.8): pixel (192, 218.6).
    const Vec2 design = Director::getInstance()->convertToGL({192, 218.6f});
    // The view's y runs downwards and the design's upwards: 1024 - 2 * 218.6 = 586.8, and x is 2 *
    // 192 = 384.
    expectNear(design, {384, 586.8f}, "view to design");
    // Undoes the squash: 512 + (586.8 - 512) / 0.85 = 600. Bounding boxes of the layer's children
    // are in this space, so a touch has to be converted before it is compared with them.
    const Vec2 inLayer = layer->convertToNodeSpace(design);
    expectNear(inLayer, {384, 600}, "design to layer");
    EXPECT_TRUE(sprite->getBoundingBox().containsPoint(inLayer));
    // Without the squash undone the touch would land 13.2 points low, outside.
    EXPECT_FALSE(sprite->getBoundingBox().containsPoint({design.x, design.y - 13.3f}));
}

TEST_F(EngineTest, ConversionsComposeThroughRotatedAndScaledParents) {
    Scene* scene = Scene::create();
    Node* a = Node::create();
    a->setPosition(100, 100);
    a->setRotation(90);
    Node* b = Node::create();
    b->setPosition(10, 0);
    b->setScale(2);
    Node* c = Node::create();
    c->setPosition(5, 0);
    scene->addChild(a);
    a->addChild(b);
    b->addChild(c);
    // c's origin: (5,0) in b -> (20,0) in a -> turned clockwise -> (100, 80).
    expectNear(c->convertToWorldSpace({0, 0}), {100, 80}, "origin");
    // One unit in c is two in a, because b doubles it: (6, 0) in b becomes 10 + 2 * 6 = 22 along
    // a's x axis, which points down after the clockwise quarter turn, so y is 100 - 22 = 78.
    expectNear(c->convertToWorldSpace({1, 0}), {100, 78}, "one step right, scaled and turned");
    expectNear(c->convertToNodeSpace({100, 80}), {0, 0}, "back to node space");
    EXPECT_EQ(c->getScene(), scene);
    // A node whose topmost ancestor is no scene has none to report.
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

// ---- drawing order ----------------------------------------------------------

std::string order(const Node* parent) {
    // Joins the one-letter names in the order of drawing, so an expected order can be written as a
    // short string.
    std::string s;
    for (const Node* n : parent->getSortedChildren()) s += n->getName();
    return s;
}

// The same for the child list as stored, which follows the order of adding and ignores z.
std::string arrival(const Node* parent) {
    std::string s;
    for (const RefPtr<Node>& n : parent->getChildren()) s += n->getName();
    return s;
}

TEST_F(EngineTest, ChildrenDrawByZThenArrivalAndReorderingCountsAsArriving) {
    Node* parent = Node::create();
    // Equal z values come in pairs (a and d, b and e) to show that ties go by arrival: b, e at -1,
    // then a, d at 0, then c at 2.
    const std::pair<const char*, int> kChildren[] = {{"a", 0}, {"b", -1}, {"c", 2}, {"d", 0}, {"e", -1}};
    for (auto [name, z] : kChildren) parent->addChild(Node::create(), z, name);
    EXPECT_EQ(order(parent), "beadc");
    EXPECT_EQ(arrival(parent), "abcde");

    struct Step {
        const char* name;
        const char* node;
        int z;
        const char* drawn;
    };
    // The steps build on each other, so their order matters. Setting the z a node already has is
    // not a no-op: in the first step "a" counts as newly arrived and moves behind "d", turning
    // "beadc" into "bedac".
    const Step kSteps[] = {
        {"same z again goes last among equals", "a", 0, "bedac"},
        {"to a negative z goes last among the negatives", "a", -1, "beadc"},
        {"lowest z goes first", "c", -5, "cbead"},
        {"back to the top", "c", 7, "beadc"},
    };
    for (const Step& s : kSteps) {
        parent->getChildByName(s.node)->setLocalZOrder(s.z);
        EXPECT_EQ(order(parent), s.drawn) << s.name;
    }
    EXPECT_EQ(arrival(parent), "abcde") << "reordering keeps the child list";
}

TEST_F(EngineTest, ReaddedChildArrivesLastAndKeepsItsZWhenNoneIsGiven) {
    Node* parent = Node::create();
    for (const char* name : {"a", "b", "c"}) parent->addChild(Node::create(), 0, name);
    Node* a = parent->getChildByName("a");
    // The parent's reference goes with the removal, so this one carries the node over to the next
    // addChild.
    a->retain();
    parent->removeChild(a, false);
    // No z is given, so the node keeps its 0, but its place among equals is new: it now comes
    // after "b" and "c".
    parent->addChild(a);
    a->release();
    EXPECT_EQ(order(parent), "bca");

    Node* low = Node::create();
    low->setName("z");
    // Set while the node has no parent. An addChild without a z must take this value over and not
    // put 0 in its place.
    low->setLocalZOrder(-3);
    parent->addChild(low);
    EXPECT_EQ(low->getLocalZOrder(), -3);
    EXPECT_EQ(order(parent), "zbca");
}

TEST_F(EngineTest, TheDrawingOrderKeptThroughAddsRemovalsAndZChangesIsTheSortedOne) {
    // A seeded run of the changes a scene sees, the order read now and then
    // between them (it is kept, not sorted again, so reads in between matter).
    Node* parent = Node::create();
    // A fixed seed makes every run take the same steps, so the step number in a failure message
    // can be reached again.
    std::mt19937 random(7);
    // Gives 0 to n - 1. n must not be 0, since it is the divisor.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    // Works the order out afresh from the child list, by z and then by arrival stamp, without
    // using the kept order that is under test.
    auto expected = [parent] {
        std::vector<const Node*> v;
        for (const RefPtr<Node>& c : parent->getChildren()) v.push_back(c.get());
        std::stable_sort(v.begin(), v.end(), [](const Node* l, const Node* r) {
            if (l->getLocalZOrder() != r->getLocalZOrder()) return l->getLocalZOrder() < r->getLocalZOrder();
            return l->arrivalStamp() < r->arrivalStamp();
        });
        return v;
    };
    std::vector<RefPtr<Node>> kept;  // removed children, to add again
    for (int step = 0; step < 3000; ++step) {
        const int children = static_cast<int>(parent->getChildren().size());
        const int what = pick(20);
        // Also taken whenever there are no children, so the branches below never call pick(0).
        if (what < 8 || children == 0) {
            // z runs from -3 to 3. So few values give many ties, where the arrival order decides.
            parent->addChild(Node::create(), pick(7) - 3);
        } else if (what < 12) {
            parent->getChildren()[static_cast<std::size_t>(pick(children))]->setLocalZOrder(pick(7) - 3);
        } else if (what < 15) {
            Node* c = parent->getChildren()[static_cast<std::size_t>(pick(children))].get();
            // The reference is taken before the removal, so the child outlives its parent's hold
            // on it.
            kept.emplace_back(c);
            parent->removeChild(c, false);
        } else if (what < 17 && !kept.empty()) {
            Node* back = kept.back().get();
            // Added before it is popped, so the node has an owner at every moment. It comes back
            // with its old z and a new arrival.
            parent->addChild(back);
            kept.pop_back();
        } else if (what == 17 && pick(10) == 0) {
            // Reached in about one step in 200, so the child list has time to grow between
            // clearings. The children already in the kept list are not touched.
            parent->removeAllChildren();
        }
        // Reading in only about a third of the steps lets several changes pile up between two
        // reads, while at other times a read follows a single change.
        if (pick(3) == 0) {
            const std::vector<Node*>& drawn = parent->getSortedChildren();
            ASSERT_EQ(std::vector<const Node*>(drawn.begin(), drawn.end()), expected())
                << "after step " << step;
        }
    }
    // The last steps may not have been read in the loop, so the final state is checked once more.
    const std::vector<Node*>& drawn = parent->getSortedChildren();
    EXPECT_EQ(std::vector<const Node*>(drawn.begin(), drawn.end()), expected());
}

// The drawing order as a renderer walks it: children of negative z, the
// node, the other children.
void walkDrawn(Node* node, std::vector<Node*>& out) {
    // The list is sorted by z, so the negative children form its front part. One index serves both
    // loops: the first stops at the first z of 0 or more, and the second goes on from there.
    const std::vector<Node*>& children = node->getSortedChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walkDrawn(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) walkDrawn(children[i], out);
}

TEST_F(EngineTest, NamesAndTheDrawingOrderOfAnyTwoNodesAnswerAsAWalkOfTheGraph) {
    // A seeded run of adds (at any depth), removals, re-adds, z changes and
    // renames over two graphs that share names; after each step the look-up
    // by name and the pairwise order must agree with a walk of the graph.
    const RefPtr<Scene> held(Scene::create());
    Scene* scene = held.get();
    // Held by the pool alone, so it must not be used after the drain near the end.
    Node* other = Node::create();  // a second graph with the same names
    std::mt19937 random(11);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
    // Few names for many nodes, so that most look-ups have several hits. The empty name is
    // searched like any other, and the brackets are matched as plain characters.
    const char* const kNames[] = {"", "tool", "burst", "cell[1]"};
    std::vector<RefPtr<Node>> kept;
    // Picks among the root and all its descendants. The walk puts out at least the root itself, so
    // the list is never empty and pick never gets 0.
    auto anyNode = [&](Node* root) {
        std::vector<Node*> all;
        walkDrawn(root, all);
        return all[static_cast<std::size_t>(pick(static_cast<int>(all.size())))];
    };
    for (int step = 0; step < 1500; ++step) {
        // About one step in four changes the other graph, whose nodes must never turn up in the
        // scene's results.
        Node* root = pick(4) == 0 ? other : scene;
        const int what = pick(12);
        if (what < 5) {
            Node* n = Node::create();
            n->setName(kNames[pick(4)]);
            anyNode(root)->addChild(n, pick(5) - 2);
        } else if (what < 7) {
            Node* n = anyNode(root);
            // The roots stay where they are; only nodes below them are taken out, each with its
            // whole subtree.
            if (n != root) {
                kept.emplace_back(n);
                n->removeFromParentAndCleanup(false);
            }
        } else if (what < 8 && !kept.empty()) {
            // The kept list serves both graphs, so a subtree taken from one may come back in the
            // other, and the look-up by name has to follow it there.
            anyNode(root)->addChild(kept.back().get());
            kept.pop_back();
        } else if (what < 10) {
            Node* n = anyNode(root);
            if (n != root) n->setLocalZOrder(pick(5) - 2);
        } else {
            // May pick the root as well, so the scene itself can be among the expected hits.
            anyNode(root)->setName(kNames[pick(4)]);
        }
        // The comparison is made in about one step in four, so the look-ups must also hold after
        // several changes with no reading in between.
        if (pick(4) != 0) continue;
        std::vector<Node*> drawn;
        walkDrawn(scene, drawn);
        for (const char* name : kNames) {
            // The hits are expected in the order of drawing and not in the order of adding or
            // naming.
            std::vector<Node*> expected;
            for (Node* n : drawn)
                if (n->getName() == name) expected.push_back(n);
            ASSERT_EQ(findNamed(scene, name), expected) << "'" << name << "' after step " << step;
        }
        for (int k = 0; k < 20; ++k) {
            const std::size_t i = static_cast<std::size_t>(pick(static_cast<int>(drawn.size())));
            const std::size_t j = static_cast<std::size_t>(pick(static_cast<int>(drawn.size())));
            // i and j may be the same, and then the answer must be false: no node is drawn before
            // itself.
            ASSERT_EQ(isDrawnBefore(drawn[i], drawn[j]), i < j)
                << "nodes " << i << " and " << j << " after step " << step;
        }
    }
    // A node that dies leaves the index; the ones left keep their places.
    const std::vector<Node*> tools = findNamed(scene, "tool");
    Node* last = Node::create();
    last->setName("tool");
    // The z values above stay within -2 to 2, so 9 directly under the scene makes this node the
    // last one drawn and the last hit.
    scene->addChild(last, 9);
    ASSERT_EQ(findNamed(scene, "tool").back(), last);
    last->removeFromParent();
    // Removal leaves the node in being until this drain. The nodes in the saved list are still
    // held by the scene, so the comparison below reads no dead pointers.
    engine::detail::drainAutoreleasePool();
    EXPECT_EQ(findNamed(scene, "tool"), tools);
    EXPECT_TRUE(findNamed(scene, "nobody").empty());
    // A null root gives an empty result, so a caller need not check for it first.
    EXPECT_TRUE(findNamed(nullptr, "tool").empty());
}

TEST_F(EngineTest, TagDefaultsToMinusOneAndFindsChildren) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // -1 stands for "no tag set", so a look-up for -1 could hit any child that was never tagged.
    EXPECT_EQ(child->getTag(), -1);
    child->setTag(10);
    parent->addChild(child, 0, "tool");
    EXPECT_EQ(parent->getChildByTag(10), child);
    EXPECT_EQ(parent->getChildByName("tool"), child);
    // A miss gives a null pointer for tags and names alike, so callers have to check before they
    // use the result.
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
}

}  // namespace
