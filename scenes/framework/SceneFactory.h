#pragma once
// The two ways the game makes a layer: alone (an overlay a level adds) or as
// the only child of a new scene (every screen's createScene).

#include "engine/node.h"

// A screen's createScene.
using SceneFactory = engine::Scene* (*)();

// A new T after its creation step, handed to reference counting; null (and
// destroyed) when the step failed.
template <class T>
T* createLayer() {
    auto* layer = new T();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A new scene holding a new T at z 0; the scene stays empty when T's
// creation step failed.
template <class T>
engine::Scene* sceneWith() {
    engine::Scene* scene = engine::Scene::create();
    if (T* layer = createLayer<T>()) scene->addChild(layer, 0);
    return scene;
}
