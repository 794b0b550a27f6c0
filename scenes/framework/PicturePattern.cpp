/*
 * Writes numbers into a picture name by copying its text and swapping each "%d" for the next
 * number.
 */
#include "scenes/framework/PicturePattern.h"

namespace scenekit {

std::string fillNumbers(const char* text, std::initializer_list<int> numbers) {
    std::string out;
    auto next = numbers.begin();
    for (const char* p = text; *p != '\0'; ++p) {
        // Once the numbers run out, a further "%d" is copied as it stands.
        if (p[0] == '%' && p[1] == 'd' && next != numbers.end()) {
            out += std::to_string(*next++);
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace scenekit
