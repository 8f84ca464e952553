#pragma once
// A set of the function keys F1-F10: the keys a menu makes live, the keys a question
// withdraws.
//
//   FunctionKeys{1, 2, 3}.contains(2)                      -> true
//   FunctionKeys::all().without(FunctionKeys{1, 2}).contains(1) -> false

#include <cstdint>
#include <initializer_list>

namespace zorbelix {

class FunctionKeys {
  public:
    constexpr FunctionKeys() = default;
    // Numbers outside 1-10 are left out.
    constexpr FunctionKeys(std::initializer_list<int> keys) {
        for (int key : keys) *this = with(key);
    }
    static constexpr FunctionKeys all() {
        FunctionKeys keys;
        for (int key = 1; key <= 10; ++key) keys = keys.with(key);
        return keys;
    }

    constexpr bool contains(int key) const { return isKey(key) && (bits_ & bit(key)) != 0; }
    constexpr FunctionKeys with(int key) const {
        FunctionKeys keys = *this;
        if (isKey(key)) keys.bits_ = static_cast<std::uint16_t>(keys.bits_ | bit(key));
        return keys;
    }
    constexpr FunctionKeys without(FunctionKeys other) const {
        FunctionKeys keys = *this;
        keys.bits_ = static_cast<std::uint16_t>(keys.bits_ & ~other.bits_);
        return keys;
    }
    constexpr bool operator==(const FunctionKeys&) const = default;

  private:
    static constexpr bool isKey(int key) { return key >= 1 && key <= 10; }
    static constexpr std::uint16_t bit(int key) { return static_cast<std::uint16_t>(1u << key); }

    std::uint16_t bits_ = 0;
};

}  // namespace zorbelix
