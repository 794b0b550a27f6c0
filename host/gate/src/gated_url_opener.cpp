/*
 * Holds each link's opening in the gate, telling an optional witness at once.
 */
#include "gate/gated_url_opener.h"

namespace gate {

void GatedUrlOpener::openUrl(const std::string& url) {
    if (witness_) witness_->openUrl(url);
    engine::UrlOpener* target = target_;
    gate_.hold([target, url] {
        if (target) target->openUrl(url);
    });
}

}  // namespace gate
