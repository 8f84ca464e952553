#pragma once
// An outcome the caller expects - a missing file, a file in use, a refused name - returned
// as a value beside the result, never thrown. Failures that end the program stay
// ProgramFailure; the jumps that must unwind (a function key, leaving a menu) stay
// ControlTransfer.
//
//   Expected<HistoryName, NameRefusal> name = HistoryName::make("b", "XYZ");
//   if (!name) return say(name.error());
//   use(*name);
//
//   Expected<void, FileRefusal> done = change.appendLine(line);  // nothing, or why not
//   return unexpected(FileRefusal{FileRefusal::Missing, "XYZ.STK"});  // the refusal itself

#include <cassert>
#include <optional>
#include <utility>
#include <variant>

namespace zorbelix {

// The reason carried by a refused outcome; tells it apart from a result of the same type.
template <typename E>
struct Unexpected {
    E error;
};

template <typename E>
Unexpected<E> unexpected(E error) {
    return {std::move(error)};
}

template <typename T, typename E>
class [[nodiscard]] Expected {
  public:
    Expected(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
    Expected(Unexpected<E> refused) : outcome_(std::in_place_index<1>, std::move(refused.error)) {}

    bool hasValue() const { return outcome_.index() == 0; }
    explicit operator bool() const { return hasValue(); }

    // Only with a value.
    T& operator*() {
        assert(hasValue());
        return std::get<0>(outcome_);
    }
    const T& operator*() const {
        assert(hasValue());
        return std::get<0>(outcome_);
    }
    T* operator->() { return &**this; }
    const T* operator->() const { return &**this; }

    // Only without a value.
    const E& error() const {
        assert(!hasValue());
        return std::get<1>(outcome_);
    }

  private:
    std::variant<T, E> outcome_;
};

// Done, or the reason it was not.
template <typename E>
class [[nodiscard]] Expected<void, E> {
  public:
    Expected() = default;
    Expected(Unexpected<E> refused) : refusal_(std::move(refused.error)) {}

    bool hasValue() const { return !refusal_; }
    explicit operator bool() const { return hasValue(); }

    const E& error() const {
        assert(!hasValue());
        return *refusal_;
    }

  private:
    std::optional<E> refusal_;
};

}  // namespace zorbelix
