#pragma once

#include "board/Move.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tovrek {

// The moves of one position in generation order, held on the stack. Every
// listed move has a distinct (from, to) pair with from on one of the mover's
// k pieces and to off them, so a list never exceeds k * (64 - k) <= 1024.
class MoveList {
public:
    static constexpr std::size_t kCapacity = 1024;

    class Iterator {
    public:
        using value_type = Move;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const std::uint8_t* pair) : at(pair) {}
        Move operator*() const noexcept { return Move(at[0], at[1]); }
        Iterator& operator++() noexcept
        {
            at += 2;
            return *this;
        }
        Iterator operator++(int) noexcept
        {
            Iterator old = *this;
            at += 2;
            return old;
        }
        bool operator==(const Iterator&) const = default;

    private:
        // The from square of the move, its to square next.
        const std::uint8_t* at = nullptr;
    };

    // Squares must lie on the board; the generator only makes such moves.
    void add(int from, int to) noexcept
    {
        squares[2 * count] = static_cast<std::uint8_t>(from);
        squares[2 * count + 1] = static_cast<std::uint8_t>(to);
        ++count;
    }

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    Move operator[](std::size_t i) const noexcept { return Move(squares[2 * i], squares[2 * i + 1]); }
    Iterator begin() const noexcept { return Iterator(squares.data()); }
    Iterator end() const noexcept { return Iterator(squares.data() + 2 * count); }

    bool contains(const Move& move) const noexcept
    {
        for (const Move m : *this) {
            if (m.equals(move)) {
                return true;
            }
        }
        return false;
    }

private:
    // Left uninitialised: only the first count pairs are ever read.
    std::array<std::uint8_t, 2 * kCapacity> squares;
    std::size_t count = 0;
};

} // namespace tovrek
