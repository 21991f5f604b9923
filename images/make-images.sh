#!/usr/bin/env bash
# Draws the 26 square pictures of the board window: each piece of each colour
# and the empty square, on a light (…W.gif) and a dark (…B.gif) square.
# The pieces are the chess glyphs of DejaVu Sans. Only needed to change the
# pictures; the built program reads the committed GIF files.
#   needs: imagemagick fonts-dejavu-core
set -euo pipefail
cd "$(dirname "$0")"

font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
size=48       # pixels per side; the window's 640 x 480 must hold eight rows
points=40
light='#f0d9b5'
dark='#b58863'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

glyph() { # glyph COLOUR-OF-TEXT TEXT: the text drawn centred, for convert
    printf '%s\0' -font "$font" -pointsize "$points" -gravity center -fill "$1" -annotate +0+0 "$2"
}

# A white piece is the outline glyph over a white fill of its inside. Thin
# gaps in the outline would let the fill leak out, so the inside is found on
# thickened lines and grown back under them afterwards.
white_piece() { # OUT SQUARE-COLOUR OUTLINE-GLYPH
    local mask=$tmp/mask.png
    mapfile -d '' -t text < <(glyph black "$3")
    convert -size ${size}x${size} xc:white "${text[@]}" -threshold 70% \
        -morphology Erode Disk:1 -fill black -draw 'color 0,0 floodfill' \
        -morphology Dilate Disk:1 "$mask"
    convert -size ${size}x${size} xc:"$2" \
        \( -size ${size}x${size} xc:white "$mask" -alpha off -compose CopyOpacity -composite \) \
        -compose over -composite "${text[@]}" "$1"
}

# The queen's outline is too fine for that: its solid glyph, white with a
# black edge, reads better.
white_queen() { # OUT SQUARE-COLOUR SOLID-GLYPH
    convert -size ${size}x${size} xc:"$2" -font "$font" -pointsize "$points" -gravity center \
        -fill white -stroke black -strokewidth 1 -annotate +0+0 "$3" "$1"
}

black_piece() { # OUT SQUARE-COLOUR SOLID-GLYPH
    mapfile -d '' -t text < <(glyph black "$3")
    convert -size ${size}x${size} xc:"$2" "${text[@]}" "$1"
}

for shade in W B; do
    square=$light
    [[ $shade == B ]] && square=$dark
    #        letter outline  solid
    for piece in "K "$'\u2654'" "$'\u265A' "Q "$'\u2655'" "$'\u265B' "R "$'\u2656'" "$'\u265C' \
                 "B "$'\u2657'" "$'\u265D' "N "$'\u2658'" "$'\u265E' "P "$'\u2659'" "$'\u265F'; do
        read -r letter outline solid <<<"$piece"
        if [[ $letter == Q ]]; then
            white_queen "W${letter}${shade}.gif" "$square" "$solid"
        else
            white_piece "W${letter}${shade}.gif" "$square" "$outline"
        fi
        black_piece "B${letter}${shade}.gif" "$square" "$solid"
    done
    convert -size ${size}x${size} xc:"$square" "E${shade}.gif"
done
