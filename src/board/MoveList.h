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
        explicit Iterator(const std::uint8_t* p) : p_(p) {}
        Move operator*() const noexcept { return Move(p_[0], p_[1]); }
        Iterator& operator++() noexcept
        {
            p_ += 2;
            return *this;
        }
        Iterator operator++(int) noexcept
        {
            Iterator old = *this;
            p_ += 2;
            return old;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const std::uint8_t* p_ = nullptr;
    };

    // Squares must lie on the board; the generator only makes such moves.
    void add(int from, int to) noexcept
    {
        squares_[2 * size_] = static_cast<std::uint8_t>(from);
        squares_[2 * size_ + 1] = static_cast<std::uint8_t>(to);
        ++size_;
    }

    std::size_t size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    Move operator[](std::size_t i) const noexcept { return Move(squares_[2 * i], squares_[2 * i + 1]); }
    Iterator begin() const noexcept { return Iterator(squares_.data()); }
    Iterator end() const noexcept { return Iterator(squares_.data() + 2 * size_); }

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
    // Left uninitialised: only the first size_ pairs are ever read.
    std::array<std::uint8_t, 2 * kCapacity> squares_;
    std::size_t size_ = 0;
};

} // namespace tovrek
