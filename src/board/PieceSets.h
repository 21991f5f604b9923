#pragma once

#include "board/Piece.h"

#include <array>
#include <cstdint>

namespace tovrek {

// Where each piece code stands, one bit per square (bit i for square i). A
// board keeps these beside its square bytes, move by move, so that counting
// attacks and listing moves never scan the 64 squares.
struct PieceSets {
    using Squares = std::array<std::int8_t, 64>;

    // By piece code. Codes outside 0..12 are no piece: set-up code may put
    // one on a board (the windowed game refuses a board file that holds
    // one), and there it stands in byCode[NONE], occupies its square and has
    // a colour, nothing more. The empty squares are the ones not occupied.
    std::array<std::uint64_t, 13> byCode{};
    std::uint64_t occupied = 0; // any code but NONE
    std::uint64_t white = 0;    // codes of White's colour, odd ones included

    bool operator==(const PieceSets&) const = default;

    std::uint64_t black() const noexcept { return occupied & ~white; }

    static constexpr std::size_t setOf(int code) noexcept
    {
        return code > Piece::NONE && code <= Piece::BP ? static_cast<std::size_t>(code) : Piece::NONE;
    }

    // The code must not be NONE.
    constexpr void add(int code, std::uint64_t square) noexcept
    {
        occupied |= square;
        byCode[setOf(code)] |= square;
        white |= code < Piece::BK ? square : 0;
    }

    constexpr void remove(int code, std::uint64_t square) noexcept
    {
        occupied &= ~square;
        white &= ~square;
        byCode[setOf(code)] &= ~square;
    }

    static constexpr PieceSets of(const Squares& field) noexcept
    {
        PieceSets sets;
        for (int square = 0; square < 64; ++square) {
            const int code = field[static_cast<std::size_t>(square)];
            if (code != Piece::NONE) {
                sets.add(code, std::uint64_t{1} << square);
            }
        }
        return sets;
    }
};

} // namespace tovrek
