// The application object the game derives from.

#include "engine/director.h"

namespace engine {
namespace {

Application* gCurrent = nullptr;

// The function-local static is built on the first call, so attributes can be set and read before
// an Application object exists.
ContextAttributes& contextAttributes() {
    static ContextAttributes attrs;
    return attrs;
}

}  // namespace

Application::Application() { gCurrent = this; }

Application::~Application() {
    // A later Application may have replaced this one as current; destroying the earlier object
    // must not clear that newer pointer.
    if (gCurrent == this) gCurrent = nullptr;
}

void Application::setAnimationInterval(double seconds) {
    Director::getInstance()->setAnimationInterval(seconds);
}

Application* Application::getInstance() { return gCurrent; }

void Application::setContextAttributes(const ContextAttributes& attrs) { contextAttributes() = attrs; }

const ContextAttributes& Application::getContextAttributes() { return contextAttributes(); }

}  // namespace engine
