/*
 * Shows text as one picture: creation and a changed string both go through refresh, which loads
 * the picture and sizes the node to it.
 */
#include "engine/sprite.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size,
                            TextHAlignment h, TextVAlignment v) {
    Label* l = new Label();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->setAnchorPoint({0.5f, 0.5f});
    l->text_ = text;
    l->fontFile_ = fontFile;
    l->size_ = size;
    l->hAlign_ = h;
    l->vAlign_ = v;
    // Must follow the assignments above: refresh reads the text, font file and size.
    l->refresh();
    l->autorelease();
    return l;
}

void Label::setString(const std::string& text) {
    // Equal text still loads while there is no picture yet.
    if (text == text_ && image_) return;
    text_ = text;
    refresh();
}

void Label::setTextColor(Color4B c) { setColor(Color3B{c.r, c.g, c.b}); }

void Label::refresh() {
    image_ = loadText(fontFile_, size_, text_);
    setContentSize(Size(static_cast<float>(image_->width), static_cast<float>(image_->height)));
}

}  // namespace engine
