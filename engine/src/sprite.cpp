#include "engine/sprite.h"

namespace engine {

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
    file_ = file;
    image_ = loadPicture(file);
    setContentSize(Size(static_cast<float>(image_->width), static_cast<float>(image_->height)));
}

}  // namespace engine
