#include "engine/sprite.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ParticleSystem* p = new ParticleSystem();
    if (!p->init()) {
        delete p;
        return nullptr;
    }
    p->setAnchorPoint({0.5f, 0.5f});
    p->file_ = plistFile;
    p->autorelease();
    return p;
}

void ParticleSystem::stopSystem() { active_ = false; }
void ParticleSystem::resetSystem() { count_ = 0; }
void ParticleSystem::update(float /*dt*/) {}
void ParticleSystem::onEnter() { Node::onEnter(); }
void ParticleSystem::onExit() { Node::onExit(); }

}  // namespace engine
