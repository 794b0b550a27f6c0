#include "app/EntryHook.h"

#include <memory>

#include "app/ApplicationShell.h"
#include "engine/services.h"
#include "scenes/menus/Menus.h"

namespace {

std::unique_ptr<ApplicationShell>& holder() {
    static std::unique_ptr<ApplicationShell> shell;
    return shell;
}

}  // namespace

void velmoraMain() {
    engine::logTag(engine::LogLevel::Debug, "main", "velmoraMain: creating the application");
    menus::install();
    // The new instance registers itself with the engine; the earlier one then
    // goes, which leaves that registration alone.
    holder() = std::make_unique<ApplicationShell>();
}

ApplicationShell* currentShell() { return holder().get(); }
