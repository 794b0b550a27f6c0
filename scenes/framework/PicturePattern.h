#pragma once
// Picture names with numbers in them, as the levels' tables give them:
// "RD_wall_%d.png" takes an item's number, "L3_balt%d_%d.png" a belt's number
// and its shape. The count of numbers is part of the type, PicturePattern<1>
// or PicturePattern<2>, and format() takes exactly that many.
//
// A pattern holds exactly N "%d" fields and no other '%'. Anything else is a
// fault of the table and asserts where the pattern is made: at compile time
// for a pattern in a constexpr table, at the level's creation otherwise. The
// numbers are written in without printf, so no table's text ever reaches a
// format function.

#include <cassert>
#include <initializer_list>
#include <string>

namespace scenekit {

// The number of "%d" fields in `text`, or -1 when it uses '%' in any other way.
constexpr int numberFields(const char* text) {
    int fields = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p != '%') continue;
        if (p[1] != 'd') return -1;
        ++fields;
        ++p;
    }
    return fields;
}

// `text` with each "%d" replaced by the next of `numbers`, in decimal.
std::string fillNumbers(const char* text, std::initializer_list<int> numbers);

template <int N>
class PicturePattern {
    static_assert(N == 1 || N == 2, "picture names take one number (an item) or two (a belt and its shape)");

public:
    // No picture: a category whose apply operation draws its sprite itself.
    constexpr PicturePattern() = default;

    // Implicit, so a table row can give the pattern as a plain string.
    constexpr PicturePattern(const char* text) : text_(text) {
        assert(text != nullptr && "a picture pattern needs its text: the picture's file name with %d fields");
        assert(numberFields(text) >= 0 &&
               "a picture pattern may hold only %d fields: write each number as %d and use no other '%'");
        assert(numberFields(text) == N &&
               "a picture pattern has the wrong count of %d fields: one for an item's number, two for a "
               "belt's number and shape; fix the table's text or use the PicturePattern<N> that matches");
    }

    bool empty() const { return text_ == nullptr; }
    const char* text() const { return text_; }

    std::string format(int n) const {
        static_assert(N == 1, "this pattern takes two numbers: call format(a, b)");
        return checkedFill({n});
    }
    std::string format(int a, int b) const {
        static_assert(N == 2, "this pattern takes one number: call format(n)");
        return checkedFill({a, b});
    }

private:
    std::string checkedFill(std::initializer_list<int> numbers) const {
        assert(text_ != nullptr && "this row has no picture pattern: its apply operation draws the sprite");
        return text_ ? fillNumbers(text_, numbers) : std::string();
    }

    const char* text_ = nullptr;
};

}  // namespace scenekit
