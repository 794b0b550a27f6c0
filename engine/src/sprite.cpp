#include "engine/sprite.h"

#include <unordered_set>

namespace engine {
namespace {

// Sprites keep their picture's name as one shared copy: the pictures are a
// few hundred files, the sprites may be many thousands, and a name kept by
// each would be one more allocation to make and free a sprite. Never
// destroyed: sprites may die at exit.
const std::string* sharedName(const std::string& file) {
    static auto* names = new std::unordered_set<std::string>();
    return &*names->insert(file).first;
}

}  // namespace

const std::string& Sprite::getTextureFile() const {
    static const std::string kNone;
    return file_ ? *file_ : kNone;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = new Sprite();
    if (!s->initWithFile(file)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    file_ = sharedName(file);
    image_ = loadPicture(file);
    setContentSize(Size(static_cast<float>(image_->width), static_cast<float>(image_->height)));
}

}  // namespace engine
